#include "views/ViewGeometry.h"

#include "ViewFixtures.h"

#include <gtest/gtest.h>

using namespace views;
using viewtest::Layout;
using viewtest::MakeObject;

// The order of the two tests shows only when the bounds are crossed, and then the upper bound
// wins: 5 in 10..0 is raised to 10, then cut to 0. Testing the upper bound first would end at 10.
TEST(ClampValue, LowerBoundFirst)
{
    struct Case {
        int value, lo, hi, expected;
    };
    for (const Case& c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{5, 10, 0, 0},
                          Case{-3, 2, 1, 1}}) {
        std::int32_t v = c.value;
        ClampValue(v, c.lo, c.hi);
        EXPECT_EQ(v, c.expected) << c.value << " in " << c.lo << ".." << c.hi;
    }
}

// Views are limited to 0-3. References 0, 1 and 2 have their own base; other values, negative ones
// and 255 included, fall back to 16.
TEST(ViewGeometry, ClampViewAndReferenceBases)
{
    EXPECT_EQ(ClampView(7), 3);
    EXPECT_EQ(ClampView(-2), 0);
    EXPECT_EQ(ClampView(2), 2);
    struct Case {
        int reference, base;
    };
    for (const Case& c : {Case{0, 20}, Case{1, 28}, Case{2, 32}, Case{3, 16}, Case{4, 16}, Case{-1, 16},
                          Case{255, 16}})
        EXPECT_EQ(ReferenceBase(c.reference), c.base) << c.reference;
}

