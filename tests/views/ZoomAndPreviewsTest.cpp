#include "views/ZoomAndPreviews.h"

#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace views;
using platform::Bitmap;
using sprites::TImageEntry;

namespace {

std::array<Bitmap, 4> Previews(int w = 64, int h = 100)
{
    return {viewtest::ViewBitmap(w, h), viewtest::ViewBitmap(w, h), viewtest::ViewBitmap(w, h),
            viewtest::ViewBitmap(w, h)};
}

int OpaqueCount(const Bitmap& b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.index(x, y) != 0;
    return n;
}

} // namespace

TEST(Zoom, ZoomedViewIsTheHighestDown)
{
    EXPECT_EQ(ZoomedView({false, false, false, false}), 0);
    EXPECT_EQ(ZoomedView({false, true, true, false}), 2);
    EXPECT_EQ(ZoomedView({false, false, false, true}), 3);
}

TEST(Zoom, ImageIsTheShownPartEnlarged)
{
    Bitmap composite = viewtest::ViewBitmap(96, 182); // wider than the paint box
    composite.setIndex(0, 0, 21);
    composite.setIndex(63, 181, 22);
    composite.setIndex(64, 0, 23); // beyond the paint box: not shown
    Bitmap zoom;
    MakeZoomImage(zoom, composite, 64, 182, 10);
    ASSERT_EQ(zoom.width(), 640);
    ASSERT_EQ(zoom.height(), 1820);
    EXPECT_EQ(zoom.index(0, 0), 21);
    EXPECT_EQ(zoom.index(9, 9), 21);
    EXPECT_EQ(zoom.index(10, 0), 0);
    EXPECT_EQ(zoom.index(639, 1819), 22);
    EXPECT_EQ(zoom.index(630, 1810), 22);
    EXPECT_EQ(zoom.index(629, 1819), 0);

    SetZoomBlock(zoom, 2, 3, 10, 99);
    EXPECT_EQ(zoom.index(20, 30), 99);
    EXPECT_EQ(zoom.index(29, 39), 99);
    EXPECT_EQ(zoom.index(30, 39), 0);
    EXPECT_EQ(zoom.index(29, 40), 0);
}

namespace {

// How the composite differs from the one the zoom image was made from.
enum class Change { None, SomePixels, OneRow, Everything, SmallerComposite, StrokeNotComposed };

struct UpdateCase {
    const char* name;
    int factor;
    int width;
    int height;
    Change change;
    int madeAtFactor; // the factor the zoom bitmap was made at, if another
};

Bitmap RandomComposite(int w, int h, std::mt19937& random)
{
    Bitmap b = viewtest::ViewBitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setIndex(x, y, static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random() % 256));
    return b;
}

} // namespace

