#!/usr/bin/env bash
# The batch against a Python + cv2 loop over the same 120 12-MP JPEGs, side by side; checks
# that both wrote the same pixels. Usage: bench/batch/run.sh [build-dir [work-dir]]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
work="${2:-$(mktemp -d)}"
python=/usr/bin/python3 # Debian's python3-opencv belongs to Debian's python3
[ -d "$work/photos" ] || "$python" "$here/make_photos.py" "$work/photos" 120
rm -rf "$work/lumivex" "$work/python"
sync
seconds() { /usr/bin/time -f %e "$@" 2>&1 >/dev/null | tail -1; }
echo "lumivex --apply:   $(seconds "$build/app/lumivex" --apply "$here/recipe.json" \
    --output "$work/lumivex" "$work"/photos/*.jpg) s"
echo "Python + cv2 loop: $(seconds "$python" "$here/python_loop.py" "$work/python" \
    "$work"/photos/*.jpg) s"
"$python" - "$work" <<'PY'
import glob, os, sys, cv2
work = sys.argv[1]
files = sorted(glob.glob(os.path.join(work, "python", "*.png")))
same = all((cv2.imread(f, cv2.IMREAD_UNCHANGED) ==
            cv2.imread(os.path.join(work, "lumivex", os.path.basename(f)),
                       cv2.IMREAD_UNCHANGED)).all() for f in files)
print(f"{len(files)} results, pixels {'equal' if same else 'DIFFERENT'}")
PY
