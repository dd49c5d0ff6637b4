#!/usr/bin/python3
"""Times the exact colour matching of an import against Pillow's fixed-palette
quantize, in one run, on the same 512 x 500 image of random colours and the
same candidates of the game palette.

    bench/quantize_vs_pillow.py [BUILD_DIR] [--rounds N]

BUILD_DIR defaults to build/default. Runs bench_sprites'
BM_ConvertToGamePalette/random_colours and Image.quantize(palette=...,
dither=NONE) in turns, N rounds each, and prints the medians, their ratio
and how many of Pillow's pixels are not the nearest colour (on a sample).
Needs the Debian package python3-pil (hence /usr/bin/python3).
"""

import argparse
import json
import random
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image

WIDTH, HEIGHT = 512, 500
SOURCE = Path(__file__).resolve().parent.parent


def game_colours():
    """Entries 10-254 of the game palette, as the editor's source lists them."""
    text = (SOURCE / "sprites" / "GamePalette.cpp").read_text()
    body = re.search(r"GameColours\[245\] = \{(.*?)\};", text, re.S).group(1)
    colours = [int(h, 16) for h in re.findall(r"0x([0-9A-Fa-f]{6})", body)]
    if len(colours) != 245:
        sys.exit("expected 245 game colours, found %d" % len(colours))
    return {10 + i: ((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF) for i, c in enumerate(colours)}


def candidates(colours):
    """The candidates of an import without the remap-1 greens: 10-226, 240-242."""
    return [(i, colours[i]) for i in list(range(10, 227)) + [240, 241, 242]]


def mt19937(seed):
    """std::mt19937 seeded as the benchmark seeds it, as Python's generator."""
    state = [seed & 0xFFFFFFFF]
    for i in range(1, 624):
        state.append((1812433253 * (state[-1] ^ (state[-1] >> 30)) + i) & 0xFFFFFFFF)
    generator = random.Random()
    generator.setstate((3, tuple(state + [624]), None))
    return generator


def random_image():
    """The benchmark's image: rng() & 0xFFFFFF per pixel, row by row, red low."""
    rng = mt19937(4)
    data = bytearray()
    for _ in range(WIDTH * HEIGHT):
        v = rng.getrandbits(32)
        data += bytes((v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF))
    return Image.frombytes("RGB", (WIDTH, HEIGHT), bytes(data))


def palette_image(cands):
    """The candidates as a P image's palette; the unused entries repeat the first."""
    flat = []
    for _, rgb in cands:
        flat += rgb
    flat += list(cands[0][1]) * (256 - len(cands))
    image = Image.new("P", (1, 1))
    image.putpalette(flat)
    return image


def nearest(rgb, cands):
    best, best_d = None, 3 * 225 * 225
    for index, (r, g, b) in cands:
        d = (rgb[0] - r) ** 2 + (rgb[1] - g) ** 2 + (rgb[2] - b) ** 2
        if d < best_d:
            best, best_d = (r, g, b), d
    return best


def pillow_ms(image, palette):
    start = time.perf_counter()
    result = image.quantize(palette=palette, dither=Image.Dither.NONE)
    return (time.perf_counter() - start) * 1000, result


def exact_ms(binary):
    out = subprocess.run(
        [str(binary), "--benchmark_filter=^BM_ConvertToGamePalette/random_colours$",
         "--benchmark_format=json", "--benchmark_min_time=0.2"],
        check=True, capture_output=True, text=True).stdout
    run = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=str(SOURCE / "build" / "default"))
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    binary = Path(args.build) / "bench" / "bench_sprites"

    cands = candidates(game_colours())
    image = random_image()
    palette = palette_image(cands)
    pillow_ms(image, palette)  # warm up

    ours, theirs = [], []
    for _ in range(args.rounds):
        ours.append(exact_ms(binary))
        for _ in range(20):
            ms, result = pillow_ms(image, palette)
            theirs.append(ms)

    # How often Pillow's colour is not the nearest one, on a sample.
    shown = result.convert("RGB")
    sample = random.Random(1)
    checked, wrong = 2000, 0
    for _ in range(checked):
        xy = (sample.randrange(WIDTH), sample.randrange(HEIGHT))
        wrong += shown.getpixel(xy) != nearest(image.getpixel(xy), cands)

    exact, approximate = statistics.median(ours), statistics.median(theirs)
    print("ConvertToGamePalette/random_colours (exact): %.3f ms (median of %d runs)" % (exact, len(ours)))
    print("Pillow %s quantize(palette), no dither:    %.3f ms (median of %d calls), "
          "%.1f %% of %d sampled pixels not the nearest colour"
          % (Image.__version__, approximate, len(theirs), 100.0 * wrong / checked, checked))
    print("ratio exact / Pillow: %.2f" % (exact / approximate))


if __name__ == "__main__":
    main()
