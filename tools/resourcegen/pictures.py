"""The window icon and the about box picture."""

import math

from .colours import (
    INK, PAPER, GREY, GREY_DARK, BLUE_LIGHT, GREEN, GREEN_LIGHT, GREEN_DARK,
    RED, YELLOW, GOLD, WOOD_C_DARK, PINK, EARTH, EARTH_DARK, PATH_C,
)
from .raster import Canvas, Shapes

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
