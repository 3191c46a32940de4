#!/usr/bin/env bash
# End-to-end harness over the shared conformance corpus (../shared/conformance
# beside the repository, or $XLT_CONFORMANCE).
#
#   conformance.sh XLT RUNTIME-INCLUDE-DIR RUNTIME-LIBRARY [WORDS...]
#
# For every row of MANIFEST.tsv (only the paths containing one of WORDS, when
# given): translate the program in its dialect, compile the C with
# `cc -std=c99` against the runtime library, run it in an empty folder with
# its .in file (or an empty input) under a timeout, and compare its standard
# output byte for byte with the .out file.  Translate-only rows are
# translated and compiled.  A translation whose messages say that text of
# the program was skipped or dropped (the numbers in lost_text) fails at
# that step, whatever its C does.  Each failing program gets one line saying at
# which step it failed and where; its C, messages and output are kept in
# $XLT_CONFORMANCE_KEEP (default: a "conformance" folder beside XLT).
#
# The C is also checked for cleanliness (gcc and clang at -std=c99 -Wall
# -Wextra, warnings counted by kind), for lines wider than LINEWIDTH (78),
# and for comments carried over (comments counted in the Pascal and in the
# C).  These figures are printed; of them only a call of an undeclared
# function (an implicit declaration) fails the program, at the step "clean".
#
# tests/conformance.options gives single programs configuration lines of
# their own (written into an xltrc where the translator runs).
# tests/conformance.xfail lists the programs that are known not to pass
# yet; such a failure is reported but does not fail the test, and a listed
# program that passes is reported so that it can be taken off the list.
# Without the corpus the test is skipped (exit 77).
set -uo pipefail
xlt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
rtinc=${2:?usage: conformance.sh XLT RUNTIME-INCLUDE-DIR RUNTIME-LIBRARY [WORDS...]}
rtlib=${3:?usage: conformance.sh XLT RUNTIME-INCLUDE-DIR RUNTIME-LIBRARY [WORDS...]}
shift 3
here=$(cd "$(dirname "$0")" && pwd)
corpus=${XLT_CONFORMANCE:-$here/../../shared/conformance}
if [ ! -f "$corpus/MANIFEST.tsv" ]; then
    echo "SKIPPED: no conformance corpus at $corpus"
    exit 77
fi
corpus=$(cd "$corpus" && pwd)
keep=${XLT_CONFORMANCE_KEEP:-$(dirname "$xlt")/conformance}
rm -rf "$keep"
mkdir -p "$keep"
xfail=$here/conformance.xfail
options=$here/conformance.options
cc=${CC:-cc}
linewidth=78

# Messages that mean text of the program was skipped or dropped: a syntax
# error the parser recovered from ("Expected ..., found ..."), surplus
# arguments of a built-in, junk after the end of the input or of an
# include file, a nested module left out, an initializer dropped, and a
# Turbo conditional compilation directive not obeyed.
lost_text="227 225 277 273 260 139 115 218"
lost_text_pattern="\\[($(echo $lost_text | tr ' ' '|'))\\]\$"

language() {
    case $1 in
        iso) ;;
        modula2) echo "-LMODULA2" ;;
        *) echo "-L$(echo "$1" | tr a-z A-Z)" ;;
    esac
}

# selected PATH: the row is among the WORDS given (all rows when none).
selected() {
    [ $# -eq 1 ] && return 0
    local path=$1 w
    shift
    for w in "$@"; do
        case $path in *"$w"*) return 0 ;; esac
    done
    return 1
}

known_failure() {
    [ -f "$xfail" ] && grep -qxF "$1" "$xfail"
}

# Comments in Pascal text: { } and (* *) outside string literals, and
# Modula-2's nested (* *) (where braces are set constructors, not
# comments), counted once per outermost comment.
count_pascal_comments() {
    awk '
    BEGIN { depth = 0; n = 0; kind = "" }
    {
        line = $0; i = 1; len = length(line)
        while (i <= len) {
            c = substr(line, i, 1); d = substr(line, i, 2)
            if (depth == 0) {
                if (c == "'\''") {
                    j = index(substr(line, i + 1), "'\''")
                    i = (j == 0) ? len + 1 : i + j + 1
                    continue
                }
                if (c == "{" && !nested) { depth = 1; kind = "}"; n++; i++; continue }
                if (d == "(*") { depth = 1; kind = "*)"; n++; i += 2; continue }
                i++
            } else {
                if (kind == "}" && c == "}") { depth = 0; i++; continue }
                if (kind == "*)" && d == "*)") { depth--; i += 2; if (depth == 0) kind = ""; continue }
                if (kind == "*)" && d == "(*" && nested) { depth++; i += 2; continue }
                i++
            }
        }
    }
    END { print n }' nested="$2" "$1"
}

# Comments in C text written by the translator, outside string and
# character literals; the banner, the closing "End." and the translator's
# own notes ("/* xlt: ..."), the headings it writes over frame
# structures ("/* Local variables for ...") and the mark of an empty CASE
# arm ("/* blank case */") are not counted.
count_c_comments() {
    awk '
    BEGIN { incom = 0; n = 0 }
    {
        line = $0; i = 1; len = length(line)
        while (i <= len) {
            c = substr(line, i, 1); d = substr(line, i, 2)
            if (incom) {
                if (d == "*/") { incom = 0; i += 2; continue }
                i++; continue
            }
            if (c == "\"" || c == "'\''") {
                q = c; i++
                while (i <= len && substr(line, i, 1) != q) {
                    if (substr(line, i, 1) == "\\") i++
                    i++
                }
                i++; continue
            }
            if (d == "/*") {
                rest = substr(line, i)
                if (rest !~ /^\/\* (Output from xlt|From input file|End\. \*\/|xlt: |Local variables for |blank case \*\/)/) n++
                incom = 1; i += 2; continue
            }
            i++
        }
    }
    END { print n }' "$1"
}

