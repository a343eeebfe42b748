#!/usr/bin/env bash
# The panes' geometry at Qt's scales 1, 1.5 and 2 under a window manager: "保持宽高比" from a
# pane's menu keeps a circle round (within 1 %) in both panes, and is remembered at the next
# start; "实际像素 (1:1)" (Ctrl+1, and from the right pane's menu) shows one picture pixel per
# screen pixel in both linked panes.
LUMIVEX_GUI_SCREEN=1920x1080x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_window_manager

CIRCLE=$WORK/circle.png # wide, so that the stretched view makes it an ellipse
run 10 convert -size 900x300 xc:white -fill black -draw "circle 450,150 450,20" \
    -type TrueColor "PNG24:$CIRCLE"
PATTERN=$WORK/noise.png # larger than a pane at any scale; no two blocks alike
run 10 "$GUIPROBE" noise "$PATTERN" 2000 1500

# on_screen: at scale 2 the window is as wide as the screen, and openbox places it one pixel
# to the right (its border): back to the screen's edge, so that the screenshots hold it whole.
on_screen() {
    geometry "$MAIN"
    ((GX >= 0 && GX + GW <= 1920)) && return
    run 5 xdotool windowmove --sync "$MAIN" 0 "$GY"
    wait_for 5 "the window on the screen" bash -c "xwininfo -id $MAIN | grep -q 'Absolute upper-left X:  0'"
}

# away: the pointer leaves both panes (no readout, no cross).
away() {
    geometry "$MAIN"
    run 5 xdotool mousemove "$((GX + 10))" "$((GY + GH - 10))"
}

# pane_menu SIDE KEY...: opens the pane's menu at its middle and picks an item with the keys.
pane_menu() {
    local side=$1
    shift
    pane_rect "$side"
    local before deadline
    before=$(program_windows | wc -l)
    run 5 xdotool mousemove "$((PX + PW / 3))" "$((PY + PH / 2))" click 3
    deadline=$(deadline_in 10)
    until [ "$(program_windows | wc -l)" -gt "$before" ]; do
        past "$deadline" && fail "the $side pane's menu did not open"
        sleep 0.05
    done
    run 10 xdotool key --delay 80 "$@"
}

# aspect SIDE: the width / height of the circle's dark area in the pane, in ASPECT.
aspect() {
    pane_rect "$1"
    shot "circle-$1" >/dev/null
    local w h
    read -r w h < <("$GUIPROBE" roundness "$LAST_SHOT" "$PX" "$PY" "$PW" "$PH") ||
        fail "no circle in the $1 pane"
    ASPECT=$(calc "$w / $h")
}

wait_round() { # SIDE
    local deadline
    deadline=$(deadline_in 10)
    until aspect "$1" && near "$ASPECT" 1 0.01; do
        past "$deadline" && fail "the circle in the $1 pane is not round ($ASPECT)"
        sleep 0.2
    done
    log "ok: the circle in the $1 pane is round (width / height $ASPECT)"
}

wait_one_to_one() { # SIDE IMAGE
    local deadline fraction dx dy
    deadline=$(deadline_in 10)
    while :; do
        pane_rect "$1"
        shot "one-to-one-$1" >/dev/null
        read -r fraction dx dy < <("$GUIPROBE" onetoone "$LAST_SHOT" "$PX" "$PY" "$PW" "$PH" "$2")
        le 0.999 "$fraction" && break
        past "$deadline" && fail "the $1 pane is not at 1:1 ($fraction equal at $dx,$dy)"
        sleep 0.2
    done
    log "ok: the $1 pane shows one picture pixel per screen pixel ($fraction, offset $dx,$dy)"
}

# wait_pattern: the left pane shows the noise, stretched. Its pixels differ from their
# neighbours, so two ways of scaling it may differ by some levels; the circle, its
# predecessor, by far more.
wait_pattern() {
    local deadline
    deadline=$(deadline_in 10)
    until pane_diff left "$PATTERN" && le "$PANE_DIFF" 40; do
        past "$deadline" && fail "the left pane does not show the noise (difference $PANE_DIFF)"
        sleep 0.2
    done
    log "ok: the left pane shows the noise (difference $PANE_DIFF)"
}

for scale in ${GEOMETRY_SCALES:-1 1.5 2}; do
    log "---- scale $scale"
    rm -rf "$HOME/.config"
    LV_SCALE=$scale start_lumivex
    on_screen
    measure_layout
    open_file "$CIRCLE"
    wait_pane left "$CIRCLE"
    away
    aspect left
    near "$ASPECT" 1 0.2 && fail "the stretched view should not keep the circle round ($ASPECT)"
    log "ok: stretched by default (width / height $ASPECT)"

    pane_menu left Up Up Return # "保持宽高比", the last but one item
    away
    wait_round left
    rm -f "$RESULT"
    menu_command RGB转灰度
    wait_result
    away
    wait_round right

    if [ "$scale" = 1 ]; then
        keys "$MAIN" Escape
        wait_lumivex_exit
        start_lumivex
        on_screen
        measure_layout
        open_file "$CIRCLE"
        away
        wait_round left
        log "ok: the choice is remembered"
    fi
    pane_menu right Up Up Return # back to the stretched view
    away
    wait_pane left "$CIRCLE"

    open_file "$PATTERN"
    wait_pattern
    away
    keys "$MAIN" ctrl+1
    wait_one_to_one left "$PATTERN"
    rm -f "$RESULT"
    menu_command RGB转灰度
    wait_result
    away
    wait_one_to_one right "$RESULT"
    wait_one_to_one left "$PATTERN"

    # From the right pane's menu, after the whole view: both panes again.
    keys "$MAIN" ctrl+0
    wait_pattern
    pane_menu right Up Return # "实际像素 (1:1)", the last item
    away
    wait_one_to_one right "$RESULT"
    wait_one_to_one left "$PATTERN"

    keys "$MAIN" Escape
    wait_lumivex_exit
done
