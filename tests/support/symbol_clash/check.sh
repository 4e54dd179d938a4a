#!/usr/bin/env bash
# The symbol check on planted objects: the array and the view of one name must fail, naming the symbol and
# both sizes; two alike definitions must pass.
#   check.sh <symbol_check.sh> "<clashing objects>" "<alike objects>"   (lists separated by ";")
set -uo pipefail
check=$1
IFS=';' read -r -a clash <<<"$2"
IFS=';' read -r -a alike <<<"$3"

out=$("$check" --objects "${clash[@]}" 2>&1)
status=$?
[ $status -eq 1 ] || { echo "the planted clash gave status $status: $out"; exit 1; }
for want in 'qv2::fixture::ForbiddenChars' 'data of 10 bytes' 'data of 16 bytes'; do
    grep -qF "$want" <<<"$out" || { echo "the report lacks \"$want\": $out"; exit 1; }
done
out=$("$check" --objects "${alike[@]}" 2>&1) || { echo "alike definitions were reported: $out"; exit 1; }
echo "symbol check fixture: passed"
