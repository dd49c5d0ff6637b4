#include "views/PixelTools.h"

#include "ViewFixtures.h"

#include <gtest/gtest.h>

using namespace views;
using platform::Bitmap;

namespace {

PenSettings Pen(std::uint8_t tool, int size)
{
    // The paint box has the same 64 x 182 size as the views used below, so a clipped square also
    // stays inside the bitmap.
    PenSettings pen;
    pen.drawTool = tool;
    pen.penSize = size;
    pen.paintBoxWidth = 64;
    pen.paintBoxHeight = 182;
    return pen;
}

} // namespace

TEST(PixelTools, LockRampOfPixelValues)
{
    struct Case {
        int p, ramp;
    };
    // From 10 to 225 each twelve indices form a ramp: (22 - 10) / 12 = 1. The indices 1 to 9 and
    // 238 to 242 also belong to ramp 0, while 226 to 237 and 243 to 255 share 18. Index 0 has
    // none.
    for (const Case& c : {Case{0, -1}, Case{1, 0}, Case{9, 0}, Case{10, 0}, Case{21, 0}, Case{22, 1}, Case{225, 17},
                          Case{226, 18}, Case{237, 18}, Case{238, 0}, Case{242, 0}, Case{243, 18}, Case{255, 18}})
        EXPECT_EQ(LockRamp(static_cast<std::uint8_t>(c.p)), c.ramp) << c.p;
}

TEST(PixelTools, PenSquareIsClippedToThePaintBox)
{
    struct Case {
        int x, y, size;
        platform::Rect square;
    };
    // The square is centred on the pixel, with right and bottom exclusive. Size 9 at 0 would run
    // from -4 to 5 and is cut to 0 to 5.
    for (const Case& c : {Case{0, 0, 9, {0, 0, 5, 5}}, Case{10, 10, 1, {10, 10, 11, 11}},
                          Case{63, 181, 3, {62, 180, 64, 182}}, Case{20, 30, 5, {18, 28, 23, 33}}}) {
        const platform::Rect r = PenSquare(c.x, c.y, c.size, 64, 182);
        EXPECT_EQ(r.left, c.square.left) << c.x << "," << c.y;
        EXPECT_EQ(r.top, c.square.top) << c.x << "," << c.y;
        EXPECT_EQ(r.right, c.square.right) << c.x << "," << c.y;
        EXPECT_EQ(r.bottom, c.square.bottom) << c.x << "," << c.y;
    }
    // Beyond the paint box: nothing.
    const platform::Rect outside = PenSquare(-5, 200, 3, 64, 182);
    // The result may be inverted rather than empty, so test with <= and not for equality.
    EXPECT_TRUE(outside.right <= outside.left || outside.bottom <= outside.top);
}

// A stroke reaches every shown view that shows the same image (a frame all
// views share), never a hidden view or one on another image; in a hidden
// view it reaches nothing.
TEST(PixelTools, StrokeTouchesTheShownViewsOfItsImage)
{
    const struct {
        int view;
        std::array<int, 4> images;
        std::array<bool, 4> shown;
        std::vector<int> touched;
    } cases[] = {
        {2, {0, 1, 2, 3}, {true, true, true, true}, {2}},          // a static frame
        {2, {7, 7, 7, 7}, {true, true, true, true}, {0, 1, 2, 3}}, // a shared animation frame
        {1, {7, 1, 7, 7}, {true, true, true, true}, {1}},          // view 1 on a frame of its own
        {0, {7, 7, 7, 7}, {true, false, false, false}, {0}},       // one view shown, the others stale
        {3, {9, 2, 9, 9}, {true, true, false, true}, {0, 3}},
        {1, {7, 7, 7, 7}, {true, false, true, true}, {}},          // a hidden view shows none of them
    };
    for (const auto& c : cases)
        EXPECT_EQ(TouchedViews(c.view, c.images, c.shown), c.touched) << c.view;
}

TEST(PaintAPixel, PencilVisitsColumnByColumnAndHonoursLocks)
{
    Bitmap view = viewtest::ViewBitmap(64, 182);
    view.setIndex(1, 1, 239); // lock ramp 0
    view.setIndex(0, 1, 230); // lock ramp 18
    PenSettings pen = Pen(ToolPencil, 3);
    pen.locks.boxes[0] = true;
    const auto changed = PaintAPixel(view, 0, 0, 100, pen);
    // Columns 0-1 and rows 0-1; 239 is locked, the transparent pixels never are.
    EXPECT_EQ(changed, (std::vector<ChangedPixel>{{0, 0, 100}, {0, 1, 100}, {1, 0, 100}}));
    EXPECT_EQ(view.index(1, 1), 239);
    EXPECT_EQ(view.index(0, 1), 100);

    pen.locks.boxes[18] = true;
    view.setIndex(0, 1, 230);
    pen.penSize = 1;
    // A locked pixel is left out of the list as well as left unchanged.
    EXPECT_TRUE(PaintAPixel(view, 0, 1, 50, pen).empty());
    EXPECT_EQ(view.index(0, 1), 230);
}

