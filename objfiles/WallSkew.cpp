#include "objfiles/DatObject.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace objfiles {

using platform::Bitmap;

namespace {

// The work area holds every flat wall image with room for the steepest
// slope: the reference point sits at column 32, 32 rows above the bottom.
constexpr int AreaWidth = 64;
constexpr int AreaHeight = 312;
constexpr int ReferenceColumn = 32;
constexpr int ReferenceRow = AreaHeight - 32;

// Rows that work-area column x moves by; negative is up.
int columnShift(int x, bool fromLeft, bool sink)
{
    const int h = x / 2;
    if (sink)
        return fromLeft ? h : 32 - h;
    return fromLeft ? -h : h - 32;
}

} // namespace

// Pixels move as palette indices: several indices share a colour, and going
// through colours would fold them into one.
void TDATObject::SkewImage(TImageEntry& outEntry, Bitmap& outImage, const TImageEntry& inEntry, const Bitmap& source,
                           Bitmap& workArea, std::uint8_t fromLeft, std::uint8_t sink)
{
    const TImageEntry flat = inEntry; // outEntry may be the caller's inEntry

    workArea.setSize(AreaWidth, AreaHeight);
    workArea.fillIndex(0);
    const int left = flat.XOffset + ReferenceColumn;
    const int top = ReferenceRow + flat.YOffset;
    const int width = std::min<int>(flat.Width, source.width());
    const int height = std::min<int>(flat.Height, source.height());
    for (int r = 0; r < height; ++r) {
        const int y = top + r;
        if (y < 0 || y >= AreaHeight)
            continue;
        const std::uint8_t* from = source.scanLine(r);
        std::uint8_t* to = workArea.scanLine(y);
        for (int c = 0; c < width; ++c) {
            const int x = left + c;
            if (x >= 0 && x < AreaWidth)
                to[x] = from[c];
        }
    }

    outEntry = flat;
    outImage.setSize(AreaWidth, AreaHeight);
    outImage.fillIndex(0);
    std::array<const std::uint8_t*, AreaHeight> from;
    std::array<std::uint8_t*, AreaHeight> to;
    for (int r = 0; r < AreaHeight; ++r) {
        from[static_cast<std::size_t>(r)] = workArea.scanLine(r);
        to[static_cast<std::size_t>(r)] = outImage.scanLine(r);
    }
    for (int x = 0; x < AreaWidth; ++x) {
        const int d = columnShift(x, fromLeft != 0, sink != 0);
        for (int r = std::max(0, -d); r < std::min(AreaHeight, AreaHeight - d); ++r)
            to[static_cast<std::size_t>(r + d)][x] = from[static_cast<std::size_t>(r)][x];
    }

    std::int32_t boxTop, boxBottom, boxLeft, boxRight;
    sprites::GetImageBounds(outImage, boxTop, boxBottom, boxLeft, boxRight, false);
    const int w = boxRight - boxLeft + 1;
    const int h = boxBottom - boxTop + 1;
    // Rows move up (or stay), so each row is read before it is overwritten.
    for (int r = boxTop; r <= boxBottom; ++r) {
        const std::uint8_t* from = outImage.scanLine(r) + boxLeft;
        std::memmove(outImage.scanLine(r - boxTop), from, static_cast<std::size_t>(w));
    }
    outImage.setSize(w, h);

    outEntry.Width = static_cast<std::int16_t>(w);
    outEntry.Height = static_cast<std::int16_t>(h);
    // Counted from the lowest opaque row and the work area's height.
    outEntry.YOffset = static_cast<std::int16_t>(AreaHeight - h - boxBottom - (sink != 0 ? 15 : 0));
}

} // namespace objfiles
