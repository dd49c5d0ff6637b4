#include "views/ImageOps.h"

#include "ViewFixtures.h"
#include "views/ViewRender.h"

#include <gtest/gtest.h>

using namespace views;
using platform::Bitmap;
using sprites::TImageEntry;

TEST(ImageOps, EdgeTests)
{
    struct Case {
        int x, y;
        bool top, bottom, left, right;
    };
    // The view's last column is 63 and its last row 181, so the pixel at 63, 181 lies in a corner
    // and counts for both edges.
    for (const Case& c : {Case{10, 0, true, false, false, false}, Case{10, 181, false, true, false, false},
                          Case{0, 50, false, false, true, false}, Case{63, 50, false, false, false, true},
                          Case{63, 181, false, true, false, true}, Case{10, 50, false, false, false, false}}) {
        Bitmap view = viewtest::ViewBitmap(64, 182);
        view.setIndex(c.x, c.y, 255); // white counts: any pixel that is not 0
        EXPECT_EQ(EdgeHasPixel(view, Edge::Top), c.top) << c.x << "," << c.y;
        EXPECT_EQ(EdgeHasPixel(view, Edge::Bottom), c.bottom) << c.x << "," << c.y;
        EXPECT_EQ(EdgeHasPixel(view, Edge::Left), c.left) << c.x << "," << c.y;
        EXPECT_EQ(EdgeHasPixel(view, Edge::Right), c.right) << c.x << "," << c.y;
    }
    EXPECT_FALSE(EdgeHasPixel(Bitmap(), Edge::Top));
}

TEST(ImageOps, SharedFramesAndMoves)
{
    // Fountain: one static frame, then one animation view per frame.
    auto fountain = viewtest::MakeObject({.type = 1, .subType = 4, .numImages = 20, .numFrames = 1, .numAnimViews = 1});
    // Frames from numFrames on are the shared ones: with one static frame, frame 0 is not shared,
    // and with two, sharing starts at frame 2.
    EXPECT_FALSE(IsSharedFrame(*fountain, 0));
    EXPECT_TRUE(IsSharedFrame(*fountain, 3));
    auto fountainX4 = viewtest::MakeObject({.type = 1, .subType = 5, .numImages = 40, .numFrames = 2, .numAnimViews = 1});
    EXPECT_FALSE(IsSharedFrame(*fountainX4, 1));
    EXPECT_TRUE(IsSharedFrame(*fountainX4, 2));

    auto object = viewtest::SmallScenery();
    object->Images[1].YOffset = 32767;
    MoveImage(*object, 1, -1, 16);
    EXPECT_EQ(object->Images[1].XOffset, -1);
    EXPECT_EQ(object->Images[1].YOffset, -32753); // a 16-bit value
    // Image 1 wraps back to where it began, while the other three go from 0 to -16. Entry 4 is
    // outside the object's images and must not move.
    MoveAllImages(*object, -16);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(object->Images[i].YOffset, i == 1 ? 32767 : -16); // -32769 wraps
    EXPECT_EQ(object->Images[4].YOffset, 0);
}

TEST(Mirror, AboutTheReferencePoint)
{
    // A single-tile image of width 10 at XOffset -3 comes back at -7.
    auto object = viewtest::SmallScenery();
    // The image covers x from -3 to 6. Mirroring sends x to -1 - x, so it then covers -7 to 2. The
    // first row counts up from 20 to 29, so a flipped row is known by starting with 29.
    object->Images[0] = TImageEntry{.Width = 10, .Height = 2, .XOffset = -3, .YOffset = -20, .Flags = 1};
    for (int c = 0; c < 10; ++c) {
        object->ImagePixels[0][0][c] = static_cast<std::uint8_t>(20 + c);
        object->ImagePixels[0][1][c] = 40;
    }
    const auto original = object->ImagePixels[0][0];
    const ViewSettings settings{.verticalReference = 2, .paintBoxHeight = 182, .upperLeftTransparent = false};
    Bitmap view = viewtest::ViewBitmap(64, 182);
    bool changed = false;
    DrawDAT(*object, 0, 0, view, changed, settings);

    // Mirroring twice must give back the first offset and pixels, so an error of one column in
    // either direction would show.
    for (int round = 1; round <= 2; ++round) {
        MirrorColumns(view, MirrorWidth(*object, view));
        // MirrorColumns touches only the view; with this flag set, DrawDAT takes the view's pixels
        // into the object and works out the offset anew.
        changed = true;
        DrawDAT(*object, 0, 0, view, changed, settings);
        EXPECT_EQ(object->Images[0].XOffset, round == 1 ? -7 : -3);
        EXPECT_EQ(object->Images[0].Width, 10);
        EXPECT_EQ(object->ImagePixels[0][0][0], round == 1 ? 29 : 20);
    }
    EXPECT_EQ(object->ImagePixels[0][0], original);
}

