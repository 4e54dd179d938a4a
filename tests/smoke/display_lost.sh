#!/usr/bin/env bash
# The display going away under the running program (the X server ends): Qt ends the process with exit(1).
# The windows that objects of static lifetime own (the splash, the panels, the pattern editor) must not be
# deleted against the lost display then: the program ends with status 1 and no sanitizer report. Twice: with
# the main window alone, and with the song's message open over it (a dialog of static lifetime running its
# own event loop).
#   display_lost.sh <qv2> <smoke_seed>
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
. "$(dirname "$0")/setup.sh"

program_folders "$tmp"
# The windows left to the process's end are leaks by design on this path.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$seed" message "$tmp/message.qv2"

# run.sh [<song whose message opens on load>]
cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "display_lost: \$*" >&2; exit 1; }
. "$waits"
"$qv2" "\$@" >"$tmp/program.log" 2>&1 &
pid=\$!
wait_window '^Quorvalind 2 - ' "no main window" >/dev/null
[ \$# -eq 0 ] || wait_window '^Param' "no message on load" >/dev/null
kill \$DISPLAY_SERVER_PID
poll 60 ended \$pid || { kill -9 \$pid; fail "the program did not end"; }
status=0
wait \$pid || status=\$?
if [ \$status -ne 1 ] || grep -q 'Sanitizer' "$tmp/program.log"; then
    cat "$tmp/program.log" >&2
    fail "status \$status after the display went away"
fi
SCRIPT
"$with_display" bash "$tmp/run.sh"
"$with_display" bash "$tmp/run.sh" "$tmp/message.qv2"
echo "display_lost: passed"
