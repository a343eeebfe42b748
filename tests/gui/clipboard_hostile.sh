#!/usr/bin/env bash
# Pastes from clipboard owners that misbehave (tests/gui/clipowner.c and xclip play them): one
# that never answers, one that quits in the middle of a transfer, one that sends a piece every
# 3 s, a picture only in a format the gate does not read, and more bytes than the gate's limit
# (announced, or hidden). Throughout the window repaints and Esc gives the paste up; each ends
# with a message or nothing, the opened picture kept, and the peak memory stays small.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

CLIPOWNER=$(dirname "$WMCLOSE")/clipowner
PHOTO=$WORK/photo.png
make_photo "$PHOTO" a
OWNER_PID=""

# owner MODE [ARGS]: a new clipboard owner, once it holds the clipboard.
owner() {
    stop_owner
    "$CLIPOWNER" "$@" >"$WORK/owner.out" 2>&1 &
    OWNER_PID=$!
    wait_for 10 "the clipboard owner ($1)" grep -qx ready "$WORK/owner.out"
}
stop_owner() {
    if [ -n "$OWNER_PID" ]; then
        kill "$OWNER_PID" 2>/dev/null || true
        wait "$OWNER_PID" 2>/dev/null || true
    fi
    OWNER_PID=""
}

peak_mb() { echo $(($(awk '/VmHWM/ {print $2}' "/proc/$LV_PID/status") / 1024)); }

# The paste waits with the wait box up; the main window, hidden and shown again meanwhile,
# repaints its picture.
waits_painting() { # WHAT
    local box
    box=$(wait_window 粘贴 5)
    shot "waiting-$1" >/dev/null
    run 5 xdotool windowmove "$box" 0 0 # off the pane
    run 5 xdotool windowunmap --sync "$MAIN"
    run 5 xdotool windowmap --sync "$MAIN"
    wait_pane left "$PHOTO" 5
    BOX=$box
    log "ok: $1: the window repaints while the paste waits"
}

# The paste ends with a message box "提示"; afterwards the opened picture is still there.
ends_with_message() { # WHAT
    local box
    box=$(wait_window 提示 "${2:-10}")
    shot "message-$1" >/dev/null
    keys "$box" Return
    wait_window_gone "$box" 5
    wait_pane left "$PHOTO" 5
    log "ok: $1: a message, and the opened picture stays"
}

# Esc in the wait box gives the paste up at once: no message, the picture stays.
esc_gives_up() { # WHAT
    local start
    start=$(now_us)
    keys "$BOX" Escape
    wait_window_gone "$BOX" 5
    log "ok: $1: Esc gave the paste up in $((($(now_us) - start) / 1000)) ms"
    sleep 0.3
    [ "$(program_windows | wc -l)" -eq 1 ] || fail "$1: another window after Esc"
    wait_pane left "$PHOTO" 5
}

# The checks while a paste waits take a few seconds on a busy machine: the owner's steps may
# take longer than that here, so that the wait box is still up for them.
export LUMIVEX_CLIPBOARD_STEP_SECONDS=20
start_lumivex
measure_layout
open_file "$PHOTO"
wait_pane left "$PHOTO"

# Never answers: the wait box, the window repaints; Esc gives up. Left alone, a message.
owner silent
keys "$MAIN" ctrl+v
waits_painting "an owner that never answers"
esc_gives_up "an owner that never answers"
keys "$MAIN" ctrl+v
wait_window 粘贴 5 >/dev/null
ends_with_message "an owner that never answers, waited out" 45

# Quits after the first piece (once the window was seen repainting).
owner dies "$WORK/quit"
keys "$MAIN" ctrl+v
waits_painting "an owner that quits in the middle"
touch "$WORK/quit"
ends_with_message "an owner that quits in the middle"
alive "$LV_PID" || fail "lumivex ended"

# A piece every 3 s: Esc gives up.
owner slow
keys "$MAIN" ctrl+v
waits_painting "an owner that sends a piece every 3 s"
esc_gives_up "an owner that sends a piece every 3 s"

# 1.1 GB announced: refused before any of it is taken.
before=$(peak_mb)
owner flood 1181116006 1181116006
keys "$MAIN" ctrl+v
ends_with_message "1.1 GB announced"
log "peak $(peak_mb) MB (before $before MB)"
[ "$(peak_mb)" -lt $((before + 100)) ] || fail "1.1 GB announced: the peak grew to $(peak_mb) MB"

# 1.1 GB without saying so: the transfer stops at the limit.
owner flood 1181116006 0
keys "$MAIN" ctrl+v
ends_with_message "1.1 GB sent unannounced" 60
log "peak $(peak_mb) MB (before $before MB)"
# The limit's worth once, not two copies (sanitizer builds add shadow and quarantine).
[ "$(peak_mb)" -lt $((before + 1500)) ] || fail "1.1 GB unannounced: the peak grew to $(peak_mb) MB"
stop_owner

# A picture only as PBM: refused without being decoded.
run 30 convert "$PHOTO" "PBM:$WORK/photo.pbm"
run 10 xclip -selection clipboard -t image/x-portable-bitmap -i "$WORK/photo.pbm"
keys "$MAIN" ctrl+v
ends_with_message "a picture only as PBM"

keys "$MAIN" Escape
wait_lumivex_exit 30
