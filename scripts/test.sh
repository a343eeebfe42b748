#!/usr/bin/env bash
# Sets up, builds (plain and sanitizer builds) and runs the whole test suite with ctest.
# One Xvfb server serves the tests that open a real window through OpenCV; the tests of the
# real program start servers of their own.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

"$repo/scripts/setup.sh" "$repo/build"
"$repo/scripts/setup.sh" "$repo/build-asan" -DCMAKE_BUILD_TYPE=Debug -DLUMIVEX_SANITIZE=ON \
    -DLUMIVEX_BUILD_BENCH=OFF

display_fifo="$(mktemp -u)"
mkfifo "$display_fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_fifo" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_fifo"' EXIT
read -r -t 30 display_number <"$display_fifo"
export DISPLAY=":$display_number"

(cd "$repo/build" && ctest --output-on-failure -j "$jobs" --timeout 900)
# The long-use soak runs in the plain build only: under the sanitizers it would take too long.
(cd "$repo/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 1800 -LE soak)
