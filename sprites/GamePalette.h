#pragma once

#include "platform/core/Bitmap.h"
#include "platform/core/Colour.h"

namespace sprites {

// The game's fixed 256-colour palette, as colour values.
extern const platform::Palette GamePalette;

// A palette for every 8-bit bitmap the editor creates.
platform::Palette CreateGamePalette();

// The colour value of one palette index; an index outside 0-255 raises
// platform::Error("Range check error").
platform::TColor GamePaletteColor(int index);

// Replaces bitmap (any pixel format) by an 8-bit bitmap of the same size in
// the game palette, matching each colour to its nearest game colour. A
// bitmap already in the game palette (the editor's own copy, a saved sprite)
// keeps its indices, as several of them share a colour; with useUpperLeft
// the index of its upper-left pixel becomes 0.
void ConvertToGamePalette(platform::Bitmap& bitmap, bool useUpperLeft, bool allowRemap1);

} // namespace sprites
