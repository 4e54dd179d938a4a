#!/usr/bin/env bash
# What a musician meets first, on the real display without a window manager, on a machine that may have no
# sound card: a start with fresh settings shows the main window and no device box, plays, and SIGTERM ends it
# with status 0; a device the user chose that cannot be opened shows its box over the main window, not
# before it, and SIGTERM with that box open ends the program with status 0; so does SIGTERM with the box of
# a missing file named on the command line open; the keys come back to the main window after a dialog, a menu,
# and the song's message that a load opens by itself.
#   first_start_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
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

# The songs, written with a registry of their own: the runs below start from fresh settings.
mkdir -p "$tmp/seedreg"
QV2_REGISTRY_DIR="$tmp/seedreg" "$seed" write "$tmp/song.qv2" "$tmp/song.xm"

# fresh <name>: empty registry, runtime and home folders for one run.
fresh() {
    local dir="$tmp/$1"
    mkdir -p "$dir/reg" "$dir/run" "$dir/home"
    chmod 700 "$dir/run"
    export QV2_REGISTRY_DIR="$dir/reg" XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"
}

cat > "$tmp/lib.sh" <<'LIB'
fail() {
    echo "first start smoke ($case): $*" >&2
    tail -20 "$errors" >&2 || true
    exit 1
}
poll() {
    local end=$((SECONDS + $1)); shift
    until "$@"; do [ $SECONDS -lt $end ] || return 1; sleep 0.1; done
}
exists() { xdotool search --name "$1" >/dev/null 2>&1; }
# start [<arguments>]: the program in the background, its errors kept, its process id in pid.
start() {
    "$qv2" "$@" 2>"$errors" &
    pid=$!
}
# terminate <pid>: SIGTERM, the process gone within 30 s, status 0.
terminate() {
    kill -TERM $1
    timeout 30 tail --pid=$1 -f /dev/null || fail "SIGTERM did not end the program"
    local status=0
    wait $1 || status=$?
    [ $status -eq 0 ] || fail "exit status $status after SIGTERM"
}
LIB

# run_case <name>: the case's script from standard input, with the helpers above, under its own display.
run_case() {
    {
        echo "set -euo pipefail"
        echo "case=$1 errors='$tmp/$1.err' qv2='$qv2' tmp='$tmp'"
        echo ". '$tmp/lib.sh'"
        cat
    } >"$tmp/$1.sh"
    "$with_display" bash "$tmp/$1.sh"
}

# 1. Fresh settings: no box at all, the song plays, SIGTERM ends it.
fresh fresh
run_case fresh <<'SCRIPT'
start "$tmp/song.qv2"
poll 60 exists 'Quorvalind 2 - \[song.qv2\]' || fail "no main window"
sleep 2
! exists '^Quorvalind - ALSA$' || fail "a device box on a start with fresh settings"
! exists '^Quorvalind$' || fail "a box on a start with fresh settings"
kill -0 $pid || fail "the program is gone"
terminate $pid
SCRIPT

# 2. A device the user chose: where it cannot be opened (no sound card), its box comes over the main window;
#    SIGTERM with the box open.
fresh chosen
"$seed" device default
run_case chosen <<'SCRIPT'
start
poll 60 exists '^Quorvalind 2' || fail "no main window"
if poll 5 exists '^Quorvalind - ALSA$'; then
    exists '^Quorvalind 2' || fail "the device box came before the main window"
    echo "first start smoke: the device box shown over the main window"
else
    echo "first start smoke: the default device opened here; no device box to see"
fi
terminate $pid
SCRIPT

# 3. A missing file on the command line: the program's own box; SIGTERM with it open.
fresh missing
run_case missing <<'SCRIPT'
start "$tmp/gone.xm"
poll 60 exists '^Quorvalind$' || fail "no box for the missing file"
terminate $pid
SCRIPT
# 4. The keys come back after a dialog and a menu close, without and with a window manager: Ctrl+O's dialog
#    closed by Escape leaves the main window focused; Escape in a menu of the bar, then Down, opens nothing.
for wm in none openbox; do
    fresh "keys-$wm"
    # The start-up logo of the first settings (8 s over everything) is off: the windows counted are the menus.
    "$seed" option 0 0
    run_case "keys-$wm" <<SCRIPT
[ $wm = openbox ] && { openbox >/dev/null 2>&1 & poll 30 xdotool search --name '' >/dev/null; }
start "\$tmp/song.qv2"
win=\$(timeout 60 xdotool search --sync --name 'Quorvalind 2 - \\[song.qv2\\]' | head -1) || fail "no main window"
focused() { [ "\$(xdotool getwindowfocus 2>/dev/null)" = "\$win" ]; }
away() { ! focused; }
visible() { xdotool search --onlyvisible --classname qv2 2>/dev/null | wc -l; }
poll 60 focused || fail "the main window never took the keyboard"

xdotool keydown 37 key 32 # Ctrl+O
poll 60 away || fail "Ctrl+O opened nothing"
xdotool keyup 37
xdotool key Escape
poll 30 focused || fail "the keys did not come back after the file dialog"

before=\$(visible)
eval \$(xdotool getwindowgeometry --shell \$win)
xdotool mousemove \$((X + 20)) \$((Y + 10)) click 1
poll 30 [ "\$(visible)" -gt "\$before" ] || fail "the File menu did not open"
xdotool key Escape
poll 30 [ "\$(visible)" -eq "\$before" ] || fail "Escape did not close the menu"
xdotool key Down
sleep 1
[ "\$(visible)" -eq "\$before" ] || fail "Down after Escape reopened the menu"
poll 30 focused || fail "the keys did not come back after the menu"
terminate \$pid
echo "first start smoke: the keys come back ($wm)"
SCRIPT
done
# 5. Without a window manager, the song's message that a load opens by itself (a song named on the command
#    line), closed by Escape, leaves the keys with the main window, as a dialog the user opens does.
fresh message
"$seed" option 0 0
"$seed" language 1
"$seed" message "$tmp/message.qv2"
run_case message <<'SCRIPT'
start "$tmp/message.qv2"
win=$(timeout 60 xdotool search --sync --name 'Quorvalind 2 - \[message.qv2\]' | head -1) || fail "no main window"
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Parameters$' | head -1) || fail "no message on load"
poll 60 [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] || fail "the message never took the keyboard"
xdotool key Escape
poll 60 [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] || fail "the keys did not come back after the message"
terminate $pid
echo "first start smoke: the keys come back after the message of a load"
SCRIPT
echo "first start smoke: passed"
