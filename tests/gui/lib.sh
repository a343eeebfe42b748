# Shared pieces of the tests that drive the real lumivex program under Xvfb.
# A test script sources this file with its four arguments:
#   the lumivex binary, wmclose, guiprobe, and a folder for screenshots and logs.
# Every step that waits is bounded, so a hang fails the test instead of freezing the run.
set -Eeuo pipefail

LUMIVEX=$(realpath "$1")
WMCLOSE=$(realpath "$2")
GUIPROBE=$(realpath "$3")
ARTIFACTS=$4
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d /tmp/lumivex-gui.XXXXXX)
CWD=$WORK/cwd # the program's working folder: it writes result.png here
mkdir -p "$CWD" "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"

# A new user on a plain desktop: no settings, C.UTF-8, the X11 platform.
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run LANG=C.UTF-8 LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
unset QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP

XVFB_PID=""
LV_PID=""
MAIN="" # the main window's id
SHOT_COUNT=0
LAST_SHOT=""
KNOWN_FAULTS=0
T0=$(date +%s.%N)

log() {
    printf '[%6.2fs] %s\n' "$(echo "$(date +%s.%N) - $T0" | bc)" "$*"
}

fail() {
    log "FAIL: $*"
    trap - ERR
    [ -n "${DISPLAY:-}" ] && shot failure >/dev/null 2>&1 || true
    exit 1
}

# A check that fails today because of a fault of the program (named, with the reason).
# The test goes on; the fault is reported at the end. An unexpected pass says so too.
known_fault() { # known_fault NAME REASON COMMAND...
    local name=$1 reason=$2
    shift 2
    if "$@"; then
        log "UNEXPECTED PASS of known fault $name: remove the mark"
    else
        log "KNOWN FAULT $name (expected to fail for now): $reason"
        KNOWN_FAULTS=$((KNOWN_FAULTS + 1))
    fi
}

cleanup() {
    local status=$?
    trap - EXIT ERR
    if [ -n "$LV_PID" ] && kill -0 "$LV_PID" 2>/dev/null; then
        kill "$LV_PID" 2>/dev/null || true
        sleep 0.3
        kill -9 "$LV_PID" 2>/dev/null || true
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    [ -f "$WORK/lumivex.log" ] && cp "$WORK/lumivex.log" "$ARTIFACTS/" || true
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
    if [ "$status" -eq 0 ]; then
        log "PASS ($KNOWN_FAULTS known faults)"
    else
        log "see $ARTIFACTS"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'fail "command failed (line $LINENO): $BASH_COMMAND"' ERR

# run SECONDS COMMAND...: one bounded step.
run() {
    local seconds=$1
    shift
    timeout -k 2 "$seconds" "$@" || fail "step failed or timed out after ${seconds}s: $*"
}

# wait_for SECONDS WHAT COMMAND...: retries COMMAND (each try bounded) until it succeeds.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline
    deadline=$(echo "$(date +%s.%N) + $seconds" | bc)
    until timeout -k 1 5 "$@" >/dev/null 2>&1; do
        if (($(echo "$(date +%s.%N) > $deadline" | bc))); then
            fail "timed out after ${seconds}s waiting for $what"
        fi
        sleep 0.1
    done
}

start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset \
        3>"$WORK/display" >"$ARTIFACTS/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_for 15 "Xvfb to start" grep -q '^[0-9]' "$WORK/display"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    log "Xvfb on $DISPLAY"
}

# Starts the program in the fresh working folder and waits for its main window.
start_lumivex() {
    (cd "$CWD" && exec "$LUMIVEX") >>"$WORK/lumivex.log" 2>&1 &
    LV_PID=$!
    MAIN=$(wait_window Lumivex 20)
    log "lumivex $LV_PID, main window $MAIN"
}

alive() { [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; }

# Waits for the program to end and checks that it ended normally.
wait_lumivex_exit() { # [SECONDS]
    local seconds=${1:-10}
    wait_for "$seconds" "lumivex to end" bash -c "! [ -e /proc/$LV_PID ] || grep -q ') Z' /proc/$LV_PID/stat"
    local status=0
    wait "$LV_PID" || status=$?
    LV_PID=""
    [ "$status" -eq 0 ] || fail "lumivex ended with status $status"
    log "lumivex ended (status 0)"
}

# Visible windows of the program, one id per line.
program_windows() {
    timeout 5 xdotool search --all --onlyvisible --pid "$LV_PID" --name '.*' 2>/dev/null || true
}

# wait_window NAME [SECONDS]: the id of the program's visible window with exactly that title.
wait_window() {
    local name=$1 seconds=${2:-10}
    local id
    id=$(timeout -k 1 "$seconds" xdotool search --sync --all --onlyvisible --pid "$LV_PID" \
        --name "^${name}\$" 2>/dev/null | head -n1) || true
    [ -n "$id" ] || fail "no window \"$name\" within ${seconds}s"
    echo "$id"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

wait_window_gone() { # ID [SECONDS]
    wait_for "${2:-10}" "window $1 to close" bash -c "! xwininfo -id $1 2>/dev/null | grep -q IsViewable"
}

# A window that appears besides the given ones (a message box): its id.
wait_new_window() { # SECONDS KNOWN-ID...
    local seconds=$1
    shift
    local deadline id
    deadline=$(echo "$(date +%s.%N) + $seconds" | bc)
    while :; do
        for id in $(program_windows); do
            if ! printf '%s\n' "$@" | grep -qx "$id"; then
                echo "$id"
                return 0
            fi
        done
        (($(echo "$(date +%s.%N) > $deadline" | bc))) && fail "no new window within ${seconds}s"
        sleep 0.1
    done
}

window_title() { xdotool getwindowname "$1"; }

# geometry ID: sets GX GY (absolute position) GW GH (size in pixels).
geometry() {
    local info
    info=$(timeout 5 xwininfo -id "$1") || fail "no geometry for window $1"
    GX=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    GY=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    GW=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    GH=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# shot NAME: a screenshot of the whole screen; its path in LAST_SHOT (and on stdout).
shot() {
    SHOT_COUNT=$((SHOT_COUNT + 1))
    LAST_SHOT=$(printf '%s/%02d-%s.png' "$ARTIFACTS" "$SHOT_COUNT" "$1")
    timeout -k 1 15 import -window root "$LAST_SHOT" || fail "screenshot failed"
    echo "$LAST_SHOT"
}

focus() { run 5 xdotool windowfocus --sync "$1"; }

# keys ID KEY...: gives the window the keyboard focus, then presses the keys.
keys() {
    local id=$1
    shift
    focus "$id"
    run 10 xdotool key --delay 60 "$@"
}

# type_text ID TEXT: types text (Chinese included) into the focused control of the window.
type_text() {
    focus "$1"
    run 20 xdotool type --delay 15 "$2"
}

click() { # X Y (absolute)
    run 5 xdotool mousemove --sync "$1" "$2"
    run 5 xdotool click 1
}

close_box() { run 5 "$WMCLOSE" "$1"; }

# Floating-point comparison for the scripts: le A B is true when A <= B.
le() { (($(echo "$1 <= $2" | bc -l))); }

# md5 of a file, or "none".
digest() { if [ -f "$1" ]; then md5sum <"$1" | cut -d' ' -f1; else echo none; fi; }

start_xvfb
