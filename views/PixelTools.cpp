#include "views/PixelTools.h"

#include <algorithm>

namespace views {

using platform::Bitmap;
using platform::Rect;

int LockRamp(std::uint8_t p)
{
    if (p == 0)
        return -1;
    if (p <= 9)
        return 0;
    if (p <= 237)
        return (p - 10) / 12;
    if (p <= 242)
        return 0;
    return 18;
}

bool IsPixelLocked(std::uint8_t p, const LockState& locks)
{
    return p != 0 && IsColorLocked(LockRamp(p), locks);
}

Rect PenSquare(int x, int y, int penSize, int width, int height)
{
    const int h = penSize / 2;
    return {std::max(0, x - h), std::max(0, y - h), std::min(width - 1, x + h) + 1, std::min(height - 1, y + h) + 1};
}

std::vector<int> TouchedViews(int view, const std::array<int, 4>& images, const std::array<bool, 4>& shown)
{
    std::vector<int> touched;
    // A hidden view holds no image of the object to draw on.
    if (view < 0 || view > 3 || !shown[static_cast<std::size_t>(view)])
        return touched;
    for (int w = 0; w < 4; ++w) {
        const auto k = static_cast<std::size_t>(w);
        if (shown[k] && images[k] == images[static_cast<std::size_t>(view)])
            touched.push_back(w);
    }
    return touched;
}

namespace {

// Visits the pen square's pixels that lie in the bitmap, column by column.
template <typename Visit>
void ForPenSquare(Bitmap& view, int x, int y, const PenSettings& settings, Visit&& visit)
{
    const Rect square = PenSquare(x, y, settings.penSize, settings.paintBoxWidth, settings.paintBoxHeight);
    const int right = std::min(square.right, view.width());
    const int bottom = std::min(square.bottom, view.height());
    for (int px = square.left; px < right; ++px)
        for (int py = square.top; py < bottom; ++py)
            visit(px, py, view.scanLine(py)[px]);
}

std::uint8_t BackgroundAt(int x, int y, const PenSettings& settings)
{
    switch (settings.background) {
    case BackgroundColour::Black:
        return 0;
    case BackgroundColour::White:
        return 255;
    case BackgroundColour::Grass:
        break;
    }
    // The view shows the grass drawn at its shift, as its composition does.
    return settings.grass != nullptr ? settings.grass->index(x - settings.grassShift, y) : 0;
}

} // namespace

std::vector<ChangedPixel> PaintAPixel(Bitmap& view, int x, int y, std::uint8_t drawColor, const PenSettings& settings)
{
    std::vector<ChangedPixel> changed;
    const bool eraser = settings.drawTool == ToolEraser;
    ForPenSquare(view, x, y, settings, [&](int px, int py, std::uint8_t& pixel) {
        if (IsPixelLocked(pixel, settings.locks))
            return;
        // The eraser leaves the transparent 0 and shows what lies behind it.
        const std::uint8_t shown = eraser ? BackgroundAt(px, py, settings) : drawColor;
        pixel = eraser ? 0 : drawColor;
        changed.push_back({px, py, shown});
    });
    return changed;
}

int RemapViewNumber(int view)
{
    return std::max(view % 4, 0);
}

std::uint8_t RemapBase(int mode, std::uint8_t drawColor)
{
    switch (mode) {
    case 1:
        return 243;
    case 2:
        return 202;
    case 3:
        return 46;
    default: {
        // Truncating division: colours 0-9 give ramp 0.
        const int base = ((drawColor - 10) / 12) * 12 + 10;
        return static_cast<std::uint8_t>(base > 214 ? 243 : base);
    }
    }
}

std::uint8_t RemapPixel(std::uint8_t p, std::uint8_t base)
{
    const int shade = p >= 243 ? p - 243 : (p - 10) % 12;
    return static_cast<std::uint8_t>((base + shade) & 0xFF);
}

std::vector<ChangedPixel> ReMapAPixel(Bitmap& view, int x, int y, int mode, std::uint8_t& drawColor,
                                      const PenSettings& settings)
{
    if (drawColor >= 226 && drawColor <= 242)
        drawColor = 14;
    const std::uint8_t base = RemapBase(mode, drawColor);
    std::vector<ChangedPixel> changed;
    ForPenSquare(view, x, y, settings, [&](int px, int py, std::uint8_t& pixel) {
        if (pixel == 0 || IsPixelLocked(pixel, settings.locks))
            return;
        pixel = RemapPixel(pixel, base);
        changed.push_back({px, py, pixel});
    });
    return changed;
}

std::optional<std::uint8_t> DropperPick(const Bitmap& view, int x, int y)
{
    const std::uint8_t pixel = view.index(x, y);
    if (pixel == 0)
        return std::nullopt;
    return pixel;
}

} // namespace views
