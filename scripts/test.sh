#!/usr/bin/env bash
# Sets up, builds (plain and sanitizer builds) and runs the whole test suite with ctest.
# Tests that need a display start their own Xvfb server.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

"$repo/scripts/setup.sh" "$repo/build"
(cd "$repo/build" && ctest --output-on-failure -j "$jobs" --timeout 900)

"$repo/scripts/setup.sh" "$repo/build-asan" -DCMAKE_BUILD_TYPE=Debug -DLUMIVEX_SANITIZE=ON -DLUMIVEX_BUILD_BENCH=OFF
# The long-use soak runs in the plain build only: under the sanitizers it would take too long.
(cd "$repo/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 1800 -LE soak)
