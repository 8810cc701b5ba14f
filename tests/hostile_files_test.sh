#!/usr/bin/env bash
# Feeds nonagrid_console every kind of puzzle file a disk can hold and checks
# that it answers at once with its message and exit status.
#   hostile_files_test.sh PROGRAM
set -uo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
checks=0
# What "at once" may take on a machine busy with other work: a hang is what
# passes it.
patience=60

grid="427569381931872645865431279189756432756324198342198567214687953598243716673915824"
# A complete grid as a puzzle file, entries separated by $1.
complete() {
  local sep="$1" i
  printf '81'
  for i in $(seq 0 80); do printf '%s%d,%d,%s' "$sep" $((i / 9)) $((i % 9)) "${grid:i:1}"; done
}

# case NAME EXPECTED_STATUS EXPECTED_TEXT KEYS  (the puzzle is already in $dir)
run_case() {
  local name="$1" want_status="$2" want_text="$3" keys="$4"
  checks=$((checks + 1))
  local out status
  out="$(cd "$dir" && printf '%s' "$keys" | timeout "$patience" "$program" 2>&1)"
  status=$?
  if [ "$status" -eq 124 ]; then
    echo "FAIL: $name: no answer within $patience s"; failures=$((failures + 1)); return
  fi
  if [ "$status" -ne "$want_status" ] || ! grep -qF -- "$want_text" <<<"$out"; then
    echo "FAIL: $name: status $status (want $want_status), output:"; head -c 400 <<<"$out"; echo
    failures=$((failures + 1)); return
  fi
  echo "ok: $name"
}

new_dir() { dir="$work/$1"; mkdir -p "$dir"; file="$dir/data4_6.txt"; }

invalid="The input configuration is invalid!"
cannot="cannot open the file data4_6.txt!!"

new_dir empty; : >"$file"
run_case "empty file" 1 "$invalid" ""

new_dir directory; mkdir "$file"
run_case "a directory" 1 "$cannot" ""
run_case "a directory: why" 1 "nonagrid_console: data4_6.txt: Is a directory" ""

new_dir fifo; mkfifo "$file"
run_case "a named pipe with no writer" 1 "$cannot" ""
run_case "a named pipe: why" 1 "nonagrid_console: data4_6.txt: not a regular file" ""

new_dir missing
run_case "no such file: why" 1 "nonagrid_console: data4_6.txt: No such file or directory" ""

if [ "$(id -u)" -ne 0 ]; then
  new_dir unreadable; complete $'\n' >"$file"; chmod 000 "$file"
  run_case "unreadable" 1 "$cannot" ""
  run_case "unreadable: why" 1 "nonagrid_console: data4_6.txt: Permission denied" ""
else
  echo "skip: unreadable (root reads every file)"
fi

new_dir digits; head -c 10000000 /dev/zero | tr '\0' '7' >"$file"
run_case "10 MB of digits" 1 "$invalid" ""

new_dir binary; for _ in $(seq 1 16); do printf "$(printf '\\%03o' $(seq 0 255))"; done >"$file"
run_case "binary data" 1 "$invalid" ""

new_dir nul; printf '2\n0,0,5\n\0 1,1,6\n' >"$file"
run_case "NUL bytes" 1 "$invalid" ""

new_dir maxcount; printf '2147483647\n0,0,5\n1,1,6\n2,2,7\n' >"$file"
run_case "count 2147483647" 1 "$invalid" ""

new_dir mincount; printf -- '-2147483648\n0,0,5\n' >"$file"
run_case "count -2147483648: the empty grid" 1 "step: 0" ""

new_dir bigcount; printf '99999999999\n0,0,5\n' >"$file"
run_case "count beyond int" 1 "$invalid" ""

new_dir bigvalue; printf '1\n0,0,99999999999\n' >"$file"
run_case "value beyond int" 1 "$invalid" ""

for entry in 9,0,5 0,9,5 -1,0,5 0,-1,5 2147483647,0,1; do
  new_dir "cell$entry"; printf '1\n%s\n' "$entry" >"$file"
  run_case "entry $entry names no cell" 1 "$invalid" ""
done

# Valid files in unusual dress: a complete grid, solved at the first key.
new_dir bom; { printf '\xEF\xBB\xBF'; complete $'\n'; printf '\n'; } >"$file"
run_case "byte order mark" 0 "Total 1 solutions" "ab"

new_dir cr; { complete $'\r'; printf '\r'; } >"$file"
run_case "CR-only line ends" 0 "Total 1 solutions" "ab"

new_dir nonewline; complete ' ' >"$file"
run_case "no final newline" 0 "Total 1 solutions" "ab"

