#!/usr/bin/env bash
# Fuzzes the naming rules, the registry accessor and the store with libFuzzer (clang, with address
# and undefined-behaviour checks) for a bounded time. A crash leaves its input in build/fuzz/ and
# fails the script; turn it into a case in tests/unit/.
#   scripts/fuzz.sh [SECONDS]      (default 60)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZV_BUILD_TESTS=OFF -DZV_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build "$here/build/fuzz" --target zv_fuzz
mkdir -p "$here/build/fuzz/corpus"
cd "$here/build/fuzz"
./zv_fuzz -max_total_time="$seconds" -print_final_stats=1 corpus
