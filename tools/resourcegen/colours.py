"""Colours shared by the glyphs, cursors and pictures."""

from .palette import GAME_PALETTE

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
