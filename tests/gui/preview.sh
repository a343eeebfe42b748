#!/usr/bin/env bash
# The live preview: a value typed into the gamma dialog shows its result in the right pane
# before OK, while result.png stays unwritten; text that does not read changes nothing and
# says nothing; Page Up steps the value and previews it at once; the dialog leaves the right
# pane in view (over the left pane when the screen has no room beside the window, else beside
# it); Esc then gives the default's result. Pictures are checked against plain
# per-pixel computations on the grey image.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
GREY=$WORK/grey.png
make_photo "$PHOTO" a

start_lumivex
measure_layout
open_file "$PHOTO"
wait_pane left "$PHOTO"

menu_command RGB转灰度
wait_result
cp "$RESULT" "$GREY"
wait_pane right "$GREY"
for gamma in 0.5 2.2 3.2; do
    run 30 "$GUIPROBE" make gamma "$gamma" "$GREY" "$WORK/gamma-$gamma.png"
done

# no_result WHEN: the previews wrote nothing.
no_result() {
    [ ! -e "$RESULT" ] || fail "result.png was written $1"
}

# only_dialog: no message or other window besides the main window and the dialog.
only_dialog() {
    local extra
    extra=$(program_windows | grep -vx -e "$MAIN" -e "$DLG" || true)
    [ -z "$extra" ] || fail "a window came up while typing: $(window_title "$extra")"
}

rm -f "$RESULT"
menu_command 伽马变换
DLG=$(wait_window 灰度伽马变换 10)

# dialog_off_right_pane: sets DX DY DWID DHEI; fails when the dialog covers the right pane.
dialog_off_right_pane() {
    geometry "$DLG"
    read -r DX DY DWID DHEI <<<"$GX $GY $GW $GH"
    pane_rect right
    if ((DX < PX + PW && DX + DWID > PX && DY < PY + PH && DY + DHEI > PY)); then
        fail "the dialog ($DX,$DY ${DWID}x$DHEI) covers the right pane ($PX,$PY ${PW}x$PH)"
    fi
    log "ok: the dialog at $DX,$DY ${DWID}x$DHEI leaves the right pane in view"
}

# 1600 pixels leave no room for the dialog beside the centred window: it covers the left pane.
geometry "$DLG"
dialog_off_right_pane
pane_rect left
CX=$((DX + DWID / 2))
((CX >= PX && CX <= PX + PW)) || fail "the dialog is not over the left pane"

focus "$DLG"
run 5 xdotool key ctrl+a
run 30 xdotool type --delay 60 -- 2.2
wait_pane right "$WORK/gamma-2.2.png"
no_result "by the preview of 2.2"
shot preview-2.2 >/dev/null

# Text that does not read ("2.2x") says nothing; once it reads again, Page Up steps by 1 and
# previews at once. A message box would still be up, in front of the dialog.
run 10 xdotool type --delay 60 -- x
run 5 xdotool key BackSpace Prior
wait_pane right "$WORK/gamma-3.2.png"
only_dialog
no_result "by the preview of 3.2"
shot preview-3.2 >/dev/null

keys "$DLG" Escape
wait_window_gone "$DLG" 10
wait_result
expect_result gamma 0.5
wait_pane right "$WORK/gamma-0.5.png"
shot after-escape >/dev/null

# With room on the right of the window, the dialog opens there.
run 5 xdotool windowmove --sync "$MAIN" 0 100
wait_for 5 "the main window to move" bash -c "xwininfo -id $MAIN | grep -q 'Absolute upper-left X: *0$'"
rm -f "$RESULT"
menu_command 伽马变换
DLG=$(wait_window 灰度伽马变换 10)
dialog_off_right_pane
geometry "$MAIN"
((DX >= GX + GW)) || fail "the dialog is not beside the main window"
shot beside >/dev/null
keys "$DLG" Escape
wait_window_gone "$DLG" 10
wait_result

keys "$MAIN" Escape
wait_lumivex_exit 10
