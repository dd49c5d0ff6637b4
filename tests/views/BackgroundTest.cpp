#include "views/Background.h"

#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace views;
using platform::Bitmap;

namespace {

Bitmap GrassTile()
{
    Bitmap tile;
    DrawGrassTile(tile);
    return tile;
}

bool IsEarth(std::uint8_t p)
{
    return p >= 215 && p <= 219;
}

// 64-bit FNV-1a over the indices, row by row.
std::uint64_t Fingerprint(const Bitmap& b)
{
    std::uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            h = (h ^ b.index(x, y)) * 1099511628211ull;
    return h;
}

} // namespace

TEST(GrassTile, MottledWithDiamondEdges)
{
    const Bitmap tile = GrassTile();
    ASSERT_EQ(tile.width(), 64);
    ASSERT_EQ(tile.height(), 32);
    struct Case {
        int x, y;
        std::uint8_t colour;
    };
    // The corners each line ends on, and the darker rim outside them.
    for (const Case& c : {Case{0, 15, 71}, Case{31, 0, 71}, Case{32, 0, 71}, Case{63, 15, 71}, Case{31, 30, 71},
                          Case{32, 30, 71}, Case{0, 14, 70}, Case{63, 14, 70}, Case{0, 16, 70},
                          Case{31, 31, 70}, Case{32, 31, 70}, Case{63, 16, 70}})
        EXPECT_EQ(tile.index(c.x, c.y), c.colour) << c.x << "," << c.y;

    // The mottle between the lines: of 72, 73 and 74 (71 is the lines'
    // colour too), 73 comes about 13 times in 19, 72 about 5 and 74 once.
    std::map<int, int> count;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ++count[tile.index(x, y)];
    for (const auto& [colour, n] : count)
        EXPECT_TRUE(colour >= 70 && colour <= 74) << colour;
    const double mottle = count[72] + count[73] + count[74];
    EXPECT_NEAR(count[73] / mottle, 13.0 / 19, 0.04);
    EXPECT_NEAR(count[72] / mottle, 5.0 / 19, 0.04);
    EXPECT_NEAR(count[74] / mottle, 1.0 / 19, 0.02);

    EXPECT_EQ(GrassTile(), tile); // seed 4 every time
}

TEST(GrassBackground, WidthAndTileColumns)
{
    const Bitmap tile = GrassTile();
    struct Case {
        int footprint, width, firstTileX;
    };
    for (const Case& c : {Case{1, 96, 0}, Case{2, 160, -32}, Case{3, 224, 0}}) {
        Bitmap background;
        ConstructGrassBackground(background, tile, c.footprint, 182, false);
        ASSERT_EQ(background.width(), c.width);
        ASSERT_EQ(background.height(), 182);
        // Tiles laid from the bottom row up, whole, 64 apart.
        for (int y = 0; y < 182; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int tx = ((x - c.firstTileX) % 64 + 64) % 64;
                const int ty = ((y - (182 - 32)) % 32 + 32) % 32;
                ASSERT_EQ(background.index(x, y), tile.index(tx, ty)) << c.footprint << ": " << x << "," << y;
            }
        // One tile is centred on the view's centre column: its diamond
        // bottom on row H - 2.
        EXPECT_EQ(background.index(32 * c.footprint, 180), 71);
    }
}

TEST(GrassBackground, RideBaseOfFootprintThree)
{
    const Bitmap tile = GrassTile();
    const int h = 300;
    Bitmap background;
    ConstructGrassBackground(background, tile, 3, h, true);
    // The earth's rows H - 97 to H - 2, its top corner at column 96 and its
    // widest row H - 49 spanning 0-192.
    EXPECT_TRUE(IsEarth(background.index(96, h - 97)));
    EXPECT_FALSE(IsEarth(background.index(95, h - 97)));
    EXPECT_FALSE(IsEarth(background.index(97, h - 97)));
    EXPECT_FALSE(IsEarth(background.index(96, h - 98)));
    for (int x = 0; x <= 192; ++x)
        EXPECT_TRUE(IsEarth(background.index(x, h - 49))) << x;
    EXPECT_FALSE(IsEarth(background.index(193, h - 49)));
    for (int x = 94; x <= 98; ++x)
        EXPECT_TRUE(IsEarth(background.index(x, h - 2))) << x;
    EXPECT_FALSE(IsEarth(background.index(96, h - 1)));

    // Short horizontal pairs: most odd columns repeat their left neighbour.
    int repeats = 0;
    for (int x = 1; x < 192; x += 2)
        repeats += background.index(x, h - 49) == background.index(x - 1, h - 49);
    EXPECT_GT(repeats, 96 * 2 / 3);

    Bitmap again;
    ConstructGrassBackground(again, tile, 3, h, true);
    EXPECT_EQ(again, background);

    Bitmap plain;
    ConstructGrassBackground(plain, tile, 3, h, false);
    EXPECT_FALSE(IsEarth(plain.index(96, h - 49)));
}

