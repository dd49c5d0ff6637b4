#!/usr/bin/env python3
"""Draws the editor's pictures, cursors and button glyphs and writes them to
resources/ as PNG files, with the resource file brindle.qrc and the cursor hot
spots in cursors.txt.

    python3 tools/make_resources.py [--preview DIR]

Everything is drawn here from code, so the output is ours and the same on
every run. The output is committed: building the editor needs no Python.
--preview writes enlarged copies of every picture into DIR for looking at.
"""

import argparse
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# PNG files

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _idat(rows):
    # Filter type 0 on every row: the pictures are small and this keeps the
    # reader below simple.
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return _chunk(b"IDAT", zlib.compress(raw, 9))


def png_rgba(width, height, pixels):
    """pixels: width x height (r, g, b, a) tuples, row by row."""
    rows = []
    for y in range(height):
        row = bytearray()
        for p in pixels[y * width:(y + 1) * width]:
            row.extend(p)
        rows.append(row)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return PNG_SIGNATURE + _chunk(b"IHDR", ihdr) + _idat(rows) + _chunk(b"IEND", b"")


def png_indexed(width, height, indices, palette):
    """indices: height rows of width palette indices; palette: 256 (r, g, b)."""
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    return (PNG_SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"PLTE", plte)
            + _idat(indices) + _chunk(b"IEND", b""))


def read_png_indexed(data):
    """Decodes a PNG as written by png_indexed: (width, height, rows, palette).
    Raises ValueError on anything else."""
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("no PNG signature")
    pos, chunks = 8, []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in " + kind.decode("latin-1"))
        chunks.append((kind, body))
        pos += 12 + length
    kinds = [k for k, _ in chunks]
    if kinds[0] != b"IHDR" or kinds[-1] != b"IEND" or b"tRNS" in kinds:
        raise ValueError("unexpected chunk layout %r" % kinds)
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if (depth, colour_type, interlace) != (8, 3, 0):
        raise ValueError("not an 8-bit paletted PNG")
    plte = b"".join(b for k, b in chunks if k == b"PLTE")
    palette = [tuple(plte[i:i + 3]) for i in range(0, len(plte), 3)]
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT"))
    stride = width + 1
    if len(raw) != stride * height:
        raise ValueError("wrong amount of pixel data")
    rows = []
    for y in range(height):
        if raw[y * stride] != 0:
            raise ValueError("unexpected row filter")
        rows.append(list(raw[y * stride + 1:(y + 1) * stride]))
    return width, height, rows, palette


# ---------------------------------------------------------------------------
# The game palette

_PALETTE_HEX = (
    # 10-21 to 214-225: 18 ramps of 12 shades, darkest first
    "172323 233333 2F4343 3F5353 4B6363 5B7373 6F8383 839797 9FAFAF B7C3C3 D3DBDB EFF3F3 "
    "332F00 3F3B00 4F4B0B 5B5B13 6B6B1F 777B2F 878B3B 979B4F A7AF5F BBBF73 CBCF8B DFE3A3 "
    "432B07 573B0B 6F4B17 7F571F 8F6327 9F7333 B38343 BF9757 CBAF6F DBC787 E7DBA3 F7EFC3 "
    "471B00 5F2B00 773F00 8F5307 A76F07 BF8B0F D7A713 F3CB1B FFE72F FFF35F FFFB8F FFFFC3 "
    "230000 4F0000 5F0707 6F0F0F 7F1B1B 8F2727 A33B3B B34F4F C76767 D77F7F EB9F9F FFBFBF "
    "1B3313 233F17 2F4F1F 3B5F27 476F2B 577F33 638F3B 739B43 83AB4B 93BB53 A3CB5F B7DB67 "
    "1F371B 2F4723 3B532B 4B6337 5B6F43 6F874F 879F5F 9FB76F B7CF7F C3DB93 CFE7A7 DFF7BF "
    "0F3F00 135300 176700 1F7B00 278F07 379F17 47AF27 5BBF3F 6FCF57 8BDF73 A3EF8F C3FFB3 "
    "4F2B13 63371B 77472B 8B573B A76343 BB7353 CF8363 D79773 E3AB83 EFBF97 F7CFAB FFE3C3 "
    "0F1337 272B57 333767 3F4377 53538B 63639B 7777AF 8B8BBF 9F9FCF B7B7DF D3D3EF EFEFFF "
    "001B6F 002797 0733A7 0F43BB 1B53CB 2B67DF 4387E3 5BA3E7 77BBEF 8FD3F3 AFE7FB D7F7FF "
    "0B2B0F 0F3717 17471F 23532B 2F633B 3B734B 4F875F 639B77 7BAF8B 93C7A7 AFDBC3 CFF3DF "
    "3F005F 4B0773 530F7F 5F1F8F 6B2B9B 7B3FAB 8753BB 9B67C7 AB7FD7 BF9BE7 D7C3F3 F3EBFF "
    "3F0000 570000 730000 8F0000 AB0000 C70000 E30700 FF0700 FF4F43 FF7B73 FFABA3 FFDBD7 "
    "4F2700 6F3300 933F00 B74700 DB4F00 FF5300 FF6F17 FF8B33 FFA34F FFB76B FFCB87 FFDBA3 "
    "00332F 003F37 004B43 00574F 076B63 177F77 2B938F 47A7A3 63BBBB 83CFCF ABE7E7 CFFFFF "
    "3F001B 5B0027 77003B 93074B B30B63 C71F77 DB3B8F EF5BAB F377BB F797CB FBB7DF FFD7EF "
    "271300 371F07 472F0F 5B3F1F 6B5333 7B674B 8F7F6B A3937F BBAB93 CFC3AB E7DBC3 FFF3DF "
    # 226-242: single special colours
    "374B4B FFB700 FFDB00 FFFF00 076B63 076B63 0F776F 379B97 0F776F 379B97 379B97 53B3AF "
    "C7FFFF 53B3AF 435B5B 536B6B 637B7B "
    # 243-254: remap colour 1
    "084308 105510 186718 207920 288B28 309D30 38AF38 40C140 48D348 50DB50 58ED58 5CFF5C"
)


def _game_palette():
    colours = [(0, 0, 0)] * 10
    for h in _PALETTE_HEX.split():
        colours.append((int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)))
    colours.append((255, 255, 255))
    assert len(colours) == 256
    return colours


GAME_PALETTE = _game_palette()


def ramp(k):
    """Palette indices of ramp k, darkest first."""
    return list(range(10 + 12 * k, 22 + 12 * k))


REMAP1 = list(range(243, 255))
REMAP2 = ramp(16)
REMAP3 = ramp(3)