TEST(Mirror, WidthOfViewImageObjects)
{
    auto large = viewtest::MakeObject({.type = 2, .rows = 1, .cols = 2, .footprint = 2});
    // For this 1 by 2 object only 96 of the view's 128 columns are mirrored, while small scenery
    // uses the full width. An empty bitmap gives 1, not 0.
    EXPECT_EQ(MirrorWidth(*large, viewtest::ViewBitmap(128, 10)), 96);
    auto small = viewtest::SmallScenery();
    EXPECT_EQ(MirrorWidth(*small, viewtest::ViewBitmap(128, 10)), 128);
    EXPECT_EQ(MirrorWidth(*small, Bitmap()), 1);

    Bitmap row = viewtest::ViewBitmap(5, 1);
    for (int x = 0; x < 5; ++x)
        row.setIndex(x, 0, static_cast<std::uint8_t>(x + 1));
    // Columns 0 to 2 change from 1, 2, 3 to 3, 2, 1; those from the given width on stay.
    MirrorColumns(row, 3);
    EXPECT_EQ(row.index(0, 0), 3);
    EXPECT_EQ(row.index(2, 0), 1);
    EXPECT_EQ(row.index(3, 0), 4);
}

TEST(RemapAll, TableForRemapColourTwo)
{
    // Indices 10 to 225 form 18 ramps of 12 shades, and each index keeps its shade in the ramp at
    // 202: 25 is shade 3 of ramp 1 and becomes 205. The ramp at 243 maps the same way, and the
    // short runs at 226 and 240 take the first four and three shades.
    const auto table = RemapAllTable(RemapAllBase(ToolRemap2, 21), LockState{});
    for (int ramp = 0; ramp <= 17; ++ramp)
        for (int s = 0; s < 12; ++s)
            EXPECT_EQ(table[10 + 12 * ramp + s], 202 + s) << ramp << "/" << s;
    for (int s = 0; s < 12; ++s)
        EXPECT_EQ(table[243 + s], 202 + s);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(table[226 + s], 202 + s);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(table[240 + s], 202 + s);
    // Indices outside the ramps and short runs map to themselves.
    for (int p : {0, 5, 9, 230, 235, 239, 255})
        EXPECT_EQ(table[p], p) << p;
}

