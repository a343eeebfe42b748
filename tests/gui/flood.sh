#!/usr/bin/env bash
# A JPEG of a megabyte of empty marker segments (262,144 of them: a decoder's cost grows with
# their square) is refused at once, through the open button and on the command line, and the
# window goes on working: the next photo opens and shows.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
FLOOD=$WORK/flood.jpg
make_photo "$PHOTO" a
# flood_jpeg PATH COUNT: a 64 x 64 JPEG with COUNT empty APP1 segments after its start marker.
flood_jpeg() {
    local small=$WORK/small.jpg
    run 30 convert -size 64x64 gradient:red-blue "$small"
    python3 - "$small" "$1" "$2" <<'PY'
import sys
small, path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(small, "rb").read()
with open(path, "wb") as out:
    out.write(data[:2] + b"\xff\xe1\x00\x02" * count + data[2:])
PY
}
flood_jpeg "$FLOOD" 262144

# refused_within SECONDS: the refusal comes within the time (from now); Return ends it.
refused_within() {
    local box start
    start=$(now_us)
    box=$(wait_window 提示 "$1")
    log "the refusal is up after $((($(now_us) - start) / 1000)) ms"
    shot refused >/dev/null
    keys "$box" Return
    wait_window_gone "$box" 5
}

start_lumivex "$FLOOD"
refused_within 10
alive "$LV_PID" || fail "lumivex ended"
log "ok: lumivex FILE refused the flood"
measure_layout

open_file "$PHOTO"
wait_pane left "$PHOTO"

press_button open
dialog=$(wait_window 打开 10)
type_text "$dialog" "$FLOOD"
keys "$dialog" Return
refused_within 10
log "ok: the open button refused the flood"

# The window goes on: the next open shows its picture.
open_file "$PHOTO"
wait_pane left "$PHOTO"

keys "$MAIN" Escape
wait_lumivex_exit 10
