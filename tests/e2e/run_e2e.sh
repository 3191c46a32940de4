#!/usr/bin/env bash
# End-to-end tests of the translator's own: each tests/e2e/NAME.pas (or
# .mod) is translated, its C compiled with `cc -std=c99 -Wall -Werror`
# against the runtime library, and run in an empty folder with NAME.in as
# standard input (or an empty input); its standard output must equal
# NAME.out.  NAME.opts beside it holds switches for xlt on one line,
# NAME.args the program's command-line arguments on one line.
#
#   run_e2e.sh XLT RUNTIME-INCLUDE-DIR RUNTIME-LIBRARY
set -u
xlt=${1:?usage: run_e2e.sh XLT RUNTIME-INCLUDE-DIR RUNTIME-LIBRARY}
rtinc=${2:?usage} rtlib=${3:?usage}
case $xlt in /*) ;; *) xlt=$(pwd)/$xlt ;; esac
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/xlt-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cc=${CC:-cc}
pass=0 fail=0

failed() {
    echo "[FAIL] $1: $2"
    [ -n "${3:-}" ] && sed 's/^/    /' "$3" | head -20
    fail=$((fail + 1))
}

for src in "$here"/*.pas "$here"/*.mod; do
    [ -f "$src" ] || continue
    file=$(basename "$src")
    name=${file%.*}
    dir=$work/$name
    mkdir -p "$dir/run"
    cp "$src" "$dir/$file"
    opts=
    [ -f "${src%.*}.opts" ] && opts=$(cat "${src%.*}.opts")
    # shellcheck disable=SC2086
    if ! (cd "$dir" && "$xlt" -c - -q $opts "$file" -o "$name.c" >msgs 2>&1); then
        failed "$file" "translation failed" "$dir/msgs"
        continue
    fi
    if ! $cc -std=c99 -Wall -Werror -I"$rtinc" "$dir/$name.c" "$rtlib" -lm -o "$dir/prog" \
        2>"$dir/cc.err"; then
        failed "$file" "the C does not compile cleanly" "$dir/cc.err"
        continue
    fi
    input=/dev/null
    [ -f "${src%.*}.in" ] && input=${src%.*}.in
    args=
    [ -f "${src%.*}.args" ] && args=$(cat "${src%.*}.args")
    # shellcheck disable=SC2086
    (cd "$dir/run" && timeout 10 ../prog $args <"$input" >../run.out 2>../run.err)
    status=$?
    if [ $status -ne 0 ]; then
        failed "$file" "the program exited with status $status" "$dir/run.err"
    elif ! diff -u "${src%.*}.out" "$dir/run.out" >"$dir/diff"; then
        failed "$file" "wrong output" "$dir/diff"
    else
        echo "[PASS] $file"
        pass=$((pass + 1))
    fi
done
echo "e2e: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
