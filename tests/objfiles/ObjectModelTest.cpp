#include "objfiles/DatObject.h"

#include "platform/core/Messages.h"
#include "sprites/GamePalette.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace objfiles;

namespace {

std::unique_ptr<TDATObject> NewObject()
{
    return std::make_unique<TDATObject>();
}

TImageEntry Sized(int width, int height)
{
    TImageEntry e;
    e.Width = static_cast<std::int16_t>(width);
    e.Height = static_cast<std::int16_t>(height);
    return e;
}

TEST(ObjectModel, FreshObjectHoldsNothingAndReportsNothing)
{
    std::vector<std::string> shown;
    // The sink is in place before the object is made, so a message from the constructor is caught
    // too. It holds a reference to the local vector and so must be replaced before the test ends.
    auto previous = platform::setMessageSink([&](const std::string& text) { shown.push_back(text); });
    auto o = NewObject();
    platform::setMessageSink(previous);

    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(o->ObjectType, 0);
    EXPECT_EQ(o->SubType, 0);
    EXPECT_TRUE(o->Data.empty());
    EXPECT_EQ(o->NumImages, 0);
    EXPECT_EQ(o->ExtraData.size(), 0);
    // No record yet: the slot choice must not need one.
    EXPECT_FALSE(o->UsesViewImages());
    for (const platform::Bitmap* b : {&o->WorkBitmap, &o->WorkBitmap2, &o->WorkBitmap3}) {
        EXPECT_EQ(b->width(), 1);
        EXPECT_EQ(b->height(), 1);
        EXPECT_EQ(b->pixelFormat(), platform::PixelFormat::Indexed8);
        EXPECT_EQ(b->palette(), sprites::CreateGamePalette());
    }
}

TEST(ObjectModel, SlotChoiceByTypeSubTypeAndRideType)
{
    // Types 2 and 8 give true here, types 1 and 3 to 6 false. For type 0 both other values count:
    // ride type 41 gives false with sub type 2 but true with sub type 3, and sub type 2 gives true
    // with ride type 26.
    struct Case {
        int type, subType, rideType;
        bool views;
    } cases[] = {
        {2, 0, 0, true},   {8, 0, 0, true},   {0, 0, 28, false}, {0, 1, 39, true},  {0, 2, 41, false},
        {0, 2, 26, true},  {0, -1, 50, true}, {0, 3, 41, true},  {1, 2, 0, false},  {3, 0, 0, false},
        {4, 0, 0, false},  {5, 0, 0, false},  {6, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto o = NewObject();
        o->ObjectType = c.type;
        o->SubType = c.subType;
        o->Data.assign(450, 0);
        o->Data[12] = static_cast<std::uint8_t>(c.rideType);
        EXPECT_EQ(o->UsesViewImages(), c.views) << c.type << "/" << c.subType << "/" << c.rideType;
    }
}

TEST(ObjectModel, ClearImageTouchesOnlyTheFirstPixel)
{
    auto o = NewObject();
    o->Images[5] = Sized(10, 10);
    o->Images[5].Offset = 99;
    o->Images[5].Reserved = 3;
    o->ImagePixels[5][0][0] = 7;
    o->ImagePixels[5][9][9] = 8;
    o->ClearImage(5);
    const TImageEntry expected{0, 1, 1, 0, 0, 1, 0};
    EXPECT_EQ(o->Images[5], expected);
    EXPECT_EQ(o->ImagePixels[5][0][0], 0);
    EXPECT_EQ(o->ImagePixels[5][9][9], 8);
}

TEST(ObjectModel, CopyImageCopiesTheEntryAreaOnly)
{
    auto o = NewObject();
    o->Images[1] = Sized(2, 3);
    o->Images[1].XOffset = -4;
    // Each pixel gets its own value, so a mixed-up row or column shows: row 2, column 1 holds 10 +
    // 8 + 1 = 19.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            o->ImagePixels[1][r][c] = static_cast<std::uint8_t>(10 + 4 * r + c);
    o->ImagePixels[2][3][3] = 99; // outside the source's area: kept
    // Column 2 lies just past the width of 2; a copy of whole rows would put 12 here.
    o->ImagePixels[2][0][2] = 98;
    o->CopyImage(2, 1);
    EXPECT_EQ(o->Images[2], o->Images[1]);
    EXPECT_EQ(o->ImagePixels[2][0][0], 10);
    EXPECT_EQ(o->ImagePixels[2][2][1], 19);
    EXPECT_EQ(o->ImagePixels[2][0][2], 98);
    EXPECT_EQ(o->ImagePixels[2][3][3], 99);

    // A source of width 0 moves only its entry.
    o->Images[3] = Sized(0, 5);
    o->ImagePixels[3][0][0] = 55;
    o->CopyImage(2, 3);
    EXPECT_EQ(o->Images[2], o->Images[3]);
    EXPECT_EQ(o->ImagePixels[2][0][0], 10);
}

TEST(ObjectModel, CopyImageStaysInsideSlotsForOversizedEntries)
{
    // An entry larger than any slot copies what the slots hold, no more.
    auto o = NewObject();
    o->Images[0] = Sized(1000, 1000);
    // Row 299, column 63 is the last pixel of a tile slot: the copy must reach it, yet stop there
    // although the entry says 1000.
    o->ImagePixels[0][299][63] = 4;
    o->CopyImage(1, 0);
    EXPECT_EQ(o->ImagePixels[1][299][63], 4);
    o->ViewPixels[0][499][511] = 5;
    o->CopyViewImage(1, 0);
    EXPECT_EQ(o->ViewPixels[1][499][511], 5);
    EXPECT_EQ(o->Images[1], o->Images[0]);
}

// Numbers come from files in the end: one outside the entry table or the
// store is refused, in every build.
TEST(ObjectModel, ImageNumbersOutsideTheStoresChangeNothing)
{
    auto o = NewObject();
    for (int i : {0, 43, 255}) {
        o->Images[static_cast<std::size_t>(i)] = Sized(3, 3);
        o->ImagePixels[static_cast<std::size_t>(i)][0][0] = 7;
    }
    o->ViewPixels[43][0][0] = 8;
    const auto entries = o->Images;
    // One below the range, one just past it and one far beyond, tried both as target and as
    // source.
    for (int bad : {-1, 256, 1 << 30}) {
        o->ClearImage(bad);
        o->CopyImage(bad, 0);
        o->CopyImage(0, bad);
    }
    // View images have 44 slots, though the entry table has 256.
    for (int bad : {-1, 44, 255}) {
        // 44 and 255 are valid entry numbers but not view slots. Copying the entry alone would
        // already show with 44: entry 43 is 3 x 3, and entry 44 was never set.
        o->CopyViewImage(bad, 43);
        o->CopyViewImage(43, bad);
    }
    EXPECT_EQ(o->Images, entries);
    EXPECT_EQ(o->ImagePixels[255][0][0], 7);
    EXPECT_EQ(o->ViewPixels[43][0][0], 8);

    // The last slots are in range.
    o->ClearImage(255);
    EXPECT_EQ(o->ImagePixels[255][0][0], 0);
    o->CopyViewImage(0, 43);
    EXPECT_EQ(o->ViewPixels[0][0][0], 8);
}

TEST(ObjectModel, CopyViewImageUsesTheViewSlots)
{
    auto o = NewObject();
    o->Images[0] = Sized(300, 2);
    // Tile slots end at column 63, so column 299 needs a view slot. The 9 in the tile slot must
    // not travel along.
    o->ViewPixels[0][1][299] = 6;
    o->ImagePixels[0][0][0] = 9;
    o->CopyViewImage(3, 0);
    EXPECT_EQ(o->ViewPixels[3][1][299], 6);
    EXPECT_EQ(o->ImagePixels[3][0][0], 0);
}

TEST(ObjectModel, ImageToBitmapFillsWhatTheSlotCannotHoldWithZero)
{
    auto slot = std::make_unique<TileSlot>();
    for (auto& row : *slot)
        row.fill(3);
    // A work bitmap left over from a larger image, full of another colour.
    platform::Bitmap bitmap(80, 320);
    bitmap.fillIndex(200);
    // The bitmap's index takes column then row, the reverse of the slot. The slot covers columns 0
    // to 63 and rows 0 to 299 of the 70 x 310 bitmap; the rest must be 0, not the 200 left from
    // before.
    TDATObject::ImageToBitmap(bitmap, Sized(70, 310), *slot);
    ASSERT_EQ(bitmap.width(), 70);
    ASSERT_EQ(bitmap.height(), 310);
    EXPECT_EQ(bitmap.index(63, 299), 3);
    EXPECT_EQ(bitmap.index(64, 0), 0);
    EXPECT_EQ(bitmap.index(69, 299), 0);
    EXPECT_EQ(bitmap.index(0, 300), 0);
    EXPECT_EQ(bitmap.index(69, 309), 0);
}

TEST(ObjectModel, ViewToBitmapCopiesAndFillsBeyondTheSlot)
{
    // make_unique zeroes the slot, so pixel (1, 1) below gets its 0 from the slot, while (515, 0)
    // and (0, 502) lie beyond it.
    auto slot = std::make_unique<ViewSlot>();
    (*slot)[0][0] = 1;
    (*slot)[499][511] = 2;
    (*slot)[10][20] = 7;
    platform::Bitmap bitmap(600, 600);
    bitmap.fillIndex(200);
    TDATObject::ViewToBitmap(bitmap, Sized(520, 505), *slot);
    ASSERT_EQ(bitmap.width(), 520);
    ASSERT_EQ(bitmap.height(), 505);
    EXPECT_EQ(bitmap.index(0, 0), 1);
    EXPECT_EQ(bitmap.index(20, 10), 7);
    EXPECT_EQ(bitmap.index(511, 499), 2);
    EXPECT_EQ(bitmap.index(1, 1), 0);
    EXPECT_EQ(bitmap.index(515, 0), 0);
    EXPECT_EQ(bitmap.index(0, 502), 0);

    // The bitmap must shrink as well, from 520 x 505 to 3 x 2.
    TDATObject::ViewToBitmap(bitmap, Sized(3, 2), *slot);
    EXPECT_EQ(bitmap.width(), 3);
    EXPECT_EQ(bitmap.height(), 2);
}

TEST(ObjectModel, LanguageCodesHoldTheTwelveTextLanguages)
{
    const std::array<std::uint8_t, 16> expected = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 255, 255, 255, 255};
    EXPECT_EQ(LanguageCodes, expected);
    LanguageCodes.fill(42);
    ResetLanguageCodes();
    EXPECT_EQ(LanguageCodes, expected);
}

TEST(ObjectModel, RecordAccessIsLittleEndianAndIgnoresOutsideBytes)
{
    std::vector<std::uint8_t> record(6, 0);
    SetRecordU32(record, 1, 0x11223344);
    EXPECT_EQ(record, (std::vector<std::uint8_t>{0, 0x44, 0x33, 0x22, 0x11, 0}));
    EXPECT_EQ(RecordU16(record, 2), 0x2233);
    EXPECT_EQ(RecordU32(record, 1), 0x11223344u);
    EXPECT_EQ(RecordU8(record, 4), 0x11);

    // Values that do not lie wholly inside read as 0 and are not written.
    EXPECT_EQ(RecordU16(record, 5), 0);
    EXPECT_EQ(RecordU32(record, 3), 0u);
    EXPECT_EQ(RecordU8(record, -1), 0);
    SetRecordU16(record, 5, 0xFFFF);
    // Bytes 4 and 5 exist but 6 and 7 do not, so nothing is written, not even the part that fits.
    SetRecordU32(record, 4, 0xFFFFFFFF);
    SetRecordU8(record, 6, 1);
    SetRecordU8(record, -1, 1);
    EXPECT_EQ(record, (std::vector<std::uint8_t>{0, 0x44, 0x33, 0x22, 0x11, 0}));
    SetRecordU16(record, 4, 0xABCD);
    EXPECT_EQ(RecordU16(record, 4), 0xABCD);
}

} // namespace

