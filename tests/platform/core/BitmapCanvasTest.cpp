#include "platform/core/BitmapCanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Entries 0-9 all black, as in the game palette; the rest distinct.
Palette testPalette()
{
    Palette p{};
    for (int i = 10; i < 256; ++i)
        p[i] = rgb(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 40);
    return p;
}

// The indices of a bitmap as rows of digits/letters, for readable expectations.
std::vector<std::string> rows(const Bitmap& b)
{
    std::vector<std::string> out;
    for (int y = 0; y < b.height(); ++y) {
        std::string row;
        for (int x = 0; x < b.width(); ++x) {
            const int i = b.index(x, y);
            row += i < 10 ? char('0' + i) : char('a' + (i - 10) % 26);
        }
        out.push_back(row);
    }
    return out;
}

Bitmap fromRows(const std::vector<std::string>& rs, const Palette& palette = testPalette())
{
    Bitmap b(static_cast<int>(rs[0].size()), static_cast<int>(rs.size()), palette);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setIndex(x, y, static_cast<std::uint8_t>(rs[y][x] - '0'));
    return b;
}

} // namespace

TEST(BitmapCanvas, FillRectLeavesOutRightAndBottomAndClips)
{
    Bitmap b(5, 4, testPalette());
    BitmapCanvas c(b);
    c.fillRectIndex({1, 1, 3, 3}, 7);
    c.fillRectIndex({3, -5, 100, 1}, 2);
    c.fillRectIndex({4, 3, 2, 4}, 9); // inverted: nothing
    EXPECT_EQ(rows(b), (std::vector<std::string>{"00022", "07700", "07700", "00000"}));
}

TEST(BitmapCanvas, ColourFillTakesTheLowestExactOrNearestIndex)
{
    Bitmap b(3, 1, testPalette());
    BitmapCanvas c(b);
    c.fillRectColour({0, 0, 1, 1}, clBlack);
    c.fillRectColour({1, 0, 2, 1}, testPalette()[200]);
    c.fillRectColour({2, 0, 3, 1}, rgb(101, 153, 41));
    EXPECT_EQ(b.index(0, 0), 0);
    EXPECT_EQ(b.index(1, 0), 200);
    EXPECT_EQ(b.index(2, 0), 101);
}

TEST(BitmapCanvas, FrameRectIsAOnePixelBorderInside)
{
    Bitmap b(6, 5, testPalette());
    BitmapCanvas c(b);
    c.frameRectIndex({0, 0, 5, 4}, 3);
    c.frameRectIndex({4, 2, 9, 9}, 1); // partly outside: only its top and left edges show
    EXPECT_EQ(rows(b), (std::vector<std::string>{"333330", "300030", "300011", "333310", "000010"}));
}

TEST(BitmapCanvas, PolylineSetsEveryCornerButTheLast)
{
    Bitmap b(6, 4, testPalette());
    BitmapCanvas c(b);
    c.setPenIndex(5);
    const Point points[] = {{1, 0}, {4, 0}, {4, 2}, {1, 2}};
    c.polyline(points);
    EXPECT_EQ(rows(b), (std::vector<std::string>{"055550", "000050", "005550", "000000"}));
    EXPECT_EQ(c.penPos().x, 1);
    EXPECT_EQ(c.penPos().y, 2);
    c.lineTo(0, 2); // a final 1-pixel step sets the last corner
    EXPECT_EQ(rows(b)[2], "055550");
}

TEST(BitmapCanvas, LinesAreClippedAtEveryEdge)
{
    // The grass tile's outer edges run along row -1.
    Bitmap b(4, 3, testPalette());
    BitmapCanvas c(b);
    c.setPenColour(testPalette()[70]);
    EXPECT_EQ(c.penIndex(), 70);
    c.setPenIndex(1);
    c.moveTo(-2, -1);
    c.lineTo(6, -1);
    c.moveTo(-3, -3);
    c.lineTo(INT_MAX, INT_MAX);
    c.moveTo(INT_MIN, 2);
    c.lineTo(INT_MAX, 2);
    EXPECT_EQ(rows(b), (std::vector<std::string>{"1000", "0100", "1111"}));
}

