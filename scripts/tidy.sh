#!/usr/bin/env bash
# clang-tidy (the checks of .clang-tidy, warnings as errors) over the .cpp files a change touches, in parallel:
# the files changed since the branch left BASE (main by default), committed or not, and the .cpp beside each
# changed header. ALL=1: every tracked .cpp. Each file is read with the build that compiles it: the benchmarks
# and fuzz targets only in their own builds (configured by make when needed).
#   tidy.sh <sanitizer build> <bench build> <fuzz build>     (environment: ALL, BASE, JOBS)
set -euo pipefail
cd "$(dirname "$0")/.."
asan=$1 bench=$2 fuzz=$3
base=${BASE:-main}
jobs=${JOBS:-$(nproc)}

if [ "${ALL:-0}" = 1 ]; then
    files=$(git ls-files '*.cpp')
else
    since=$(git merge-base HEAD "$base" 2>/dev/null || echo HEAD)
    changed=$( (git diff --name-only "$since"; git diff --name-only HEAD; git ls-files --others --exclude-standard) |
        sort -u)
    files=$(for f in $changed; do
        case "$f" in
            *.cpp) if [ -f "$f" ]; then echo "$f"; fi ;;
            *.h) if [ -f "${f%.h}.cpp" ]; then echo "${f%.h}.cpp"; fi ;;
        esac
    done | sort -u)
fi
[ -n "$files" ] || { echo "tidy: no .cpp file changed since $base (ALL=1 for every file)"; exit 0; }
echo "tidy: $(echo "$files" | wc -l) files, $jobs at a time"

# The build that compiles each group; its compile_commands.json says how.
status=0
run_group() {
    local build=$1 list=$2
    [ -n "$list" ] || return 0
    make -s "$build/build.ninja"
    echo "$list" | xargs -P "$jobs" -n 1 sh -c '
        out=$(clang-tidy --quiet --warnings-as-errors="*" --extra-arg=-Wno-unknown-warning-option -p "$0" "$1" 2>&1)
        code=$?
        [ $code -eq 0 ] || printf "%s\n" "$out" | grep -v "warnings generated" >&2
        exit $([ $code -eq 0 ] && echo 0 || echo 1)' "$build" || status=1
}
run_group "$asan" "$(echo "$files" | grep -v -e '^tests/' -e '^bench/' -e '^fuzz/' || true)"
run_group "$bench" "$(echo "$files" | grep '^bench/' || true)"
run_group "$fuzz" "$(echo "$files" | grep '^fuzz/' || true)"
[ $status -eq 0 ] && echo "tidy: clean"
exit $status
