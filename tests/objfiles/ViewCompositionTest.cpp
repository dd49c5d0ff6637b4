#include "objfiles/DatObject.h"

#include "platform/core/Errors.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

using namespace objfiles;
using objtest::Entry;

namespace {

// Returns the object by unique_ptr to keep it off the stack: a single view slot is already 500 x
// 512 bytes, and an object holds a whole series of them.
std::unique_ptr<TDATObject> NewObject()
{
    return std::make_unique<TDATObject>();
}

// Both ends of the row and column ranges are included, so 0 to 31 fills 32 columns. Nothing is
// clipped here; the caller must stay within 500 rows and 512 columns.
void Fill(ViewSlot& view, int top, int bottom, int left, int right, std::uint8_t colour)
{
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            view[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = colour;
}

// ---- pasting and trimming ------------------------------------------------

TEST(ViewComposition, PasteDrawsOpaquePixelsRelativeToTheShifts)
{
    auto o = NewObject();
    o->Images[3] = Entry(2, 2, -3, -4);
    o->ImagePixels[3][0] = {5, 0};
    o->ImagePixels[3][1] = {6, 7};
    Fill(o->ViewPixels[1], 460, 470, 30, 45, 9);
    // Pixel (0, 0) lands on row -4 + 0 - 16 + 484 = 464 and column -3 + 0 + 40 = 37. The fill of 9
    // put down before covers that spot, so a skipped pixel can be told from one drawn as 0.
    o->PasteTileIntoView(1, 3, 40, 16);
    // Row YOffset + r - YShift + 484, column XOffset + c + XShift.
    EXPECT_EQ(o->ViewPixels[1][464][37], 5);
    EXPECT_EQ(o->ViewPixels[1][464][38], 9); // 0 is transparent
    EXPECT_EQ(o->ViewPixels[1][465][37], 6);
    EXPECT_EQ(o->ViewPixels[1][465][38], 7);
}

// Row and column are clamped separately for each pixel, so a pixel outside the buffer is moved to
// the nearest edge and not dropped. With no shift, y -600 gives row -116, raised to 0, and y 100
// gives row 584, lowered to 499.
TEST(ViewComposition, PastedPixelsBeyondTheBufferPileUpOnItsEdge)
{
    auto o = NewObject();
    struct Case {
        int x, y;         // entry offsets
        int row, column;  // where pixel (0, 0) lands with no shift
    } cases[] = {{0, -600, 0, 0}, {1000, 0, 484, 511}, {-1000, 100, 499, 0}, {-5, -484, 0, 0}};
    for (const Case& c : cases) {
        o->ViewPixels[0] = ViewSlot{};
        o->Images[0] = Entry(1, 1, c.x, c.y);
        o->ImagePixels[0][0][0] = 4;
        o->PasteTileIntoView(0, 0, 0, 0);
        EXPECT_EQ(o->ViewPixels[0][static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)], 4)
            << c.x << "," << c.y;
    }
    // Three pixels from column 510 on: the last two land on column 511.
    o->ViewPixels[0] = ViewSlot{};
    o->Images[0] = Entry(3, 1, 510, 0);
    o->ImagePixels[0][0] = {1, 2, 3};
    o->PasteTileIntoView(0, 0, 0, 0);
    EXPECT_EQ(o->ViewPixels[0][484][510], 1);
    // Columns 511 and 512 both end up on 511. Pixels are drawn from left to right, so the 3
    // overwrites the 2.
    EXPECT_EQ(o->ViewPixels[0][484][511], 3);
}

// The bounds are inclusive pixel positions, and only 0 counts as empty. Callers can rely on right
// being less than left for a view with no pixels.
TEST(ViewComposition, ViewBoundsCountEveryNonZeroPixel)
{
    // make_unique value-initializes the slot, so every pixel starts as 0 and the first measurement
    // sees an empty view.
    auto view = std::make_unique<ViewSlot>();
    std::int32_t left, top, right, bottom;
    TDATObject::GetViewBounds(*view, left, top, right, bottom);
    // With nothing found the results are one past the last column and row and one before the
    // first, so any pixel at all would pull them inwards.
    EXPECT_EQ(left, 512);
    EXPECT_EQ(top, 500);
    EXPECT_EQ(right, -1);
    EXPECT_EQ(bottom, -1);

    (*view)[499][3] = 255;
    (*view)[7][511] = 1;
    (*view)[100][200] = 9;
    TDATObject::GetViewBounds(*view, left, top, right, bottom);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(top, 7);
    EXPECT_EQ(right, 511);
    EXPECT_EQ(bottom, 499);
}

// Row r takes the content of row r + 10, which ends at row 489 taking row 499. The last 10 rows
// have no source and keep their old pixels; they are not cleared, so a caller that needs them
// blank must do that itself.
TEST(ViewComposition, ShiftingUpLeavesTheTailRows)
{
    auto view = std::make_unique<ViewSlot>();
    // Taking the row number modulo 251 fits it into a byte, and rows 10 apart still get different
    // values, so a row that did not move would show.
    for (int r = 0; r < ViewSlotRows; ++r)
        (*view)[static_cast<std::size_t>(r)].fill(static_cast<std::uint8_t>(r % 251));
    TDATObject::ShiftViewUp(*view, 10);
    EXPECT_EQ((*view)[0][0], 10);
    EXPECT_EQ((*view)[489][511], 499 % 251);
    for (int r = 490; r < ViewSlotRows; ++r)
        EXPECT_EQ((*view)[static_cast<std::size_t>(r)][100], r % 251) << r;

    // Rows outside the buffer move nothing.
    const ViewSlot before = *view;
    for (int row : {500, 600, -3}) {
        TDATObject::ShiftViewUp(*view, row);
        EXPECT_EQ(*view, before) << row;
    }
}

// The same rule for columns: with a shift of 5, column 506 takes column 511, and columns 507 to
// 511 keep what they had.
TEST(ViewComposition, ShiftingLeftLeavesTheTailColumns)
{
    auto view = std::make_unique<ViewSlot>();
    for (auto& row : *view)
        for (int c = 0; c < ViewSlotCols; ++c)
            row[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c % 249);
    TDATObject::ShiftViewLeft(*view, 5);
    EXPECT_EQ((*view)[0][0], 5);
    EXPECT_EQ((*view)[499][506], 511 % 249);
    for (int c = 507; c < ViewSlotCols; ++c)
        EXPECT_EQ((*view)[250][static_cast<std::size_t>(c)], c % 249) << c;

    const ViewSlot before = *view;
    // 512 is the first shift with no source column left. It leaves the view as it is rather than
    // blanking it.
    for (int column : {512, -1}) {
        TDATObject::ShiftViewLeft(*view, column);
        EXPECT_EQ(*view, before) << column;
    }
}

// ---- cutting tiles out of a view ----------------------------------------

struct Cut {
    // Everything one call of CutTileImage needs. The object owns the view that is cut, pixels and
    // entry receive the tile, and view describes where the buffer's top left pixel lies relative
    // to the view's reference point.
    std::unique_ptr<TDATObject> object = NewObject();
    std::unique_ptr<TileSlot> pixels = std::make_unique<TileSlot>();
    TImageEntry entry;
    // With XOffset -32, x 0 of the reference point falls on view column 32, so columns 0 to 31 are
    // a tile's left half and 32 to 63 its right half.
    TImageEntry view = Entry(64, 10, -32, -20);

