#!/usr/bin/env bash
# The wait a user sees in the real program: from the key that starts a command (or confirms
# the open) to the moment the pane stops changing, for every command at 12 MP and 100 MP and
# for the open; and the program's peak memory after an open and a colour command at 100 MP.
# Runs its own Xvfb and drives the program with xdotool, as the window tests do.
#
#   bench/screen/latency.sh BUILD [LUMIVEX] [OUT]
#
# BUILD: a plain build with tests and benchmarks (guiprobe, wmclose, panewatch,
# bench_make_photo). LUMIVEX: the program to time, by default BUILD/app/lumivex; a copy built
# from an earlier commit gives the "before" column. OUT: raw times and screenshots
# (default /tmp/lumivex-latency). ROUNDS_12 and ROUNDS_100 set the repetitions (5 and 3),
# SIZES which pictures ("12 100"). Each round ends with the result histogram's window. The
# photos are made once and kept in PHOTOS
# (default /tmp/lumivex-bench-photos), so two programs are timed on the same files.
# Prints Markdown tables of medians; the raw times are in OUT/times.tsv.
BUILD=$(realpath "$1")
PROGRAM=$(realpath "${2:-$BUILD/app/lumivex}")
OUT=${3:-/tmp/lumivex-latency}
ROOT=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
PANEWATCH=$BUILD/bench/screen/panewatch
MAKE_PHOTO=$BUILD/bench/screen/bench_make_photo
PHOTOS=${PHOTOS:-/tmp/lumivex-bench-photos}
SETTLE=${SETTLE:-1.0} # seconds without change that end a measurement

mkdir -p "$OUT" "$PHOTOS"
export LUMIVEX_GUI_LIFETIME=${LUMIVEX_GUI_LIFETIME:-10800}
# shellcheck source=../../tests/gui/lib.sh
source "$ROOT/tests/gui/lib.sh" "$PROGRAM" "$BUILD/tests/gui/wmclose" "$BUILD/tests/gui/guiprobe" \
    "$OUT/artifacts"
TIMES=$OUT/times.tsv
: >"$TIMES"

declare -A SIZE_OF=([12]="4000 3000" [100]="11547 8660")
COMMANDS=(RGB转灰度 直方图均衡化 线性变换 对数变换 伽马变换 腐蚀 膨胀 固定阈值 自适应阈值 区域生长
    Sobel算子 Canny算子 均值滤波 中值滤波 高斯滤波)
# COMMANDS_ONLY="均值滤波 高斯滤波" times these alone: the first must not give the picture of
# the round's extra "高斯滤波", the last should leave a colour result.
# shellcheck disable=SC2206
[ -n "${COMMANDS_ONLY:-}" ] && COMMANDS=($COMMANDS_ONLY)
declare -A HAS_DIALOG=([线性变换]=1 [对数变换]=1 [伽马变换]=1 [腐蚀]=1 [膨胀]=1 [固定阈值]=1
    [区域生长]=1)

photo() { echo "$PHOTOS/photo-$1mp-$2.jpg"; } # SIZE VARIANT
make_photos() {
    local size variant seed=1
    for size in $SIZES; do
        for variant in a b; do
            seed=$((seed + 1))
            [ -s "$(photo "$size" "$variant")" ] && continue
            log "making $(photo "$size" "$variant")"
            # shellcheck disable=SC2086
            run 600 "$MAKE_PHOTO" ${SIZE_OF[$size]} "$seed" "$(photo "$size" "$variant")"
        done
    done
}

# A dialog is moved off the panes, so that closing it changes no pane pixel.
move_aside() {
    geometry "$MAIN"
    run 5 xdotool windowmove "$1" 0 "$((GY + GH + 20))"
}

# measure SIDE WHAT SIZE [--file PATH]: presses Return (which starts what is timed) and
# records how long the pane took to settle.
measure() {
    local side=$1 what=$2 size=$3
    shift 3
    local rect seconds changes
    pane_rect "$side" # lib.sh: PX PY PW PH
    rect="$PX $PY $PW $PH"
    # shellcheck disable=SC2086
    "$PANEWATCH" snap $rect "$WORK/before.raw" || fail "cannot read the $side pane"
    # shellcheck disable=SC2086
    if ! read -r seconds changes < <("$PANEWATCH" watch $rect "$WORK/before.raw" "$SETTLE" 300 \
        "$@" -- xdotool key Return); then
        log "no settled pane for $what at $size MP"
        printf '%s\t%s\tnone\n' "$size" "$what" >>"$TIMES"
        return
    fi
    printf '%s\t%s\t%s\n' "$size" "$what" "$seconds" >>"$TIMES"
    log "$what at $size MP: $seconds s ($changes changes)"
    local extra
    extra=$(program_windows | grep -vx "$MAIN" || true)
    [ -z "$extra" ] || fail "$what left a window open: $(window_title "$extra")"
}

