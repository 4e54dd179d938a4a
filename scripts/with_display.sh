#!/usr/bin/env bash
# Runs a command under a virtual X display of its own (Xvfb, 1280x1024, 24 bits) and ends the display after it.
# The server picks a free display number itself (-displayfd) and takes it with its own lock, so any number of
# these may start at once: choosing the number outside the server, as xvfb-run -a does, lets two runs started
# together pick the same one, and the loser's program then cannot connect.
# The lock does not cover everything: a server the lock files do not show (another mount namespace, one still
# going away) may hold the number's socket. The server then says "server already running" and still reports
# the number, and clients reach the other server or none. Such a server is kept aside (holding its number, so
# the next one takes another) and a new one started; they all end with the command.
# The command finds the server's process id in DISPLAY_SERVER_PID (a test of the display going away ends it).
#   with_display.sh <command> [<arguments>]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: with_display.sh <command> [<arguments>]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "with_display: Xvfb is not installed (make deps)" >&2; exit 2; }

dir=$(mktemp -d)
servers=()
cleanup() {
    local pid
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# start_server <n>: a server whose number and output go to files numbered n; its number in number.
start_server() {
    : >"$dir/display$1" # there before the server's shell opens it, for the reads below
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display$1" >"$dir/xvfb$1.log" 2>&1 &
    local pid=$!
    servers+=("$pid")
    server=$pid
    # The number is written, with its newline, once the server accepts connections.
    for ((i = 0; i < 1200; ++i)); do
        [ "$(wc -l <"$dir/display$1")" -ge 1 ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    number=$(head -1 "$dir/display$1")
    if ! [[ $number =~ ^[0-9]+$ ]]; then
        echo "with_display: Xvfb did not start" >&2
        cat "$dir/xvfb$1.log" >&2
        exit 2
    fi
}

for ((try = 0; ; ++try)); do
    start_server $try
    grep -q 'server already running' "$dir/xvfb$try.log" || break
    if [ $try -ge 20 ]; then
        echo "with_display: every display number taken was another server's too" >&2
        exit 2
    fi
done
log="$dir/xvfb$try.log"

status=0
DISPLAY=":$number" DISPLAY_SERVER_PID=$server "$@" || status=$?
if [ $status -ne 0 ]; then
    echo "with_display: display :$number; the server's log:" >&2
    cat "$log" >&2
fi
exit $status
