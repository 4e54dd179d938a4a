#!/usr/bin/env bash
# The real program on a real (virtual) display: start with a module, a second start with a relative path from
# another folder, a start without arguments, SIGTERM. Temporary registry, runtime and home folders; ALSA's
# "null" output.
#   smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
with_display=$(realpath "$(dirname "$0")/../../scripts/with_display.sh")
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

# A start without arguments hands nothing over and ends. A later start with a path too long to open makes the
# first instance show a box, after it handled the message before: until that box shows, the window's title
# must stay the second song's.
named() { { xdotool search --onlyvisible --pid \$pid --name . 2>/dev/null || true; } | sort; }
before=\$(named)
watch_titles() { while :; do xdotool getwindowname "\$1" 2>/dev/null; sleep 0.05; done; }
watch_titles "\$(xdotool search --name 'Quorvalind 2 - \[second.xm\]' | head -1)" >"$tmp/titles" &
watcher=\$!
(cd "$tmp/other" && timeout 30 "$qv2") || fail "the start without arguments did not end cleanly"
(cd "$tmp/other" && timeout 30 "$qv2" "\$(printf '%0300d' 0).xm") || fail "the start with a long path did not end cleanly"
box=""
for _ in \$(seq 300); do
    box=\$(comm -13 <(echo "\$before") <(named) | head -1)
    [ -n "\$box" ] && break
    sleep 0.1
done
kill \$watcher
[ -n "\$box" ] || fail "no box for the path too long to open"
changed=\$(grep -v '^Quorvalind 2 - \[second.xm\]\$' "$tmp/titles" | sort -u || true)
[ -z "\$changed" ] || fail "the start without arguments changed the song: \$changed"
# The box closes on the key's press: the release sent after it may find the window gone, which xdotool
# reports as an error. Whether the key took is told by the box closing.
xdotool key --window "\$box" Return 2>/dev/null || true
shown() { { xdotool search --onlyvisible --pid \$pid --name . 2>/dev/null || true; } | grep -qx "\$box"; }
for _ in \$(seq 100); do
    shown || break
    sleep 0.1
done
! shown || fail "the box did not close on Return"
kill -0 \$pid || fail "the first instance is gone"

kill -TERM \$pid
status=0
timeout 30 tail --pid=\$pid -f /dev/null || fail "SIGTERM did not end the program"
wait \$pid || status=\$?
[ \$status -eq 0 ] || fail "exit status \$status after SIGTERM"
SCRIPT

"$with_display" bash "$tmp/run.sh"

recent=$("$seed" recent)
expected=$(printf '%s\n%s' "$tmp/sub/second.xm" "$tmp/first song.qv2")
if [ "$(echo "$recent" | head -2)" != "$expected" ]; then
    echo "smoke: recent files are" >&2
    echo "$recent" >&2
    exit 1
fi
echo "smoke: passed"