# Output into a pipe that closes: a quiet end, no message, no crash.
new_dir closedpipe; printf '0\n' >"$file" # the empty grid: more boards than any pipe holds
checks=$((checks + 1))
err="$( (cd "$dir" && yes n | head -c 200000 | timeout "$patience" "$program" 2>"$dir/stderr" | head -c 20 >/dev/null;
         echo "${PIPESTATUS[2]}") )"
if [ "$err" = 1 ] && [ ! -s "$dir/stderr" ]; then
  echo "ok: output into a closed pipe"
else
  echo "FAIL: output into a closed pipe: status $err, stderr: $(head -c 200 "$dir/stderr")"; failures=$((failures + 1))
fi

# --- Counting into outputs that fail, and a count's memory ----------------------
# count_case NAME WANT_STATUS WANT_STDERR COMMAND...: the command within $patience s,
# its status and a piece of its standard error.
count_case() {
  local name="$1" want_status="$2" want_err="$3"; shift 3
  checks=$((checks + 1))
  local status
  (cd "$dir" && timeout "$patience" "$@" 2>"$dir/stderr"); status=$?
  if [ "$status" -eq 124 ]; then
    echo "FAIL: $name: no end within $patience s"; failures=$((failures + 1)); return
  fi
  if [ "$status" -ne "$want_status" ] || { [ -n "$want_err" ] && ! grep -qF -- "$want_err" "$dir/stderr"; } ||
     { [ -z "$want_err" ] && [ -s "$dir/stderr" ]; }; then
    echo "FAIL: $name: status $status (want $want_status), stderr: $(head -c 300 "$dir/stderr")"
    failures=$((failures + 1)); return
  fi
  echo "ok: $name"
}

new_dir full; printf '%s\n' "$(printf '%30s' '' | tr ' ' '.')${grid:30}" >"$file"
count_case "a count into a full disk" 1 "cannot write the output: No space left on device" \
  bash -c "'$program' --count data4_6.txt > /dev/full"
count_case "solutions into a full disk" 1 "cannot write the output: No space left on device" \
  bash -c "'$program' --count -s data4_6.txt > /dev/full"
for asked in --help --version; do
  count_case "$asked into a full disk" 1 "cannot write the output: No space left on device" \
    bash -c "'$program' $asked > /dev/full"
done

# The empty grid has more solutions than anyone can wait for: the count
# must end when its reader does.
new_dir headpipe; printf '0\n' >"$file"
count_case "solutions into a pipe that closes" 1 "" \
  bash -c "'$program' --count -s data4_6.txt | head -1 >/dev/null; exit \${PIPESTATUS[0]}"
count_case "solutions from standard input into a pipe that closes" 1 "" \
  bash -c "printf '0\n0\n' | '$program' --count -s - | head -1 >/dev/null; exit \${PIPESTATUS[1]}"

# Solutions are written as they are found: a collection whose first puzzle
# has 602,352 solutions (49 MB of lines) counts in bounded memory.
new_dir manysolutions
many="$(printf '%46s' '' | tr ' ' '.')${grid:46}"
printf '%s\n%s\n' "$many" "$many" >"$file"
checks=$((checks + 1))
peak="$( (cd "$dir" && /usr/bin/time -f '%M' "$program" --count -s -j 2 data4_6.txt 2>"$dir/time" >"$dir/out");
        tail -1 "$dir/time")"
lines="$(wc -l <"$dir/out")"
bound=40000
# A sanitizer's shadow memory and quarantine say nothing of the program's own.
if ldd "$program" 2>/dev/null | grep -qE 'lib(a|ub)san'; then bound=100000000; fi
if [ "$lines" -eq $((2 * 602352 + 2)) ] && [ "$peak" -lt "$bound" ] &&
   grep -qxF "2: 602352 solutions, 116836227 steps" "$dir/out"; then
  echo "ok: many solutions in bounded memory (${peak} KB)"
else
  echo "FAIL: many solutions: $lines lines, peak ${peak} KB"; failures=$((failures + 1))
fi

# run_args NAME EXPECTED_STATUS EXPECTED_TEXT ARG...: the program run with
# arguments in $dir, its input from $input (/dev/null unless set; "closed"
# for none); standard output and error together must hold EXPECTED_TEXT and
# no escape byte.
run_args() {
  local name="$1" want_status="$2" want_text="$3"
  shift 3
  checks=$((checks + 1))
  local out status
  if [ "${input:-}" = closed ]; then
    out="$(cd "$dir" && timeout "$bound" "$program" "$@" <&- 2>&1)"
  else
    out="$(cd "$dir" && timeout "$bound" "$program" "$@" <"${input:-/dev/null}" 2>&1)"
  fi
  status=$?
  if [ "$status" -ne "$want_status" ] || ! grep -qF -- "$want_text" <<<"$out" || grep -q $'\x1b' <<<"$out"; then
    echo "FAIL: $name: status $status (want $want_status), output:"; head -c 400 <<<"$out" | cat -v; echo
    failures=$((failures + 1)); return
  fi
  echo "ok: $name"
}

