#include "views/ViewRender.h"

#include "sprites/SprxCodec.h"
#include "views/ViewGeometry.h"

#include <algorithm>

namespace views {

using objfiles::TDATObject;
using platform::Bitmap;

bool HasImageSlot(const TDATObject& object, int index)
{
    const int slots = object.UsesViewImages() ? objfiles::NumViewSlots : objfiles::MaxImages;
    return index >= 0 && index < object.NumImages && index < slots;
}

std::uint8_t SlotPixel(const TDATObject& object, int index, int row, int column)
{
    const auto i = static_cast<std::size_t>(index);
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    return object.UsesViewImages() ? object.ViewPixels[i][r][c] : object.ImagePixels[i][r][c];
}

int SlotRows(const TDATObject& object)
{
    return object.UsesViewImages() ? objfiles::ViewSlotRows : objfiles::TileSlotRows;
}

int SlotColumns(const TDATObject& object)
{
    return object.UsesViewImages() ? objfiles::ViewSlotCols : objfiles::TileSlotCols;
}

namespace {

// Row `row` of image `index`'s slot; viewImages is object.UsesViewImages(),
// asked once per image rather than once per row.
template <class Object>
auto SlotRow(Object& object, bool viewImages, int index, int row)
{
    const auto i = static_cast<std::size_t>(index);
    const auto r = static_cast<std::size_t>(row);
    return viewImages ? object.ViewPixels[i][r].data() : object.ImagePixels[i][r].data();
}

// A row of `count` columns from column `left` on is split where its columns
// leave 0..lastColumn: columns below `low` lie left of 0, columns from `high`
// on right of lastColumn (lastColumn >= 0).
struct ColumnSplit {
    int low, high;
};

ColumnSplit SplitColumns(int left, int count, int lastColumn)
{
    const int low = std::clamp(-left, 0, count);
    return {low, std::clamp(lastColumn - left + 1, low, count)};
}

} // namespace

void WriteViewToImage(TDATObject& object, int view, int index, const Bitmap& viewBitmap, const ViewSettings& settings)
{
    WriteBitmapToImage(object, index, viewBitmap,
                       ReferencePoint(object, view, settings.paintBoxHeight, settings.verticalReference),
                       settings.upperLeftTransparent);
}

void WriteBitmapToImage(TDATObject& object, int index, const Bitmap& viewBitmap, ViewPoint origin,
                        bool upperLeftTransparent)
{
    if (!HasImageSlot(object, index))
        return;
    std::int32_t top = 0, bottom = 0, left = 0, right = 0;
    sprites::GetImageBounds(viewBitmap, top, bottom, left, right, upperLeftTransparent);

    // A view larger than the slot keeps its top-left part; the entry then
    // describes exactly what was stored.
    const int width = std::min(right - left + 1, SlotColumns(object));
    const int height = std::min(bottom - top + 1, SlotRows(object));
    sprites::TImageEntry& entry = object.Images[static_cast<std::size_t>(index)];
    entry.Width = static_cast<std::int16_t>(width);
    entry.Height = static_cast<std::int16_t>(height);
    entry.XOffset = static_cast<std::int16_t>(left - origin.x);
    entry.YOffset = static_cast<std::int16_t>(top - origin.y);

    const bool viewImages = object.UsesViewImages();
    const int lastRow = viewBitmap.height() - 1;
    const int lastColumn = viewBitmap.width() - 1;
    const ColumnSplit split = SplitColumns(left, width, lastColumn);
    for (int r = 0; r < height; ++r) {
        std::uint8_t* to = SlotRow(object, viewImages, index, r);
        if (viewBitmap.empty()) {
            std::fill_n(to, width, std::uint8_t{0});
            continue;
        }
        std::int32_t y = top + r;
        ClampValue(y, 0, lastRow);
        // Columns outside the view repeat its edge pixel.
        const std::uint8_t* from = viewBitmap.scanLine(y);
        std::fill_n(to, split.low, from[0]);
        if (split.high > split.low)
            std::copy_n(from + left + split.low, split.high - split.low, to + split.low);
        std::fill_n(to + split.high, width - split.high, from[lastColumn]);
    }
}

void DrawImageIntoView(const TDATObject& object, int view, int index, Bitmap& viewBitmap, const ViewSettings& settings)
{
    viewBitmap.fillIndex(0);
    if (!HasImageSlot(object, index))
        return;
    const sprites::TImageEntry& entry = object.Images[static_cast<std::size_t>(index)];
    const int viewHeight = viewBitmap.height();
    const ViewPoint origin = ReferencePoint(object, view, viewHeight, settings.verticalReference);
    const int top = origin.y + entry.YOffset;
    const int left = origin.x + entry.XOffset;
    const int lastColumn = std::min(64 * object.Footprint, viewBitmap.width()) - 1;
    if (lastColumn < 0)
        return;
    const bool viewImages = object.UsesViewImages();
    const int rows = std::min<int>(entry.Height, SlotRows(object));
    const int columns = std::min<int>(entry.Width, SlotColumns(object));
    if (rows <= 0 || columns <= 0)
        return;
    const ColumnSplit split = SplitColumns(left, columns, lastColumn);
    // Clamped, not skipped: pixels past an edge pile up on the edge column,
    // the last opaque one showing.
    const auto lastOpaque = [](const std::uint8_t* from, int begin, int end) -> std::uint8_t {
        for (int c = end - 1; c >= begin; --c)
            if (from[c] != 0)
                return from[c];
        return 0;
    };
    for (int r = std::max(0, -top); r < rows && top + r < viewHeight; ++r) {
        const std::uint8_t* from = SlotRow(object, viewImages, index, r);
        std::uint8_t* to = viewBitmap.scanLine(top + r);
        // Each slot row lands on its own view row, all 0 so far: a plain copy
        // leaves 0 where the slot is transparent. Column 0 shows the pile
        // only where the copy left it transparent, as if drawn under it.
        if (split.high > split.low)
            std::copy_n(from + split.low, split.high - split.low, to + left + split.low);
        if (to[0] == 0)
            to[0] = lastOpaque(from, 0, split.low);
        if (const std::uint8_t pixel = lastOpaque(from, split.high, columns))
            to[lastColumn] = pixel;
    }
}

int ClampImageIndex(const TDATObject& object, int index)
{
    if (index < 0)
        index = 0;
    if (index > object.NumImages - 1)
        index = object.NumImages - 1;
    return std::max(index, 0);
}

int DrawDAT(TDATObject& object, int view, int index, Bitmap& viewBitmap, bool& changed, const ViewSettings& settings)
{
    view = ClampView(view);
    if (object.NumImages <= 0) {
        changed = false;
        viewBitmap.fillIndex(0);
        return 0;
    }
    index = ClampImageIndex(object, index);
    if (changed) {
        WriteViewToImage(object, view, index, viewBitmap, settings);
        changed = false;
    }
    DrawImageIntoView(object, view, index, viewBitmap, settings);
    return index;
}

} // namespace views
