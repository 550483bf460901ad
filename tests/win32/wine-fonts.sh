#!/usr/bin/env bash
# Gives the Wine prefix in WINEPREFIX the fonts of Debian's fonts-wine (MS Sans Serif, Tahoma,
# Marlett, System...). Wine 8 does not look for them where Debian installs them, and without them
# every face the program names resolves to Liberation Sans; in the prefix's Fonts folder they are
# used. Every prefix of the tests and scripts goes through here.
set -eu
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
