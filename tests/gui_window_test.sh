#!/usr/bin/env bash
# Drives the real Nonagrid in a real X window (Xvfb) as a user would:
# mouse and keys through xdotool, results read back from screenshots.
#   gui_window_test.sh PROGRAM DATA_DIR [SHOT_DIR]
set -uo pipefail

program="$(realpath "$1")"
data="$(realpath "$2")"
work="$(mktemp -d)"
shots="${3:-$work/shots}"
mkdir -p "$shots" "$work/run"
cp -r "$data" "$work/run/data"
failures=0
checks=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {
  local what="$1"; shift
  checks=$((checks + 1))
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# A display of our own, taken down on every way out.
app=""
xvfb=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
display=""
for _ in $(seq 1 1200); do # a loaded machine starts it slowly
  read -r -t 0.1 display <&"$displayfd" && break
  kill -0 "$xvfb" 2>/dev/null || break
done
if [ -z "$display" ]; then
  echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$display"

visible_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
wait_window() { # name: prints the window id once it is visible
  for _ in $(seq 1 300); do
    local id; id="$(visible_named "$1")"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
other_window() { # a visible top-level window that is not the main frame
  for id in $(xdotool search --onlyvisible --name '.+' 2>/dev/null); do
    [ "$(xdotool getwindowname "$id")" != "Nonagrid" ] && { echo "$id"; return 0; }
  done
  return 1
}
geometry() { # id: sets X Y W H
  eval "$(xdotool getwindowgeometry --shell "$1")"
  X=$X; Y=$Y; W=$WIDTH; H=$HEIGHT
}
shot() { import -window root "$shots/$1.png"; }
# Pixels of exactly one colour within a crop of a screenshot.
count_colour() { # shot colour WxH+X+Y
  convert "$shots/$1.png" -crop "$3" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}
crops_differ() { # shotA shotB crop
  local diff
  diff="$(compare -metric AE <(convert "$shots/$1.png" -crop "$3" +repage png:-) \
                              <(convert "$shots/$2.png" -crop "$3" +repage png:-) null: 2>&1)"
  [ "${diff%% *}" != "0" ]
}

orange='rgb(240,160,90)'
blue='rgb(0,0,255)'

# --- Start: the file dialog comes first -------------------------------------
cd "$work/run"
"$program" >"$work/app.log" 2>&1 &
app=$!
dialog=""
for _ in $(seq 1 300); do
  dialog="$(other_window)" && break
  sleep 0.1
done
check "a file dialog is the first window" [ -n "$dialog" ]
check "the main frame is not shown while it is up" [ -z "$(visible_named Nonagrid)" ]
shot 01-file-dialog
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
xdotool type --delay 15 "data4_6.txt"
xdotool key Return

frame="$(wait_window Nonagrid)"
check "the frame appears after a file is chosen" [ -n "$frame" ]
sleep 0.5
geometry "$frame"
check "frame placed and sized from the screen" [ "$X,$Y,$W,$H" = "600,136,720,820" ]
board="${W}x${H}+${X}+${Y}"
# Offered no maximise: the Motif hints (flags, functions, decorations) name
# the functions and the buttons without it and without "all", and the size
# hints fix the size.
offers_no_maximise() { # id
  local hints flags functions decorations
  hints="$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null)" || return 1
  IFS=', ' read -r flags functions decorations _ <<<"${hints#*= }"
  [ -n "$decorations" ] || return 1
  (( (flags & 3) == 3 && (functions & 0x11) == 0 && (decorations & 0x41) == 0 )) || return 1
  xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size:/ { min = $NF " " $(NF - 2) }
    /maximum size:/ { max = $NF " " $(NF - 2) } END { exit !(min != "" && min == max) }'
}
check "the window manager is offered no maximise" offers_no_maximise "$frame"
counters="330x50+$((X + 2))+$((Y + 30))"
shot 02-loaded
check "givens drawn in orange" [ "$(count_colour 02-loaded "$orange" "$board")" -gt 500 ]
check "no placed digits yet" [ "$(count_colour 02-loaded "$blue" "$board")" -eq 0 ]

# --- A left click starts the search -----------------------------------------
xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1
sleep 1.5
shot 03-running
check "placed digits appear in blue" [ "$(count_colour 03-running "$blue" "$board")" -gt 100 ]
check "the counters moved" crops_differ 02-loaded 03-running "$counters"
xdotool click 1 # stop
sleep 0.5
shot 04-stopped
sleep 0.6
shot 05-still-stopped
check "a second click stops it" bash -c "! $(declare -f crops_differ); shots='$shots'; crops_differ 04-stopped 05-still-stopped '$counters'"

# --- Options: switch to manual operation, then space steps ------------------
xdotool click 3
sleep 0.5
shot 06-context-menu
xdotool key Down Down Return
options="$(wait_window '模擬參數設定')"
check "the options dialog opens from the context menu" [ -n "$options" ]
sleep 0.3
geometry "$options"
shot 07-options
# The mode buttons take no focus; find the second radio button down the
# dialog's left margin and click it.
rows="$(convert "$shots/07-options.png" -crop "20x${H}+$((X + 8))+${Y}" +repage -colorspace gray \
          -scale "1x${H}!" -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 && $3 > 60 && $3 < 225 {print $2}')"
clusters="$(awk 'NR == 1 || $1 > prev + 8 {start[++n] = $1} {prev = $1; end[n] = $1}
                 END {for (i = 1; i <= n; i++) print int((start[i] + end[i]) / 2)}' <<<"$rows")"
manual_row="$(sed -n 2p <<<"$clusters")"
check "the dialog's radio buttons were found" [ -n "$manual_row" ]
xdotool mousemove $((X + 18)) $((Y + manual_row)) click 1
sleep 0.2
shot 08-manual-chosen
xdotool key Return
sleep 0.5
check "the dialog closes on Enter" [ -z "$(visible_named '模擬參數設定')" ]
shot 09-before-space
xdotool key space space space space space
sleep 0.5
shot 10-after-space
check "space keys step in manual operation" crops_differ 09-before-space 10-after-space "$counters"
sleep 0.6
shot 11-idle
check "nothing steps without a key" bash -c "! $(declare -f crops_differ); shots='$shots'; crops_differ 10-after-space 11-idle '$counters'"

# --- About, then Exit ---------------------------------------------------------
xdotool windowfocus --sync "$frame" 2>/dev/null
xdotool key alt+a
about="$(wait_window '關於 Nonagrid')"
check "Alt+A opens the About box" [ -n "$about" ]
sleep 0.3
shot 12-about
xdotool key Escape
sleep 0.3
check "Esc ends the About box" [ -z "$(visible_named '關於 Nonagrid')" ]
xdotool windowfocus --sync "$frame" 2>/dev/null
xdotool key alt+f
sleep 0.5
shot 13-file-menu
xdotool key x
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  status=running
else
  wait "$app"
  status=$?
  app=""
fi
check "Exit from the File menu ends with status 0" [ "$status" = 0 ]

# --- A file on the command line, then the search menu's keys ------------------
"$program" "$work/run/data/four-solutions.ss" >"$work/app2.log" 2>&1 &
app=$!
frame="$(wait_window Nonagrid)"
check "a file argument opens without the file dialog" [ -n "$frame" ]
extra="$(other_window)"
check "no other window came up" [ -z "$extra" ]
sleep 0.5
xdotool windowfocus --sync "$frame" 2>/dev/null
geometry "$frame"
board="${W}x${H}+${X}+${Y}"
counters="330x50+$((X + 2))+$((Y + 30))"
shot 20-argument
check "its givens are on the board" [ "$(count_colour 20-argument "$orange" "$board")" -gt 500 ]
xdotool key Right Right Right
sleep 0.4
shot 21-three-steps
xdotool key BackSpace
sleep 0.4
shot 22-back-one
check "Backspace changes the counters" crops_differ 21-three-steps 22-back-one "$counters"
xdotool key Right
sleep 0.4
shot 23-forward-again
check "Right after Backspace: the same counters again" \
  bash -c "! $(declare -f crops_differ); shots='$shots'; crops_differ 21-three-steps 23-forward-again '$counters'"
xdotool key n
sleep 0.5
shot 24-solution
check "N: a solution, every cell filled with blue digits" [ "$(count_colour 24-solution "$blue" "$board")" -gt 800 ]
xdotool key End
sleep 0.8
shot 25-end
check "End: the board as loaded" [ "$(count_colour 25-end "$blue" "$board")" -eq 0 ]
check "End: final counters" crops_differ 24-solution 25-end "$counters"
xdotool key Home
sleep 0.4
shot 26-home
check "Home: step 0 again" bash -c "! $(declare -f crops_differ); shots='$shots'; crops_differ 20-argument 26-home '$counters'"
xdotool key ctrl+q
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then status=running; else wait "$app"; status=$?; app=""; fi
check "Ctrl+Q ends the program" [ "$status" = 0 ]

# --- Closing during a jump: at once, and with the progress dialog up --------
# The search of a nearly empty board has no end in sight.
printf '%s\n' '123456789........................................................................' >"$work/run/sparse.txt"
ends_within() { # seconds: the program ends in that time; sets status
  for _ in $(seq 1 $(( $1 * 10 ))); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then status=running; kill -9 "$app"; wait "$app" 2>/dev/null; else wait "$app"; status=$?; fi
  app=""
}
for case in "End 0.1" "End 1.2" "ctrl+g 0.1" "ctrl+g 1.2"; do
  read -r key when <<<"$case"
  "$program" "$work/run/sparse.txt" >"$work/app3.log" 2>&1 &
  app=$!
  frame="$(wait_window Nonagrid)"
  sleep 0.5
  xdotool windowfocus --sync "$frame" 2>/dev/null
  xdotool key "$key"
  if [ "$key" = ctrl+g ]; then
    sleep 0.5
    xdotool key ctrl+a && xdotool type 99999999999 && xdotool key Return
  fi
  sleep "$when"
  # Without a window manager nobody gives the focus back: the keys go to
  # the frame, or to the progress dialog once it is up.
  target="$frame"
  if [ "$when" = 1.2 ]; then
    shot "30-$key-progress"
    target="$(xdotool search --onlyvisible --name '^Nonagrid$' | grep -v "^$frame\$" | head -1)"
    check "$key: the progress dialog is up" [ -n "$target" ]
  fi
  xdotool windowfocus --sync "${target:-$frame}" 2>/dev/null
  xdotool key ctrl+q
  ends_within 30 # generous: the sanitizer build stops its threads slowly
  check "Ctrl+Q $when s into $key: the jump stops and the program ends, status 0" [ "$status" = 0 ]
  said="$(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints "$work/app3.log")"
  check "  and says nothing on standard error" [ -z "$said" ]
  [ -n "$said" ] && echo "$said"
done

# --- The editor: clashes in red, undo, saving back, asking before leaving -----
red='rgb(255,0,0)'
green='rgb(0,150,60)'
message_box() { # a window captioned as the frame, not the frame
  xdotool search --onlyvisible --name '^Nonagrid$' 2>/dev/null | grep -v "^$frame\$" | head -1 | grep .
}
cp "$work/run/data/data4_6.txt" "$work/run/mine.txt"
"$program" "$work/run/mine.txt" >"$work/app4.log" 2>&1 &
app=$!
frame="$(wait_window Nonagrid)"
sleep 0.5
xdotool windowfocus --sync "$frame" 2>/dev/null
geometry "$frame"
board="${W}x${H}+${X}+${Y}"
# Two 5s in row 2 (one over its 8), beside the 5 already at its end. The
# cursor starts on the outlined cell: first to the top left.
xdotool key F2 Up Up Up Up Up Up Up Up Left Left Left Left Left Left Left Left
xdotool key Right Right Down 5 Right 5
sleep 0.4
shot 40-editing
check "edit mode: the cursor outlined in its own colour" [ "$(count_colour 40-editing "$green" "$board")" -gt 500 ]
check "  the clashing givens drawn in red" [ "$(count_colour 40-editing "$red" "$board")" -gt 200 ]
xdotool key F2
box=""
for _ in $(seq 1 30); do box="$(message_box)" && break; sleep 0.1; done
check "leaving with a clash: a message box" [ -n "$box" ]
shot 41-clash
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Return
sleep 0.3
xdotool windowfocus --sync "$frame" 2>/dev/null
xdotool key ctrl+z ctrl+z 1 F2 ctrl+s
sleep 0.5
shot 42-saved
check "undone and mended: no red left" [ "$(count_colour 42-saved "$red" "$board")" -eq 0 ]
check "Ctrl+S wrote the new given back in the file's own format" grep -qx '1,2,1' "$work/run/mine.txt"
check "  with the count one more" [ "$(head -1 "$work/run/mine.txt")" = 64 ]
xdotool key ctrl+n 7 F2 ctrl+q
box=""
for _ in $(seq 1 30); do box="$(message_box)" && break; sleep 0.1; done
check "Ctrl+Q with an edited new puzzle asks first" [ -n "$box" ]
shot 43-ask-to-save
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Escape
sleep 0.5
check "  and Cancel keeps the program running" kill -0 "$app"
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
app=""

# --- Odd command lines ---------------------------------------------------------
"$program" a b >"$work/out.log" 2>"$work/err.log"
status=$?
check "two files: refused with status 1" [ "$status" = 1 ]
check "  one line says why, naming the second" grep -q "^Nonagrid: .* b$" "$work/err.log"
check "  then the usage line" grep -q "\[FILE\]$" "$work/err.log"
check "  before any window" [ -z "$(visible_named Nonagrid)" ]
# What a refusal quotes of the arguments cannot drive the terminal.
for args in "a:b"$'\e[2J' $'--\e]0;owned\a' $'--order:\e[2J'; do
  IFS=: read -r -a argv <<<"$args"
  "$program" "${argv[@]}" >"$work/out.log" 2>"$work/err.log"
  status=$?
  shown="$(printf '%s' "${argv[-1]}" | sed 's/\x1b/\\033/g; s/\x07/\\007/g')"
  shown="${shown#--}"
  check "$(printf '%q' "${argv[-1]}"): refused with status 1" [ "$status" = 1 ]
  check "  named with its escapes shown" grep -qF -- "$shown" "$work/err.log"
  check "  and no escape byte said" bash -c "! grep -q \$'\\x1b' '$work/err.log'"
  check "  then the usage line" grep -q "\[FILE\]$" "$work/err.log"
done

# --- The language: the system's, the one asked for, the one remembered --------
export XDG_CONFIG_HOME="$work/config" # nothing remembered yet
about_caption() { # environment and arguments of a run: its About box's caption
  env "$@" "$work/run/data/data4_6.txt" >"$work/lang.log" 2>&1 &
  local run=$! frame caption="" id
  frame="$(wait_window Nonagrid)"
  sleep 0.5
  # Alt+A again until the box is up: a slow start (the sanitizer build) can
  # swallow the first.
  for _ in $(seq 1 5); do
    xdotool windowfocus --sync "$frame" 2>/dev/null
    xdotool key alt+a
    for _ in $(seq 1 30); do
      id="$(other_window)" && { caption="$(xdotool getwindowname "$id")"; break 2; }
      sleep 0.1
    done
  done
  kill "$run" 2>/dev/null
  wait "$run" 2>/dev/null
  # Its frame can outlive it for a moment on a loaded machine; the next
  # run must not take that frame for its own.
  for _ in $(seq 1 50); do
    [ -z "$(visible_named Nonagrid)" ] && break
    sleep 0.1
  done
  echo "$caption"
}
for case in "en_US.UTF-8:About Nonagrid" "zh_TW.UTF-8:關於 Nonagrid" "C:關於 Nonagrid" "POSIX:關於 Nonagrid" \
            "C.UTF-8:關於 Nonagrid" "de_DE.UTF-8:關於 Nonagrid" "zh_CN.UTF-8:關於 Nonagrid"; do
  locale="${case%%:*}"
  caption="$(about_caption LC_ALL="$locale" "$program")"
  check "LC_ALL=$locale: the About box is captioned ${case#*:} (got $caption)" [ "$caption" = "${case#*:}" ]
done
caption="$(about_caption LC_ALL=C "$program" --lang en)"
check "--lang en in the C locale: English ($caption)" [ "$caption" = "About Nonagrid" ]
caption="$(about_caption LC_ALL=C "$program")"
check "  remembered at the next start ($caption)" [ "$caption" = "About Nonagrid" ]
caption="$(about_caption LC_ALL=en_US.UTF-8 "$program" --lang zh_TW)"
check "--lang zh_TW in an English locale: Chinese ($caption)" [ "$caption" = "關於 Nonagrid" ]
rm -rf "$XDG_CONFIG_HOME"
LC_ALL=en_US.UTF-8 "$program" --help >"$work/help.txt" 2>&1
check "the help in English has no Chinese in it" [ -z "$(grep -P '[\x{3000}-\x{9FFF}\x{FF00}-\x{FFEF}]' "$work/help.txt")" ]
check "  and describes the program in English" grep -q "Watch a Sudoku backtracking search" "$work/help.txt"
LC_ALL=C "$program" --help >"$work/help.txt" 2>&1
check "the help in the C locale is today's Chinese" grep -q "^一步一步觀看數獨的回溯搜尋。$" "$work/help.txt"
for asked in --help --version; do
  LC_ALL=C "$program" "$asked" >/dev/full 2>"$work/err.log"
  status=$?
  check "$asked into a full disk: status 1 ($status)" [ "$status" = 1 ]
  check "  and the reason on standard error" grep -q "^Nonagrid: cannot write the output: No space left on device$" "$work/err.log"
done
LC_ALL=C "$program" --version >"$work/out.log" 2>&1
check "--version names the program and its version" grep -q "^Nonagrid [0-9][0-9.]*$" "$work/out.log"
LC_ALL=C "$program" --lang fr >"$work/out.log" 2>"$work/err.log"
status=$?
check "--lang fr: refused with status 1" [ "$status" = 1 ]
check "  one line names it and the codes there are" grep -q "^Nonagrid: .*fr.*en, zh_TW" "$work/err.log"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
