#!/usr/bin/env bash
# What a musician meets first, on the real display without a window manager, on a machine that may have no
# sound card: a start with fresh settings shows the main window and no device box, plays, and SIGTERM ends it
# with status 0; a device the user chose that cannot be opened shows its box over the main window, not
# before it, and SIGTERM with that box open ends the program with status 0; so does SIGTERM with the box of
# a missing file named on the command line open; the keys come back to the main window after a dialog, a menu,
# and the song's message that a load opens by itself.
#   first_start_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

# The songs, written with a registry of their own: the runs below start from fresh settings.
mkdir -p "$tmp/seedreg"
QV2_REGISTRY_DIR="$tmp/seedreg" "$seed" write "$tmp/song.qv2" "$tmp/song.xm"

# fresh <name>: empty registry, runtime and home folders for one run.
fresh() { program_folders "$tmp/$1"; }

cat > "$tmp/lib.sh" <<'LIB'
fail() {
    echo "first start smoke ($case): $*" >&2
    tail -20 "$errors" >&2 || true
    exit 1
}
. "$waits"
exists() { xdotool search --name "$1" >/dev/null 2>&1; }
# start [<arguments>]: the program in the background, its errors kept, its process id in pid.
start() {
    "$qv2" "$@" 2>"$errors" &
    pid=$!
}
# options_answer <window>: once the window has the keyboard, Ctrl+F shows the options dialog: the program
# has handled what it did at start-up and then the user's input. Escape closes the dialog again.
options_answer() {
    wait_focus "$1" "the main window never took the keyboard"
    xdotool keydown 37 key 41
    local dialog
    dialog=$(wait_window '^Configuration$' "Ctrl+F showed no options dialog")
    xdotool keyup 37
    wait_focus "$dialog" "the options dialog never took the keyboard"
    xdotool key Escape
    poll 60 gone '^Configuration$' || fail "Escape did not close the options dialog"
}
LIB

# run_case <name>: the case's script from standard input, with the helpers above, under its own display.
run_case() {
    {
        echo "set -euo pipefail"
        echo "case=$1 errors='$tmp/$1.err' qv2='$qv2' tmp='$tmp' waits='$waits'"
        echo ". '$tmp/lib.sh'"
        cat
    } >"$tmp/$1.sh"
    "$with_display" bash "$tmp/$1.sh"
}

# 1. Fresh settings: no box at all, the song plays, SIGTERM ends it.
fresh fresh
run_case fresh <<'SCRIPT'
start "$tmp/song.qv2"
win=$(wait_window 'Quorvalind 2 - \[song.qv2\]' "no main window")
# A box would come before the program answers the keys.
options_answer $win
! exists '^Quorvalind - ALSA$' || fail "a device box on a start with fresh settings"
! exists '^Quorvalind$' || fail "a box on a start with fresh settings"
alive $pid || fail "the program is gone"
terminate $pid
SCRIPT

# 2. A device the user chose: where it cannot be opened (no sound card), its box comes over the main window;
#    SIGTERM with the box open.
fresh chosen
"$seed" device default
run_case chosen <<'SCRIPT'
start
win=$(wait_window '^Quorvalind 2' "no main window")
# Either the device box comes, or the main window takes the keyboard and answers Ctrl+F with the options
# dialog (the box, modal, would come first and keep the keys).
settled() {
    exists '^Quorvalind - ALSA$' && return 0
    if [ -z "${asked:-}" ] && focused $win; then
        xdotool keydown 37 key 41
        asked=1
    fi
    exists '^Configuration$'
}
poll 60 settled || fail "neither a device box nor an answer to the keys"
[ -n "${asked:-}" ] && xdotool keyup 37
if exists '^Quorvalind - ALSA$'; then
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
wait_window '^Quorvalind$' "no box for the missing file" >/dev/null
terminate $pid
SCRIPT
# 4. The keys come back after a dialog and a menu close, without and with a window manager: Ctrl+O's dialog
#    closed by Escape leaves the main window focused; Escape in a menu of the bar, then Down, opens nothing.
for wm in none openbox; do
    fresh "keys-$wm"
    # The start-up logo of the first settings (8 s over everything) is off: the windows counted are the menus.
    "$seed" option 0 0
    run_case "keys-$wm" <<SCRIPT
if [ $wm = openbox ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    # The manager is up once it names itself on the root window.
    poll 60 eval "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || fail "openbox did not start"
fi
start "\$tmp/song.qv2"
win=\$(wait_window 'Quorvalind 2 - \\[song.qv2\\]' "no main window")
visible() { xdotool search --onlyvisible --classname qv2 2>/dev/null | wc -l; }
wait_focus \$win "the main window never took the keyboard"

# dialog_focused: another window of the program than the main one has the keyboard.
dialog_focused() {
    local f
    f=\$(xdotool getwindowfocus 2>/dev/null) && [ "\$f" != "\$win" ] && focused "\$f" &&
        xdotool search --onlyvisible --pid \$pid 2>/dev/null | grep -qx "\$f"
}
xdotool keydown 37 key 32 # Ctrl+O
poll 60 dialog_focused || fail "Ctrl+O opened no dialog with the keyboard"
xdotool keyup 37
xdotool key Escape
wait_focus \$win "the keys did not come back after the file dialog"

# A click on the File menu, the first of the bar: the pointer is placed on it and found there (the window as
# it is placed now) before the button goes down.
before=\$(visible)
spot() { eval "\$(xdotool getwindowgeometry --shell \$win)"; echo "\$((X + 20)) \$((Y + 10))"; }
pointer() { xdotool getmouselocation --shell | awk -F= '\$1 == "X" { x = \$2 } \$1 == "Y" { y = \$2 } END { print x, y }'; }
on_file_menu() {
    local at
    at=\$(spot)
    timeout 10 xdotool mousemove --sync \$at || return 1
    [ "\$(pointer)" = "\$at" ] && [ "\$(spot)" = "\$at" ]
}
poll 60 on_file_menu || fail "the pointer never rested on the File menu"
# (Each poll counts the windows again: a count taken once, as a poll's argument, would be a single look.)
menu_open() { [ "\$(visible)" -gt "\$before" ]; }
menu_closed() { [ "\$(visible)" -eq "\$before" ]; }
xdotool click 1
poll 60 menu_open || fail "the File menu did not open"
xdotool key Escape
poll 60 menu_closed || fail "Escape did not close the menu"
# Down after Escape goes to the main window: Ctrl+O then still shows its dialog, which an open menu would not.
xdotool key Down
xdotool keydown 37 key 32
if ! poll 60 dialog_focused; then
    menu_closed || fail "Down after Escape reopened the menu"
    fail "Ctrl+O after the menu opened no dialog"
fi
xdotool keyup 37
xdotool key Escape
wait_focus \$win "the keys did not come back after the menu"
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
win=$(wait_window 'Quorvalind 2 - \[message.qv2\]' "no main window")
dialog=$(wait_window '^Parameters$' "no message on load")
poll 60 [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] || fail "the message never took the keyboard"
xdotool key Escape
poll 60 [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] || fail "the keys did not come back after the message"
terminate $pid
echo "first start smoke: the keys come back after the message of a load"
SCRIPT
echo "first start smoke: passed"
