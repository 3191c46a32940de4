#!/usr/bin/env bash
# The conformance harness fails a translate-only row whose translation says
# that text of the program was lost, and passes a clean one: a corpus of
# two rows is made here and the harness run over it.
#
#   conformance_lost_text.sh XLT RUNTIME-INCLUDE-DIR RUNTIME-LIBRARY
set -u
xlt=${1:?usage: conformance_lost_text.sh XLT RUNTIME-INCLUDE-DIR RUNTIME-LIBRARY}
rtinc=${2:?usage} rtlib=${3:?usage}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/xlt-lost.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/corpus/translate-only"
printf 'path\tdialect\tfpc_mode\tstdin\ttags\tlines\tpurpose\n' >"$work/corpus/MANIFEST.tsv"
for row in junk clean; do
    printf 'translate-only/%s.pas\tiso\t-\t-\t-\t4\t-\n' $row >>"$work/corpus/MANIFEST.tsv"
    printf 'program %s(output);\nbegin\n  writeln(1)\nend.\n' $row >"$work/corpus/translate-only/$row.pas"
done
printf 'writeln(2);\n' >>"$work/corpus/translate-only/junk.pas"

XLT_CONFORMANCE=$work/corpus XLT_CONFORMANCE_KEEP=$work/keep \
    "$here/conformance.sh" "$xlt" "$rtinc" "$rtlib" >"$work/log" 2>&1
status=$?
fail=0
check() {
    if ! grep -q "$1" "$work/log"; then
        echo "[FAIL] the harness output has no line matching: $1"
        fail=1
    fi
}
check '^\[FAIL\] translate-only/junk.pas: translate (text lost): .*\[277\]$'
check '^conformance: 1 passed, 1 failed$'
if [ $status -eq 0 ]; then
    echo "[FAIL] the harness passed a corpus with a row that lost text"
    fail=1
fi
[ $fail -eq 0 ] || sed 's/^/    /' "$work/log"
[ $fail -eq 0 ] && echo "conformance lost text: 1 passed, 0 failed"
exit $fail
