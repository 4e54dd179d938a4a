# Waits for what the program did, for the real-display scripts (sourced by the script run under the display).
# Every wait polls something the program shows or writes (a window, its title, the keyboard focus, a file,
# the process) with a generous bound, never a fixed time. The sourcing script defines fail <words>.

# poll <seconds> <command...>: until the command succeeds; false once the time has run out.
poll() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}

# window_shown <pattern>: the id of the first viewable window whose title matches, or nothing.
window_shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
# wait_window <pattern> <what failed>: the id of the window once it is viewable (mapped, so placed).
wait_window() {
    local id="" end=$((SECONDS + 60))
    until id=$(window_shown "$1") && [ -n "$id" ]; do
        [ $SECONDS -lt $end ] || fail "$2"
        sleep 0.1
    done
    echo "$id"
}
# gone <pattern>: no viewable window has a matching title.
gone() { [ -z "$(window_shown "$1")" ]; }

# focused <window>: the window has the keyboard; with a window manager it is also the active window, so
# the manager has done with its own focus moves.
focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] || return 1
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] || return 1
    fi
}
# wait_focus <window> <what failed>
wait_focus() { poll 60 focused "$1" || fail "$2"; }

# stamp <file>: the file's modification time (nanoseconds), empty when there is none.
stamp() { stat -c %y "$1" 2>/dev/null || true; }
changed() { [ "$(stamp "$1")" != "$2" ]; }
# ctrl_key_writes <keycode> <file> <what failed>: Ctrl+key (the key event carries the modifier), then a wait
# until the program has written the file.
ctrl_key_writes() {
    local before
    before=$(stamp "$2")
    xdotool keydown 37 key "$1" keyup 37
    poll 60 changed "$2" "$before" || fail "$3"
}

# alive <pid>; wait_end <pid> <what failed>: the process has ended.
alive() { kill -0 "$1" 2>/dev/null; }
ended() { ! alive "$1"; }
wait_end() { poll 60 ended "$1" || fail "$2"; }
# terminate <pid>: SIGTERM ends the program with status 0.
terminate() {
    kill -TERM "$1"
    wait_end "$1" "SIGTERM did not end the program"
    local status=0
    wait "$1" || status=$?
    [ $status -eq 0 ] || fail "exit status $status after SIGTERM"
}
