#!/usr/bin/env bash
# The pattern editor on a real (virtual) display without a window manager, with real X11 key events sent by
# keycode (the physical key: scan code + 8), once with the French tables and once with the English ones: the
# program takes the keyboard by itself, playback of the module given on the command line is stopped, edit
# mode, notes on both piano rows, an instrument digit and an effect digit by the language's table (the other
# language's key types nothing), Ctrl+S, Alt+X and "No" to the question; the saved module must hold exactly
# those cells. Every wait polls for what the program does (a window, the focus, the file, its end).
#   pattern_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

for lang in 0 1; do
    dir="$tmp/$lang"
    program_folders "$dir"
    "$seed" write "$dir/song.qv2" "$dir/song.xm"
    "$seed" language $lang
    # The hex digit A: French on the physical A (scan 16), English on scan 30; each types nothing in the other.
    if [ $lang = 0 ]; then a_key=24 other_a=38; else a_key=38 other_a=24; fi

    cat > "$dir/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "pattern smoke (\$lang): \$*" >&2; exit 1; }
lang=$lang
. "$waits"
"$qv2" "$dir/song.qv2" &
pid=\$!
win=\$(wait_window 'Quorvalind 2 - \[song.qv2\]' "no main window")
wait_focus \$win "the main window never took the keyboard"

# Keypad 0 (scan 82): stop the song the command line started; Home: row 0; Space: edit mode.
xdotool key 90 110 65
xdotool key 52       # Z: C-3 on row 0
xdotool key 24       # scan 16: C-4 on row 1
xdotool key 114 114  # Right, Right: the instrument's low digit
xdotool key $other_a # the other language's A: nothing typed, the cursor stays
xdotool key $a_key   # A: instrument \$0A on row 2
xdotool key 114 114 114 114 114 # to the effect's high digit
xdotool key 10       # 1: effect \$10 on row 3

# Ctrl+S saves under the module's own name. The modifier is held until the file is written: the program
# checks the live modifier state when it handles the key.
ctrl_key_writes 39 "$dir/song.qv2" "Ctrl+S wrote nothing"

# Alt+X: the question; Alt+N answers No (end without saving again).
xdotool keydown 64 key 53
box=\$(wait_window '^Quorvalind\$' "Alt+X asked nothing")
xdotool keyup 64
wait_focus \$box "the question never took the keyboard"
xdotool keydown 64 key 57
wait_end \$pid "No did not end the program"
xdotool keyup 64 || true
wait \$pid || fail "exit status \$? after Alt+X"
SCRIPT
    "$with_display" bash "$dir/run.sh"

    cells=$("$seed" cells "$dir/song.qv2")
    expected=$(printf '%s\n' "0 0 37 1 0 0 0 0 0" "1 0 49 1 0 0 0 0 0" "2 0 0 10 0 0 0 0 0" "3 0 0 0 0 0 16 0 0")
    if [ "$cells" != "$expected" ]; then
        echo "pattern smoke ($lang): the saved pattern holds" >&2
        echo "$cells" >&2
        exit 1
    fi
done
echo "pattern smoke: passed"
