#!/usr/bin/env bash
# Remakes the pictures under docs/: the first-run question, the completion button, the main
# window (at 100 %, at 150 % and under a dark high-contrast theme), the about window short and tall,
# and on an English Windows the question, the main window and the tall about window (-en). Runs the
# real program under Wine in a virtual desktop.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh" x86_64 >/dev/null
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
"$here/tests/win32/wine-run.sh" "$here/build/x86_64/tools/zv_walkthrough.exe" \
    docs "$here/build/x86_64/zelvanor.exe" 'C:\Dossiers\Clients' "$pictures"
for bmp in "$pictures"/*.bmp; do
    convert "$bmp" "$here/docs/$(basename "${bmp%.bmp}").png"
done
# The main window at 150 % (a prefix at 144 dpi).
rm -f "$pictures"/*.bmp
ZV_WINE_DPI=144 "$here/tests/win32/wine-run.sh" "$here/build/x86_64/tools/zv_walkthrough.exe" \
    docs "$here/build/x86_64/zelvanor.exe" 'C:\Dossiers\Clients' "$pictures"
convert "$pictures/main-window.bmp" "$here/docs/main-window-150.png"
# On an English Windows.
rm -f "$pictures"/*.bmp
ZV_WINE_LANGUAGE=en_US.UTF-8 "$here/tests/win32/wine-run.sh" "$here/build/x86_64/tools/zv_walkthrough.exe" \
    docs "$here/build/x86_64/zelvanor.exe" 'C:\Folders\Clients' "$pictures"
for name in first-run-question main-window about-tall; do
    convert "$pictures/$name.bmp" "$here/docs/$name-en.png"
done
ls -l "$here/docs"/*.png
