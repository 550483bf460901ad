#!/usr/bin/env bash
# Gives the Wine prefix in WINEPREFIX the fonts of Debian's fonts-wine (MS Sans Serif, Tahoma,
# Marlett, System...). Wine 8 does not look for them where Debian installs them, and without them
# every face the program names resolves to Liberation Sans; in the prefix's Fonts folder they are
# used. Every prefix of the tests and scripts goes through here.
# Wine has no "Microsoft Sans Serif", the TrueType face the windows take at scales other than 100 %
# (Windows' scalable twin of the bitmap "MS Sans Serif", drawn to its widths). Wine's own
# TrueType "MS Sans Serif" (ms_sans_serif.ttf) is the same kind of twin: the name is made to mean
# it, and in a prefix at another scale than 96 dpi the bitmap files of that family are left out,
# so that the name finds the TrueType face as it finds Microsoft's on Windows.
set -eu
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*; do
    case "$(basename "$font")" in
        sserif*|ssee*|ssef*) [ "${ZV_WINE_DPI:-96}" = 96 ] || continue ;;
    esac
    cp -n "$font" "$fonts/" 2>/dev/null || true
done
wine reg add "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes" /v "Microsoft Sans Serif" \
    /d "MS Sans Serif" /f >/dev/null 2>&1