    // The tile's place in a view depends on the footprint, so it has to be set before Run. With 1,
    // tile (0, 0) sits on the reference point.
    Cut() { object->Footprint = 1; }
    void Run(int viewNumber, int row, int column, bool left, bool right)
    {
        object->CutTileImage(viewNumber, row, column, left, right, *pixels, entry, view);
    }
    ViewSlot& Pixels(int viewNumber = 0) { return object->ViewPixels[static_cast<std::size_t>(viewNumber)]; }
};

// With neither half asked for, the cut ignores the view's pixels and gives a 1 x 1 image of colour
// 1. Offset and Reserved are left alone, while the stale size and offsets are replaced.
TEST(ViewComposition, TileWithoutExtensionIsTheEmptyImage)
{
    Cut cut;
    Fill(cut.Pixels(), 0, 9, 0, 63, 5);
    cut.entry = Entry(9, 9, 9, 9, 5);
    cut.entry.Offset = 1234;
    cut.entry.Reserved = 7;
    cut.Run(0, 0, 0, false, false);
    EXPECT_EQ(cut.entry, (TImageEntry{1234, 1, 1, 0, 0, 1, 7}));
    EXPECT_EQ((*cut.pixels)[0][0], 1);
}

// The strip is trimmed to its non-zero pixels, and the offsets move by what was trimmed. For the
// left half starting 4 in, columns 4 to 31 give width 28 and XOffset -32 + 4 = -28.
TEST(ViewComposition, CutHalvesAndWholeTiles)
{
    // Footprint 1, view 0: the tile position is x 0 of the view's reference.
    // The cut keeps its pixels where the view has them.
    struct Case {
        const char* what;
        bool left, right;
        int fillLeft, fillRight; // view columns filled (view XOffset -32)
        int width, xOffset;
    } cases[] = {
        {"left half", true, false, 0, 31, 32, -32},
        {"left half ending 5 short", true, false, 0, 26, 27, -32},
        {"left half starting 4 in", true, false, 4, 31, 28, -28},
        {"right half", false, true, 32, 63, 32, 0},
        {"right half starting 3 in", false, true, 35, 63, 29, 3},
        {"whole tile", true, true, 2, 60, 59, -30},
    };
    for (const Case& c : cases) {
        Cut cut;
        Fill(cut.Pixels(), 2, 6, c.fillLeft, c.fillRight, 8);
        cut.Run(0, 0, 0, c.left, c.right);
        EXPECT_EQ(cut.entry.Width, c.width) << c.what;
        EXPECT_EQ(cut.entry.XOffset, c.xOffset) << c.what;
        EXPECT_EQ(cut.entry.Height, 5) << c.what;
        EXPECT_EQ(cut.entry.YOffset, -20 + 2) << c.what;
        EXPECT_EQ(cut.entry.Flags, sprites::CompactedRows) << c.what;
        // The trimmed pixels are moved to the slot's top left corner: view row 2 becomes row 0,
        // and row 6 becomes row 4.
        EXPECT_EQ((*cut.pixels)[0][0], 8) << c.what;
        EXPECT_EQ((*cut.pixels)[4][static_cast<std::size_t>(c.width - 1)], 8) << c.what;
    }
}

// A whole tile's strip runs from x -32 to 31. For a view starting at x -10 its first column would
// be view column -22, so the strip must begin at column 0 instead, and XOffset then stays the
// view's own -10.
TEST(ViewComposition, CutOfAViewStartingInsideTheStrip)
{
    // The view begins right of the strip's first column.
    struct Case {
        const char* what;
        bool left, right;
        int viewX;              // the view's XOffset; its pixels fill columns 0-19
        int width, xOffset;
    } cases[] = {
        {"whole tile", true, true, -10, 20, -10},
        {"left half", true, false, -30, 20, -30},
        {"right half", false, true, 5, 20, 5},
    };
    for (const Case& c : cases) {
        Cut cut;
        cut.view = Entry(20, 4, c.viewX, -8);
        Fill(cut.Pixels(), 0, 3, 0, 19, 6);
        cut.Run(0, 0, 0, c.left, c.right);
        EXPECT_EQ(cut.entry.Width, c.width) << c.what;
        EXPECT_EQ(cut.entry.XOffset, c.xOffset) << c.what;
        EXPECT_EQ(cut.entry.YOffset, -8) << c.what;
    }
}

// A half that was asked for but holds no pixels gives the same 1 x 1 image as no half at all, so
// an entry never gets a width or height of 0.
TEST(ViewComposition, EmptyStripGivesTheEmptyImage)
{
    Cut cut;
    Fill(cut.Pixels(), 0, 9, 32, 63, 5); // only the right half
    cut.Run(0, 0, 0, true, false);
    EXPECT_EQ(cut.entry.Width, 1);
    EXPECT_EQ(cut.entry.Height, 1);
    EXPECT_EQ(cut.entry.Flags, sprites::PlainRows);
    EXPECT_EQ((*cut.pixels)[0][0], 1);
}

TEST(ViewComposition, CutTakesTheTileOffsetsOfItsViewAndPlace)
{
    // Footprint 2: view 0 puts tile (1, 0) at x -32, y 16; view 3 puts tile
    // (0, 1) at x 0, y 32 (offsets from the view's reference point).
    struct Case {
        int view, row, column;
        int tileColumn; // view column of the tile position (view XOffset -64)
        int yShift;
    } cases[] = {{0, 1, 0, -32 + 64, 16}, {3, 0, 1, 0 + 64, 32}};
    for (const Case& c : cases) {
        Cut cut;
        cut.object->Footprint = 2;
        cut.view = Entry(128, 10, -64, -50);
        Fill(cut.Pixels(c.view), 3, 3, c.tileColumn - 32, c.tileColumn + 31, 4);
        // The tile's x is subtracted from the horizontal position and its y shift added to the
        // vertical one, the reverse of pasting. For tile (1, 0) in view 0, the fill starts at
        // column 0, which is x -64, so XOffset is -64 + 32 = -32 and YOffset is -50 + 3 + 16 =
        // -31.
        cut.Run(c.view, c.row, c.column, true, true);
        EXPECT_EQ(cut.entry.Width, 64) << c.view;
        EXPECT_EQ(cut.entry.XOffset, -32) << c.view;
        EXPECT_EQ(cut.entry.YOffset, -50 + 3 + c.yShift) << c.view;
    }
}

// A tile slot, and the reader, hold 300 rows: a taller cut is an error
// rather than a tile cut short or one that would not open again.
TEST(ViewComposition, CutTilesTallerThanTheSlotAreRefused)
{
    for (int height : {300, 301, 450}) {
        SCOPED_TRACE(height);
        Cut cut;
        cut.view = Entry(64, 450, -32, -400);
        for (int r = 0; r < height; ++r)
            cut.Pixels()[static_cast<std::size_t>(r + 20)][10] = static_cast<std::uint8_t>(1 + r % 200);
        if (height > TileSlotRows) {
            try {
                cut.Run(0, 0, 0, true, true);
                ADD_FAILURE() << "no error";
            } catch (const platform::Error& e) {
                EXPECT_STREQ(e.what(),
                             "A tile of the south-west view is taller than 300 pixels, more than a tile image can hold.");
            }
            continue;
        }
        cut.Run(0, 0, 0, true, true);
        EXPECT_EQ(cut.entry.Height, 300);
        EXPECT_EQ(cut.entry.YOffset, -400 + 20);
        EXPECT_EQ((*cut.pixels)[299][0], 1 + 299 % 200);
    }
}

// The error names the view the user has to change, and its frame past the first.
TEST(ViewComposition, ATooTallCutNamesItsView)
{
    const struct {
        int view;
        const char* where;
    } cases[] = {{1, "the north-west view"}, {3, "the south-east view"}, {6, "the north-east view of frame 2"}};
    for (const auto& c : cases) {
        Cut cut;
        cut.view = Entry(64, 450, -32, -400);
        for (int r = 0; r < 400; ++r)
            cut.Pixels(c.view)[static_cast<std::size_t>(r)][10] = 7;
        try {
            cut.Run(c.view, 0, 0, true, true);
            ADD_FAILURE() << "no error for view " << c.view;
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("A tile of ") + c.where + " is taller than 300 pixels, more than a tile image can hold.");
        }
    }
}

