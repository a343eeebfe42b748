#!/usr/bin/env bash
# Open, grey, save: the guard before any open; opening through the real file dialog (also a
# Chinese name with blanks); "RGB转灰度" from the menu; both panes against the expected
# pictures; saving the grey result as PNG and as JPEG and decoding both.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
CHINESE="$WORK/图片 目录/风景 照片.jpg"
BMP=$WORK/photo.bmp
OUT="$WORK/输出 目录"
make_photo "$PHOTO" a
make_photo "$CHINESE" b
run 30 convert "$PHOTO" "BMP3:$BMP"
mkdir -p "$OUT"

start_lumivex
measure_layout

press_button save
expect_guard save
menu_command RGB转灰度
expect_guard RGB转灰度
[ ! -e "$RESULT" ] || fail "a command before any open wrote result.png"

# grey_result PHOTO: runs "RGB转灰度" and checks result.png and the right pane.
grey_result() {
    rm -f "$RESULT"
    menu_command RGB转灰度
    wait_result
    local info max count mean
    info=$("$GUIPROBE" info "$RESULT")
    [ "$info" = "640 400 1" ] || fail "result.png is $info, not a 640 x 400 grey image"
    read -r max count mean < <("$GUIPROBE" grey "$1" "$RESULT")
    [ "$max" -le 1 ] || fail "grey result differs from the luma of $(basename "$1") by up to $max ($count pixels)"
    log "ok: result.png is the grey image of $(basename "$1") (largest difference $max)"
    wait_pane right "$RESULT"
}

open_file "$PHOTO"
wait_pane left "$PHOTO"

# Open, then Esc in the file dialog: the picture stays.
press_button open
dialog=$(wait_window 打开 10)
keys "$dialog" Escape
wait_window_gone "$dialog" 10
wait_pane left "$PHOTO" 3
log "ok: a cancelled open changed nothing"

# Save before any command: there is nothing to save; a message says so, no save dialog.
press_button save
box=$(wait_new_window 10 "$MAIN")
title=$(window_title "$box")
[ "$title" != 保存图像 ] || fail "the save dialog opened although there is no result"
shot nothing-to-save >/dev/null
keys "$box" Return
wait_window_gone "$box" 5
log "ok: save without a result says so (\"$title\")"

grey_result "$PHOTO"
pane_diff right "$PHOTO"
le 10 "$PANE_DIFF" || fail "the comparison cannot tell the grey result from the photo ($PANE_DIFF)"

open_file "$CHINESE"
wait_pane left "$CHINESE"
pane_shows right "$RESULT" || fail "opening a picture changed the right pane ($PANE_DIFF)"
log "ok: opening left the right pane as it was"
grey_result "$CHINESE"
cp "$RESULT" "$WORK/grey.png"

save_file "$OUT/结果 图.png"
wait_for 10 "the saved PNG" test -s "$OUT/结果 图.png"
info=$("$GUIPROBE" info "$OUT/结果 图.png")
[ "$info" = "640 400 1" ] || fail "the saved PNG is $info, not the 640 x 400 grey result"
read -r max count mean < <("$GUIPROBE" same "$OUT/结果 图.png" "$WORK/grey.png")
[ "$max" -eq 0 ] || fail "the saved PNG differs from the result ($count values, up to $max)"
log "ok: the saved PNG holds the result's own pixels"

# Saving over an existing file asks first; Esc there and in the dialog leaves the file alone.
before=$(digest "$OUT/结果 图.png")
press_button save
dialog=$(wait_window 保存图像 10)
keys "$dialog" ctrl+a
type_text "$dialog" "$OUT/结果 图.png"
keys "$dialog" Return
box=$(wait_new_window 10 "$MAIN" "$dialog")
shot overwrite-question >/dev/null
log "overwrite question \"$(window_title "$box")\""
keys "$box" Escape
wait_window_gone "$box" 5
viewable "$dialog" || fail "the save dialog closed after the overwrite question was declined"
keys "$dialog" Escape
wait_window_gone "$dialog" 10
[ "$(digest "$OUT/结果 图.png")" = "$before" ] || fail "a declined overwrite changed the file"
log "ok: the save dialog asks before replacing a file"

# An extension no encoder knows: a message, nothing written.
save_file "$OUT/out.xyz"
box=$(wait_new_window 10 "$MAIN")
shot unknown-extension >/dev/null
log "message \"$(window_title "$box")\" for out.xyz"
keys "$box" Return
wait_window_gone "$box" 5
[ ! -e "$OUT/out.xyz" ] || fail "out.xyz was written"
log "ok: out.xyz refused with a message"

save_file "$OUT/结果.jpg"
wait_for 10 "the saved JPEG" test -s "$OUT/结果.jpg"
[ "$(head -c 3 "$OUT/结果.jpg" | od -An -tx1 | tr -d ' ')" = ffd8ff ] || fail "结果.jpg is not a JPEG file"
info=$("$GUIPROBE" info "$OUT/结果.jpg")
[ "$info" = "640 400 1" ] || fail "the saved JPEG is $info, not the 640 x 400 grey result"
read -r max count mean < <("$GUIPROBE" same "$OUT/结果.jpg" "$WORK/grey.png")
le "$mean" 2 || fail "the saved JPEG is far from the result (mean difference $mean)"
log "ok: the saved JPEG decodes to the result (mean difference $mean)"

open_file "$BMP"
wait_pane left "$BMP"

keys "$MAIN" Escape
wait_lumivex_exit 10
