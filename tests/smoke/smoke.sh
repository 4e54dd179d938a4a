#!/usr/bin/env bash
# The real program on a real (virtual) display: start with a module, a second start with a relative path from
# another folder, a start without arguments, SIGTERM. Temporary registry, runtime and home folders; ALSA's
# "null" output.
#   smoke.sh <qv2> <smoke_seed> [<leak suppressions>]
set -euo pipefail
qv2=$(realpath "$1")
seed=$(realpath "$2")
supp=${3:-}
. "$(dirname "$0")/setup.sh"

program_folders "$tmp"
mkdir -p "$tmp/sub" "$tmp/other"

"$seed" write "$tmp/first song.qv2" "$tmp/sub/second.xm"

cat > "$tmp/run.sh" <<SCRIPT
set -euo pipefail
fail() { echo "smoke: \$*" >&2; exit 1; }
. "$waits"

"$qv2" "$tmp/first song.qv2" &
pid=\$!
win=\$(wait_window 'Quorvalind 2 - \[first song.qv2\]' "no window titled first song.qv2")

# A second start from another folder with a relative path: handed over, the second ends at once.
(cd "$tmp/sub" && timeout 60 "$qv2" second.xm) || fail "the second start did not end cleanly"
wait_window 'Quorvalind 2 - \[second.xm\]' "no window titled second.xm" >/dev/null

# A start without arguments hands nothing over and ends. A later start with a path too long to open makes the
# first instance show a box, after it handled the message before: until that box shows, the window's title
# must stay the second song's.
named() { { xdotool search --onlyvisible --pid \$pid --name . 2>/dev/null || true; } | sort; }
before=\$(named)
watch_titles() { while :; do xdotool getwindowname "\$1" 2>/dev/null; sleep 0.05; done; }
watch_titles \$win >"$tmp/titles" &
watcher=\$!
(cd "$tmp/other" && timeout 60 "$qv2") || fail "the start without arguments did not end cleanly"
(cd "$tmp/other" && timeout 60 "$qv2" "\$(printf '%0300d' 0).xm") || fail "the start with a long path did not end cleanly"
new_window() { box=\$(comm -13 <(echo "\$before") <(named) | head -1); [ -n "\$box" ]; }
box=""
poll 60 new_window || { kill \$watcher; fail "no box for the path too long to open"; }
kill \$watcher
changed=\$(grep -v '^Quorvalind 2 - \[second.xm\]\$' "$tmp/titles" | sort -u || true)
[ -z "\$changed" ] || fail "the start without arguments changed the song: \$changed"
# Return, once the box has the keyboard, closes it.
wait_focus "\$box" "the box never took the keyboard"
xdotool key Return
shown() { named | grep -qx "\$box"; }
poll 60 eval '! shown' || fail "the box did not close on Return"
alive \$pid || fail "the first instance is gone"
terminate \$pid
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
