#!/usr/bin/env bash
# Every test: the 32-bit product is built and its imports checked, the portable code is tested
# natively, then the 64-bit build's tests run under Wine (unit tests, the real registry and file
# system, and the program end to end in real windows). Exits non-zero on any failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
# The upgrade's tests install a later version of the same sources over this one: its program alone.
echo "== x86_64, as the next version: build"
ZV_BUILD_DIR="$here/build/x86_64-later" ZV_CMAKE_OPTIONS="-DZV_LATER_VERSION_FOR_TESTS=ON -DZV_BUILD_TESTS=OFF" \
    "$here/scripts/build.sh" x86_64 zelvanor
for kind in i686 native x86_64; do
    echo "== $kind: build"
    # The 64-bit build's tests also read the 32-bit program's resources, and start the later one.
    [ "$kind" = x86_64 ] && export ZV_CMAKE_OPTIONS="-DZV_I686_PROGRAM=$here/build/i686/zelvanor.exe \
-DZV_LATER_PROGRAM=$here/build/x86_64-later/zelvanor.exe"
    "$here/scripts/build.sh" "$kind"
    echo "== $kind: tests"
    ctest --test-dir "$here/build/$kind" --output-on-failure
done
