#!/usr/bin/env bash
# The keyboard alone: F10 or Alt and the arrows run a command, a value typed as soon as a
# parameter dialog opens is taken (full-width digits too), Esc leaves the menu bar without
# ending the program, and the save dialog gives a bare name the selected type's extension.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
GREY=$WORK/grey.png
make_photo "$PHOTO"

start_lumivex
measure_layout
open_file "$PHOTO"
wait_pane left "$PHOTO"

# menu_keys KEY...: the keys on the main window, from a menu bar without focus.
menu_keys() {
    rm -f "$RESULT"
    log "keys: $*"
    keys "$MAIN" "$@"
}

# F10 highlights the first title; Down opens its menu on the first item; Return runs it.
menu_keys F10 Down Return
wait_result
read -r max count mean < <("$GUIPROBE" grey "$PHOTO" "$RESULT")
[ "$max" -le 1 ] || fail "F10 Down Return did not give the grey image (up to $max)"
cp "$RESULT" "$GREY"
log "ok: F10, Down, Return ran RGB转灰度"

# Alt alone, Right to "形态学处理", Down to "腐蚀": the dialog takes a digit typed at once.
menu_keys alt Right Down Return
DLG=$(wait_window 参数输入 10)
focus "$DLG"
run 10 xdotool type --delay 60 1
shot typed-at-once >/dev/null
keys "$DLG" Return
wait_window_gone "$DLG" 10
wait_result
expect_result erode 1

# "图像分割" > "阈值分割" > "固定阈值", with a full-width value.
menu_keys F10 Right Right Down Right Return
DLG=$(wait_window 参数输入 10)
type_text "$DLG" "１００"
keys "$DLG" Return
wait_window_gone "$DLG" 10
wait_result
expect_result threshold 100

# Esc steps out of the menu and off the menu bar; the program goes on, and the menu works.
menu_keys F10 Down Escape Escape
menu_keys alt Escape
menu_keys F10 Down Down Return
wait_result
viewable "$MAIN" || fail "Esc on the menu bar closed the main window"
log "ok: Esc left the menu bar and the program went on"

# The save dialog: the bmp type chosen, a bare name typed; the file is a BMP named .bmp.
press_button save
dialog=$(wait_window 保存图像 10)
keys "$dialog" ctrl+a
type_text "$dialog" "$WORK/结果"
# The type list is the last row, under the name; in it Down chooses "bmp file(*.bmp)", Return
# closes it and Return again saves.
geometry "$dialog"
click "$((GX + GW * 2 / 5))" "$((GY + GH - 24))"
sleep 0.5
run 10 xdotool key --delay 150 Down Return
shot save-bmp-type >/dev/null
keys "$dialog" Return
wait_window_gone "$dialog" 10
wait_for 10 "the saved file" test -s "$WORK/结果.bmp"
[ "$(head -c 2 "$WORK/结果.bmp")" = BM ] || fail "结果.bmp is not a BMP file"
[ ! -e "$WORK/结果.jpg" ] || fail "the bare name was saved as 结果.jpg too"
read -r max count mean < <("$GUIPROBE" same "$WORK/结果.bmp" "$RESULT")
[ "$max" -eq 0 ] || fail "the saved BMP differs from the result ($count values, up to $max)"
log "ok: a bare name with the bmp type was saved as 结果.bmp"

keys "$MAIN" Escape
wait_lumivex_exit 10
