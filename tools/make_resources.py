#!/usr/bin/env python3
"""Draws the editor's pictures, cursors and button glyphs and writes them to
resources/ as PNG files, with the resource file brindle.qrc and the cursor hot
spots in cursors.txt.

    python3 tools/make_resources.py [--preview DIR]

Everything is drawn from code (tools/resourcegen/), so the output is ours and
the same on every run. The output is committed: building the editor needs no
Python.
--preview writes enlarged copies of every picture into DIR for looking at.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree free of caches

from resourcegen.cursors import CURSORS, tip_pixel  # noqa: E402
from resourcegen.glyphs import GLYPHS  # noqa: E402
from resourcegen.palette import GAME_PALETTE  # noqa: E402
from resourcegen.pictures import about_picture, icon  # noqa: E402
from resourcegen.png import png_indexed  # noqa: E402
from resourcegen.raster import Canvas  # noqa: E402
from resourcegen.shop_background import (  # noqa: E402
    BG_SIZE, check_shop_background, shop_background)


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
