#!/usr/bin/env bash
# The sample editor and the recorder on a real (virtual) display without a window manager, with real X11 events:
# F10 opens the sample editor on sample 0 (its placement stored: a wave box of 800 × 200, so See Everything
# shows 51 frames a column), a selection drawn with the mouse, Delete, Ctrl+S: the saved sample must be the
# old one without exactly the selected frames. Then, with "default" made ALSA's null device by the home's
# .asoundrc, Ctrl+R, a length of 1 second, "&Start", and Ctrl+S when it is done: 45056 frames of zeros
# (44100 bytes of 8-bit mono rounded up to whole 1024-frame buffers, and one more).
#   sample_smoke.sh <qv2> <sample_smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

program_folders "$tmp"
printf 'pcm.!default { type null }\n' > "$tmp/home/.asoundrc"
"$seed" write "$tmp/song.qv2"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "sample smoke: \$*" >&2; exit 1; }
. "$waits"
"$qv2" "$tmp/song.qv2" &
pid=\$!
win=\$(wait_window 'Quorvalind 2 - \[song.qv2\]' "no main window")
wait_focus \$win "the main window never took the keyboard"
xdotool key 90 # keypad 0: the song the command line started stops

xdotool key 76 # F10
editor=\$(wait_window '^Samples\$' "F10 opened no sample editor")
wait_focus \$editor "the sample editor never took the keyboard"
# Columns 100 to 300 of the box (at 6, 58): frames 5100 to 15300.
xdotool mousemove --window \$editor 106 158 mousedown 1
xdotool mousemove --window \$editor 206 158 mousemove --window \$editor 306 158 mouseup 1
xdotool key 119 # Delete
ctrl_key_writes 39 "$tmp/song.qv2" "Ctrl+S wrote nothing"
"$seed" cut "$tmp/song.qv2" 5100 15300 || fail "the cut is not the selection"

xdotool keydown 37 key 27 # Ctrl+R, the modifier held until the recorder shows
recorder=\$(wait_window '^Recorder\$' "Ctrl+R opened no recorder")
xdotool keyup 37
wait_focus \$recorder "the recorder never took the keyboard"
xdotool mousemove --window \$recorder 117 105 click 1 # the length
xdotool key ctrl+a 10 36                                # "1", Enter
xdotool mousemove --window \$recorder 243 105 click 1 # "&Start"
# The recording reaches the sample when its second has passed: saved until the file holds it.
recorded() {
    ctrl_key_writes 39 "$tmp/song.qv2" "Ctrl+S wrote nothing"
    "$seed" zeros "$tmp/song.qv2" 45056 2>/dev/null
}
poll 60 recorded || { "$seed" zeros "$tmp/song.qv2" 45056; fail "the recording is not a second of 8-bit silence"; }
terminate \$pid
SCRIPT

"$with_display" bash "$tmp/run.sh"
echo "sample smoke: passed"
