#!/usr/bin/env bash
# The display going away under the running program (the X server ends): Qt ends the process with exit(1).
# The windows that objects of static lifetime own (the splash, the panels, the pattern editor) must not be
# deleted against the lost display then: the program ends with status 1 and no sanitizer report.
#   display_lost.sh <qv2>
set -euo pipefail
qv2=$(realpath "$1")
with_display=$(realpath "$(dirname "$0")/../../scripts/with_display.sh")
waits=$(realpath "$(dirname "$0")/waits.sh")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/reg" "$tmp/run" "$tmp/home"
chmod 700 "$tmp/run"
export QV2_REGISTRY_DIR="$tmp/reg" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
unset QT_QPA_PLATFORM
# The windows left to the process's end are leaks by design on this path.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "display_lost: \$*" >&2; exit 1; }
. "$waits"
"$qv2" >"$tmp/program.log" 2>&1 &
pid=\$!
wait_window '^Quorvalind 2 - ' "no main window" >/dev/null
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
echo "display_lost: passed"
