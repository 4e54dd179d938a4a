#!/usr/bin/env bash
# Runs the screenshot tool in both languages under Xvfb, with temporary registry, runtime and home folders.
#   run.sh <build folder> <output folder>
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
for lang in fr en; do
    tmp=$(mktemp -d)
    mkdir -p "$tmp/reg" "$tmp/run" "$tmp/home"
    chmod 700 "$tmp/run"
    LSAN_OPTIONS="suppressions=$(dirname "$0")/../../tests/lsan_suppressions.txt:print_suppressions=0" QV2_REGISTRY_DIR="$tmp/reg" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" \
        "$(dirname "$0")/../../scripts/with_display.sh" "$build/tools/screenshots/qv2_screenshots" "$lang" "$out"
    rm -rf "$tmp"
done
ls "$out"
