#!/usr/bin/env bash
# Unpacks the Debian package into a temporary folder and checks what it installs.
# Usage: check_deb.sh PACKAGE.deb VERSION
set -euo pipefail
deb=$1 version=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

[ -f "$deb" ] || {
    echo "FAIL: no package $deb" >&2
    exit 1
}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

expected="usr/bin/lumivex
usr/share/applications/lumivex.desktop
usr/share/icons/hicolor/16x16/apps/lumivex.png
usr/share/icons/hicolor/24x24/apps/lumivex.png
usr/share/icons/hicolor/256x256/apps/lumivex.png
usr/share/icons/hicolor/32x32/apps/lumivex.png
usr/share/icons/hicolor/48x48/apps/lumivex.png
usr/share/metainfo/org.lumivex.Lumivex.metainfo.xml
usr/share/pixmaps/lumivex.ico"
files=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [ "$files" = "$expected" ]; then
    ok "the package holds the program, its desktop entry, icons and metainfo"
else
    fail "files differ from the expected list:"
    diff <(echo "$expected") <(echo "$files") >&2 || true
fi

[ "$(dpkg-deb -f "$deb" Package)" = lumivex ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(dpkg-deb -f "$deb" Architecture)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt5widgets5 libopencv-core406 libopencv-imgcodecs406; do
    grep -q "\\b$library\\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
ok "dependencies read from the binary: $depends"

for size in 16 24 32 48 256; do
    description=$(file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/lumivex.png")
    [[ $description == "PNG image data, $size x $size, "* ]] ||
        fail "the ${size}x$size icon is: $description"
done
ok "icons at 16, 24, 32, 48 and 256 px"

entry=$root/usr/share/applications/lumivex.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refused the desktop entry"
grep -qx 'Exec=lumivex %f' "$entry" || fail "the desktop entry does not pass the file: $(grep ^Exec "$entry")"
grep -qx 'MimeType=image/jpeg;image/png;image/bmp;' "$entry" ||
    fail "the desktop entry offers other types: $(grep ^MimeType "$entry" || echo none)"
ok "desktop entry"

appstreamcli validate --no-net "$root/usr/share/metainfo/org.lumivex.Lumivex.metainfo.xml" ||
    fail "appstreamcli refused the metainfo"
ok "metainfo"

# The unpacked binary answers without a display: with one it would try to open its window.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/lumivex" "$@"; }
answer=$(headless --version) || fail "lumivex --version ended with status $?"
[ "$answer" = "Lumivex $version" ] || fail "lumivex --version said \"$answer\""
ok "the unpacked binary answers --version: $answer"
status=0
headless --no-such-option >"$root/out" 2>"$root/err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
[ ! -s "$root/out" ] || fail "an unknown option printed on stdout: $(cat "$root/out")"
grep -q '^用法：lumivex' "$root/err" || fail "an unknown option printed no usage on stderr"
ok "an unknown option: status 2, the usage on stderr"

[ "$failures" -eq 0 ] || {
    echo "$failures checks failed" >&2
    exit 1
}
