#!/usr/bin/env bash
# Fails when the program is not marked terminal-server aware: on a Remote Desktop host Windows would
# then hand it a Windows directory of the user's own instead of the real one.
set -eu
objdump=$1
exe=$2
headers=$("$objdump" -p "$exe")
echo "$headers" | grep -q 'DllCharacteristics' || { echo "no optional header read from $exe"; exit 1; }
if ! echo "$headers" | grep -q 'TERMINAL_SERVICE_AWARE'; then
    echo "$exe is not terminal-server aware"; exit 1
fi
echo "$exe: terminal-server aware"