TEST(GrassBackground, RideBaseOnlyUnderRides)
{
    struct Case {
        int type, subType;
        bool base;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{0, 2, true}, Case{0, 3, false}, Case{1, 1, false},
                          Case{2, 2, false}}) {
        auto object = viewtest::MakeObject({.type = c.type, .subType = c.subType});
        EXPECT_EQ(IsRideWithBase(*object), c.base) << c.type << "/" << c.subType;
    }
}

TEST(PaintAView, BackgroundShiftPerView)
{
    struct Case {
        int rows, cols;
        int shift[4];
    };
    for (const Case& c : {Case{1, 1, {0, 0, 0, 0}}, Case{1, 2, {0, -32, 0, -32}}, Case{2, 1, {-32, 0, -32, 0}},
                          Case{1, 3, {0, 0, 0, 0}}, Case{2, 5, {0, -32, 0, -32}}}) {
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(BackgroundShift(c.rows, c.cols, v), c.shift[v]) << c.rows << "x" << c.cols << " v" << v;
        EXPECT_EQ(BackgroundShift(c.rows, c.cols, 9), c.shift[3]);
    }
}

TEST(PaintAView, ComposesOverGrassBlackOrWhite)
{
    const Bitmap tile = GrassTile();
    Bitmap background;
    ConstructGrassBackground(background, tile, 2, 182, false);
    auto object = viewtest::MakeObject({.type = 2, .rows = 1, .cols = 2, .footprint = 2});
    Bitmap source = viewtest::ViewBitmap(128, 182);
    source.setIndex(10, 10, 21);
    source.setIndex(11, 10, 255);

    Bitmap target = viewtest::ViewBitmap(5, 5);
    BackgroundSettings settings{.colour = BackgroundColour::Grass, .grass = &background, .view0Width = 128,
                                .viewHeight = 182};
    for (int v : {0, 1}) {
        PaintAView(v, target, *object, source, settings);
        ASSERT_EQ(target.width(), 128);
        ASSERT_EQ(target.height(), 182);
        const int shift = v == 1 ? -32 : 0; // 1 x 2: view 1 draws the grass 32 further left
        EXPECT_EQ(target.index(0, 100), background.index(0 - shift, 100)) << v;
        EXPECT_EQ(target.index(50, 170), background.index(50 - shift, 170)) << v;
        EXPECT_EQ(target.index(10, 10), 21);
        EXPECT_EQ(target.index(11, 10), 255);
    }

    settings.colour = BackgroundColour::White;
    PaintAView(0, target, *object, source, settings);
    EXPECT_EQ(target.index(0, 0), 255);
    EXPECT_EQ(target.index(127, 181), 255);
    EXPECT_EQ(target.index(10, 10), 21);

    settings.colour = BackgroundColour::Black;
    PaintAView(0, target, *object, source, settings);
    EXPECT_EQ(target.index(0, 0), 0);
    EXPECT_EQ(target.index(11, 10), 255);
}

// The ground is part of what the user sees, so it must not change between
// builds, compilers or runs: the generator's sequence from seed 4 and the
// line routine are pinned here.
TEST(GrassTile, SameOnEveryBuildAndRun)
{
    // Row 15 between the lines' first pixels holds only mottle: draws 963-1022
    // of seed * 134775813 + 1 from seed 4, shown as colour 70 + digit.
    const std::string row15 = "333332323112232342434223333232323332333333333333313323323222";
    const Bitmap tile = GrassTile();
    for (int x = 2; x <= 61; ++x)
        EXPECT_EQ(tile.index(x, 15), 70 + (row15[x - 2] - '0')) << x;

    struct Case {
        const char* what;
        int footprint, height;
        bool rideBase;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        {"tile", 0, 0, false, 0x6e50e2219164138bull},
        {"one tile", 1, 182, false, 0x0a6b0f37cea6255full},
        {"even footprint", 2, 182, false, 0x3da70fedf22a1d5full},
        {"ride base", 3, 300, true, 0xaf58a12dec430593ull},
    };
    for (const Case& c : cases) {
        Bitmap picture = tile;
        if (c.footprint > 0)
            ConstructGrassBackground(picture, tile, c.footprint, c.height, c.rideBase);
        EXPECT_EQ(Fingerprint(picture), c.fingerprint) << c.what << " 0x" << std::hex << Fingerprint(picture);
    }
}
