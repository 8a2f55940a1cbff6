#!/bin/bash
# Runs a QtTest suite and passes only when it ran to its end: a suite that
# ends before its last function (the program's real end reached from a
# test, an exit from the code under test) may still end with status 0.
set -o pipefail
salida=$(mktemp) || exit 1
trap 'rm -f "$salida"' EXIT
"$@" 2>&1 | tee "$salida"
estado=$?
if ! grep -q '^\*\*\*\*\*\*\*\*\* Finished testing of ' "$salida"; then
    echo "FAIL: $1 ended (status $estado) before running all its functions"
    exit 1
fi
exit "$estado"