// The offsets depend on the difference between rows and columns, 32 pixels left and 16 down per
// tile, so square objects get none. For 1 x 3 the difference is 2, giving -64 and -32. Which views
// are shifted depends on which side is longer.
TEST(ViewGeometry, MultiTileOffsetsPerView)
{
    struct Case {
        int rows, cols;
        int left[4];
        int bottom[4];
    };
    const Case cases[] = {
        {1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {3, 3, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {2, 1, {0, -32, -32, 0}, {-16, -16, 0, 0}},   // cols < rows
        {1, 2, {-32, -32, 0, 0}, {-16, 0, 0, -16}},   // cols > rows
        {1, 3, {-64, -64, 0, 0}, {-32, 0, 0, -32}},
    };
    for (const Case& c : cases) {
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(CalculateMultiTileLeftOffset(c.rows, c.cols, v), c.left[v]) << c.rows << "x" << c.cols << " v" << v;
            EXPECT_EQ(CalculateMultiTileBottomOffset(c.rows, c.cols, v), c.bottom[v]) << c.rows << "x" << c.cols << " v" << v;
        }
        // Views outside 0-2 take view 3's values.
        for (int v : {-1, 4, 7}) {
            EXPECT_EQ(CalculateMultiTileLeftOffset(c.rows, c.cols, v), c.left[3]);
            EXPECT_EQ(CalculateMultiTileBottomOffset(c.rows, c.cols, v), c.bottom[3]);
        }
    }
}

TEST(ViewGeometry, ReferencePointOfAView)
{
    // The column is 32 x footprint plus the left offset; the row is the view height less the
    // reference base, less the bottom offset. Here 182 - 32 = 150, and with reference 3, 182 - 16
    // = 166.
    auto single = viewtest::SmallScenery();
    EXPECT_EQ(ReferencePoint(*single, 0, 182, 2), (ViewPoint{32, 150}));
    EXPECT_EQ(ReferencePoint(*single, 1, 182, 3), (ViewPoint{32, 166}));

    // 1 row x 2 columns, footprint 2: views 0/1 shift left, views 0/3 down.
    auto wide = MakeObject({.type = 2, .rows = 1, .cols = 2, .footprint = 2});
    // Column 2 x 32 - 32 = 32, row 200 - 20 + 16 = 196: a negative bottom offset moves the point
    // down.
    EXPECT_EQ(ReferencePoint(*wide, 0, 200, 0), (ViewPoint{32, 196}));
    EXPECT_EQ(ReferencePoint(*wide, 2, 200, 0), (ViewPoint{64, 180}));
    EXPECT_EQ(ReferencePoint(*wide, 3, 200, 0), (ViewPoint{64, 196}));
}

TEST(CalculateIndex, ImageOfViewAndFrame)
{
    struct Case {
        Layout layout;
        int view, frame, index;
    };
    const Layout fountain{.type = 1, .subType = 4, .numImages = 20};
    const Layout fountainX4{.type = 1, .subType = 5, .numImages = 40};
    const Layout clock{.type = 1, .subType = 6, .numImages = 116};
    const Layout glass{.type = 1, .subType = 1, .numImages = 8};
    const Layout ride{.type = 0, .subType = 1, .numImages = 12, .numFrames = 2, .numViews = 4, .numAnimViews = 2};
    const Layout noAnimViews{.type = 3, .numImages = 2, .numFrames = 1, .numViews = 2, .numAnimViews = 0};
    const Case cases[] = {
        {fountain, 2, 0, 2},
        {fountain, 2, 5, 8},
        {fountain, 0, 5, 8},
        {fountainX4, 3, 1, 7},
        {fountainX4, 1, 2, 8}, // the first animation image
        {fountainX4, 1, 33, 39}, // the last frame shows the last image
        {clock, 0, 2, 8},
        {clock, 2, 109, 115},
        {glass, 1, 70, 281}, // not bounded by NumImages
        {{.type = 1, .subType = 0}, 3, 5, 3},
        {{.type = 1, .subType = 7, .numImages = 16}, 2, 9, 9},
        {ride, 3, 1, 7},
        {ride, 1, 2, 9},  // first animation frame: 2 x 4 + 1
        {ride, 1, 3, 11},
        {noAnimViews, 1, 0, 1},
        {noAnimViews, 1, 5, 3}, // every frame from NumFrames on
        {{.type = 1, .subType = 2, .numImages = 20}, 2, 3, 14},
        {{.type = 1, .subType = 3, .numImages = 12}, 1, 2, 9},
        {clock, 3, 1, 7}, // frame 1 is still one image per view
        // Every other kind with views counts frames like a ride.
        {{.type = 2, .numFrames = 1, .numViews = 4}, 3, 0, 3},
        {{.type = 4, .numFrames = 2, .numViews = 4, .numAnimViews = 1}, 2, 1, 6},
        {{.type = 5, .numFrames = 2, .numViews = 4, .numAnimViews = 1}, 1, 3, 10},
        {{.type = 6, .numFrames = 2, .numViews = 4, .numAnimViews = 1}, 3, 2, 11},
        {{.type = 8, .numFrames = 2, .numViews = 4, .numAnimViews = 1}, 0, 4, 10},
        {{.type = 7}, 3, 4, 0},
        {{.type = 9}, 1, 1, 0},
        {{.type = 10}, 2, 0, 0},
        {{.type = 15}, 2, 3, 0}, // the type's four bits allow kinds that do not exist
    };
    for (const Case& c : cases) {
        auto object = MakeObject(c.layout);
        EXPECT_EQ(CalculateIndex(*object, c.view, c.frame), c.index)
            << "type " << c.layout.type << "/" << c.layout.subType << " view " << c.view << " frame " << c.frame;
    }

    // Animated small scenery whose first animation frame is its static
    // frame (record byte 8 without 0x20) shows images 0-3 for both.
    for (const std::uint8_t byte8 : {0x00, 0x01, 0x20, 0x21}) {
        auto animated = MakeObject({.type = 1, .subType = 2, .numImages = 20});
        animated->Data[8] = byte8;
        const bool shared = (byte8 & 0x20) == 0;
        EXPECT_EQ(CalculateIndex(*animated, 2, 1), shared ? 2 : 6) << int(byte8);
        EXPECT_EQ(CalculateIndex(*animated, 2, 0), 2) << int(byte8);
        EXPECT_EQ(CalculateIndex(*animated, 3, 2), 11) << int(byte8);
    }
}

// For multi-tile rides the largest candidate wins: the base height plus 12, the highest image's
// offset plus 60, or 28 per row and column.
TEST(ViewHeight, FromOffsetsOfViewImagesOnly)
{
    auto ride = viewtest::Ride(3, 3);
    // An offset of -122 gives 122 + 60 = 182, the same as 170 + 12, so the next offset of -300 is
    // what visibly raises the height, to 360.
    for (int i = 0; i < 4; ++i)
        ride->Images[i].YOffset = -122;
    EXPECT_EQ(ViewHeightFor(*ride, 170), 182); // (3 + 3) x 28 = 168 is lower
    ride->Images[2].YOffset = -300;
    EXPECT_EQ(ViewHeightFor(*ride, 170), 360);
    // Here the tile count decides: (7 + 7) x 28 = 392.
    auto big = viewtest::Ride(7, 7);
    EXPECT_EQ(ViewHeightFor(*big, 170), 392);

    // Single-tile objects keep the base height whatever their offsets.
    auto single = viewtest::SmallScenery();
    single->Images[0].YOffset = -300;
    EXPECT_EQ(ViewHeightFor(*single, 170), 182);
    EXPECT_EQ(ViewHeightFor(*single, 288), 300);
}

// Width is 32 per row and column, so 2 x 3 gives 160. The lock count switches from NumViews to
// NumAnimViews at frame NumFrames, except for small scenery.
TEST(ViewGeometry, WidthAndFrameLock)
{
    EXPECT_EQ(ViewWidthFor(1, 1), 64);
    EXPECT_EQ(ViewWidthFor(2, 3), 160);
    auto small = MakeObject({.type = 1, .subType = 4, .numFrames = 1, .numViews = 4, .numAnimViews = 1});
    EXPECT_EQ(LockedViewCount(*small, 5), 4); // all four even with one view per animation frame
    auto ride = MakeObject({.type = 0, .subType = 1, .numFrames = 2, .numViews = 4, .numAnimViews = 2});
    EXPECT_EQ(LockedViewCount(*ride, 1), 4);
    EXPECT_EQ(LockedViewCount(*ride, 2), 2);
}
