#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"
#include "platform/core/BitmapCanvas.h"
#include "views/Background.h"
#include "views/Palette.h"

#include <cstdint>
#include <optional>
#include <array>
#include <vector>

// The pixel tools acting on a view bitmap: pencil, eraser, dropper and the
// remaps. Each reports the pixels it changed with the palette index to show
// on screen, so that the window paints exactly those on the paint box (and
// the zoom box) without repainting the view.
namespace views {

// DrawTool values.
enum Tool : std::uint8_t {
    ToolPencil = 0,
    ToolEraser = 1,
    ToolDropper = 2,
    ToolRemap1 = 3,
    ToolRemap2 = 4,
    ToolRemap3 = 5,
    ToolRemapSelected = 6,
};

// The lock ramp of a pixel value: 1-9 -> 0, 10-237 -> (p - 10) div 12, 238-242 -> 0,
// 243-255 -> 18; -1 for 0, which no lock protects.
int LockRamp(std::uint8_t p);

// Whether a lock protects the pixel value (never for 0).
bool IsPixelLocked(std::uint8_t p, const LockState& locks);

// The pen square around (x, y): PenSize div 2 to every side, clipped to width x height.
platform::Rect PenSquare(int x, int y, int penSize, int width, int height);

// Views a stroke in `view` changes: `view` and every other shown view that shows the same
// image (on a frame all views share), given the image each view shows and which are shown;
// none when `view` itself is hidden.
std::vector<int> TouchedViews(int view, const std::array<int, 4>& images, const std::array<bool, 4>& shown);

// One pixel a tool changed, and the index the screen shows there.
struct ChangedPixel {
    int x = 0;
    int y = 0;
    std::uint8_t colour = 0;
    bool operator==(const ChangedPixel&) const = default;
};

// What the tools read besides the bitmap and the colour.
struct PenSettings {
    std::uint8_t drawTool = ToolPencil;
    int penSize = 1;
    int paintBoxWidth = 0;
    int paintBoxHeight = 0;
    BackgroundColour background = BackgroundColour::Grass;
    const platform::Bitmap* grass = nullptr; // the background bitmap, for the eraser on grass
    int grassShift = 0;                      // where the view draws it (BackgroundShift)
    LockState locks;
};

// The pencil (c = drawColor) or the eraser (stores 0, shows the background colour at the
// point; on grass that of column x - grassShift) over the pen square; unlocked pixels only.
// Visits column by column, top to bottom.
std::vector<ChangedPixel> PaintAPixel(platform::Bitmap& view, int x, int y, std::uint8_t drawColor,
                                      const PenSettings& settings);

// The view a remap acts on: view mod 4, 0 for a negative result.
int RemapViewNumber(int view);

// The target ramp's first colour: mode 0 the selected colour's ramp (243 beyond 214),
// 1 -> 243, 2 -> 202, 3 -> 46.
std::uint8_t RemapBase(int mode, std::uint8_t drawColor);

// A pixel moved to the ramp from `base` with its shade kept: (base + shade) mod 256, the
// shade p - 243 from 243 on, else (p - 10) rem 12 (negative for 1-9).
std::uint8_t RemapPixel(std::uint8_t p, std::uint8_t base);

// Remaps the unlocked, non-zero pixels of the pen square. A drawColor of 226-242 becomes
// 14 first (the current colour itself changes).
std::vector<ChangedPixel> ReMapAPixel(platform::Bitmap& view, int x, int y, int mode, std::uint8_t& drawColor,
                                      const PenSettings& settings);

// The colour the dropper picks at (x, y): the pixel, unless it is 0.
std::optional<std::uint8_t> DropperPick(const platform::Bitmap& view, int x, int y);

} // namespace views