def usable_background_index(i):
    """The shop background keeps to ordinary ramp colours: 0 is transparent and
    1-9 are black again, 226-242 are special colours, 243-255 are changed by
    the preview colour shift, and ramps 3 and 16 are remap colours 3 and 2."""
    return 10 <= i <= 225 and i not in REMAP2 and i not in REMAP3


class GameRandom:
    """The run-time generator the editor draws its grass tile with."""

    def __init__(self, seed):
        self.seed = seed & 0xFFFFFFFF

    def below(self, n):
        self.seed = (self.seed * 134775813 + 1) & 0xFFFFFFFF
        return (self.seed * n) >> 32


# ---------------------------------------------------------------------------
# Raster helpers. Coordinates are continuous: pixel (x, y) covers the square
# from (x, y) to (x + 1, y + 1) and is inside a shape when its centre is.

def polygon_pixels(points, width, height):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    inside = set()
    n = len(points)
    for y in range(height):
        cy = y + 0.5
        xs = []
        for k in range(n):
            (x0, y0), (x1, y1) = points[k], points[(k + 1) % n]
            if (y0 <= cy < y1) or (y1 <= cy < y0):
                xs.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            for x in range(max(0, math.ceil(a - 0.5)), min(width, math.ceil(b - 0.5))):
                inside.add((x, y))
    return inside


def line_pixels(x0, y0, x1, y1):
    """A one-pixel line from pixel (x0, y0) to pixel (x1, y1), both ends set."""
    points = []
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        points.append((x0, y0))
        if (x0, y0) == (x1, y1):
            return points
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


class Mask:
    """A set of pixels of a width x height picture."""

    def __init__(self, width, height, pixels=()):
        self.width, self.height = width, height
        self.pixels = {(x, y) for (x, y) in pixels if 0 <= x < width and 0 <= y < height}

    def _new(self, pixels):
        return Mask(self.width, self.height, pixels)

    def __or__(self, other):
        return self._new(self.pixels | other.pixels)

    def __and__(self, other):
        return self._new(self.pixels & other.pixels)

    def __sub__(self, other):
        return self._new(self.pixels - other.pixels)

    def __contains__(self, p):
        return p in self.pixels

    def erode(self, times=1):
        pixels = self.pixels
        for _ in range(times):
            pixels = {(x, y) for (x, y) in pixels
                      if (x - 1, y) in pixels and (x + 1, y) in pixels
                      and (x, y - 1) in pixels and (x, y + 1) in pixels}
        return self._new(pixels)

    def dilate(self, times=1):
        pixels = self.pixels
        for _ in range(times):
            grown = set(pixels)
            for (x, y) in pixels:
                grown.update(((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))
            pixels = grown
        return self._new(pixels)

    def border(self, thickness=1):
        """The pixels of the mask within thickness of its edge: a one-pixel
        border is a thin line that follows diagonals pixel by pixel."""
        return self - self.erode(thickness)

    def shifted(self, dx, dy):
        return self._new((x + dx, y + dy) for (x, y) in self.pixels)


class Shapes:
    """Mask constructors for one picture size, with an optional scale for
    pictures drawn large and then reduced (smooth edges)."""

    def __init__(self, width, height, scale=1):
        self.width, self.height, self.scale = width, height, scale

    def _pts(self, points):
        s = self.scale
        return [(x * s, y * s) for (x, y) in points]

    def empty(self):
        return Mask(self.width * self.scale, self.height * self.scale)

    def polygon(self, points):
        w, h = self.width * self.scale, self.height * self.scale
        return Mask(w, h, polygon_pixels(self._pts(points), w, h))

    def rect(self, x0, y0, x1, y1):
        """Pixels x0..x1, y0..y1 inclusive (in picture pixels)."""
        return self.polygon([(x0, y0), (x1 + 1, y0), (x1 + 1, y1 + 1), (x0, y1 + 1)])

    def ellipse(self, cx, cy, rx, ry):
        s = self.scale
        w, h = self.width * s, self.height * s
        cx, cy, rx, ry = cx * s, cy * s, rx * s, ry * s
        pixels = []
        for y in range(max(0, int(cy - ry) - 1), min(h, int(cy + ry) + 2)):
            for x in range(max(0, int(cx - rx) - 1), min(w, int(cx + rx) + 2)):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    pixels.append((x, y))
        return Mask(w, h, pixels)

    def segment(self, p0, p1, width):
        """A straight bar of the given width from p0 to p1, square ends."""
        (x0, y0), (x1, y1) = p0, p1
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
        return self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                             (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])

    def profile(self, p0, p1, stations):
        """A shape turned along the axis p0 -> p1: stations are (t, half width)
        pairs, t from 0 at p0 to 1 at p1."""
        (x0, y0), (x1, y1) = p0, p1
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length

        def at(t, s):
            return (x0 + t * (x1 - x0) - uy * s, y0 + t * (y1 - y0) + ux * s)

        return self.polygon([at(t, w) for t, w in stations]
                            + [at(t, -w) for t, w in reversed(stations)])

    def pixels(self, points):
        return Mask(self.width * self.scale, self.height * self.scale, points)


