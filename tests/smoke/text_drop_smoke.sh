#!/usr/bin/env bash
# The song message's text box on a real (virtual) display without a window manager: a song whose message
# opens on load brings up the parameters dialog; a file is dragged from another program and dropped on the
# message, then a middle click pastes the primary selection (which nobody owns) and Ctrl+V the clipboard
# (which is empty). The program must live through all of it: Escape closes the dialog, and SIGTERM ends the
# program with status 0. Every wait polls for what the programs do.
#   text_drop_smoke.sh <qv2> <smoke_seed> <text_drop_helper> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
helper=$(realpath "$3")
supp=${4:-}
. "$(dirname "$0")/setup.sh"

program_folders "$tmp"
"$seed" write "$tmp/song.qv2" "$tmp/song.xm"
"$helper" song "$tmp/message.qv2"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "text drop smoke: \$*" >&2; exit 1; }
. "$waits"
"$qv2" "$tmp/message.qv2" &
pid=\$!
dialog=\$(wait_window '^Param' "the song's message did not open")
eval "\$(xdotool getwindowgeometry --shell \$dialog)"
# The message box fills the middle of the dialog.
x=\$((X + WIDTH / 2))
y=\$((Y + HEIGHT / 2))

"$helper" drag "$tmp/song.qv2" "$tmp/dropped" &
source=\$!
wait_window '^qv2 drag source\$' "no drag source" >/dev/null
xdotool mousemove 50 50 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove \$((50 + (x - 50) * step / 8)) \$((50 + (y - 50) * step / 8))
    sleep 0.05
done
xdotool mouseup 1
dropped() { [ -s "$tmp/dropped" ]; }
poll 60 dropped || fail "the drag never ended"
kill \$source 2>/dev/null || true
wait \$source 2>/dev/null || true

# A left click gives the message the keyboard; then a middle click and Ctrl+V paste what is not there.
xdotool mousemove \$x \$y click 1
poll 60 focused \$dialog || fail "the dialog never took the keyboard"
xdotool click 2
xdotool keydown 37 key 55 keyup 37
# Escape comes after them: once the dialog is gone they were handled.
xdotool key Escape
poll 60 gone '^Param' || fail "Escape did not close the dialog"
alive \$pid || fail "the program ended under the pastes"

# SIGTERM ends the program with its release steps.
kill -TERM \$pid
wait \$pid || fail "exit status \$? after SIGTERM"
SCRIPT
"$with_display" bash "$tmp/run.sh"
echo "text drop smoke: passed"
