#!/usr/bin/env bash
# The drums and groove windows on a real (virtual) display without a window manager, with real X11 events:
# a module with the drum section on is opened, Shift+F12 shows the drums window, the Groove button opens the
# groove window where line 1 gets tick 3, then pen clicks and a pen drag in the drums grid, and Ctrl+S. The
# saved module's drum pattern must hold exactly those notes (trigger 128 + tick, volume 128). Every wait polls
# for what the program does (a window, the focus, the file, its end).
#   drums_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
with_display=$(realpath "$(dirname "$0")/../../scripts/with_display.sh")
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
unset QT_QPA_PLATFORM
[ -n "$supp" ] && export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
mkdir -p "$tmp/reg" "$tmp/run" "$tmp/home"
chmod 700 "$tmp/run"
export QV2_REGISTRY_DIR="$tmp/reg" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
"$seed" write "$tmp/song.qv2" "$tmp/song.xm"
"$seed" drumsong "$tmp/drums.qv2"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "drums smoke: \$*" >&2; exit 1; }
# poll <seconds> <command...>: until the command succeeds.
poll() {
    local end=\$((SECONDS + \$1)); shift
    until "\$@"; do [ \$SECONDS -lt \$end ] || return 1; sleep 0.1; done
}
focusis() { [ "\$(xdotool getwindowfocus 2>/dev/null)" = "\$1" ]; }
"$qv2" "$tmp/drums.qv2" &
pid=\$!
win=\$(timeout 60 xdotool search --sync --name 'Quorvalind 2 - \[drums.qv2\]' | head -1) || fail "no main window"
poll 60 focusis \$win || fail "the main window never took the keyboard"
xdotool key 90 # keypad 0: stop the song the command line started

# Shift+F12: the drums window, active.
xdotool keydown 50 key 96
drums=\$(timeout 60 xdotool search --sync --name '^Motif de batterie - 00\$' | head -1) || fail "Shift+F12 showed no drums window"
xdotool keyup 50
poll 60 focusis \$drums || fail "the drums window never took the keyboard"

# The Groove button (the tenth of the tool bar: 251..274 with raised buttons, 268..293 with the flat 26-pixel
# buttons of the first settings), then tick 3 for line 1 and Enter.
xdotool mousemove --window \$drums 271 15 click 1
groove=\$(timeout 60 xdotool search --sync --name '^Groove\$' | head -1) || fail "the Groove button showed nothing"
# The first click activates the window (which takes the focus from its controls), the second one the edit.
xdotool mousemove --window \$groove 56 54 click 1
poll 20 focusis \$groove || fail "the groove window never took the keyboard"
sleep 0.3 # the program sees the activation before the second click
xdotool click 1
xdotool key 12 36 # 3, Enter

# Pen clicks: line 0 of track 0, line 1 of track 1 (tick 3); a drag over lines 4..6 of track 2.
xdotool mousemove --window \$drums 152 56 click 1
xdotool mousemove --window \$drums 172 80 click 1
xdotool mousemove --window \$drums 232 104 mousedown 1
xdotool mousemove --window \$drums 242 104 mousemove --window \$drums 252 104 mousemove --window \$drums 262 104
xdotool mousemove --window \$drums 272 104 mouseup 1
poll 20 focusis \$drums || fail "the drums window never took the keyboard back"

# Ctrl+S saves under the module's own name (the modifier held until the file is written).
stamp=\$(stat -c %y "$tmp/drums.qv2")
saved() { [ "\$(stat -c %y "$tmp/drums.qv2" 2>/dev/null)" != "\$stamp" ]; }
xdotool keydown 37 key 39
poll 60 saved || fail "Ctrl+S wrote nothing"
xdotool keyup 37

# The end: SIGTERM is enough here (the pattern smoke test covers the question).
kill -TERM \$pid
ended() { ! kill -0 \$pid 2>/dev/null; }
poll 60 ended || fail "the program did not end"
wait \$pid || true
SCRIPT
"$with_display" bash "$tmp/run.sh"

cells=$("$seed" drumcells "$tmp/drums.qv2")
expected=$(printf '%s\n' "0 0 128 128" "1 1 131 128" "4 2 128 128" "5 2 131 128" "6 2 128 128")
if [ "$cells" != "$expected" ]; then
    echo "drums smoke: the saved drum pattern holds" >&2
    echo "$cells" >&2
    exit 1
fi
echo "drums smoke: passed"
