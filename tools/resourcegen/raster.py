"""Raster helpers: masks of pixel sets built from shapes, and an RGBA canvas
that paints them."""

import math

from .png import png_rgba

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
