#!/usr/bin/env bash
# Chords typed while the program is busy (as in its first seconds after a start) act as typed once the program
# gets to them, though the modifier was let go meanwhile: the program is stopped while Alt+X and then Ctrl+B
# are typed (each modifier released before the program reads its key), and goes on; the quit question, then
# the browser, show. On the real display, without a window manager.
#   busy_keys_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

# Fresh settings (English, the "null" output), without the start-up logo.
program_folders "$tmp"
"$seed" write "$tmp/unused.qv2" "$tmp/unused.xm"
"$seed" option 0 0

cat > "$tmp/case.sh" <<SCRIPT
set -euo pipefail
errors='$tmp/errors' qv2='$qv2' waits='$waits'
SCRIPT
cat >> "$tmp/case.sh" <<'SCRIPT'
fail() {
    echo "busy keys smoke: $*" >&2
    tail -20 "$errors" >&2 || true
    exit 1
}
. "$waits"
# busy_chord <xdotool key arguments>: the keys, every one of them down and up again, while the program is
# stopped; then it goes on.
busy_chord() {
    kill -STOP $pid
    xdotool "$@"
    kill -CONT $pid
}
xdotool mousemove 0 0
"$qv2" -new 2>"$errors" &
pid=$!
win=$(wait_window '^Quorvalind 2 - ' "no main window")
wait_focus $win "the main window never took the keyboard"

busy_chord keydown 64 key 53 keyup 64 # Alt+X
box=$(wait_window '^Quorvalind$' "Alt+X typed while the program was busy asked nothing")
wait_focus $box "the question never took the keyboard"
xdotool key Escape
wait_focus $win "the keys did not come back after the question"

busy_chord keydown 37 key 56 keyup 37 # Ctrl+B
poll 60 eval '[ -n "$(xdotool getwindowfocus 2>/dev/null)" ] && ! focused $win' ||
    fail "Ctrl+B typed while the program was busy opened nothing"
terminate $pid
echo "busy keys smoke: passed"
SCRIPT
"$with_display" bash "$tmp/case.sh"
