#!/usr/bin/env bash
# Every menu command: each runs from its menu item, writes result.png and the right pane shows
# it. The parameter dialogs with typed values, untouched, with Esc, with the close box, and
# with a refused entry (a message appears and the dialog stays). Typed values are checked
# against plain per-pixel computations on the grey image.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
GREY=$WORK/grey.png
make_photo "$PHOTO" a

start_lumivex
measure_layout
open_file "$PHOTO"
wait_pane left "$PHOTO"

# check_result CHANNELS: result.png is a new 640 x 400 image with that many channels, and the
# right pane shows it.
check_result() {
    wait_result
    local info
    info=$("$GUIPROBE" info "$RESULT")
    [ "$info" = "640 400 $1" ] || fail "result.png is \"$info\", expected \"640 400 $1\""
    wait_pane right "$RESULT"
}

# plain_command TEXT CHANNELS: a command without a dialog.
plain_command() {
    rm -f "$RESULT"
    menu_command "$1"
    check_result "$2"
    local extra
    extra=$(program_windows | grep -vx "$MAIN" || true)
    [ -z "$extra" ] || fail "$1 left a window open: $(window_title "$extra")"
}

# levels_at_most N: a black-and-white result.
levels_at_most() {
    local n
    n=$("$GUIPROBE" levels "$RESULT")
    [ "$n" -le "$1" ] || fail "result.png has $n grey levels, expected at most $1"
}

# open_dialog TEXT CAPTION: runs the command and waits for its parameter dialog, in DLG.
open_dialog() {
    rm -f "$RESULT"
    menu_command "$1"
    DLG=$(wait_window "$2" 10)
    log "dialog \"$2\" is up"
}

# fill VALUE...: types the values into the dialog's edits in tab order (the first edit has the
# focus when the dialog opens; Tab goes on to the next one).
fill() {
    local value next=""
    focus "$DLG"
    for value in "$@"; do
        [ -z "$next" ] || run 5 xdotool key Tab
        next=1
        run 5 xdotool key ctrl+a
        if [ -n "$value" ]; then
            run 30 xdotool type --delay 60 -- "$value"
        else
            run 5 xdotool key BackSpace
        fi
    done
    shot "typed" >/dev/null
}

# confirm: Return presses the default button "确定"; the dialog closes.
confirm() {
    keys "$DLG" Return
    wait_window_gone "$DLG" 10
}

# refused: after Return on a bad entry a message appears, and once it is dismissed the dialog
# is still open and nothing has run.
refused() {
    keys "$DLG" Return
    local box
    box=$(wait_new_window 10 "$MAIN" "$DLG")
    shot "refusal" >/dev/null
    log "refusal message \"$(window_title "$box")\""
    keys "$box" Return
    wait_window_gone "$box" 5
    viewable "$DLG" || fail "the dialog closed after a refused entry"
    [ ! -e "$RESULT" ] || fail "a refused entry ran the command"
    log "ok: the entry was refused and the dialog stayed open"
}

escape() {
    keys "$DLG" Escape
    wait_window_gone "$DLG" 10
}

close_by_box() {
    close_box "$DLG"
    wait_window_gone "$DLG" 10
}

# The grey image of the photo: the input of the checks below.
plain_command RGB转灰度 1
cp "$RESULT" "$GREY"

plain_command 直方图均衡化 1
n=$("$GUIPROBE" levels "$RESULT")
le 100 "$n" || fail "the equalized image has only $n grey levels"

open_dialog 线性变换 灰度线性变换
fill 2 10
confirm
check_result 1
expect_result linear 2 10

open_dialog 线性变换 灰度线性变换
fill 1.5 x
refused
escape
check_result 1
expect_result linear 1 -30

open_dialog 对数变换 灰度对数变换
fill 30
confirm
check_result 1
expect_result log 30

open_dialog 对数变换 灰度对数变换
fill ""
refused
close_by_box
check_result 1
expect_result log 40

open_dialog 伽马变换 灰度伽马变换
fill abc
refused
escape
check_result 1
expect_result gamma 0.5

open_dialog 伽马变换 灰度伽马变换
fill 2
confirm
check_result 1
expect_result gamma 2

open_dialog 腐蚀 参数输入
fill 1
confirm
check_result 1
expect_result erode 1

# Outside the command's range: refused in the dialog; Esc then runs with the default.
open_dialog 腐蚀 参数输入
fill -1
refused
escape
check_result 1
expect_result erode 3

open_dialog 膨胀 参数输入
confirm
check_result 1
expect_result dilate 3

open_dialog 固定阈值 参数输入
fill 2.5
refused
escape
check_result 1
expect_result threshold 128

open_dialog 固定阈值 参数输入
fill 100
confirm
check_result 1
expect_result threshold 100

plain_command 自适应阈值 1
levels_at_most 2

open_dialog 区域生长 参数输入
confirm
check_result 1
levels_at_most 2

plain_command Sobel算子 1
plain_command Canny算子 1
levels_at_most 2

for filter in 均值滤波 中值滤波 高斯滤波; do
    plain_command "$filter" 3
    read -r max count mean < <("$GUIPROBE" same "$RESULT" "$PHOTO")
    le "$mean" 8 || fail "$filter moved the picture too far from the photo (mean $mean)"
    [ "$count" -gt 0 ] || fail "$filter left the photo unchanged"
    log "ok: $filter smoothed the colour photo (mean difference $mean)"
done

# "边缘检测" on the menu bar is an item with no command: it does nothing.
before=$(digest "$RESULT")
geometry "$MAIN"
click "$((GX + TITLE_X[5]))" "$((GY + $(int "$(calc "$MENU / 2")")))"
sleep 1
extra=$(program_windows | grep -vx "$MAIN" || true)
[ -z "$extra" ] || fail "边缘检测 opened a window: $(window_title "$extra")"
[ "$(digest "$RESULT")" = "$before" ] || fail "边缘检测 changed result.png"
wait_pane right "$RESULT" 2
log "ok: 边缘检测 did nothing"

keys "$MAIN" Escape
wait_lumivex_exit 10
