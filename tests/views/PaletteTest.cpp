#include "views/Palette.h"

#include "objfiles/DatObject.h"
#include "sprites/GamePalette.h"

#include <gtest/gtest.h>

using namespace views;
using platform::Bitmap;

namespace {

// Members that are not named stay off, so each constant states just the remaps it switches on.
const RemapChecks None{};
const RemapChecks Remap2{.remap2 = true};
const RemapChecks Remap23{.remap2 = true, .remap3 = true};

// The centre of main-palette cell (column, row).
int CellX(int column) { return column * PaletteCellWidth + 6; }
// Cells are 13 x 10 pixels, so the offsets 6 and 5 hit the middle, away from the edges shared with
// neighbours.
int CellY(int row) { return row * PaletteCellHeight + 5; }

} // namespace

TEST(Palette, ColumnsAndCells)
{
    struct Case {
        RemapChecks checks;
        int columns;
    };
    // The full palette has 18 columns, and each of the two remaps removes one.
    for (const Case& c : {Case{None, 18}, Case{Remap2, 17}, Case{Remap23, 16}}) {
        EXPECT_EQ(PaletteColumns(c.checks), c.columns);
        Bitmap map;
        DrawColorMap(map, 120, c.checks);
        EXPECT_EQ(map.width(), c.columns * 13);
        EXPECT_EQ(map.height(), 120);
        // Every cell shows its own index, as the click on it picks it.
        for (int column = 0; column < c.columns; ++column)
            for (int row = 0; row < 12; ++row) {
                const std::uint8_t cell = map.index(CellX(column), CellY(row));
                EXPECT_EQ(cell, PaletteCellColour(column, row, c.checks));
                // Picking has to invert drawing: a click on a cell returns the index that the
                // drawn bitmap holds there.
                EXPECT_EQ(PickFromMainPalette(CellX(column), CellY(row), map.width(), 120, 0, c.checks), cell)
                    << column << "," << row;
            }
    }
    // Within a column the index falls from top to bottom. Ramp r starts at 10 + 12 * r, so column
    // 17 has 10 + 204 + 11 = 225 in its top row.
    EXPECT_EQ(PaletteCellColour(0, 0, None), 21);
    EXPECT_EQ(PaletteCellColour(0, 11, None), 10);
    EXPECT_EQ(PaletteCellColour(17, 0, None), 225);
    // Remap 3 takes ramp 3 out, remap 2 ramp 16.
    EXPECT_EQ(PaletteRamp(3, Remap23), 4);
    EXPECT_EQ(PaletteRamp(15, Remap23), 17);
    EXPECT_EQ(PaletteRamp(16, Remap2), 17);
    EXPECT_EQ(PaletteRamp(15, Remap2), 15);
}

TEST(Palette, PickingClicks)
{
    // Column 3 shows ramp 4 here, because ramp 3 is taken out: 10 + 48 + 11 = 69.
    EXPECT_EQ(PickFromMainPalette(CellX(3), CellY(0), 208, 120, 0, Remap23), 69);
    EXPECT_EQ(PickFromMainPalette(CellX(15), CellY(11), 208, 120, 2, Remap23), 214);
    EXPECT_EQ(PickFromMainPalette(CellX(16), CellY(3), 221, 120, 6, Remap2), 222);
    // Tools 0, 2 and 6 pick from this palette above; these four get no colour at all.
    for (int tool : {1, 3, 4, 5})
        EXPECT_FALSE(PickFromMainPalette(1, 1, 234, 120, tool, None)) << tool;

    EXPECT_EQ(PickFromRemapPalette(1, 0, 120, 0), 254);
    EXPECT_EQ(PickFromRemapPalette(2, 119, 120, 2), 202);
    // Row 15 lies in the second band, so remap 3 gives 46 + 10 = 56.
    EXPECT_EQ(PickFromRemapPalette(3, 15, 120, 0), 56);
    for (int tool : {1, 3, 6})
        EXPECT_FALSE(PickFromRemapPalette(2, 5, 120, tool)) << tool;
}

TEST(Palette, RemapPalettesShowTheirShades)
{
    for (int base : RemapPaletteBase) {
        Bitmap palette;
        DrawRemapPalette(palette, 13, 120, 120, base);
        ASSERT_EQ(palette.width(), 13);
        // Twelve bands of ten rows run from base + 11 down to base, in the same direction as the
        // main palette.
        EXPECT_EQ(palette.index(0, 0), base + 11);
        EXPECT_EQ(palette.index(12, 9), base + 11);
        EXPECT_EQ(palette.index(6, 10), base + 10);
        EXPECT_EQ(palette.index(6, 119), base);
    }
}

