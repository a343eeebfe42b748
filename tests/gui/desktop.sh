#!/usr/bin/env bash
# The ways in that a desktop offers: Ctrl+O and Ctrl+S; a picture named on the command line,
# shown in the left pane and worked on; the open dialog starting in the folder of the last
# picture opened, also after a restart, while result.png stays in the working folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ALBUM="$WORK/相册 一"
PHOTO=$ALBUM/photo.png
OTHER=$ALBUM/other.png
make_photo "$PHOTO" a
make_photo "$OTHER" b

# quit: Esc ends the program.
quit() {
    keys "$MAIN" Escape
    wait_lumivex_exit 10
}

# open_by_name NAME: Ctrl+O, then only the file's name: found only where the dialog starts.
open_by_name() {
    keys "$MAIN" ctrl+o
    local dialog
    dialog=$(wait_window 打开 10)
    type_text "$dialog" "$1"
    keys "$dialog" Return
    wait_window_gone "$dialog" 10
    log "opened \"$1\" by its name alone"
}

# First run, empty panes: measure them; the shortcuts reach the buttons' handlers.
start_lumivex
measure_layout
keys "$MAIN" ctrl+s
expect_guard Ctrl+S
keys "$MAIN" ctrl+o
dialog=$(wait_window 打开 10)
shot ctrl-o >/dev/null
keys "$dialog" Escape
wait_window_gone "$dialog" 10
log "ok: Ctrl+O shows the open dialog"
quit

# A picture on the command line: shown, and a command works on it.
start_lumivex "$PHOTO"
wait_pane left "$PHOTO" 15
rm -f "$RESULT"
menu_command RGB转灰度
wait_result
wait_pane right "$RESULT"
[ ! -e "$ALBUM/result.png" ] || fail "result.png was written beside the picture"
log "ok: lumivex FILE opened the picture; result.png is in the working folder"

keys "$MAIN" ctrl+s
dialog=$(wait_window 保存图像 10)
shot ctrl-s >/dev/null
keys "$dialog" Escape
wait_window_gone "$dialog" 10
log "ok: Ctrl+S with a result shows the save dialog"

open_by_name other.png
wait_pane left "$OTHER"
quit

# After a restart the open dialog still starts in the picture's folder.
start_lumivex
open_by_name photo.png
wait_pane left "$PHOTO"
log "ok: the open dialog remembered the folder across a restart"
quit
