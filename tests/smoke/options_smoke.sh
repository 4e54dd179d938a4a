#!/usr/bin/env bash
# The options dialog on a real (virtual) display without a window manager, with real X11 key events: Ctrl+F
# opens it with the keyboard in it, Tab reaches the option lines, Down and Space turn "Save configuration on
# quitting" on, Return applies and closes it; Alt+X and "No" end the program, which then saves the whole
# configuration: the registry must hold the option. Every wait polls for what the program does.
#   options_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

program_folders "$tmp"
"$seed" write "$tmp/song.qv2" "$tmp/song.xm"
# The first settings turn the option on; a user who turned it off stored this.
"$seed" option 1 0
before=$("$seed" options)
[ "$(echo "$before" | cut -d' ' -f2)" = 0 ] || { echo "options smoke: the option is on before the test" >&2; exit 1; }

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "options smoke: \$*" >&2; exit 1; }
. "$waits"
"$qv2" -new &
pid=\$!
win=\$(wait_window '^Quorvalind 2 - ' "no main window")
wait_focus \$win "the main window never took the keyboard"

# Ctrl+F: the options dialog, with the keyboard.
xdotool keydown 37 key 41
dialog=\$(wait_window '^Configuration\$' "Ctrl+F opened nothing")
xdotool keyup 37
wait_focus \$dialog "the dialog never took the keyboard"
# Seven Tabs from the page tabs past the three folders and their buttons to the option lines; Down to line 1;
# Space checks it; Return: OK applies and closes.
xdotool key 23 23 23 23 23 23 23
xdotool key 116 65
xdotool key 36
poll 60 gone '^Configuration\$' || fail "Return did not close the dialog"
wait_focus \$win "the main window did not take the keyboard back"

# Alt+X, then No: the program ends, saving the configuration as the option now says.
xdotool keydown 64 key 53
box=\$(wait_window '^Quorvalind\$' "Alt+X asked nothing")
xdotool keyup 64
wait_focus \$box "the question never took the keyboard"
xdotool keydown 64 key 57
wait_end \$pid "No did not end the program"
xdotool keyup 64 || true
wait \$pid || fail "exit status \$? after Alt+X"
SCRIPT
"$with_display" bash "$tmp/run.sh"

after=$("$seed" options)
if [ "$(echo "$after" | cut -d' ' -f2)" != 1 ]; then
    echo "options smoke: the registry holds the options $after" >&2
    exit 1
fi
echo "options smoke: passed"
