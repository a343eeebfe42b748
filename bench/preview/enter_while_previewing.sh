#!/usr/bin/env bash
# OK while a slow preview computes, in the real window under Xvfb: erosion, type 10000,
# press Return 1.5 s later (the preview running has OK's value), or BackSpace and Return
# (OK's value is 1000, the preview of 10000 must make way). Prints the time from the last
# key to result.png written, and the program's peak memory (VmHWM).
#
#   bench/preview/enter_while_previewing.sh LUMIVEX WMCLOSE GUIPROBE ARTIFACTS [MEGAPIXELS]
#
# The program may be any build (main's or an older one): only its window is driven.
MEGAPIXELS=${5:-100}
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/gui/lib.sh" "$1" "$2" "$3" "$4"

PHOTO=$WORK/photo.png
THUMB=$WORK/thumb.png
run 300 /usr/bin/python3 - "$PHOTO" "$THUMB" "$MEGAPIXELS" <<'EOF'
import sys, cv2, numpy as np
mp = int(sys.argv[3])
w = int(round((mp * 1e6 * 4 / 3) ** 0.5)); h = int(round(mp * 1e6 / w))
rng = np.random.default_rng(5)
big = cv2.resize(rng.integers(0, 256, (30, 40, 3), dtype=np.uint8), (w, h),
                 interpolation=cv2.INTER_CUBIC)
cv2.imwrite(sys.argv[1], big, [cv2.IMWRITE_PNG_COMPRESSION, 1])
cv2.imwrite(sys.argv[2], cv2.resize(big, (w // 10, h // 10), interpolation=cv2.INTER_AREA))
print("%d x %d" % (w, h))
EOF

# wait_idle: until the program uses less than a tenth of a core over a second (a preview
# left running has ended).
wait_idle() {
    local before after
    while :; do
        before=$(awk '{print $14 + $15}' "/proc/$LV_PID/stat")
        sleep 1
        after=$(awk '{print $14 + $15}' "/proc/$LV_PID/stat")
        (((after - before) * 10 < $(getconf CLK_TCK))) && return
    done
}

# measure LABEL KEYS...: types 10000 into the erosion dialog, waits 1.5 s, presses KEYS.
measure() {
    local label=$1 start elapsed
    shift
    rm -f "$RESULT"
    menu_command 腐蚀
    DLG=$(wait_window 参数输入 30)
    focus "$DLG"
    run 5 xdotool key ctrl+a
    run 10 xdotool type --delay 60 -- 10000
    sleep 1.5
    start=$(now_us)
    run 5 xdotool key "$@"
    wait_result 600
    elapsed=$(($(now_us) - start))
    printf '| %s | %d MP | %.1f s | %s |\n' "$label" "$MEGAPIXELS" \
        "$(calc "$elapsed / 1000000")" "$(uptime | sed 's/.*average: //')"
    wait_idle
}

# The layout is measured on the empty panes, before the open.
start_lumivex
measure_layout
open_file "$PHOTO"
wait_pane left "$THUMB" 300
wait_idle
echo "| after typing 10000 and 1.5 s | picture | last key to result.png | load (1, 5, 15 min) |"
echo "|---|---:|---:|---|"
measure "Return (OK = the preview running)" Return
measure "BackSpace, Return (OK = 1000)" BackSpace Return
printf 'peak of the program: %s\n' "$(grep VmHWM "/proc/$LV_PID/status" | awk '{print $2 / 1024 " MB"}')"
keys "$MAIN" Escape
wait_lumivex_exit 60
