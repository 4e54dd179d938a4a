#!/usr/bin/env bash
# The sample editor and the recorder on a real (virtual) display without a window manager, with real X11 events:
# F10 opens the sample editor on sample 0 (its placement stored: a wave box of 800 × 200, so See Everything
# shows 51 frames a column), a selection drawn with the mouse, Delete, Ctrl+S: the saved sample must be the
# old one without exactly the selected frames. Then, with "default" made ALSA's null device by the home's
# .asoundrc, Ctrl+R, a length of 1 second, "&Start", and Ctrl+S when it is done: 45056 frames of zeros
# (44100 bytes of 8-bit mono rounded up to whole 1024-frame buffers, and one more).
#   sample_smoke.sh <qv2> <sample_smoke_seed> [<leak suppressions>]
set -euo pipefail
with_display=$(realpath "$(dirname "$0")/../../scripts/with_display.sh")
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/reg" "$tmp/run" "$tmp/home"
chmod 700 "$tmp/run"
export QV2_REGISTRY_DIR="$tmp/reg" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
unset QT_QPA_PLATFORM
[ -n "$supp" ] && export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
printf 'pcm.!default { type null }\n' > "$tmp/home/.asoundrc"
"$seed" write "$tmp/song.qv2"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "sample smoke: \$*" >&2; exit 1; }
poll() {
    local end=\$((SECONDS + \$1)); shift
    until "\$@"; do [ \$SECONDS -lt \$end ] || return 1; sleep 0.1; done
}
focused() { [ "\$(xdotool getwindowfocus 2>/dev/null)" = "\$1" ]; }
stamp() { stat -c %y "$tmp/song.qv2"; }
saved() { [ "\$(stamp)" != "\$1" ]; }
# Ctrl+S, the modifier held until the file is written (the program reads the live modifier state).
save() {
    local before=\$(stamp)
    xdotool keydown 37 key 39
    poll 60 saved "\$before" || fail "Ctrl+S wrote nothing"
    xdotool keyup 37
}

"$qv2" "$tmp/song.qv2" &
pid=\$!
win=\$(timeout 60 xdotool search --sync --name 'Quorvalind 2 - \[song.qv2\]' | head -1) || fail "no main window"
poll 60 focused "\$win" || fail "the main window never took the keyboard"
xdotool key 90 # keypad 0: the song the command line started stops

xdotool key 76 # F10
editor=\$(timeout 60 xdotool search --sync --name '^Samples\$' | head -1) || fail "F10 opened no sample editor"
poll 60 focused "\$editor" || fail "the sample editor never took the keyboard"
# Columns 100 to 300 of the box (at 6, 58): frames 5100 to 15300.
xdotool mousemove --window "\$editor" 106 158 mousedown 1
xdotool mousemove --window "\$editor" 206 158 mousemove --window "\$editor" 306 158 mouseup 1
sleep 0.5
xdotool key 119 # Delete
save
"$seed" cut "$tmp/song.qv2" 5100 15300 || fail "the cut is not the selection"

xdotool keydown 37 key 27 keyup 37 # Ctrl+R
recorder=\$(timeout 60 xdotool search --sync --name '^Recorder\$' | head -1) || fail "Ctrl+R opened no recorder"
poll 60 focused "\$recorder" || fail "the recorder never took the keyboard"
sleep 0.5
xdotool mousemove --window "\$recorder" 117 105 click 1 # the length
xdotool key ctrl+a 10 36                                # "1", Enter
xdotool mousemove --window "\$recorder" 243 105 click 1 # "&Start"
sleep 3
save
"$seed" zeros "$tmp/song.qv2" 45056 || fail "the recording is not a second of 8-bit silence"

kill -TERM \$pid
timeout 30 tail --pid=\$pid -f /dev/null || fail "SIGTERM did not end the program"
wait \$pid || fail "exit status \$? after SIGTERM"
SCRIPT

"$with_display" bash "$tmp/run.sh"
echo "sample smoke: passed"
