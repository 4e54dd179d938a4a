#!/usr/bin/env bash
# Runs a command under a virtual X display of its own (Xvfb, 1280x1024, 24 bits) and ends the display after it.
# The server picks a free display number itself (-displayfd) and takes it with its own lock, so any number of
# these may start at once: choosing the number outside the server, as xvfb-run -a does, lets two runs started
# together pick the same one, and the loser's program then cannot connect.
#   with_display.sh <command> [<arguments>]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: with_display.sh <command> [<arguments>]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "with_display: Xvfb is not installed (make deps)" >&2; exit 2; }

dir=$(mktemp -d)
xpid=""
cleanup() {
    if [ -n "$xpid" ]; then
        kill "$xpid" 2>/dev/null || true
        wait "$xpid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# The file exists before the server starts: the redirection below is made in the background job, which may
# come after the first look at the file.
: >"$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xpid=$!
# The number is written, with its newline, once the server accepts connections.
for ((i = 0; i < 600; ++i)); do
    [ "$(wc -l <"$dir/display")" -ge 1 ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.05
done
number=$(head -1 "$dir/display")
if ! [[ $number =~ ^[0-9]+$ ]]; then
    echo "with_display: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    exit 2
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit $status
