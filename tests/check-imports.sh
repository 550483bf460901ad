#!/usr/bin/env bash
# Fails when the program imports any DLL that is not Windows' own.
set -eu
objdump=$1
exe=$2
allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|SHELL32|COMCTL32|msvcrt)\.dll$'
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$dlls" ] || { echo "no import table read from $exe"; exit 1; }
echo "$exe imports:"; echo "$dlls" | sed 's/^/  /'
bad=$(echo "$dlls" | grep -viE "$allowed" || true)
if [ -n "$bad" ]; then echo "not Windows' own: $bad"; exit 1; fi