TEST(BitmapCanvas, DrawCopiesIndicesUnchangedAndClipped)
{
    // Index 5 is black like index 0, and the target palette differs: the
    // indices must still arrive as they are.
    const Bitmap source = fromRows({"50", "12"});
    Palette other{};
    other[5] = clWhite;
    Bitmap target(3, 3, other);
    BitmapCanvas c(target);
    c.draw(-1, 0, source);
    c.draw(2, 1, source);
    c.draw(INT_MAX, INT_MIN, source);
    c.draw(INT_MIN, INT_MAX, source);
    EXPECT_EQ(rows(target), (std::vector<std::string>{"000", "205", "001"}));
}

TEST(BitmapCanvas, TransparentDrawSkipsOnlyIndexZero)
{
    const Bitmap source = fromRows({"05", "50"});
    Bitmap target = fromRows({"77", "77"});
    BitmapCanvas c(target);
    c.drawTransparent(0, 0, source);
    EXPECT_EQ(rows(target), (std::vector<std::string>{"75", "57"}));
}

TEST(BitmapCanvas, TrueColourSourcesGoByNearestIndex)
{
    Bitmap source(3, 1, PixelFormat::TrueColor);
    source.setPixel(0, 0, clBlack);
    source.setPixel(1, 0, testPalette()[120]);
    source.setPixel(2, 0, rgb(31, 224, 39));
    Bitmap target = fromRows({"777"});
    BitmapCanvas c(target);
    c.draw(0, 0, source);
    EXPECT_EQ(target.index(0, 0), 0);
    EXPECT_EQ(target.index(1, 0), 120);
    EXPECT_EQ(target.index(2, 0), 31);

    target.fillIndex(7);
    c.drawTransparent(0, 0, source); // black is the transparent colour
    EXPECT_EQ(target.index(0, 0), 7);
    EXPECT_EQ(target.index(1, 0), 120);
}

TEST(BitmapCanvas, IndexedSourcesOnTrueColourGiveTheirPaletteColours)
{
    Bitmap source(2, 1, testPalette());
    source.setIndex(0, 0, 0);
    source.setIndex(1, 0, 99);
    Bitmap target(2, 1, PixelFormat::TrueColor);
    target.fillColour(clWhite);
    BitmapCanvas c(target);
    c.drawTransparent(0, 0, source);
    EXPECT_EQ(target.pixel(0, 0), clWhite);
    EXPECT_EQ(target.pixel(1, 0), testPalette()[99]);
}

TEST(BitmapCanvas, DrawingABitmapOntoItselfUsesTheOriginal)
{
    Bitmap b = fromRows({"123"});
    BitmapCanvas c(b);
    c.draw(1, 0, b);
    EXPECT_EQ(rows(b)[0], "112");
}

TEST(BitmapCanvas, StretchMakesBlocksOfEachSourcePixel)
{
    const Bitmap source = fromRows({"12", "34"});
    Bitmap target(6, 6, testPalette());
    BitmapCanvas c(target);
    c.stretchDraw(0, 0, source, {0, 0, 2, 2}, 3);
    EXPECT_EQ(rows(target), (std::vector<std::string>{"111222", "111222", "111222", "333444", "333444", "333444"}));
}

TEST(BitmapCanvas, StretchTakesPartOfTheSourceAndClips)
{
    const Bitmap source = fromRows({"12", "34"});
    Bitmap target = fromRows({"99999", "99999", "99999", "99999", "99999"});
    BitmapCanvas c(target);
    // The right column of the source, and a column and a row beyond it that
    // the source does not have; half a block hangs off the left.
    c.stretchDraw(-1, 0, source, {1, 0, 3, 3}, 2);
    EXPECT_EQ(rows(target), (std::vector<std::string>{"29999", "29999", "49999", "49999", "99999"}));
    c.stretchDraw(0, 0, source, {0, 0, 2, 2}, 0); // no factor, no drawing
    c.stretchDraw(INT_MAX - 1, INT_MAX - 1, source, {0, 0, 2, 2}, INT_MAX);
    EXPECT_EQ(rows(target)[0], "29999");
    // Blocks of 2^31 - 1 pixels: the target lies in the one of source pixel (1, 1).
    c.stretchDraw(INT_MIN, INT_MIN, source, {0, 0, 2, 2}, INT_MAX);
    EXPECT_EQ(rows(target), (std::vector<std::string>(5, "44444")));
}
