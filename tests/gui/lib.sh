# Shared pieces of the tests that drive the real lumivex program under Xvfb.
# A test script sources this file with its four arguments:
#   the lumivex binary, wmclose, guiprobe, and a folder for screenshots and logs.
# Every step that waits is bounded, so a hang fails the test instead of freezing the run.
set -Eeuo pipefail

LUMIVEX=$(realpath "$1")
WMCLOSE=$(realpath "$2")
GUIPROBE=$(realpath "$3")
ARTIFACTS=$4

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d /tmp/lumivex-gui.XXXXXX)
CWD=$WORK/cwd # the program's working folder: it writes result.png here
mkdir -p "$CWD" "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"

# A new user on a plain desktop: no settings, C.UTF-8, the X11 platform.
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run LANG=C.UTF-8 LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
# No widget uses OpenGL. Left on, Qt loads Mesa's software driver on Xvfb, which leaks at exit
# and is unloaded before LeakSanitizer looks (an "unknown module" leak in sanitizer builds).
export QT_XCB_GL_INTEGRATION=none
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
unset QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP

XVFB_PID=""
LV_PID=""
MAIN="" # the main window's id
SHOT_COUNT=0
LAST_SHOT=""
KNOWN_FAULTS=0
# ---------------------------------------------------------------- time, in the shell alone

