#include "objfiles/DatObject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace objfiles;
using platform::Bitmap;

namespace {

struct Skewed {
    TImageEntry entry;
    Bitmap image;
};

Skewed skew(const TImageEntry& in, const Bitmap& source, int fromLeft, int sink)
{
    Skewed s;
    s.image = Bitmap(5, 5);
    s.image.fillIndex(77); // leftovers the skew must not keep
    Bitmap work(3, 3);
    TDATObject::SkewImage(s.entry, s.image, in, source, work, static_cast<std::uint8_t>(fromLeft),
                          static_cast<std::uint8_t>(sink));
    return s;
}

TImageEntry entryAt(int width, int height, int x, int y)
{
    TImageEntry e;
    e.Width = static_cast<std::int16_t>(width);
    e.Height = static_cast<std::int16_t>(height);
    e.XOffset = static_cast<std::int16_t>(x);
    e.YOffset = static_cast<std::int16_t>(y);
    e.Flags = sprites::CompactedRows;
    return e;
}

// Rows of column x that hold a non-zero pixel.
std::vector<int> rowsOf(const Bitmap& b, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < b.height(); ++y)
        if (b.index(x, y) != 0)
            rows.push_back(y);
    return rows;
}

} // namespace

// One pixel at the reference column, 10 rows above the reference row.
TEST(SkewImage, SinglePixelOffsetsPerDirection)
{
    Bitmap dot(1, 1);
    dot.setIndex(0, 0, 42);
    TImageEntry in = entryAt(1, 1, 0, -10);
    in.Offset = 77;
    in.Reserved = 3;
    const struct {
        int fromLeft, sink, yOffset;
    } cases[] = {{1, 0, 57}, {0, 0, 57}, {1, 1, 10}, {0, 1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fromLeft " << c.fromLeft << " sink " << c.sink);
        const Skewed s = skew(in, dot, c.fromLeft, c.sink);
        EXPECT_EQ(s.entry.Width, 1);
        EXPECT_EQ(s.entry.Height, 1);
        EXPECT_EQ(s.entry.XOffset, 0);
        EXPECT_EQ(s.entry.YOffset, c.yOffset);
        EXPECT_EQ(s.entry.Flags, in.Flags);
        EXPECT_EQ(s.entry.Offset, 77);
        EXPECT_EQ(s.entry.Reserved, 3);
        ASSERT_EQ(s.image.width(), 1);
        ASSERT_EQ(s.image.height(), 1);
        EXPECT_EQ(s.image.index(0, 0), 42);
    }
}

// A line across the whole work area on the reference row shows the slope of
// each direction at its two ends; sinking from the right pushes columns 0
// and 1 out at the bottom.
TEST(SkewImage, FullWidthLineSlopes)
{
    Bitmap line(64, 1);
    line.fillIndex(20);
    const TImageEntry in = entryAt(64, 1, -32, 0);
    const struct {
        int fromLeft, sink;
        int width, height, yOffset;
        int firstColumnRow, lastColumnRow; // rows of the result's first and last column
    } cases[] = {
        {1, 0, 64, 32, 0, 31, 0},
        {0, 0, 64, 32, 1, 0, 31},
        {1, 1, 64, 32, -46, 0, 31},
        {0, 1, 62, 31, -45, 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fromLeft " << c.fromLeft << " sink " << c.sink);
        const Skewed s = skew(in, line, c.fromLeft, c.sink);
        EXPECT_EQ(s.entry.Width, c.width);
        EXPECT_EQ(s.entry.Height, c.height);
        EXPECT_EQ(s.entry.XOffset, -32); // the left edge is kept even when columns are lost
        EXPECT_EQ(s.entry.YOffset, c.yOffset);
        ASSERT_EQ(s.image.width(), c.width);
        ASSERT_EQ(s.image.height(), c.height);
        EXPECT_EQ(rowsOf(s.image, 0), std::vector<int>{c.firstColumnRow});
        EXPECT_EQ(rowsOf(s.image, c.width - 1), std::vector<int>{c.lastColumnRow});
        // Two columns share each step of the slope.
        EXPECT_EQ(rowsOf(s.image, 1), rowsOf(s.image, 0));
    }
}

TEST(SkewImage, NothingOpaqueGivesTheEmptyBoxPixel)
{
    Bitmap blank(4, 4); // all 0
    const TImageEntry in = entryAt(4, 4, 5, -3);
    for (int sink = 0; sink <= 1; ++sink) {
        const Skewed s = skew(in, blank, 1, sink);
        EXPECT_EQ(s.entry.Width, 1);
        EXPECT_EQ(s.entry.Height, 1);
        EXPECT_EQ(s.entry.XOffset, 5);
        EXPECT_EQ(s.entry.YOffset, sink ? 0 : 15);
        EXPECT_EQ(s.image.index(0, 0), 0);
    }
}

// Indices that share a colour with another index (1-9 with 0, 230 and 231
// with 194, 234 with 232...) must come out as themselves.
TEST(SkewImage, KeepsPaletteIndices)
{
    const std::vector<std::uint8_t> indices{1, 2, 9, 194, 230, 231, 232, 234, 235, 239};
    Bitmap row(static_cast<int>(indices.size()), 1);
    for (std::size_t i = 0; i < indices.size(); ++i)
        row.setIndex(static_cast<int>(i), 0, indices[i]);
    const Skewed s = skew(entryAt(row.width(), 1, 0, 0), row, 1, 1);
    ASSERT_EQ(s.image.width(), row.width());
    for (int x = 0; x < row.width(); ++x) {
        const std::vector<int> rows = rowsOf(s.image, x);
        ASSERT_EQ(rows.size(), 1u) << "column " << x;
        EXPECT_EQ(s.image.index(x, rows[0]), indices[static_cast<std::size_t>(x)]) << "column " << x;
    }
}

// White moves with the image but counts as transparent for the box.
TEST(SkewImage, WhiteNeverWidensTheBox)
{
    Bitmap b(6, 3);
    b.setIndex(0, 0, 255); // outside the box of the others
    b.setIndex(2, 1, 30);
    b.setIndex(3, 1, 255); // inside it
    b.setIndex(4, 1, 31);
    const Skewed s = skew(entryAt(6, 3, 0, 0), b, 1, 0);
    // Columns 34-36 of the work area shift by 17, 17 and 18 rows.
    EXPECT_EQ(s.entry.Width, 3);
    EXPECT_EQ(s.entry.Height, 2);
    EXPECT_EQ(s.image.index(0, 1), 30);
    EXPECT_EQ(s.image.index(1, 1), 255);
    EXPECT_EQ(s.image.index(2, 0), 31);
}

// Columns left of the work area are gone before the shift.
TEST(SkewImage, ColumnsOutsideTheWorkAreaAreDropped)
{
    Bitmap b(16, 1);
    for (int x = 0; x < 16; ++x)
        b.setIndex(x, 0, static_cast<std::uint8_t>(100 + x));
    const Skewed s = skew(entryAt(16, 1, -40, 0), b, 1, 0); // columns -8..7 of the area
    EXPECT_EQ(s.entry.Width, 8);
    EXPECT_EQ(s.entry.XOffset, -40);
    EXPECT_EQ(s.image.index(0, s.image.height() - 1), 108);
}

// A 300-row image fills the work area's whole height once sloped.
TEST(SkewImage, TallImageReachesFullHeight)
{
    Bitmap b(64, 300);
    b.fillIndex(50);
    const Skewed s = skew(entryAt(64, 300, -32, -290), b, 1, 1);
    EXPECT_EQ(s.entry.Width, 64);
    EXPECT_EQ(s.entry.Height, 312);
    EXPECT_EQ(s.entry.YOffset, 312 - 312 - 311 - 15);
    EXPECT_EQ(s.image.height(), 312);
}

// The caller may pass one entry as both input and output.
TEST(SkewImage, OutEntryMayBeTheInEntry)
{
    Bitmap b(3, 2);
    b.fillIndex(60);
    TImageEntry e = entryAt(3, 2, -4, -20);
    const Skewed expected = skew(e, b, 0, 1);
    Bitmap out, work;
    TDATObject::SkewImage(e, out, e, b, work, 0, 1);
    EXPECT_EQ(e, expected.entry);
    EXPECT_EQ(out, expected.image);
}
