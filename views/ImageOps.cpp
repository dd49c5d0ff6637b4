#include "views/ImageOps.h"

#include "sprites/GamePalette.h"
#include "views/PixelTools.h"

#include <algorithm>

namespace views {

using objfiles::TDATObject;
using platform::Bitmap;

bool EdgeHasPixel(const Bitmap& view, Edge edge)
{
    if (view.empty())
        return false;
    const int w = view.width();
    const int h = view.height();
    switch (edge) {
    case Edge::Top:
    case Edge::Bottom: {
        const std::uint8_t* row = view.scanLine(edge == Edge::Top ? 0 : h - 1);
        return std::any_of(row, row + w, [](std::uint8_t p) { return p != 0; });
    }
    case Edge::Left:
    case Edge::Right: {
        const int x = edge == Edge::Left ? 0 : w - 1;
        for (int y = 0; y < h; ++y)
            if (view.scanLine(y)[x] != 0)
                return true;
        return false;
    }
    }
    return false;
}

bool IsSharedFrame(const TDATObject& object, int frame)
{
    return frame >= object.NumFrames && object.NumAnimViews == 1;
}

void MoveImage(TDATObject& object, int index, int dx, int dy)
{
    if (index < 0 || index >= objfiles::MaxImages)
        return;
    sprites::TImageEntry& entry = object.Images[static_cast<std::size_t>(index)];
    entry.XOffset = static_cast<std::int16_t>(entry.XOffset + dx);
    entry.YOffset = static_cast<std::int16_t>(entry.YOffset + dy);
}

void MoveAllImages(TDATObject& object, int dy)
{
    const int count = std::min(object.NumImages, objfiles::MaxImages);
    for (int i = 0; i < count; ++i)
        MoveImage(object, i, 0, dy);
}

int MirrorWidth(const TDATObject& object, const Bitmap& view)
{
    int w = view.width();
    if (object.UsesViewImages())
        w = std::min(w, (object.TileRows + object.TileCols) * 32);
    return std::max(w, 1);
}

void MirrorColumns(Bitmap& view, int w)
{
    w = std::min(w, view.width());
    if (w <= 0)
        return;
    for (int y = 0; y < view.height(); ++y) {
        std::uint8_t* row = view.scanLine(y);
        std::reverse(row, row + w);
    }
}

std::uint8_t RemapAllBase(int drawTool, std::uint8_t drawColor)
{
    switch (drawTool) {
    case ToolRemap1:
    case ToolRemap2:
    case ToolRemap3:
        return RemapBase(drawTool - ToolRemap1 + 1, drawColor);
    case ToolRemapSelected:
        // Unlike the pen remap, 226-242 is not replaced first: it gives 243.
        return RemapBase(0, drawColor);
    default:
        return 10;
    }
}

std::array<std::uint8_t, 256> RemapAllTable(std::uint8_t base, const LockState& locks)
{
    std::array<std::uint8_t, 256> table{};
    for (int p = 0; p < 256; ++p)
        table[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(p);
    auto map = [&](int from, int count) {
        for (int s = 0; s < count; ++s)
            table[static_cast<std::size_t>(from + s)] = static_cast<std::uint8_t>(base + s);
    };
    for (int ramp = 0; ramp <= 17; ++ramp)
        if (!IsColorLocked(ramp, locks))
            map(10 + 12 * ramp, 12);
    map(226, 4);
    map(240, 3);
    if (!IsColorLocked(18, locks))
        map(243, 12);
    return table;
}

void ApplyColourTable(Bitmap& view, int w, int h, const std::array<std::uint8_t, 256>& table)
{
    w = std::min(w, view.width());
    h = std::min(h, view.height());
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = view.scanLine(y);
        for (int x = 0; x < w; ++x)
            row[x] = table[row[x]];
    }
}

bool SkewTileImage(TDATObject& object, int index, int fromLeft)
{
    if (object.UsesViewImages() || index < 0 || index >= objfiles::MaxImages)
        return false;
    const auto i = static_cast<std::size_t>(index);
    const sprites::TImageEntry flat = object.Images[i];
    const platform::Palette palette = sprites::CreateGamePalette();
    Bitmap source(1, 1, palette);
    Bitmap workArea(1, 1, palette);
    Bitmap sloped(1, 1, palette);
    TDATObject::ImageToBitmap(source, flat, object.ImagePixels[i]);
    sprites::TImageEntry entry;
    TDATObject::SkewImage(entry, sloped, flat, source, workArea, static_cast<std::uint8_t>(fromLeft != 0 ? 1 : 0), 0);

    // The skew's work area is 312 rows high, the slot 300: a taller result
    // keeps its bottom 300 rows, the part that stands on the ground, and its
    // top moves down by the rows cut off.
    const int rows = std::min(sloped.height(), objfiles::TileSlotRows);
    const int cut = sloped.height() - rows;
    const int columns = std::min(sloped.width(), objfiles::TileSlotCols);
    for (int r = 0; r < rows; ++r)
        std::copy_n(sloped.scanLine(cut + r), columns, object.ImagePixels[i][static_cast<std::size_t>(r)].begin());
    entry.Width = static_cast<std::int16_t>(columns);
    entry.Height = static_cast<std::int16_t>(rows);
    entry.YOffset = static_cast<std::int16_t>(entry.YOffset + cut);
    object.Images[i] = entry;
    return true;
}

} // namespace views
