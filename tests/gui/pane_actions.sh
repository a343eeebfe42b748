#!/usr/bin/env bash
# The panes' own actions in the real window: right-click and the Menu key open a pane's context
# menu with its keys shown; Ctrl+click and "从此处区域生长…" grow a region from the chosen pixel,
# whose cross the left pane shows; Ctrl+R takes the result as the opened picture; Ctrl+C and
# Ctrl+V exchange pictures (grey and colour) and file names with another program (xclip).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
OTHER=$WORK/other.png
make_photo "$PHOTO"
make_photo "$OTHER" b

start_lumivex
measure_layout
open_file "$PHOTO"
wait_pane left "$PHOTO"

# screen_xy SIDE U V: the screen point over pixel (U, V) of the 640 x 400 photo in the whole
# view, in SX_ SY_.
screen_xy() {
    pane_rect "$1"
    SX_=$((PX + $(int "$(calc "($2 + 0.5) * $PW / 640")")))
    SY_=$((PY + $(int "$(calc "($3 + 0.5) * $PH / 400")")))
}

# open_menu SIDE U V HOW: the pane's context menu over the pixel, by "click" (right button) or
# "key" (the Menu key with the pointer there); its window id in MENU_ID.
open_menu() {
    screen_xy "$1" "$2" "$3"
    local known
    known=$(program_windows)
    if [ "$4" = click ]; then
        run 5 xdotool mousemove "$SX_" "$SY_" click 3
    else
        run 5 xdotool mousemove "$SX_" "$SY_"
        keys "$MAIN" Menu
    fi
    # shellcheck disable=SC2086
    MENU_ID=$(wait_new_window 10 $known)
    sleep 0.3
    shot "menu-$1-$4" >/dev/null
    log "ok: the $1 pane's menu opened by $4"
}

# menu_keys KEY...: keys for the open menu, which holds the keyboard while it is open.
menu_keys() {
    run 10 xdotool key --delay 80 "$@"
}

# grown_region_is X Y W H: result.png is a mask whose set pixels span exactly that box.
grown_region_is() {
    local count x y w h
    read -r count x y w h < <("$GUIPROBE" mask "$RESULT")
    [ "$x $y $w $h" = "$1 $2 $3 $4" ] || fail "the region spans $x $y $w $h ($count pixels), expected $*"
    log "ok: the region grew over $* ($count pixels)"
}

threshold_dialog_ok() {
    local dlg
    dlg=$(wait_window 参数输入 10)
    shot seed-dialog >/dev/null
    keys "$dlg" Return
    wait_window_gone "$dlg" 10
    wait_result
}

# Right-click on the left pane: its menu, then Esc closes it and nothing ran.
open_menu left 300 300 click
menu_keys Escape
wait_window_gone "$MENU_ID" 5
[ ! -e "$RESULT" ] || fail "closing the menu ran a command"

# Ctrl+click inside the black rectangle (60..120 x 40..90): the region is the rectangle.
screen_xy left 90 65
rm -f "$RESULT"
run 5 xdotool mousemove "$SX_" "$SY_" keydown ctrl click 1 keyup ctrl
threshold_dialog_ok
grown_region_is 60 40 61 51
# The seed's cross: white on the black rectangle, at the pixel and along an arm.
run 5 xdotool mousemove "$((PX + PW / 2))" "$((PY + PH + 40))"
sleep 0.3
shot seed-cross >/dev/null
screen_xy left 90 65
read -r r g b < <("$GUIPROBE" pixel "$LAST_SHOT" "$SX_" "$SY_")
[ "$r$g$b" = 255255255 ] || fail "no cross at the seed ($r $g $b)"
read -r r g b < <("$GUIPROBE" pixel "$LAST_SHOT" "$((SX_ + 4))" "$SY_")
[ "$r$g$b" = 255255255 ] || fail "no arm of the cross beside the seed ($r $g $b)"
log "ok: the seed shows as a cross"

# The Menu key over the green disc (centre 200,250, radius 80): "从此处区域生长…" is the first
# item. The region is the disc.
open_menu left 200 250 key
rm -f "$RESULT"
menu_keys Down Return
threshold_dialog_ok
grown_region_is 120 170 161 161