TEST(RemapAll, LocksAndBases)
{
    // A locked ramp maps to itself; box 5 starts at 10 + 12 * 5 = 70. Index 82 is the first of
    // ramp 6, which is not locked, so it becomes 46.
    LockState locks;
    locks.boxes[5] = true;  // ramp 5: 70-81
    locks.boxes[18] = true; // lock ramp 18: 243-254
    const auto table = RemapAllTable(46, locks);
    EXPECT_EQ(table[70], 70);
    EXPECT_EQ(table[81], 81);
    EXPECT_EQ(table[82], 46);
    EXPECT_EQ(table[250], 250);
    EXPECT_EQ(table[227], 47); // 226-229 whatever the locks

    // Colour 21 is in the ramp at 10, yet the three numbered tools give their own bases. The
    // selected-colour tool uses the colour's ramp: (100 - 10) / 12 is 7, and 10 + 12 * 7 = 94.
    // Colour 3 lies below the ramps and gives 10.
    struct Case {
        int tool;
        std::uint8_t colour, base;
    };
    for (const Case& c : {Case{ToolRemap1, 21, 243}, Case{ToolRemap2, 21, 202}, Case{ToolRemap3, 21, 46},
                          Case{ToolRemapSelected, 230, 243}, Case{ToolRemapSelected, 100, 94},
                          Case{ToolRemapSelected, 3, 10}, Case{ToolPencil, 100, 10}})
        EXPECT_EQ(RemapAllBase(c.tool, c.colour), c.base) << c.tool << "/" << int(c.colour);

    Bitmap view = viewtest::ViewBitmap(4, 2);
    view.fillIndex(21);
    // The table is applied to three columns of one row. Index 21 is shade 11 of its ramp, so it
    // becomes 202 + 11 = 213.
    ApplyColourTable(view, 3, 1, RemapAllTable(202, LockState{}));
    EXPECT_EQ(view.index(0, 0), 213);
    EXPECT_EQ(view.index(2, 0), 213);
    EXPECT_EQ(view.index(3, 0), 21);
    EXPECT_EQ(view.index(0, 1), 21);
}

TEST(Skew, RightOnASinglePixel)
{
    auto object = viewtest::SmallScenery();
    object->Images[0] = TImageEntry{.Width = 1, .Height = 1, .XOffset = 0, .YOffset = -10, .Flags = 1};
    object->ImagePixels[0][0][0] = 21;
    ASSERT_TRUE(SkewTileImage(*object, 0, 1));
    // Comparing the whole entry pins the size, XOffset and flags as unchanged while YOffset goes
    // from -10 to 57.
    EXPECT_EQ(object->Images[0], (TImageEntry{.Width = 1, .Height = 1, .XOffset = 0, .YOffset = 57, .Flags = 1}));
    EXPECT_EQ(object->ImagePixels[0][0][0], 21);
}

TEST(Skew, TallResultKeepsItsBottomRows)
{
    // 64 x 300 placed low in the work area: skewed, it spans all 312 rows,
    // of which the top 12 go.
    auto object = viewtest::SmallScenery();
    object->Images[0] = TImageEntry{.Width = 64, .Height = 300, .XOffset = -32, .YOffset = -268, .Flags = 1};
    for (auto& row : object->ImagePixels[0])
        for (int c = 0; c < 64; ++c)
            row[c] = 21;
    object->ImagePixels[1][0][0] = 99; // the next slot stays as it is
    ASSERT_TRUE(SkewTileImage(*object, 0, 1));
    const TImageEntry& e = object->Images[0];
    EXPECT_EQ(e.Width, 64);
    EXPECT_EQ(e.Height, 300);
    EXPECT_EQ(e.YOffset, -311 + 12);
    EXPECT_EQ(object->ImagePixels[1][0][0], 99);
    // The left side stands on the last row; the right side rose by 31 rows
    // and lost its top.
    EXPECT_EQ(object->ImagePixels[0][299][0], 21);
    EXPECT_EQ(object->ImagePixels[0][0][0], 21);
    EXPECT_EQ(object->ImagePixels[0][0][63], 21);
    EXPECT_EQ(object->ImagePixels[0][268][63], 21);
    EXPECT_EQ(object->ImagePixels[0][269][63], 0);
}

TEST(Skew, ViewImageObjectsAreNotSkewed)
{
    // A refused skew returns false and must leave the image entry as it was. Image index 256 is
    // refused in the same way, even for small scenery.
    auto ride = viewtest::Ride(1, 1);
    ride->Images[0] = TImageEntry{.Width = 1, .Height = 1, .YOffset = -10};
    EXPECT_FALSE(SkewTileImage(*ride, 0, 1));
    EXPECT_EQ(ride->Images[0].YOffset, -10);
    auto small = viewtest::SmallScenery();
    EXPECT_FALSE(SkewTileImage(*small, 256, 0));
}
