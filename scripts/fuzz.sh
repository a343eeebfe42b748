#!/usr/bin/env bash
# Builds one libFuzzer target with clang (AddressSanitizer and UBSan on) and runs it.
# Usage: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]    TARGET: gate | number_text | codec
# (e.g. -timeout=1 to report every input that takes longer than a second)
# The corpus grows in build-fuzz/corpus/TARGET, starting from the committed seeds in
# fuzz/corpus/TARGET; a finding is written to build-fuzz/findings/TARGET/.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh TARGET SECONDS}"
seconds="${2:?usage: scripts/fuzz.sh TARGET SECONDS}"
build="$repo/build-fuzz"

cmake -S "$repo" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVEX_FUZZ=ON -DLUMIVEX_SANITIZE=ON \
    -DLUMIVEX_BUILD_TESTS=OFF -DLUMIVEX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$target" -j "${FUZZ_BUILD_JOBS:-4}"

corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
cd "$findings"
"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "${@:3}" "$corpus" "$repo/fuzz/corpus/$target"
