#!/usr/bin/env bash
# Under a window manager (openbox) at Qt's scale 2 on a 1920 x 1080 screen: the window with the
# manager's frame (title bar and borders) lies inside the screen, not only its client area,
# and stays usable.
LUMIVEX_GUI_SCREEN=1920x1080x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

command -v openbox >/dev/null || fail "openbox is missing (scripts/setup.sh installs it)"
openbox --sm-disable >"$ARTIFACTS/openbox.log" 2>&1 &
wait_for 10 "openbox to manage the screen" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window"
SCREEN_W=1920 SCREEN_H=1080

# frame ID: the frame's rectangle from the client's place and _NET_FRAME_EXTENTS, in
# FX FY FW FH; false while the window manager has not framed the window.
frame() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    local left right top bottom
    IFS=, read -r left right top bottom <<<"$extents"
    geometry "$1"
    FX=$((GX - left)) FY=$((GY - top)) FW=$((GW + left + right)) FH=$((GH + top + bottom))
}
frame_fits() {
    frame "$1" && ((FX >= 0 && FY >= 0 && FX + FW <= SCREEN_W && FY + FH <= SCREEN_H))
}

LV_SCALE=2 start_lumivex
deadline=$(deadline_in 10)
until frame "$MAIN"; do
    past "$deadline" && fail "openbox did not frame the window"
    sleep 0.1
done
# Framed: the program fits the frame at once, as its next configuration arrives.
deadline=$(deadline_in 10)
until frame_fits "$MAIN"; do
    past "$deadline" && fail "the frame (${FW}x$FH at $FX,$FY) runs past the ${SCREEN_W}x$SCREEN_H screen"
    sleep 0.1
done
shot framed >/dev/null
log "ok: the frame ${FW}x$FH at $FX,$FY lies inside the screen (client ${GW}x$GH at $GX,$GY)"
keys "$MAIN" Escape
wait_lumivex_exit
