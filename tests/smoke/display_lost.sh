#!/usr/bin/env bash
# The display going away under the running program (the X server ends): Qt ends the process with exit(1).
# The windows that objects of static lifetime own (the splash, the panels, the pattern editor) must not be
# deleted against the lost display then: the program ends with status 1 and no sanitizer report.
#   display_lost.sh <qv2>
set -euo pipefail
qv2=$(realpath "$1")
command -v Xvfb >/dev/null || { echo "display_lost: Xvfb is not installed" >&2; exit 2; }

tmp=$(mktemp -d)
xpid=""
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/reg" "$tmp/run" "$tmp/home"
chmod 700 "$tmp/run"
export QV2_REGISTRY_DIR="$tmp/reg" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
unset QT_QPA_PLATFORM
# The windows left to the process's end are leaks by design on this path.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xpid=$!
for ((i = 0; i < 600; ++i)); do
    [ "$(wc -l <"$tmp/display")" -ge 1 ] && break
    sleep 0.05
done
export DISPLAY=":$(head -1 "$tmp/display")"

"$qv2" >"$tmp/program.log" 2>&1 &
pid=$!
fail() { echo "display_lost: $*" >&2; exit 1; }
. "$(dirname "$0")/waits.sh"
wait_window '^Quorvalind 2 - ' "no main window" >/dev/null
kill "$xpid"
wait "$xpid" 2>/dev/null || true
xpid=""
status=0
poll 60 ended $pid || { echo "display_lost: the program did not end" >&2; kill -9 $pid; exit 1; }
wait $pid || status=$?
if [ $status -ne 1 ] || grep -q 'Sanitizer' "$tmp/program.log"; then
    echo "display_lost: status $status after the display went away" >&2
    cat "$tmp/program.log" >&2
    exit 1
fi
echo "display_lost: passed"