// Numbers outside the stores are refused or clipped: nothing is read or
// written outside a slot, whatever the caller passes.
TEST(ViewComposition, OperationsStayInsideTheStores)
{
    auto o = NewObject();
    o->Images[0] = Entry(1, 1);
    o->ImagePixels[0][0][0] = 4;
    // Image 0 has an opaque pixel, so a wrong view number brought into range instead of refused
    // could leave a mark on view 0. The last two pairs name a valid view but an image outside the
    // table.
    for (auto [view, image] : {std::pair{-1, 0}, {44, 0}, {1000000, 0}, {0, -1}, {0, 256}})
        o->PasteTileIntoView(view, image, 0, 0);
    std::int32_t left, top, right, bottom;
    TDATObject::GetViewBounds(o->ViewPixels[0], left, top, right, bottom);
    EXPECT_LT(right, left) << "view 0 was drawn on";

    // Extreme shifts pile up on the buffer's corners.
    o->PasteTileIntoView(0, 0, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(o->ViewPixels[0][499][511], 4);

    // A view number outside the store gives the empty tile image; far tile
    // places and footprints give an empty strip.
    Cut cut;
    Fill(cut.Pixels(), 0, 9, 0, 63, 5);
    // At 32 pixels a tile, a row of 100000000 lies 3.2 billion pixels away, also more than 32 bits
    // hold. A wrapped offset could fall back inside the filled columns and give a real cut.
    struct Case {
        int view, row, column, footprint;
    } cases[] = {{-1, 0, 0, 1}, {44, 0, 0, 1}, {0, 100000000, -100000000, 1}, {1, 0, 0, 1 << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " " << c.row << " " << c.footprint);
        cut.object->Footprint = c.footprint;
        // Filled again for each case, so that the result of the case before cannot pass for this
        // one's.
        cut.entry = Entry(9, 9, 9, 9, 5);
        cut.Run(c.view, c.row, c.column, true, true);
        EXPECT_EQ(cut.entry, (TImageEntry{0, 1, 1, 0, 0, 1, 0}));
        EXPECT_EQ((*cut.pixels)[0][0], 1);
    }
}

TEST(ViewComposition, CuttingAComposedSingleTileGivesItsImageBack)
{
    // A one-tile large scenery object: each view's tile image survives
    // composition and cutting unchanged.
    objtest::ObjectDataBuilder b(2);
    objtest::Bytes tiles = objtest::TileEntry(0, 0);
    const objtest::Bytes end = objtest::TileListEnd();
    tiles.insert(tiles.end(), end.begin(), end.end());
    b.VariableData(tiles).TaggedImages(4, 200);
    // Each image lies within x -32 to 31, the strip of a whole tile, so cutting loses none of it.
    // The sizes and offsets all differ, and so do the colours, so mixed-up views would show.
    const TImageEntry images[4] = {Entry(5, 4, -10, -30), Entry(3, 7, 2, -5), Entry(31, 1, -31, 0),
                                   Entry(2, 2, 20, -60)};
    for (int v = 0; v < 4; ++v)
        b.SolidImage(images[v], static_cast<std::uint8_t>(20 + v));
    auto o = NewObject();
    platform::MemoryStream s = b.Stream();
    o->LoadFromStream(s, 0);

    for (int v = 0; v < 4; ++v) {
        auto pixels = std::make_unique<TileSlot>();
        TImageEntry cut;
        // After loading, the entry at index v is handed in as the description of view v; the cut
        // needs it to turn buffer positions back into offsets.
        o->CutTileImage(v, 0, 0, true, true, *pixels, cut, o->Images[static_cast<std::size_t>(v)]);
        EXPECT_EQ(cut.Width, images[v].Width) << v;
        EXPECT_EQ(cut.Height, images[v].Height) << v;
        EXPECT_EQ(cut.XOffset, images[v].XOffset) << v;
        EXPECT_EQ(cut.YOffset, images[v].YOffset) << v;
        EXPECT_EQ((*pixels)[static_cast<std::size_t>(cut.Height - 1)][static_cast<std::size_t>(cut.Width - 1)], 20 + v);
    }
}

// ---- scaling --------------------------------------------------------------

TEST(ViewComposition, ScalingSamplesTheNearestPixelRoundingHalvesToEven)
{
    platform::Bitmap source(100, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            source.setIndex(x, y, static_cast<std::uint8_t>(x));
    platform::Bitmap dest(3, 3);

    TDATObject::ScaleBitmap(dest, source, 1.5625f);
    EXPECT_EQ(dest.width(), 64);
    EXPECT_EQ(dest.height(), 32);
    EXPECT_EQ(dest.index(2, 0), 3); // 3.125
    EXPECT_EQ(dest.index(63, 31), 98); // 98.4375

    TDATObject::ScaleBitmap(dest, source, 1.25f);
    EXPECT_EQ(dest.width(), 80);
    EXPECT_EQ(dest.height(), 40);
    EXPECT_EQ(dest.index(2, 0), 2);  // 2.5 goes to the even 2
    EXPECT_EQ(dest.index(6, 0), 8);  // 7.5 goes to the even 8
    EXPECT_EQ(dest.index(79, 39), 99); // 98.75 rounds to 99
}

TEST(ViewComposition, ScalingClampsSamplesToTheLastRowAndColumn)
{
    // 5 x 3 by 2: 2 x 2 (2.5 -> 2, 1.5 -> 2); pixel (1, 1) samples (2, 2).
    platform::Bitmap source(5, 3);
    source.setIndex(2, 2, 7);
    platform::Bitmap dest;
    TDATObject::ScaleBitmap(dest, source, 2.0f);
    EXPECT_EQ(dest.width(), 2);
    EXPECT_EQ(dest.height(), 2);
    EXPECT_EQ(dest.index(1, 1), 7);

    // Enlarging 3 x 3 by 1 / 0.375 gives 8 x 8; the last sample, 2.625,
    // rounds past the source and is lowered to its last pixel.
    platform::Bitmap small(3, 3);
    small.setIndex(2, 2, 9);
    platform::Bitmap wide;
    // Pixel 7 samples 7 x 0.375 = 2.625, which rounds to 3, one past the last index of 2.
    TDATObject::ScaleBitmap(wide, small, 0.375f);
    EXPECT_EQ(wide.width(), 8);
    EXPECT_EQ(wide.height(), 8);
    EXPECT_EQ(wide.index(7, 7), 9);
}

// NaN fails every ordered comparison, so a test for factor <= 0 alone would let it through to the
// division. The result is a 1 x 1 bitmap of index 0, unlike the empty tile image, whose pixel is
// 1.
TEST(ViewComposition, ScalingWithoutFactorOrPixelsGivesTheEmptyImage)
{
    platform::Bitmap source(10, 10);
    source.fillIndex(5);
    platform::Bitmap empty;
    platform::Bitmap noRows(10, 0);
    struct Case {
        const char* what;
        const platform::Bitmap* source;
        float factor;
    } cases[] = {{"factor 0", &source, 0.0f},       {"negative factor", &source, -1.0f},
                 {"factor NaN", &source, std::nanf("")}, {"empty source", &empty, 1.0f},
                 {"no rows, factor 0", &noRows, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Bitmap dest(4, 4);
        dest.fillIndex(9); // leftovers that must go
        TDATObject::ScaleBitmap(dest, *c.source, c.factor);
        EXPECT_EQ(dest.width(), 1);
        EXPECT_EQ(dest.height(), 1);
        EXPECT_EQ(dest.index(0, 0), 0);
    }
}

} // namespace
