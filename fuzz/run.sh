#!/usr/bin/env bash
# Runs every fuzz target of a build for a short time on its seeds: the committed ones (fuzz/seeds/<target>),
# the ones the tests wrote (<seed dir>/<target>) and the module corpus beside the checkout. New inputs go
# to <build>/corpus/<target>, crashes to <build>/artifacts. Fails when any target fails.
# Usage: fuzz/run.sh <build dir> <seconds per target> [<seed dir of the tests>]
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?build dir}
seconds=${2:-20}
test_seeds=${3:-}
corpus=../shared/corpus

mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
failed=()
for bin in "$build"/fuzz/fuzz_*; do
    [ -x "$bin" ] || continue
    name=$(basename "$bin")
    dirs=("$build/corpus/$name")
    mkdir -p "${dirs[0]}"
    [ -d "fuzz/seeds/$name" ] && dirs+=("fuzz/seeds/$name")
    [ -n "$test_seeds" ] && [ -d "$test_seeds/$name" ] && dirs+=("$test_seeds/$name")
    [ -d "$corpus" ] && dirs+=("$corpus")
    log="$build/logs/$name.log"
    echo "fuzz: $name for ${seconds}s"
    if ! "$bin" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=131072 \
        -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 "${dirs[@]}" >"$log" 2>&1; then
        echo "fuzz: $name FAILED (log: $log)"
        tail -n 60 "$log"
        failed+=("$name")
    else
        grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $name /"
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}"
    exit 1
fi