class Canvas:
    """An RGBA picture; colours are (r, g, b) or (r, g, b, a)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [(0, 0, 0, 0)] * (width * height)

    def put(self, x, y, colour):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b = colour[:3]
        a = colour[3] if len(colour) > 3 else 255
        if a == 255:
            self.px[y * self.width + x] = (r, g, b, 255)
            return
        dr, dg, db, da = self.px[y * self.width + x]
        out = a + da * (255 - a) / 255
        if out == 0:
            return
        mix = lambda s, d: (s * a + d * da * (255 - a) / 255) / out
        self.px[y * self.width + x] = (round(mix(r, dr)), round(mix(g, dg)),
                                       round(mix(b, db)), round(out))

    def get(self, x, y):
        return self.px[y * self.width + x]

    def paint(self, mask, colour):
        for (x, y) in mask.pixels:
            self.put(x, y, colour)

    def part(self, mask, fill, ink, thickness=1):
        """A filled shape with its own border, over what is drawn already."""
        self.paint(mask, fill)
        self.paint(mask.border(thickness), ink)

    def reduced(self, factor):
        """The picture shrunk by an integer factor, averaging each block with
        its colours weighted by their alpha (smooth edges)."""
        w, h = self.width // factor, self.height // factor
        out = Canvas(w, h)
        n = factor * factor
        for y in range(h):
            for x in range(w):
                r = g = b = a = 0
                for yy in range(y * factor, (y + 1) * factor):
                    for xx in range(x * factor, (x + 1) * factor):
                        pr, pg, pb, pa = self.px[yy * self.width + xx]
                        r, g, b, a = r + pr * pa, g + pg * pa, b + pb * pa, a + pa
                if a:
                    out.px[y * w + x] = (round(r / a), round(g / a), round(b / a), round(a / n))
        return out

    def png(self):
        return png_rgba(self.width, self.height, self.px)


# ---------------------------------------------------------------------------
# Shop background: the picture a shop's preview is composed on. A park corner
# in the game's isometric grid: the shop stands on the grass tile whose top
# corner is the picture's centre (56, 56), a footpath runs along its front,
# with a bench on either side, flower beds on the tiles beside the shop and a
# wooden fence along the park's edge behind it.

BG_SIZE = 112
BG_CENTRE = 56

GRASS = (70, 71, 72, 73, 74)            # the editor's grass tile colours
PATH, PATH_LIGHT, PATH_DARK, PATH_SEAM = 17, 18, 16, 16
KERB_LIGHT, KERB_DARK, KERB_SHADOW = 19, 15, 14
WOOD_LIGHT, WOOD, WOOD_DARK, WOOD_SHADE = 112, 110, 108, 107
IRON = 11
BED_EDGE, BED_EDGE_LIGHT, BED_WALL_LEFT, BED_WALL_RIGHT = 19, 20, 16, 14
SOIL, SOIL_DARK = 217, 216
LEAF, LEAF_DARK = 98, 96
FLOWER_ROWS = ((173, 175), (185, 187), (160, 162), (20, 21))  # bloom, highlight


def grass_tile():
    """The editor's 64 x 32 grass tile (mottled grass with diamond edges),
    drawn with the same seed, so shop previews stand on the views' ground."""
    rnd = GameRandom(4)
    tile = [[0] * 64 for _ in range(32)]
    for y in range(32):
        for x in range(64):
            k = rnd.below(20)
            tile[y][x] = 71 if k == 0 else 72 if k <= 5 else 74 if k == 6 else 73
    for colour, lines in (
            (71, (((0, 15), (31, 0)), ((32, 0), (63, 15)), ((0, 15), (31, 30)), ((32, 30), (63, 15)))),
            (70, (((0, 14), (31, -1)), ((32, -1), (63, 14)), ((0, 16), (31, 31)), ((32, 31), (63, 16))))):
        for (p0, p1) in lines:
            for (x, y) in line_pixels(p0[0], p0[1], p1[0], p1[1]):
                if 0 <= x < 64 and 0 <= y < 32:
                    tile[y][x] = colour
    return tile


def iso(x, y):
    """Ground coordinates (i, j) of pixel (x, y): tile (i, j) has its top
    corner at (56 + 32(i - j), 56 + 16(i + j))."""
    a = (x + 0.5 - BG_CENTRE) / 32.0
    b = (y + 0.5 - BG_CENTRE) / 16.0
    return (b + a) / 2.0, (b - a) / 2.0


def screen(i, j, h=0.0):
    """Picture point of ground point (i, j) raised by h pixels."""
    return (BG_CENTRE + 32.0 * (i - j), BG_CENTRE + 16.0 * (i + j) - h)


def draw_footpath(img, rnd):
    # Tiles (i, 1): along the front of the shop's tile, from the upper left
    # to the lower right.
    for y in range(BG_SIZE):
        for x in range(BG_SIZE):
            i, j = iso(x, y)
            if not 1.0 <= j < 2.0:
                continue
            k = rnd.below(16)
            c = PATH_LIGHT if k < 3 else PATH_DARK if k == 3 else PATH
            if abs(i - round(i)) < 0.016:
                c = PATH_SEAM
            if j < 1.035:
                c = KERB_DARK
            elif j < 1.07:
                c = KERB_LIGHT
            elif j >= 1.965:
                c = KERB_SHADOW
            elif j >= 1.93:
                c = KERB_LIGHT
            img[y][x] = c


def draw_fence(img):
    # Along the park's edge: the lines i = -1 and j = -1 that meet behind the
    # shop at (56, 24).
    def ground_y(x):
        return 24 + abs(x - BG_CENTRE) // 2

    posts = [BG_CENTRE + 16 * k for k in range(-4, 4)]
    for h, light, dark in ((4, WOOD_LIGHT, WOOD_SHADE), (8, WOOD_LIGHT, WOOD_SHADE)):
        for x in range(BG_SIZE):
            y = ground_y(x) - h
            if 0 <= y < BG_SIZE:
                img[y][x] = light
                img[y + 1][x] = dark
    for px in posts:
        gy = ground_y(px)
        for x in (px, px + 1):
            if not 0 <= x < BG_SIZE:
                continue
            for y in range(gy - 11, gy + 1):
                if 0 <= y < BG_SIZE:
                    img[y][x] = WOOD_LIGHT if x == px else WOOD_DARK
        if 0 <= px < BG_SIZE and gy - 12 >= 0:
            img[gy - 12][px] = WOOD
            if px + 1 < BG_SIZE:
                img[gy - 12][px + 1] = WOOD
        # A touch of shadow on the grass at the foot of each post.
        for x in (px + 2, px + 3):
            if 0 <= x < BG_SIZE and 0 <= gy < BG_SIZE:
                img[gy][x] = GRASS[0]


def draw_flower_bed(img, ti, tj, rnd, v_hi=0.84, rows=5):
    """A raised bed, 2 pixels high, on tile (ti, tj); v_hi leaves room at the
    tile's front."""
    lo, hi, edge = 0.16, 0.84, 0.06

    def inside(x, y):
        i, j = iso(x, y)
        u, v = i - ti, j - tj
        return lo <= u < hi and lo <= v < v_hi, u, v

    cx = screen(ti + 0.5, tj + 0.5)[0]
    for y in range(BG_SIZE):
        for x in range(BG_SIZE):
            if inside(x, y)[0]:
                img[y][x] = BED_WALL_LEFT if x + 0.5 < cx else BED_WALL_RIGHT
    for y in range(BG_SIZE):
        for x in range(BG_SIZE):
            ok, u, v = inside(x, y + 2)
            if not ok:
                continue
            if min(u - lo, v - lo) < edge:
                img[y][x] = BED_EDGE_LIGHT
            elif min(hi - u, v_hi - v) < edge:
                img[y][x] = BED_EDGE
            else:
                img[y][x] = SOIL_DARK if rnd.below(4) == 0 else SOIL
    # Flowers in rows along the bed, one colour per row.
    steps = 5
    for a in range(steps):
        bloom, light = FLOWER_ROWS[a % len(FLOWER_ROWS)]
        for b in range(rows):
            u = lo + edge + (a + 0.5) * (hi - lo - 2 * edge) / steps
            v = lo + edge + (b + 0.5) * (v_hi - lo - 2 * edge) / rows
            x, y = screen(ti + u, tj + v, 2)
            x, y = int(x) - 1 + rnd.below(2), int(y) - 1
            img[y + 1][x] = LEAF_DARK
            img[y + 1][x + 1] = LEAF
            img[y][x] = bloom
            img[y][x + 1] = light
            img[y - 1][x] = bloom


