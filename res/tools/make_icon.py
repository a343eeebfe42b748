#!/usr/bin/env python3
"""Draws the Lumivex icon and writes res/lumivex.ico and res/icon-<size>.png.

The picture: a framed landscape (sky, sun, mountains, hill) split down the middle by a
before/after slider; the left half is the original in colour, the right half the processed
grey version. Every size is drawn from the same shapes with its edges snapped to that size's
pixel grid, so the small sizes stay crisp.

The .ico holds 13 images: 48, 32, 24 and 16 px at 4, 8 and 32 bits per pixel (BMP entries
with palettes and AND masks; 32 bit as BGRA), and 256 px at 32 bits stored as PNG. The
desktop's icon theme gets every size as a PNG of its own (16, 24, 32, 48 and 256 px, RGBA).

Standard library only, and deterministic: the same script always writes the same bytes.
Usage: make_icon.py [output-folder]   (default: the res/ folder above this script)
"""

import os
import struct
import sys
import zlib

BMP_SIZES = (48, 32, 24, 16)
BMP_DEPTHS = (4, 8, 32)
PNG_SIZE = 256

# The colours of the picture, 0..1.
COLOURS = {
    "frame": (0.16, 0.20, 0.25),
    "sky_top": (0.18, 0.50, 0.86),
    "sky_horizon": (0.74, 0.89, 0.98),
    "sun": (1.00, 0.76, 0.05),
    "mountain": (0.32, 0.47, 0.62),
    "snow": (0.96, 0.98, 1.00),
    "hill_top": (0.40, 0.72, 0.27),
    "hill_bottom": (0.16, 0.45, 0.16),
    "divider": (1.0, 1.0, 1.0),
}

# The same picture in the 16 colours of 4-bit icons: flat areas, no gradients.
COLOURS_16 = dict(COLOURS, frame=(0.0, 0.0, 0.0), sky_top=(0.0, 1.0, 1.0),
                  sky_horizon=(0.0, 1.0, 1.0), sun=(1.0, 1.0, 0.0), mountain=(0.5, 0.5, 0.5),
                  snow=(1.0, 1.0, 1.0), hill_top=(0.0, 0.5, 0.0), hill_bottom=(0.0, 0.5, 0.0))

# The classic 16-colour palette of 4-bit icons.
VGA16 = (
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
)


# ---------------------------------------------------------------- shapes


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def grey(colour):
    """The processed half: luma (BT.601, as the grey conversion uses) with a little contrast."""
    r, g, b = colour
    y = 0.299 * r + 0.587 * g + 0.114 * b
    y = min(1.0, max(0.0, (y - 0.5) * 1.15 + 0.5))
    return (y, y, y)


def in_rounded_rect(x, y, rect, radius):
    x0, y0, x1, y1 = rect
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    if radius <= 0:
        return True
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def in_polygon(x, y, points):
    inside = False
    for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
        if (ya > y) != (yb > y):
            if x < xa + (y - ya) * (xb - xa) / (yb - ya):
                inside = not inside
    return inside


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