// The named record fields stay inside their kind's record, hold bits within
// their size, and are told apart by name.
TEST(ObjectKinds, RecordFieldsLieInsideTheirRecords)
{
    for (int type = 0; type <= 15; ++type) {
        const TObjectKind kind = ObjectKindOf(type);
        std::set<std::string> names;
        for (const TRecordField& field : kind.Fields) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", " << field.Name);
            EXPECT_TRUE(field.Size == 1 || field.Size == 2 || field.Size == 4);
            EXPECT_GE(field.Offset, 0);
            EXPECT_LE(field.Offset + field.Size, kind.RecordSize);
            EXPECT_NE(field.Mask, 0u);
            if (field.Size < 4) {
                EXPECT_EQ(field.Mask >> (8 * field.Size), 0u);
            }
            EXPECT_TRUE(names.insert(field.Name).second);
        }
    }
    EXPECT_FALSE(ObjectKindOf(0).Fields.empty());
    EXPECT_TRUE(ObjectKindOf(11).Fields.empty());
}

// A field reads its bytes little-endian and keeps its own bits; one that
// runs past a short record reads 0.
TEST(ObjectKinds, FieldValueIsTheMaskedLittleEndianValue)
{
    const std::vector<std::uint8_t> record = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0xF5};
    const struct {
        TRecordField field;
        std::uint32_t value;
    } cases[] = {
        {{"byte", 7, 1, 0xFF}, 0xF5},
        {{"high nibble", 7, 1, 0xF0}, 0xF0},
        {{"one bit clear", 7, 1, 0x02}, 0},
        {{"word", 2, 2, 0xFFFF}, 0x4433},
        {{"long", 4, 4, 0xFFFFFFFF}, 0xF5776655},
        {{"bits of a long", 4, 4, 0x00FF0001}, 0x00770001},
        {{"past the end", 6, 4, 0xFFFFFFFF}, 0},
        {{"far past the end", 100, 1, 0xFF}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldValue(record, c.field), c.value) << c.field.Name;
        EXPECT_EQ(FieldSet(record, c.field), c.value != 0) << c.field.Name;
    }
    // The flag word and its named bits agree.
    std::vector<std::uint8_t> scenery(28, 0);
    SetRecordU32(scenery, fields::SmallSceneryFlags.Offset, 0x200000 | 0x8000 | 0x10);
    EXPECT_TRUE(FieldSet(scenery, fields::SmallSceneryOwnFirstFrame));
    EXPECT_TRUE(FieldSet(scenery, fields::SmallScenerySequence));
    EXPECT_TRUE(FieldSet(scenery, fields::SmallSceneryAnimated));
    EXPECT_FALSE(FieldSet(scenery, fields::SmallSceneryStaticStartsAnimation));
}

