#!/usr/bin/env bash
# Drives the real nonagrid_console in a real terminal (tmux) as a user would,
# reading the screen back, colours included.
#   console_terminal_test.sh PROGRAM DATA_DIR
# Each run has a tmux server of its own (-L). Every wait is for something on
# the screen or for the program's state, bounded only by what a hung program
# would never show, so a machine busy with other work slows the test but
# does not fail it.
set -uo pipefail

program="$(realpath "$1")"
data="$(realpath "$2")"
work="$(mktemp -d)"
socket_base="nonagrid-test-$$"
socket="$socket_base-0"
runs=0
failures=0
checks=0

tm() { tmux -L "$socket" "$@" 2>/dev/null; }
cleanup() { tm kill-server; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # description, then a command that must succeed
  local what="$1"; shift
  checks=$((checks + 1))
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

screen() { tm capture-pane -t run -p; }
screen_colour() { tm capture-pane -t run -p -e; }
line() { screen | sed -n "${1}p"; }

. "$(dirname "${BASH_SOURCE[0]}")/until_ok.sh"
on_screen() { screen | grep -qF -- "$1"; }
wait_for() { # pattern on the screen
  until_ok on_screen "$1" && return 0
  echo "--- screen while waiting for '$1':"; screen
  return 1
}

# Starts the program in directory $1, recording the terminal settings before
# and after and the exit status. $2, if given, is put before the program
# (a variable, a pipe into it), $3 after it (its arguments).
start() {
  local dir="$1" before="${2:-}" after="${3:-}"
  tm kill-server
  runs=$((runs + 1))
  socket="$socket_base-$runs" # a fresh server for every run
  tm new-session -d -s run -x 80 -y 30 \
    "bash -c \"trap '' INT; cd '$dir' && stty -g > before && $before '$program' $after; echo status=\\\$? > status; stty -g > after; echo finished; sleep 60\""
}

finished_with() { # expected status
  wait_for finished >"$dir/wait.log" || { cat "$dir/wait.log"; return 1; }
  [ "$(cat "$dir/status")" = "status=$1" ] || { echo "got $(cat "$dir/status")"; screen | tail -5; return 1; }
}
settings_restored() { cmp -s "$dir/before" "$dir/after"; }
# The program of this run alone, never another test's: by its terminal.
pane_tty() { local t; t="$(tm display-message -p -t run '#{pane_tty}')"; echo "${t#/dev/}"; }

# The program of this run, by its terminal: whether it runs, and once it
# waits in a read (syscall 0).
running() { pgrep -t "$(pane_tty)" -x nonagrid_consol >/dev/null; }
ended() { ! running; }
reading() {
  local pid; pid="$(pgrep -t "$(pane_tty)" -x nonagrid_consol | head -1)"
  [ -n "$pid" ] && [ "$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null)" = 0 ]
}

keys() { # count: that many ordinary keys, one at a time
  for _ in $(seq 1 "$1"); do tm send-keys -t run n; done
}

# --- A whole run of the sample puzzle ---------------------------------------
dir="$work/sample"; mkdir -p "$dir"; cp "$data/data4_6.txt" "$dir/"
start "$dir"
check "first board is step 0" wait_for "step: 0"
check "column header" [ "$(line 2)" = "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |" ]
check "header rule" [ "$(line 3)" = " ===+===+===+===+===+===+===+===+===+===+" ]
check "row 0 on line 4 with its givens" [ "$(line 4)" = "  0 | 4 | 2 |   |   |   |   |   | 8 |   |" ]
check "row 8 on line 20" bash -c "[[ \"\$(tmux -L "$socket" capture-pane -t run -p | sed -n 20p)\" == '  8 |'* ]]"
check "separator on line 21" [ "$(line 21)" = " ---+---+---+---+---+---+---+---+---+---+" ]

keys 5
check "five keys, five steps" wait_for "step: 5"
row0="$(screen_colour | sed -n 4p)"
check "filled digits highlighted bright green" grep -qF $'\e[92m 1' <<<"$row0"
check "on the terminal's own background" bash -c "! grep -qF \$'\\e[40m' <<<\"\$1\"" _ "$row0"
check "givens not highlighted" grep -qF '  0 | 4 | 2 |' <<<"$row0"
check "no highlight on a row without filled digits" bash -c "! grep -qF \$'\\e[92m' <<<\"\$(tmux -L "$socket" capture-pane -t run -p -e | sed -n 6p)\""

tm send-keys -t run Up
check "an arrow key is one step" wait_for "step: 6"
tm send-keys -t run F5
check "a function key is one step" wait_for "step: 7"

keys 22
check "first solution named under its own board, step 29" wait_for "step: 29"
[ "$(line 23)" = "Solution:   1" ] || fail "solution line on line 23: '$(line 23)'"
keys 1
check "the next board takes the solution line away" wait_for "step: 30"
[ -z "$(line 23)" ] || fail "line 23 after the solution: '$(line 23)'"

keys 18
check "summary on line 23" wait_for "Total 2 solutions found in"
check "summary format" bash -c "[[ \"\$(tmux -L "$socket" capture-pane -t run -p | sed -n 23p)\" =~ ^Total\ 2\ solutions\ found\ in\ [0-9]+\.[0-9]\ seconds\$ ]]"
check "prompt on line 24" [ "$(line 24)" = "Press any key to continue..." ]
keys 1
check "any key at the prompt: status 0" finished_with 0
check "terminal settings restored after a normal end" settings_restored

# --- Esc at the first step ---------------------------------------------------
dir="$work/esc"; mkdir -p "$dir"; cp "$data/data4_6.txt" "$dir/"
start "$dir"
wait_for "step: 0" >/dev/null
tm send-keys -t run Escape
check "Esc: status 1" finished_with 1
check "Esc leaves no summary" bash -c "! tmux -L "$socket" capture-pane -t run -p | grep -q Total"
check "terminal settings restored after Esc" settings_restored

# --- Signals at a step -------------------------------------------------------
for signal in INT TERM HUP; do
  dir="$work/sig$signal"; mkdir -p "$dir"; cp "$data/data4_6.txt" "$dir/"
  start "$dir"
  wait_for "step: 0" >/dev/null
  keys 2
  wait_for "step: 2" >/dev/null
  if [ "$signal" = INT ]; then
    tm send-keys -t run C-c
  else
    pkill "-$signal" -t "$(pane_tty)" -f "^$program\$"
  fi
  check "SIG$signal ends it" wait_for finished
  check "terminal settings restored after SIG$signal" settings_restored
done

# --- Suspended and continued, resized mid-run ------------------------------
# Ctrl+Z needs a shell with job control, as a user's is.
dir="$work/stop"; mkdir -p "$dir"; cp "$data/data4_6.txt" "$dir/"
tm kill-server
runs=$((runs + 1))
socket="$socket_base-$runs"
tm new-session -d -s run -x 80 -y 30 "cd '$dir' && PS1='$ ' bash --norc --noprofile -i"
wait_for '$' >/dev/null # the prompt (its blank is not captured)
tm send-keys -t run "stty -g > before; '$program'; echo status=\$? > status; stty -g > after; echo fini''shed" Enter
wait_for "step: 0" >/dev/null
keys 3
wait_for "step: 3" >/dev/null
tm send-keys -t run C-z
check "Ctrl+Z stops it" wait_for "Stopped"
tm send-keys -t run "stty -g > stopped; fg" Enter
check "stopped: the terminal is as it was" bash -c "$(declare -f until_ok); patience=$patience; until_ok test -s '$dir/stopped' && cmp -s '$dir/before' '$dir/stopped'"
check "continued: the board is drawn again" wait_for "step: 3"
keys 1
check "continued: keys step again" wait_for "step: 4"
# A frame taller or wider than the terminal wraps or scrolls: its first
# line is no longer the step's.
narrow_drawn() { [[ "$(line 1)" != step:* ]]; }
tm resize-window -t run -x 50 -y 16
keys 1
until_ok narrow_drawn
tm resize-window -t run -x 100 -y 40
keys 1
check "resized smaller and larger: still stepping" wait_for "step: 6"
tm resize-window -t run -x 30 -y 12
until_ok narrow_drawn
tm resize-window -t run -x 80 -y 30
whole_frame() { [ "$(line 2)" = "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |" ]; }
check "a new size draws the whole frame again, with no key" until_ok whole_frame
check "nothing of the narrow frame is left" [ "$(line 1)" = "step: 6" ]
tm send-keys -t run Escape
# The shell dropped the rest of the command line when the job stopped.
until_ok ended
tm send-keys -t run "echo status=\$? > status; stty -g > after; echo fini''shed" Enter
check "Esc after all that: status 1" finished_with 1
check "terminal settings restored" settings_restored

# --- Errors ------------------------------------------------------------------
dir="$work/missing"; mkdir -p "$dir"
start "$dir"
check "missing file message" wait_for "cannot open the file data4_6.txt!!"
check "missing file: status 1" finished_with 1
check "terminal settings restored after an error" settings_restored

dir="$work/invalid"; mkdir -p "$dir"; cp "$data/broken-rule.txt" "$dir/data4_6.txt"
start "$dir"
check "invalid configuration message" wait_for "The input configuration is invalid!"
check "message at the top left" [ "$(line 1)" = "The input configuration is invalid!" ]
check "invalid configuration: status 1" finished_with 1

# --- Naming the puzzle -----------------------------------------------------------
dir="$work/missing-hint"; mkdir -p "$dir"
start "$dir" "" "2>hint"
wait_for finished >/dev/null
check "missing data4_6.txt: a hint on naming a file" grep -qF "name its file: nonagrid_console FILE" "$dir/hint"

dir="$work/named"; mkdir -p "$dir"
start "$dir" "" "'$data/easy-one-solution.sdk'"
check "a named grid file opens" wait_for "step: 0"
check "its givens on the board" [ "$(line 4)" = "  0 | 3 | 6 |   | 7 | 8 |   | 4 |   | 9 |" ]
tm send-keys -t run Escape
check "Esc ends it: status 1" finished_with 1

dir="$work/stdin"; mkdir -p "$dir"
start "$dir" "cat '$data/four-solutions.ss' |" "-"
check "a puzzle on standard input opens" wait_for "step: 0"
keys 2
check "keys come from the terminal" wait_for "step: 2"
tm send-keys -t run Escape
check "Esc ends it: status 1" finished_with 1
check "terminal settings restored" settings_restored

dir="$work/collection"; mkdir -p "$dir"
start "$dir" "" "--puzzle 3 '$data/collection.txt'"
check "--puzzle picks a puzzle of a collection" wait_for "step: 0"
check "the third puzzle's first row" [ "$(line 4)" = "  0 | 4 | 3 | 6 | 9 |   |   | 7 | 1 | 2 |" ]
tm send-keys -t run Escape
finished_with 1 >/dev/null

# --- Without colour -----------------------------------------------------------
for how in "--no-color" "NO_COLOR=1"; do
  dir="$work/mono-${how%%=*}"; mkdir -p "$dir"; cp "$data/data4_6.txt" "$dir/"
  if [ "$how" = "--no-color" ]; then start "$dir" "" "$how"; else start "$dir" "$how" ""; fi
  wait_for "step: 0" >/dev/null
  keys 5
  wait_for "step: 5" >/dev/null
  row0="$(screen_colour | sed -n 4p)"
  check "$how: the search's digits in bold reverse video" grep -qF $'\e[1;7m 1' <<<"$row0"
  check "$how: no colour" bash -c "! grep -qF \$'\\e[92m' <<<\"\$1\"" _ "$row0"
  tm send-keys -t run Escape
  finished_with 1 >/dev/null
done

# --- Counting -------------------------------------------------------------------
dir="$work/count"; mkdir -p "$dir"
grep -v hard "$data/collection.txt" > "$dir/small.txt" # quick, even in a sanitizer build
start "$dir" "" "--count small.txt > out"
check "a collection counted: status 1 for its broken puzzle" finished_with 1
check "one line a puzzle" [ "$(wc -l < "$dir/out")" -eq 5 ]
check "the first puzzle's line" grep -qxF "1: 2 solutions, 93 steps" "$dir/out"
check "the broken puzzle's line" grep -qF "5: small.txt:6:3: a 3 already stands in row 1" "$dir/out"

# A search far too long to finish: the bar shows, Ctrl+C gives the figures
# so far.
dir="$work/long"; mkdir -p "$dir"
printf '%s\n' "123456789........................................................................" > "$dir/long.txt"
start "$dir" "" "-c -j 2 long.txt"
check "a long count shows its progress" wait_for "M steps/s"
check "the progress bar" bash -c "tmux -L '$socket' capture-pane -t run -p | grep -qE '^\[[#.]+\] +[0-9.]+%'"
tm send-keys -t run C-c
check "Ctrl+C: status 130" finished_with 130
check "Ctrl+C: the figures so far" wait_for "so far (interrupted)"
check "the bar is cleared" bash -c "! tmux -L '$socket' capture-pane -t run -p | grep -q 'steps/s'"

# A collection: the bar tells which puzzles are under way, and every result
# line stands on a line of its own, the bar erased before it.
dir="$work/longcollection"; mkdir -p "$dir"
{ printf '%s\n' "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354."
  printf '%s\n' "123456789........................................................................"; } > "$dir/two.txt"
start "$dir" "" "-c -j 2 two.txt"
check "a collection's bar names its puzzles" wait_for "puzzles 1-2, "
tm send-keys -t run C-c
check "a collection: Ctrl+C, status 130" finished_with 130
check "the first puzzle's line on its own" bash -c "tmux -L '$socket' capture-pane -t run -p | grep -qxF '1: 1 solution, 82 steps'"
check "the second one's figures so far" bash -c "tmux -L '$socket' capture-pane -t run -p | grep -qE '^2: partial: .* so far \(interrupted\)$'"
check "no bar left" bash -c "! tmux -L '$socket' capture-pane -t run -p | grep -q 'steps/s'"

# SIGTERM and SIGHUP end a count as they end any program, its bar erased.
for sig in TERM HUP; do
  dir="$work/sig$sig"; mkdir -p "$dir"
  printf '%s\n' "123456789........................................................................" > "$dir/long.txt"
  start "$dir" "" "-c -j 2 long.txt"
  wait_for "M steps/s" >/dev/null
  pkill "-$sig" -t "$(pane_tty)" -x nonagrid_consol
  check "SIG$sig: the program ends by it" finished_with $((128 + $(kill -l "$sig")))
  check "SIG$sig: the bar is erased" bash -c "! tmux -L '$socket' capture-pane -t run -p | grep -q 'steps/s'"
done

# A narrow terminal: the bar is shortened to its width, never wrapped.
dir="$work/narrow"; mkdir -p "$dir"
printf '%s\n' "123456789........................................................................" > "$dir/long.txt"
start "$dir" "" "-c -j 2 long.txt"
tm resize-window -t run -x 36
wait_for "%" >/dev/null
# The bar redrawn at the new width: one line, shorter than the terminal.
bar_fits() { screen | grep '[#.]\]' | awk '/^\[[#.]+\] +[0-9.]+%/ && length($0) < 36 { ok = 1 } END { exit !ok }'; }
until_ok bar_fits
check "a narrow terminal: one line for the bar" bash -c "[ \$(tmux -L '$socket' capture-pane -t run -p | grep -c '[#.]\]') -eq 1 ]"
check "a narrow terminal: the bar fits" bar_fits
tm send-keys -t run C-c
finished_with 130 >/dev/null

# Ctrl+C while the puzzle is still being read ends reading as it ends a count.
dir="$work/reading"; mkdir -p "$dir"
# What feeds it never writes, ignores the Ctrl+C as the shell does, and
# ends by itself long after the program has.
start "$dir" "timeout 20 sleep 600 |" "--count -"
until_ok reading
tm send-keys -t run C-c
check "Ctrl+C while reading: status 130" finished_with 130
check "Ctrl+C while reading: said so" wait_for "interrupted while reading <stdin>"

# --- --explain: why each step did what it did, under the board -------------
dir="$work/explain"; mkdir -p "$dir"; cp "$data/data4_6.txt" "$dir/"
start "$dir" "" "--explain"
wait_for "step: 0" >/dev/null
check "--explain: nothing under the first board" [ -z "$(line 22)" ]
keys 2
check "--explain: the step under the board" wait_for "step: 2"
check "--explain: line 22 says why" [ "$(line 22)" = "row 0, column 3: 5 placed; 1, 2 and 4 stand in column 3; 3 in the box" ]
keys 27
wait_for "step: 29" >/dev/null
check "--explain: the solution line keeps its place" [ "$(line 23)" = "Solution:   1" ]
check "--explain: the last placement stands above it" [ "$(line 22)" = "row 8, column 6: 8 placed; 1, 2, 3, 4, 5, 6 and 7 stand in column 6" ]
tm resize-window -t run -x 50
keys 1
wait_for "step: 30" >/dev/null
check "--explain: a narrower terminal cuts the line, never wraps it" bash -c "l=\"\$(tmux -L '$socket' capture-pane -t run -p | sed -n 22p)\"; [ \${#l} -le 49 ] && [[ \$l == *... ]] && [ -z \"\$(tmux -L '$socket' capture-pane -t run -p | sed -n 23p)\" ]"
tm send-keys -t run Escape
check "--explain: Esc still ends it" finished_with 1

# --- Generating and converting, through pipes as a user would -------------
gen="$("$program" --generate 5 --seed 7 --steps ..2000)"
check "--generate 5 --seed 7: the same five puzzles every run" [ "$gen" = "$("$program" --generate 5 --seed 7 --steps ..2000)" ]
check "--generate: 81-character lines" bash -c "[ \$(grep -cxE '[1-9.]{81}' <<<\"\$1\") -eq 5 ]" _ "$gen"
counted="$(printf '%s\n' "$gen" | "$program" --count -)"
check "--generate: each has one solution in at most 2000 steps" bash -c "awk '{ n++; if (\$2 != \"1\" || \$3 != \"solution,\" || \$4 > 2000) bad = 1 } END { exit bad || n != 5 }' <<<\"\$1\"" _ "$counted"
"$program" --generate 1 >/dev/null 2>"$work/seed.err"
seed="$(sed -n 's/^seed: \([0-9]*\)$/\1/p' "$work/seed.err")"
check "--generate without --seed says its seed" [ -n "$seed" ]
check "a said seed makes the same puzzle again" [ "$("$program" --generate 1 2>/dev/null --seed "$seed")" = "$("$program" --generate 1 --seed "$seed")" ]
for format in line grid ss native; do
  check "--convert $format reads back as the same puzzle" [ "$("$program" --convert "$format" "$data/four-solutions.ss" | "$program" --convert line -)" = "$("$program" --convert line "$data/four-solutions.txt")" ]
done
"$program" --convert grid "$data/collection.txt" >"$work/grids.sdk" 2>"$work/grids.err"
check "--convert of a collection: status 1 for the broken puzzle" [ $? -eq 1 ]
check "--convert of a collection: the broken one named" grep -qF "6: $data/collection.txt:7:3: a 3 already stands in row 1" "$work/grids.err"
check "--convert grid: a collection that reads back puzzle by puzzle" bash -c "[ \"\$('$program' --convert line '$work/grids.sdk')\" = \"\$('$program' --convert line '$data/collection.txt' 2>/dev/null)\" ]"

# --- Orders: the board, --compare, a bad name ----------------------------------
dir="$work/mrv"; mkdir -p "$dir"; cp "$data/data4_6.txt" "$dir/"
start "$dir" "" "-o mrv --explain"
wait_for "step: 0" >/dev/null
keys 22
check "-o mrv: 23 boards for the 43 steps" wait_for "step: 22"
check "-o mrv: the board keeps its form" [ "$(line 2)" = "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |" ]
check "-o mrv: the explanation follows the order" grep -qE '^row [1-9], column [1-9]: [1-9] placed' <<<"$(line 22)"
keys 1
check "-o mrv: then the summary" wait_for "Total 2 solutions found in"
keys 1
check "-o mrv: any key ends it" finished_with 0
check "--compare: the four orders, one line each" [ "$("$program" --compare - < "$data/four-solutions.ss")" = "row: 4 solutions, 199 steps, first solution at step 28
fc: 4 solutions, 173 steps, first solution at step 26
mrv: 4 solutions, 81 steps, first solution at step 26
prop: 4 solutions, 45 steps, first solution at step 26" ]
"$program" -o sideways "$data/data4_6.txt" 2>"$work/order.err"
check "-o with a bad name: status 2" [ $? -eq 2 ]
check "-o with a bad name: named, then where help is" [ "$(cat "$work/order.err")" = "nonagrid_console: --order: 'sideways' is not an order: row, fc, mrv or prop
Try 'nonagrid_console --help'." ]
dir="$work/compare"; mkdir -p "$dir"
printf '%s\n' "................................................................................." > "$dir/empty.txt"
start "$dir" "" "--compare -j 2 empty.txt"
check "--compare: a progress bar on a long search" wait_for "steps/s"
tm send-keys -t run C-c
# The counter stops at its next look at the flag: at once here, some
# seconds later in the sanitizer build.
check "--compare: Ctrl+C gives status 130" finished_with 130
check "--compare: the order under way said as partial" wait_for "row: partial: "
check "--compare: the bar is gone" bash -c "! tmux -L '$socket' capture-pane -t run -p | grep -q 'steps/s'"
dir="$work/generating"; mkdir -p "$dir"
start "$dir" "" "--generate 3 --seed 5 --steps 200000000.."
check "--generate: a progress bar on a long generation" wait_for "puzzles 1-3"
tm send-keys -t run C-c
check "--generate: Ctrl+C gives status 130" finished_with 130
check "--generate: says how far it came" wait_for "interrupted after 0 of 3 puzzles"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
