#!/usr/bin/env bash
# Makes the small seed corpus of the gate's fuzz target (committed; rerun to refresh it):
# tiny pictures of each format and header variant the gate reads, made by ImageMagick.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/corpus/gate"
mkdir -p "$out"
src="$(mktemp --suffix=.ppm)"
trap 'rm -f "$src"' EXIT
convert -size 5x3 gradient:red-blue "$src"

make() { convert "$src" "$@"; }
make -colorspace Gray "$out/grey.png"
make "$out/colour.png"
make -colors 4 -type Palette PNG8:"$out/palette.png"
make -set comment hello "$out/text.png"
make -interlace PNG "$out/interlaced.png"
make "$out/baseline.jpg"
make -interlace JPEG "$out/progressive.jpg"
make -colorspace Gray -interlace JPEG "$out/progressive-grey.jpg"
make -colorspace CMYK "$out/cmyk.jpg"
make -orient RightTop "$out/exif.jpg"
make -monochrome BMP3:"$out/bits1.bmp"
make -colors 16 -type Palette BMP3:"$out/bits4.bmp"
make -colors 200 -type Palette BMP3:"$out/bits8.bmp"
make -colors 200 -type Palette -compress RLE BMP3:"$out/rle8.bmp"
make BMP3:"$out/bits24.bmp"
make -alpha on BMP:"$out/bits32-v5.bmp"
make -define bmp:format=bmp2 BMP2:"$out/os2.bmp"
make -flip -define bmp:top-down=true BMP3:"$out/top-down.bmp" 2>/dev/null || true

# Marker floods: the baseline JPEG with empty APP1, APP2 or COM segments after its start
# marker, before its end marker, or its tables repeated before the scan; at the segment limit
# (1000 besides the scan, the JPEG's own 8 included) and just past it.
flood() { # NAME WHERE COUNT SEGMENT-HEX
    python3 - "$out/baseline.jpg" "$out/$1" "$2" "$3" "$4" <<'PY'
import sys
source, path, where, count, segment = sys.argv[1:]
data = open(source, "rb").read()
flood = bytes.fromhex(segment) * int(count)
if where == "start":
    data = data[:2] + flood + data[2:]
elif where == "scan":
    at = data.index(b"\xff\xda")
    data = data[:at] + flood + data[at:]
else:
    data = data[:-2] + flood + data[-2:]
open(path, "wb").write(data)
PY
}
own=$(python3 - "$out/baseline.jpg" <<'PY'
import sys
data, at, count = open(sys.argv[1], "rb").read(), 2, 0
while data[at + 1] != 0xda:
    at, count = at + 2 + int.from_bytes(data[at + 2:at + 4], "big"), count + 1
print(count)
PY
)
flood flood-app1-limit.jpg start $((1000 - own)) ffe10002
flood flood-app1-over.jpg start $((1001 - own)) ffe10002
flood flood-app2.jpg start 1200 ffe20002
flood flood-com-end.jpg end 1200 fffe0002
flood flood-dri.jpg scan 1200 ffdd00040001
