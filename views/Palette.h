#pragma once

#include "platform/core/Bitmap.h"
#include "platform/core/BitmapCanvas.h"
#include "platform/core/Colour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The palette panel: the main palette of 18 ramps in 13 x 10 cells, three
// narrow remap palettes, the marker of the current colour, and the colour
// locks that stand under the palette columns. Remap colour 2 (ramp 16,
// 202-213) and remap colour 3 (ramp 3, 46-57) leave the main palette while
// their boxes are checked.
namespace views {

// The checked states of "Map 1", "Map 2" and "Map 3".
struct RemapChecks {
    bool remap1 = false;
    bool remap2 = false;
    bool remap3 = false;
};

constexpr int PaletteCellWidth = 13;
constexpr int PaletteCellHeight = 10;

// Base colour of the shades each remap palette shows (remap colour 1 shows ramp 7).
constexpr int RemapPaletteBase[3] = {94, 202, 46};

// Columns of the main palette: 18, less one for each of remap 2 and 3.
int PaletteColumns(const RemapChecks& checks);

// The game ramp a main-palette column shows.
int PaletteRamp(int column, const RemapChecks& checks);

// The colour index of a main-palette cell, lightest shade at row 0.
std::uint8_t PaletteCellColour(int column, int row, const RemapChecks& checks);

// Sizes the main palette bitmap to columns x 13 by `height` and draws its cells.
void DrawColorMap(platform::Bitmap& colorMap, int height, const RemapChecks& checks);

// Sizes a remap palette bitmap to width x height and draws the twelve shades from `base`,
// each row as high as mainHeight div 12, lightest at the top.
void DrawRemapPalette(platform::Bitmap& palette, int width, int height, int mainHeight, int base);

// The colour a click at (x, y) in the main palette of width x height picks, while the
// tool is 0, 2 or 6; nothing otherwise.
std::optional<std::uint8_t> PickFromMainPalette(int x, int y, int width, int height, int drawTool,
                                                const RemapChecks& checks);

// The colour a click at row y of remap palette `which` (1-3), `height` high, picks while
// the tool is 0 or 2: 254, 213 or 57 less the row.
std::optional<std::uint8_t> PickFromRemapPalette(int which, int y, int height, int drawTool);

enum class MarkerBox { Main, Remap1, Remap2, Remap3 };

struct ColorMarker {
    MarkerBox box = MarkerBox::Main;
    platform::Rect frame;                      // on the box's canvas
    platform::TColor frameColour = platform::clBlack; // white on the three darkest rows
    int shapeLeft = 0;                         // the marker shape's left, from the box's left edge
};

// Where the marker of colour m goes; nothing for colours without a cell
// (0-9, 226-242, 255, and 243-254 while remap 1 is unchecked).
std::optional<ColorMarker> ColorMarkerFor(int m, const RemapChecks& checks, int remapBoxWidth);

// The colour-lock boxes (CheckBox1..CheckBox19) and the remap states that move them.
struct LockState {
    std::array<bool, 19> boxes{};
    bool remap2 = false;
    bool remap3 = false;
};

// The lock box that stands under a lock ramp (0-18); -1 for any other ramp.
int LockBoxOfRamp(int ramp, bool remap2, bool remap3);

// Whether the lock box under a lock ramp is checked.
bool IsColorLocked(int ramp, const LockState& locks);

// Sets or clears the remap flag bit of remap colour `which` (1-3) in an object's fixed
// record: small scenery 0x400 / 0x80000 of the flags at byte 6; large scenery 0x01 / 0x02,
// walls 0x01 / 0x40 / 0x80 and banners 0x01 of byte 7. Other types and colours: nothing.
void SetRemapFlag(std::vector<std::uint8_t>& record, int objectType, int which, bool checked);

} // namespace views
