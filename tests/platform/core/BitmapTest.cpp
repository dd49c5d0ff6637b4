/*
 * Checks an in-memory bitmap that holds either palette indices or true colours: what resizing
 * keeps, how rows are reached, and how colours turn into indices and back. The colour tests share
 * a palette with ten black entries, so an expected 0 shows that the lowest of equal entries was
 * taken.
 */
#include "platform/core/Bitmap.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A palette where entries 1-9 repeat entry 0's black, as the game palette does.
Palette sharedBlackPalette()
{
    Palette p{};
    // Red equals the index and green falls as it rises, so no two of these entries match: entry
    // 100 is (100, 155, 7).
    for (int i = 10; i < 256; ++i)
        p[i] = rgb(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7);
    p[255] = clWhite;
    return p;
}

} // namespace

TEST(Bitmap, ResizeKeepsOverlapAndZeroesNewPixels)
{
    Bitmap b(3, 2, sharedBlackPalette());
    b.fillIndex(5);
    b.setSize(4, 3);
    EXPECT_EQ(b.index(2, 1), 5);
    EXPECT_EQ(b.index(3, 0), 0);
    EXPECT_EQ(b.index(0, 2), 0);

    // Shrinking, then growing again: what was cut off comes back as 0, and
    // width and height set one after the other give the same.
    Bitmap c(4, 4);
    for (int i = 0; i < 16; ++i)
        c.setIndex(i % 4, i / 4, static_cast<std::uint8_t>(1 + i));
    c.setWidth(2);
    c.setHeight(3);
    c.setSize(4, 4);
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4, y = i / 4;
        // The smallest size reached is 2 x 3, so (1, 2), written as 10, survives, while (2, 0),
        // written as 3, returns as 0.
        EXPECT_EQ(c.index(x, y), x < 2 && y < 3 ? 1 + i : 0) << x << ", " << y;
    }
    Bitmap t(2, 2, PixelFormat::TrueColor);
    t.fillColour(clWhite);
    t.setSize(3, 2);
    EXPECT_EQ(t.pixel(1, 1), clWhite);
    EXPECT_EQ(t.pixel(2, 0), clBlack);
}

TEST(Bitmap, ScanLineOutsideRaises)
{
    Bitmap b(2, 2);
    EXPECT_NO_THROW(b.scanLine(1));
    EXPECT_THROW(b.scanLine(2), ScanLineError);
    EXPECT_THROW(b.scanLine(-1), ScanLineError);
    // The text the user sees in the error box.
    try {
        b.scanLine(2);
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Scan line index out of range");
    }
}

TEST(Bitmap, ColourLineReadsTrueColourRowsOnly)
{
    Bitmap b(2, 2, PixelFormat::TrueColor);
    b.setPixel(1, 1, clWhite);
    EXPECT_EQ(b.colourLine(1)[1], clWhite);
    EXPECT_EQ(b.colourLine(1)[0], clBlack);
    EXPECT_THROW(b.colourLine(2), ScanLineError);
    EXPECT_THROW(b.colourLine(-1), ScanLineError);
    // Row access depends on the format: colourLine refuses an indexed bitmap and scanLine a
    // true-colour one, even for a row that exists.
    EXPECT_THROW(Bitmap(2, 2).colourLine(0), ScanLineError);
    EXPECT_THROW(b.scanLine(0), ScanLineError);
}

TEST(Bitmap, ColourWritesTakeTheLowestExactEntry)
{
    Bitmap b(1, 1, sharedBlackPalette());
    b.setPixel(0, 0, clBlack);
    EXPECT_EQ(b.index(0, 0), 0);
    b.setPixel(0, 0, clWhite);
    EXPECT_EQ(b.index(0, 0), 255);
    b.setPixel(0, 0, rgb(100, 155, 7));
    EXPECT_EQ(b.index(0, 0), 100);
    // Entries 101, (101, 154, 7), and 102, (102, 153, 7), both miss by one in two channels; the
    // lower index is expected.
    b.setPixel(0, 0, rgb(101, 153, 8)); // nearest, not exact
    EXPECT_EQ(b.index(0, 0), 101);
}

TEST(Bitmap, PixelReadsGiveThePaletteColourAndNoneOutside)
{
    Bitmap b(2, 1, sharedBlackPalette());
    b.setIndex(1, 0, 255);
    EXPECT_EQ(b.pixel(1, 0), clWhite);
    EXPECT_EQ(b.pixel(2, 0), clNone);
}

TEST(Bitmap, TrueColourConversionGoesThroughNearestIndex)
{
    Bitmap b(2, 1, PixelFormat::TrueColor);
    // The palette must be in place before the format changes, since the conversion picks its
    // indices from it.
    b.setPalette(sharedBlackPalette());
    b.setPixel(0, 0, rgb(200, 55, 7));
    b.setPixel(1, 0, rgb(1, 1, 1));
    b.setPixelFormat(PixelFormat::Indexed8);
    EXPECT_EQ(b.index(0, 0), 200);
    EXPECT_EQ(b.index(1, 0), 0);
}
