#!/usr/bin/env bash
# File > Export on a real (virtual) display without a window manager: Ctrl+E opens the export dialog, a file
# name typed into its file edit (which has the keyboard), Return (Export is the default button); the WAV
# export that ships with the program must write the whole song: a data chunk of the song's frames at 44100 Hz,
# 16-bit stereo. Then SIGTERM.
#   export_smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

extension="$(dirname "$qv2")/Extensions/WavExport.qvx"
if [ ! -f "$extension" ]; then
    echo "export smoke: $extension is not built" >&2
    exit 1
fi

program_folders "$tmp"

"$seed" write "$tmp/song.qv2" "$tmp/song.xm"
"$seed" language 1
frames=$("$seed" frames "$tmp/song.qv2")
[ "$frames" -gt 0 ] || { echo "export smoke: the song lasts no frames" >&2; exit 1; }

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "export smoke: \$*" >&2; exit 1; }
. "$waits"
"$qv2" "$tmp/song.qv2" &
pid=\$!
win=\$(wait_window 'Quorvalind 2 - \[song.qv2\]' "no main window")
wait_focus \$win "the main window never took the keyboard"

# Ctrl+E (Ctrl held until the dialog is there: the program reads the live modifiers).
xdotool keydown 37 key 26
dialog=\$(wait_window '^Export\$' "Ctrl+E showed no export dialog")
xdotool keyup 37
wait_focus \$dialog "the export dialog never took the keyboard"
xdotool type --delay 20 "$tmp/take.wav"
xdotool key 36 # Return: Export
# The export is over when the file is as long as its RIFF header says (the header's sizes are only right
# once every frame is written), then the program has the keyboard back.
complete() {
    local size riff
    size=\$(stat -c %s "$tmp/take.wav" 2>/dev/null) || return 1
    [ "\$size" -gt 44 ] || return 1
    riff=\$(od -An -tu4 -j4 -N4 "$tmp/take.wav" | tr -d ' ')
    [ "\$riff" = \$((size - 8)) ]
}
poll 120 complete || fail "Return exported nothing whole"
wait_focus \$win "the main window did not take the keyboard back"
terminate \$pid
SCRIPT

"$with_display" bash "$tmp/run.sh"

# The RIFF header: "data" at byte 36, its size at 40, then the frames (4 bytes each).
size=$(stat -c %s "$tmp/take.wav")
data=$(od -An -tu4 -j40 -N4 "$tmp/take.wav" | tr -d ' ')
tag=$(dd if="$tmp/take.wav" bs=1 skip=36 count=4 2>/dev/null)
if [ "$tag" != "data" ] || [ "$data" -ne $((frames * 4)) ] || [ "$size" -ne $((44 + frames * 4)) ]; then
    echo "export smoke: take.wav holds $size bytes, data chunk '$tag' of $data bytes; the song lasts $frames frames" >&2
    exit 1
fi
echo "export smoke: passed"