// Rewriting only the changed blocks gives what making the zoom image anew gives.
TEST(Zoom, UpdateEqualsMakingAnew)
{
    const UpdateCase cases[] = {
        {"unchanged", 4, 64, 182, Change::None, 0},
        {"a few pixels", 10, 64, 182, Change::SomePixels, 0},
        {"a row", 3, 448, 500, Change::OneRow, 0},
        {"every pixel", 10, 448, 500, Change::Everything, 0},
        {"composite narrower and shorter than the box", 5, 64, 182, Change::SmallerComposite, 0},
        {"stroke blocks the composite lacks", 10, 64, 182, Change::StrokeNotComposed, 0},
        {"made at another factor", 4, 64, 182, Change::SomePixels, 10},
        {"factor 1", 1, 64, 182, Change::SomePixels, 0},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        const Bitmap before = RandomComposite(c.width, c.height, random);
        Bitmap zoom;
        MakeZoomImage(zoom, before, c.width, c.height, c.madeAtFactor > 0 ? c.madeAtFactor : c.factor);
        Bitmap after = before;
        switch (c.change) {
        case Change::None:
            break;
        case Change::SomePixels:
            for (int i = 0; i < 40; ++i)
                after.setIndex(static_cast<int>(random() % c.width), static_cast<int>(random() % c.height),
                               static_cast<std::uint8_t>(random() % 256));
            after.setIndex(c.width - 1, c.height - 1, static_cast<std::uint8_t>(before.index(c.width - 1, c.height - 1) + 1));
            break;
        case Change::OneRow:
            for (int x = 0; x < c.width; ++x)
                after.setIndex(x, 7, static_cast<std::uint8_t>(before.index(x, 7) ^ 0x55));
            break;
        case Change::Everything:
            after = RandomComposite(c.width, c.height, random);
            break;
        case Change::SmallerComposite:
            after = RandomComposite(c.width - 10, c.height - 20, random);
            break;
        case Change::StrokeNotComposed:
            SetZoomBlock(zoom, 3, 4, c.factor, static_cast<std::uint8_t>(before.index(3, 4) + 1));
            SetZoomBlock(zoom, 5, 4, c.factor, 200);
            after.setIndex(5, 4, 200);
            break;
        }
        Bitmap expected;
        MakeZoomImage(expected, after, c.width, c.height, c.factor);

        UpdateZoomImage(zoom, after, c.width, c.height, c.factor);

        ASSERT_EQ(zoom.width(), expected.width());
        ASSERT_EQ(zoom.height(), expected.height());
        EXPECT_EQ(zoom.palette(), expected.palette());
        int wrong = 0;
        for (int y = 0; y < zoom.height(); ++y)
            for (int x = 0; x < zoom.width(); ++x)
                wrong += zoom.index(x, y) != expected.index(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

// The zoom box brings only the part it paints up to date: inside the area the
// blocks are what a fresh zoom image holds, outside they stay as they were.
TEST(Zoom, UpdateWithinAnAreaLeavesTheRest)
{
    const int f = 10, w = 448, h = 500;
    std::mt19937 random(11);
    const Bitmap before = RandomComposite(w, h, random);
    const Bitmap after = RandomComposite(w, h, random);
    Bitmap old, fresh, zoom;
    MakeZoomImage(old, before, w, h, f);
    MakeZoomImage(fresh, after, w, h, f);
    zoom = old;
    // Zoom pixels 995-2004 x 3000-3499 meet view pixels 99-200 x 300-349.
    const ZoomArea area = ZoomAreaOf(995, 3000, 2005, 3500, f);
    EXPECT_EQ(area.left, 99);
    EXPECT_EQ(area.top, 300);
    EXPECT_EQ(area.right, 201);
    EXPECT_EQ(area.bottom, 350);
    UpdateZoomImage(zoom, after, w, h, f, area);
    int wrong = 0;
    for (int y = 0; y < zoom.height(); ++y)
        for (int x = 0; x < zoom.width(); ++x) {
            const bool inside = x / f >= area.left && x / f < area.right && y / f >= area.top && y / f < area.bottom;
            wrong += zoom.index(x, y) != (inside ? fresh : old).index(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(Zoom, ReadoutFromTheReferencePoint)
{
    auto single = viewtest::SmallScenery();
    const int h = 182;
    const ViewPoint p = ZoomToView(130, 401, 4);
    EXPECT_EQ(p, (ViewPoint{32, 100}));
    EXPECT_EQ(ZoomReadout(*single, 0, p, h), (ViewPoint{0, h - 16 - 100}));

    // 1 x 2 tiles: view 0 is shifted 32 left and 16 down.
    auto wide = viewtest::MakeObject({.type = 2, .rows = 1, .cols = 2, .footprint = 2});
    EXPECT_EQ(ZoomReadout(*wide, 0, {32, 100}, h), (ViewPoint{0, h - 100}));
    EXPECT_EQ(ZoomReadout(*wide, 2, {32, 100}, h), (ViewPoint{-32, h - 16 - 100}));
}

TEST(Zoom, PanelLayout)
{
    auto single = viewtest::SmallScenery();
    ZoomLayout layout = ZoomLayoutFor(*single, 10, 182, 300, 1920);
    EXPECT_EQ(layout.boxWidth, 640);
    EXPECT_EQ(layout.boxHeight, 1820);
    EXPECT_EQ(layout.panelWidth, 669);
    EXPECT_EQ(layout.windowRight, 969);
    // Past the screen: the panel ends 16 pixels short of its width.
    layout = ZoomLayoutFor(*single, 10, 182, 400, 1000);
    EXPECT_EQ(layout.panelWidth, 584);
    EXPECT_EQ(layout.windowRight, 984);
    // View images: the box follows the footprint.
    auto ride = viewtest::Ride(2, 3);
    EXPECT_EQ(ZoomLayoutFor(*ride, 3, 200, 0, 5000).boxWidth, 480);
}

TEST(Previews, ThreeByThreeRideScaledByThree)
{
    // s = 3: the 64 x 100 preview covers 192 x 300 view pixels.
    auto ride = viewtest::Ride(3, 3);
    ride->Images[0] = TImageEntry{.Width = 64, .Height = 1, .XOffset = -32, .YOffset = -1};
    for (int c = 0; c < 64; ++c)
        ride->ViewPixels[0][0][c] = 21;
    auto previews = Previews();
    DrawPreview(previews, *ride, 0);
    // Columns 64-127 of the view land on 21-42; row 300 - 32 - 1 on 89.
    std::set<int> columns;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 100; ++y)
            if (previews[0].index(x, y) != 0) {
                columns.insert(x);
                EXPECT_EQ(y, 89);
            }
    EXPECT_EQ(columns.size(), 22u);
    EXPECT_EQ(*columns.begin(), 21);
    EXPECT_EQ(*columns.rbegin(), 42);
    EXPECT_EQ(OpaqueCount(previews[1]), 0);
}

TEST(Previews, RoundsHalvesToEvenAndClamps)
{
    // s = 2 (1 x 3 tiles): view columns 1, 3 and 5 go to 0, 2 and 2.
    auto large = viewtest::MakeObject({.type = 2, .rows = 1, .cols = 3, .footprint = 3});
    // View 0 has LeftOff -64; XOffset -31 puts column 0 on view column 1.
    large->Images[0] = TImageEntry{.Width = 5, .Height = 1, .XOffset = -31, .YOffset = -100};
    large->ViewPixels[0][0][0] = 11;
    large->ViewPixels[0][0][2] = 13;
    large->ViewPixels[0][0][4] = 15;
    auto previews = Previews(64, 101);
    DrawPreview(previews, *large, 0);
    // Row: Round(101 x 2) - 32 - (-32) - 100 = 102, / 2 = 51.
    EXPECT_EQ(previews[0].index(0, 51), 11);
    EXPECT_EQ(previews[0].index(2, 51), 15); // 3 / 2 and 5 / 2 both round to 2; the last wins
    EXPECT_EQ(OpaqueCount(previews[0]), 2);

    // Far outside: piled on the edges.
    large->Images[0] = TImageEntry{.Width = 1, .Height = 1, .XOffset = 1000, .YOffset = -1000};
    large->ViewPixels[0][0][0] = 7;
    ErasePreview(previews[0]);
    DrawPreview(previews, *large, 0);
    EXPECT_EQ(previews[0].index(63, 0), 7);
}

TEST(Previews, SkipsImagesWithoutAViewSlot)
{
    auto ride = viewtest::Ride(2, 2, 46);
    ride->NumFrames = 12; // 48 images would be drawn
    for (int i : {0, 43, 44, 45}) {
        ride->Images[i] = TImageEntry{.Width = 1, .Height = 1};
        if (i < 44)
            ride->ViewPixels[i][0][0] = 30;
    }
    auto previews = Previews();
    RedrawPreviews(previews, *ride);
    EXPECT_EQ(OpaqueCount(previews[0]), 1); // image 0 (image 44 has no slot)
    EXPECT_EQ(OpaqueCount(previews[3]), 1); // image 43
    EXPECT_EQ(OpaqueCount(previews[1]), 0); // image 45

    // Tile-image objects have no previews.
    auto small = viewtest::SmallScenery();
    small->Images[0] = TImageEntry{.Width = 1, .Height = 1};
    small->ImagePixels[0][0][0] = 30;
    previews[0].fillIndex(0);
    DrawPreview(previews, *small, 0);
    EXPECT_EQ(OpaqueCount(previews[0]), 0);
}

TEST(Previews, LaterFramesDrawOverEarlierOnes)
{
    // A park entrance: images 4-7 go to the previews of 0-3.
    auto entrance = viewtest::MakeObject({.type = 8, .numImages = 8, .numFrames = 2, .rows = 1, .cols = 3, .footprint = 3});
    for (int i = 0; i < 8; ++i) {
        entrance->Images[i] = TImageEntry{.Width = 1, .Height = 1};
        entrance->ViewPixels[i][0][0] = static_cast<std::uint8_t>(100 + i);
    }
    auto previews = Previews();
    RedrawPreviews(previews, *entrance);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(PreviewOf(p + 4), p);
        EXPECT_EQ(OpaqueCount(previews[p]), 1) << p;
    }
    // View 0 of 1 x 3: reference column 96 - 64 = 32, s = 2: column 16; its
    // reference row, 32 lower than the others, falls on the last row.
    EXPECT_EQ(previews[0].index(16, 99), 104);
}
