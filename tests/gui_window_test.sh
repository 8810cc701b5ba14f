#!/usr/bin/env bash
# Drives the real Nonagrid in a real X window (Xvfb) as a user would:
# mouse and keys through xdotool, results read back from screenshots.
#   gui_window_test.sh PROGRAM DATA_DIR [SHOT_DIR]
# Every wait is for something seen (a window mapped, a colour drawn, the
# counters changed or settled), bounded only by what a hung program would
# never show, so a machine busy with other work slows the test but does not
# fail it.
set -uo pipefail

program="$(realpath "$1")"
data="$(realpath "$2")"
work="$(mktemp -d)"
shots="${3:-$work/shots}"
mkdir -p "$shots" "$work/run"
cp -r "$data" "$work/run/data"
failures=0
checks=0
app=""
xvfb=""

fail() {
  echo "FAIL: $*"; failures=$((failures + 1))
  [ -n "$xvfb" ] && ! kill -0 "$xvfb" 2>/dev/null && echo "  (our X server $DISPLAY is gone)"
}
check() {
  local what="$1"; shift
  checks=$((checks + 1))
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# A display of our own, taken down on every way out.
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Numbers are tried one after another, chosen at random and passed by: a
# display whose lock file has gone while its server runs makes Xvfb's own
# choice take that display, fail to listen and give up. No reset: a server
# resets when its last client leaves, and closes a client that connects
# meanwhile, as the next program started after one has ended does ("could
# not connect to display"); the slower a loaded machine resets, the likelier.
exec {displayfd}<> <(:)
display=""
for number in $(shuf -i 100-30000 -n 20); do
  { [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; } && continue
  Xvfb ":$number" -displayfd "$displayfd" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  started=$((SECONDS + 120)) # a loaded machine starts it slowly
  while [ "$SECONDS" -lt "$started" ]; do
    read -r -t 0.1 display <&"$displayfd" && break
    kill -0 "$xvfb" 2>/dev/null || break
  done
  [ -n "$display" ] && break
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
done
if [ -z "$display" ]; then
  echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$display"

. "$(dirname "${BASH_SOURCE[0]}")/until_ok.sh"

visible_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
wait_window() { # name: prints the window id once it is visible
  local end=$((SECONDS + patience)) id
  until id="$(visible_named "$1")" && [ -n "$id" ]; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
  echo "$id"
}
gone() { [ -z "$(visible_named "$1")" ]; }
# A window of the program other than its frame: a menu, a dialog, a box.
besides_frame() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -v "^$frame\$" | head -1 | grep .; }
wait_besides_frame() { until_ok besides_frame >/dev/null && besides_frame; }
nothing_besides_frame() { ! besides_frame >/dev/null; }
closed() { # id: that window of the program is no longer shown
  ! xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qx "$1"
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] || { xdotool windowfocus "$1" 2>/dev/null; false; }; }
focus() { # id: gives it the keyboard focus and waits until it has it
  xdotool windowfocus --sync "$1" 2>/dev/null
  until_ok has_focus "$1"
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
# compare's status: 0 for the same pixels, 1 for different ones, 2 for
# no comparison at all (a shot missing), which is neither.
crops_compare() { compare -metric AE "$shots/$1.png[$3]" "$shots/$2.png[$3]" null: 2>/dev/null; }
crops_differ() { crops_compare "$@"; [ $? = 1 ]; } # shotA shotB crop
# Screenshots as NAME until the command, which reads that shot, succeeds.
shot_until() { # name command...
  local name="$1" end=$((SECONDS + patience)); shift
  until shot "$name" && "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
colour_over() { [ "$(count_colour "$1" "$2" "$board")" -gt "$3" ]; } # shot colour pixels
colour_none() { [ "$(count_colour "$1" "$2" "$board")" -eq 0 ]; }    # shot colour
counters_differ() { crops_differ "$1" "$2" "$counters"; }           # shotA shotB
counters_same() { crops_compare "$1" "$2" "$counters"; }
# Screenshots as NAME until two in a row, half a second apart, show the
# same counters (the second kept as NAME-again): the search has settled.
steady() { # name
  local end=$((SECONDS + patience))
  shot "$1"
  while sleep 0.5; shot "$1-again"; counters_differ "$1" "$1-again"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    mv "$shots/$1-again.png" "$shots/$1.png"
  done
}
# After keys: the counters moved from shot PREV, then settled in shot NAME.
settled_after() { # prev name
  shot_until "$2" counters_differ "$1" "$2" && steady "$2"
}
# Keys that each move the search one step, each sent once the one before
# it has moved the counters, so none is still waiting when the counters
# are read: the counters then settled in shot NAME.
step_keys() { # prev name key...
  local prev="$1" name="$2" key; shift 2
  for key; do
    xdotool key "$key"
    shot_until "$name" counters_differ "$prev" "$name" || return 1
    cp "$shots/$name.png" "$shots/$name-key.png"
    prev="$name-key"
  done
  steady "$name"
}
# The program ends within the patience; sets status ("running" if it was
# still running, and then killed).
ends() {
  until_ok bash -c '! kill -0 "$1" 2>/dev/null' _ "$app"
  if kill -0 "$app" 2>/dev/null; then
    status=running; kill -9 "$app"; wait "$app" 2>/dev/null
  else
    wait "$app"; status=$?
  fi
  app=""
}
# The frame is up and its board drawn, givens in orange: sets frame,
# X Y W H, board and counters.
frame_up() { # shot name
  frame="$(wait_window Nonagrid)" || return 1
  geometry "$frame"
  board="${W}x${H}+${X}+${Y}"
  counters="330x50+$((X + 2))+$((Y + 30))"
  shot_until "$1" colour_over "$1" "$orange" 500
}

orange='rgb(240,160,90)'
blue='rgb(0,0,255)'

# --- Start: the file dialog comes first -------------------------------------
cd "$work/run"
"$program" >"$work/app.log" 2>&1 &
app=$!
dialog=""
until_ok other_window >/dev/null && dialog="$(other_window)"
check "a file dialog is the first window" [ -n "$dialog" ]
check "the main frame is not shown while it is up" [ -z "$(visible_named Nonagrid)" ]
shot 01-file-dialog
# Typed only once the dialog has the keyboard: keys sent before go nowhere.
check "the file dialog takes the keyboard" focus "$dialog"
xdotool type --delay 15 "data4_6.txt"
xdotool key Return

frame="$(wait_window Nonagrid)"
check "the frame appears after a file is chosen" [ -n "$frame" ]
placed() { geometry "$frame"; [ "$X,$Y,$W,$H" = "600,136,720,820" ]; }
until_ok placed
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
check "givens drawn in orange" shot_until 02-loaded colour_over 02-loaded "$orange" 500
check "no placed digits yet" [ "$(count_colour 02-loaded "$blue" "$board")" -eq 0 ]

# --- A left click starts the search -----------------------------------------
xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1
check "placed digits appear in blue" shot_until 03-running colour_over 03-running "$blue" 100
check "the counters moved" counters_differ 02-loaded 03-running
xdotool click 1 # stop
check "a second click stops it" steady 04-stopped

# --- Options: switch to manual operation, then space steps ------------------
xdotool click 3
check "a right click opens the context menu" wait_besides_frame >/dev/null
shot 06-context-menu
xdotool key Down Down Return
options="$(wait_window '模擬參數設定')"
check "the options dialog opens from the context menu" [ -n "$options" ]
check "  and takes the keyboard" focus "$options"
geometry "$options"
# The mode buttons take no focus; find the second radio button down the
# dialog's left margin, once the dialog is drawn, and click it.
manual_row_found() {
  local rows clusters
  rows="$(convert "$shots/07-options.png" -crop "20x${H}+$((X + 8))+${Y}" +repage -colorspace gray \
            -scale "1x${H}!" -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 && $3 > 60 && $3 < 225 {print $2}')"
  clusters="$(awk 'NR == 1 || $1 > prev + 8 {start[++n] = $1} {prev = $1; end[n] = $1}
                   END {for (i = 1; i <= n; i++) print int((start[i] + end[i]) / 2)}' <<<"$rows")"
  manual_row="$(sed -n 2p <<<"$clusters")"
  [ -n "$manual_row" ]
}
manual_row=""
shot_until 07-options manual_row_found
check "the dialog's radio buttons were found" [ -n "$manual_row" ]
xdotool mousemove $((X + 18)) $((Y + manual_row)) click 1
shot 08-manual-chosen
xdotool key Return
check "the dialog closes on Enter" until_ok gone '模擬參數設定'
geometry "$frame"
steady 09-before-space
check "space keys step in manual operation" step_keys 09-before-space 10-after-space space space space space space

# --- About, then Exit ---------------------------------------------------------
focus "$frame"
xdotool key alt+a
about="$(wait_window '關於 Nonagrid')"
check "Alt+A opens the About box" [ -n "$about" ]
shot 12-about
xdotool key Escape
check "Esc ends the About box" until_ok gone '關於 Nonagrid'
# The box's round trip took a while: a search left running would have moved
# on, and what the box covered is drawn again in time.
check "nothing steps without a key" shot_until 12-about-gone counters_same 10-after-space 12-about-gone
focus "$frame"
xdotool key alt+f
check "Alt+F opens the File menu" wait_besides_frame >/dev/null
shot 13-file-menu
xdotool key x
ends
check "Exit from the File menu ends with status 0" [ "$status" = 0 ]

# --- A file on the command line, then the search menu's keys ------------------
"$program" "$work/run/data/four-solutions.ss" >"$work/app2.log" 2>&1 &
app=$!
frame="$(wait_window Nonagrid)"
check "a file argument opens without the file dialog" [ -n "$frame" ]
check "its givens are on the board" frame_up 20-argument
check "no other window came up" nothing_besides_frame
focus "$frame"
check "Right three times steps three times" step_keys 20-argument 21-three-steps Right Right Right
check "Backspace changes the counters" step_keys 21-three-steps 22-back-one BackSpace
check "Right again steps forward" step_keys 22-back-one 23-forward-again Right
check "Right after Backspace: the same counters again" counters_same 21-three-steps 23-forward-again
xdotool key n
check "N: a solution, every cell filled with blue digits" shot_until 24-solution colour_over 24-solution "$blue" 800
xdotool key End
end_shown() { colour_none 25-end "$blue" && counters_differ 24-solution 25-end; }
check "End: the board as loaded, with the final counters" shot_until 25-end end_shown
xdotool key Home
check "Home: step 0 again" shot_until 26-home counters_same 20-argument 26-home
xdotool key ctrl+q
ends
check "Ctrl+Q ends the program" [ "$status" = 0 ]

# --- Closing during a jump: at once, and with the progress dialog up --------
# The search of a nearly empty board has no end in sight.
printf '%s\n' '123456789........................................................................' >"$work/run/sparse.txt"
# Ctrl+Q at once after the key, and once the progress dialog is up.
for case in "End at-once" "End progress" "ctrl+g at-once" "ctrl+g progress"; do
  read -r key when <<<"$case"
  "$program" "$work/run/sparse.txt" >"$work/app3.log" 2>&1 &
  app=$!
  frame_up "30-$key-$when-loaded"
  focus "$frame"
  xdotool key "$key"
  if [ "$key" = ctrl+g ]; then
    asked="$(wait_besides_frame)"
    focus "$asked"
    xdotool key ctrl+a && xdotool type 99999999999 && xdotool key Return
    until_ok closed "$asked"
  fi
  # Without a window manager nobody gives the focus back: the keys go to
  # the frame, or to the progress dialog once it is up.
  target="$frame"
  if [ "$when" = progress ]; then
    target="$(wait_besides_frame)"
    shot "31-$key-progress"
    check "$key: the progress dialog is up" [ -n "$target" ]
  fi
  focus "${target:-$frame}"
  xdotool key ctrl+q
  ends
  check "Ctrl+Q $when after $key: the jump stops and the program ends, status 0" [ "$status" = 0 ]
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
frame_up 39-mine
focus "$frame"
# Two 5s in row 2 (one over its 8), beside the 5 already at its end. The
# cursor starts on the outlined cell: first to the top left.
xdotool key F2 Up Up Up Up Up Up Up Up Left Left Left Left Left Left Left Left
xdotool key Right Right Down 5 Right 5
editing_shown() { colour_over 40-editing "$green" 500 && colour_over 40-editing "$red" 200; }
shot_until 40-editing editing_shown
check "edit mode: the cursor outlined in its own colour" colour_over 40-editing "$green" 500
check "  the clashing givens drawn in red" colour_over 40-editing "$red" 200
xdotool key F2
box=""
until_ok message_box >/dev/null && box="$(message_box)"
check "leaving with a clash: a message box" [ -n "$box" ]
shot 41-clash
focus "$box"
xdotool key Return
until_ok closed "$box"
focus "$frame"
xdotool key ctrl+z ctrl+z 1 F2 ctrl+s
check "Ctrl+S wrote the new given back in the file's own format" until_ok grep -qx '1,2,1' "$work/run/mine.txt"
check "undone and mended: no red left" shot_until 42-saved colour_none 42-saved "$red"
check "  with the count one more" [ "$(head -1 "$work/run/mine.txt")" = 64 ]
xdotool key ctrl+n 7 F2 ctrl+q
box=""
until_ok message_box >/dev/null && box="$(message_box)"
check "Ctrl+Q with an edited new puzzle asks first" [ -n "$box" ]
shot 43-ask-to-save
focus "$box"
xdotool key Escape
until_ok closed "$box"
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
  app=$!
  local caption="" id end tries=6
  # No frame, no box to ask for: what the program said goes to the log.
  frame_up 50-language || tries=0
  # Alt+A again until the box is up: a slow start (the sanitizer build) can
  # swallow the first.
  for _ in $(seq 1 "$tries"); do
    focus "$frame"
    xdotool key alt+a
    end=$((SECONDS + 15))
    while [ "$SECONDS" -lt "$end" ]; do
      # A window that goes as it is asked for its name gives none: ask again.
      id="$(besides_frame)" && caption="$(xdotool getwindowname "$id" 2>/dev/null)" && [ -n "$caption" ] && break 2
      sleep 0.1
    done
  done
  if [ -z "$caption" ]; then # what was shown instead, for the log
    shot "51-no-about-$app"
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
      echo "  shown: $id '$(xdotool getwindowname "$id")' (frame $frame, focus $(xdotool getwindowfocus))" >&2
    done
    sed 's/^/  said: /' "$work/lang.log" >&2
  fi
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=""
  # Its frame can outlive it for a moment on a loaded machine; the next
  # run must not take that frame for its own.
  until_ok gone Nonagrid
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
check "  for that run only: the next start speaks the system's ($caption)" [ "$caption" = "關於 Nonagrid" ]
caption="$(about_caption LC_ALL=en_US.UTF-8 "$program" --lang zh_TW)"
check "--lang zh_TW in an English locale: Chinese ($caption)" [ "$caption" = "關於 Nonagrid" ]
rm -rf "$XDG_CONFIG_HOME"

# --- Hostile settings: a remembered size past the screen, a FIFO for a file --
store="$XDG_CONFIG_HOME/Nonagrid/Nonagrid.conf"
map_up() { # shot name: starts the program, opens the map; sets map
  "$program" "$work/run/data/data4_6.txt" >"$work/settings.log" 2>&1 &
  app=$!
  frame_up "$1" || return 1
  focus "$frame"
  xdotool key ctrl+m
  map="$(wait_window '搜尋地圖')" || return 1
  shot "$1-map"
}
quit_from_frame() {
  focus "$frame"
  xdotool key ctrl+q
  ends
}
# The centred frame leaves 600 pixels on each side of a 1920-pixel screen,
# short of the map's 720: the map comes up beside it all the same, narrowed
# to the right side's room, clear of the board.
check "the map at its first size comes up" map_up 56-map-beside
geometry "$frame"
frame_left=$X frame_right=$((X + W))
beside_frame() { geometry "$map"; [ "$X" -ge "$frame_right" ] && [ $((X + W)) -le 1920 ]; }
check "  right of the frame (x $frame_left..$frame_right), within the screen" until_ok beside_frame
check "  narrowed to the room there (${W}x${H}+${X}+${Y})" [ "$W" = $((1920 - frame_right - 8)) ]
shot 56-map-beside-settled
quit_from_frame
check "  and Ctrl+Q ends the program, status 0" [ "$status" = 0 ]
mkdir -p "$(dirname "$store")"
printf '[searchMap]\nsize=@Size(100000 100000)\n' >"$store"
check "a map size of 100000 x 100000 remembered: the map comes up" map_up 57-huge-map
on_screen() { [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + W)) -le 1920 ] && [ $((Y + H)) -le 1080 ]; }
geometry "$map"
check "  within the 1920 x 1080 screen (${W}x${H}+${X}+${Y})" on_screen
quit_from_frame
check "  and Ctrl+Q ends the program, status 0" [ "$status" = 0 ]
rm -f "$store"
mkfifo "$store"
check "a FIFO where the settings are: the frame and the map come up" map_up 58-settings-fifo
quit_from_frame
check "  and Ctrl+Q ends the program, status 0" [ "$status" = 0 ]
check "  saying once that the settings are not used" \
  [ "$(grep -c 'Nonagrid.conf is not a regular file' "$work/settings.log")" = 1 ]
check "  the FIFO left a FIFO" [ -p "$store" ]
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
# What the command line answers or refuses needs no display at all.
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C "$program" "$@" >"$work/out.log" 2>"$work/err.log"; }
for case in "--help:0:--order <row|fc|mrv" "--version:0:^Nonagrid [0-9][0-9.]*$" "a b:1:\[FILE\]$" \
            "--order row --order fc:1:--order 只能給一次" "--lang xx:1:沒有「xx」這個語言"; do
  IFS=: read -r args want said <<<"$case"
  read -r -a argv <<<"$args"
  no_display "${argv[@]}"
  status=$?
  check "no display, $args: status $want ($status)" [ "$status" = "$want" ]
  check "  and says so" grep -q -- "$said" "$work/out.log" "$work/err.log"
done
LC_ALL=C "$program" --lang fr >"$work/out.log" 2>"$work/err.log"
status=$?
check "--lang fr: refused with status 1" [ "$status" = 1 ]
check "  one line names it and the codes there are" grep -q "^Nonagrid: .*fr.*en, zh_TW" "$work/err.log"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
