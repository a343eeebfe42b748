#!/usr/bin/env bash
# A 100-megapixel picture through the clipboard with another program (xclip): pasted as PNG it
# opens, a command runs on it, and Ctrl+C hands the result back pixel for pixel, the window
# repainting meanwhile; the formats Qt would convert to on the window thread for minutes (XPM,
# BMP, PPM) are refused at once, and the peak stays within 5 x the picture's colour bytes.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BIG=$WORK/big.png
run 120 "$GUIPROBE" pattern "$BIG" 10000 10000

# AddressSanitizer keeps up to 256 MB of freed blocks to catch late uses, on top of the
# program's own peak; a small quarantine keeps the 5 x bound about the program.
if [ "${LUMIVEX_GUI_SANITIZED:-0}" = 1 ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
fi
start_lumivex
measure_layout

OFFERS_PNG=(bash -c "xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png")
# left_shown: the left pane is no longer an empty frame (only the right one is found).
left_shown() {
    shot big-pane >/dev/null
    [ "$("$GUIPROBE" frames "$LAST_SHOT" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H" | wc -l)" -lt 2 ]
}

run 60 xclip -selection clipboard -t image/png -i "$BIG"
start=$(now_us)
keys "$MAIN" ctrl+v
deadline=$(deadline_in 120)
until left_shown; do
    past "$deadline" && fail "the pasted 100 MP picture is not shown"
    sleep 0.2
done
log "ok: 100 MP pasted and shown in $((($(now_us) - start) / 1000)) ms"

rm -f "$RESULT"
menu_command RGB转灰度
wait_result 120
read -r w h c < <("$GUIPROBE" info "$RESULT")
[ "$w $h $c" = "10000 10000 1" ] || fail "the result is $w x $h x $c"

printf 'before the copy' | run 10 xclip -selection clipboard -i
start=$(now_us)
keys "$MAIN" ctrl+c
wait_for 120 "the copy to reach the clipboard" "${OFFERS_PNG[@]}"
run 120 xclip -selection clipboard -t image/png -o >"$WORK/copied.png"
log "ok: 100 MP copied and read by xclip in $((($(now_us) - start) / 1000)) ms"
read -r max count mean < <("$GUIPROBE" same "$WORK/copied.png" "$RESULT")
[ "$max" -eq 0 ] || fail "the copied picture differs from the result (up to $max)"
log "ok: the copy is the result pixel for pixel"

# Offered as PNG alone: a request for another picture format is refused at once.
targets=$(run 20 xclip -selection clipboard -t TARGETS -o)
log "offered: $(tr '\n' ' ' <<<"$targets")"
! grep -v -x -e image/png -e TARGETS -e MULTIPLE -e TIMESTAMP -e SAVE_TARGETS <<<"$targets" ||
    fail "more than PNG is offered for a 100 MP copy"
for format in image/x-xpixmap image/xpm image/bmp image/x-portable-pixmap PIXMAP; do
    start=$(now_us)
    timeout -k 2 20 xclip -selection clipboard -t "$format" -o >"$WORK/other" 2>/dev/null || true
    ms=$((($(now_us) - start) / 1000))
    [ ! -s "$WORK/other" ] || fail "$format was handed out ($(stat -c %s "$WORK/other") bytes)"
    [ "$ms" -lt 20000 ] || fail "a request for $format held the program ${ms} ms"
    log "ok: $format refused in $ms ms"
done

# The window repaints while another program reads the 100 MP copy.
timeout -k 2 120 xclip -selection clipboard -t image/png -o >"$WORK/again.png" &
reader=$!
run 5 xdotool windowunmap --sync "$MAIN"
run 5 xdotool windowmap --sync "$MAIN"
wait_pane right "$RESULT" 30
wait "$reader" || fail "the second read of the copy failed"
cmp -s "$WORK/again.png" "$WORK/copied.png" || fail "the second read differs"
log "ok: the window repainted while the copy was read"

peak=$(awk '/VmHWM/ {print $2}' "/proc/$LV_PID/status")
log "peak $((peak / 1024)) MB"
[ "$peak" -le $((5 * 10000 * 10000 * 3 / 1024)) ] ||
    fail "the peak, $((peak / 1024)) MB, is above 5 x the picture's colour bytes"

keys "$MAIN" Escape
wait_lumivex_exit 30