new_dir arguments; complete $'\n' >"$file"
run_args "-c with an empty FILE" 2 "FILE is empty ('')" -c ''
run_args "an empty FILE alone" 2 "FILE is empty ('')" ''
run_args "--count=no is a bad value" 2 "--count: takes no value, yet was given 'no'" --count=no data4_6.txt
run_args "--limit= names --limit" 2 "--limit: a value is needed after '='" -c --limit= data4_6.txt
name=$'evil\e]0;owned\a\e[2J.txt'
run_args "a name with escapes, missing" 1 'cannot open the file evil\033]0;owned\007\033[2J.txt!!' "$name"
run_args "a name with escapes, missing: why" 1 'nonagrid_console: evil\033]0;owned\007\033[2J.txt: No such' "$name"
run_args "a name with escapes, counted" 1 'nonagrid_console: evil\033]0;owned\007\033[2J.txt: No such' -c "$name"
run_args "an option's value with escapes" 2 "--order: 'evil\033]0;owned\007\033[2J.txt' is not an order" --order "$name"
printf 'x' >"$dir/$name"
run_args "a name with escapes in a problem" 1 'evil\033]0;owned\007\033[2J.txt:1:1:' -c "$name"

# Standard input that is a directory, or closed.
input=/ run_args "standard input a directory" 1 "nonagrid_console: <stdin>: Is a directory" -c -
input=closed run_args "standard input closed" 1 "nonagrid_console: <stdin>: standard input is closed" -c -

# Streams on standard input that once made the reader hold what it looked
# ahead at: each must be answered within a bound on peak memory far below
# the stream's size.
#   stream_case NAME EXPECTED_STATUS EXPECTED_TEXT GENERATOR...
rss_bound_kb=100000
stream_bytes=120000000
zeros() { head -c "$stream_bytes" /dev/zero | tr '\0' "$1"; }
line="${grid:0:40}.........${grid:49}"
grid_rows() { local r; for r in 0 1 2 3 4 5 6 7 8; do printf '%s\n' "${line:r*9:9}"; done; }
stream_case() {
  local name="$1" want_status="$2" want_text="$3"
  shift 3
  checks=$((checks + 1))
  local out status rss
  out="$("$@" | timeout 90 /usr/bin/time -f %M -o "$work/rss" "$program" --count - 2>&1)"
  status=$?
  rss="$(tail -1 "$work/rss" 2>/dev/null)"
  if [ "$status" -ne "$want_status" ] || ! grep -qF -- "$want_text" <<<"$out" ||
     ! [ "${rss:-0}" -gt 0 ] 2>/dev/null || [ "$rss" -gt "$rss_bound_kb" ]; then
    echo "FAIL: $name: status $status (want $want_status), peak ${rss:-?} KB (bound $rss_bound_kb), output:"
    head -c 400 <<<"$out"; echo
    failures=$((failures + 1)); return
  fi
  echo "ok: $name (peak $rss KB)"
}

count_of_zeros() { printf -- '-'; zeros 0; }
entry_of_zeros() { printf '2\n0,0,5\n1,1,'; zeros 0; }
blanks_in_collection() { printf '%s\n' "$line"; zeros ' '; printf '%s\n' "$line"; }
crs_before_grid() { zeros '\r'; grid_rows; }
comments_before_line() { local i; for i in $(seq 1 20000); do echo "# a note"; done; printf '%s\n' "$line"; }
last_line_blank() { printf '%s\n%s\n   ' "$line" "$line"; }

stream_case "a count of endless zeros" 1 "a number of more than 32 digits" count_of_zeros
stream_case "an entry of endless zeros" 1 "a number of more than 32 digits" entry_of_zeros
stream_case "blanks before a collection's second puzzle" 0 "2: 1 solution" blanks_in_collection
stream_case "carriage returns before a grid" 0 "1 solution, " crs_before_grid
stream_case "comment lines past the sniffing window" 0 "1 solution, " comments_before_line
stream_case "a last line of blanks" 0 "2: 1 solution" last_line_blank
checks=$((checks + 1))
if last_line_blank | "$program" --count - 2>&1 | grep -q '^3:'; then
  echo "FAIL: a last line of blanks: counted as a third puzzle"; failures=$((failures + 1))
else
  echo "ok: a last line of blanks is no puzzle"
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
