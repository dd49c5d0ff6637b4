#include "objfiles/DatObject.h"
#include "objfiles/ObjectLimits.h"

#include "platform/core/Errors.h"
#include "tests/fixtures/ObjectDataBuilder.h"
#include "tests/fixtures/SampleObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace objfiles;
using namespace objtest;

namespace {

std::unique_ptr<TDATObject> NewObject()
{
    return std::make_unique<TDATObject>();
}

// Loads into an object the caller owns, so values set before the call are still there when reading
// starts. Reader errors pass through to the caller.
void Load(TDATObject& o, const ObjectDataBuilder& b)
{
    platform::MemoryStream s = b.Stream();
    o.LoadFromStream(s, 0);
}

// For files that are expected to load: if reading throws, the object is lost with the exception.
// Use LoadError with an object of your own to look at the state after a failure.
std::unique_ptr<TDATObject> Load(const ObjectDataBuilder& b)
{
    auto o = NewObject();
    Load(*o, b);
    return o;
}

// An empty result means the load succeeded, so comparing with "" is also a check for success.
// Exceptions not derived from platform::Error are not caught and fail the test.
std::string LoadError(const ObjectDataBuilder& b, TDATObject& o)
{
    try {
        Load(o, b);
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

// With TaggedImages every record is one byte, so an entry's Offset is the
// number of the file entry it was read from.
std::vector<int> FileEntriesOf(const TDATObject& o, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(o.Images[static_cast<std::size_t>(i)].Offset);
    return out;
}

// The second argument is a count, not an end: Range(3, 4) is 3, 4, 5, 6.
std::vector<int> Range(int first, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(first + i);
    return out;
}

// The first list is taken by value and extended, so the caller's list is unchanged: Cat(Range(0,
// 2), Range(6, 2)) is 0, 1, 6, 7.
std::vector<int> Cat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The images argument is the number stored in the file, previews included, so it must exceed the
// number the editor ends up with: 7 stored images give a one-frame shop 4.
ObjectDataBuilder Shop(int rideType, int images)
{
    ObjectDataBuilder b(0);
    // Bytes 13 and 14 are set to 255, which stands for no ride type, so byte 12 alone decides.
    b.RecordByte(12, static_cast<std::uint8_t>(rideType)).RecordByte(13, 255).RecordByte(14, 255);
    // The shortest variable data a ride can have: a count of 0 followed by four lists of length 0.
    b.VariableData({0, 0, 0, 0, 0});
    b.TaggedImages(images);
    return b;
}

// ---- header, record, texts ------------------------------------------------

TEST(ReadObject, HeaderHighBitsAreDroppedAndTheTypeIsTheLowNibble)
{
    // A default file of type 3 (wall) with the high bits of byte 0 set.
    ObjectDataBuilder b(3);
    TDATHeader h;
    h.Flags = 0x123456A3;
    const char name[] = "WALLNAME";
    // Copies the eight characters without the literal's terminating zero.
    std::copy(name, name + 8, h.Name.begin());
    h.Checksum = 0xDEADBEEF;
    b.Header(h);
    TDATHeader ref;
    ref.Flags = 7;
    ref.Checksum = 42;
    b.GroupRef(ref).TaggedImages(6);
    auto o = Load(b);
    EXPECT_EQ(o->ObjectType, 3);
    // Just bits 4-7 are cleared: the low byte 0xA3 becomes 0x03 and the upper three bytes stay as
    // stored.
    EXPECT_EQ(o->Header.Flags, 0x12345603u);
    EXPECT_EQ(o->Header.Name, h.Name);
    EXPECT_EQ(o->Header.Checksum, 0xDEADBEEFu);
    EXPECT_TRUE(o->HasGroupRef);
    EXPECT_EQ(o->GroupRef, ref);
    EXPECT_EQ(o->Data.size(), 14u);
}

TEST(ReadObject, StringTablesFollowTheLanguageCodes)
{
    // Languages 1, 8 (no slot) and 1 again, then 13 (slot 11).
    ObjectDataBuilder b(10);
    // Both texts with code 1 go to the same slot, where the later one replaces the earlier.
    b.Text(0, 1, "first").Text(0, 8, "dropped").Text(0, 1, "second").Text(0, 13, "thirteen");
    b.Text(2, 0, "english");
    auto o = NewObject();
    // Stale text in every slot shows whether slots that get no text from the file are emptied.
    for (TLangString& s : o->StringTables)
        s.Text = "stale";
    Load(*o, b);
    EXPECT_EQ(o->NumStringTables, 3);
    // Tables start 16 slots apart, so language 0 of table 2 lands in slot 2 * 16 + 0 = 32.
    for (int i = 0; i < 48; ++i) {
        std::string expected;
        if (i == 1)
            expected = "second";
        else if (i == 11)
            expected = "thirteen";
        else if (i == 32)
            expected = "english";
        EXPECT_EQ(o->StringTables[static_cast<std::size_t>(i)].Text, expected) << "slot " << i;
    }
}

TEST(ReadObject, TypesWithOneStringTableEmptyTheOthers)
{
    ObjectDataBuilder b(4);
    b.Text(0, 0, "Banner").TaggedImages(8);
    auto o = NewObject();
    // Slots 16 and 47 are the first slot of the second table and the last of the third, so both
    // ends of the unused range are covered.
    o->StringTables[16].Text = "old description";
    o->StringTables[47].Text = "old capacity";
    Load(*o, b);
    EXPECT_EQ(o->NumStringTables, 1);
    EXPECT_EQ(o->StringTables[0].Text, "Banner");
    EXPECT_EQ(o->StringTables[16].Text, "");
    EXPECT_EQ(o->StringTables[47].Text, "");
}

TEST(ReadObject, TextBytesAreKeptAsStored)
{
    // Windows-1252 bytes above 127 pass through unchanged.
    ObjectDataBuilder b(10);
    // The space after \xE9 also ends the escape: a hex digit in its place would be read as part of
    // the number.
    b.Text(0, 2, "Caf\xE9 \x80");
    auto o = Load(b);
    EXPECT_EQ(o->StringTables[2].Text, "Caf\xE9 \x80");
}

// A text-grid cell takes 32,767 characters; a longer text is refused.
TEST(ReadObject, TextsUpToTheCellLimit)
{
    ObjectDataBuilder longest(10);
    longest.Text(1, 1, std::string(MaxTextLength, 'x'));
    EXPECT_EQ(Load(longest)->StringTables[17].Text.size(), static_cast<std::size_t>(MaxTextLength));

    ObjectDataBuilder beyond(10);
    beyond.Text(1, 1, std::string(MaxTextLength + 1, 'x'));
    auto o = NewObject();
    EXPECT_EQ(LoadError(beyond, *o), "This object has a text longer than the editor can hold (32,767 characters).");
}

TEST(ReadObject, ScenarioTextHasThreeTablesAndNoImages)
{
    ObjectDataBuilder b(10);
    b.Text(0, 0, "Name").Text(1, 0, "Park").Text(2, 0, "Details");
    auto o = NewObject();
    // This type has no image section that could set the count, so the old 5 must be reset by the
    // layout itself.
    o->NumImages = 5;
    o->GroupRef.Flags = 77;
    Load(*o, b);
    EXPECT_EQ(o->ObjectType, 10);
    EXPECT_FALSE(o->HasImages);
    EXPECT_FALSE(o->HasGroupRef);
    EXPECT_EQ(o->GroupRef.Flags, 77u); // kept for types without one
    EXPECT_EQ(o->NumImages, 0);
    EXPECT_EQ(o->NumFrames, 0);
    EXPECT_EQ(o->Data.size(), 8u);
    EXPECT_EQ(o->StringTables[0].Text, "Name");
    EXPECT_EQ(o->StringTables[16].Text, "Park");
    EXPECT_EQ(o->StringTables[32].Text, "Details");
}

// ---- shops and rides -----------------------------------------------------

TEST(ReadObject, RideTypeIsFoldedFromRecordBytes12To14)
{
    // In the second case bytes 12 and 14 are both set, to 39 and 49, and the later byte gives the
    // ride type. The result is moved to byte 12 and the other two become 255. Types 50 and 255
    // cannot be opened here: subtype -1, without frames or images.
    struct Case {
        std::uint8_t b12, b13, b14;
        int rideType, subType, frames, images;
    } cases[] = {
        {255, 36, 255, 36, 0, 2, 8}, {39, 255, 49, 49, 1, 1, 4}, {28, 255, 255, 28, 0, 1, 4},
        {50, 255, 255, 50, -1, 0, 0}, {255, 255, 255, 255, -1, 0, 0},
    };
    for (const Case& c : cases) {
        ObjectDataBuilder b(0);
        b.RecordByte(12, c.b12).RecordByte(13, c.b13).RecordByte(14, c.b14);
        // Twelve stored images are enough for the largest case, a two-frame shop with 1 preview
        // and 8 images.
        b.VariableData({0, 0, 0, 0, 0}).TaggedImages(12);
        auto o = Load(b);
        EXPECT_EQ(o->Data[12], c.rideType);
        EXPECT_EQ(o->Data[13], 255);
        EXPECT_EQ(o->Data[14], 255);
        EXPECT_EQ(o->SubType, c.subType) << c.rideType;
        EXPECT_EQ(o->NumFrames, c.frames) << c.rideType;
        EXPECT_EQ(o->NumImages, c.images) << c.rideType;
    }
}

TEST(ReadObject, EveryOpenableRideTypeSkipsItsPreviews)
{
    // For types 36 and 48 the first entry is 5, not 1: one preview is skipped, and then images 0
    // and 4 change places.
    struct Case {
        int rideType, subType, images, footprint, firstEntry;
    } cases[] = {
        {28, 0, 4, 1, 3}, {30, 0, 4, 1, 3}, {32, 0, 4, 1, 3}, {35, 0, 4, 1, 3}, {45, 0, 4, 1, 3},
        {36, 0, 8, 1, 5}, {48, 0, 8, 1, 5}, {39, 1, 4, 3, 3}, {49, 1, 4, 3, 3}, {71, 1, 4, 3, 3},
    };
    for (const Case& c : cases) {
        // Stores exactly what the type needs: 8 images with 1 preview make 9, 4 images with 3
        // previews make 7.
        auto o = Load(Shop(c.rideType, c.images == 8 ? 9 : 7));
        EXPECT_EQ(o->SubType, c.subType) << c.rideType;
        EXPECT_EQ(o->NumImages, c.images) << c.rideType;
        EXPECT_EQ(o->Footprint, c.footprint) << c.rideType;
        EXPECT_EQ(o->Images[0].Offset, c.firstEntry) << c.rideType;
    }
}

TEST(ReadObject, ShopSkipsItsThreePreviews)
{
    auto o = Load(Shop(28, 7));
    EXPECT_EQ(o->SubType, 0);
    EXPECT_EQ(o->NumImages, 4);
    EXPECT_EQ(o->Footprint, 1);
    EXPECT_FALSE(o->UsesViewImages());
    // Entries 0-2 are the previews, so images 0-3 come from entries 3-6.
    EXPECT_EQ(FileEntriesOf(*o, 4), Range(3, 4));
    // Tagged image i has colour i + 1 in its tile slot.
    EXPECT_EQ(o->ImagePixels[0][0][0], 4);
    EXPECT_EQ(o->ImagePixels[3][0][0], 7);
    // This counts the stored entries, previews included, unlike NumImages.
    EXPECT_EQ(o->NumImagesRead, 7);
}

TEST(ReadObject, TwoFrameShopKeepsOnePreviewAndExchangesViews)
{
    auto o = Load(Shop(36, 9));
    ASSERT_EQ(o->NumImages, 8);
    // File entries 1-8 are read as images 0-7; then 0<->4, 2<->6, 1<->7.
    EXPECT_EQ(FileEntriesOf(*o, 8), (std::vector<int>{5, 8, 7, 4, 1, 6, 3, 2}));
    // The pixels must change places together with the entries: image 0 has Offset 5 and therefore
    // colour 6.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(o->ImagePixels[static_cast<std::size_t>(i)][0][0], o->Images[static_cast<std::size_t>(i)].Offset + 1);
}

TEST(ReadObject, ShopListsAreKeptByteForByte)
{
    // Count 255 stands for 32 entries; a list length 255 is followed by a word.
    Bytes lists = {255};
    // 32 entries of 3 bytes each make the 96 bytes that the count 255 asks for.
    for (int i = 0; i < 96; ++i)
        lists.push_back(static_cast<std::uint8_t>(i));
    // Four lists: length 2 with 0xA and 0xB; length 255, then the word 3 (low byte first) with 1,
    // 2, 3; an empty list; length 1 with 7.
    lists.insert(lists.end(), {2, 0xA, 0xB, 255, 3, 0, 1, 2, 3, 0, 1, 0x7});
    ObjectDataBuilder b(0);
    b.RecordByte(12, 30).RecordByte(13, 255).RecordByte(14, 255).VariableData(lists).TaggedImages(7);
    auto o = Load(b);
    EXPECT_EQ(o->ExtraData.bytes(), lists);
    // The position is left behind the last byte, not at the start, so code that reads the lists
    // must rewind first.
    EXPECT_EQ(o->ExtraData.position(), static_cast<std::int64_t>(lists.size()));
    // The image table follows the lists directly, so the entries come out right only if the length
    // of the lists was worked out exactly.
    EXPECT_EQ(FileEntriesOf(*o, 4), Range(3, 4));
}

TEST(ReadObject, RideStaticImagesAreRaisedByTheFootprint)
{
    ObjectDataBuilder b(0);
    b.RecordByte(12, 39).RecordByte(13, 255).RecordByte(14, 255).VariableData({0, 0, 0, 0, 0});
    // Three previews and four views; every image is 3 x 2 pixels with a YOffset of 10.
    for (int i = 0; i < 7; ++i)
        b.SolidImage(Entry(3, 2, 0, 10), static_cast<std::uint8_t>(i + 1));
    auto o = Load(b);
    EXPECT_EQ(o->SubType, 1);
    EXPECT_EQ(o->Footprint, 3);
    EXPECT_EQ(o->TileRows, 3);
    EXPECT_EQ(o->TileCols, 3);
    ASSERT_EQ(o->NumImages, 4);
    EXPECT_TRUE(o->UsesViewImages());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(o->Images[static_cast<std::size_t>(i)].YOffset, 10 - 44);
        // Row 1, column 2 is the last pixel of the 3 x 2 image. Image i is file entry i + 3, whose
        // colour is i + 4.
        EXPECT_EQ(o->ViewPixels[static_cast<std::size_t>(i)][1][2], i + 4);
    }
    // The pixels of a ride go to the view slots, so the tile slots stay untouched.
    EXPECT_EQ(o->ImagePixels[0][0][0], 0);
}

TEST(ReadObject, AnimationFramesFollowTheRideTypesFileOrder)
{
    struct Case {
        int rideType;
        int images;
        std::vector<int> firstEntries; // file entries of editor images 0..n
    };
    // Ride type 8: 32 frames of 2 views stored view by view.
    std::vector<int> byView;
    // The editor order is frame by frame, while the file holds all 32 frames of view 0 before
    // those of view 1. The expected entries are therefore 3, 35, 4, 36, 5, 37, starting behind the
    // three previews.
    for (int g = 0; g < 3; ++g)
        for (int v = 0; v < 2; ++v)
            byView.push_back(3 + v * 32 + g);
    // Ride type 25: 32 frames of 4 views stored as pairs of views.
    std::vector<int> pairs;
    // Views 0 and 1 alternate in the first 64 entries, views 2 and 3 in the next 64. Frame 0 is 3,
    // 4, 67, 68 and frame 1 is 5, 6, 69, 70.
    for (int g = 0; g < 2; ++g)
        for (int v = 0; v < 4; ++v)
            pairs.push_back(3 + 2 * g + (v % 2) + (v / 2) * 64);
    // Ride type 12: one view, then 4 frames of 2 views in plain order.
    const Case cases[] = {{8, 64, byView}, {25, 128, pairs}, {12, 9, Range(3, 9)}};
    for (const Case& c : cases) {
        // The image counts are 32 * 2 = 64, 32 * 4 = 128 and 1 + 4 * 2 = 9; the 3 added here are
        // the previews.
        auto o = Load(Shop(c.rideType, 3 + c.images));
        ASSERT_EQ(o->NumImages, c.images) << c.rideType;
        EXPECT_EQ(FileEntriesOf(*o, static_cast<int>(c.firstEntries.size())), c.firstEntries) << c.rideType;
    }
}

TEST(ReadObject, AnimatedRideImagesAreRaisedBySixteenPerTile)
{
    // Ride type 47: footprint 3, a static frame and 18 animation frames of
    // 4 views, stored view by view; only the first 44 images have slots.
    ObjectDataBuilder b(0);
    b.RecordByte(12, 47).RecordByte(13, 255).RecordByte(14, 255).VariableData({0, 0, 0, 0, 0});
    // Three previews, 4 static images and 18 * 4 = 72 animation images. A 1 x 1 image takes a
    // one-byte record, so Offset is again the entry number.
    for (int i = 0; i < 3 + 76; ++i)
        b.SolidImage(Entry(1, 1, 0, 100), static_cast<std::uint8_t>(1 + i % 200));
    auto o = Load(b);
    EXPECT_EQ(o->SubType, 2);
    ASSERT_EQ(o->NumImages, 76);
    // A footprint of 3 raises the images by 32, two steps of 16. The second check shows that
    // images without a pixel slot are raised too.
    EXPECT_EQ(o->Images[0].YOffset, 100 - 32);
    EXPECT_EQ(o->Images[75].YOffset, 100 - 32);
    // Image 4 + g * 4 + v is file entry 3 + 4 + v * 18 + g.
    EXPECT_EQ(o->Images[4 + 4 * 2 + 1].Offset, 3 + 4 + 18 + 2);
    // Image 43 is the last with a slot. It is frame 9, view 3, so it comes from entry 3 + 4 + 3 *
    // 18 + 9 = 70 and has colour 71.
    EXPECT_EQ(o->ViewPixels[43][0][0], o->Images[43].Offset + 1);
}

TEST(ReadObject, LayoutsBeyondTheImageTableAreRefused)
{
    // Ride type 41 has 88 static frames of 4 views; ride type 37 has 128
    // animation frames of 4 views.
    for (int rideType : {41, 37}) {
        // The layout alone asks for 88 * 4 = 352 and 128 * 4 = 512 images, so both types are
        // refused although the file stores just 40.
        auto o = NewObject();
        EXPECT_EQ(LoadError(Shop(rideType, 40), *o),
                  "This object has more images than the editor can hold (at most 256).")
            << rideType;
        // A refused object holds no images.
        EXPECT_EQ(o->NumImages, 0);
    }
}

// ---- small scenery -------------------------------------------------------

TEST(ReadObject, SmallScenerySubTypesFromTheFlagBits)
{
    // The last case sets several bits at once: 0x10 in byte 6 with 0x20 in byte 7 gives subtype 6,
    // even though the bits for subtypes 3 and 1 are set too.
    struct Case {
        std::uint8_t b6, b7;
        int subType, frames, views, animFrames, animViews;
    } cases[] = {
        {0x00, 0x00, 0, 1, 4, 0, 0},  {0x00, 0x02, 1, 2, 4, 0, 0},   {0x20, 0x00, 3, 3, 4, 0, 0},
        {0x10, 0x00, 2, 1, 4, 1, 4},  {0x10, 0x08, 4, 1, 4, 16, 1},  {0x10, 0x10, 5, 2, 4, 32, 1},
        {0x10, 0x20, 6, 2, 4, 108, 1}, {0x10, 0x40, 7, 0, 0, 16, 1}, {0x30, 0x22, 6, 2, 4, 108, 1},
    };
    for (const Case& c : cases) {
        ObjectDataBuilder b(1);
        // Subtype 6 needs the most images: 2 * 4 static ones and 108 of the animation, 116 in all.
        b.RecordByte(6, c.b6).RecordByte(7, c.b7).TaggedImages(8 + 108);
        auto o = Load(b);
        EXPECT_EQ(o->SubType, c.subType);
        EXPECT_EQ(o->NumFrames, c.frames) << c.subType;
        EXPECT_EQ(o->NumViews, c.views) << c.subType;
        EXPECT_EQ(o->NumAnimViews, c.animViews) << c.subType;
        // Subtype 2 takes its number of animation frames from the stored image count, so the fixed
        // counts of the table do not apply. The next tests cover it.
        if (c.subType != 2) {
            EXPECT_EQ(o->NumAnimFrames, c.animFrames) << c.subType;
            EXPECT_EQ(o->NumImages, c.frames * c.views + c.animFrames * c.animViews) << c.subType;
            EXPECT_EQ(FileEntriesOf(*o, o->NumImages), Range(0, o->NumImages)) << c.subType;
        }
        EXPECT_FALSE(o->UsesViewImages());
    }
}

TEST(ReadObject, AnimatedSmallSceneryStartsItsFramesByTheFlagBits)
{
    // Twelve stored images; record byte 8 bits 0x01 and 0x20 choose where the
    // static frame and the animation come from.
    struct Case {
        std::uint8_t b8;
        int animFrames;
        std::vector<int> entries;
    } cases[] = {
        {0x00, 3, Cat(Range(0, 4), Range(0, 12))},
        {0x01, 2, Cat(Range(4, 4), Range(4, 8))},
        {0x20, 2, Range(0, 12)},
    };
    for (const Case& c : cases) {
        ObjectDataBuilder b(1);
        b.RecordByte(6, 0x10).RecordByte(8, c.b8).TaggedImages(12);
        auto o = Load(b);
        EXPECT_EQ(o->SubType, 2);
        EXPECT_EQ(o->NumAnimFrames, c.animFrames) << int(c.b8);
        ASSERT_EQ(o->NumImages, static_cast<int>(c.entries.size())) << int(c.b8);
        EXPECT_EQ(FileEntriesOf(*o, o->NumImages), c.entries) << int(c.b8);
        EXPECT_EQ(o->ImagePixels[0][0][0], c.entries[0] + 1);
    }
}

TEST(ReadObject, AnimatedSmallSceneryOfFewerThanFourImagesHasNoAnimationOfItsOwn)
{
    // A stored count of 0-3 gives no animation frame of its own; the 8
    // entries behind the count are there so that every layout reads whole.
    struct Case {
        std::uint8_t b8;
        int animFrames;
    } cases[] = {{0x00, 1}, {0x01, 0}, {0x20, 0}};
    for (const Case& c : cases) {
        for (std::uint32_t stored = 0; stored < 4; ++stored) {
            SCOPED_TRACE(testing::Message() << "byte 8 " << int(c.b8) << ", " << stored << " stored");
            ObjectDataBuilder b(1);
            // ImageCount comes after TaggedImages and changes only the stored number: the file may
            // say 2 while 8 entries follow.
            b.RecordByte(6, 0x10).RecordByte(8, c.b8).TaggedImages(8).ImageCount(stored);
            auto o = Load(b);
            EXPECT_EQ(o->NumAnimFrames, c.animFrames);
            // With byte 8 at zero this is 8, because one animation frame remains; in the other two
            // cases it is the static frame's 4.
            EXPECT_EQ(o->NumImages, 4 + 4 * c.animFrames);
        }
    }
}

TEST(ReadObject, AnimatedSmallSceneryUpToTheImageTable)
{
    // 252 stored images fill the table exactly (static frame again as the
    // first animation frame); 256 would need 260 entries.
    ObjectDataBuilder fits(1);
    fits.RecordByte(6, 0x10).TaggedImages(252);
    auto o = Load(fits);
    EXPECT_EQ(o->NumImages, 256);
    // Behind the static frame, image i is entry i - 4, so the last image, 255, is entry 251.
    EXPECT_EQ(o->Images[255].Offset, 251);

    ObjectDataBuilder tooMany(1);
    tooMany.RecordByte(6, 0x10).TaggedImages(256);
    auto o2 = NewObject();
    EXPECT_EQ(LoadError(tooMany, *o2), "This object has more images than the editor can hold (at most 256).");
}

TEST(ReadObject, AnimationSequenceIsKeptWithItsEndMark)
{
    ObjectDataBuilder b(1);
    // Bit 0x80 of byte 7 announces the sequence, which runs up to and including 255. The images
    // start right behind that byte.
    b.RecordByte(7, 0x80).VariableData({0, 1, 2, 255}).TaggedImages(4);
    auto o = Load(b);
    EXPECT_EQ(o->ExtraData.bytes(), (Bytes{0, 1, 2, 255}));
    EXPECT_EQ(FileEntriesOf(*o, 4), Range(0, 4));

    // Without the sequence bit nothing is taken as variable data.
    ObjectDataBuilder plain(1);
    plain.TaggedImages(4);
    auto o2 = NewObject();
    // A leftover byte shows whether ExtraData is emptied when the new file brings none.
    o2->ExtraData.writeU8(9);
    Load(*o2, plain);
    EXPECT_EQ(o2->ExtraData.size(), 0);
}

// The editor holds 128 steps: a longer sequence would be saved back cut, so
// it is refused, also when its end mark is missing.
TEST(ReadObject, SequencesBeyond128StepsAreRefused)
{
    const std::string tooLong = "This object has an animation sequence longer than the editor can hold (at most 128 steps).";
    struct Case {
        const char* what;
        std::size_t steps;
        bool endMark;
        std::string error; // empty: read whole
    } cases[] = {
        {"128 steps", 128, true, ""},
        {"129 steps", 129, true, tooLong},
        {"100,000 steps", 100000, true, tooLong},
        {"129 bytes, no end mark", 129, false, tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes sequence(c.steps);
        for (std::size_t i = 0; i < sequence.size(); ++i)
            sequence[i] = static_cast<std::uint8_t>(i % 200);
        if (c.endMark)
            sequence.push_back(255);
        ObjectDataBuilder b(1);
        b.RecordByte(7, 0x80).VariableData(sequence).TaggedImages(4);
        auto o = NewObject();
        EXPECT_EQ(LoadError(b, *o), c.error);
        if (c.error.empty()) {
            EXPECT_EQ(o->ExtraData.bytes(), sequence);
            EXPECT_EQ(FileEntriesOf(*o, 4), Range(0, 4));
        } else {
            EXPECT_EQ(o->NumImages, 0);
        }
    }
}

TEST(ReadObject, SequenceWithoutEndMarkEndsWithTheData)
{
    ObjectDataBuilder b(1);
    // The file ends behind the 5. Reading the sequence stops there without an error; the error
    // comes from the image section, which can no longer be read, and the bytes already taken
    // remain.
    b.RecordByte(7, 0x80).VariableData({3, 4, 5}).NoImageSection();
    auto o = NewObject();
    EXPECT_EQ(LoadError(b, *o), "Stream read error");
    EXPECT_EQ(o->ExtraData.bytes(), (Bytes{3, 4, 5}));
}

// ---- images and slots ----------------------------------------------------

// Cutting an image to its slot would save it back cut: such a file is
// refused, and the object keeps no images. Negative sizes are empty images.
TEST(ReadObject, ImagesLargerThanTheirSlotAreRefused)
{
    const std::string tooLargeTile = "This object has an image larger than the editor can hold (64 x 300 pixels).";
    const std::string tooLargeView = "This object has an image larger than the editor can hold (512 x 500 pixels).";
    struct Case {
        const char* what;
        // Static rides use the view slots of 512 x 500 pixels, small scenery the tile slots of 64
        // x 300.
        bool ride; // a static ride's view slot, else a small scenery's tile slot
        // The entry of 32767 x 32767 has no pixel data, yet the error is about its size and not
        // about the stream: the size is judged before any pixels are needed.
        TImageEntry entry;
        Bytes record;
        std::string error; // empty: read
    } cases[] = {
        {"tile slot, 64 x 300 fits", false, Entry(64, 300), SolidPlainRecord(64, 300, 7), ""},
        {"tile slot, 65 wide", false, Entry(65, 1), SolidPlainRecord(65, 1, 7), tooLargeTile},
        {"tile slot, 301 high, compacted", false, Entry(2, 301, 0, 0, sprites::CompactedRows),
         CompactedRecord(301, 0, 2, 7), tooLargeTile},
        {"tile slot, huge entry without data", false, Entry(32767, 32767, 0, 0, 7), {}, tooLargeTile},
        {"tile slot, negative width", false, Entry(-5, 400), {}, ""},
        {"tile slot, negative height", false, Entry(100, -1, 0, 0, sprites::CompactedRows), {}, ""},
        {"view slot, 512 x 500 fits", true, Entry(512, 500, 0, 0, sprites::CompactedRows), CompactedRecord(500, 0, 1, 7),
         ""},
        {"view slot, 513 wide", true, Entry(513, 2, 0, 0, sprites::CompactedRows), CompactedRecord(2, 0, 100, 9),
         tooLargeView},
        {"view slot, 501 high", true, Entry(1, 501), SolidPlainRecord(1, 501, 9), tooLargeView},
        {"view slot, negative size", true, Entry(-512, -500), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectDataBuilder b(c.ride ? 0 : 1);
        if (c.ride) {
            // Ride type 39 skips three previews, so the image under test becomes image 0 here just
            // as it does for small scenery. The three tagged images added later complete the four
            // views.
            b.RecordByte(12, 39).RecordByte(13, 255).RecordByte(14, 255).VariableData({0, 0, 0, 0, 0});
            b.TaggedImages(3);
        }
        b.Image(c.entry, c.record).TaggedImages(3);
        auto o = NewObject();
        // A slot of an empty image keeps what it held.
        o->ImagePixels[0][0][0] = 42;
        o->ViewPixels[0][0][0] = 42;
        EXPECT_EQ(LoadError(b, *o), c.error);
        if (!c.error.empty()) {
            EXPECT_EQ(o->NumImages, 0);
            continue;
        }
        ASSERT_EQ(o->NumImages, 4);
        // A negative size is stored as read, not set to 0, so code that uses Width or Height must
        // allow for it.
        EXPECT_EQ(o->Images[0].Width, c.entry.Width);
        EXPECT_EQ(o->Images[0].Height, c.entry.Height);
        const std::uint8_t first = c.ride ? o->ViewPixels[0][0][0] : o->ImagePixels[0][0][0];
        EXPECT_EQ(first, c.record.empty() ? 42 : 7);
        if (!c.record.empty()) {
            // Looks at the far edge of the largest image that fits. The compacted view image has
            // one pixel per row, so its last pixel is in column 0 of row 499; the 64 x 300 tile
            // image ends at row 299, column 63.
            const std::uint8_t last = c.ride ? o->ViewPixels[0][499][0] : o->ImagePixels[0][299][63];
            EXPECT_EQ(last, 7);
        }
    }
}

TEST(ReadObject, CompactedImagesDecodeIntoTheirSlot)
{
    ObjectDataBuilder b(1);
    // Each of the 3 rows holds one run of 2 pixels, starting at column 4, in an image 10 pixels
    // wide.
    b.Image(Entry(10, 3, 1, 2, sprites::CompactedRows), CompactedRecord(3, 4, 2, 77)).TaggedImages(3);
    auto o = Load(b);
    EXPECT_EQ(o->Images[0].Width, 10);
    EXPECT_EQ(o->ImagePixels[0][2][4], 77);
    EXPECT_EQ(o->ImagePixels[0][2][5], 77);
    // Columns outside the run are transparent and stay 0.
    EXPECT_EQ(o->ImagePixels[0][2][3], 0);
}

// Compacted rows hold no white: a damaged record's white is read as
// transparent, as saving would write it; plain rows keep theirs.
TEST(ReadObject, WhiteInCompactedRecordsIsTransparent)
{
    ObjectDataBuilder b(1);
    b.Image(Entry(4, 2, 0, 0, sprites::CompactedRows), CompactedRecord(2, 1, 2, 255))
        .Image(Entry(2, 1), PlainRecord({{255, 9}}))
        .TaggedImages(2);
    auto o = Load(b);
    EXPECT_EQ(o->ImagePixels[0][1][1], 0);
    EXPECT_EQ(o->ImagePixels[0][1][2], 0);
    EXPECT_EQ(o->ImagePixels[1][0][0], 255);
    EXPECT_EQ(o->ImagePixels[1][0][1], 9);
}

// ---- large scenery -------------------------------------------------------

ObjectDataBuilder LargeScenery(const Bytes& tiles, int tileCount)
{
    // Expects tile entries without the end mark, which is added here. The file then holds four
    // previews and four images per tile, one for each view; tileCount must match the tiles given,
    // or images and tiles no longer agree.
    ObjectDataBuilder b(2);
    Bytes data = tiles;
    const Bytes end = TileListEnd();
    data.insert(data.end(), end.begin(), end.end());
    b.VariableData(data);
    // The previews get colours from 200 up, so a preview taken for a tile image would stand out.
    b.TaggedImages(4, 200); // previews
    b.TaggedImages(4 * tileCount);
    return b;
}

TEST(ReadObject, LargeSceneryLayoutIsNormalisedToRowZero)
{
    // Four tiles at rows -1 and 0; the tile at x -16 counts as row 0.
    Bytes tiles;
    // Rows are -1, -1, 0 and 0, since -16 / 32 rounds toward zero, and all move down by one. The
    // upper four bits of the last argument become the grid value: 0x10 gives 1, 0x80 gives 8.
    for (const Bytes& t : {TileEntry(-32, 0, 0, 0, 0x10), TileEntry(-32, 32, 0, 0, 0x20),
                           TileEntry(0, 0, 0, 0, 0x40), TileEntry(-16, 32, 0, 0, 0x80)})
        tiles.insert(tiles.end(), t.begin(), t.end());
    auto o = NewObject();
    // A fill value other than 0 shows that the grid is cleared before the tiles are entered.
    o->TileGrid.fill(0xEE);
    Load(*o, LargeScenery(tiles, 4));
    EXPECT_EQ(o->NumTiles, 4);
    EXPECT_EQ(o->TileRows, 2);
    EXPECT_EQ(o->TileCols, 2);
    EXPECT_EQ(o->Footprint, 2);
    // Tile (r, c) is grid byte (r + 1) * 8 + (c + 1).
    EXPECT_EQ(o->TileGrid[9], 1);
    EXPECT_EQ(o->TileGrid[10], 2);
    EXPECT_EQ(o->TileGrid[17], 4);
    EXPECT_EQ(o->TileGrid[18], 8);
    std::set<int> others;
    // Bytes 1 and 2 are where the two tiles of row -1 fall by the formula before the move: (-1 +
    // 1) * 8 + 1 = 1, then 2. No value is expected of them here.
    for (int i = 0; i < 64; ++i)
        if (i != 9 && i != 10 && i != 17 && i != 18 && i != 1 && i != 2)
            others.insert(o->TileGrid[static_cast<std::size_t>(i)]);
    EXPECT_EQ(others, std::set<int>{0});
    // The file holds 16 tile images, but the object keeps one composed image per view.
    EXPECT_EQ(o->NumImages, 4);
    EXPECT_TRUE(o->UsesViewImages());
}

TEST(ReadObject, LargeSceneryLayoutMovesRightForColumnMinusOne)
{
    Bytes tiles;
    for (const Bytes& t : {TileEntry(0, -32, 0, 0, 0x30), TileEntry(0, 0, 0, 0, 0x50)})
        tiles.insert(tiles.end(), t.begin(), t.end());
    auto o = Load(LargeScenery(tiles, 2));
    EXPECT_EQ(o->TileRows, 1);
    EXPECT_EQ(o->TileCols, 2);
    // Columns -1 and 0 become 0 and 1, so the first tile is at grid byte 9.
    EXPECT_EQ(o->TileGrid[9], 3);
    EXPECT_EQ(o->TileGrid[10], 5);
}

TEST(ReadObject, LargeSceneryInteriorTilesAreFull)
{
    // 3 rows x 5 columns with empty quadrant masks.
    Bytes tiles;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const Bytes t = TileEntry(static_cast<std::int16_t>(32 * r), static_cast<std::int16_t>(32 * c));
            tiles.insert(tiles.end(), t.begin(), t.end());
        }
    auto o = Load(LargeScenery(tiles, 15));
    // The footprint is the larger of the two dimensions, here 5 columns against 3 rows.
    EXPECT_EQ(o->Footprint, 5);
    for (int i = 0; i < 64; ++i) {
        // Only row 1, columns 1 to 3 have neighbours on all sides: (1 + 1) * 8 + 2 = 18 up to 20.
        // They get 15, all four quadrants, while edge tiles keep their empty mask.
        const bool interior = i == 18 || i == 19 || i == 20;
        EXPECT_EQ(o->TileGrid[static_cast<std::size_t>(i)], interior ? 15 : 0) << i;
    }
}

TEST(ReadObject, LargeSceneryClearanceIsTheTallestTile)
{
    Bytes tiles;
    // The third argument is the height of the tile, counted in steps of 16, and the fourth its
    // clearance, in steps of 8: 32 / 16 + 40 / 8 = 7, 80 / 8 = 10, 160 / 16 + 8 / 8 = 11.
    for (const Bytes& t : {TileEntry(0, 0, 32, 40), TileEntry(0, 32, 0, 80), TileEntry(32, 0, 160, 8)})
        tiles.insert(tiles.end(), t.begin(), t.end());
    auto o = Load(LargeScenery(tiles, 3));
    // max(2 + 5, 0 + 10, 10 + 1)
    EXPECT_EQ(o->Clearance, 11);
}

TEST(ReadObject, LargeSceneryWithoutTilesHasFourEmptyViews)
{
    auto o = NewObject();
    o->ViewPixels[2][100][100] = 5;
    Load(*o, LargeScenery({}, 0));
    EXPECT_EQ(o->NumTiles, 0);
    EXPECT_EQ(o->TileRows, 1);
    EXPECT_EQ(o->TileCols, 1);
    EXPECT_EQ(o->Footprint, 1);
    ASSERT_EQ(o->NumImages, 4);
    for (int v = 0; v < 4; ++v) {
        const TImageEntry& e = o->Images[static_cast<std::size_t>(v)];
        // With no tile pasted, the view has negative sizes and so counts as an empty image.
        EXPECT_EQ(e.Width, -512);
        EXPECT_EQ(e.Height, -500);
        EXPECT_EQ(e.XOffset, 512 - 32);
        EXPECT_EQ(e.YOffset, 32);
    }
    // Composing clears the slot even when nothing is drawn, unlike an empty image read directly,
    // which leaves its slot as it was.
    EXPECT_EQ(o->ViewPixels[2][100][100], 0);
}

TEST(ReadObject, LargeScenery3DTextIsKeptWithItsGlyphs)
{
    ObjectDataBuilder b(2);
    b.RecordByte(7, 0x04);
    Bytes data(1038, 0x33);
    const Bytes tile = TileEntry(0, 0);
    data.insert(data.end(), tile.begin(), tile.end());
    data.push_back(0xFF);
    data.push_back(0xFF);
    b.VariableData(data);
    b.TaggedImages(4 + 178 + 4);
    auto o = NewObject();
    o->TextGlyphs.resize(3); // an earlier object's
    Load(*o, b);
    EXPECT_EQ(o->ExtraData.bytes(), data);
    EXPECT_EQ(o->NumTiles, 1);
    // The glyphs are entries 4-181, each with its one-byte record; their
    // offsets count from the first glyph record.
    ASSERT_EQ(o->TextGlyphs.size(), 178u);
    EXPECT_EQ(o->TextGlyphData.size(), 178u);
    for (int g = 0; g < 178; ++g) {
        EXPECT_EQ(o->TextGlyphs[static_cast<std::size_t>(g)].Entry.Offset, g);
        EXPECT_EQ(o->TextGlyphRecord(static_cast<std::size_t>(g)), Bytes{static_cast<std::uint8_t>(5 + g)});
    }
    // The composed views keep the Offset of the tile entry read into them.
    EXPECT_EQ(FileEntriesOf(*o, 4), Range(182, 4));

    // Another object lets go of them.
    ObjectDataBuilder plain(2);
    plain.VariableData(TileListEnd()).TaggedImages(4);
    Load(*o, plain);
    EXPECT_TRUE(o->TextGlyphs.empty());
    EXPECT_TRUE(o->TextGlyphData.empty());

    // A glyph record cut off by the end of the data is damage.
    ObjectDataBuilder cut(2);
    TImageEntry beyond = Entry(2, 2);
    beyond.Offset = 100000;
    cut.RecordByte(7, 0x04).VariableData(data).TaggedImages(4 + 177).RawEntry(beyond).TaggedImages(4);
    EXPECT_EQ(LoadError(cut, *o), "Stream read error");
}

TEST(ReadObject, LargeSceneryBeyondTheTileGridIsRefused)
{
    struct Case {
        // Taken singly, -1 and 6 are accepted, while -2 and 7 lie outside. Together, -1 and 6 span
        // 8 rows or columns, which no longer fit after the move to zero and give the other
        // message.
        std::vector<std::pair<int, int>> positions; // row, column
        std::string message;
    } cases[] = {
        {{{0, 7}}, "This large scenery object has a tile outside the 7 x 7 tile layout."},
        {{{-2, 0}}, "This large scenery object has a tile outside the 7 x 7 tile layout."},
        {{{-1, 0}, {6, 0}}, "This large scenery object is larger than 7 x 7 tiles."},
        {{{0, -1}, {0, 6}}, "This large scenery object is larger than 7 x 7 tiles."},
    };
    for (const Case& c : cases) {
        Bytes tiles;
        for (auto [r, col] : c.positions) {
            const Bytes t = TileEntry(static_cast<std::int16_t>(32 * r), static_cast<std::int16_t>(32 * col));
            tiles.insert(tiles.end(), t.begin(), t.end());
        }
        auto o = NewObject();
        o->NumImages = 200; // an earlier object's
        EXPECT_EQ(LoadError(LargeScenery(tiles, static_cast<int>(c.positions.size())), *o), c.message);
        // Refused: no images, and a footprint within the tile grid.
        EXPECT_EQ(o->NumImages, 0);
        // Even after a refusal the dimensions must stay in range, because they may still be used
        // to index the tile grid.
        EXPECT_LE(o->TileRows, MaxTileRows);
        EXPECT_LE(o->TileCols, MaxTileCols);
        EXPECT_LE(o->Footprint, MaxTileRows);
    }

    // 49 tiles fit (7 x 7), a 50th does not.
    Bytes tiles;
    // Tile 49 falls on row 0, column 0 again, so it lies inside the layout and only the number of
    // tiles is too large.
    for (int i = 0; i < 50; ++i) {
        const Bytes t = TileEntry(static_cast<std::int16_t>(32 * (i % 7)), static_cast<std::int16_t>(32 * (i / 7 % 7)));
        tiles.insert(tiles.end(), t.begin(), t.end());
    }
    Bytes first49(tiles.begin(), tiles.begin() + 49 * TileEntrySize);
    auto ok = Load(LargeScenery(first49, 49));
    EXPECT_EQ(ok->NumTiles, 49);
    EXPECT_EQ(ok->Footprint, 7);
    auto o = NewObject();
    EXPECT_EQ(LoadError(LargeScenery(tiles, 50), *o), "This large scenery object has more than 49 tiles.");
    // The count stops at the limit and does not take the stored 50.
    EXPECT_EQ(o->NumTiles, 49);
    EXPECT_EQ(o->NumImages, 0);
}

TEST(ReadObject, LargeSceneryTilesComposeIntoViews)
{
    // A 2 x 2 layout; the 1 x 1 image of tile t in view v has colour
    // 10 * (t + 1) + v. Tile list order: (0,0), (0,1), (1,0), (1,1).
    ObjectDataBuilder b(2);
    Bytes data;
    for (const Bytes& t : {TileEntry(0, 0), TileEntry(0, 32), TileEntry(32, 0), TileEntry(32, 32), TileListEnd()})
        data.insert(data.end(), t.begin(), t.end());
    b.VariableData(data).TaggedImages(4, 200);
    for (int t = 0; t < 4; ++t)
        for (int v = 0; v < 4; ++v)
            b.SolidImage(Entry(1, 1), static_cast<std::uint8_t>(10 * (t + 1) + v));
    auto o = Load(b);
    ASSERT_EQ(o->NumImages, 4);

    // Each view is a diamond: top (32, 0), left (0, 16), right (64, 16),
    // bottom (32, 32); which tile lies where turns with the view.
    struct Corners {
        int top, left, right, bottom; // tile numbers
    } corners[] = {{0, 2, 1, 3}, {2, 3, 0, 1}, {3, 1, 2, 0}, {1, 0, 3, 2}};
    for (int v = 0; v < 4; ++v) {
        const TImageEntry& e = o->Images[static_cast<std::size_t>(v)];
        // Going one tile on moves the image by 32 columns and 16 rows, so the pixels span columns
        // 0-64 and rows 0-32: 65 x 33.
        EXPECT_EQ(e.Width, 65) << v;
        EXPECT_EQ(e.Height, 33) << v;
        EXPECT_EQ(e.XOffset, -32) << v;
        EXPECT_EQ(e.YOffset, -32) << v;
        const ViewSlot& view = o->ViewPixels[static_cast<std::size_t>(v)];
        const Corners& c = corners[v];
        // In view 1, for example, tile 2 is on top, with colour 10 * 3 + 1 = 31.
        EXPECT_EQ(view[0][32], 10 * (c.top + 1) + v) << v;
        EXPECT_EQ(view[16][0], 10 * (c.left + 1) + v) << v;
        EXPECT_EQ(view[16][64], 10 * (c.right + 1) + v) << v;
        EXPECT_EQ(view[32][32], 10 * (c.bottom + 1) + v) << v;
    }
}

TEST(ReadObject, LargeSceneryLaterTilesCoverInFrontViewsAndHeightLifts)
{
    // Two tiles at the same place: views 0 and 1 show the later one, views 2
    // and 3 the earlier one. A third tile 32 units higher lands 32 rows up.
    ObjectDataBuilder b(2);
    Bytes data;
    for (const Bytes& t : {TileEntry(0, 0), TileEntry(0, 0), TileEntry(0, 0, 32), TileListEnd()})
        data.insert(data.end(), t.begin(), t.end());
    b.VariableData(data).TaggedImages(4, 200);
    for (int t = 0; t < 3; ++t)
        for (int v = 0; v < 4; ++v)
            b.SolidImage(Entry(1, 1, 0, 0), static_cast<std::uint8_t>(10 * (t + 1) + v));
    auto o = Load(b);
    for (int v = 0; v < 4; ++v) {
        const TImageEntry& e = o->Images[static_cast<std::size_t>(v)];
        // The raised tile is in row 0 and the two others in row 32, which makes 33 rows.
        EXPECT_EQ(e.Height, 33) << v;
        EXPECT_EQ(e.YOffset, -32) << v;
        EXPECT_EQ(o->ViewPixels[static_cast<std::size_t>(v)][0][0], 30 + v) << v;
        // Tiles are pasted in the opposite order in views 2 and 3, so the pixel is 20 in view 0
        // but 12 in view 2.
        EXPECT_EQ(o->ViewPixels[static_cast<std::size_t>(v)][32][0], (v < 2 ? 20 : 10) + v) << v;
    }
}

// ---- walls, banners, paths, path additions, park entrances ---------------

TEST(ReadObject, WallSubTypesAndTheirSlopedImages)
{
    struct Case {
        std::uint8_t b7, b9;
        int subType;
        std::vector<int> entries;
    } cases[] = {
        {0x00, 0x00, 0, Range(0, 2)},
        {0x08, 0x00, 0, Cat(Range(0, 2), Range(6, 2))}, // two-sided: sloped images between the frames
        {0x0C, 0x00, 0, Cat(Range(0, 2), Range(6, 2))}, // the same on flat land
        {0x02, 0x00, 1, Cat(Range(0, 2), Range(6, 2))},
        {0x06, 0x00, 1, Range(0, 4)},                   // glass for flat land only
        {0x00, 0x10, 2, Range(0, 16)},
        {0x04, 0x10, 2, Range(0, 16)},
        {0x10, 0x00, 3, Range(0, 36)}, // a door for slopes too: its opening follows the closed frame
        {0x14, 0x00, 3, Range(0, 36)},
        {0x1C, 0x00, 3, Range(0, 36)},
    };
    for (const Case& c : cases) {
        ObjectDataBuilder b(3);
        b.RecordByte(7, c.b7).RecordByte(9, c.b9).TaggedImages(40);
        auto o = Load(b);
        EXPECT_EQ(o->SubType, c.subType) << int(c.b7);
        ASSERT_EQ(o->NumImages, static_cast<int>(c.entries.size())) << int(c.b7);
        EXPECT_EQ(FileEntriesOf(*o, o->NumImages), c.entries) << int(c.b7);
    }
}

TEST(ReadObject, BannerEntriesInterleaveTheTwoFrames)
{
    ObjectDataBuilder b(4);
    b.TaggedImages(8);
    auto o = Load(b);
    ASSERT_EQ(o->NumImages, 8);
    // File entries 0-7 become images 0, 4, 1, 5, 2, 6, 3, 7.
    EXPECT_EQ(FileEntriesOf(*o, 8), (std::vector<int>{0, 2, 4, 6, 1, 3, 5, 7}));
    // Image 4 opens the second frame and comes from file entry 1, so its colour is 2.
    EXPECT_EQ(o->ImagePixels[4][0][0], 2);
}

TEST(ReadObject, PathImageCountsAndTheTwoFixedOffsets)
{
    // Byte 11 adds 19 images to either subtype: 168 + 19 = 187 and 146 + 19 = 165.
    struct Case {
        std::uint8_t subType, b11;
        int images;
    } cases[] = {{0, 0, 168}, {0, 1, 187}, {1, 0, 146}, {1, 1, 165}, {2, 0, 0}};
    for (const Case& c : cases) {
        ObjectDataBuilder b(5);
        b.RecordByte(10, c.subType).RecordByte(11, c.b11);
        for (int i = 0; i < 187; ++i)
            b.SolidImage(Entry(1, 1, 5, 6), 1);
        auto o = Load(b);
        EXPECT_EQ(o->NumImages, c.images);
        // Both offsets are set to fixed values whatever the file holds, here 5 and 6, and even for
        // subtype 2, which counts no images.
        EXPECT_EQ(o->Images[71].XOffset, -22);
        EXPECT_EQ(o->Images[72].YOffset, -2);
    }
    ObjectDataBuilder b(5);
    b.TaggedImages(168);
    auto o = Load(b);
    // The neighbouring entries must keep the offsets they were stored with.
    EXPECT_EQ(o->Images[70].XOffset, 0);
    EXPECT_EQ(o->Images[73].YOffset, 0);
}

TEST(ReadObject, PathAdditionOffsetsMoveByViewAndSubType)
{
    struct Case {
        std::uint8_t subType, b6;
        int frames;
        // Indexed by view. In subtype 0, view 2 moves from (100, 200) to (86, 223).
        int dx[4], dy[4];
    } cases[] = {
        {0, 0x04, 2, {14, 14, -14, -14}, {8, 23, 23, 8}},
        {0, 0x00, 1, {14, 14, -14, -14}, {8, 23, 23, 8}},
        {1, 0x00, 3, {9, 9, -9, -9}, {11, 20, 20, 11}},
        {2, 0x00, 2, {9, 9, -9, -9}, {11, 20, 20, 11}},
        {3, 0x00, 1, {0, 0, 0, 0}, {1, 1, 0, 1}},
        {5, 0x00, 1, {0, 0, 0, 0}, {14, 17, 17, 14}},
    };
    for (const Case& c : cases) {
        ObjectDataBuilder b(6);
        b.RecordByte(8, c.subType).RecordByte(6, c.b6);
        // One preview and up to 3 frames of 4 views make 13 images.
        for (int i = 0; i < 13; ++i)
            b.SolidImage(Entry(1, 1, 100, 200), static_cast<std::uint8_t>(i + 1));
        auto o = Load(b);
        ASSERT_EQ(o->NumImages, 4 * c.frames) << int(c.subType);
        for (int i = 0; i < o->NumImages; ++i) {
            const TImageEntry& e = o->Images[static_cast<std::size_t>(i)];
            EXPECT_EQ(e.Offset, i + 1) << "preview skipped";
            EXPECT_EQ(e.XOffset, 100 + c.dx[i % 4]) << int(c.subType) << " " << i;
            EXPECT_EQ(e.YOffset, 200 + c.dy[i % 4]) << int(c.subType) << " " << i;
        }
    }
}

TEST(ReadObject, ParkEntranceComposesMiddleAndSideTiles)
{
    // File entries 3v, 3v + 1, 3v + 2 are the middle, first and third tile
    // of view v; each is one pixel of colour entry + 2 (a pixel of colour 1
    // at (0, 0) would be the empty tile image, which is not pasted).
    ObjectDataBuilder b(8);
    b.TaggedImages(12, 2);
    auto o = NewObject();
    o->TileGrid.fill(0x77);
    // Set beforehand because loading a park entrance must switch it off.
    o->AutoWalls = true;
    Load(*o, b);
    EXPECT_EQ(o->NumImages, 8);
    EXPECT_EQ(o->NumTiles, 3);
    EXPECT_EQ(o->Footprint, 3);
    EXPECT_EQ(o->TileRows, 1);
    EXPECT_EQ(o->TileCols, 3);
    EXPECT_EQ(o->Clearance, 96);
    EXPECT_FALSE(o->AutoWalls);
    // The three tiles take (0 + 1) * 8 + 1 = 9 up to 11, all quadrants set. Unlike large scenery,
    // the rest of the grid is not cleared.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(o->TileGrid[static_cast<std::size_t>(i)], i >= 9 && i <= 11 ? 255 : 0x77) << i;

    // Collects the colours other than 0, the transparent background, within the size given by the
    // image entry.
    auto coloursOf = [&o](int view) {
        std::set<int> colours;
        const TImageEntry& e = o->Images[static_cast<std::size_t>(view)];
        const ViewSlot& pixels = o->ViewPixels[static_cast<std::size_t>(view)];
        for (int r = 0; r < e.Height; ++r)
            for (int c = 0; c < e.Width; ++c)
                if (int p = pixels[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                    colours.insert(p);
        return colours;
    };
    for (int v = 0; v < 4; ++v) {
        // Images 4-7 hold the middle tile alone, images 0-3 the two side tiles together. For view
        // 1 that is colour 5 in image 5, and colours 6 and 7 in image 1.
        EXPECT_EQ(coloursOf(4 + v), (std::set<int>{3 * v + 2})) << v;
        EXPECT_EQ(coloursOf(v), (std::set<int>{3 * v + 3, 3 * v + 4})) << v;
        EXPECT_EQ(o->Images[static_cast<std::size_t>(4 + v)].Width, 1) << v;
        // The side tiles lie two tile columns apart: 64 pixels across.
        EXPECT_EQ(o->Images[static_cast<std::size_t>(v)].Width, 65) << v;
    }
}

// ---- truncated data ------------------------------------------------------

TEST(ReadObject, DataEndingEarlyStopsWithAStreamReadError)
{
    ObjectDataBuilder b(1);
    b.Text(0, 0, "Tree").TaggedImages(4);
    const Bytes whole = b.Build();
    // The texts take a language byte, the four letters of "Tree", their ending zero and the end
    // mark of the table.
    const int header = 16, record = 28, texts = 1 + 4 + 1 + 1, groupRef = 16;
    const int imagesAt = header + record + texts + groupRef;
    struct Case {
        // The number of bytes kept, chosen so that each cut falls inside the named part. The image
        // table case, for example, leaves two whole entries of 16 bytes and 5 bytes of the third.
        int length;
        const char* where;
    } cases[] = {
        {10, "header"},
        {header + 10, "record"},
        {header + record + 3, "texts"},
        {header + record + texts + 8, "group reference"},
        {imagesAt + 2, "image count"},
        {imagesAt + 6, "image data size"},
        {imagesAt + 8 + 16 * 2 + 5, "image table"},
        {static_cast<int>(whole.size()) - 1, "image record"},
    };
    for (const Case& c : cases) {
        platform::MemoryStream s(Bytes(whole.begin(), whole.begin() + c.length));
        auto o = NewObject();
        EXPECT_THROW(o->LoadFromStream(s, 0), platform::StreamReadError) << c.where;
        // Cut inside the header, the file gives no type yet. From the record on, the type is known
        // and its default layout of one frame and four views is in place, even though the record
        // itself is incomplete.
        if (c.length > header) {
            // The layout counts set before the error stay.
            EXPECT_EQ(o->ObjectType, 1) << c.where;
            EXPECT_EQ(o->NumFrames, 1) << c.where;
            EXPECT_EQ(o->NumViews, 4) << c.where;
        }
    }
}

// Every file cut short anywhere fails to read, also among the records of
// images the reader passes over: the open command reads into a scratch
// object first and keeps the editor's object when that fails. All cuts of
// the small sample files the editor opens; of the larger and the heavy ones,
// a spread of cuts and the last 64.
TEST(ReadObject, EveryTruncationOfTheSampleFilesRaises)
{
    auto o = NewObject();
    for (const auto* list : {&samples::Fixtures(), &samples::LayoutFixtures(), &samples::UnusualFixtures(),
                             &samples::HeavyFixtures()}) {
        const std::size_t step = list == &samples::HeavyFixtures() ? 997 : 7;
        for (const samples::Fixture& f : *list) {
            SCOPED_TRACE(f.name);
            platform::MemoryStream whole = f.build().Stream();
            objfiles::EncodeDATStream(whole, objfiles::SavedEncodingOf(whole.data()[0] & 15));
            const Bytes file = whole.bytes();
            for (std::size_t n = 0; n < file.size(); ++n) {
                if (file.size() > 1500 && n % step != 0 && n + 64 < file.size())
                    continue;
                platform::MemoryStream s(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n)));
                try {
                    objfiles::DecodeDATStream(s);
                    o->LoadFromStream(s, 0);
                    ADD_FAILURE() << "a cut after " << n << " of " << file.size() << " bytes read without error";
                    break;
                } catch (const platform::Error&) {
                }
            }
            platform::MemoryStream s(file);
            objfiles::DecodeDATStream(s);
            EXPECT_NO_THROW(o->LoadFromStream(s, 0));
        }
    }
}

TEST(ReadObject, ImageCountStaysWithinTheTableWhenTheEntriesEndEarly)
{
    ObjectDataBuilder b(1);
    // The file claims 300 images but holds two entries, so reading fails within the table.
    b.TaggedImages(2).ImageCount(300);
    auto o = NewObject();
    EXPECT_EQ(LoadError(b, *o), "Stream read error");
    EXPECT_EQ(o->NumImagesRead, 300);
    // The claimed number stays in NumImagesRead, while NumImages is limited so that loops over it
    // stay inside the image table.
    EXPECT_EQ(o->NumImages, MaxImages);
}

TEST(ReadObject, ReadsFromTheGivenPosition)
{
    ObjectDataBuilder b(4);
    b.TaggedImages(8);
    // Five filler bytes put the object away from the start of the stream, which shows up positions
    // taken as absolute.
    Bytes data(5, 0xAA);
    const Bytes object = b.Build();
    data.insert(data.end(), object.begin(), object.end());
    platform::MemoryStream s(data);
    auto o = NewObject();
    o->LoadFromStream(s, 5);
    EXPECT_EQ(o->ObjectType, 4);
    // Filler, header, record, the end mark of the empty text table, group reference, then image
    // count and data size of 4 bytes each.
    EXPECT_EQ(o->ImageTablePos, 5 + 16 + 12 + 1 + 16 + 8);
    EXPECT_EQ(o->ImagePixels[7][0][0], 8);
}

TEST(ReadObject, RereadingReplacesTheObject)
{
    // A park entrance read after a large scenery object: counts, record and
    // images are those of the second object.
    auto o = NewObject();
    Bytes tiles = TileEntry(0, 0);
    Load(*o, LargeScenery(tiles, 1));
    // The second object is a shop with three previews, so image 0 comes from entry 3 and must show
    // colour 4, with nothing left of the composed view.
    Load(*o, Shop(30, 7));
    EXPECT_EQ(o->ObjectType, 0);
    EXPECT_EQ(o->NumImages, 4);
    EXPECT_EQ(o->NumTiles, 1);
    EXPECT_EQ(o->Footprint, 1);
    EXPECT_EQ(o->Data.size(), 450u);
    EXPECT_FALSE(o->HasGroupRef);
    EXPECT_EQ(o->ExtraData.bytes(), (Bytes{0, 0, 0, 0, 0}));
    EXPECT_EQ(o->ImagePixels[0][0][0], 4);
}

} // namespace
