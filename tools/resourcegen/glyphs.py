"""The tool bar's button glyphs."""

import math

from .colours import (
    INK, WHITE, PAPER, GREY_LIGHT, GREY, GREY_DARK, FOLDER, FOLDER_DARK, BLUE,
    BLUE_LIGHT, SKY, GREEN, GREEN_LIGHT, GREEN_DARK, RED, YELLOW, GOLD,
    GOLD_DARK, WOOD_C, PINK, TEAL, palette_rgb,
)
from .palette import REMAP1, REMAP2, REMAP3
from .raster import Canvas, Shapes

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
    top, side, end = eraser_faces(s, (1.0, 10.0), 14.0, 5.0, 3.0)
    c.part(end, PINK, INK)
    c.part(side, (222, 116, 128), INK)
    c.part(top, (252, 186, 196), INK)
    sleeve_top, sleeve_side, _ = eraser_faces(s, (1.0, 10.0), 14.0, 5.0, 3.0, 0.55, 1.0)
    c.part(sleeve_side, BLUE, INK)
    c.part(sleeve_top, BLUE_LIGHT, INK)
    return c


def eraser_faces(s, origin, length, width, height, u0=0.0, u1=1.0):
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
