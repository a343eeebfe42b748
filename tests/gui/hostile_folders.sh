#!/usr/bin/env bash
# Hostile folders and streams in the real program. Start-up removes only a dead writer's
# temporary of result.png, never files that look like one. In a shared sticky folder another
# user's result.png link is not followed: the command says so and the file it names is
# untouched, while our own link (to a RAM disk) is followed. With stderr on a pipe whose
# reader is gone, the decoders' warnings and SIGPIPE itself do not end the program.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PHOTO=$WORK/photo.png
make_photo "$PHOTO"
run 30 convert "$PHOTO" -quality 90 "$WORK/photo.jpg"
size=$(stat -c %s "$WORK/photo.jpg")
head -c "$((size / 3))" "$WORK/photo.jpg" >"$WORK/cut.jpg"

# ---- start-up clean-up
dead=$(bash -c 'echo $$') # a process that has ended
lookalikes=(".notes.txt.999999-1~" ".config.json.4000000-7~" $'.result.png\n.'"$dead-1~"
    ".photo.jpg.$dead-0~" ".result.png.$dead-01~")
for name in "${lookalikes[@]}"; do printf 'keep me' >"$CWD/$name"; done
printf 'stale' >"$CWD/.result.png.$dead-3~"
start_lumivex
for name in "${lookalikes[@]}"; do
    [ "$(cat "$CWD/$name" 2>/dev/null)" = "keep me" ] || fail "start-up removed ${name@Q}"
done
[ ! -e "$CWD/.result.png.$dead-3~" ] || fail "the dead writer's temporary stayed"
log "ok: ${#lookalikes[@]} look-alikes kept, the dead writer's temporary removed"
keys "$MAIN" Escape
wait_lumivex_exit

# ---- a planted result.png link in a shared sticky folder
if [ "$(id -u)" -ne 0 ]; then
    log "skip: the planted link needs another user's link (lchown to nobody), which takes root"
else
    SHARED=$WORK/shared
    mkdir -p "$SHARED" "$WORK/ram"
    chmod 1777 "$SHARED"
    VICTIM=$WORK/home/notes.txt
    printf 'my notes, 21 bytes.\n' >"$VICTIM"
    before=$(digest "$VICTIM")
    ln -s "$VICTIM" "$SHARED/result.png"
    chown -h nobody "$SHARED/result.png"

    LV_DIR=$SHARED start_lumivex
    measure_layout
    open_file "$PHOTO"
    wait_pane left "$PHOTO"
    menu_command RGB转灰度
    box=$(wait_window 错误 10)
    shot planted-link-refused >/dev/null
    keys "$box" Return
    wait_window_gone "$box" 5
    [ "$(digest "$VICTIM")" = "$before" ] || fail "the file the planted link names was overwritten"
    [ -L "$SHARED/result.png" ] && [ "$(stat -c %U "$SHARED/result.png")" = nobody ] ||
        fail "the planted link itself changed"
    log "ok: the planted link was refused with a message, the file it names untouched"

    # Our own link, to a RAM disk: followed, the link kept.
    rm "$SHARED/result.png"
    ln -s "$WORK/ram/result.png" "$SHARED/result.png"
    menu_command RGB转灰度
    wait_for 15 "the result through our own link" test -s "$WORK/ram/result.png"
    [ -L "$SHARED/result.png" ] || fail "our own link was replaced"
    log "ok: our own link was followed"
    keys "$MAIN" Escape
    wait_lumivex_exit
fi

# ---- stderr on a pipe without a reader: an open whose decoders warn, then SIGPIPE itself
mkfifo "$WORK/no-reader"
exec {both}<>"$WORK/no-reader"
exec {writer}>"$WORK/no-reader"
exec {both}<&-
# shellcheck disable=SC2046 # NAME=VALUE words
(cd "$CWD" && exec env $(program_locale) "$LUMIVEX") >&"$writer" 2>&"$writer" &
LV_PID=$!
exec {writer}>&-
MAIN=$(wait_window Lumivex 20)
measure_layout
open_file "$WORK/cut.jpg"
# The cut picture is shown (its lower part grey): the open, and its warnings, are done.
deadline=$(deadline_in 10)
while :; do
    geometry "$MAIN"
    shot cut-open >/dev/null
    flat=$("$GUIPROBE" flatness "$LAST_SHOT" "$((GX + L_X + 3))" "$((GY + L_Y + 3))" \
        "$((L_W - 6))" "$((L_H / 4))")
    le "$flat" 1 || break
    past "$deadline" && fail "the cut JPEG did not open"
    alive "$LV_PID" || break
    sleep 0.2
done
if ! alive "$LV_PID"; then
    status=0
    wait "$LV_PID" || status=$?
    LV_PID=""
    fail "lumivex ended (status $status) on a warning written to a closed pipe"
fi
kill -PIPE "$LV_PID"
rm -f "$RESULT"
menu_command RGB转灰度 # answered only by a live program
wait_result
log "ok: the warnings and SIGPIPE did not end the program"
keys "$MAIN" Escape
wait_lumivex_exit
