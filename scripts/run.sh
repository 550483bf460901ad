#!/usr/bin/env bash
# Builds zelvanor.exe when needed and starts it under Wine for FOLDER exactly as the explorer's
# right-click entry starts it: the folder in the command, the folder that holds it as the working
# directory.
# With a display the window opens for you. Without one the program runs headless and walks
# through its main job: a fresh Wine prefix, the first start answered "Oui" (installed), a second
# start that creates today's folder in FOLDER; a picture of each window lands in out/screenshots.
#   scripts/run.sh [FOLDER]        (default: out/dossier)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$here/out/dossier}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
"$here/scripts/setup.sh"
echo "== building zelvanor.exe"
"$here/scripts/build.sh" x86_64 zelvanor zv_walkthrough >/dev/null
exe="$here/build/x86_64/zelvanor.exe"

if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ] && [ -z "${ZV_HEADLESS:-}" ]; then
    echo "== starting zelvanor.exe in $folder"
    export WINEPREFIX="${WINEPREFIX:-$HOME/.zelvanor-wine}" WINEDLLOVERRIDES="mscoree,mshtml="
    [ -d "$WINEPREFIX/drive_c" ] || wineboot -i
    "$here/tests/win32/wine-fonts.sh"
    cd "$(dirname "$folder")"
    exec wine "$exe" "$(winepath -w "$folder")."
fi

pictures="$here/out/screenshots"
rm -rf "$pictures"
mkdir -p "$pictures"
echo "== no display: running headless in $folder"
ZV_WINE_PROGRESS=1 "$here/tests/win32/wine-run.sh" "$here/build/x86_64/tools/zv_walkthrough.exe" \
    run "$exe" "$folder" "$pictures"
for bmp in "$pictures"/*.bmp; do
    convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
echo "== pictures:"
ls -1 "$pictures"
echo "== $folder now holds:"
ls -la "$folder"
