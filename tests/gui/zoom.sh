#!/usr/bin/env bash
# Linked zoom and pan: the wheel zooms both panes around the pointer, a left drag pans both,
# Ctrl + "+" and Ctrl + "-" zoom around the centre, a command keeps the view, a double click and Ctrl + 0
# return to the whole stretched picture. Each pane is compared with the magnified crop of
# its picture that the view should show (crisp squares from 8 screen pixels per pixel).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PATTERN=$WORK/pattern.png
run 10 "$GUIPROBE" pattern "$PATTERN" 80 60

start_lumivex
measure_layout

# pane_xy SIDE X Y: the absolute screen position of a pane pixel, in PX_ABS PY_ABS.
pane_xy() {
    pane_rect "$1"
    PX_ABS=$((PX + $2))
    PY_ABS=$((PY + $3))
}

# away: the pointer leaves both panes (their readout and outline go), over the window's
# empty area below the save button.
away() {
    geometry "$MAIN"
    run 5 xdotool mousemove "$((GX + 10))" "$((GY + GH - 10))"
}

# zoomed_diff SIDE IMAGE STEP...: sets ZOOM_DIFF ("differing-fraction largest scale").
zoomed_diff() {
    local side=$1 image=$2
    shift 2
    pane_rect "$side"
    shot "zoom-$side" >/dev/null
    ZOOM_DIFF=$("$GUIPROBE" zoomed "$LAST_SHOT" "$PX" "$PY" "$PW" "$PH" "$image" "$@") ||
        fail "cannot compare the $side pane"
}

# wait_zoomed SIDE IMAGE STEP...: waits until the pane shows the view the steps lead to
# (pixels on the boundary between two picture pixels may round either way: 0.5 % of them).
wait_zoomed() {
    local side=$1 image=$2
    local deadline fraction
    deadline=$(deadline_in 8)
    while :; do
        zoomed_diff "$@"
        read -r fraction _ _ <<<"$ZOOM_DIFF"
        le "$fraction" 0.005 && break
        past "$deadline" &&
            fail "the $side pane does not show the zoomed view of $(basename "$image") ($ZOOM_DIFF)"
        sleep 0.2
    done
    log "ok: the $side pane shows the zoomed view of $(basename "$image") ($ZOOM_DIFF)"
}

# The pane's whole stretched picture, as a crop of a screenshot.
whole_shot() { # SIDE OUT
    pane_rect "$1"
    shot "whole-$1" >/dev/null
    run 10 convert "$LAST_SHOT" -crop "${PW}x$PH+$PX+$PY" +repage "$2"
}

# expect_whole_again WHAT: both panes are back to their whole stretched pictures.
expect_whole_again() {
    away
    wait_pane right "$RESULT"
    whole_shot left "$WORK/left-again.png"
    local max count
    read -r max count _ < <("$GUIPROBE" same "$WORK/left-whole.png" "$WORK/left-again.png")
    [ "$max" -le 1 ] || fail "after $1 the left pane differs from its whole view ($count values, up to $max)"
    log "ok: $1 restores the whole stretched pictures"
}

open_file "$PATTERN"
wait_pane left "$PATTERN"
away
whole_shot left "$WORK/left-whole.png"

# Three wheel clicks up at a known pixel of the left pane; no result yet: the right pane
# stays empty.
AT_X=$((L_W / 3)) AT_Y=$((L_H / 4))
pane_xy left "$AT_X" "$AT_Y"
run 5 xdotool mousemove "$PX_ABS" "$PY_ABS"
for _ in 1 2 3; do run 5 xdotool click 4; done
STEPS=()
for _ in 1 2 3; do STEPS+=("in:$AT_X.5:$AT_Y.5"); done
away
wait_zoomed left "$PATTERN" "${STEPS[@]}"
read -r _ _ scale <<<"$ZOOM_DIFF"
le 8 "$scale" || fail "three steps reached only $scale screen pixels per pixel"
shot no-result >/dev/null
mapfile -t frames < <("$GUIPROBE" frames "$LAST_SHOT" "$GX" "$GY" "$GW" "$GH")
[ "${#frames[@]}" -eq 1 ] || fail "the empty right pane changed while the left one zoomed"
log "ok: without a result the left pane zooms alone"

# A command: its result appears in the same region.
rm -f "$RESULT"
menu_command RGB转灰度
wait_result
wait_zoomed right "$RESULT" "${STEPS[@]}"
wait_zoomed left "$PATTERN" "${STEPS[@]}"

# Drag in the right pane: both panes move with the pointer.
pane_xy right $((R_W / 2)) $((R_H / 2))
run 5 xdotool mousemove "$PX_ABS" "$PY_ABS" mousedown 1
run 5 xdotool mousemove "$((PX_ABS - 37))" "$((PY_ABS + 21))"
run 5 xdotool mouseup 1
STEPS+=("pan:-37:21")
away
wait_zoomed right "$RESULT" "${STEPS[@]}"
wait_zoomed left "$PATTERN" "${STEPS[@]}"

# A wheel click down over the right pane, then Ctrl + "+" around the centre.
pane_xy right 50 60
run 5 xdotool mousemove "$PX_ABS" "$PY_ABS" click 5
STEPS+=("out:50.5:60.5")
away
wait_zoomed left "$PATTERN" "${STEPS[@]}"
keys "$MAIN" ctrl+plus
STEPS+=("in:$(calc "$L_W / 2"):$(calc "$L_H / 2")")
wait_zoomed left "$PATTERN" "${STEPS[@]}"
wait_zoomed right "$RESULT" "${STEPS[@]}"

# A second command keeps the view.
rm -f "$RESULT"
menu_command 直方图均衡化
wait_result
away
wait_zoomed right "$RESULT" "${STEPS[@]}"

# A double click in the left pane: both back to the whole stretched pictures.
pane_xy left 40 40
run 5 xdotool mousemove "$PX_ABS" "$PY_ABS" click --repeat 2 --delay 80 1
expect_whole_again "a double click"

# Ctrl + "+" four times and Ctrl + "-" once, then Ctrl + 0.
keys "$MAIN" ctrl+plus ctrl+plus ctrl+plus ctrl+plus ctrl+minus
IN="in:$(calc "$L_W / 2"):$(calc "$L_H / 2")"
wait_zoomed left "$PATTERN" "$IN" "$IN" "$IN" "$IN" "${IN/in/out}"
wait_zoomed right "$RESULT" "$IN" "$IN" "$IN" "$IN" "${IN/in/out}"
keys "$MAIN" ctrl+0
expect_whole_again "Ctrl + 0"

# Opening again returns to the whole view (the picture zoomed first).
keys "$MAIN" ctrl+plus ctrl+plus ctrl+plus
open_file "$PATTERN"
away
wait_pane left "$PATTERN"
wait_pane right "$RESULT"

close_box "$MAIN"
wait_lumivex_exit