# now_us: the time in microseconds (the decimal sign of EPOCHREALTIME follows the locale).
now_us() { echo $((10#${EPOCHREALTIME/[.,]/})); }
# deadline_in SECONDS: the time (now_us) when that many seconds (decimals allowed) have passed.
deadline_in() {
    local whole=${1%%.*} frac=0
    if [[ $1 == *.* ]]; then
        frac=${1#*.}000000
        frac=$((10#${frac:0:6}))
    fi
    echo $(($(now_us) + 10#${whole:-0} * 1000000 + frac))
}
past() { (($(now_us) > $1)); } # past DEADLINE

T0=$(now_us)

# Progress goes to stderr, so functions whose output is captured can log too.
log() {
    local elapsed=$(($(now_us) - T0))
    printf '[%3d.%02ds] %s\n' $((elapsed / 1000000)) $((elapsed % 1000000 / 10000)) "$*" >&2
}

fail() {
    log "FAIL: $*"
    trap - ERR
    if [ -n "${DISPLAY:-}" ]; then shot failure >/dev/null 2>&1 || true; fi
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
    if [ -f "$WORK/lumivex.log" ]; then cp "$WORK/lumivex.log" "$ARTIFACTS/" || true; fi
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
    if [ "$status" -eq 0 ]; then
        log "PASS ($KNOWN_FAULTS known faults)"
    else
        log "see $ARTIFACTS"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'fail "interrupted"' TERM INT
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
    deadline=$(deadline_in "$seconds")
    until timeout -k 1 5 "$@" >/dev/null 2>&1; do
        if past "$deadline"; then
            fail "timed out after ${seconds}s waiting for $what"
        fi
        sleep 0.1
    done
}

# LUMIVEX_GUI_SCREEN: the screen's size (WIDTHxHEIGHTxDEPTH) for a test that needs more room.
start_xvfb() {
    # A second server would write its number into the same file while the first one's is read.
    [ -z "$XVFB_PID" ] || fail "start_xvfb: this test's Xvfb runs already (lib.sh starts it)"
    # Should this script be killed outright (a ctest time-out), `timeout` still ends the
    # server after its lifetime, and the program with it, as it loses its display.
    timeout "${LUMIVEX_GUI_LIFETIME:-600}" Xvfb -displayfd 3 -screen 0 "${LUMIVEX_GUI_SCREEN:-1600x1000x24}" \
        -nolisten tcp -noreset 3>"$WORK/display" >"$ARTIFACTS/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_for 15 "Xvfb to start" grep -q '^[0-9]' "$WORK/display"
    DISPLAY=":$(head -n1 "$WORK/display")"
    export DISPLAY
    log "Xvfb on $DISPLAY"
}

# Starts the program (with the given arguments) in the fresh working folder and waits for its
# main window.
# LUMIVEX_GUI_LANG: the locale the program runs under (the tools keep C.UTF-8). A locale the
# machine lacks is compiled into the work folder first.
program_locale() {
    local lang=${LUMIVEX_GUI_LANG:-C.UTF-8}
    echo "LANG=$lang LC_ALL=$lang"
    [ "$lang" = C.UTF-8 ] && return
    if ! locale -a 2>/dev/null | grep -qix "${lang/UTF-8/utf8}"; then
        mkdir -p "$WORK/locale"
        [ -d "$WORK/locale/$lang" ] ||
            timeout 60 localedef -i "${lang%%.*}" -f UTF-8 "$WORK/locale/$lang" >/dev/null 2>&1 || true
        echo "LOCPATH=$WORK/locale"
    fi
}

# LV_DIR: another working folder; LV_FILE_LIMIT: a file-size limit (ulimit -f, in KB);
# LV_SCALE: Qt's scale factor (QT_SCALE_FACTOR) for a high-resolution screen; LV_STATE: the
# state folder the program keeps its steps in (else a new one each start, so that no start
# offers the steps of an earlier one).
start_lumivex() { # [ARGUMENT...]
    local env
    env=$(program_locale)
    env+=" XDG_STATE_HOME=${LV_STATE:-$(mktemp -d "$WORK/state.XXXXXX")}"
    [ -z "${LV_SCALE:-}" ] || env+=" QT_SCALE_FACTOR=$LV_SCALE"
    # shellcheck disable=SC2086 # the words are NAME=VALUE assignments
    (
        cd "${LV_DIR:-$CWD}"
        [ -z "${LV_FILE_LIMIT:-}" ] || ulimit -f "$LV_FILE_LIMIT"
        exec env $env "$LUMIVEX" "$@"
    ) >>"$WORK/lumivex.log" 2>&1 &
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
    local deadline id
    deadline=$(deadline_in "$seconds")
    while :; do
        id=$(timeout 5 xdotool search --all --onlyvisible --pid "$LV_PID" --name "^${name}\$" \
            2>/dev/null | head -n1) || true
        [ -n "$id" ] && break
        past "$deadline" && fail "no window \"$name\" within ${seconds}s"
        alive "$LV_PID" || fail "lumivex ended while waiting for window \"$name\""
        sleep 0.1
    done
    echo "$id"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# closes_within ID SECONDS: true when the window is unmapped or destroyed within the time.
closes_within() {
    local deadline
    deadline=$(deadline_in "$2")
    while viewable "$1"; do
        past "$deadline" && return 1
        sleep 0.1
    done
}

wait_window_gone() { # ID [SECONDS]
    wait_for "${2:-10}" "window $1 to close" bash -c "! xwininfo -id $1 2>/dev/null | grep -q IsViewable"
}

# A window that appears besides the given ones (a message box): its id.
wait_new_window() { # SECONDS KNOWN-ID...
    local seconds=$1
    shift
    local deadline id
    deadline=$(deadline_in "$seconds")
    while :; do
        for id in $(program_windows); do
            if ! printf '%s\n' "$@" | grep -qx "$id"; then
                echo "$id"
                return 0
            fi
        done
        past "$deadline" && fail "no new window within ${seconds}s"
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

# keysym_for CHAR: the keysym that stands for a character not on the keyboard ("U7ED3").
keysym_for() { printf 'U%04X' "'$1"; }

# map_keys TEXT: gives every character of the text that is not plain ASCII a key of its own, on
# keycodes the keyboard leaves free, and leaves it there. (xdotool would otherwise remap a
# spare key for each such character and map it back at once; on a busy machine the program
# may read the keyboard map only after that, and the character is lost.) The X server tells
# the program of a new mapping before any key pressed after it, so no wait is needed.
map_keys() {
    local text=$1 char i keysym map free
    map=$(xmodmap -pke)
    free=$(awk '$1 == "keycode" && NF == 3 && $2 >= 9 { print $2 }' <<<"$map")
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        [[ $char == [[:print:]] && $(printf %d "'$char") -lt 128 ]] && continue
        keysym=$(keysym_for "$char")
        grep -q "= $keysym\b" <<<"$map" && continue
        local code=${free%%$'\n'*}
        [ -n "$code" ] || fail "no free key left for \"$char\""
        free=${free#"$code"}
        free=${free#$'\n'}
        run 5 xmodmap -e "keycode $code = $keysym"
        map+=$'\n'"keycode $code = $keysym"
    done
}

# type_text ID TEXT: types text (Chinese included) into the focused control of the window:
# plain ASCII in runs, each other character by a key of its own (map_keys).
type_text() {
    focus "$1"
    local text=$2 run_text="" char i
    map_keys "$text"
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        if [[ $char == [[:print:]] && $(printf %d "'$char") -lt 128 ]]; then
            run_text+=$char
            continue
        fi
        [ -z "$run_text" ] || run 30 xdotool type --delay 40 "$run_text"
        run_text=""
        run 10 xdotool key --delay 60 "$(keysym_for "$char")"
    done
    [ -z "$run_text" ] || run 30 xdotool type --delay 40 "$run_text"
}

# click X Y (absolute). The server handles the motion before the press, so no --sync (which
# waits forever when the pointer is already there).
click() {
    run 5 xdotool mousemove "$1" "$2" click 1
}

close_box() { run 5 "$WMCLOSE" "$1"; }

# Floating-point comparison for the scripts: le A B is true when A <= B.
le() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 <= b + 0) }'; }

# md5 of a file, or "none".
digest() { if [ -f "$1" ]; then md5sum <"$1" | cut -d' ' -f1; else echo none; fi; }

# ---------------------------------------------------------------- arithmetic

calc() { awk "BEGIN { printf \"%.4f\\n\", ($*) }"; }
int() { printf '%.0f' "$1"; }
# near A B TOLERANCE: |A - B| <= TOLERANCE
near() { awk "BEGIN { d = ($1) - ($2); if (d < 0) d = -d; exit !(d <= $3) }"; }
check_near() { # WHAT ACTUAL EXPECTED TOLERANCE
    local actual expected
    actual=$(calc "$2")
    expected=$(calc "$3")
    near "$actual" "$expected" "$4" || fail "$1: $actual, expected $expected (within $4)"
    log "ok: $1 = $actual (expected $expected +- $4)"
}

# ---------------------------------------------------------------- the main window

DW=0 # growth of the main window since measure_layout (resize test)
DH=0

# measure_layout: from the main window with empty panes, the panes' rectangles (L_*, R_*,
# relative to the window), the dialog-unit scale (SX, SY pixels per unit), the menu bar's
# height (MENU) and the centres of the menu bar's titles (TITLE_X[1..]).
measure_layout() {
    geometry "$MAIN"
    WIN_X=$GX WIN_Y=$GY WIN_W=$GW WIN_H=$GH
    shot layout >/dev/null
    local frames
    mapfile -t frames < <("$GUIPROBE" frames "$LAST_SHOT" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H")
    [ "${#frames[@]}" -eq 2 ] || fail "expected the two empty panes' frames, found ${#frames[@]}"
    read -r L_X L_Y L_W L_H <<<"${frames[0]}"
    read -r R_X R_Y R_W R_H <<<"${frames[1]}"
    # The panes span 75..601 dialog units across and 7..226 down.
    SX=$(calc "($R_X + $R_W - $L_X) / 526")
    SY=$(calc "$L_H / 219")
    MENU=$(calc "$L_Y - 7 * $SY")
    log "panes: left $L_X,$L_Y ${L_W}x$L_H right $R_X,$R_Y ${R_W}x$R_H; unit ${SX}x$SY px; menu bar $MENU px"
    local strip titles line
    strip=$(int "$(calc "$MENU - 5")")
    mapfile -t titles < <("$GUIPROBE" titles "$LAST_SHOT" "$WIN_X" "$((WIN_Y + 2))" "$WIN_W" "$strip")
    TITLE_X=(0)
    for line in "${titles[@]}"; do
        read -r a b <<<"$line"
        TITLE_X+=($(((a + b) / 2)))
    done
}

# button_xy NAME: the absolute screen position of a button's centre, in BX BY. The open and
# save buttons stay where they are; the histogram buttons follow the window's growth (20 % and
# 80 % of the added width, all of the added height).
button_xy() {
    local x y
    case $1 in
    open) x=$(calc "41 * $SX") y=$(calc "$MENU + 66.5 * $SY") ;;
    save) x=$(calc "41 * $SX") y=$(calc "$MENU + 163.5 * $SY") ;;
    hist_src) x=$(calc "196 * $SX + 0.2 * $DW") y=$(calc "$MENU + 238 * $SY + $DH") ;;
    hist_dst) x=$(calc "480 * $SX + 0.8 * $DW") y=$(calc "$MENU + 238 * $SY + $DH") ;;
    *) fail "no button $1" ;;
    esac
    geometry "$MAIN"
    BX=$((GX + $(int "$x")))
    BY=$((GY + $(int "$y")))
}

press_button() {
    button_xy "$1"
    log "click button $1 at $BX,$BY"
    click "$BX" "$BY"
}

# The menu path of each command: the menu bar title, then the keys in the opened menu.
declare -A MENU_PATH=(
    [RGB转灰度]="1 Down Return"
    [直方图均衡化]="1 Down Down Return"
    [线性变换]="1 Down Down Down Right Return"
    [对数变换]="1 Down Down Down Right Down Right Return"
    [伽马变换]="1 Down Down Down Right Down Right Down Return"
    [腐蚀]="2 Down Return"
    [膨胀]="2 Down Down Return"
    [固定阈值]="3 Down Right Return"
    [自适应阈值]="3 Down Right Down Return"
    [区域生长]="3 Down Down Return"
    [Sobel算子]="3 Down Down Down Right Return"
    [Canny算子]="3 Down Down Down Right Down Return"
    [均值滤波]="4 Down Return"
    [中值滤波]="4 Down Down Return"
    [高斯滤波]="4 Down Down Down Return"
    [椒盐噪声]="6 Down Return"
    [高斯噪声]="6 Down Down Return"
    [大津阈值]="6 Down Down Down Return"
    [开运算]="6 Down Down Down Down Return"
    [闭运算]="6 Down Down Down Down Down Return"
    [拉普拉斯算子]="6 Down Down Down Down Down Down Return"
    [锐化]="6 Down Down Down Down Down Down Down Return"
    # The help pages' menu, last on the bar: one item an operation, in the catalogue's order.
    [说明:中值滤波]="8 $(printf 'Down %.0s' {1..14})Return"
)

# menu_command TEXT: chooses a menu item as a person does: click its menu, arrow keys, Return.
menu_command() {
    local path=${MENU_PATH[$1]:-}
    [ -n "$path" ] || fail "no menu path for $1"
    local title=${path%% *} moves=${path#* }
    [ "${#TITLE_X[@]}" -gt "$title" ] || fail "menu bar title $title not measured"
    geometry "$MAIN"
    log "menu: $1"
    focus "$MAIN"
    local before deadline
    before=$(program_windows | wc -l)
    click "$((GX + TITLE_X[title]))" "$((GY + $(int "$(calc "$MENU / 2")")))"
    # The keys go to the menu once it is up: its popup is one more window of the program.
    deadline=$(deadline_in 10)
    until [ "$(program_windows | wc -l)" -gt "$before" ]; do
        past "$deadline" && fail "menu bar title $title did not open its menu"
        sleep 0.05
    done
    # shellcheck disable=SC2086
    run 10 xdotool key --delay 80 $moves
}

# ---------------------------------------------------------------- files and panes

# pane_rect SIDE: the pane's (left or right) absolute screen rectangle, in PX PY PW PH.
pane_rect() {
    geometry "$MAIN"
    if [ "$1" = left ]; then
        PX=$((GX + L_X)) PY=$((GY + L_Y)) PW=$L_W PH=$L_H
    else
        PX=$((GX + R_X)) PY=$((GY + R_Y)) PW=$R_W PH=$R_H
    fi
}

# pane_diff SIDE IMAGE: how far the pane (left or right) is from IMAGE stretched over it, in
# PANE_DIFF (mean difference per channel, 0..255).
pane_diff() {
    pane_rect "$1"
    shot "pane-$1" >/dev/null
    PANE_DIFF=$("$GUIPROBE" pane "$LAST_SHOT" "$PX" "$PY" "$PW" "$PH" "$2") ||
        fail "cannot compare the $1 pane"
}

pane_shows() { # SIDE IMAGE: true when the pane shows the image (mean difference <= 3 of 255)
    pane_diff "$1" "$2"
    le "$PANE_DIFF" 3
}

# wait_pane SIDE IMAGE [SECONDS]
wait_pane() {
    local side=$1 image=$2 seconds=${3:-8}
    local deadline
    deadline=$(deadline_in "$seconds")
    until pane_shows "$side" "$image"; do
        if past "$deadline"; then
            fail "the $side pane does not show $(basename "$image") (difference $PANE_DIFF)"
        fi
        sleep 0.2
    done
    log "ok: the $side pane shows $(basename "$image") (difference $PANE_DIFF)"
}

RESULT=$CWD/result.png

# shellcheck disable=SC2120 # the time-out is optional
wait_result() { # [SECONDS]: waits for a new result.png (the caller removed the old one)
    wait_for "${1:-15}" "result.png to be written" test -s "$RESULT"
    sleep 0.1 # the pane is redrawn after the file is written
}

# open_and_run PHOTO COMMAND: opens the photo, runs the menu command and waits until the left
# pane shows the photo and the right one the new result.png.
open_and_run() {
    open_file "$1"
    wait_pane left "$1"
    rm -f "$RESULT"
    menu_command "$2"
    wait_result
    wait_pane right "$RESULT"
}

# open_file PATH: through the open button and the real file dialog, typing the path.
open_file() {
    press_button open
    local dialog
    dialog=$(wait_window 打开 10)
    shot open-dialog >/dev/null
    type_text "$dialog" "$1"
    keys "$dialog" Return
    wait_window_gone "$dialog" 10
    log "opened $1"
}

# save_file PATH: through the save button and the real save dialog (its name is preset).
save_file() {
    press_button save
    local dialog
    dialog=$(wait_window 保存图像 10)
    keys "$dialog" ctrl+a
    type_text "$dialog" "$1"
    shot save-dialog >/dev/null
    keys "$dialog" Return
    wait_window_gone "$dialog" 10
    log "saved $1"
}

# expect_result OP PARAM...: result.png equals OP on the grey image $GREY, pixel for pixel.
expect_result() {
    local max count mean
    read -r max count mean < <("$GUIPROBE" expect "$@" "$GREY" "$RESULT")
    [ "$max" -eq 0 ] || fail "result differs from $* at $count pixels (up to $max)"
    log "ok: result.png is $* of the grey image"
}

# expect_guard: the guard message "提示" is up; dismiss it with Return.
expect_guard() { # WHAT
    local box
    box=$(wait_window 提示 10)
    shot "guard-$1" >/dev/null
    keys "$box" Return
    wait_window_gone "$box" 5
    log "ok: $1 before any open shows the guard message"
}

# make_photo PATH [VARIANT]: a 640 x 400 picture with smooth areas and sharp shapes (so a
# wrong picture in a pane shows, while scaling differences stay small). VARIANT b is another.
make_photo() {
    local path=$1 variant=${2:-a}
    mkdir -p "$(dirname "$path")"
    local top='#3060d0' bottom='#f0c040'
    local flip=()
    if [ "$variant" = b ]; then
        top='#702080' bottom='#40c0a0' flip=(-flop)
    fi
    run 30 convert -size 640x400 "gradient:$top-$bottom" \
        \( -size 640x400 "radial-gradient:#ffffff-#00000000" \) -compose over -composite \
        -fill '#20a040' -draw 'circle 200,250 200,330' \
        -fill '#c02020' -draw 'rectangle 380,80 560,220' \
        -fill '#101010' -draw 'rectangle 60,40 120,90' "${flip[@]}" \
        -alpha off -depth 8 -type TrueColor "$path"
}

start_xvfb

# start_window_manager: openbox on the test's display, for the tests that need a window
# manager's placement and stacking; it ends with the display.
start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup.sh)"
    openbox --sm-disable >"$ARTIFACTS/openbox.log" 2>&1 &
    wait_for 10 "openbox to start" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
    log "openbox on $DISPLAY"
}
