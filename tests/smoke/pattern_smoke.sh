#!/usr/bin/env bash
# The pattern editor on a real (virtual) display, with real X11 key events sent by keycode (the physical key:
# scan code + 8), once with the French layout's tables and once with the English ones: edit mode, notes on
# both piano rows, an instrument digit and an effect digit by the language's table, Ctrl+S, Alt+X and the
# answer to the question; the saved module must hold exactly those cells.
#   pattern_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
unset QT_QPA_PLATFORM
[ -n "$supp" ] && export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"

for lang in 0 1; do
    dir="$tmp/$lang"
    mkdir -p "$dir/reg" "$dir/run" "$dir/home"
    chmod 700 "$dir/run"
    export QV2_REGISTRY_DIR="$dir/reg" XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"
    "$seed" write "$dir/song.qv2" "$dir/song.xm"
    "$seed" language $lang
    # The instrument digit A: French on the physical A (scan 16), English on scan 30.
    a_key=$([ $lang = 0 ] && echo 24 || echo 38)

    cat > "$dir/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "pattern smoke: \$*" >&2; exit 1; }
"$qv2" "$dir/song.qv2" &
pid=\$!
win=\$(timeout 30 xdotool search --sync --name 'Quorvalind 2 - \[song.qv2\]' | head -1) || fail "no main window"
sleep 1
xdotool windowfocus --sync \$win || true
k() { xdotool key --delay 60 "\$@"; sleep 0.2; }
k 65                 # Space: edit mode
k 52                 # Z: C-3 on row 0
k 24                 # Q: C-4 on row 1
k 114 114            # Right, Right: the instrument's low digit
k $a_key             # A: instrument \$0A on row 2
k 114 114 114 114 114 # to the effect's high digit
k 10                 # 1: effect \$10 on row 3
xdotool keydown 37; k 39; xdotool keyup 37   # Ctrl+S
sleep 1
xdotool keydown 64; k 53; xdotool keyup 64   # Alt+X: the question
sleep 1
xdotool key alt+n    # No: end without saving again
timeout 30 tail --pid=\$pid -f /dev/null || fail "Alt+X did not end the program"
wait \$pid || fail "exit status \$? after Alt+X"
SCRIPT
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$dir/run.sh"

    cells=$("$seed" cells "$dir/song.qv2")
    expected=$(printf '%s\n' "0 0 37 1 0 0 0 0 0" "1 0 49 1 0 0 0 0 0" "2 0 0 10 0 0 0 0 0" "3 0 0 0 0 0 16 0 0")
    if [ "$cells" != "$expected" ]; then
        echo "pattern smoke ($lang): the saved pattern holds" >&2
        echo "$cells" >&2
        exit 1
    fi
done
echo "pattern smoke: passed"
