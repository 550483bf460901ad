#!/usr/bin/env bash
# Fails when the program imports a DLL that is not Windows' own, or one of those it loads only when
# needed (the shell for the mail link, the common controls for the first hint): linking either would
# load it, and all it brings, at every start. A third argument names the DLLs allowed instead.
set -eu
objdump=$1
exe=$2
allowed=${3:-'^(KERNEL32|USER32|GDI32|ADVAPI32|msvcrt)\.dll$'}
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$dlls" ] || { echo "no import table read from $exe"; exit 1; }
echo "$exe imports:"; echo "$dlls" | sed 's/^/  /'
bad=$(echo "$dlls" | grep -viE "$allowed" || true)
if [ -n "$bad" ]; then echo "not allowed at start: $bad"; exit 1; fi
