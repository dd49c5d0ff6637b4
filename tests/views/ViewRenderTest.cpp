#include "views/core/ViewRender.h"

#include "ViewFixtures.h"

#include <gtest/gtest.h>

using namespace views;
using platform::Bitmap;
using sprites::TImageEntry;

namespace {

// A 1 x 1 image of colour `colour` at offsets (x, y) in tile slot `index`.
void PutDot(objfiles::TDATObject& object, int index, int x, int y, std::uint8_t colour)
{
    object.Images[index] = TImageEntry{.Width = 1, .Height = 1, .XOffset = static_cast<std::int16_t>(x),
                                       .YOffset = static_cast<std::int16_t>(y), .Flags = 1};
    if (object.UsesViewImages())
        object.ViewPixels[index][0][0] = colour;
    else
        object.ImagePixels[index][0][0] = colour;
}

struct Pixel {
    int x, y;
    std::uint8_t colour;
};

// Every non-zero pixel of a bitmap.
std::vector<Pixel> Opaque(const Bitmap& b)
{
    std::vector<Pixel> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.index(x, y) != 0)
                out.push_back({x, y, b.index(x, y)});
    return out;
}

} // namespace

TEST(DrawDAT, ClampsViewAndIndex)
{
    // One row, two columns: each view has its own reference point, so where
    // the dot lands tells the view that was used.
    auto object = viewtest::MakeObject({.type = 2, .numImages = 3, .rows = 1, .cols = 2, .footprint = 2});
    for (int i = 0; i < 3; ++i)
        PutDot(*object, i, 0, 0, static_cast<std::uint8_t>(10 + i));
    const ViewSettings settings{.verticalReference = 0, .paintBoxHeight = 200};
    struct Case {
        int view, index, shownIndex, x, y;
    };
    const Case cases[] = {
        {7, 1, 1, 64, 196},   // view 3
        {-2, -5, 0, 32, 196}, // view 0, image 0
        {2, 99, 2, 64, 180},  // last image
        {1, 2, 2, 32, 180},
    };
    for (const Case& c : cases) {
        Bitmap view = viewtest::ViewBitmap(128, 200);
        bool changed = false;
        EXPECT_EQ(DrawDAT(*object, c.view, c.index, view, changed, settings), c.shownIndex);
        const auto pixels = Opaque(view);
        ASSERT_EQ(pixels.size(), 1u) << c.view;
        EXPECT_EQ(pixels[0].x, c.x) << c.view;
        EXPECT_EQ(pixels[0].y, c.y) << c.view;
        EXPECT_EQ(pixels[0].colour, 10 + c.shownIndex);
    }
}

TEST(DrawDAT, WriteBackThenDrawGivesThePixelsBack)
{
    // A small scenery view and a ride view of 2 x 3 tiles, with a white
    // pixel inside the opaque box (kept) and colours reaching the edges.
    for (bool viewImages : {false, true}) {
        auto object = viewImages ? viewtest::MakeObject({.type = 2, .rows = 2, .cols = 3, .footprint = 3})
                                 : viewtest::SmallScenery();
        const int width = viewImages ? 192 : 64;
        Bitmap view = viewtest::ViewBitmap(width, 182);
        view.setIndex(5, 20, 33);
        view.setIndex(6, 21, 255);
        view.setIndex(width - 1, 181, 140);
        view.setIndex(30, 100, 21);
        const Bitmap drawn = view;
        bool changed = true;
        const ViewSettings settings{.verticalReference = 1, .paintBoxHeight = 182};
        EXPECT_EQ(DrawDAT(*object, 2, 1, view, changed, settings), 1);
        EXPECT_FALSE(changed);
        EXPECT_EQ(view, drawn) << viewImages;
        const TImageEntry& e = object->Images[1];
        EXPECT_EQ(e.Width, width - 5);
        EXPECT_EQ(e.Height, 162);
    }
}

