#!/usr/bin/env bash
# How long Esc takes to end the program with a photo open and a colour result shown: from
# just before the key to the process's end, at 12 MP and 100 MP. Runs its own Xvfb and drives
# the program with xdotool under openbox, as the window tests do.
#
#   bench/screen/exit.sh BUILD [LUMIVEX] [OUT]
#
# BUILD: a plain build with tests and benchmarks (guiprobe, wmclose, bench_make_photo).
# LUMIVEX: the program to time (default BUILD/app/lumivex). ROUNDS (5) and SIZES ("12 100")
# as in latency.sh; the photos are shared with it (PHOTOS). Prints one line per round and the
# medians.
BUILD=$(realpath "$1")
PROGRAM=$(realpath "${2:-$BUILD/app/lumivex}")
OUT=${3:-/tmp/lumivex-exit}
ROOT=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
MAKE_PHOTO=$BUILD/bench/screen/bench_make_photo
PHOTOS=${PHOTOS:-/tmp/lumivex-bench-photos}
ROUNDS=${ROUNDS:-5}
SIZES=${SIZES:-12 100}

mkdir -p "$OUT" "$PHOTOS"
# shellcheck source=../../tests/gui/lib.sh
source "$ROOT/tests/gui/lib.sh" "$PROGRAM" "$BUILD/tests/gui/wmclose" "$BUILD/tests/gui/guiprobe" \
    "$OUT/artifacts"
start_window_manager

declare -A SIZE_OF=([12]="4000 3000" [100]="11547 8660")
gone() { ! [ -e "/proc/$1" ] || grep -q ') Z' "/proc/$1/stat" 2>/dev/null; }

for size in $SIZES; do
    photo=$PHOTOS/photo-${size}mp-a.jpg
    # shellcheck disable=SC2086
    [ -s "$photo" ] || run 600 "$MAKE_PHOTO" ${SIZE_OF[$size]} 2 "$photo"
    times=()
    for ((round = 1; round <= ROUNDS; round++)); do
        rm -rf "$HOME/.config" # a first start each round: no remembered placement
        start_lumivex
        measure_layout
        open_file "$photo"
        wait_pane left "$photo" 60
        rm -f "$RESULT"
        menu_command 高斯滤波
        wait_result 60
        wait_pane right "$RESULT" 30
        sleep 1 # whatever the program still does in the background has settled
        load=$(cut -d' ' -f1 /proc/loadavg)
        focus "$MAIN"
        start=$(now_us)
        run 5 xdotool key Escape
        until gone "$LV_PID"; do sleep 0.002; done
        ms=$((($(now_us) - start) / 1000))
        status=0
        wait "$LV_PID" || status=$?
        LV_PID=""
        [ "$status" -eq 0 ] || fail "lumivex ended with status $status"
        echo "$size MP round $round: ${ms} ms (load $load)"
        times+=("$ms")
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
    echo "$size MP median: $median ms"
done
