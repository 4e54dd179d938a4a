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
# The module corpus the build was configured with (cmake/Corpus.cmake), else the one beside the checkout.
corpus=$(sed -n 's/^QV2_CORPUS_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
corpus=${corpus:-../shared/corpus}

# AddressSanitizer's allocator, set for inputs that allocate and free a whole song several times over (a
# module target loads each input up to three times, up to 256 pattern blocks of 57 KB, plus sample data):
# - quarantine_size_mb=64: freed blocks wait there before reuse, so that a use after free reads poisoned
#   memory. 64 MB holds every pattern block one input frees (3 x 256 x 57 KB = 44 MB) with room for its
#   samples; the default 256 MB only spreads the heap over more fresh pages.
# - malloc_context_size=8: the frames kept of each allocation and free; eight name the reader and its
#   caller in a report, the default 30 cost an unwinding of the whole stack at every call.
# - allocator_release_to_os_interval_ms=-1: free pages stay mapped instead of being handed back and
#   faulted in again by the next input.
# Options of the caller's own ASAN_OPTIONS come later and so win.
export ASAN_OPTIONS="quarantine_size_mb=64:malloc_context_size=8:allocator_release_to_os_interval_ms=-1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
rm -f "$build/logs"/*.failed

# One target: its log in logs/<target>.log, a logs/<target>.failed mark when it fails.
run_target() {
    local bin=$1 name dirs log
    name=$(basename "$bin")
    dirs=("$build/corpus/$name")
    mkdir -p "${dirs[0]}"
    [ -d "fuzz/seeds/$name" ] && dirs+=("fuzz/seeds/$name")
    [ -n "$test_seeds" ] && [ -d "$test_seeds/$name" ] && dirs+=("$test_seeds/$name")
    [ -d "$corpus" ] && dirs+=("$corpus")
    log="$build/logs/$name.log"
    if ! "$bin" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=131072 \
        -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 "${dirs[@]}" >"$log" 2>&1; then
        touch "$build/logs/$name.failed"
        echo "fuzz: $name FAILED (log: $log)"
    else
        grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $name /"
    fi
}

# The targets run side by side, FUZZ_JOBS at a time (every core by default): each is one process.
jobs=${FUZZ_JOBS:-$(nproc)}
targets=()
for bin in "$build"/fuzz/fuzz_*; do [ -x "$bin" ] && targets+=("$bin"); done
echo "fuzz: ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
for bin in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_target "$bin" &
done
wait

failed=()
for mark in "$build/logs"/*.failed; do
    [ -e "$mark" ] || continue
    name=$(basename "$mark" .failed)
    failed+=("$name")
    echo "--- $name ---"
    tail -n 60 "$build/logs/$name.log"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}"
    exit 1
fi
