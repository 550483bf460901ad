#!/usr/bin/env bash
# The start-up benchmark under Wine, on a French and on an English Windows, at 96 and at 144 dpi:
# zelvanor.exe (installed, in a scratch folder), the floor program (the same two windows and
# controls, nothing else) and a bare window program of ours, all with the program's manifest,
# started in turn; medians and ratios of the start-up time (with their 95 % intervals) and of the
# peak private memory; then the size of both zelvanor.exe builds, and the size and GetState time
# of Windows 11's menu handler.
#   scripts/bench.sh [ROUNDS]      (default 100 each)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-100}
"$here/scripts/setup.sh"
"$here/scripts/build.sh" x86_64 >/dev/null
"$here/scripts/build.sh" i686 >/dev/null
b="$here/build/x86_64"
for language in fr_FR.UTF-8 en_US.UTF-8; do
    for dpi in 96 144; do
        echo "== $language, $dpi dpi"
        ZV_WINE_LANGUAGE=$language ZV_WINE_DPI=$dpi ZV_WINE_PROGRESS=1 "$here/tests/win32/wine-run.sh" \
            "$b/tools/zv_benchmark.exe" "$b/zelvanor.exe" "$b/tools/zv_bare_window.exe" \
            "$b/tools/zv_floor_window.exe" "$rounds"
    done
done
for kind in i686 x86_64; do
    size=$(stat -c %s "$here/build/$kind/zelvanor.exe")
    echo "zelvanor.exe $kind: $size bytes ($((size / 1024)) KiB)"
done
# Windows 11's menu handler: its size, and the time of the call the explorer makes at each menu.
echo "zelvanor-menu.dll: $(stat -c %s "$b/zelvanor-menu.dll") bytes"
"$here/tests/win32/wine-run.sh" "$b/tests/win32/zv_menu_handler_tests.exe" "$b/zelvanor-menu.dll" \
    "$b/tests/win32/zv_recording_copy.exe" --gtest_filter='*StateIsAnswered*' | grep '^GetState'
