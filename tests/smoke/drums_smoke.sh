#!/usr/bin/env bash
# The drums and groove windows on a real (virtual) display without a window manager, with real X11 events:
# a module with the drum section on is opened, Shift+F12 shows the drums window, the Groove button opens the
# groove window where line 1 gets tick 3, then pen clicks and a pen drag in the drums grid, and Ctrl+S. The
# saved module's drum pattern must hold exactly those notes (trigger 128 + tick, volume 128), every line the
# drag crossed included. Every wait polls for what the program does (a window, the focus, the file, its end).
#   drums_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

program_folders "$tmp"
"$seed" write "$tmp/song.qv2" "$tmp/song.xm"
"$seed" drumsong "$tmp/drums.qv2"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "drums smoke: \$*" >&2; exit 1; }
. "$waits"
"$qv2" "$tmp/drums.qv2" &
pid=\$!
win=\$(wait_window 'Quorvalind 2 - \[drums.qv2\]' "no main window")
wait_focus \$win "the main window never took the keyboard"
xdotool key 90 # keypad 0: stop the song the command line started

# Shift+F12: the drums window, active.
xdotool keydown 50 key 96
drums=\$(wait_window '^Motif de batterie - 00\$' "Shift+F12 showed no drums window")
xdotool keyup 50
wait_focus \$drums "the drums window never took the keyboard"

# The Groove button (the tenth of the tool bar: 251..274 with raised buttons, 268..293 with the flat 26-pixel
# buttons of the first settings) shows the groove window. A click into line 1's edit activates it; once
# it is active (the program has seen the activation, which takes the focus from the controls), a second
# click there gives the edit the keys: tick 3, Enter.
xdotool mousemove --window \$drums 271 15 click 1
groove=\$(wait_window '^Groove\$' "the Groove button showed nothing")
xdotool mousemove --window \$groove 56 54 click 1
wait_focus \$groove "the groove window never took the keyboard"
xdotool click 1
xdotool key 12 36 # 3, Enter

# Pen clicks: line 0 of track 0, line 1 of track 1 (tick 3); a drag on track 2 from line 4 to 5, then in one
# move to line 8: the lines the pen crossed between are set too.
xdotool mousemove --window \$drums 152 56 click 1
xdotool mousemove --window \$drums 172 80 click 1
xdotool mousemove --window \$drums 232 104 mousedown 1
xdotool mousemove --window \$drums 252 104
xdotool mousemove --window \$drums 312 104 mouseup 1
wait_focus \$drums "the drums window never took the keyboard back"

# Ctrl+S saves under the module's own name.
ctrl_key_writes 39 "$tmp/drums.qv2" "Ctrl+S wrote nothing"

# The end: SIGTERM is enough here (the pattern smoke test covers the question).
kill -TERM \$pid
wait_end \$pid "the program did not end"
wait \$pid || true
SCRIPT
"$with_display" bash "$tmp/run.sh"

cells=$("$seed" drumcells "$tmp/drums.qv2")
expected=$(printf '%s\n' "0 0 128 128" "1 1 131 128" "4 2 128 128" "5 2 131 128" "6 2 128 128" "7 2 128 128" \
    "8 2 128 128")
if [ "$cells" != "$expected" ]; then
    echo "drums smoke: the saved drum pattern holds" >&2
    echo "$cells" >&2
    exit 1
fi
echo "drums smoke: passed"