def draw_bench(img, i0, i1, j_seat, j_front, j_back, back_in_front):
    """A wooden bench along the i direction; its seat spans j_seat..j_front,
    its backrest stands at j_back."""
    def fill(points, colour):
        for (x, y) in polygon_pixels(points, BG_SIZE, BG_SIZE):
            img[y][x] = colour

    def legs(j):
        for i in (i0 + 0.03, i1 - 0.03):
            x, y = screen(i, j)
            for yy in range(int(y) - 4, int(y) + 1):
                img[yy][int(x)] = IRON

    def backrest():
        fill([screen(i0, j_back, 5), screen(i1, j_back, 5), screen(i1, j_back, 10),
              screen(i0, j_back, 10)], WOOD_DARK if back_in_front else WOOD)
        fill([screen(i0, j_back, 9), screen(i1, j_back, 9), screen(i1, j_back, 10),
              screen(i0, j_back, 10)], WOOD_LIGHT)
        for i in (i0 + 0.03, i1 - 0.03):
            x, y = screen(i, j_back)
            for yy in range(int(y) - 9, int(y) + 1):
                img[yy][int(x)] = IRON

    if not back_in_front:
        backrest()
    legs(j_seat)
    fill([screen(i0, j_seat, 4), screen(i1, j_seat, 4), screen(i1, j_front, 4),
          screen(i0, j_front, 4)], WOOD_LIGHT)
    fill([screen(i0, j_front, 3), screen(i1, j_front, 3), screen(i1, j_front, 4.2),
          screen(i0, j_front, 4.2)], WOOD_DARK)
    legs(j_front)
    if back_in_front:
        backrest()


def shop_background():
    """The 112 x 112 picture as rows of game palette indices."""
    img = [[0] * BG_SIZE for _ in range(BG_SIZE)]
    tile = grass_tile()
    for ty in range(BG_CENTRE - 64, BG_SIZE, 32):
        for tx in range(BG_CENTRE - 32 - 64, BG_SIZE, 64):
            for y in range(32):
                for x in range(64):
                    if 0 <= tx + x < BG_SIZE and 0 <= ty + y < BG_SIZE:
                        img[ty + y][tx + x] = tile[y][x]
    rnd = GameRandom(1)
    draw_footpath(img, rnd)
    draw_fence(img)
    draw_flower_bed(img, -1, 0, rnd, v_hi=0.46, rows=3)
    draw_flower_bed(img, 0, -1, rnd)
    # Benches on the tiles beside the shop's, facing the path.
    draw_bench(img, -0.75, -0.25, 0.76, 0.90, 0.76, back_in_front=False)
    draw_bench(img, 1.2, 1.7, 0.76, 0.90, 0.76, back_in_front=False)
    return img


def check_shop_background(data, expected):
    """The written file must decode back to exactly the drawn indices, in the
    game palette, and use only colours a preview keeps as they are."""
    width, height, rows, palette = read_png_indexed(data)
    assert (width, height) == (BG_SIZE, BG_SIZE), "shop background has the wrong size"
    assert palette == GAME_PALETTE, "shop background palette differs from the game palette"
    assert rows == expected, "shop background does not decode to the drawn indices"
    used = {i for row in rows for i in row}
    bad = sorted(i for i in used if not usable_background_index(i))
    assert not bad, "shop background uses indices %r" % bad
    assert rows[BG_CENTRE][BG_CENTRE] in GRASS, "the shop's reference point is not on grass"


# ---------------------------------------------------------------------------
# Shared colours of the glyphs, cursors and pictures

INK = (28, 30, 36)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
PAPER = (250, 250, 246)
GREY_LIGHT = (208, 210, 216)
GREY = (150, 154, 164)
GREY_DARK = (96, 100, 112)
FOLDER = (246, 200, 84)
FOLDER_DARK = (214, 160, 52)
BLUE = (52, 104, 196)
BLUE_LIGHT = (150, 196, 240)
SKY = (120, 180, 236)
GREEN = (74, 166, 64)
GREEN_LIGHT = (136, 206, 98)
GREEN_DARK = (46, 116, 44)
RED = (212, 54, 46)
RED_DARK = (150, 30, 30)
YELLOW = (250, 210, 60)
GOLD = (232, 178, 44)
GOLD_DARK = (176, 124, 24)
WOOD_C = (176, 116, 62)
WOOD_C_DARK = (124, 78, 40)
PINK = (244, 150, 160)
TEAL = (0, 168, 196)
EARTH = (156, 104, 58)
EARTH_DARK = (116, 74, 40)
PATH_C = (190, 186, 174)


def palette_rgb(i):
    return GAME_PALETTE[i]


# ---------------------------------------------------------------------------
# Button glyphs, 16 x 16: flat colours, one-pixel dark outlines, light from
# the upper left.

G = 16


def glyph_new():
    s, c = Shapes(G, G), Canvas(G, G)
    page = s.polygon([(4, 1), (11, 1), (14, 4), (14, 15), (4, 15)])
    c.part(page, PAPER, INK)
    fold = s.polygon([(10, 1), (11, 1), (14, 4), (14, 5), (10, 5)])
    c.part(fold, GREY_LIGHT, INK)
    star = s.polygon([(4, 0), (5, 3), (8, 4), (5, 5), (4, 8), (3, 5), (0, 4), (3, 3)])
    c.part(star, YELLOW, GOLD_DARK)
    return c


def _folder(c, s, insert):
    back = s.polygon([(0, 3), (5, 3), (6, 4), (13, 4), (13, 14), (0, 14)])
    c.part(back, FOLDER_DARK, INK)
    insert(c, s)
    front = s.polygon([(3, 8), (16, 8), (13, 15), (0, 15)])
    c.part(front, FOLDER, INK)


def glyph_open_dat():
    # The folder holds an object file: a sheet with a ground tile on it.
    def block(c, s):
        c.part(s.rect(3, 1, 12, 9), PAPER, INK)
        c.part(s.polygon([(4, 5), (8, 3), (12, 5), (8, 7)]), GREEN, GREEN_DARK)
    s, c = Shapes(G, G), Canvas(G, G)
    _folder(c, s, block)
    return c


