#!/usr/bin/env bash
# A 100-megapixel picture through the clipboard with another program (xclip): pasted as PNG it
# opens, a command runs on it, and Ctrl+C hands the result back pixel for pixel.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BIG=$WORK/big.png
run 120 "$GUIPROBE" pattern "$BIG" 10000 10000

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

keys "$MAIN" Escape
wait_lumivex_exit 30