TEST(DrawDAT, WriteBackKeepsRecordFieldsAndGoesIntoThePassedImage)
{
    auto object = viewtest::SmallScenery();
    object->Images[2] = TImageEntry{.Offset = 1234, .Width = 5, .Height = 5, .Flags = 5, .Reserved = 7};
    Bitmap view = viewtest::ViewBitmap(64, 182);
    view.setIndex(40, 150, 21); // the reference point of Top_Full
    bool changed = true;
    DrawDAT(*object, 0, 2, view, changed, {.verticalReference = 2, .paintBoxHeight = 182});
    const TImageEntry& e = object->Images[2];
    EXPECT_EQ(e, (TImageEntry{.Offset = 1234, .Width = 1, .Height = 1, .XOffset = 8, .YOffset = 0, .Flags = 5,
                              .Reserved = 7}));
    EXPECT_EQ(object->ImagePixels[2][0][0], 21);
    EXPECT_EQ(object->Images[0], TImageEntry{});
}

TEST(DrawDAT, WhiteOnlyViewWritesTheOnePixelBox)
{
    auto object = viewtest::SmallScenery();
    Bitmap view = viewtest::ViewBitmap(64, 182);
    view.setIndex(10, 10, 255);
    view.setIndex(11, 10, 255);
    bool changed = true;
    DrawDAT(*object, 0, 0, view, changed, {.verticalReference = 2, .paintBoxHeight = 182, .upperLeftTransparent = false});
    const TImageEntry& e = object->Images[0];
    EXPECT_EQ(e.Width, 1);
    EXPECT_EQ(e.Height, 1);
    // The empty box: the right edge, 15 rows above the bottom row.
    EXPECT_EQ(e.XOffset, 63 - 32);
    EXPECT_EQ(e.YOffset, 166 - 150);
}

TEST(DrawDAT, UpperLeftOptionLeavesOutTheCornerColour)
{
    auto object = viewtest::SmallScenery();
    Bitmap view = viewtest::ViewBitmap(64, 182);
    view.setIndex(0, 0, 40);
    view.setIndex(20, 30, 40);
    view.setIndex(25, 35, 41);
    bool changed = true;
    DrawDAT(*object, 0, 0, view, changed, {.verticalReference = 2, .paintBoxHeight = 182, .upperLeftTransparent = true});
    EXPECT_EQ(object->Images[0].Width, 1);
    EXPECT_EQ(object->Images[0].XOffset, 25 - 32);
}

TEST(DrawDAT, ObjectWithoutImagesIsNeitherReadNorWritten)
{
    auto object = viewtest::MakeObject({.numImages = 0});
    object->Images[0] = TImageEntry{.Width = 3, .Height = 4, .XOffset = 5};
    object->ImagePixels[0][0][0] = 77;
    Bitmap view = viewtest::ViewBitmap(64, 182);
    view.fillIndex(21);
    bool changed = true;
    EXPECT_EQ(DrawDAT(*object, 1, 0, view, changed, {.paintBoxHeight = 182}), 0);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(Opaque(view).empty());
    EXPECT_EQ(object->Images[0], (TImageEntry{.Width = 3, .Height = 4, .XOffset = 5}));
    EXPECT_EQ(object->ImagePixels[0][0][0], 77);
}

TEST(DrawDAT, ViewImageBeyondTheSlotTableIsLeftAlone)
{
    // A ride claiming more images than there are view slots.
    auto object = viewtest::Ride(1, 1, 50);
    Bitmap view = viewtest::ViewBitmap(64, 182);
    view.setIndex(5, 5, 21);
    bool changed = true;
    EXPECT_EQ(DrawDAT(*object, 0, 45, view, changed, {.paintBoxHeight = 182}), 45);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(Opaque(view).empty());
    EXPECT_EQ(object->Images[45], TImageEntry{});
}

