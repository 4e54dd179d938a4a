#!/usr/bin/env bash
# The real program on a real (virtual) display: start with a module, a second start with a relative path from
# another folder, a start without arguments, SIGTERM. Temporary registry, runtime and home folders; ALSA's
# "null" output.
#   smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/reg" "$tmp/run" "$tmp/home" "$tmp/sub" "$tmp/other"
chmod 700 "$tmp/run"
export QV2_REGISTRY_DIR="$tmp/reg" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
unset QT_QPA_PLATFORM
# The program ends with the system's libraries still holding memory they keep for the process.
[ -n "$supp" ] && export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"

"$seed" write "$tmp/first song.qv2" "$tmp/sub/second.xm"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "smoke: \$*" >&2; exit 1; }
find_title() { timeout 30 xdotool search --sync --name "\$1" >/dev/null || fail "no window titled \$1"; }

"$qv2" "$tmp/first song.qv2" &
pid=\$!
find_title 'Quorvalind 2 - \[first song.qv2\]'

# A second start from another folder with a relative path: handed over, the second ends at once.
(cd "$tmp/sub" && timeout 30 "$qv2" second.xm) || fail "the second start did not end cleanly"
find_title 'Quorvalind 2 - \[second.xm\]'

# A start without arguments hands nothing over and ends.
(cd "$tmp/other" && timeout 30 "$qv2") || fail "the start without arguments did not end cleanly"
sleep 1
xdotool search --name 'Quorvalind 2 - \[second.xm\]' >/dev/null || fail "the start without arguments changed the song"
kill -0 \$pid || fail "the first instance is gone"

kill -TERM \$pid
status=0
timeout 30 tail --pid=\$pid -f /dev/null || fail "SIGTERM did not end the program"
wait \$pid || status=\$?
[ \$status -eq 0 ] || fail "exit status \$status after SIGTERM"
SCRIPT

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$tmp/run.sh"

recent=$("$seed" recent)
expected=$(printf '%s\n%s' "$tmp/sub/second.xm" "$tmp/first song.qv2")
if [ "$(echo "$recent" | head -2)" != "$expected" ]; then
    echo "smoke: recent files are" >&2
    echo "$recent" >&2
    exit 1
fi
echo "smoke: passed"