TEST(Palette, MarkerTargetsAndFrames)
{
    struct Case {
        int colour;
        RemapChecks checks;
        MarkerBox box;
        platform::Rect frame;
        platform::TColor frameColour;
        int shapeLeft;
    };
    const platform::TColor black = platform::clBlack, white = platform::clWhite;
    // The row is 11 minus the shade: 250 is 243 + 7 and so lies in row 4, with its frame at 40 to
    // 50. A remap palette takes its colours only while its check is on, which is why 57 appears
    // both as Remap3 and as Main. Frames are white on the bottom row and black on the higher rows
    // tested.
    const Case cases[] = {
        {57, Remap23, MarkerBox::Remap3, {0, 0, 13, 10}, black, 0},
        {46, Remap23, MarkerBox::Remap3, {0, 110, 13, 120}, white, 0},
        {202, Remap2, MarkerBox::Remap2, {0, 110, 13, 120}, white, 0},
        {250, {.remap1 = true}, MarkerBox::Remap1, {0, 40, 13, 50}, black, 0},
        {210, None, MarkerBox::Main, {208, 30, 221, 40}, black, 208}, // column 16, row 3
        {21, None, MarkerBox::Main, {0, 0, 13, 10}, black, 0},
        {69, Remap23, MarkerBox::Main, {39, 0, 52, 10}, black, 39}, // ramp 4 stands in column 3
        {214, Remap23, MarkerBox::Main, {195, 110, 208, 120}, white, 195},
        {57, None, MarkerBox::Main, {39, 0, 52, 10}, black, 39},
    };
    for (const Case& c : cases) {
        const auto marker = ColorMarkerFor(c.colour, c.checks, 13);
        // Without a marker the reads below would be undefined, so the test stops here.
        ASSERT_TRUE(marker) << c.colour;
        EXPECT_EQ(marker->box, c.box) << c.colour;
        EXPECT_EQ(marker->frame.left, c.frame.left) << c.colour;
        EXPECT_EQ(marker->frame.top, c.frame.top) << c.colour;
        EXPECT_EQ(marker->frame.right, c.frame.right) << c.colour;
        EXPECT_EQ(marker->frame.bottom, c.frame.bottom) << c.colour;
        EXPECT_EQ(marker->frameColour, c.frameColour) << c.colour;
        EXPECT_EQ(marker->shapeLeft, c.shapeLeft) << c.colour;
    }
    // These lie below the ramps, above them, or in the range of remap 1, which is off in this
    // case.
    for (int colour : {0, 9, 226, 242, 243, 254, 255})
        EXPECT_FALSE(ColorMarkerFor(colour, Remap23, 13)) << colour;
}

TEST(ColourLocks, BoxUnderEachRamp)
{
    struct Case {
        int ramp;
        int none, remap2, both;
    };
    // Boxes follow the visible columns, and ramps taken out move behind them. With both remaps,
    // ramp 17 uses box 15, while ramps 3 and 16 get boxes 16 and 17. Ramp 18 keeps box 18, and
    // numbers outside 0 to 18 have no box.
    const Case cases[] = {
        {0, 0, 0, 0},    {2, 2, 2, 2},    {3, 3, 3, 16},    {4, 4, 4, 3},   {15, 15, 15, 14},
        {16, 16, 17, 17}, {17, 17, 16, 15}, {18, 18, 18, 18}, {19, -1, -1, -1}, {-1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LockBoxOfRamp(c.ramp, false, false), c.none) << c.ramp;
        EXPECT_EQ(LockBoxOfRamp(c.ramp, true, false), c.remap2) << c.ramp;
        EXPECT_EQ(LockBoxOfRamp(c.ramp, true, true), c.both) << c.ramp;
    }
    // With remap 2 and 3: CheckBox17 (box 16) protects 46-57, CheckBox16
    // (box 15) protects 214-225.
    LockState locks{.remap2 = true, .remap3 = true};
    locks.boxes[16] = true;
    EXPECT_TRUE(IsColorLocked(3, locks));
    EXPECT_FALSE(IsColorLocked(17, locks));
    locks.boxes = {};
    locks.boxes[15] = true;
    EXPECT_TRUE(IsColorLocked(17, locks));
    EXPECT_FALSE(IsColorLocked(3, locks));
    // A ramp without a box counts as unlocked.
    EXPECT_FALSE(IsColorLocked(19, locks));
}

TEST(RemapFlags, BitsPerObjectType)
{
    std::vector<std::uint8_t> record(28, 0);
    SetRemapFlag(record, 1, 1, true);
    SetRemapFlag(record, 1, 2, true);
    // The value joins 0x400 for remap 1 and 0x80000 for remap 2 in the 32-bit field at offset 6.
    EXPECT_EQ(objfiles::RecordU32(record, 6), 0x80400u);
    SetRemapFlag(record, 1, 1, false);
    SetRemapFlag(record, 1, 3, true); // small scenery has no remap 3
    EXPECT_EQ(objfiles::RecordU32(record, 6), 0x80000u);

    struct Case {
        int type, which;
        std::uint8_t bit;
    };
    // A bit of 0 means that the type lacks this remap, so the byte has to stay as it was.
    for (const Case& c : {Case{2, 1, 0x01}, Case{2, 2, 0x02}, Case{2, 3, 0}, Case{3, 1, 0x01}, Case{3, 2, 0x40},
                          Case{3, 3, 0x80}, Case{4, 1, 0x01}, Case{4, 2, 0}, Case{5, 1, 0}, Case{0, 1, 0}}) {
        std::vector<std::uint8_t> r(20, 0);
        r[7] = 0x10; // other bits stay
        SetRemapFlag(r, c.type, c.which, true);
        EXPECT_EQ(r[7], 0x10 | c.bit) << c.type << "/" << c.which;
        SetRemapFlag(r, c.type, c.which, false);
        EXPECT_EQ(r[7], 0x10) << c.type << "/" << c.which;
    }
}