class Scene:
    """The icon's shapes at one size; sample(x, y) gives straight RGBA at a point in pixels."""

    def __init__(self, size, colours):
        n = size
        self.n = n
        self.c = colours

        def snap(u):
            return float(round(u * n))

        self.card = (snap(1 / 16), snap(2 / 16), snap(15 / 16), snap(14 / 16))
        border = max(1, round(n / 18))
        self.card_radius = max(1.0, n / 12)
        x0, y0, x1, y1 = self.card
        self.picture = (x0 + border, y0 + border, x1 - border, y1 - border)
        self.picture_radius = max(0.0, self.card_radius - border)

        width = max(1, round(n / 24))
        self.divider = (snap(0.5) - width // 2, snap(0.5) - width // 2 + width)
        self.handle = None
        if n >= 32:
            cx = (self.divider[0] + self.divider[1]) / 2
            cy = (self.picture[1] + self.picture[3]) / 2
            self.handle = (cx, cy, n * 0.085, max(1.0, n / 64))
        self.arrows = n >= 128

        def pt(u, v):
            return (u * n, v * n)

        # The sun fills a whole number of pixels, so its outline is the same on every side.
        diameter = max(3, round(0.17 * n))
        left, top = round(0.30 * n - diameter / 2), round(0.35 * n - diameter / 2)
        self.sun = (left + diameter / 2, top + diameter / 2, diameter / 2)
        self.mountain = [pt(0.24, 0.80), pt(0.63, 0.33), pt(1.02, 0.80)]
        self.snow_line = 0.43 * n
        self.hill = [pt(-0.02, 0.90), pt(-0.02, 0.64), pt(0.20, 0.56), pt(0.42, 0.66),
                     pt(0.66, 0.62), pt(1.02, 0.70), pt(1.02, 0.90)]
        self.horizon = 0.70 * n

    def landscape(self, x, y):
        if in_polygon(x, y, self.hill):
            t = min(1.0, max(0.0, (y - 0.56 * self.n) / (0.30 * self.n)))
            return lerp(self.c["hill_top"], self.c["hill_bottom"], t)
        if in_polygon(x, y, self.mountain):
            return self.c["snow"] if y < self.snow_line else self.c["mountain"]
        sx, sy, sr = self.sun
        if in_circle(x, y, sx, sy, sr):
            return self.c["sun"]
        top = self.picture[1]
        t = min(1.0, max(0.0, (y - top) / (self.horizon - top)))
        return lerp(self.c["sky_top"], self.c["sky_horizon"], t)

    def handle_colour(self, x, y):
        cx, cy, r, outline = self.handle
        if not in_circle(x, y, cx, cy, r):
            return None
        if not in_circle(x, y, cx, cy, r - outline):
            return self.c["frame"]
        if self.arrows:
            a = r * 0.55
            h = r * 0.32
            left = [(cx - a, cy), (cx - a * 0.25, cy - h), (cx - a * 0.25, cy + h)]
            right = [(cx + a, cy), (cx + a * 0.25, cy - h), (cx + a * 0.25, cy + h)]
            if in_polygon(x, y, left) or in_polygon(x, y, right):
                return self.c["frame"]
        return self.c["divider"]

    def sample(self, x, y):
        if not in_rounded_rect(x, y, self.card, self.card_radius):
            return None
        if not in_rounded_rect(x, y, self.picture, self.picture_radius):
            return self.c["frame"]
        if self.handle:
            colour = self.handle_colour(x, y)
            if colour:
                return colour
        d0, d1 = self.divider
        if d0 <= x < d1:
            return self.c["divider"]
        colour = self.landscape(x, y)
        return grey(colour) if x >= d1 else colour


def render(size, colours=COLOURS, steps=None):
    """Straight-alpha RGBA rows (0..255), supersampled (steps x steps per pixel)."""
    scene = Scene(size, colours)
    if steps is None:
        steps = 8 if size <= 48 else 4
    offsets = [(k + 0.5) / steps for k in range(steps)]
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for oy in offsets:
                for ox in offsets:
                    colour = scene.sample(i + ox, j + oy)
                    if colour is not None:
                        hits += 1
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
            if hits == 0:
                row.append((0, 0, 0, 0))
            else:
                rgb = tuple(min(255, round(c / hits * 255)) for c in acc)
                row.append(rgb + (round(hits * 255 / (steps * steps)),))
        rows.append(row)
    return rows


# ---------------------------------------------------------------- palettes


def nearest(palette, rgb):
    r, g, b = rgb
    best, best_d = 0, None
    for k, (pr, pg, pb) in enumerate(palette):
        d = 3 * (r - pr) ** 2 + 4 * (g - pg) ** 2 + 2 * (b - pb) ** 2
        if best_d is None or d < best_d:
            best, best_d = k, d
    return best


def median_cut(colours, count):
    """Up to 'count' representative colours of a list of RGB triples."""

    def span(box, channel):
        return max(c[channel] for c in box) - min(c[channel] for c in box)

    boxes = [sorted(set(colours))]
    while len(boxes) < count:
        splittable = [b for b in boxes if len(b) > 1]
        if not splittable:
            break
        box = max(splittable, key=lambda b: max(span(b, ch) for ch in range(3)))
        channel = max(range(3), key=lambda ch: span(box, ch))
        box.sort(key=lambda c: c[channel])
        half = len(box) // 2
        boxes.remove(box)
        boxes += [box[:half], box[half:]]
    return [tuple(round(sum(c[ch] for c in b) / len(b)) for ch in range(3)) for b in boxes]


def opaque(pixel):
    return pixel[3] >= 128


# ---------------------------------------------------------------- encoders


def row_bytes(bits_per_row):
    return (bits_per_row + 31) // 32 * 4


def pack_indices(indices, depth):
    out = bytearray()
    if depth == 8:
        out.extend(indices)
    else:
        for k in range(0, len(indices), 2):
            hi = indices[k]
            lo = indices[k + 1] if k + 1 < len(indices) else 0
            out.append(hi << 4 | lo)
    return out


def pad(data, length):
    return bytes(data) + b"\0" * (length - len(data))


def and_mask(rows, size):
    stride = row_bytes(size)
    out = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for i, px in enumerate(row):
            if not opaque(px):
                bits[i // 8] |= 0x80 >> (i % 8)
        out.extend(bits)
    return bytes(out)


def bmp_entry(rows, depth):
    """A BMP-style icon image: header (height doubled), palette, XOR bitmap, AND mask."""
    size = len(rows)
    if depth == 32:
        palette = []
        xor = bytearray()
        for row in reversed(rows):
            for r, g, b, a in row:
                xor.extend((b, g, r, a))
    else:
        if depth == 4:
            palette = list(VGA16)
        else:
            used = [px[:3] for row in rows for px in row if opaque(px)]
            palette = [(0, 0, 0)] + median_cut(used, 255)
        stride = row_bytes(size * depth)
        xor = bytearray()
        for row in reversed(rows):
            indices = [nearest(palette, px[:3]) if opaque(px) else 0 for px in row]
            xor.extend(pad(pack_indices(indices, depth), stride))
        palette += [(0, 0, 0)] * ((1 << depth) - len(palette))
    mask = and_mask(rows, size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, depth, 0,
                         len(xor) + len(mask), 0, 0, len(palette) if depth < 32 else 0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + table + bytes(xor) + mask


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_filtered(raw, prev, bpp):
    """The row with the PNG filter (0..4) that gives the smallest sum of magnitudes."""
    def paeth(a, b, c):
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        return a if pa <= pb and pa <= pc else (b if pb <= pc else c)

    candidates = []
    for kind in range(5):
        out = bytearray([kind])
        for k, x in enumerate(raw):
            a = raw[k - bpp] if k >= bpp else 0
            b = prev[k]
            c = prev[k - bpp] if k >= bpp else 0
            pred = (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]
            out.append((x - pred) & 0xFF)
        candidates.append(out)
    return min(candidates, key=lambda o: sum(v if v < 128 else 256 - v for v in o[1:]))


def png_image(rows):
    size = len(rows)
    stream = bytearray()
    prev = bytes(size * 4)
    for row in rows:
        raw = bytes(v for px in row for v in px)
        stream.extend(png_filtered(raw, prev, 4))
        prev = raw
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(stream), 9)) + png_chunk(b"IEND", b""))


