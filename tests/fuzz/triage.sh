#!/usr/bin/env bash
# Groups the fuzzer's findings by kind and by the first frame of the
# translator's own code in the report, so that each root cause is looked at
# once.  Usage: tests/fuzz/triage.sh FINDINGS-DIR [XLT]
# With XLT (a sanitizer build), each finding is first run again, and only
# those that still fail are counted.
set -u
dir=$1
xlt=${2:+$(realpath "$2")}
for txt in "$dir"/*.txt; do
    [ -e "$txt" ] || continue
    pas=${txt%.txt}.pas
    switch=$(sed -n 1p "$txt")
    report=$(cat "$txt")
    if [ -n "$xlt" ]; then
        work=$(mktemp -d)
        cp "$pas" "$work/input.pas"
        report=$(cd "$work" && ASAN_OPTIONS=exitcode=86:detect_leaks=${LEAKS:-1} \
            UBSAN_OPTIONS=halt_on_error=1:exitcode=87 \
            timeout -s KILL 30 "$xlt" -c - -q $switch input.pas -o out.c 2>&1)
        status=$?
        rm -rf "$work"
        case $status in
        0|1) continue ;;
        137) report="hang" ;;
        esac
    fi
    kind=$(printf '%s\n' "$report" | grep -o -m1 \
        -e 'ERROR: AddressSanitizer: [a-z-]*' -e 'ERROR: LeakSanitizer' \
        -e 'runtime error: [a-z ]*' -e '^hang' -e '^signal [0-9]*')
    frame=$(printf '%s\n' "$report" | grep -v libsanitizer | grep -m1 -o 'in [^ ]* [^ ]*/src/[^ ]*' |
        sed 's|in \([^ ]*\) .*/src/|\1 src/|')
    case $kind in
    runtime*) frame=$(printf '%s\n' "$report" | grep -m1 -o '[^ ]*/src/[^ ]*: runtime error' |
        sed 's|.*/src/|src/|; s|: runtime error||') ;;
    esac
    [ -n "$kind" ] || kind=${report%%$'\n'*}
    printf '%s\t%s\t%s\n' "${kind:-?}" "${frame:-?}" "$(basename "$pas") $switch"
done | sort | awk -F'\t' '{ key = $1 "  " $2; n[key]++; if (!(key in ex)) ex[key] = $3 }
    END { for (k in n) printf "%5d  %s  (e.g. %s)\n", n[k], k, ex[k] }' | sort -rn
