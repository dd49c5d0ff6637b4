// Composed views of multi-tile objects: tile images are pasted into one view
// buffer per view while reading and cut out again while writing; and the
// nearest-pixel scaling of the large-scenery previews.

#include "objfiles/DatObject.h"

#include "platform/core/Errors.h"
#include "platform/core/Rounding.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace objfiles {

using platform::Bitmap;
using sprites::TImageEntry;

namespace {

// While pasting, the view's reference point lies at column 32F, row 468.
constexpr int ReferenceRow = 468;

struct Placement {
    std::int64_t x0, y0;             // origin
    std::int64_t xPerCol, xPerRow;   // steps
    std::int64_t yPerCol, yPerRow;
};

// Where tile (row, column) lands in the buffer of view v.
Placement PastePlacement(int view, std::int64_t f)
{
    switch (view) {
    case 0: return {32 * f, 32 * f - 16, +32, -32, -16, -16};
    case 1: return {64 * f - 32, 16 * f, -32, -32, -16, +16};
    case 2: return {32 * f, 16, -32, +32, +16, +16};
    default: return {32, 16 * f, +32, +32, +16, -16};
    }
}

// The same place relative to the composed view's reference point.
Placement CutPlacement(int view, std::int64_t f)
{
    switch (view) {
    case 0: return {0, 32 * (f - 1), +32, -32, -16, -16};
    case 1: return {32 * (f - 1), 16 * (f - 1), -32, -32, -16, +16};
    case 2: return {0, 0, -32, +32, +16, +16};
    default: return {-32 * (f - 1), 16 * (f - 1), +32, +32, +16, -16};
    }
}

// The first non-zero byte of p[0, n), or n; views are mostly empty, so
// whole words are tested first.
int FirstNonZero(const std::uint8_t* p, int n)
{
    int i = 0;
    for (std::uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, p + i, 8);
        if (word != 0)
            break;
    }
    while (i < n && p[i] == 0)
        ++i;
    return i;
}

// Bounds of the non-zero pixels of a rows x cols area; with none, left =
// cols, right = -1, top = rows, bottom = -1.
template <typename Buffer>
void AreaBounds(const Buffer& buffer, int rows, int cols, std::int32_t& left, std::int32_t& top,
                std::int32_t& right, std::int32_t& bottom)
{
    left = cols;
    right = -1;
    top = rows;
    bottom = -1;
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* line = buffer[static_cast<std::size_t>(r)].data();
        const int first = FirstNonZero(line, cols);
        if (first == cols)
            continue;
        int last = cols - 1;
        while (line[last] == 0)
            --last;
        top = std::min(top, r);
        bottom = r;
        left = std::min(left, first);
        right = std::max(right, last);
    }
}

// The image CutTileImage gives a tile that shows nothing of a view. Pasting
// its one pixel would put a dot of colour 1 into a view that never had one.
bool IsEmptyTileImage(const TImageEntry& entry, const TileSlot& pixels)
{
    return entry.Width == 1 && entry.Height == 1 && entry.XOffset == 0 && entry.YOffset == 0
        && entry.Flags == sprites::PlainRows && pixels[0][0] == 1;
}

} // namespace

