#!/usr/bin/env bash
# The random-input tester on the sanitizer build's program: a virtual display (Xvfb) with a window manager
# (openbox), fresh registry, home and runtime folders, a few modules to open, every file system read-only but
# the run's own folder, ALSA's "null" output. The action log, the program's output and a replay command are
# in <out folder> (the folder is emptied first).
#   run.sh <build folder> <out folder> (--seconds N [--seed S] | --replay LOG) [qv2-monkey options]
set -euo pipefail
build=$(realpath "$1")
out=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
for tool in Xvfb openbox unshare; do
    command -v $tool >/dev/null || { echo "monkey: $tool is not installed (make deps)" >&2; exit 2; }
done
monkey="$build/tools/monkey/qv2-monkey"
program="$build/ui/qv2"
for f in "$monkey" "$program" "$build/tools/monkey/qv2-drop"; do
    [ -x "$f" ] || { echo "monkey: $f is not built" >&2; exit 2; }
done

replay=""
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
    if [ "${args[$i]}" = --replay ]; then
        # The log is read before the folder is emptied.
        replay=$(mktemp)
        cp "${args[$((i + 1))]}" "$replay"
        args[$((i + 1))]=$replay
    fi
done

rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
work="$out/work"
mkdir -p "$work/reg" "$work/run" "$work/home/.config" "$work/tmp" "$work/songs"
chmod 700 "$work/run"
[ -n "$replay" ] && mv "$replay" "$out/replay-input.log" && for ((i = 0; i < ${#args[@]}; ++i)); do
    [ "${args[$i]}" = "$replay" ] && args[$i]="$out/replay-input.log"
done

# Songs to open: two the smoke test's writer makes, and a few small modules of the corpus when it is there.
if [ -x "$build/tests/smoke/qv2_smoke_seed" ]; then
    QV2_REGISTRY_DIR="$work/reg" "$build/tests/smoke/qv2_smoke_seed" write "$work/songs/song.qv2" "$work/songs/song.xm"
fi
corpus=$(sed -n 's/^QV2_CORPUS_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$corpus" ] && [ -d "$corpus/playback" ]; then
    # Three small modules of each format. awk reads the whole list: head would leave sort writing into a
    # closed pipe, and pipefail would end the script there, without a word, whenever sort's output outgrew
    # one write.
    for format in xm it s3m mod; do
        find "$corpus/playback" -type f -name "*.$format" -size -40k | sort | awk 'NR <= 3' |
            while read -r f; do cp "$f" "$work/songs/"; done
    done
fi
# And a file that is no module, for second starts and drops.
echo "not a module" >"$work/songs/notes.txt"
song=()
[ -f "$work/songs/song.qv2" ] && song=(--arg "$work/songs/song.qv2")

export QV2_REGISTRY_DIR="$work/reg" XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export TMPDIR="$work/tmp" ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
unset QT_QPA_PLATFORM

cat >"$out/session.sh" <<SESSION
set -euo pipefail
openbox --sm-disable >"$out/openbox.log" 2>&1 &
# The window manager is up once it names itself on the root window.
for _ in \$(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
status=0
"$here/confine.sh" "$out" "$monkey" --program "$program" ${song[*]@Q} --out "$out" --songs "$work/songs" \\
    --drop "$build/tools/monkey/qv2-drop" ${args[*]@Q} || status=\$?
kill %1 2>/dev/null || true
exit \$status
SESSION

status=0
"$source_dir/scripts/with_display.sh" bash "$out/session.sh" || status=$?
rm -rf "$work/tmp"
if [ $status -eq 1 ]; then
    log="$out/actions.log"
    [ -n "$replay" ] && log="$out/replayed.log"
    echo "monkey: replay it with: make monkey REPLAY=$log   (or $0 $build <out folder> --replay $log)"
fi
exit $status
