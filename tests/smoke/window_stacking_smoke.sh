#!/usr/bin/env bash
# Where the program's windows stand on the real display, with and without a window manager (openbox):
# - a box opened from a dialog stands over that dialog (transient for it, above it), and the keys come back
#   to the dialog, then to the main window, as each closes;
# - a modal box minimized by the window manager comes straight back, with the main window;
# - the start-up logo is above the main window and a key press closes it; a box of the first seconds closes it;
# - a tool window with no stored position opens beside the main window, not over its menus;
# - dialogs and boxes stand above a tool window kept on top (always visible).
# Every wait polls for what the program or the window manager did.
#   window_stacking_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

mkdir -p "$tmp/seedreg"
QV2_REGISTRY_DIR="$tmp/seedreg" "$seed" write "$tmp/song.qv2" "$tmp/song.xm"

# settings <name> [logo]: registry, runtime and home folders of one run; the seed's settings (English, the
# "null" output), with the start-up logo on only when asked.
settings() {
    local dir="$tmp/$1"
    program_folders "$dir"
    "$seed" write "$dir/unused.qv2" "$dir/unused.xm"
    "$seed" option 0 "$([ "${2:-}" = logo ] && echo 1 || echo 0)"
}

cat > "$tmp/lib.sh" <<'LIB'
fail() {
    echo "window stacking smoke ($case): $*" >&2
    tail -20 "$errors" >&2 || true
    exit 1
}
poll() {
    local end=$((SECONDS + $1)); shift
    until "$@"; do [ $SECONDS -lt $end ] || return 1; sleep 0.1; done
}
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
window_manager() {
    openbox >/dev/null 2>&1 &
    poll 60 wm_up || fail "openbox did not start"
}
# The program in the background, the pointer away from the logo (a mouse move over it closes it).
start() {
    xdotool mousemove 0 0
    "$qv2" "$@" 2>"$errors" &
    pid=$!
}
terminate() {
    kill -TERM $pid
    timeout 30 tail --pid=$pid -f /dev/null || fail "SIGTERM did not end the program"
    local status=0
    wait $pid || status=$?
    [ $status -eq 0 ] || fail "exit status $status after SIGTERM"
}
# find_window <name>: the first mapped window of that name, once there is one (a search that meets a window
# going away fails, and is made again).
found_window() {
    found=$(xdotool search --onlyvisible --name "$wanted" 2>/dev/null | head -1)
    [ -n "$found" ]
}
find_window() {
    wanted=$1
    poll 60 found_window || return 1
    echo "$found"
}
focus() { xdotool getwindowfocus 2>/dev/null || true; }
focused() { [ "$(focus)" = "$1" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hex() { printf '0x%x' "$1"; }
# The client windows bottom to top, as the window manager stacks them.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
# above <a> <b>: a stands above b.
above() {
    local order i=0 ia=-1 ib=-1
    order=$(stacking)
    for w in $order; do
        [ "$w" = "$(hex $1)" ] && ia=$i
        [ "$w" = "$(hex $2)" ] && ib=$i
        i=$((i + 1))
    done
    [ $ia -ge 0 ] && [ $ib -ge 0 ] && [ $ia -gt $ib ]
}
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# //p'; }
# asks_no_minimize <window>: its Motif hints name the functions and decorations it has, with neither minimize
# nor maximize among them (openbox draws its buttons anyway; other window managers follow the hints).
asks_no_minimize() {
    local f d
    read -r f d < <(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null |
        sed -n 's/.*= *0x[0-9a-f]*, *\(0x[0-9a-f]*\), *\(0x[0-9a-f]*\).*/\1 \2/p') || return 1
    [ -n "$f" ] && [ -n "$d" ] && (((f & 0x19) == 0 && (d & 0x61) == 0))
}
# The start-up logo: the program's window of 512 x 128 pixels, mapped.
logo() {
    local w
    for w in $(xdotool search --classname qv2 2>/dev/null); do
        xwininfo -id $w 2>/dev/null | grep -q 'Width: 512' || continue
        xwininfo -id $w | grep -q 'Height: 128' || continue
        echo $w
        return 0
    done
    return 1
}
logo_shown() { local w; w=$(logo) && viewable $w; }
# Ctrl+F from the main window $win: the options dialog, then its folder chooser, each transient for its opener,
# above it and above every window in $over, without minimize button; Escape back to the dialog, Escape back
# to the main window.
options_and_chooser() {
    local w
    xdotool keydown 37 key 41 keyup 37 # Ctrl+F
    dialog=$(find_window '^Configuration$') || fail "Ctrl+F opened nothing"
    poll 60 focused $dialog || fail "the dialog never took the keyboard"
    asks_no_minimize $dialog || fail "the dialog asks for a minimize or maximize button: $(xprop -id $dialog _MOTIF_WM_HINTS)"
    for w in ${over:-}; do poll 60 above $dialog $w || fail "$w covers the dialog: $(stacking)"; done
    xdotool key 23 23 65 # Tab to the first folder's button, Space: the folder chooser
    poll 60 eval '[ -n "$(focus)" ] && ! focused $dialog' || fail "no folder chooser"
    chooser=$(focus)
    [ "$(transient_for $chooser)" = "$(hex $dialog)" ] || fail "the chooser is transient for $(transient_for $chooser), not the dialog"
    poll 60 above $chooser $dialog || fail "the chooser is behind the dialog: $(stacking)"
    for w in ${over:-}; do poll 60 above $chooser $w || fail "$w covers the chooser: $(stacking)"; done
    xdotool key Escape
    poll 60 focused $dialog || fail "the keys did not come back to the dialog"
    xdotool key Escape
    poll 60 focused $win || fail "the keys did not come back to the main window"
}
# Alt+X from the main window: the question before quitting, transient for it, above every window in $over,
# without minimize button, with the keys.
quit_question() {
    local w
    xdotool keydown 64 key 53 keyup 64 # Alt+X
    box=$(find_window '^Quorvalind$') || fail "Alt+X asked nothing"
    poll 60 focused $box || fail "the question never took the keyboard"
    [ "$(transient_for $box)" = "$(hex $win)" ] || fail "the question is not transient for the main window"
    asks_no_minimize $box || fail "the question asks for a minimize or maximize button: $(xprop -id $box _MOTIF_WM_HINTS)"
    for w in ${over:-}; do poll 60 above $box $w || fail "$w covers the question: $(stacking)"; done
}
LIB

run_case() {
    {
        echo "set -euo pipefail"
        echo "case=$1 errors='$tmp/$1.err' qv2='$qv2' tmp='$tmp'"
        echo ". '$tmp/lib.sh'"
        cat
    } >"$tmp/$1.sh"
    "$with_display" bash "$tmp/$1.sh"
}

# 1. Under openbox: the options dialog's folder chooser stands over the dialog, above it, and has the keys;
#    Escape gives them back to the dialog, Escape again to the main window. A question minimized by the window
#    manager (it takes the main window along) comes straight back with it.
settings dialog
run_case dialog <<'SCRIPT'
window_manager
start -new
win=$(find_window '^Quorvalind 2 - ') || fail "no main window"
poll 60 focused $win || fail "the main window never took the keyboard"
options_and_chooser
quit_question
timeout 20 xdotool windowminimize --sync $box || true
poll 60 viewable $box || fail "the minimized question did not come back"
poll 60 viewable $win || fail "the main window did not come back with the question"
poll 60 focused $box || fail "the question that came back does not have the keyboard"
xdotool key Escape
poll 60 focused $win || fail "the keys did not come back after the question"
terminate
echo "window stacking smoke: boxes over their dialog"
SCRIPT

# 2. Without a window manager: the logo of the first seconds is mapped above the main window, and a key
#    press (Shift+F11, a tool window) closes it before the window shows.
settings logo logo
run_case logo <<'SCRIPT'
start "$tmp/song.qv2"
win=$(find_window '^Quorvalind 2 - \[song.qv2\]') || fail "no main window"
poll 60 logo_shown || fail "no logo"
# xwininfo lists the root's children from the top of the stack down.
logo_on_top() {
    local order first second shown
    shown=$(logo) || return 1
    order=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p')
    first=$(echo "$order" | grep -n -x "$(hex $shown)" | cut -d: -f1)
    second=$(echo "$order" | grep -n -x "$(hex $win)" | cut -d: -f1)
    [ -n "$first" ] && [ -n "$second" ] && [ "$first" -lt "$second" ]
}
poll 60 logo_on_top || fail "the logo is under the main window"
poll 60 focused $win || fail "the main window never took the keyboard"
# Shift+F11: a tool window, which takes the keys.
xdotool keydown 50 key 95 keyup 50
poll 60 eval '[ -n "$(focus)" ] && ! focused $win' || fail "Shift+F11 opened nothing"
! logo_shown || fail "the logo is still up after a key press"
terminate
echo "window stacking smoke: the logo above the main window, closed by a key"
SCRIPT

# 3. Under openbox: a box of the first seconds (a missing file named on the command line) closes the logo,
#    which would otherwise stand over it.
settings logobox logo
run_case logobox <<'SCRIPT'
window_manager
start "$tmp/gone.xm"
box=$(find_window '^Quorvalind$') || fail "no box for the missing file"
! logo_shown || fail "the logo stands over the box"
terminate
echo "window stacking smoke: a box closes the logo"
SCRIPT

# 4. Without a window manager: the browser (no stored position) opens beside the main window, on the screen,
#    never over its menus.
settings place
run_case place <<'SCRIPT'
start -new
win=$(find_window '^Quorvalind 2 - ') || fail "no main window"
poll 60 focused $win || fail "the main window never took the keyboard"
# Ctrl+B: the browser, which takes the keys.
xdotool keydown 37 key 56 keyup 37
poll 60 eval '[ -n "$(focus)" ] && ! focused $win' || fail "Ctrl+B opened nothing"
browser=$(focus)
eval "$(xdotool getwindowgeometry --shell $win | sed 's/^/M/')"
eval "$(xdotool getwindowgeometry --shell $browser | sed 's/^/B/')"
# The menu bar: the main window's first 20 lines.
if [ $BX -lt $((MX + MWIDTH)) ] && [ $((BX + BWIDTH)) -gt $MX ] && [ $BY -lt $((MY + 20)) ] && [ $((BY + BHEIGHT)) -gt $MY ]; then
    fail "the browser ($BX,$BY ${BWIDTH}x$BHEIGHT) covers the main window's menus ($MX,$MY ${MWIDTH}x20)"
fi
[ $BX -ge 0 ] && [ $BY -ge 0 ] && [ $((BX + BWIDTH)) -le 1280 ] && [ $((BY + BHEIGHT)) -le 1024 ] ||
    fail "the browser ($BX,$BY ${BWIDTH}x$BHEIGHT) is off the screen"
terminate
echo "window stacking smoke: a tool window beside the main window"
SCRIPT

# 5. Under openbox, the mixer set always visible: a dialog the main window opens, the folder chooser that dialog
#    opens, and a question of the main window all stand above the mixer, which would otherwise cover them.
settings ontop
"$seed" ontop 6
run_case ontop <<'SCRIPT'
window_manager
start -new
win=$(find_window '^Quorvalind 2 - ') || fail "no main window"
poll 60 focused $win || fail "the main window never took the keyboard"
xdotool key 95 # F11: the mixer
mixer=$(find_window '^(Mixer|Table de mixage)$') || fail "F11 opened no mixer"
xprop -id $mixer _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the mixer is not kept on top"
timeout 20 xdotool windowactivate --sync $win 2>/dev/null || true
poll 60 focused $win || fail "the main window did not take the keyboard back"
over=$mixer
options_and_chooser
quit_question
xdotool key Escape
poll 60 focused $win || fail "the keys did not come back after the question"
terminate
echo "window stacking smoke: dialogs and boxes above a window kept on top"
SCRIPT
echo "window stacking smoke: passed"
