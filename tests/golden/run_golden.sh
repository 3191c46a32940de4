#!/bin/sh
# Golden tests of the translator.  Usage: run_golden.sh PATH-TO-XLT
#
# Each test is a file under tests/golden whose expected result lies beside
# it; the mode is picked from the files that exist:
#   breaker/NAME.c    the line breaker's test mode: "xlt -B1 NAME.c" must
#                     write NAME.c.br equal to breaker/NAME.c.br
# Every run uses the built-in option defaults (no configuration files) and
# the regression switch, so that the results do not depend on the machine
# or the clock.  With UPDATE=1 the expected files are rewritten instead;
# review the diff before committing them.

set -u
xlt=${1:?usage: run_golden.sh PATH-TO-XLT}
case $xlt in /*) ;; *) xlt=$(pwd)/$xlt ;; esac
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/xlt-golden.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

pass=0
fail=0

# report NAME EXPECTED ACTUAL: compare, or rewrite under UPDATE=1.
report() {
    if [ "${UPDATE:-0}" = 1 ]; then
        cp "$3" "$2"
        echo "[UPDATED] $1"
        pass=$((pass + 1))
    elif [ -f "$2" ] && cmp -s "$2" "$3"; then
        echo "[PASS] $1"
        pass=$((pass + 1))
    else
        echo "[FAIL] $1"
        if [ -f "$2" ]; then diff -u "$2" "$3"; else echo "  missing $2"; fi
        fail=$((fail + 1))
    fi
}

# The line breaker's test mode.
run_breaker() {
    src=$1
    name=$(basename "$src")
    dir=$work/breaker.$name
    mkdir -p "$dir"
    cp "$src" "$dir/$name"
    if ! (cd "$dir" && "$xlt" -v -c - -R -B1 "$name" >"$dir/stdout" 2>&1); then
        echo "[FAIL] breaker/$name: xlt exited with an error"
        cat "$dir/stdout"
        fail=$((fail + 1))
        return
    fi
    report "breaker/$name" "$src.br" "$dir/$name.br"
}

for src in "$here"/breaker/*.c; do
    [ -f "$src" ] && run_breaker "$src"
done

echo "golden: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
