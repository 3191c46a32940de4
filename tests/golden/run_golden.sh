#!/bin/sh
# Golden tests of the translator.  Usage: run_golden.sh PATH-TO-XLT
#
# Each test is a file under tests/golden whose expected result lies beside
# it; the mode is picked from the files that exist:
#   breaker/NAME.c    the line breaker's test mode: "xlt -B1 NAME.c" must
#                     write NAME.c.br equal to breaker/NAME.c.br
#   translate/NAME.pas (or .mod) with NAME.c: the translation must write
#                     exactly NAME.c (status 0)
#   translate/NAME.pas (or .mod) with NAME.err: the messages on standard
#                     output, then a line "status N", must equal NAME.err
# A translation test may have NAME.opts beside it: switches for xlt, on one
# line (such as -LTURBO).  Translations use the shipped system configuration
# and no user configuration file; the breaker runs use the built-in option
# defaults only.  Every run uses the regression switch, so that the results
# do not depend on the machine or the clock.  With UPDATE=1 the expected files are rewritten instead;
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

# A translation: the C written, or the messages and the status.
run_translate() {
    src=$1
    file=$(basename "$src")
    name=${file%.*}
    dir=$work/translate.$name
    mkdir -p "$dir"
    cp "$src" "$dir/$file"
    opts=
    [ -f "${src%.*}.opts" ] && opts=$(cat "${src%.*}.opts")
    # shellcheck disable=SC2086
    (cd "$dir" && "$xlt" -c - -R -q $opts "$file" -o "$name.c" >"$dir/stdout" 2>"$dir/stderr")
    status=$?
    if [ -f "${src%.*}.err" ] || { [ "${UPDATE:-0}" = 1 ] && [ $status -ne 0 ]; }; then
        { cat "$dir/stdout"; echo "status $status"; } >"$dir/$name.err"
        report "translate/$name.err" "${src%.*}.err" "$dir/$name.err"
    elif [ $status -ne 0 ]; then
        echo "[FAIL] translate/$file: xlt exited with status $status"
        cat "$dir/stdout" "$dir/stderr"
        fail=$((fail + 1))
    else
        report "translate/$name.c" "${src%.*}.c" "$dir/$name.c"
    fi
}

for src in "$here"/translate/*.pas "$here"/translate/*.mod; do
    [ -f "$src" ] && run_translate "$src"
done

for src in "$here"/breaker/*.c; do
    [ -f "$src" ] && run_breaker "$src"
done

echo "golden: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