pass=0 fail=0 xfails=0 xpasses=0
total_lines=0 wide_lines=0
comment_mismatches=0
warnfile=$keep/warnings.txt
: >"$warnfile"

while IFS=$'\t' read -r path dialect fpc_mode stdin _rest; do
    [ "$path" = path ] && continue
    selected "$path" "$@" || continue
    src=$corpus/$path
    name=$(basename "$path")
    name=${name%.*}
    dir=$keep/$(dirname "$path")/$name
    mkdir -p "$dir/run"
    step="" where=""

    # Translate, with the row's own configuration lines if it has any.
    if [ -f "$options" ]; then
        awk -v p="$path" '$1 == p { $1 = ""; sub(/^ /, ""); print }' "$options" >"$dir/xltrc"
        [ -s "$dir/xltrc" ] || rm -f "$dir/xltrc"
    fi
    if ! (cd "$dir" && "$xlt" $(language "$dialect") -q "$src" -o "$name.c" >msgs 2>err); then
        step=translate
        where=$(grep -v '^$' "$dir/msgs" "$dir/err" | head -1)
    elif lost=$(grep -h -E "$lost_text_pattern" "$dir/msgs" "$dir/err"); then
        # No pipe here: under pipefail, a reader that stops at its first
        # match can kill the writer with SIGPIPE and turn a match into a
        # failure, at random.
        step="translate (text lost)"
        where=${lost%%$'\n'*}
    fi

    # Compile.
    if [ -z "$step" ]; then
        if [ "$fpc_mode" = - ]; then
            # Translate-only rows may be units or modules without a main.
            link=(-c -o "$dir/prog.o")
        else
            link=("$rtlib" -lm -o "$dir/prog")
        fi
        if ! $cc -std=c99 -I"$rtinc" "$dir/$name.c" "${link[@]}" 2>"$dir/cc.err"; then
            step=compile
            where=$(grep -m1 'error' "$dir/cc.err" || head -1 "$dir/cc.err")
        fi
    fi

    # Run and compare.
    if [ -z "$step" ] && [ "$fpc_mode" != - ]; then
        input=/dev/null
        [ "$stdin" != - ] && input=$corpus/$stdin
        (cd "$dir/run" && timeout 10 ../prog <"$input" >../run.out 2>../run.err)
        status=$?
        expected=$corpus/${path%.*}.out
        if [ $status -ne 0 ]; then
            step=run
            where="exit status $status$( [ $status -eq 124 ] && echo ' (timeout)')"
        elif ! cmp -s "$expected" "$dir/run.out"; then
            step=output
            where=$(diff "$expected" "$dir/run.out" | head -3 | tr '\n' ' ')
        fi
    fi

    # Cleanliness, width and comments of whatever C was written.
    if [ -f "$dir/$name.c" ] && [ "$step" != translate ]; then
        for comp in gcc clang; do
            command -v $comp >/dev/null || continue
            $comp -std=c99 -Wall -Wextra -fsyntax-only -I"$rtinc" "$dir/$name.c" >"$dir/$comp.warn" 2>&1
            grep -o 'warning: .*\[-W[a-z0-9=-]*\]' "$dir/$comp.warn" |
                sed "s/.*\[\(-W[^]]*\)\]/$comp \1/" >>"$warnfile"
            # A call of an undeclared function is wrong C, whatever the
            # compiler then makes of it.
            implicit=$(grep -m1 'warning: .*\[-Wimplicit-function-declaration\]' "$dir/$comp.warn")
            if [ -n "$implicit" ] && [ -z "$step" ]; then
                step=clean
                where="$comp: $implicit"
            fi
        done
        lines=$(wc -l <"$dir/$name.c")
        wide=$(awk -v w=$linewidth 'length($0) > w' "$dir/$name.c" | wc -l)
        total_lines=$((total_lines + lines))
        wide_lines=$((wide_lines + wide))
        nested=0
        [ "$dialect" = modula2 ] && nested=1
        cin=$(count_pascal_comments "$src" $nested)
        cout=$(count_c_comments "$dir/$name.c")
        if [ "$cin" -ne "$cout" ]; then
            comment_mismatches=$((comment_mismatches + 1))
            echo "[comments] $path: $cin in the Pascal, $cout in the C"
        fi
    fi

    if [ -z "$step" ]; then
        if known_failure "$path"; then
            echo "[XPASS] $path passes: take it off tests/conformance.xfail"
            xpasses=$((xpasses + 1))
        fi
        pass=$((pass + 1))
        rm -rf "$dir"
    else
        if known_failure "$path"; then
            echo "[XFAIL] $path: $step: $where"
            xfails=$((xfails + 1))
        else
            echo "[FAIL] $path: $step: $where"
            echo "       (C, messages and output kept in $dir)"
        fi
        fail=$((fail + 1))
    fi
done <"$corpus/MANIFEST.tsv"

echo "warnings by kind (gcc and clang, -std=c99 -Wall -Wextra):"
if [ -s "$warnfile" ]; then
    sort "$warnfile" | uniq -c | sort -rn | sed 's/^/    /'
else
    echo "    none"
fi
if [ $total_lines -gt 0 ]; then
    echo "lines wider than $linewidth: $wide_lines of $total_lines" \
        "($(awk -v a=$wide_lines -v b=$total_lines 'BEGIN { printf "%.2f", 100 * a / b }')%)"
fi
echo "programs whose comment counts differ: $comment_mismatches"
echo "known failures: $xfails; known failures that now pass: $xpasses"
echo "conformance: $pass passed, $fail failed"
[ $((fail - xfails)) -eq 0 ]