// Storing a field changes its own bits only, and nothing outside the record.
TEST(ObjectKinds, SetFieldValueKeepsTheOtherBits)
{
    const std::vector<std::uint8_t> start = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0xF5};
    const struct {
        TRecordField field;
        std::uint32_t value;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {{"byte", 7, 1, 0xFF}, 0x0A, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x0A}},
        {{"high nibble", 7, 1, 0xF0}, 0x3C, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x35}},
        {{"one bit", 6, 1, 0x08}, 0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0xF5}},
        {{"one bit set", 6, 1, 0x08}, 0xFF, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x7F, 0xF5}},
        {{"word", 2, 2, 0xFFFF}, 0xABCD, {0x11, 0x22, 0xCD, 0xAB, 0x55, 0x66, 0x77, 0xF5}},
        {{"bit of a long", 4, 4, 0x00010000}, 0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x76, 0xF5}},
        {{"past the end", 6, 4, 0xFFFFFFFF}, 0, start},
        {{"far past the end", 100, 1, 0xFF}, 0, start},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> record = start;
        SetFieldValue(record, c.field, c.value);
        EXPECT_EQ(record, c.expected) << c.field.Name;
    }
    // Bits on and off, and a bit of the flag word placed within the word.
    std::vector<std::uint8_t> wall(14, 0x0F);
    SetFieldBits(wall, fields::WallDoor, true);
    EXPECT_EQ(wall[7], 0x1F);
    SetFieldBits(wall, fields::WallTransparency, false);
    EXPECT_EQ(wall[9], 0x00);
    EXPECT_EQ(MaskWithin(fields::SmallSceneryFlags, fields::SmallSceneryOwnFirstFrame), 0x200000u);
    EXPECT_EQ(MaskWithin(fields::SmallSceneryFlags, fields::SmallSceneryHalfTile), 0x1000000u);
}

