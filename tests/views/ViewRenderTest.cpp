#include "views/ViewRender.h"

#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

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
    // Views whose trimmed box is larger than the slot: 128 x 360 over a
    // 64 x 300 tile slot, 520 x 560 over a 512 x 500 view slot.
    struct Case {
        bool viewImages;
        int width, height;
    };
    for (const Case& c : {Case{false, 128, 360}, Case{true, 520, 560}}) {
        auto object = c.viewImages ? viewtest::Ride(1, 1) : viewtest::SmallScenery();
        const int rows = SlotRows(*object);
        const int columns = SlotColumns(*object);
        const auto pixel = [&](int r, int col) -> std::uint8_t& {
            return c.viewImages ? object->ViewPixels[0][r][col] : object->ImagePixels[0][r][col];
        };
        for (int r = 0; r < rows; ++r)
            pixel(r, columns) = 99; // the unused column past the slot
        Bitmap view = viewtest::ViewBitmap(c.width, c.height);
        view.setIndex(0, 0, 21);
        view.setIndex(c.width - 1, c.height - 1, 22);
        view.setIndex(columns - 1, rows - 1, 23);
        WriteViewToImage(*object, 0, 0, view,
                         {.verticalReference = 2, .paintBoxHeight = c.height, .upperLeftTransparent = false});
        const TImageEntry& e = object->Images[0];
        EXPECT_EQ(e.Width, columns) << c.viewImages;
        EXPECT_EQ(e.Height, rows) << c.viewImages;
        EXPECT_EQ(e.XOffset, -32) << c.viewImages;
        EXPECT_EQ(e.YOffset, 32 - c.height) << c.viewImages;
        EXPECT_EQ(pixel(0, 0), 21) << c.viewImages;
        EXPECT_EQ(pixel(rows - 1, columns - 1), 23) << c.viewImages;
        for (int r = 0; r < rows; ++r)
            ASSERT_EQ(pixel(r, columns), 99) << c.viewImages << " row " << r;
    }
}

// Each view of a 2 x 3 ride has its own reference point, shifted 32 left in
// views 0 and 1 and 16 down in views 0 and 3: the offsets written back are
// measured from it, and drawing them back puts the pixels where they were.
TEST(WriteViewToImage, OffsetsFromEachViewsReferencePoint)
{
    struct Case {
        int view;
        int xOffset, yOffset;
    };
    // Reference points (64, 196), (64, 180), (96, 180), (96, 196).
    for (const Case& c : {Case{0, -54, -176}, Case{1, -54, -160}, Case{2, -86, -160}, Case{3, -86, -176}}) {
        auto object = viewtest::MakeObject({.type = 0, .subType = 1, .rows = 2, .cols = 3, .footprint = 3});
        Bitmap view = viewtest::ViewBitmap(192, 200);
        view.setIndex(10, 20, 33);
        view.setIndex(150, 190, 44);
        const Bitmap drawn = view;
        const ViewSettings settings{.verticalReference = 0, .paintBoxHeight = 200};
        WriteViewToImage(*object, c.view, 2, view, settings);
        const TImageEntry& e = object->Images[2];
        EXPECT_EQ(e.XOffset, c.xOffset) << c.view;
        EXPECT_EQ(e.YOffset, c.yOffset) << c.view;
        EXPECT_EQ(e.Width, 141) << c.view;
        EXPECT_EQ(e.Height, 171) << c.view;
        DrawImageIntoView(*object, c.view, 2, view, settings);
        EXPECT_EQ(view, drawn) << c.view;
    }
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

TEST(DrawImageIntoView, EdgeColumnsShowTheLastOpaquePixelPastThem)
{
    // One row of pixels from view column `left` on, in a view 64 wide.
    struct Case {
        int left;
        std::vector<std::uint8_t> pixels;
        std::vector<std::pair<int, std::uint8_t>> shown; // column, colour
    };
    const Case cases[] = {
        {-3, {5, 6, 0, 0, 8}, {{0, 6}, {1, 8}}}, // the pile shows where the image is transparent
        {-3, {5, 6, 0, 7, 8}, {{0, 7}, {1, 8}}}, // the image's own pixel lies over it
        {-10, {1, 2, 3}, {{0, 3}}},
        {61, {1, 2, 0, 4, 0}, {{61, 1}, {62, 2}, {63, 4}}}, // past the right edge: over column 63
        {61, {1, 2, 3, 0, 0}, {{61, 1}, {62, 2}, {63, 3}}},
        {70, {1, 0}, {{63, 1}}},
    };
    for (const Case& c : cases) {
        auto object = viewtest::SmallScenery();
        const auto width = static_cast<std::int16_t>(c.pixels.size());
        object->Images[0] = TImageEntry{.Width = width, .Height = 1, .XOffset = static_cast<std::int16_t>(c.left - 32)};
        std::copy(c.pixels.begin(), c.pixels.end(), object->ImagePixels[0][0].begin());
        Bitmap view = viewtest::ViewBitmap(64, 182);
        DrawImageIntoView(*object, 0, 0, view, {.verticalReference = 2});
        const auto pixels = Opaque(view);
        ASSERT_EQ(pixels.size(), c.shown.size()) << c.left;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            EXPECT_EQ(pixels[i].y, 150);
            EXPECT_EQ(pixels[i].x, c.shown[i].first) << c.left;
            EXPECT_EQ(pixels[i].colour, c.shown[i].second) << c.left << " column " << pixels[i].x;
        }
    }
}

TEST(DrawImageIntoView, EntryLargerThanItsSlotReadsOnlyTheSlot)
{
    // Entries larger than their slot, drawn from view row 0 into a view 64
    // wide: an opaque pixel read past the slot's last column would pile up on
    // column 63, one past its last row would show at row 300 or 500.
    struct Case {
        bool viewImages;
        int entryWidth, entryHeight, viewHeight;
    };
    for (const Case& c : {Case{false, 200, 400, 400}, Case{true, 600, 600, 600}}) {
        auto object = c.viewImages ? viewtest::Ride(1, 1, 8) : viewtest::SmallScenery();
        const int rows = SlotRows(*object);
        const int columns = SlotColumns(*object);
        const auto pixel = [&](int index, int r, int col) -> std::uint8_t& {
            return c.viewImages ? object->ViewPixels[index][r][col] : object->ImagePixels[index][r][col];
        };
        object->Images[3] = TImageEntry{.Width = static_cast<std::int16_t>(c.entryWidth),
                                        .Height = static_cast<std::int16_t>(c.entryHeight), .XOffset = -32,
                                        .YOffset = static_cast<std::int16_t>(32 - c.viewHeight)};
        pixel(3, rows - 1, 10) = 88;
        pixel(3, 0, columns) = 98; // past the slot's last column
        pixel(4, 0, 0) = 97;       // where a row past the last would be read
        Bitmap view = viewtest::ViewBitmap(64, c.viewHeight);
        DrawImageIntoView(*object, 0, 3, view, {.verticalReference = 2});
        const auto pixels = Opaque(view);
        ASSERT_EQ(pixels.size(), 1u) << c.viewImages;
        EXPECT_EQ(pixels[0].x, 10);
        EXPECT_EQ(pixels[0].y, rows - 1);
    }
}
