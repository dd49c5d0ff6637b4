"""The drawing tools' mouse cursors."""

from .colours import BLACK, WHITE
from .glyphs import eraser_faces
from .raster import Canvas, Shapes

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
    for face in eraser_faces(s, (1.0, 22.0), 27.0, 9.0, 6.0):
        _cursor_part(c, face)
    for face in eraser_faces(s, (1.0, 22.0), 27.0, 9.0, 6.0, 0.55, 1.0)[:2]:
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
