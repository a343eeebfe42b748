#!/usr/bin/env bash
# OK (Return) while the preview of a slow erosion still computes: the result is that of the
# dialog's values, whether the preview running has them (its result is taken), had them
# until a key changed the value (that preview makes way), or Esc gives the default. The
# expected pictures come from OpenCV in Python, on the grey of the 12 MP source.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo12.png
THUMB=$WORK/thumb.png # the same picture, small enough to compare with the pane quickly
PYTHON=/usr/bin/python3

# A smooth 4000 x 3000 picture with fine noise: every window minimum differs from the next.
run 60 "$PYTHON" - "$PHOTO" "$THUMB" <<'EOF'
import sys, cv2, numpy as np
rng = np.random.default_rng(24)
coarse = rng.integers(0, 256, (30, 40, 3), dtype=np.uint8)
big = cv2.resize(coarse, (4000, 3000), interpolation=cv2.INTER_CUBIC)
big = cv2.add(big, rng.integers(0, 24, big.shape, dtype=np.uint8))
cv2.imwrite(sys.argv[1], big)
cv2.imwrite(sys.argv[2], cv2.resize(big, (400, 300), interpolation=cv2.INTER_AREA))
EOF

# expect_erosion N: result.png is the erosion with half-width N of the photo's grey.
expect_erosion() {
    local verdict
    verdict=$(timeout 60 "$PYTHON" - "$PHOTO" "$RESULT" "$1" <<'EOF'
import sys, cv2, numpy as np
photo = cv2.imread(sys.argv[1], cv2.IMREAD_COLOR)
result = cv2.imread(sys.argv[2], cv2.IMREAD_UNCHANGED)
n = int(sys.argv[3])
grey = cv2.cvtColor(photo, cv2.COLOR_BGR2GRAY)
# The minimum over a rectangle is that of the row minima: two thin passes, exact.
rows = cv2.erode(grey, np.ones((1, 2 * n + 1), np.uint8))
expected = cv2.erode(rows, np.ones((2 * n + 1, 1), np.uint8))
if result is None or result.shape[:2] != expected.shape:
    print("unreadable or of another size")
    sys.exit()
if result.ndim == 3:
    same = all(np.array_equal(result[:, :, c], expected) for c in range(result.shape[2]))
else:
    same = np.array_equal(result, expected)
print("same" if same else "differs at %d pixels" % np.count_nonzero(
    (result if result.ndim == 2 else result[:, :, 0]) != expected))
EOF
    ) || fail "the Python check of erosion $1 did not run"
    [ "$verdict" = same ] || fail "result.png is not the erosion with n = $1: $verdict"
    log "ok: result.png is the erosion with n = $1"
}

# erosion_dialog TEXT: opens the erosion dialog and types TEXT in place of its value; each key
# asks for a preview, the last one of TEXT's value.
erosion_dialog() {
    rm -f "$RESULT"
    menu_command 腐蚀
    DLG=$(wait_window 参数输入 10)
    focus "$DLG"
    run 5 xdotool key ctrl+a
    run 10 xdotool type --delay 60 -- "$1"
}

# The layout is measured on the empty panes, before the open.
start_lumivex
measure_layout
open_file "$PHOTO"
wait_pane left "$THUMB" 30

# The preview of 3000 is still computing when Return comes: its result is the command's.
erosion_dialog 3000
run 5 xdotool key Return
wait_window_gone "$DLG" 20
wait_result 60
expect_erosion 3000

# The value changes while the preview of 3000 computes, and Return follows at once.
erosion_dialog 3000
run 5 xdotool key BackSpace Return
wait_window_gone "$DLG" 20
wait_result 60
expect_erosion 300

# Esc while the preview of 3000 computes: the default's result.
erosion_dialog 3000
run 5 xdotool key Escape
wait_window_gone "$DLG" 20
wait_result 60
expect_erosion 3

keys "$MAIN" Escape
wait_lumivex_exit 10
