#!/usr/bin/env bash
# The histogram comparison window: Ctrl+H opens it beside the main window; it redraws after
# each command while the main window goes on taking commands; Esc and its close box close it
# and nothing else; it comes back at the size and place it had, also in the next run.
# Room for the main window below the comparison window at its first size.
export LUMIVEX_GUI_SCREEN=1600x1200x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
make_photo "$PHOTO" a
TITLE=直方图对比

# window_crop ID OUT: the window's pixels from a screenshot.
window_crop() {
    geometry "$1"
    shot compare >/dev/null
    run 10 convert "$LAST_SHOT" -crop "${GW}x$GH+$GX+$GY" +repage "$2"
}

shows_colour() { # FILE COLOUR: true when some pixels of the picture have exactly that colour
    local share
    share=$(timeout 20 convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" \
        -colorspace Gray -format '%[fx:mean]' info:) || return 1
    ! le "$share" 0.0001
}

differ() { # A B: true when the two pictures differ in any pixel
    local count
    count=$(timeout 20 compare -metric AE "$1" "$2" null: 2>&1 >/dev/null || true)
    [ "${count%% *}" != 0 ]
}

# wait_redrawn ID BEFORE OUT: waits until the window no longer shows BEFORE; its pixels in OUT.
wait_redrawn() {
    local deadline
    deadline=$(deadline_in 10)
    while :; do
        window_crop "$1" "$3"
        differ "$2" "$3" && break
        past "$deadline" && fail "the comparison window was not redrawn"
        sleep 0.2
    done
    log "ok: the comparison window was redrawn"
}

run_command() { # TEXT: a command from the menu; its result reaches the right pane
    rm -f "$RESULT"
    menu_command "$1"
    wait_result 10
    wait_pane right "$RESULT"
}

open_compare() {
    keys "$MAIN" ctrl+h
    COMPARE=$(wait_window "$TITLE" 10)
    log "comparison window $COMPARE"
}

start_lumivex
run 5 xdotool windowmove "$MAIN" 530 600
wait_for 5 "the main window to move" bash -c "xwininfo -id $MAIN | grep -q 'upper-left X:  530'"
measure_layout

# Before any open the key meets the guard, as the histogram buttons do.
keys "$MAIN" ctrl+h
expect_guard "comparison window"

open_file "$PHOTO"
wait_pane left "$PHOTO"
open_compare
# The first frame: the source's histogram in its colour.
deadline=$(deadline_in 10)
until window_crop "$COMPARE" "$WORK/source-only.png" && shows_colour "$WORK/source-only.png" "rgb(31,119,180)"; do
    past "$deadline" && fail "the comparison window does not show the source's histogram"
    sleep 0.2
done
log "ok: the comparison window shows the source's histogram"

run_command RGB转灰度
wait_redrawn "$COMPARE" "$WORK/source-only.png" "$WORK/grey.png"
cp "$LAST_SHOT" "$ARTIFACTS/grey-compare.png"

run_command 直方图均衡化
wait_redrawn "$COMPARE" "$WORK/grey.png" "$WORK/equalized.png"
cp "$LAST_SHOT" "$ARTIFACTS/equalized-compare.png"

# The same command gives the same figures: the window shows the state, not its history.
run_command RGB转灰度
deadline=$(deadline_in 10)
until window_crop "$COMPARE" "$WORK/grey-again.png" && ! differ "$WORK/grey.png" "$WORK/grey-again.png"; do
    past "$deadline" && fail "the comparison window does not show the grey result again"
    sleep 0.2
done
log "ok: after RGB转灰度 again the window shows what it showed after the first"

# Esc closes the window only; the main window goes on.
keys "$COMPARE" Escape
wait_window_gone "$COMPARE" 5
alive "$LV_PID" || fail "Esc in the comparison window ended the program"
run_command 均值滤波
log "ok: Esc closed the comparison window and the main window answers"

# It comes back on the key, showing the newest result, where it was; then moved and resized,
# it is closed by its close box.
geometry "$MAIN" >/dev/null
open_compare
window_crop "$COMPARE" "$WORK/mean.png"
differ "$WORK/grey.png" "$WORK/mean.png" || fail "the reopened window shows an old result"
run 5 xdotool windowmove "$COMPARE" 40 60
run 5 xdotool windowsize "$COMPARE" 900 640
wait_for 5 "the comparison window to move" bash -c "xwininfo -id $COMPARE | grep -q 'upper-left X:  40'"
wait_for 5 "the comparison window to be resized" bash -c "xwininfo -id $COMPARE | grep -q 'Width: 900'"
shot moved >/dev/null
close_box "$COMPARE"
wait_window_gone "$COMPARE" 5
alive "$LV_PID" || fail "the close box of the comparison window ended the program"
run_command RGB转灰度
log "ok: the close box closed the comparison window and the main window answers"

close_box "$MAIN"
wait_lumivex_exit 10

# The next run opens it at the size and place it was left at.
start_lumivex
open_file "$PHOTO"
wait_pane left "$PHOTO"
open_compare
wait_for 5 "the comparison window's place" bash -c "xwininfo -id $COMPARE | grep -q 'upper-left X:  40'"
geometry "$COMPARE"
[ "$GX" = 40 ] && [ "$GY" = 60 ] && [ "$GW" = 900 ] && [ "$GH" = 640 ] ||
    fail "the comparison window is at $GX,$GY ${GW}x$GH, not 40,60 900x640"
log "ok: the comparison window kept its size and place across runs"
close_box "$MAIN"
wait_lumivex_exit 10
viewable "$COMPARE" && fail "the comparison window outlived the program"
log "ok: closing the main window closes the comparison window"
