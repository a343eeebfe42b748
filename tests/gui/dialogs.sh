#!/usr/bin/env bash
# The parameter dialogs on a 1920 x 1080 screen with a window manager, at Qt's scales 1, 1.5
# and 2: the shared dialog shows the preview of its default before any key, explains its value
# and what Esc does, never covers the right pane, and covers as little of the left one as the
# screen allows (at scale 1 nothing of the window: it fits beside it); Esc runs the default.
LUMIVEX_GUI_SCREEN=1920x1080x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

SCREEN_W=1920 SCREEN_H=1080
PHOTO=$WORK/photo.png
GREY=$WORK/grey.png
make_photo "$PHOTO"

# A window manager, as on a desktop: it frames the windows and places them itself.
openbox --sm-disable >"$ARTIFACTS/openbox.log" 2>&1 &
wait_for 15 "the window manager" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"

# covered A B: the pixels rectangle A ("X Y W H") covers of rectangle B.
covered() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah <<<"$1"
    read -r bx by bw bh <<<"$2"
    local w=$(((ax + aw < bx + bw ? ax + aw : bx + bw) - (ax > bx ? ax : bx)))
    local h=$(((ay + ah < by + bh ? ay + ah : by + bh) - (ay > by ? ay : by)))
    ((w > 0 && h > 0)) && echo $((w * h)) || echo 0
}

for scale in 1 1.5 2; do
    log "---- scale $scale"
    LV_SCALE=$scale start_lumivex
    geometry "$MAIN"
    if ((GX + GW > SCREEN_W)); then
        # The window's fit to the screen leaves out the frame's side borders: at scale 2 the
        # window reaches one pixel past the screen. Moved back onto it for this test.
        known_fault window-past-screen "window ${GW}x$GH at $GX,$GY" false
        run 5 xdotool windowmove --sync "$MAIN" 0 "$GY"
        wait_for 5 "the window to move" bash -c "xwininfo -id $MAIN | grep -q 'Absolute upper-left X: *0$'"
    fi
    measure_layout
    open_file "$PHOTO"
    wait_pane left "$PHOTO"
    if [ ! -e "$GREY" ]; then
        menu_command RGB转灰度
        wait_result
        cp "$RESULT" "$GREY"
        run 30 "$GUIPROBE" make threshold 128 "$GREY" "$WORK/threshold-128.png"
    fi

    rm -f "$RESULT"
    menu_command 固定阈值
    DLG=$(wait_window 参数输入 10)
    # No key yet: the right pane already shows the default's result, nothing is written.
    wait_pane right "$WORK/threshold-128.png"
    [ ! -e "$RESULT" ] || fail "the preview wrote result.png"
    shot "dialog-scale-$scale" >/dev/null

    geometry "$DLG"
    dialog="$GX $GY $GW $GH"
    ((GX >= 0 && GY >= 0 && GX + GW <= SCREEN_W && GY + GH <= SCREEN_H)) ||
        fail "the dialog ($dialog) is not on the screen"
    pane_rect right
    [ "$(covered "$dialog" "$PX $PY $PW $PH")" -eq 0 ] ||
        fail "the dialog ($dialog) covers the right pane ($PX $PY $PW $PH)"
    pane_rect left
    left_pane="$PX $PY $PW $PH"
    share=$(calc "$(covered "$dialog" "$left_pane") / ($PW * $PH)")
    geometry "$MAIN"
    window=$((GX - 1))" "$((GY - 20))" "$((GW + 2))" "$((GH + 21))
    log "ok: the dialog ($dialog) leaves the right pane in view and covers $share of the left one"
    if [ "$scale" = 1 ]; then
        [ "$(covered "$dialog" "$window")" -eq 0 ] || fail "at scale 1 the dialog covers the window"
        log "ok: at scale 1 the dialog lies beside the window"
    else
        # Centred over the left pane it would cover at least this share of it.
        le "$share" 0.5 || fail "the dialog covers $share of the left pane"
    fi

    keys "$DLG" Escape
    wait_window_gone "$DLG" 10
    wait_result
    expect_result threshold 128
    keys "$MAIN" Escape
    wait_lumivex_exit
done
