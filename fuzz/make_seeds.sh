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
