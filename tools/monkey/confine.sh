#!/usr/bin/env bash
# Runs a command in a private mount namespace where every file system is read-only but one folder (and the
# kernel's /proc, /sys and /dev): what a random click in a file dialog writes stays in that folder.
#   confine.sh <writable folder> <command> [<argument>...]
# As root a mount namespace of its own; otherwise a user namespace maps the user to root inside it. Fails when
# neither can be made, or when a file outside the folder is still writable.
set -euo pipefail
if [ "${1:-}" = --inside ]; then
    shift
    writable=$1
    shift
    while read -r mountpoint; do
        case "$mountpoint" in /proc|/proc/*|/sys|/sys/*|/dev|/dev/*) continue ;; esac
        mount -o remount,bind,ro "$mountpoint" 2>/dev/null || true
    done < <(awk '{ print $5 }' /proc/self/mountinfo | sort -u)
    mount --bind "$writable" "$writable"
    mount -o remount,bind,rw "$writable"
    probe="$(dirname "$writable")/.confine-probe-$$"
    if touch "$probe" 2>/dev/null; then
        rm -f "$probe"
        echo "confine: $(dirname "$writable") is still writable" >&2
        exit 2
    fi
    exec "$@"
fi

writable=$(realpath "$1")
shift
if [ "$(id -u)" -eq 0 ]; then
    exec unshare --mount --propagation private "$0" --inside "$writable" "$@"
fi
exec unshare --user --map-root-user --mount --propagation private "$0" --inside "$writable" "$@"
