#!/usr/bin/env bash
# The histogram buttons: the guard before any open; "histImage" at 512 x 300 showing the
# histogram of the opened picture (left) and of result.png (right); closing it with its close
# box, or a key pressed in it, ends the wait and the main window answers again; closing the
# main window with its close
# box ends the process, also while a histogram wait is still open.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
make_photo "$PHOTO" a

# Without a window manager "histImage" appears at the screen's top-left corner; move the main
# window out of its way so that both can be seen and clicked.
start_main_window() {
    start_lumivex
    run 5 xdotool windowmove "$MAIN" 530 420
    wait_for 5 "the main window to move" bash -c "xwininfo -id $MAIN | grep -q 'upper-left X:  530'"
    measure_layout
}

# show_histogram BUTTON GREY: the window appears at 512 x 300 and shows GREY's histogram.
show_histogram() {
    press_button "$1"
    HIST=$(wait_window histImage 10)
    geometry "$HIST"
    if [ "$GW" != 512 ] || [ "$GH" != 300 ]; then fail "histImage is ${GW}x$GH, not 512x300"; fi
    log "ok: histImage is 512 x 300"
    run 20 "$GUIPROBE" histogram "$2" "$WORK/expected-histogram.png"
    local deadline d
    deadline=$(deadline_in 5)
    while :; do
        shot "histogram-$1" >/dev/null
        d=$("$GUIPROBE" pane "$LAST_SHOT" "$GX" "$GY" 512 300 "$WORK/expected-histogram.png")
        le "$d" 1 && break
        past "$deadline" && fail "histImage does not show the histogram (difference $d)"
        sleep 0.2
    done
    log "ok: histImage shows the histogram of $(basename "$2") (difference $d)"
}

# The main window answers: a command runs and its result reaches the right pane.
main_window_answers() {
    rm -f "$RESULT"
    menu_command "$1"
    wait_result 10
    wait_pane right "$RESULT"
    log "ok: the main window answers ($1)"
}

close_histogram_by_box() {
    close_box "$HIST"
    closes_within "$HIST" 3 || fail "histImage stayed open after its close box"
    log "ok: the close box closed histImage"
}

# A key pressed in "histImage" reaches it (the wait ends; the window stays, as after any wait)
# and the main window goes on answering.
end_wait_by_key() {
    run 5 xdotool key --window "$HIST" q
    main_window_answers "$1"
    viewable "$HIST" || fail "histImage closed on a key"
    log "ok: after a key in histImage it stays open and the main window answers"
}

start_main_window
press_button hist_src
expect_guard "left histogram"
press_button hist_dst
expect_guard "right histogram"
[ -z "$(program_windows | grep -vx "$MAIN" || true)" ] || fail "a window stayed open after the guard"

open_file "$PHOTO"
wait_pane left "$PHOTO"
main_window_answers RGB转灰度
cp "$RESULT" "$WORK/grey.png"

show_histogram hist_src "$WORK/grey.png"
close_histogram_by_box
main_window_answers 直方图均衡化

# The right button reads result.png: the equalized image now.
cp "$RESULT" "$WORK/equalized.png"
show_histogram hist_dst "$WORK/equalized.png"
close_histogram_by_box
main_window_answers RGB转灰度

# A second histogram after the close shows the window again; a key ends its wait.
show_histogram hist_src "$WORK/grey.png"
end_wait_by_key 直方图均衡化

close_box "$MAIN"
wait_lumivex_exit 10
viewable "$HIST" && fail "histImage outlived the program"

# Closing the main window while a histogram wait is open ends the process.
start_main_window
open_file "$PHOTO"
wait_pane left "$PHOTO"
show_histogram hist_src "$WORK/grey.png"
close_box "$MAIN"
wait_lumivex_exit 10
