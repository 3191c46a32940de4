#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed
# xlt finds its configuration without any help, from an unrelated folder.
set -euo pipefail
build=$1
tmp=$(mktemp -d /tmp/xlt_install_XXXXXX)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mkdir "$tmp/work"
cd "$tmp/work"
printf 'program p;\nbegin\nend.\n' > prog.pas
env -u XLT_HOME -u XLTRC "$tmp/prefix/bin/xlt" prog.pas >/dev/null 2>"$tmp/err"
if [ ! -f prog.c ]; then
    echo "FAIL: the installed xlt wrote no prog.c"; cat "$tmp/err"; exit 1
fi
first=$(env -u XLT_HOME "$tmp/prefix/bin/xlt" -i | sed -n 1p)
if [ "$first" != "# Copy of file %H/xltrc => $tmp/prefix/share/xlt/xltrc:" ]; then
    echo "FAIL: the installed xlt does not use the installed xltrc"; exit 1
fi
echo "PASS: installed xlt uses $tmp/prefix/share/xlt"