# Ctrl+R: the mask becomes the opened picture; the right pane keeps it.
cp "$RESULT" "$WORK/mask.png"
keys "$MAIN" ctrl+r
wait_pane left "$WORK/mask.png"
wait_pane right "$WORK/mask.png"
# A command now runs on it: the grey of the mask is the mask.
rm -f "$RESULT"
menu_command RGB转灰度
wait_result
read -r max count mean < <("$GUIPROBE" same "$RESULT" "$WORK/mask.png")
[ "$max" -eq 0 ] || fail "RGB转灰度 of the mask taken as the source is not the mask (up to $max)"
log "ok: Ctrl+R made the result the opened picture"

# OFFERS_PNG: a command that is true when the clipboard's owner offers image/png.
OFFERS_PNG=(bash -c "xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png")

# copy_with KEY...: text on the clipboard first, so that the copy shows when it has taken it.
copy_with() {
    printf 'before the copy' | run 10 xclip -selection clipboard -i
    ! timeout 10 "${OFFERS_PNG[@]}" || fail "text on the clipboard offers image/png"
    "$@"
    wait_for 30 "the copy to reach the clipboard" "${OFFERS_PNG[@]}"
}

# Ctrl+C: another program reads the right pane's picture as PNG.
copy_with keys "$MAIN" ctrl+c
timeout 20 xclip -selection clipboard -t image/png -o >"$WORK/copied.png" || fail "xclip could not read"
read -r max count mean < <("$GUIPROBE" same "$WORK/copied.png" "$RESULT")
[ "$max" -eq 0 ] || fail "the copied picture differs from the result (up to $max)"
log "ok: Ctrl+C put the result on the clipboard ($(stat -c %s "$WORK/copied.png") bytes of PNG)"

# The right pane's menu: "复制结果" copies too (the colour photo after it is taken as source).
# paste_png FILE: another program offers the file's bytes as image/png, then Ctrl+V.
paste_png() {
    run 10 xclip -selection clipboard -t image/png -i "$1"
    keys "$MAIN" ctrl+v
}
paste_png "$OTHER"
wait_pane left "$OTHER"
log "ok: Ctrl+V opened a colour picture from another program"
run 30 convert "$OTHER" -colorspace Gray -depth 8 -type Grayscale "$WORK/grey.png"
paste_png "$WORK/grey.png"
wait_pane left "$WORK/grey.png"
rm -f "$RESULT"
menu_command 均值滤波
wait_result
read -r w h c < <("$GUIPROBE" info "$RESULT")
[ "$w $h $c" = "640 400 3" ] || fail "a grey paste gave a result of $w $h $c, not a colour one"
log "ok: Ctrl+V opened a grey picture as three channels"

# 1 x 1 colour.
run 10 convert -size 1x1 xc:'#c08040' -depth 8 -type TrueColor "$WORK/one.png"
paste_png "$WORK/one.png"
rm -f "$RESULT"
menu_command RGB转灰度
wait_result
read -r w h c < <("$GUIPROBE" info "$RESULT")
[ "$w $h" = "1 1" ] || fail "a 1 x 1 paste gave a result of $w x $h"
log "ok: a 1 x 1 picture pasted"

# A file's name as text opens that file, as a drop of it does.
printf '%s\n' "$PHOTO" | run 10 xclip -selection clipboard -t UTF8_STRING -i
keys "$MAIN" ctrl+v
wait_pane left "$PHOTO"
log "ok: a file name on the clipboard opened the file"

# Text that names no picture: a short "提示", and the opened picture stays.
printf 'hello' | run 10 xclip -selection clipboard -i
known=$(program_windows)
keys "$MAIN" ctrl+v
# shellcheck disable=SC2086
box=$(wait_new_window 10 $known)
[ "$(window_title "$box")" = 提示 ] || fail "no 提示 for a clipboard without a picture"
shot no-picture >/dev/null
keys "$box" Return
wait_window_gone "$box" 5
wait_pane left "$PHOTO"

# The right pane's menu by right-click: "复制结果" (second item) copies the result.
rm -f "$RESULT"
menu_command 中值滤波
wait_result
open_menu right 300 200 click
copy_with menu_keys Down Down Return
wait_window_gone "$MENU_ID" 5
timeout 20 xclip -selection clipboard -t image/png -o >"$WORK/copied2.png" || fail "xclip could not read"
read -r max count mean < <("$GUIPROBE" same "$WORK/copied2.png" "$RESULT")
[ "$max" -eq 0 ] || fail "复制结果 copied another picture (up to $max)"
log "ok: 复制结果 from the right pane's menu"

keys "$MAIN" Escape
wait_lumivex_exit 10
