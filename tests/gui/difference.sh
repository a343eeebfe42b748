#!/usr/bin/env bash
# Ctrl+D: the right pane switches between the result and |result - photo| stretched to white,
# computed here with a plain loop; the zoom and save follow what is shown; Ctrl+D again, a new
# command and a new open show the result; a grey result against the photo's grey is all black.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
DIFF=$WORK/difference.png
make_photo "$PHOTO"

start_lumivex
measure_layout

# The pointer off both panes: no readout, the captions in their corners.
away() {
    geometry "$MAIN"
    run 5 xdotool mousemove "$((GX + 10))" "$((GY + GH - 10))"
}

plain_command() { # TEXT
    rm -f "$RESULT"
    menu_command "$1"
    wait_result
    away
    wait_pane right "$RESULT"
}

# wait_zoomed_right IMAGE STEP...: the right pane shows the view the steps lead to (pixels on
# the boundary between two picture pixels may round either way: 0.5 % of them).
wait_zoomed_right() {
    local image=$1 deadline fraction result
    shift
    deadline=$(deadline_in 8)
    while :; do
        pane_rect right
        shot zoomed-right >/dev/null
        result=$("$GUIPROBE" zoomed "$LAST_SHOT" "$PX" "$PY" "$PW" "$PH" "$image" "$@") ||
            fail "cannot compare the right pane"
        read -r fraction _ _ <<<"$result"
        le "$fraction" 0.005 && break
        past "$deadline" && fail "the right pane does not show the zoomed $(basename "$image") ($result)"
        sleep 0.2
    done
    log "ok: the right pane shows the zoomed $(basename "$image") ($result)"
}

open_file "$PHOTO"
wait_pane left "$PHOTO"
plain_command 均值滤波
largest=$("$GUIPROBE" difference "$RESULT" "$PHOTO" "$DIFF")
[ "$largest" -gt 0 ] || fail "the mean filter changed nothing"

keys "$MAIN" ctrl+d
wait_pane right "$DIFF"
shot difference >/dev/null
log "ok: Ctrl+D shows the difference (largest $largest, white)"

# Zoomed in with the keys to crisp squares (8 screen pixels per pixel and more), the
# difference is magnified as the result would be.
IN="in:$(calc "$L_W / 2"):$(calc "$L_H / 2")"
STEPS=()
for _ in $(seq 12); do STEPS+=("$IN"); done
keys "$MAIN" $(printf 'ctrl+plus %.0s' "${STEPS[@]}")
away
wait_zoomed_right "$DIFF" "${STEPS[@]}"
shot difference-zoomed >/dev/null
keys "$MAIN" ctrl+0
away
wait_pane right "$DIFF"

# Saving writes what is shown: the difference, at full resolution.
save_file "$WORK/saved.png"
wait_for 10 "the saved file" test -s "$WORK/saved.png"
read -r max count _ < <("$GUIPROBE" same "$WORK/saved.png" "$DIFF")
[ "$max" -eq 0 ] || fail "the saved file is not the difference ($count values, up to $max)"
log "ok: save wrote the difference shown"

keys "$MAIN" ctrl+d
away
wait_pane right "$RESULT"
log "ok: Ctrl+D again shows the result"

# A new command shows its own result, not a difference.
keys "$MAIN" ctrl+d
wait_pane right "$DIFF"
plain_command RGB转灰度
log "ok: a new command shows its result"

# The grey result against the photo made grey the same way: no difference, black.
[ "$("$GUIPROBE" difference "$RESULT" "$PHOTO" "$WORK/none.png")" -eq 0 ] ||
    fail "the grey command's result differs from the photo's grey"
keys "$MAIN" ctrl+d
away
wait_pane right "$WORK/none.png"
shot difference-black >/dev/null
log "ok: no difference shows black"

# A new picture: the right pane shows the old result again (not its difference), and Ctrl+D
# says why it cannot compare the two.
make_photo "$WORK/other.png" b
open_file "$WORK/other.png"
away
wait_pane left "$WORK/other.png"
wait_pane right "$RESULT"
shot previous-result >/dev/null
keys "$MAIN" ctrl+d
box=$(wait_window 提示 10)
shot previous-result-refused >/dev/null
keys "$box" Return
wait_window_gone "$box" 5
wait_pane right "$RESULT"
log "ok: the previous picture's result is shown and not compared"

close_box "$MAIN"
wait_lumivex_exit