void TDATObject::PasteTileIntoView(int view, int image, std::int32_t xShift, std::int32_t yShift)
{
    if (view < 0 || view >= NumViewSlots || image < 0 || image >= MaxImages)
        return;
    const TImageEntry& entry = Images[static_cast<std::size_t>(image)];
    const TileSlot& tile = ImagePixels[static_cast<std::size_t>(image)];
    ViewSlot& buffer = ViewPixels[static_cast<std::size_t>(view)];
    const int rows = std::min<int>(entry.Height, TileSlotRows);
    const int cols = std::min<int>(entry.Width, TileSlotCols);
    for (int r = 0; r < rows; ++r) {
        // Pixels beyond the buffer pile up on its edge.
        const auto y = std::clamp<std::int64_t>(std::int64_t{entry.YOffset} + r - yShift + 484, 0, ViewSlotRows - 1);
        for (int c = 0; c < cols; ++c) {
            const std::uint8_t p = tile[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (p == 0)
                continue;
            const auto x = std::clamp<std::int64_t>(std::int64_t{entry.XOffset} + c + xShift, 0, ViewSlotCols - 1);
            buffer[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = p;
        }
    }
}

void TDATObject::GetViewBounds(const ViewSlot& buffer, std::int32_t& left, std::int32_t& top, std::int32_t& right,
                               std::int32_t& bottom)
{
    AreaBounds(buffer, ViewSlotRows, ViewSlotCols, left, top, right, bottom);
}

void TDATObject::ShiftViewUp(ViewSlot& buffer, std::int32_t row)
{
    // Rows outside the buffer (an empty box gives 500) move nothing; the
    // last `row` rows keep their pixels.
    if (row <= 0 || row >= ViewSlotRows)
        return;
    for (int r = row; r < ViewSlotRows; ++r)
        buffer[static_cast<std::size_t>(r - row)] = buffer[static_cast<std::size_t>(r)];
}

void TDATObject::ShiftViewLeft(ViewSlot& buffer, std::int32_t column)
{
    if (column <= 0 || column >= ViewSlotCols)
        return;
    for (auto& line : buffer)
        std::copy(line.begin() + column, line.begin() + ViewSlotCols, line.begin());
}

void TDATObject::ComposeViews(const std::vector<TTileEntry>& tiles)
{
    const bool entrance = ObjectType == ParkEntrance;
    const int f = Footprint;
    const int views = entrance ? 8 : 4;
    for (int l = 0; l < 8; ++l)
        for (auto& line : ViewPixels[static_cast<std::size_t>(l)])
            line.fill(0);

    // Views 0 and 1 draw the tiles in list order, views 2 and 3 in reverse,
    // so that nearer tiles cover farther ones.
    const int count = NumImages / 4;
    for (int j = 0; j < 4; ++j) {
        for (int step = 0; step < count; ++step) {
            const int n = j < 2 ? step : count - 1 - step;
            const int image = 4 * n + j;
            int view, tile;
            if (entrance) {
                // File entries 3v .. 3v + 2: the middle tile of view v, then
                // the first and third.
                view = image / 3 + (image % 3 == 0 ? 4 : 0);
                tile = 2 - (image + 1) % 3;
            } else {
                view = image % 4;
                tile = image / 4;
            }
            const auto k = static_cast<std::size_t>(image);
            if (tile >= static_cast<int>(tiles.size()) || IsEmptyTileImage(Images[k], ImagePixels[k]))
                continue;
            const TTileEntry& t = tiles[static_cast<std::size_t>(tile)];
            const int tr = t.X / 32;
            const int tc = t.Y / 32;
            const Placement p = PastePlacement(view % 4, f);
            const auto x = static_cast<std::int32_t>(p.x0 + tc * p.xPerCol + tr * p.xPerRow);
            const auto y = static_cast<std::int32_t>(p.y0 + tc * p.yPerCol + tr * p.yPerRow);
            PasteTileIntoView(view, image, x, y + 16 * (t.Z >> 4));
        }
    }

    for (int l = 0; l < views; ++l) {
        ViewSlot& buffer = ViewPixels[static_cast<std::size_t>(l)];
        std::int32_t left, top, right, bottom;
        GetViewBounds(buffer, left, top, right, bottom);
        ShiftViewUp(buffer, top);
        ShiftViewLeft(buffer, left);
        TImageEntry& entry = Images[static_cast<std::size_t>(l)];
        entry.XOffset = static_cast<std::int16_t>(left - 32 * f);
        entry.Width = static_cast<std::int16_t>(right - left + 1);
        entry.Height = static_cast<std::int16_t>(bottom - top + 1);
        entry.YOffset = static_cast<std::int16_t>(top - ReferenceRow);
    }

    NumImages = NumFrames * NumViews + NumAnimFrames * NumAnimViews * NumTiles;
}

void TDATObject::CutTileImage(int view, int row, int column, bool extendLeft, bool extendRight, TileSlot& outPixels,
                              TImageEntry& outEntry, const TImageEntry& viewEntry)
{
    auto emptyTile = [&] {
        outEntry.Width = 1;
        outEntry.Height = 1;
        outEntry.XOffset = 0;
        outEntry.YOffset = 0;
        outEntry.Flags = sprites::PlainRows;
        outPixels[0][0] = 1;
    };
    // A view number outside the store has no pixels to cut.
    if ((!extendLeft && !extendRight) || view < 0 || view >= NumViewSlots) {
        emptyTile();
        return;
    }

    // In 64 bits: tile places and the footprint come from the model as they are.
    const Placement p = CutPlacement(view % 4, Footprint);
    const std::int64_t x = p.x0 + row * p.xPerRow + column * p.xPerCol;
    const std::int64_t y = p.y0 + row * p.yPerRow + column * p.yPerCol;
    const std::int64_t stripStart = extendLeft ? x - 32 : x;
    const std::int64_t stripEnd = extendRight ? x + 31 : x - 1;

    // The strip is at most one tile (64 columns) wide; every row of the view
    // is taken, as far as the view slot has them.
    static constexpr int StripCols = 64;
    std::array<std::array<std::uint8_t, StripCols>, ViewSlotRows> strip{};
    const ViewSlot& source = ViewPixels[static_cast<std::size_t>(view)];
    const auto first = static_cast<int>(std::clamp<std::int64_t>(stripStart - viewEntry.XOffset, 0, ViewSlotCols));
    const auto last = static_cast<int>(
        std::min<std::int64_t>({stripEnd - viewEntry.XOffset, viewEntry.Width - 1, ViewSlotCols - 1}));
    const int rows = std::min<int>(viewEntry.Height, ViewSlotRows);
    for (int r = 0; r < rows; ++r)
        for (int c = first; c <= last; ++c)
            strip[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - first)] =
                source[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];

    std::int32_t left, top, right, bottom;
    AreaBounds(strip, ViewSlotRows, StripCols, left, top, right, bottom);
    if (right < left) {
        emptyTile();
        return;
    }
    // A tile slot holds 300 rows, and so does the reader: a taller tile
    // would be cut short here, or saved whole and never open again.
    if (bottom - top + 1 > TileSlotRows) {
        static constexpr const char* ViewNames[4] = {"south-west", "north-west", "north-east", "south-east"};
        std::string where = std::string("the ") + ViewNames[view % 4] + " view";
        if (view >= 4)
            where += " of frame " + std::to_string(view / 4 + 1);
        throw platform::Error("A tile of " + where + " is taller than 300 pixels, more than a tile image can hold.");
    }
    for (int r = top; r <= bottom; ++r) {
        const auto& line = strip[static_cast<std::size_t>(r)];
        std::copy(line.begin() + left, line.begin() + right + 1, outPixels[static_cast<std::size_t>(r - top)].begin());
    }

    // The cut keeps its pixels where the view has them: its first column is
    // view column first + left, counted here from the tile position. (Aligning
    // a left half to the tile position, or taking a right half from it, would
    // move a strip whose pixels stop short of the tile position or start
    // after it.)
    const int width = right - left + 1;
    outEntry.XOffset = static_cast<std::int16_t>(viewEntry.XOffset + first + left - x);
    outEntry.YOffset = static_cast<std::int16_t>(viewEntry.YOffset + top + y);
    outEntry.Height = static_cast<std::int16_t>(bottom - top + 1);
    outEntry.Width = static_cast<std::int16_t>(width);
    outEntry.Flags = sprites::CompactedRows;
}

void TDATObject::ScaleBitmap(Bitmap& dest, const Bitmap& source, float factor)
{
    // Without a positive factor or any source pixels there is nothing to
    // sample: an empty image, one pixel of index 0.
    if (!(factor > 0.0f) || source.empty()) {
        dest.setSize(1, 1);
        dest.fillIndex(0);
        return;
    }
    const double scale = factor;
    dest.setHeight(static_cast<int>(platform::roundHalfEven(source.height() / scale)));
    dest.setWidth(static_cast<int>(platform::roundHalfEven(source.width() / scale)));
    for (int y = 0; y < dest.height(); ++y) {
        const int sy = static_cast<int>(std::min<long>(platform::roundHalfEven(y * scale), source.height() - 1));
        const std::uint8_t* from = source.scanLine(sy);
        std::uint8_t* to = dest.scanLine(y);
        for (int x = 0; x < dest.width(); ++x)
            to[x] = from[std::min<long>(platform::roundHalfEven(x * scale), source.width() - 1)];
    }
}

} // namespace objfiles
