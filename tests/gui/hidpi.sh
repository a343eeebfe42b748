#!/usr/bin/env bash
# A high-resolution screen (1920 x 1080) at Qt's scales 1, 1.5 and 2: the window fits the
# screen at its first and smallest size, its panes keep their frames and the layout its
# proportions, and the window works as at any scale.
LUMIVEX_GUI_SCREEN=1920x1080x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
make_photo "$PHOTO"
SCREEN_W=1920 SCREEN_H=1080

# min_size ID: the smallest size the window asks the window manager for, as "W H".
min_size() {
    xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size/ { print $(NF - 2), $NF }'
}

for scale in 1 1.5 2; do
    log "---- scale $scale"
    LV_SCALE=$scale start_lumivex
    measure_layout # fails when a pane's frame misses a line
    shot "scale-$scale" >/dev/null
    ((WIN_X >= 0 && WIN_Y >= 0 && WIN_X + WIN_W <= SCREEN_W && WIN_Y + WIN_H <= SCREEN_H)) ||
        fail "the window (${WIN_W}x$WIN_H at $WIN_X,$WIN_Y) is not on the screen"
    read -r min_w min_h < <(min_size "$MAIN")
    [ "$min_w $min_h" = "$WIN_W $WIN_H" ] || fail "smallest size ${min_w}x$min_h, first ${WIN_W}x$WIN_H"
    log "ok: window ${WIN_W}x$WIN_H on the screen, also its smallest size"
    ((L_W == R_W && L_H == R_H)) || fail "the panes differ: ${L_W}x$L_H and ${R_W}x$R_H"
    ((R_X + R_W <= WIN_W && L_Y + L_H <= WIN_H)) || fail "the right pane leaves the window"
    if [ "$scale" = 1 ]; then
        PANE_RATIO=$(calc "$L_W / $L_H") LEFT_SHARE=$(calc "$L_X / $WIN_W")
        check_near "window width at scale 1" "$WIN_W" "608 * $SX" 2
    else
        check_near "pane width / height" "$L_W / $L_H" "$PANE_RATIO" 0.02
        check_near "left pane x / window width" "$L_X / $WIN_W" "$LEFT_SHARE" 0.01
    fi
    # Usable as at any scale: the open button, a command, both panes, the result button.
    open_and_run "$PHOTO" RGB转灰度
    keys "$MAIN" Escape
    wait_lumivex_exit
done
