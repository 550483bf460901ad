#!/usr/bin/env bash
# Every test: the 32-bit product is built and its imports checked, the portable code is tested
# natively, then the 64-bit build's tests run under Wine (unit tests, the real registry and file
# system, and the program end to end in real windows). Exits non-zero on any failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
for kind in i686 native x86_64; do
    echo "== $kind: build"
    # The 64-bit build's tests also read the 32-bit program's resources.
    [ "$kind" = x86_64 ] && export ZV_CMAKE_OPTIONS="-DZV_I686_PROGRAM=$here/build/i686/zelvanor.exe"
    "$here/scripts/build.sh" "$kind"
    echo "== $kind: tests"
    ctest --test-dir "$here/build/$kind" --output-on-failure
done
