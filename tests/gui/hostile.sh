#!/usr/bin/env bash
# Hostile files in the real program: a TIFF named .jpg and a PNG declaring 210 megapixels are
# refused with a message and change nothing: the left pane keeps the photo, the result stays;
# a "result.png" declaring 30000 x 30000 is refused by the result histogram; the save then
# writes the result the right pane shows. Peak memory stays small throughout.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
TIFF=$WORK/picture.jpg
BOMB=$WORK/bomb.png
make_photo "$PHOTO" a
run 30 convert "$PHOTO" -compress zip "TIFF:$TIFF"
# png_bomb PATH WIDTH HEIGHT: a few hundred bytes whose header declares WIDTH x HEIGHT RGB.
png_bomb() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(bytes(4096))) + chunk(b"IEND", b""))
PY
}
png_bomb "$BOMB" 15000 14000

start_lumivex
measure_layout

# refused FILE: the message box shows; after it both panes are as they were, the result kept.
refused() {
    local box
    box=$(wait_window 提示 10)
    shot "refused-$(basename "$1")" >/dev/null
    keys "$box" Return
    wait_window_gone "$box" 5
    pane_shows left "$PHOTO" || fail "the left pane changed ($PANE_DIFF)"
    pane_shows right "$WORK/grey.png" || fail "the right pane changed ($PANE_DIFF)"
    [ "$(digest "$RESULT")" = "$(digest "$WORK/grey.png")" ] || fail "result.png changed"
    log "ok: $(basename "$1") refused; the photo and the result kept"
}

open_file "$PHOTO"
wait_pane left "$PHOTO"
rm -f "$RESULT"
menu_command RGB转灰度
wait_result
cp "$RESULT" "$WORK/grey.png"
wait_pane right "$WORK/grey.png"

open_file "$TIFF"
refused "$TIFF"
open_file "$BOMB"
refused "$BOMB"

# A result file of 30000 x 30000 from elsewhere: the result histogram refuses it.
png_bomb "$RESULT" 30000 30000
press_button hist_dst
box=$(wait_window 错误 10)
shot result-refused >/dev/null
keys "$box" Return
wait_window_gone "$box" 5
log "ok: the oversized result.png was refused by the result histogram"

# What is saved is what the right pane shows.
save_file "$WORK/saved.png"
wait_for 10 "the saved PNG" test -s "$WORK/saved.png"
read -r max count mean < <("$GUIPROBE" same "$WORK/saved.png" "$WORK/grey.png")
[ "$max" -eq 0 ] || fail "the saved file is not the shown result ($count values, up to $max)"
log "ok: the save wrote the result the right pane shows"

peak=$(awk '/VmHWM/ {print $2}' "/proc/$LV_PID/status")
log "peak resident memory ${peak} kB"
((peak < 600000)) || fail "peak resident memory ${peak} kB: a decoder ran on a refused file"

keys "$MAIN" Escape
wait_lumivex_exit 10
