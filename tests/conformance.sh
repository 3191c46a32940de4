#!/usr/bin/env bash
# Runs the translator over the shared conformance corpus (../shared/conformance
# beside the repository, or $XLT_CONFORMANCE).  For now every program must
# get through the translator in its dialect with status 0 and no diagnostic;
# once programs translate, this is where the translated C is compiled, run
# and compared with the expected output.  Without the corpus the test is
# skipped (exit 77).
set -uo pipefail
xlt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
corpus=${XLT_CONFORMANCE:-$here/../../shared/conformance}
if [ ! -f "$corpus/MANIFEST.tsv" ]; then
    echo "SKIPPED: no conformance corpus at $corpus"
    exit 77
fi
work=$(mktemp -d /tmp/xlt-conformance.XXXXXX)
trap 'rm -rf "$work"' EXIT

language() {
    case $1 in
        iso) echo "" ;;
        modula2) echo "-LMODULA2" ;;
        *) echo "-L$(echo "$1" | tr a-z A-Z)" ;;
    esac
}

pass=0 fail=0
while IFS=$'\t' read -r path dialect _rest; do
    [ "$path" = path ] && continue
    src=$corpus/$path
    name=$(basename "$path")
    mkdir -p "$work/$name.d"
    (cd "$work/$name.d" && "$xlt" $(language "$dialect") "$src" -o out.c >msgs 2>err)
    status=$?
    msgs=$(grep -v '^$' "$work/$name.d/msgs")
    if [ $status -eq 0 ] && [ -z "$msgs" ]; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "[FAIL] $path (status $status)"
        sed 's/^/    /' "$work/$name.d/msgs" "$work/$name.d/err" | head -20
    fi
done <"$corpus/MANIFEST.tsv"
echo "conformance: $pass passed, $fail failed"
[ $fail -eq 0 ]
