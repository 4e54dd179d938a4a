# Sourced by every real-display test once it has set `supp` (the leak suppressions, or nothing): the display
# starter and the wait helpers by path, a temporary folder `tmp` removed at the end, and the program's
# environment (ALSA's configuration, a real display, the suppressions).
smoke_dir=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
with_display=$(realpath "$smoke_dir/../../scripts/with_display.sh")
waits=$smoke_dir/waits.sh

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
unset QT_QPA_PLATFORM
if [ -n "${supp:-}" ]; then export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"; fi

# program_folders <dir>: fresh registry, runtime and home folders under dir, the program's from now on.
program_folders() {
    mkdir -p "$1/reg" "$1/run" "$1/home"
    chmod 700 "$1/run"
    export QV2_REGISTRY_DIR="$1/reg" XDG_RUNTIME_DIR="$1/run" HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config"
}
