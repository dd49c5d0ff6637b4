"""The picture a shop's preview is composed on."""

from .palette import GAME_PALETTE, GameRandom, usable_background_index
from .png import read_png_indexed
from .raster import line_pixels, polygon_pixels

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