TEST(WriteViewToImage, ViewLargerThanTheSlotStoresOnlyTheSlot)
{
    // A tile-image view 128 wide and 360 high: the trimmed box is larger
    // than the 64 x 300 slot.
    auto object = viewtest::SmallScenery();
    for (auto& row : object->ImagePixels[0])
        row[64] = 99; // the unused column past the slot
    Bitmap view = viewtest::ViewBitmap(128, 360);
    view.setIndex(0, 0, 21);
    view.setIndex(127, 359, 22);
    view.setIndex(63, 299, 23);
    WriteViewToImage(*object, 0, 0, view, {.verticalReference = 2, .paintBoxHeight = 360, .upperLeftTransparent = false});
    const TImageEntry& e = object->Images[0];
    EXPECT_EQ(e.Width, 64);
    EXPECT_EQ(e.Height, 300);
    EXPECT_EQ(e.XOffset, -32);
    EXPECT_EQ(e.YOffset, -328);
    EXPECT_EQ(object->ImagePixels[0][0][0], 21);
    EXPECT_EQ(object->ImagePixels[0][299][63], 23);
    for (const auto& row : object->ImagePixels[0])
        EXPECT_EQ(row[64], 99);
}

TEST(DrawImageIntoView, RowsOutsideAreSkippedColumnsClamped)
{
    auto object = viewtest::SmallScenery();
    // Ten columns from view column -8 (XOffset -40) and two rows from view
    // row -1 (YOffset -151 on reference row 150).
    object->Images[0] = TImageEntry{.Width = 10, .Height = 2, .XOffset = -40, .YOffset = -151};
    for (int c = 0; c < 10; ++c) {
        object->ImagePixels[0][0][c] = 50;
        object->ImagePixels[0][1][c] = static_cast<std::uint8_t>(c + 1);
    }
    object->ImagePixels[0][1][4] = 0; // transparent: never drawn
    Bitmap view = viewtest::ViewBitmap(96, 182); // wider than 64 x Footprint
    view.fillIndex(7);
    DrawImageIntoView(*object, 0, 0, view, {.verticalReference = 2});
    const auto pixels = Opaque(view);
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[0].x, 0); // columns -8..0 pile up, the last one wins
    EXPECT_EQ(pixels[0].colour, 9);
    EXPECT_EQ(pixels[1].x, 1);
    EXPECT_EQ(pixels[1].colour, 10);
    EXPECT_EQ(pixels[0].y, 0);

    // Past the right edge: onto column 63, not into the extra bitmap columns.
    object->Images[0] = TImageEntry{.Width = 3, .Height = 1, .XOffset = 30};
    object->ImagePixels[0][0][0] = 60;
    object->ImagePixels[0][0][1] = 61;
    object->ImagePixels[0][0][2] = 62;
    DrawImageIntoView(*object, 0, 0, view, {.verticalReference = 2});
    EXPECT_EQ(view.index(62, 150), 60);
    EXPECT_EQ(view.index(63, 150), 62);
    EXPECT_EQ(Opaque(view).size(), 2u);
}

TEST(DrawImageIntoView, EntryLargerThanItsSlotReadsOnlyTheSlot)
{
    // An entry of 200 x 400 on a 64 x 300 slot, drawn from view row 0.
    auto object = viewtest::SmallScenery();
    object->Images[3] = TImageEntry{.Width = 200, .Height = 400, .XOffset = -32, .YOffset = -368};
    object->ImagePixels[3][299][10] = 88;
    object->ImagePixels[3][0][64] = 98; // past the slot's last column
    object->ImagePixels[4][0][0] = 97;  // where a row 300 would be read
    Bitmap view = viewtest::ViewBitmap(64, 400);
    DrawImageIntoView(*object, 0, 3, view, {.verticalReference = 2});
    const auto pixels = Opaque(view);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].x, 10);
    EXPECT_EQ(pixels[0].y, 299);
}
