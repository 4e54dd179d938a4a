#!/usr/bin/env bash
# The options dialog on a real (virtual) display without a window manager, with real X11 key events: Ctrl+F
# opens it with the keyboard in it, Tab reaches the option lines, Down and Space turn "Save configuration on
# quitting" on, Return applies and closes it; Alt+X and "No" end the program, which then saves the whole
# configuration: the registry must hold the option. Every wait polls for what the program does.
#   options_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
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
mkdir -p "$tmp/reg" "$tmp/run" "$tmp/home"
chmod 700 "$tmp/run"
export QV2_REGISTRY_DIR="$tmp/reg" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
"$seed" write "$tmp/song.qv2" "$tmp/song.xm"
# The first settings turn the option on; a user who turned it off stored this.
"$seed" option 1 0
before=$("$seed" options)
[ "$(echo "$before" | cut -d' ' -f2)" = 0 ] || { echo "options smoke: the option is on before the test" >&2; exit 1; }

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "options smoke: \$*" >&2; exit 1; }
poll() {
    local end=\$((SECONDS + \$1)); shift
    until "\$@"; do [ \$SECONDS -lt \$end ] || return 1; sleep 0.1; done
}
"$qv2" -new &
pid=\$!
win=\$(timeout 60 xdotool search --sync --name '^Quorvalind 2 - ' | head -1) || fail "no main window"
focused() { [ "\$(xdotool getwindowfocus 2>/dev/null)" = "\$1" ]; }
poll 60 focused \$win || fail "the main window never took the keyboard"

# Ctrl+F: the options dialog, with the keyboard.
xdotool keydown 37 key 41
dialog=\$(timeout 60 xdotool search --sync --name '^Configuration\$' | head -1) || fail "Ctrl+F opened nothing"
xdotool keyup 37
poll 60 focused \$dialog || fail "the dialog never took the keyboard"
# Seven Tabs from the page tabs past the three folders and their buttons to the option lines; Down to line 1; Space checks it.
xdotool key 23 23 23 23 23 23 23
sleep 0.3
xdotool key 116 65
sleep 0.3
# Return: OK applies and closes.
xdotool key 36
gone() { ! xdotool search --name '^Configuration\$' >/dev/null 2>&1 || [ -z "\$(xdotool search --onlyvisible --name '^Configuration\$' 2>/dev/null)" ]; }
poll 60 gone || fail "Return did not close the dialog"
poll 60 focused \$win || fail "the main window did not take the keyboard back"

# Alt+X, then No: the program ends, saving the configuration as the option now says.
xdotool keydown 64 key 53
box=\$(timeout 60 xdotool search --sync --name '^Quorvalind\$' | head -1) || fail "Alt+X asked nothing"
xdotool keyup 64
poll 60 focused \$box || fail "the question never took the keyboard"
xdotool keydown 64 key 57
ended() { ! kill -0 \$pid 2>/dev/null; }
poll 60 ended || fail "No did not end the program"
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