// The record a save writes: the stored bytes where the user changed nothing
// since opening, the edited field where they did, by field.
TEST(KeptRecord, TakesTheEditedFieldsOnly)
{
    using Record = std::vector<std::uint8_t>;
    struct Case {
        const char* what;
        int type;
        Record stored, opened, now, kept;
    } cases[] = {
        {"nothing edited keeps what the panels rewrote", 3, {0x10, 7, 55}, {0x14, 34, 50}, {0x14, 34, 50},
         {0x10, 7, 55}},
        {"an edited byte", 8, {0, 0, 0, 0, 0, 0, 255, 0}, {0, 0, 0, 0, 0, 0, 3, 0}, {0, 0, 0, 0, 0, 0, 5, 0},
         {0, 0, 0, 0, 0, 0, 5, 0}},
        {"sizes that differ give the edited record", 3, {1, 2}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(objfiles::KeptRecord(c.type, c.stored, c.opened, c.now), c.kept) << c.what;

    // A wall: Two Sides ticked keeps the stored Flat Land Only bit of the
    // same byte; a price whose high byte the edit leaves goes whole.
    Record stored(14, 0), opened(14, 0), now(14, 0);
    stored[7] = 0x10;
    opened[7] = now[7] = 0x14;
    now[7] |= 0x08;
    stored[10] = 0x00, stored[11] = 0x01; // 256
    opened[10] = 0xFA, opened[11] = 0x00; // shown as 250
    now[10] = 0xF0, now[11] = 0x00;       // 240: by byte it would be 496
    const Record kept = objfiles::KeptRecord(3, stored, opened, now);
    EXPECT_EQ(kept[7], 0x18);
    EXPECT_EQ(kept[10], 0xF0);
    EXPECT_EQ(kept[11], 0x00);
    // Of three ride-type bytes, one edited replaces all three.
    Record rideStored(450, 0), rideOpened(450, 0), rideNow(450, 0);
    rideStored[12] = 255, rideStored[13] = 255, rideStored[14] = 32;
    rideOpened[12] = 32, rideOpened[13] = 255, rideOpened[14] = 255;
    rideNow = rideOpened;
    rideNow[12] = 36;
    const Record ride = objfiles::KeptRecord(0, rideStored, rideOpened, rideNow);
    EXPECT_EQ((Record{ride[12], ride[13], ride[14]}), (Record{36, 255, 255}));
    EXPECT_EQ(objfiles::KeptRecord(0, rideStored, rideOpened, rideOpened), rideStored);
}
