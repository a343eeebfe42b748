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
