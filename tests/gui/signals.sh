#!/usr/bin/env bash
# The program among other processes: result.png's temporaries that killed runs left are cleared
# at start, SIGTERM in the middle of writing result.png ends it as Esc does with the file whole,
# Qt's own options do not reach Qt, a file-size limit and a working folder in /proc give
# messages.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# noise_bmp PATH WIDTH HEIGHT: a colour picture of random pixels (its PNG barely compresses).
noise_bmp() {
    python3 - "$@" <<'PY'
import os, struct, sys
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
row = (width * 3 + 3) // 4 * 4
with open(path, "wb") as out:
    out.write(b"BM" + struct.pack("<IHHI", 54 + row * height, 0, 0, 54))
    out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, row * height, 2835, 2835, 0, 0))
    for _ in range(height):
        out.write(os.urandom(row))
PY
}

temporaries() { # the result's temporaries in the working folder
    find "$CWD" -maxdepth 1 -name '.result.png.*~' -printf '%f\n' | sort
}

# ---------------------------------------------------------------- stale temporaries
true &
dead=$!
wait "$dead"
for name in ".result.png.$dead-0~" ".照片.jpg.$dead-3~" ".result.png.$$-0~" \
    "result.png.$dead-0~" ".result.png.$dead-0" notes.txt; do
    echo partial >"$CWD/$name"
done
start_lumivex
measure_layout
[ ! -e "$CWD/.result.png.$dead-0~" ] || fail "the stale temporary .result.png.$dead-0~ is still there"
# Only result.png's own: a save's temporary goes to another folder, its live writer removes it.
for name in ".照片.jpg.$dead-3~" ".result.png.$$-0~" "result.png.$dead-0~" ".result.png.$dead-0" \
    notes.txt; do
    [ -e "$CWD/$name" ] || fail "$name was removed"
done
rm -f "$CWD/.result.png.$$-0~"
log "ok: the dead run's temporary of result.png is gone, a live one's and other files kept"

# ---------------------------------------------------------------- SIGTERM while writing
BIG=$WORK/big.bmp
noise_bmp "$BIG" 8000 6000
open_file "$BIG"
menu_command RGB转灰度
# Sent the moment the temporary appears; a write too quick to be seen still gets it then.
deadline=$(deadline_in 60)
caught=0
until [ -s "$RESULT" ]; do
    if [ -n "$(temporaries)" ]; then
        kill -TERM "$LV_PID"
        caught=1
        break
    fi
    past "$deadline" && fail "no result.png within 60 s"
    alive "$LV_PID" || fail "lumivex ended before writing"
done
[ "$caught" = 1 ] || kill -TERM "$LV_PID"
log "SIGTERM sent $([ "$caught" = 1 ] && echo "while result.png was written" || echo "after the write")"
wait_lumivex_exit 60
[ -z "$(temporaries)" ] || fail "left behind: $(temporaries)"
[ -f "$RESULT" ] || fail "no result.png: the write that had begun was not completed"
run 60 pngcheck -q "$RESULT" >/dev/null || fail "result.png is not a whole PNG"
read -r w h < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$RESULT")
[ "$w x $h" = "8000 x 6000" ] || fail "result.png is $w x $h"
log "ok: SIGTERM ended the program (status 0), result.png whole, no temporary"
rm -f "$RESULT" "$BIG"

# ---------------------------------------------------------------- Qt's options are not ours
status=0
"$LUMIVEX" -platform offscreen >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
[ "$status" = 2 ] || fail "lumivex -platform ended with $status"
grep -q '^lumivex：未知选项“-platform”。$' "$WORK/err.txt" || fail "said: $(head -n1 "$WORK/err.txt")"
log "ok: -platform refused as typed"

PHOTO=$WORK/photo.png
make_photo "$PHOTO"
cp "$PHOTO" "$CWD/-reverse"
start_lumivex -- -reverse
wait_pane left "$PHOTO"
# Mirrored, the menu bar's titles would start at the right (the controls are placed by hand).
geometry "$MAIN"
shot reverse >/dev/null
first=$("$GUIPROBE" titles "$LAST_SHOT" "$GX" "$((GY + 2))" "$GW" "$(int "$(calc "$MENU - 5")")" |
    head -n1 | cut -d' ' -f1)
[ -n "$first" ] && ((first < GW / 4)) || fail "the menu bar's first title starts at x ${first:-none}"
keys "$MAIN" Escape
wait_lumivex_exit
log "ok: a file named -reverse opened in the left pane, the layout left to right"

# ---------------------------------------------------------------- a file-size limit
NOISE=$WORK/noise.bmp
noise_bmp "$NOISE" 1000 800 # its grey result (800 KB) passes the limit
echo old >"$RESULT"
LV_FILE_LIMIT=64 start_lumivex "$NOISE"
wait_pane left "$NOISE"
menu_command RGB转灰度
box=$(wait_window 错误 30)
shot file-size-limit >/dev/null
keys "$box" Return
wait_window_gone "$box" 5
[ "$(cat "$RESULT")" = old ] || fail "result.png changed"
[ -z "$(temporaries)" ] || fail "left behind: $(temporaries)"
keys "$MAIN" Escape
wait_lumivex_exit
log "ok: past the file-size limit the write failed with a message, the old result kept"

# ---------------------------------------------------------------- a working folder in /proc
LV_DIR=/proc/self start_lumivex "$NOISE"
wait_pane left "$NOISE"
menu_command RGB转灰度
box=$(wait_window 错误 30)
shot proc-folder >/dev/null
keys "$box" Return
wait_window_gone "$box" 5
keys "$MAIN" Escape
wait_lumivex_exit
log "ok: a working folder in /proc: the command says why it cannot write"
