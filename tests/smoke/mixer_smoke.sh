#!/usr/bin/env bash
# The mixer on a real (virtual) display without a window manager, with real X11 events: F11 shows it, the
# first track's fader is dragged to the top, then moved by Page Down and Up while selected, Left selects the
# master, whose Page Down lowers it, and Ctrl+S (which passes a selected fader) saves; the saved module must
# hold those volumes. Every wait polls for what the program does.
#   mixer_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

program_folders "$tmp"

"$seed" write "$tmp/song.qv2" "$tmp/song.xm"
before=$("$seed" volumes "$tmp/song.qv2")
master_before=$(echo "$before" | awk '$1 == 40 { print $2 }')

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "mixer smoke: \$*" >&2; exit 1; }
. "$waits"
"$qv2" "$tmp/song.qv2" &
pid=\$!
win=\$(wait_window 'Quorvalind 2 - \[song.qv2\]' "no main window")
wait_focus \$win "the main window never took the keyboard"
xdotool key 90 # keypad 0: stop the song the command line started

xdotool key 95 # F11: the mixer
mix=\$(wait_window '^Table de mixage\$' "F11 showed no mixer")
wait_focus \$mix "the mixer never became active"
# The first column's thumb (unity: 57 pixels down the 116 of travel from the fader top at 58) to the top.
xdotool mousemove --window \$mix 100 121 mousedown 1
xdotool mousemove --window \$mix 100 90
xdotool mousemove --window \$mix 100 64 mouseup 1
xdotool key 117 111 # Page Down, Up: the selected fader
xdotool key 113     # Left from column 0: the master
xdotool key 117     # Page Down

ctrl_key_writes 39 "$tmp/song.qv2" "Ctrl+S wrote nothing"
terminate \$pid
SCRIPT
"$with_display" bash "$tmp/run.sh"

after=$("$seed" volumes "$tmp/song.qv2")
track0=$(echo "$after" | awk '$1 == 0 { print $2 }')
master=$(echo "$after" | awk '$1 == 40 { print $2 }')
expected_master=$((master_before > 4096 ? master_before - 4096 : 0))
if [ "$track0" != "$((65535 - 4096 + 256))" ] || [ "$master" != "$expected_master" ]; then
    echo "mixer smoke: the saved volumes are" >&2
    echo "$after" >&2
    exit 1
fi
echo "mixer smoke: passed"
