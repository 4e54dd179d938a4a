#!/usr/bin/env bash
# Fails when one global data symbol is defined with two sizes, or as code in one object and data in another,
# among the objects that one program or library links. The linker keeps one copy of an inline variable (a weak
# or unique symbol) without a word; when two headers define one name with different types, the copy it keeps
# is the wrong size for half of the program.
#   symbol_check.sh <build folder>        every program and library the build's build.ninja links
#   symbol_check.sh --objects <file>...   one group of objects (or archives) linked together
set -euo pipefail

usage() { echo "usage: $0 <build folder> | --objects <object or archive>..." >&2; exit 2; }
[ $# -ge 1 ] || usage

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# groups: "<link target> <file>" lines; files are read relative to the current folder.
if [ "$1" = --objects ]; then
    shift
    [ $# -ge 1 ] || usage
    for f in "$@"; do echo "objects $f"; done >"$work/groups"
else
    build=$1
    [ -f "$build/build.ninja" ] || { echo "symbol check: no build.ninja in $build" >&2; exit 2; }
    cd "$build"
    # A link statement: its explicit inputs are the target's objects, its implicit ones (after "|") the
    # libraries; only the project's objects and static archives are read.
    grep -E '^build [^:]+: [A-Z]+_(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)_LINKER' build.ninja |
        awk '{ t = $2; sub(/:$/, "", t)
               for (i = 4; i <= NF && $i != "||"; ++i)
                   if ($i ~ /\.(o|a)$/ && $i !~ /^\//) print t, $i }' >"$work/groups"
fi
[ -s "$work/groups" ] || { echo "symbol check: nothing to check" >&2; exit 2; }

# The defined global symbols of every file once: "<file> <name> <kind> <size> <file or archive(member)>". A
# clash between two members of one archive is as real as one between two archives.
cut -d' ' -f2 "$work/groups" | sort -u >"$work/files"
while read -r f; do
    [ -e "$f" ] || { echo "symbol check: $f is missing (build first)" >&2; exit 2; }
done <"$work/files"
# nm prints "<file>[:<member>]:<address> <size> <type> <name>"; a few files per nm run, as many runs as cores.
# Each run writes a file of its own: runs sharing one pipe cut each other's lines where their buffers end.
mkdir "$work/nm"
xargs -P "$(nproc)" -n 16 sh -c 'nm -S -g --defined-only -A "$@" >"$(mktemp "$0/XXXXXXXX")" 2>/dev/null' \
    "$work/nm" <"$work/files"
cat "$work/nm"/* | awk '
    function hex(s,    i, n) {
        n = 0
        for (i = 1; i <= length(s); ++i) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
        return n
    }
    NF == 4 && $3 ~ /^[BDRGSVuWTiC]$/ {
        n = split($1, where, ":")
        kind = ($3 ~ /^[TWi]$/) ? "code" : "data"
        print where[1], $4, kind, (kind == "data" ? hex($2) : "-"), (n > 2 ? where[1] "(" where[2] ")" : where[1])
    }' >"$work/symbols"

# Per link target: every name with more than one (kind, size).
awk '
    FNR == NR { files[$2] = files[$2] " " $1; next }
    {
        n = split(files[$1], targets, " ")
        for (i = 1; i <= n; ++i) {
            key = targets[i] SUBSEP $2
            form = $3 ($3 == "data" ? " of " $4 " bytes" : "")
            if (!(key SUBSEP form in seen)) {
                seen[key SUBSEP form] = 1
                forms[key] = forms[key] (forms[key] == "" ? "" : "; ") form " in " $5
                ++count[key]
            }
        }
    }
    END {
        for (key in count) if (count[key] > 1) {
            split(key, p, SUBSEP)
            print p[2] "\t" p[1] "\t" forms[key]
        }
    }' "$work/groups" "$work/symbols" | sort >"$work/clashes"

if [ -s "$work/clashes" ]; then
    while IFS=$'\t' read -r name target forms; do
        echo "symbol check: $(echo "$name" | c++filt) ($name) is defined twice in $target: $forms" >&2
    done <"$work/clashes"
    exit 1
fi
echo "symbol check: $(sort -u -k1,1 "$work/groups" | wc -l) link targets, $(wc -l <"$work/files") files: no clash"