def glyph_open_bmp():
    # The folder holds a picture: sky, a hill and the sun.
    def picture(c, s):
        card = s.rect(3, 1, 12, 9)
        c.part(card, SKY, INK)
        c.paint(s.ellipse(8, 9, 4.5, 4) & card.erode(), GREEN)
        c.paint(s.rect(9, 3, 10, 4), YELLOW)
    s, c = Shapes(G, G), Canvas(G, G)
    _folder(c, s, picture)
    return c


def glyph_save():
    s, c = Shapes(G, G), Canvas(G, G)
    body = s.polygon([(1, 1), (13, 1), (15, 3), (15, 15), (1, 15)])
    c.part(body, BLUE, INK)
    c.part(s.rect(4, 1, 11, 6), GREY_LIGHT, INK)
    c.paint(s.rect(8, 2, 9, 4), GREY_DARK)
    c.part(s.rect(3, 9, 12, 15), PAPER, INK)
    c.paint(s.rect(5, 11, 10, 11), GREY)
    c.paint(s.rect(5, 13, 10, 13), GREY)
    return c


def _diamond(s, top):
    # A tile outline in the 2:1 isometric grid, 16 wide and 8 high.
    return s.polygon([(0, top + 4), (8, top), (16, top + 4), (8, top + 8)])


def glyph_diamond():
    s, c = Shapes(G, G), Canvas(G, G)
    c.part(_diamond(s, 4), GREEN_LIGHT, INK)
    return c


def glyph_top_bottom_diamond():
    s, c = Shapes(G, G), Canvas(G, G)
    c.part(_diamond(s, 7), GREEN_LIGHT, INK)
    for x in (0, 15):
        for y in range(5, 11, 2):
            c.put(x, y, GREY_DARK)
    for y in range(9, 15, 2):
        c.put(8, y, GREY_DARK)
    top = _diamond(s, 0)
    c.paint(top.border(), TEAL)
    return c


def glyph_grid_layout():
    s, c = Shapes(G, G), Canvas(G, G)
    c.paint(s.rect(1, 1, 14, 14), PAPER)
    for (col, row) in ((0, 0), (1, 0), (1, 1), (2, 1), (1, 2)):
        c.paint(s.rect(2 + 4 * col, 2 + 4 * row, 4 + 4 * col, 4 + 4 * row), BLUE_LIGHT)
    for k in range(4):
        c.paint(s.rect(1 + 4 * k, 1, 1 + 4 * k, 13), INK)
        c.paint(s.rect(1, 1 + 4 * k, 13, 1 + 4 * k), INK)
    return c


LETTER_A = (
    ".....##.....",
    ".....##.....",
    "....#..#....",
    "....#..#....",
    "...#....#...",
    "...#....#...",
    "..########..",
    "..#......#..",
    ".#........#.",
    ".#........#.",
    "###......###",
)


def glyph_text():
    s, c = Shapes(G, G), Canvas(G, G)
    strokes = s.pixels((2 + x, 2 + y) for y, line in enumerate(LETTER_A)
                       for x, ch in enumerate(line) if ch == "#")
    c.part(strokes.dilate(), BLUE, INK)
    return c


def glyph_anim_sequence():
    s, c = Shapes(G, G), Canvas(G, G)
    strip = s.rect(0, 2, 15, 13)
    c.part(strip, GREY_DARK, INK)
    for x in range(1, 15, 3):
        c.paint(s.rect(x + 1, 3, x + 1, 3), PAPER)
        c.paint(s.rect(x + 1, 12, x + 1, 12), PAPER)
    for k, colour in enumerate(((150, 196, 240), (110, 170, 236), (70, 140, 224))):
        frame = s.rect(1 + 5 * k, 5, 4 + 5 * k, 10)
        c.paint(frame, colour)
        # A ball that rises from frame to frame.
        c.paint(s.rect(2 + 5 * k, 8 - k, 3 + 5 * k, 9 - k), YELLOW)
    return c


def glyph_animate():
    s, c = Shapes(G, G), Canvas(G, G)
    c.part(s.polygon([(3, 1), (14.5, 8), (3, 15)]), GREEN, INK)
    return c


def glyph_lock():
    s, c = Shapes(G, G), Canvas(G, G)
    shackle = (s.ellipse(8, 6.5, 5, 5.5) - s.ellipse(8, 6.5, 2.5, 3)) & s.rect(0, 0, 15, 7)
    c.part(shackle, GREY_LIGHT, INK)
    body = s.rect(2, 7, 13, 15)
    c.part(body, GOLD, INK)
    c.paint(s.rect(3, 8, 12, 8), YELLOW)
    c.paint(s.rect(7, 10, 8, 11) | s.rect(7, 12, 8, 13), INK)
    return c


QUESTION_MARK = (
    ".####.",
    "##..##",
    "....##",
    "...##.",
    "..##..",
    "..##..",
    "......",
    "..##..",
    "..##..",
)


def glyph_help():
    s, c = Shapes(G, G), Canvas(G, G)
    c.part(s.ellipse(8, 8, 8, 8), BLUE, INK)
    c.paint(s.ellipse(8, 8, 8, 8).erode().border() & s.rect(0, 0, 8, 8), BLUE_LIGHT)
    for y, line in enumerate(QUESTION_MARK):
        for x, ch in enumerate(line):
            if ch == "#":
                c.put(5 + x, 3 + y, WHITE)
    return c


def glyph_exit():
    s, c = Shapes(G, G), Canvas(G, G)
    frame = s.rect(1, 1, 10, 15)
    c.part(frame, (52, 56, 66), INK)
    door = s.polygon([(1, 1), (6, 3), (6, 16), (1, 15)])
    c.part(door, WOOD_C, INK)
    c.put(4, 9, GOLD)
    arrow = s.rect(7, 7, 11, 9) | s.polygon([(11, 3), (16, 8.5), (11, 14)])
    c.part(arrow, GREEN, INK)
    return c


def _pencil(s, c, p0, p1, width, ink, body, wood, tip, band, end):
    """A pencil from p0 (its end) to p1 (the point)."""
    hw = width / 2
    c.part(s.profile(p0, p1, [(0.0, hw), (0.18, hw)]), end, ink)
    c.part(s.profile(p0, p1, [(0.16, hw), (0.28, hw)]), band, ink)
    c.part(s.profile(p0, p1, [(0.26, hw), (0.70, hw)]), body, ink)
    c.part(s.profile(p0, p1, [(0.68, hw), (1.0, 0.0)]), wood, ink)
    if tip is not None:
        c.part(s.profile(p0, p1, [(0.86, hw * 0.45), (1.0, 0.0)]), tip, ink)


def glyph_pencil():
    s, c = Shapes(G, G), Canvas(G, G)
    _pencil(s, c, (15, 1), (0.6, 15.4), 5.6, INK, YELLOW, (240, 200, 150), INK, GREY_LIGHT, PINK)
    return c


