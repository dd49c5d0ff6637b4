#include "sprites/GamePalette.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace sprites;

namespace {

constexpr TColor hex(std::uint32_t rrggbb)
{
    return rgb(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
               static_cast<std::uint8_t>(rrggbb));
}

// A two-pixel true-colour import: the corner that UseUpperLeft reads, then
// the colour under test.
std::uint8_t convertOne(TColor corner, TColor colour, bool useUpperLeft, bool allowRemap1)
{
    Bitmap b(2, 1, PixelFormat::TrueColor);
    b.setPixel(0, 0, corner);
    b.setPixel(1, 0, colour);
    ConvertToGamePalette(b, useUpperLeft, allowRemap1);
    return b.index(1, 0);
}

} // namespace

TEST(GamePalette, LayoutAndColourValues)
{
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(GamePalette[i], clBlack) << i;
    EXPECT_EQ(GamePaletteColor(10), 0x232317u); // 172323 as red-first colour value
    EXPECT_EQ(GamePaletteColor(129), hex(0xEFEFFF));
    EXPECT_EQ(GamePaletteColor(226), hex(0x374B4B));
    EXPECT_EQ(GamePaletteColor(242), hex(0x637B7B));
    EXPECT_EQ(GamePaletteColor(243), hex(0x084308));
    EXPECT_EQ(GamePaletteColor(254), hex(0x5CFF5C));
    EXPECT_EQ(GamePaletteColor(255), 0xFFFFFFu);
    EXPECT_EQ(CreateGamePalette(), GamePalette);
}

TEST(GamePalette, ColourOutsideTheTableRaises)
{
    for (int bad : {-1, 256}) {
        try {
            GamePaletteColor(bad);
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Range check error");
        }
    }
}

TEST(ConvertToGamePalette, NearestColourTable)
{
    const TColor grey = hex(0x808080);
    struct Case {
        TColor corner, colour;
        bool useUpperLeft, allowRemap1;
        int expected;
    } cases[] = {
        {clBlack, clWhite, false, false, 129},          // never 255
        {clBlack, hex(0x084308), false, false, 94},     // remap greens are left out...
        {clBlack, hex(0x084308), false, true, 243},     // ...unless allowed
        {clBlack, hex(0x00FF00), false, false, 99},
        {clBlack, hex(0x00FF00), false, true, 250},
        {clBlack, grey, false, false, 16},
        {clBlack, hex(0xFF0000), false, false, 173},
        {clWhite, clBlack, false, false, 0},            // black is T without the option
        {clWhite, clBlack, true, false, 58},            // 230000 at distance 1225
        {grey, grey, true, false, 0},                   // the corner's colour is T
        {grey, grey, false, false, 16},
        {clBlack, hex(0x076B63), false, false, 194},    // also at 230, 231, never chosen
        {clBlack, hex(0x0087B9), false, false, 134},    // as far from 196: the earlier wins
        {clBlack, hex(0x001823), false, false, 10},     // as far from 118
        {clBlack, hex(0x637B7B), false, false, 242},    // a special that is a candidate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour << " upperLeft " << c.useUpperLeft
                                        << " remap1 " << c.allowRemap1);
        EXPECT_EQ(convertOne(c.corner, c.colour, c.useUpperLeft, c.allowRemap1), c.expected);
    }
}

TEST(ConvertToGamePalette, ReplacesTheBitmapByAnIndexedOneOfTheSameSize)
{
    Bitmap b(7, 3, PixelFormat::TrueColor);
    b.fillColour(clWhite);
    ConvertToGamePalette(b, false, false);
    EXPECT_EQ(b.width(), 7);
    EXPECT_EQ(b.height(), 3);
    EXPECT_EQ(b.pixelFormat(), PixelFormat::Indexed8);
    EXPECT_EQ(b.palette(), GamePalette);
    EXPECT_EQ(b.index(6, 2), 129);
}

TEST(ConvertToGamePalette, IndexedSourceGoesByItsPaletteColours)
{
    // Index 3 is white in the source palette, index 200 black.
    Palette p{};
    p[3] = clWhite;
    p[200] = clBlack;
    Bitmap b(2, 1, p);
    b.setIndex(0, 0, 3);
    b.setIndex(1, 0, 200);
    ConvertToGamePalette(b, false, false);
    EXPECT_EQ(b.index(0, 0), 129);
    EXPECT_EQ(b.index(1, 0), 0);
}

TEST(ConvertToGamePalette, NeverProducesReservedIndices)
{
    // A sweep of colours; each pixel must match converting it on its own, so
    // answers remembered for earlier colours never leak into later ones.
    constexpr int side = 64;
    Bitmap sweep(side, side, PixelFormat::TrueColor);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            sweep.setPixel(x, y, rgb(static_cast<std::uint8_t>(x * 4 + 1), static_cast<std::uint8_t>(y * 4),
                                     static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF)));
    for (bool remap1 : {false, true}) {
        Bitmap converted = sweep;
        ConvertToGamePalette(converted, false, remap1);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; x += 5) {
                const int i = converted.index(x, y);
                ASSERT_TRUE(i >= 10 && i != 255 && (i < 227 || i > 239)) << i;
                if (!remap1) {
                    ASSERT_LT(i, 243);
                }
                ASSERT_EQ(i, convertOne(clBlack, sweep.pixel(x, y), false, remap1)) << x << "," << y;
            }
    }
}
