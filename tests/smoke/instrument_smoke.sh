#!/usr/bin/env bash
# The instrument editor on a real (virtual) display without a window manager, with real X11 keys and clicks:
# F9 opens it over a harness-written native module, a right click on the key of note 49 selects the slot it
# plays (1), left clicks map three keys to that slot, a right click in the Envelopes page's graph adds a
# volume-envelope point, Ctrl+S saves; the saved module must hold exactly those edits. Clicks are placed from
# the window's size: the piano lies centred at the General page's foot, the graph centred below the
# Envelopes page's buttons. Every wait polls for what the program does.
#   instrument_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

program_folders "$tmp"

"$seed" write "$tmp/song.qv2" "$tmp/song.xm"
"$seed" language 1
"$seed" instrument-song "$tmp/song.qv2"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "instrument smoke: \$*" >&2; exit 1; }
. "$waits"
"$qv2" "$tmp/song.qv2" &
pid=\$!
win=\$(wait_window 'Quorvalind 2 - \[song.qv2\]' "no main window")
wait_focus \$win "the main window never took the keyboard"
xdotool key 90 # keypad 0: the song the command line started stops

xdotool key 75 # F9: the instrument editor
ed=\$(wait_window '^Instruments\$' "F9 showed no instrument editor")
wait_focus \$ed "the instrument editor never took the keyboard"
eval "\$(xdotool getwindowgeometry --shell \$ed)"
click() { xdotool mousemove --window \$ed \$2 \$3 click \$1; }

# The piano: 505 pixels wide, 48 high; a key of note n at octave (n - 1) / 12 * 63 + its place in the octave.
px=\$(( (WIDTH - 505) / 2 )); py=\$(( HEIGHT - 60 ))
click 3 \$(( px + 4 * 63 + 1 + 4 )) \$(( py + 40 ))   # note 49 (C-5): its slot, 1, becomes current
click 1 \$(( px + 12 * 63 / 12 + 1 + 4 )) \$(( py + 40 )) # note 13 (C-2)
click 1 \$(( px + 63 + 10 + 4 )) \$(( py + 40 ))      # note 15 (D-2)
click 1 \$(( px + 63 + 6 + 3 )) \$(( py + 12 ))       # note 14 (C#2), a black key

# The Envelopes tab (the third), then tick 50 at value 32 of the 494 x 264 graph (1.5 pixels a tick, 4 a value).
click 1 205 17
gx=\$(( (WIDTH - 494) / 2 ))
click 3 \$(( gx + 4 + 75 + 1 )) 198

ctrl_key_writes 39 "$tmp/song.qv2" "Ctrl+S wrote nothing"
terminate \$pid
SCRIPT
"$with_display" bash "$tmp/run.sh"

result=$("$seed" instrument "$tmp/song.qv2")
expected_head=$(printf '%s\n%s' "slots 2: 1 2" "map 1-12:0 13-15:1 16-48:0 49-49:1 50-96:0")
# The added point lies between the two, near the click (the graph's top follows the page's buttons).
if [ "$(echo "$result" | head -2)" != "$expected_head" ] ||
   ! echo "$result" | tail -1 | grep -Eq '^volume flags 1 sustain 0 loop 0-0: 0,64 (4[89]|5[0-2]),(2[0-9]|3[0-9]|4[0-4]) 100,0$'; then
    echo "instrument smoke: the saved instrument holds" >&2
    echo "$result" >&2
    exit 1
fi
echo "$result" | tail -1
echo "instrument smoke: passed"