def glyph_eraser():
    s, c = Shapes(G, G), Canvas(G, G)
    # A block lying on its side, seen from above: top face and front face.
    # A block lying on the ground along the diagonal, in a paper sleeve.
    top, side, end = _eraser_faces(s, (1.0, 10.0), 14.0, 5.0, 3.0)
    c.part(end, PINK, INK)
    c.part(side, (222, 116, 128), INK)
    c.part(top, (252, 186, 196), INK)
    sleeve_top, sleeve_side, _ = _eraser_faces(s, (1.0, 10.0), 14.0, 5.0, 3.0, 0.55, 1.0)
    c.part(sleeve_side, BLUE, INK)
    c.part(sleeve_top, BLUE_LIGHT, INK)
    return c


def _eraser_faces(s, origin, length, width, height, u0=0.0, u1=1.0):
    """Top, long side and end face of a box lying on the ground: its length
    runs up to the right, its width down to the right, origin is the ground
    corner at its lower left end."""
    ux, uy = length / math.sqrt(2), -length / math.sqrt(2)
    vx, vy = width / math.sqrt(2), width / math.sqrt(2)
    ox, oy = origin

    def p(u, v, h):
        return (ox + u * ux + v * vx, oy + u * uy + v * vy - h * height)

    top = s.polygon([p(u0, 0, 1), p(u1, 0, 1), p(u1, 1, 1), p(u0, 1, 1)])
    side = s.polygon([p(u0, 1, 1), p(u1, 1, 1), p(u1, 1, 0), p(u0, 1, 0)])
    end = s.polygon([p(u0, 0, 1), p(u0, 1, 1), p(u0, 1, 0), p(u0, 0, 0)])
    return top, side, end


def glyph_dropper():
    s, c = Shapes(G, G), Canvas(G, G)
    p0, p1 = (15.2, 0.8), (0.8, 15.2)
    c.part(s.profile(p0, p1, [(0.0, 2.2), (0.06, 3.2), (0.30, 3.2), (0.32, 2.2)]), RED, INK)
    c.part(s.profile(p0, p1, [(0.30, 3.6), (0.40, 3.6)]), GREY_DARK, INK)
    c.part(s.profile(p0, p1, [(0.38, 2.0), (0.82, 2.0), (1.0, 0.7)]), BLUE_LIGHT, INK)
    c.paint(s.profile(p0, p1, [(0.62, 1.0), (0.84, 1.0), (0.95, 0.2)]), BLUE)
    return c


def _brush(s, c, p0, p1, bristle, bristle_dark):
    """A paint brush from p0 (the handle's end) to p1 (the bristles' tip)."""
    c.part(s.profile(p0, p1, [(0.0, 1.4), (0.5, 1.8)]), WOOD_C, INK)
    c.part(s.profile(p0, p1, [(0.48, 2.2), (0.64, 2.2)]), GREY_LIGHT, INK)
    c.part(s.profile(p0, p1, [(0.62, 2.4), (0.80, 2.6), (1.0, 0.0)]), bristle, bristle_dark)


def _remap_glyph(shades):
    """A brush dipped in a ramp, over a strip of three of its shades."""
    s, c = Shapes(G, G), Canvas(G, G)
    strip = s.rect(6, 11, 15, 15)
    c.part(strip, palette_rgb(shades[1]), INK)
    c.paint(s.rect(7, 12, 9, 14), palette_rgb(shades[0]))
    c.paint(s.rect(10, 12, 11, 14), palette_rgb(shades[1]))
    c.paint(s.rect(12, 12, 14, 14), palette_rgb(shades[2]))
    _brush(s, c, (15.5, 0.5), (1.0, 14.5), palette_rgb(shades[1]), INK)
    return c


def glyph_remap1():
    return _remap_glyph((REMAP1[3], REMAP1[7], REMAP1[11]))


def glyph_remap2():
    return _remap_glyph((REMAP2[4], REMAP2[7], REMAP2[10]))


def glyph_remap3():
    return _remap_glyph((REMAP3[4], REMAP3[7], REMAP3[10]))


def glyph_remap_selected():
    # A plain brush, no ramp of its own: it takes the selected colour's.
    s, c = Shapes(G, G), Canvas(G, G)
    _brush(s, c, (15.5, 0.5), (1.0, 14.5), PAPER, INK)
    return c


def glyph_zoom():
    s, c = Shapes(G, G), Canvas(G, G)
    c.part(s.segment((9.5, 9.5), (14.8, 14.8), 3.6), GREY_DARK, INK)
    ring = s.ellipse(6.5, 6.5, 6, 6)
    c.part(ring, GREY_LIGHT, INK)
    glass = s.ellipse(6.5, 6.5, 4, 4)
    c.part(glass, BLUE_LIGHT, INK)
    c.paint(s.rect(4, 4, 5, 4) | s.rect(4, 5, 4, 5), WHITE)
    return c


GLYPHS = (
    ("new", glyph_new), ("open_dat", glyph_open_dat), ("open_bmp", glyph_open_bmp),
    ("save", glyph_save), ("diamond", glyph_diamond),
    ("top_bottom_diamond", glyph_top_bottom_diamond), ("grid_layout", glyph_grid_layout),
    ("text", glyph_text), ("anim_sequence", glyph_anim_sequence), ("animate", glyph_animate),
    ("lock", glyph_lock), ("help", glyph_help), ("exit", glyph_exit),
    ("pencil", glyph_pencil), ("eraser", glyph_eraser), ("dropper", glyph_dropper),
    ("remap1", glyph_remap1), ("remap2", glyph_remap2), ("remap3", glyph_remap3),
    ("remap_selected", glyph_remap_selected), ("zoom", glyph_zoom),
)


# ---------------------------------------------------------------------------
# Cursors, 32 x 32: white with a black outline, the tool's working end at the
# lower left, where the hot spot is.

C = 32


def _cursor_part(c, mask):
    c.part(mask, WHITE, BLACK)


def cursor_pencil():
    s, c = Shapes(C, C), Canvas(C, C)
    p0, p1 = (30.5, 1.5), (0.5, 31.5)
    hw = 4.6
    _cursor_part(c, s.profile(p0, p1, [(0.0, hw), (0.13, hw)]))
    _cursor_part(c, s.profile(p0, p1, [(0.12, hw), (0.20, hw)]))
    _cursor_part(c, s.profile(p0, p1, [(0.19, hw), (0.72, hw)]))
    _cursor_part(c, s.profile(p0, p1, [(0.71, hw), (1.0, 0.0)]))
    c.paint(s.profile(p0, p1, [(0.88, hw * 0.42), (1.0, 0.0)]), BLACK)
    c.paint(s.profile(p0, p1, [(0.22, 0.5), (0.70, 0.5)]), BLACK)
    return c, (1, 30)