TEST(PaintAPixel, EraserStoresZeroAndShowsTheBackground)
{
    Bitmap grass = viewtest::ViewBitmap(96, 182);
    grass.setIndex(5, 6, 73);
    struct Case {
        BackgroundColour background;
        std::uint8_t shown;
    };
    for (const Case& c : {Case{BackgroundColour::Grass, 73}, Case{BackgroundColour::White, 255},
                          Case{BackgroundColour::Black, 0}}) {
        Bitmap view = viewtest::ViewBitmap(64, 182);
        view.setIndex(5, 6, 21);
        PenSettings pen = Pen(ToolEraser, 1);
        pen.background = c.background;
        pen.grass = &grass;
        // The colour argument 255 has no effect on the eraser. The list carries what shows
        // through, such as 73 from the same place in the grass bitmap, while the view itself
        // stores 0.
        EXPECT_EQ(PaintAPixel(view, 5, 6, 255, pen), (std::vector<ChangedPixel>{{5, 6, c.shown}}));
        EXPECT_EQ(view.index(5, 6), 0);
    }
}

// A view that draws the grass 32 columns to the left shows at column x the
// grass of column x + 32.
TEST(PaintAPixel, EraserShowsTheGrassAtTheViewsShift)
{
    Bitmap grass = viewtest::ViewBitmap(160, 182);
    grass.setIndex(5, 6, 72);
    grass.setIndex(37, 6, 74);
    Bitmap view = viewtest::ViewBitmap(96, 182);
    PenSettings pen = Pen(ToolEraser, 1);
    pen.grass = &grass;
    pen.grassShift = -32;
    EXPECT_EQ(PaintAPixel(view, 5, 6, 255, pen), (std::vector<ChangedPixel>{{5, 6, 74}}));
    pen.grassShift = 0;
    EXPECT_EQ(PaintAPixel(view, 5, 6, 255, pen), (std::vector<ChangedPixel>{{5, 6, 72}}));
}

TEST(ReMapAPixel, KeepsTheShadeOnTheTargetRamp)
{
    struct Case {
        int mode;
        std::uint8_t colour, pixel, result;
    };
    // The result is the target's first index plus the pixel's shade within its own ramp. For mode
    // 0, pixel 70 starts its ramp, so its shade 0 gives 94; pixel 30 has shade 8 and gives 243 + 8
    // = 251. Shades can leave 0 to 11: pixel 5 gives 243 - 5 = 238.
    const Case cases[] = {
        {2, 21, 255, 214}, // shade 12: the first shade after the ramp
        {2, 21, 21, 213},
        {1, 21, 5, 238},   // shade -5
        {3, 21, 243, 46},
        {0, 100, 70, 94},  // to the ramp of 100 (94-105)
        {0, 250, 30, 251}, // 243-255 selects remap colour 1
        {0, 5, 40, 16},    // colours below 10 give ramp 0
    };
    for (const Case& c : cases) {
        Bitmap view = viewtest::ViewBitmap(64, 182);
        view.setIndex(3, 3, c.pixel);
        // The colour is passed by reference and may be changed, so each case works on its own
        // copy.
        std::uint8_t colour = c.colour;
        const auto changed = ReMapAPixel(view, 3, 3, c.mode, colour, Pen(ToolRemap1, 1));
        EXPECT_EQ(changed, (std::vector<ChangedPixel>{{3, 3, c.result}})) << int(c.pixel) << " mode " << c.mode;
        EXPECT_EQ(view.index(3, 3), c.result);
    }
}

TEST(ReMapAPixel, SelectedColourOfTheGreyRampsBecomesFourteen)
{
    Bitmap view = viewtest::ViewBitmap(64, 182);
    view.setIndex(0, 0, 255);
    view.setIndex(1, 1, 100);
    std::uint8_t colour = 230;
    PenSettings pen = Pen(ToolRemapSelected, 3);
    pen.locks.boxes[7] = true; // ramp of 100
    const auto changed = ReMapAPixel(view, 0, 0, 0, colour, pen);
    // The caller's selected colour is rewritten, not just the value used for this stroke. From 14
    // follows base 10, and pixel 255 with shade 12 becomes 22.
    EXPECT_EQ(colour, 14);
    EXPECT_EQ(changed, (std::vector<ChangedPixel>{{0, 0, 22}})); // 0 and locked pixels are skipped
    EXPECT_EQ(view.index(1, 1), 100);
    EXPECT_EQ(RemapBase(0, 14), 10);
    EXPECT_EQ(RemapBase(0, 250), 243);
    EXPECT_EQ(RemapViewNumber(5), 1);
    EXPECT_EQ(RemapViewNumber(-3), 0);
}

TEST(PixelTools, DropperIgnoresTransparentPixels)
{
    Bitmap view = viewtest::ViewBitmap(64, 182);
    view.setIndex(4, 4, 21);
    EXPECT_EQ(DropperPick(view, 4, 4), 21);
    EXPECT_FALSE(DropperPick(view, 5, 4));
    // Column 70 is outside the 64 columns and gives no colour, just like a transparent pixel.
    EXPECT_FALSE(DropperPick(view, 70, 4));
}
