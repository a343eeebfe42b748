#!/usr/bin/env bash
# Sets up, builds and starts Lumivex in the current folder (where result.png is written).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$repo/scripts/setup.sh" "$repo/build"
exec "$repo/build/app/lumivex" "$@"