def cursor_eraser():
    s, c = Shapes(C, C), Canvas(C, C)
    # The glyph's block, larger; it rubs with the lower corner of its end.
    for face in _eraser_faces(s, (1.0, 22.0), 27.0, 9.0, 6.0):
        _cursor_part(c, face)
    for face in _eraser_faces(s, (1.0, 22.0), 27.0, 9.0, 6.0, 0.55, 1.0)[:2]:
        _cursor_part(c, face)
    return c, (7, 31)


def cursor_dropper():
    s, c = Shapes(C, C), Canvas(C, C)
    p0, p1 = (31.0, 1.0), (0.5, 31.5)
    _cursor_part(c, s.profile(p0, p1, [(0.0, 3.6), (0.05, 5.4), (0.28, 5.4), (0.30, 3.6)]))
    _cursor_part(c, s.profile(p0, p1, [(0.28, 6.2), (0.37, 6.2)]))
    _cursor_part(c, s.profile(p0, p1, [(0.35, 3.2), (0.84, 3.2), (1.0, 0.6)]))
    c.paint(s.profile(p0, p1, [(0.60, 1.4), (0.84, 1.4), (0.96, 0.3)]), BLACK)
    return c, (1, 30)


def cursor_remap():
    s, c = Shapes(C, C), Canvas(C, C)
    p0, p1 = (31.5, 0.5), (0.5, 31.5)
    _cursor_part(c, s.profile(p0, p1, [(0.0, 2.4), (0.5, 3.2)]))
    _cursor_part(c, s.profile(p0, p1, [(0.48, 4.2), (0.64, 4.2)]))
    _cursor_part(c, s.profile(p0, p1, [(0.62, 4.6), (0.80, 5.0), (1.0, 0.0)]))
    c.paint(s.profile(p0, p1, [(0.66, 0.5), (0.93, 0.5)]), BLACK)
    return c, (1, 30)


CURSORS = (
    ("pencil", cursor_pencil), ("eraser", cursor_eraser),
    ("dropper", cursor_dropper), ("remap", cursor_remap),
)


def tip_pixel(canvas, hint):
    """The opaque pixel nearest to hint: the hot spot sits on the drawing."""
    best = None
    for y in range(canvas.height):
        for x in range(canvas.width):
            if canvas.get(x, y)[3] == 255:
                d = (x - hint[0]) ** 2 + (y - hint[1]) ** 2
                if best is None or d < best[0]:
                    best = (d, (x, y))
    return best[1]


# ---------------------------------------------------------------------------
# Window icon and about picture: a small isometric park on a block of ground,
# drawn four times larger and reduced for smooth edges.

SS = 4


def _ground_block(c, s, cx, top, half_w, depth, ink_t):
    """A grass-topped block of earth; top is the diamond's upper corner."""
    half_h = half_w / 2
    L, T, R, B = (cx - half_w, top + half_h), (cx, top), (cx + half_w, top + half_h), (cx, top + 2 * half_h)
    left = s.polygon([L, B, (B[0], B[1] + depth), (L[0], L[1] + depth)])
    right = s.polygon([B, R, (R[0], R[1] + depth), (B[0], B[1] + depth)])
    c.part(left, EARTH, INK, ink_t)
    c.part(right, EARTH_DARK, INK, ink_t)
    grass = s.polygon([L, T, R, B])
    c.part(grass, GREEN, INK, ink_t)
    return grass


