#!/usr/bin/env bash
# The English interface: under an English locale --help, a refusal, a parameter dialog, the
# notebook and the comparison window speak English (the menus' texts: EnglishInterfaceTest).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# shellcheck disable=SC2046 # NAME=VALUE words
help=$(env $(program_locale) "$LUMIVEX" --help | head -n1)
[[ $help == "Usage: lumivex"* ]] || fail "--help under $LUMIVEX_GUI_LANG begins \"$help\""
log "ok: --help in English"

start_lumivex
measure_layout

# A command before any open is refused with an English caption.
menu_command 伽马变换
box=$(wait_window Notice 10)
shot refusal >/dev/null
keys "$box" Return
wait_window_gone "$box" 5
log "ok: the refusal before an open is titled \"Notice\""

# Qt's own open dialog is English too.
PHOTO=$WORK/photo.png
make_photo "$PHOTO"
press_button open
dialog=$(wait_window Open 10)
type_text "$dialog" "$PHOTO"
keys "$dialog" Return
wait_window_gone "$dialog" 10
wait_pane left "$PHOTO"
log "ok: opened through the dialog \"Open\""

menu_command 伽马变换
dialog=$(wait_window "Grey Gamma Transform" 10)
shot gamma-dialog >/dev/null
keys "$dialog" Escape
wait_window_gone "$dialog" 10
wait_for 15 "result.png to be written" test -s "$RESULT"
log "ok: the gamma dialog is titled \"Grey Gamma Transform\""

keys "$MAIN" ctrl+l
notebook=$(wait_window "Lab Steps" 10)
log "ok: the notebook is titled \"Lab Steps\""
keys "$notebook" Escape
wait_window_gone "$notebook" 10

keys "$MAIN" ctrl+h
compare=$(wait_window "Histogram Comparison" 10)
log "ok: the comparison window is titled \"Histogram Comparison\""
keys "$compare" Escape
wait_window_gone "$compare" 10

keys "$MAIN" Escape
wait_lumivex_exit 10