def ico_file(entries):
    """entries: (size, depth, colour count, data) in directory order."""
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for size, depth, colours, data in entries:
        side = 0 if size >= 256 else size
        out.extend(struct.pack("<BBBBHHII", side, side, colours, 0, 1, depth, len(data), offset))
        offset += len(data)
    for _, _, _, data in entries:
        out.extend(data)
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    pictures = {size: render(size) for size in BMP_SIZES + (PNG_SIZE,)}
    # Point-sampled: 16 colours cannot show smoothed edges.
    flat = {size: render(size, COLOURS_16, steps=1) for size in BMP_SIZES}
    png = png_image(pictures[PNG_SIZE])
    entries = []
    for depth in BMP_DEPTHS:
        for size in BMP_SIZES:
            colours = 16 if depth == 4 else 0
            rows = flat[size] if depth == 4 else pictures[size]
            entries.append((size, depth, colours, bmp_entry(rows, depth)))
    entries.append((PNG_SIZE, 32, 0, png))
    with open(os.path.join(target, "lumivex.ico"), "wb") as f:
        f.write(ico_file(entries))
    for size, rows in pictures.items():
        with open(os.path.join(target, "icon-%d.png" % size), "wb") as f:
            f.write(png if size == PNG_SIZE else png_image(rows))


if __name__ == "__main__":
    main()