def _carousel(c, s, cx, base_y, r, height, ink_t, stripes=12):
    """A round ride with a striped roof; base_y is the platform's centre."""
    ry = r / 2
    # Platform: a short cylinder.
    plat = s.ellipse(cx, base_y + 2, r, ry) | s.rect(cx - r, base_y - 0.5, cx + r - 1, base_y + 1.5)
    c.part(plat, (196, 160, 110), INK, ink_t)
    c.part(s.ellipse(cx, base_y, r, ry), (232, 208, 160), INK, ink_t)
    roof_y = base_y - height
    # Centre column and poles.
    c.part(s.rect(cx - 1.5, roof_y, cx + 0.5, base_y), GOLD, INK, ink_t)
    for k in range(6):
        a = math.pi * (k + 0.5) / 6
        x = cx + 0.8 * r * math.cos(a)
        y = base_y + 0.8 * ry * math.sin(a)
        c.part(s.rect(x - 0.7, roof_y + 1, x + 0.3, y), GOLD, INK, ink_t)
    # Roof: a fan of stripes from the apex to the eaves, back ones first.
    apex = (cx, roof_y - r * 0.9)
    rim_r = r * 1.12

    def rim(a):
        return (cx + rim_r * math.cos(a), roof_y + rim_r / 2 * math.sin(a))

    order = sorted(range(stripes), key=lambda k: math.sin(2 * math.pi * (k + 0.5) / stripes))
    roof = s.empty()
    for k in order:
        a0, a1 = 2 * math.pi * k / stripes, 2 * math.pi * (k + 1) / stripes
        wedge = s.polygon([apex, rim(a0), rim((a0 + a1) / 2), rim(a1)])
        c.paint(wedge, RED if k % 2 == 0 else PAPER)
        roof = roof | wedge
    # Scalloped eaves on the front half.
    for k in range(stripes // 2):
        a = 2 * math.pi * (k + 0.5) / stripes
        if math.sin(a) < 0.5:
            continue
        x, y = rim(a)
        bump = s.ellipse(x, y, rim_r * 0.26, rim_r * 0.2) - s.polygon([(0, 0), (999, 0), (999, y), (0, y)])
        c.part(bump, RED if k % 2 == 0 else PAPER, INK, ink_t)
        roof = roof | bump
    c.paint(roof.border(ink_t), INK)
    # Flag on top.
    c.part(s.rect(apex[0] - 0.5, apex[1] - r * 0.45, apex[0] + 0.3, apex[1]), GREY_DARK, INK, ink_t)
    c.part(s.polygon([(apex[0] + 0.3, apex[1] - r * 0.45), (apex[0] + r * 0.45, apex[1] - r * 0.33),
                      (apex[0] + 0.3, apex[1] - r * 0.2)]), YELLOW, INK, ink_t)


def _tree(c, s, x, y, size, ink_t):
    c.part(s.rect(x - size * 0.12, y - size * 0.8, x + size * 0.12, y), WOOD_C_DARK, INK, ink_t)
    crown = s.ellipse(x, y - size * 1.1, size * 0.55, size * 0.62)
    c.part(crown, GREEN_DARK, INK, ink_t)
    c.paint(s.ellipse(x - size * 0.15, y - size * 1.25, size * 0.25, size * 0.25) & crown.erode(ink_t),
            GREEN)


def _ferris_wheel(c, s, cx, cy, r, ground_y, ink_t):
    """A wheel in the plane of the grid's right-down axis."""
    ux, uy = 0.894 * 0.8, 0.447 * 0.8       # along the ground axis, foreshortened

    def on_wheel(a, rr):
        return (cx + rr * math.cos(a) * ux, cy + rr * math.cos(a) * uy - rr * math.sin(a))

    # Supports: an A frame from the hub down to the ground.
    for dx in (-0.32, 0.32):
        c.part(s.segment((cx, cy), (cx + dx * r, ground_y + dx * r * 0.5), 1.6), GREY, INK, ink_t)
    n = 48
    outer = s.polygon([on_wheel(2 * math.pi * k / n, r) for k in range(n)])
    inner = s.polygon([on_wheel(2 * math.pi * k / n, r - 2.6) for k in range(n)])
    for k in range(8):
        a = 2 * math.pi * k / 8
        c.paint(s.segment((cx, cy), on_wheel(a, r - 1), 0.9), GREY)
    c.part(outer - inner, (220, 60, 60), INK, ink_t)
    c.part(s.ellipse(cx, cy, 1.6, 1.6), GREY_DARK, INK, ink_t)
    colours = (YELLOW, BLUE_LIGHT, GREEN_LIGHT, PINK)
    for k in range(8):
        a = 2 * math.pi * (k + 0.5) / 8
        x, y = on_wheel(a, r)
        car = s.rect(x - 1.6, y + 0.3, x + 1.4, y + 2.6)
        c.part(car, colours[k % 4], INK, ink_t)


def icon():
    size = 64
    s, c = Shapes(size, size, SS), Canvas(size * SS, size * SS)
    t = SS
    _ground_block(c, s, 32, 30, 31, 7, t)
    _carousel(c, s, 32, 44, 17, 14, t)
    return c.reduced(SS)


def about_picture():
    size = 96
    s, c = Shapes(size, size, SS), Canvas(size * SS, size * SS)
    t = SS
    grass = _ground_block(c, s, 48, 44, 46, 8, t)
    # A footpath across the block, from the lower left to the upper right.
    path = s.polygon([(20, 80), (66, 57), (76, 62), (30, 85)]) & grass.erode(t)
    c.paint(path, PATH_C)
    c.paint(path.border(2), (150, 146, 134))
    _ferris_wheel(c, s, 60, 36, 24, 64, t // 2)
    _tree(c, s, 24, 66, 9, t)
    _tree(c, s, 80, 72, 8, t)
    _carousel(c, s, 36, 76, 14, 12, t, stripes=10)
    return c.reduced(SS)


# ---------------------------------------------------------------------------
# Output

def qrc(entries):
    """entries: (alias, file) pairs."""
    lines = ['<!DOCTYPE RCC>', '<!-- Written by tools/make_resources.py -->',
             '<RCC version="1.0">', '<qresource prefix="/">']
    for alias, path in entries:
        lines.append('    <file alias="%s">%s</file>' % (alias, path))
    lines += ['</qresource>', '</RCC>', '']
    return "\n".join(lines)


def preview_of(canvas, factor, backdrop=(236, 236, 236)):
    big = Canvas(canvas.width * factor, canvas.height * factor)
    for y in range(canvas.height):
        for x in range(canvas.width):
            r, g, b, a = canvas.get(x, y)
            mix = tuple(round((v * a + bk * (255 - a)) / 255) for v, bk in zip((r, g, b), backdrop))
            for yy in range(factor):
                for xx in range(factor):
                    big.px[(y * factor + yy) * big.width + x * factor + xx] = mix + (255,)
    return big


def sheet(canvases, factor, columns, backdrop):
    cell = max(max(c.width, c.height) for c in canvases) * factor + 8
    rows = (len(canvases) + columns - 1) // columns
    out = Canvas(columns * cell, rows * cell)
    out.px = [backdrop + (255,)] * (out.width * out.height)
    for n, canvas in enumerate(canvases):
        big = preview_of(canvas, factor, backdrop)
        ox, oy = (n % columns) * cell + 4, (n // columns) * cell + 4
        for y in range(big.height):
            for x in range(big.width):
                out.px[(oy + y) * out.width + ox + x] = big.px[y * big.width + x]
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--preview", metavar="DIR", help="also write enlarged copies into DIR")
    args = parser.parse_args()

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    root = os.path.normpath(root)
    written = []

    def write(path, data):
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        written.append(path)

    pictures = {}
    pictures["icon"] = icon()
    write("icons/brindle.png", pictures["icon"].png())
    pictures["about"] = about_picture()
    write("pictures/about.png", pictures["about"].png())

    background = shop_background()
    data = png_indexed(BG_SIZE, BG_SIZE, background, GAME_PALETTE)
    check_shop_background(data, background)
    write("pictures/shop_background.png", data)

    hot_spots = []
    cursors = []
    for name, draw in CURSORS:
        canvas, hint = draw()
        x, y = tip_pixel(canvas, hint)
        hot_spots.append("%s %d %d" % (name, x, y))
        cursors.append(canvas)
        write("cursors/%s.png" % name, canvas.png())

    glyphs = []
    for name, draw in GLYPHS:
        canvas = draw()
        glyphs.append(canvas)
        write("glyphs/%s.png" % name, canvas.png())

    # One line per cursor: its name and the hot spot's column and row. The
    # resource file carries it too, for loading the cursors at run time.
    write("cursors.txt", ("\n".join(hot_spots) + "\n").encode("ascii"))
    entries = [(path, path) for path in written if path != "cursors.txt"]
    entries.append(("cursors/cursors.txt", "cursors.txt"))
    write("brindle.qrc", qrc(entries).encode("ascii"))

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)

        def save(name, canvas):
            with open(os.path.join(args.preview, name), "wb") as f:
                f.write(canvas.png())

        bg = Canvas(BG_SIZE, BG_SIZE)
        bg.px = [GAME_PALETTE[i] + (255,) for row in background for i in row]
        save("shop_background.png", preview_of(bg, 6))
        save("icon.png", preview_of(pictures["icon"], 6))
        save("about.png", preview_of(pictures["about"], 5))
        save("cursors.png", sheet(cursors, 8, 4, (200, 200, 200)))
        save("glyphs.png", sheet(glyphs, 8, 7, (236, 236, 236)))
        save("glyphs_2x.png", sheet(glyphs, 2, 11, (236, 236, 236)))
        save("glyphs_dark.png", sheet(glyphs, 4, 7, (60, 60, 64)))
    print("wrote %d files into %s" % (len(written), root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