time_open() { # PATH SIZE
    press_button open
    local dialog
    dialog=$(wait_window 打开 10)
    move_aside "$dialog"
    type_text "$dialog" "$1"
    focus "$dialog"
    measure left 打开 "$2"
}

time_command() { # TEXT SIZE
    local path=${MENU_PATH[$1]}
    local title=${path%% *} moves=${path#* }
    moves=${moves% Return} # the last Return is the timed key
    geometry "$MAIN"
    focus "$MAIN"
    click "$((GX + TITLE_X[title]))" "$((GY + $(int "$(calc "$MENU / 2")")))"
    sleep 0.4
    # shellcheck disable=SC2086
    run 10 xdotool key --delay 80 $moves
    if [ -n "${HAS_DIALOG[$1]:-}" ]; then
        run 10 xdotool key Return
        local dialog
        dialog=$(wait_new_window 10 "$MAIN")
        move_aside "$dialog"
        focus "$dialog" # its OK button has the focus: Return confirms the defaults
    fi
    measure right "$1" "$2" --file "$RESULT"
}

# time_histogram SIZE: from the click on the result's histogram button to its window on the
# screen ("histImage" mapped and visible), then closed again with its close box.
time_histogram() {
    local start hist="" deadline
    button_xy hist_dst
    deadline=$(deadline_in 60)
    start=$(date +%s%N)
    click "$BX" "$BY"
    while [ -z "$hist" ]; do
        hist=$(timeout 5 xdotool search --all --onlyvisible --pid "$LV_PID" --name '^histImage$' \
            2>/dev/null | head -n1) || true
        past "$deadline" && fail "no histogram window at $1 MP"
    done
    local seconds
    seconds=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
    printf '%s\t%s\t%s\n' "$1" "结果直方图" "$seconds" >>"$TIMES"
    log "result histogram at $1 MP: $seconds s"
    close_box "$hist"
    wait_window_gone "$hist" 10
}

peak_mb() { awk '/^VmHWM:/ {printf "%.0f", $2 / 1024}' "/proc/$LV_PID/status"; }

stop_lumivex() {
    [ -n "$LV_PID" ] || return 0
    close_box "$MAIN"
    wait_lumivex_exit 60
}

restart_lumivex() {
    stop_lumivex
    rm -f "$RESULT"
    start_lumivex
    measure_layout
}

SIZES=${SIZES:-12 100}
make_photos
for size in $SIZES; do
    rounds=${ROUNDS_12:-5}
    [ "$size" = 100 ] && rounds=${ROUNDS_100:-3}
    restart_lumivex
    read -r width height <<<"${SIZE_OF[$size]}"
    for ((r = 0; r < rounds; ++r)); do
        variant=a
        ((r % 2)) && variant=b
        time_open "$(photo "$size" "$variant")" "$size"
        if ((r == 0)); then
            wait_pane left "$(photo "$size" a)" 60
            printf '%s\tpeak after open\t%s\n' "$size" "$(peak_mb)" >>"$TIMES"
            time_command 高斯滤波 "$size" # a colour result; the rounds start from a grey one
            wait_pane right "$RESULT" 60
            shot "$size-mp-gaussian" >/dev/null
            printf '%s\tpeak after open and colour command\t%s\n' "$size" "$(peak_mb)" >>"$TIMES"
            printf '%s\tcolour bytes\t%s\n' "$size" "$(calc "$width * $height * 3 / 1048576")" \
                >>"$TIMES"
        fi
        for command in "${COMMANDS[@]}"; do
            time_command "$command" "$size"
        done
        wait_pane right "$RESULT" 60
        time_histogram "$size"
    done
    shot "$size-mp-last" >/dev/null
done
stop_lumivex

python3 "$ROOT/bench/screen/summary.py" "$TIMES"
