#!/usr/bin/env bash
# Runs a command under a virtual X display of its own (Xvfb, 1280x1024, 24 bits) and ends the display after it.
# Any number of these may run at once. The display number is chosen here and named to the server, never left
# to the server's own search (-displayfd without a number): that search binds the socket of every number on
# its way, and on a number in use it replaces the running server's socket file before it finds the number
# taken, so the programs started after it on that display cannot connect. A number is first reserved here
# (a lock of our own, held until the end), then the server takes it with its own lock or fails at once and
# the next number is tried. The server still writes the number on -displayfd once it accepts connections.
# The command finds the server's process id in DISPLAY_SERVER_PID (a test of the display going away ends it).
#   with_display.sh <command> [<arguments>]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: with_display.sh <command> [<arguments>]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "with_display: Xvfb is not installed (make deps)" >&2; exit 2; }
command -v flock >/dev/null || { echo "with_display: flock is not installed (util-linux)" >&2; exit 2; }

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

# try_number <n>: true with the server up on :n; false (nothing left running) when the number is taken.
try_number() {
    local n=$1
    exec {lock}>"/tmp/.qv2-display-$n.lock"
    if ! flock -n "$lock" || [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
        exec {lock}>&-
        return 1
    fi
    : >"$dir/display"
    # -noreset: the server does not start over each time its last client leaves (each xdotool call is
    # a client); a program connecting while it starts over may find no server.
    Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" {lock}>&- \
        >"$dir/xvfb.log" 2>&1 &
    xpid=$!
    # The number is written, with its newline, once the server accepts connections.
    for ((i = 0; i < 1200; ++i)); do
        [ "$(wc -l <"$dir/display")" -ge 1 ] && return 0
        kill -0 "$xpid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$xpid" 2>/dev/null || true
    wait "$xpid" 2>/dev/null || true
    xpid=""
    exec {lock}>&-
    return 1
}

# Numbers from a place of this run's own (fewer runs meet on one), upwards.
first=$((100 + RANDOM % 400))
number=""
for ((k = 0; k < 400; ++k)); do
    n=$((100 + (first - 100 + k) % 400))
    if try_number $n; then
        number=$n
        break
    fi
done
if [ -z "$number" ]; then
    echo "with_display: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2 2>/dev/null || true
    exit 2
fi

# A client is answered before the command starts.
for ((i = 0; i < 1200; ++i)); do
    DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.05
done

status=0
DISPLAY=":$number" DISPLAY_SERVER_PID=$xpid "$@" || status=$?
if [ $status -ne 0 ]; then
    echo "with_display: display :$number; the server's log:" >&2
    cat "$dir/xvfb.log" >&2
fi
exit $status
