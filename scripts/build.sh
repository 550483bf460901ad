#!/usr/bin/env bash
# Configures and builds one of the three builds: native, x86_64 or i686; everything, or the
# targets named after it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?native, x86_64 or i686}
case "$kind" in
    native) toolchain=() ; type=Debug ;;
    x86_64|i686) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-$kind-w64-mingw32.cmake") ; type=MinSizeRel ;;
    *) echo "unknown build: $kind" >&2; exit 2 ;;
esac
# ZV_CMAKE_OPTIONS: more options for the configuration (scripts/test.sh names the 32-bit program);
# ZV_BUILD_DIR: another folder than build/<kind> (scripts/test.sh's later version).
dir=${ZV_BUILD_DIR:-$here/build/$kind}
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=$type "${toolchain[@]}" ${ZV_CMAKE_OPTIONS:-} >/dev/null
shift
cmake --build "$dir" ${1:+--target "$@"}
