#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "tests/fixtures/ObjectDataBuilder.h"
#include "tests/objfiles/WriterFixtures.h"

#include <gtest/gtest.h>

using namespace objfiles;
using namespace writertest;
using platform::MemoryStream;

namespace {

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Copies the half-open range from..to, so the length is to - from. Nothing checks the bounds: both
// ends must lie within bytes, which is why some tests assert the total size before they slice.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

// An empty string table: the twelve languages, each with an empty text.
Bytes emptyTable()
{
    Bytes t;
    // The codes skip 8 and 12, so a slot number and its language byte part ways from slot 8 on:
    // slot 11 has code 13. Twelve pairs of code and terminating zero plus the closing 255 make 25
    // bytes, the table size that the offsets in the tests below count with.
    for (std::uint8_t code : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13})
        t = t + Bytes{code, 0};
    return t + Bytes{255};
}

// The single colour of a decoded record (0 when it holds none).
std::uint8_t colourOf(const Bitmap& b)
{
    // Returns the first non-zero pixel in row order, so the result stands for the whole image when
    // the fixture filled it with a single colour.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.index(x, y) != 0)
                return b.index(x, y);
    return 0;
}

// An empty image is still a real entry in the file: one transparent pixel at offset 0, 0 stored as
// plain rows. The index is not checked here, so callers assert the number of entries first.
void expectEmptyImage(const Section& s, int k)
{
    SCOPED_TRACE(testing::Message() << "entry " << k);
    const TImageEntry& e = s.entries[static_cast<std::size_t>(k)];
    EXPECT_EQ(e.Width, 1);
    EXPECT_EQ(e.Height, 1);
    EXPECT_EQ(e.XOffset, 0);
    EXPECT_EQ(e.YOffset, 0);
    EXPECT_EQ(e.Flags, sprites::PlainRows);
    EXPECT_EQ(s.images[static_cast<std::size_t>(k)].index(0, 0), 0);
}

// Header, record, texts, group reference and image table in the file's
// order; the data area after it.
Section sectionOf(TDATObject& o, std::size_t variableBytes)
{
    const Bytes bytes = Save(o);
    Section s = ReadSection(bytes, ImageSectionStart(o, variableBytes));
    // The data area has to end exactly where the file does; stray bytes after the last record, or
    // a wrong variableBytes that moves the start of the section, show up here.
    EXPECT_EQ(s.end, bytes.size());
    return s;
}

} // namespace

// The size is 16 bytes of header, 8 of record and three tables of 25, which gives 99. This type
// has neither a group reference nor an image section, so the third table ends the file.
TEST(SaveToStream, ScenarioTextWithEmptyTextsIs99Bytes)
{
    auto o = NewModel(10);
    o->Data = {1, 2, 3, 4, 5, 6, 7, 8};
    // Three fields of 4, 8 and 4 bytes: the type in the lowest byte of the first, the name padded
    // with spaces, and 0x12345678 with its low byte first.
    const Bytes header{10, 0, 0, 0, 'W', 'R', 'I', 'T', 'E', 'R', ' ', ' ', 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(Save(*o), header + o->Data + emptyTable() + emptyTable() + emptyTable());
}

TEST(SaveToStream, TextsWithTheLanguageByteOfTheirSlot)
{
    auto o = NewModel(10);
    // A slot's index is 16 times the table plus its place in the table, although twelve of the
    // sixteen places have a language. Each text adds its own length to the 99 bytes, since the
    // code and the terminating zero are there for empty texts too.
    o->StringTables[16 + 1].Text = "Zoo";
    o->StringTables[32 + 11].Text = "\xE9t\xE9";
    const Bytes bytes = Save(*o);
    ASSERT_EQ(bytes.size(), 99u + 3 + 3);
    // Table 1, slot 1 (language 1), after table 0 and slot 0 of table 1.
    EXPECT_EQ(slice(bytes, 24 + 25 + 2, 24 + 25 + 7), (Bytes{1, 'Z', 'o', 'o', 0}));
    // The last entry of table 2 (language 13), then the table's end.
    EXPECT_EQ(slice(bytes, bytes.size() - 6, bytes.size()), (Bytes{13, 0xE9, 't', 0xE9, 0, 255}));
}

// The offsets follow from the parts in order: header to 16, a 12-byte record to 28, one empty
// table of 25 to 53, the group reference of 16 to 69. The reference is written field by field with
// the low byte first, so 0xCAFEF00D becomes 0D F0 FE CA.
TEST(SaveToStream, HeaderRecordAndGroupReferenceAsHeld)
{
    auto o = NewModel(4);
    for (std::size_t i = 0; i < o->Data.size(); ++i)
        o->Data[i] = static_cast<std::uint8_t>(0xA0 + i);
    o->GroupRef.Flags = 0x87;
    std::memcpy(o->GroupRef.Name.data(), "SCGGROUP", 8);
    o->GroupRef.Checksum = 0xCAFEF00D;
    const Bytes bytes = Save(*o);
    EXPECT_EQ(slice(bytes, 16, 28), o->Data);
    const Bytes ref{0x87, 0, 0, 0, 'S', 'C', 'G', 'G', 'R', 'O', 'U', 'P', 0x0D, 0xF0, 0xFE, 0xCA};
    EXPECT_EQ(slice(bytes, 28 + 25, 28 + 25 + 16), ref);
    // No images: the image section is the count and data size, both 0.
    EXPECT_EQ(slice(bytes, 69, bytes.size()), Bytes(8, 0));
}

TEST(SaveToStream, SmallScenerySequence)
{
    // The sequence is written when bit 0x80 of record byte 7 is set, and then has to end in 255.
    // Without an end mark it is cut to 129 bytes and closed, so 130 sevens become 129 sevens and a
    // 255. Bytes(129, 7) needs its parentheses: with braces it would be a list of two bytes.
    const struct {
        const char* what;
        bool sequenceBit;
        Bytes extraData;
        Bytes written;
    } cases[] = {
        {"no sequence bit", false, {0, 1, 2, 255}, {}},
        {"sequence", true, {0, 1, 2, 255}, {0, 1, 2, 255}},
        {"bytes after the end mark", true, {0, 1, 2, 255, 9, 9}, {0, 1, 2, 255}},
        {"no end mark", true, Bytes(130, 7), Bytes(129, 7) + Bytes{255}},
        {"nothing held", true, {}, {255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = NewModel(1);
        o->Data[7] = c.sequenceBit ? 0x80 : 0x00;
        o->ExtraData = MemoryStream(c.extraData);
        const Bytes bytes = Save(*o);
        // 85 is header 16, record 28, one empty table 25 and group reference 16. The sequence
        // comes next, and the last 8 bytes are the count and data size of an image section without
        // images.
        ASSERT_EQ(bytes.size(), 85 + c.written.size() + 8);
        EXPECT_EQ(slice(bytes, 85, 85 + c.written.size()), c.written);
    }
}

TEST(SaveToStream, LargeSceneryTileEntries)
{
    // Each tile's last byte has the quadrant mask in its high half and the wall edges in its low
    // half. The edge bits are 1 for the first row, 4 for the last, 8 for the first column and 2
    // for the last. In the 2 by 3 grid tile 0 gets 1 + 8 = 9 and tile 5 gets 4 + 2 = 6; with masks
    // 4 and 2 they become 0x49 and 0x26.
    const struct {
        const char* what;
        bool autoWalls;
        std::vector<std::pair<int, std::uint8_t>> grid; // byte index, quadrant mask
        Bytes flags;
    } cases[] = {
        {"walls on the outer edges", true, {}, {9, 1, 3, 12, 4, 6}},
        {"quadrants only", false, {{9, 4}, {10, 15}, {19, 2}}, {0x40, 0xF0, 0, 0, 0, 0x20}},
        {"both", true, {{9, 4}, {19, 2}}, {0x49, 1, 3, 12, 4, 0x26}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = LargeSceneryModel(2, 3);
        o->Clearance = 40;
        o->AutoWalls = c.autoWalls;
        // The grid is 8 wide with a border of one cell, so row r and column col sit at 8 * (r + 1)
        // + col + 1. Indices 9, 10 and 19 are therefore tiles 0, 1 and 5 of the 2 by 3 object.
        for (auto [index, mask] : c.grid)
            o->TileGrid[static_cast<std::size_t>(index)] = mask;
        Bytes expected;
        int k = 0;
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col)
                expected = expected + Bytes{static_cast<std::uint8_t>(32 * r), 0, static_cast<std::uint8_t>(32 * col), 0,
                                            0, 0, 64, 0, c.flags[k++]};
        // The list carries no count and is closed by two 0xFF bytes. Six tiles of 9 bytes and the
        // mark take 56 bytes.
        expected = expected + Bytes{0xFF, 0xFF};
        const Bytes bytes = Save(*o);
        EXPECT_EQ(slice(bytes, 83, 83 + expected.size()), expected);
    }
}

// The 3D-text block goes before the tile list and the glyphs after the
// previews, as they were read; glyphs the model lacks for a tile are empty.
// The glyph records go out once, each entry pointing at its own.
TEST(SaveToStream, LargeSceneryWith3DTextWritesItsTextAndGlyphs)
{
    auto o = LargeSceneryModel(1, 1);
    o->Data[7] = 0x05;
    Bytes text(1038);
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<std::uint8_t>(i * 7);
    o->ExtraData = MemoryStream(text + Bytes(11, 0xAB)); // the tile list as read follows
    // Glyphs 0 and 3 share their record; glyph 2 is of a kind without pixel data.
    o->TextGlyphData = {1, 9, 2, 9};
    const auto plain = sprites::PlainRows;
    o->TextGlyphs = {{EntryOf(2, 1, 0, 0, plain), 2}, {EntryOf(2, 1, 1, -1, plain), 2}, {EntryOf(2, 1, 2, -2, 7), 0},
                     {EntryOf(2, 1, 3, -3, plain), 2}};
    o->TextGlyphs[1].Entry.Offset = 2;
    const Bytes bytes = Save(*o);
    EXPECT_EQ(bytes[16 + 7], 0x05);
    EXPECT_EQ(slice(bytes, 83, 83 + 1038), text);
    EXPECT_EQ(slice(bytes, 83 + 1038, 83 + 1038 + 11), (Bytes{0, 0, 0, 0, 0, 0, 40, 0, 0, 0xFF, 0xFF}));

    const std::size_t at = 83 + 1038 + 11;
    const Section s = ReadSection(bytes, at);
    ASSERT_EQ(s.entries.size(), 4u + 178u + 4u);
    EXPECT_EQ(s.end, bytes.size());
    const std::size_t data = at + 8 + 16 * s.entries.size();
    const std::int32_t glyphData = s.entries[4].Offset; // after the four previews' records
    EXPECT_EQ(s.entries[7].Offset, glyphData);
    for (std::size_t g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        const TImageEntry& e = s.entries[4 + g];
        TImageEntry expected = o->TextGlyphs[g].Entry;
        expected.Offset += glyphData;
        EXPECT_EQ(e, expected);
        const std::size_t from = data + static_cast<std::size_t>(e.Offset);
        EXPECT_EQ(slice(bytes, from, from + static_cast<std::size_t>(o->TextGlyphs[g].Size)), o->TextGlyphRecord(g));
    }
    EXPECT_EQ(slice(bytes, data + static_cast<std::size_t>(glyphData), data + static_cast<std::size_t>(glyphData) + 4),
              o->TextGlyphData);
    for (int k = 8; k < 4 + 178; ++k)
        expectEmptyImage(s, k);
    EXPECT_EQ(s.entries[8].Offset, glyphData + 4);
}

// The model keeps all views of frame 0 before those of frame 1, while the file goes view by view
// with both frames side by side. Image 4, view 0 of frame 1, is therefore file entry 1, which
// gives the colours 10, 14, 11, 15 and so on.
TEST(SaveToStream, BannerFileOrder)
{
    auto o = NewModel(4);
    o->NumFrames = 2;
    o->NumViews = 4;
    o->NumImages = 8;
    for (int i = 0; i < 8; ++i)
        FillImage(*o, i, EntryOf(1, 1), static_cast<std::uint8_t>(10 + i));
    const Section s = sectionOf(*o, 0);
    ASSERT_EQ(s.images.size(), 8u);
    const std::uint8_t order[] = {10, 14, 11, 15, 12, 16, 13, 17};
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(colourOf(s.images[static_cast<std::size_t>(j)]), order[j]) << "file entry " << j;
}

// The file has images 71 and 72 at (1, 1), trimmed like any image; the
// model keeps its own offsets.
TEST(SaveToStream, PathImages71And72AtOneOne)
{
    auto o = ModelWithTileImages(5, 0, 168, 1);
    FillImage(*o, 70, EntryOf(3, 4, -22, -2, sprites::PlainRows), 30);
    FillImage(*o, 71, EntryOf(3, 4, -22, -2, sprites::PlainRows), 31);
    FillImage(*o, 72, EntryOf(3, 4, -22, -2), 32);
    for (int c = 0; c < 3; ++c)
        o->ImagePixels[72][0][static_cast<std::size_t>(c)] = 0; // a transparent top row
    const Layout before = LayoutOf(*o);
    const Section s = sectionOf(*o, 0);
    ASSERT_EQ(s.entries.size(), 168u);
    EXPECT_EQ(s.entries[70].XOffset, -22);
    EXPECT_EQ(s.entries[70].YOffset, -2);
    EXPECT_EQ(s.entries[71].XOffset, 1);
    EXPECT_EQ(s.entries[71].YOffset, 1);
    // Trimmed, and still at (1, 1): the reader puts it back at (-22, -2)
    // whatever the file says, so the next save writes the same.
    EXPECT_EQ(s.entries[72].XOffset, 1);
    EXPECT_EQ(s.entries[72].YOffset, 1);
    EXPECT_EQ(s.entries[72].Height, 3);
    EXPECT_EQ(LayoutOf(*o), before);

    const auto again = Reread(*o);
    EXPECT_EQ(again->Images[72].YOffset, -2);
    again->Header.Checksum = o->Header.Checksum;
    again->StringTables = o->StringTables; // the languages the save command gives
    const Bytes saved = Save(*o);
    EXPECT_EQ(Save(*again), saved);
}

TEST(SaveToStream, PathAdditionPreviewAndOffsets)
{
    struct At {
        int x, y;
    };
    // Image 0 is held at -10, -40, and each sub type moves it and its preview by different
    // amounts. For sub type 0 the image shifts by -14, -8 to -24, -48, and the preview by 14, 8 to
    // 4, -32.
    const struct {
        int subType;
        At entries[5]; // the preview, then images 0-3
    } cases[] = {
        {3, {{13, 7}, {-10, -41}, {0, -1}, {0, 0}, {0, -1}}},
        {0, {{4, -32}, {-24, -48}, {-14, -23}, {14, -23}, {14, -8}}},
        {1, {{-1, -29}, {-19, -51}, {-9, -20}, {9, -20}, {9, -11}}},
        {5, {{-10, -26}, {-10, -54}, {0, -17}, {0, -17}, {0, -14}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub type " << c.subType);
        auto o = NewModel(6, c.subType);
        o->NumFrames = 1;
        o->NumViews = 4;
        o->NumImages = 4;
        FillImage(*o, 0, EntryOf(20, 30, -10, -40), 40);
        for (int i = 1; i < 4; ++i)
            FillImage(*o, i, EntryOf(2, 2), static_cast<std::uint8_t>(40 + i));
        const Layout before = LayoutOf(*o);
        const Section s = sectionOf(*o, 0);
        ASSERT_EQ(s.entries.size(), 5u);
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(s.entries[static_cast<std::size_t>(j)].XOffset, c.entries[j].x) << "file entry " << j;
            EXPECT_EQ(s.entries[static_cast<std::size_t>(j)].YOffset, c.entries[j].y) << "file entry " << j;
        }
        // Preview and image 0 have the same pixels and differ in their offsets, so the images of
        // the model start at file entry 1.
        EXPECT_EQ(s.images[0], s.images[1]);
        EXPECT_EQ(colourOf(s.images[2]), 41);
        EXPECT_EQ(LayoutOf(*o), before);
    }
}

TEST(SaveToStream, WallEntryCounts)
{
    const struct {
        const char* what;
        int subType, frames, views, animFrames, animViews;
        std::uint8_t byte7, byte9;
        int count;
        std::vector<int> flat;  // file entries holding images 0, 1, ... as they are
        std::vector<int> empty; // file entries holding empty images
        int padding = 0;        // empty images beyond the layout, as the frame field makes them
    } cases[] = {
        {"simple", 0, 1, 2, 0, 0, 0x00, 0, 6, {0, 1}, {}},
        {"simple, two sides", 0, 2, 2, 0, 0, 0x08, 0, 12, {0, 1, 6, 7}, {}},
        {"simple, two sides, flat land only", 0, 2, 2, 0, 0, 0x0C, 0, 8, {0, 1, 6, 7}, {2, 3, 4, 5}},
        {"simple, flat land only", 0, 1, 2, 0, 0, 0x04, 0, 2, {0, 1}, {}},
        {"glass", 1, 2, 2, 0, 0, 0x02, 0, 12, {0, 1, 6, 7}, {}},
        {"glass, flat land only", 1, 2, 2, 0, 0, 0x06, 0, 4, {0, 1, 2, 3}, {}},
        {"animated", 2, 0, 0, 8, 2, 0x00, 0x10, 16, {}, {}},
        // The editor counts four images per animation frame of two views.
        {"animated, padded", 2, 0, 0, 8, 2, 0x00, 0x10, 16, {}, {}, 16},
        // A door, for slopes or not, goes out image for image.
        {"door", 3, 1, 4, 8, 4, 0x10, 0, 36, {}, {}},
        {"door, flat land only", 3, 1, 4, 8, 4, 0x14, 0, 36, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = ModelWithTileImages(3, c.subType, c.frames, c.views, c.animFrames, c.animViews);
        o->Data[7] = c.byte7;
        o->Data[9] = c.byte9;
        for (int k = 0; k < c.padding; ++k)
            o->ClearImage(o->NumImages++);
        const Section s = sectionOf(*o, 0);
        ASSERT_EQ(static_cast<int>(s.entries.size()), c.count);
        std::vector<int> flat = c.flat;
        if (c.subType >= 2 && flat.empty())
            for (int i = 0; i < c.count; ++i)
                flat.push_back(i);
        for (std::size_t i = 0; i < flat.size(); ++i) {
            TImageEntry expected = o->Images[i];
            expected.Offset = s.entries[static_cast<std::size_t>(flat[i])].Offset;
            EXPECT_EQ(s.entries[static_cast<std::size_t>(flat[i])], expected) << "image " << i;
            EXPECT_EQ(colourOf(s.images[static_cast<std::size_t>(flat[i])]), o->ImagePixels[i][0][0]);
        }
        for (int k : c.empty)
            expectEmptyImage(s, k);
    }
}

// Per frame: view 0 rising, view 1 rising, view 0 sinking, view 1 sinking.
TEST(SaveToStream, WallSlopedImagesFollowTheirFlatImages)
{
    struct Sloped {
        int entry, image, fromLeft, sink;
    };
    const struct {
        const char* what;
        std::unique_ptr<TDATObject> object;
        std::uint8_t byte7;
        std::size_t count;
        std::vector<Sloped> sloped;
    } cases[] = {
        {"two-sided wall", ModelWithTileImages(3, 0, 2, 2), 0x08, 12,
         {{2, 0, 1, 0}, {3, 1, 0, 0}, {4, 0, 1, 1}, {5, 1, 0, 1}, {8, 2, 1, 0}, {9, 3, 0, 0}, {10, 2, 1, 1}, {11, 3, 0, 1}}},
        {"glass wall", ModelWithTileImages(3, 1, 2, 2), 0x02, 12,
         {{2, 0, 1, 0}, {3, 1, 0, 0}, {4, 0, 1, 1}, {5, 1, 0, 1}, {8, 2, 1, 0}, {9, 3, 0, 0}, {10, 2, 1, 1}, {11, 3, 0, 1}}},
    };
    for (const auto& w : cases) {
        SCOPED_TRACE(w.what);
        TDATObject& o = *w.object;
        o.Data[7] = w.byte7;
        const Section s = sectionOf(o, 0);
        ASSERT_EQ(s.entries.size(), w.count);
        for (const Sloped& c : w.sloped) {
            SCOPED_TRACE(testing::Message() << "file entry " << c.entry);
            const auto image = static_cast<std::size_t>(c.image);
            Bitmap flat, out, work;
            TDATObject::ImageToBitmap(flat, o.Images[image], o.ImagePixels[image]);
            TImageEntry expected;
            TDATObject::SkewImage(expected, out, o.Images[image], flat, work, static_cast<std::uint8_t>(c.fromLeft),
                                  static_cast<std::uint8_t>(c.sink));
            expected.Offset = s.entries[static_cast<std::size_t>(c.entry)].Offset;
            EXPECT_EQ(s.entries[static_cast<std::size_t>(c.entry)], expected);
            EXPECT_EQ(s.images[static_cast<std::size_t>(c.entry)], out);
        }
    }
}

// A flat image with transparent columns on its left is written trimmed, and
// its sloped variants come from it as written: they keep its trimmed left
// edge, so that saving what was saved gives the same bytes. Both kinds that
// trim: compacted rows, and a kind without pixel data, which reads as one
// transparent row and is trimmed to its last pixel.
TEST(SaveToStream, WallSlopedImagesComeFromTheTrimmedFlatImage)
{
    const struct {
        std::uint16_t flags;
        int height;
        std::uint8_t colour;
    } cases[] = {{sprites::CompactedRows, 5, 40}, {0xFF01, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        auto o = ModelWithTileImages(3, 0, 1, 2);
        FillImage(*o, 1, EntryOf(4, c.height, -16, -30, c.flags), c.colour);
        for (int r = 0; r < c.height; ++r)
            for (int col = 0; col < 3; ++col)
                o->ImagePixels[1][static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = 0;
        const Section s = sectionOf(*o, 0);
        ASSERT_EQ(s.entries.size(), 6u);
        EXPECT_EQ(s.entries[1].XOffset, -13);
        for (const int k : {3, 5})
            EXPECT_EQ(s.entries[static_cast<std::size_t>(k)].XOffset, -13) << k;

        const auto again = Reread(*o);
        again->StringTables = o->StringTables;
        again->Header.Checksum = o->Header.Checksum;
        EXPECT_EQ(Save(*again), Save(*o));
    }
}

TEST(SaveToStream, TrimmedEntriesDescribeTheirRecords)
{
    auto o = ModelWithTileImages(3, 0, 1, 2);
    o->Data[7] = 0x04;
    // The loop below clears rows 0 and 1 and column 3 of this 4 by 6 image. What remains is 3 by
    // 4: the top moves from -10 to -8, and the left edge stays at -2 because the lost column was
    // on the right.
    FillImage(*o, 0, EntryOf(4, 6, -2, -10), 50);
    for (std::size_t r = 0; r < 6; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            if (r < 2 || c == 3)
                o->ImagePixels[0][r][c] = 0;
    const Section s = sectionOf(*o, 0);
    ASSERT_EQ(s.entries.size(), 2u);
    EXPECT_EQ(s.entries[0].Width, 3);
    EXPECT_EQ(s.entries[0].Height, 4);
    EXPECT_EQ(s.entries[0].XOffset, -2);
    EXPECT_EQ(s.entries[0].YOffset, -8);
    EXPECT_EQ(s.images[0].width(), 3);
    EXPECT_EQ(s.images[0].height(), 4);
    EXPECT_EQ(colourOf(s.images[0]), 50);
    EXPECT_EQ(o->Images[0], EntryOf(4, 6, -2, -10));
}

// Every type the editor saves: saving leaves the editor's layout as it was,
// so a second save writes the same bytes.
TEST(SaveToStream, LeavesTheLayoutAndRepeatsItself)
{
    struct Fixture {
        const char* what;
        std::unique_ptr<TDATObject> object;
    };
    // A plain array builds its elements in place; the unique_ptr members rule out anything that
    // copies them, such as a vector made from an initializer list.
    Fixture fixtures[] = {
        {"small scenery", ModelWithTileImages(1, 0, 1, 4)},
        {"simple wall", ModelWithTileImages(3, 0, 2, 2)},
        {"door", ModelWithTileImages(3, 3, 1, 4, 8, 4)},
        {"banner", ModelWithTileImages(4, 0, 2, 4)},
        {"path", ModelWithTileImages(5, 0, 80, 1)},
        {"path addition", ModelWithTileImages(6, 0, 1, 4)},
        {"shop", ShopModel(28)},
        {"shop of two frames", ShopModel(36)},
        {"static ride", RideStaticModel()},
        {"large scenery", LargeSceneryModel(2, 3)},
        {"park entrance", ParkEntranceModel()},
    };
    // Two frames belong to a wall with two sides, so the record bit has to agree with the image
    // counts given to the model.
    fixtures[1].object->Data[7] = 0x08;
    for (Fixture& f : fixtures) {
        SCOPED_TRACE(f.what);
        const Layout before = LayoutOf(*f.object);
        const Bytes first = Save(*f.object);
        EXPECT_EQ(LayoutOf(*f.object), before);
        EXPECT_EQ(Save(*f.object), first);
    }
}

// ---- read back -------------------------------------------------------------

namespace {

// The object read back from a saved file must be the one saved: counts,
// entries (their record offsets aside), pixels, record, texts, group
// reference and variable data.
void expectSameObject(const TDATObject& saved, const TDATObject& read)
{
    EXPECT_EQ(read.ObjectType, saved.ObjectType);
    EXPECT_EQ(read.SubType, saved.SubType);
    EXPECT_EQ(read.Header.Flags, saved.Header.Flags);
    EXPECT_EQ(read.Header.Name, saved.Header.Name);
    EXPECT_EQ(read.Data, saved.Data);
    EXPECT_EQ(read.NumStringTables, saved.NumStringTables);
    for (int i = 0; i < 16 * saved.NumStringTables; ++i) {
        // Places 12 to 15 of each table have the code 255 instead of a language. They are not
        // written to the file, so there is nothing to compare.
        if (LanguageCodes[static_cast<std::size_t>(i % 16)] != 255) {
            EXPECT_EQ(read.StringTables[static_cast<std::size_t>(i)].Text,
                      saved.StringTables[static_cast<std::size_t>(i)].Text) << "text slot " << i;
        }
    }
    if (saved.HasGroupRef) {
        EXPECT_EQ(read.GroupRef, saved.GroupRef);
    }
    if (saved.ObjectType == 0 || saved.ObjectType == 1) {
        EXPECT_EQ(read.ExtraData.bytes(), saved.ExtraData.bytes());
    }
    EXPECT_EQ(read.NumFrames, saved.NumFrames);
    EXPECT_EQ(read.NumViews, saved.NumViews);
    EXPECT_EQ(read.NumAnimFrames, saved.NumAnimFrames);
    EXPECT_EQ(read.NumAnimViews, saved.NumAnimViews);
    // Stops before the loop, which indexes the read object's images by the saved count. An ASSERT
    // leaves just this function; the calling test goes on with its next fixture.
    ASSERT_EQ(read.NumImages, saved.NumImages);
    const bool views = saved.UsesViewImages();
    for (int i = 0; i < saved.NumImages; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const TImageEntry& e = saved.Images[k];
        TImageEntry r = read.Images[k];
        // Record offsets belong to the file and may differ from those the model holds, so they are
        // made equal before the entries are compared as a whole.
        r.Offset = e.Offset;
        ASSERT_EQ(r, e) << "image " << i;
        for (int y = 0; y < e.Height; ++y)
            for (int x = 0; x < e.Width; ++x) {
                const auto yy = static_cast<std::size_t>(y), xx = static_cast<std::size_t>(x);
                const std::uint8_t a = views ? saved.ViewPixels[k][yy][xx] : saved.ImagePixels[k][yy][xx];
                const std::uint8_t b = views ? read.ViewPixels[k][yy][xx] : read.ImagePixels[k][yy][xx];
                ASSERT_EQ(b, a) << "image " << i << " at " << x << ", " << y;
            }
    }
}

std::unique_ptr<TDATObject> wall(int subType, std::uint8_t byte7, std::uint8_t byte9, int frames, int views,
                                 int animFrames = 0, int animViews = 0)
{
    auto o = ModelWithTileImages(3, subType, frames, views, animFrames, animViews);
    o->Data[7] = byte7;
    o->Data[9] = byte9;
    return o;
}

std::unique_ptr<TDATObject> smallScenery(int subType, std::uint8_t byte6, std::uint8_t byte7, std::uint8_t byte8,
                                         int frames, int animFrames, int animViews)
{
    auto o = ModelWithTileImages(1, subType, frames, 4, animFrames, animViews);
    o->Data[6] = byte6;
    o->Data[7] = byte7;
    o->Data[8] = byte8;
    return o;
}

// The reader places path images 71 and 72 itself.
std::unique_ptr<TDATObject> path(std::uint8_t subType, std::uint8_t byte11, int frames)
{
    auto o = ModelWithTileImages(5, subType, frames, 1);
    // The sub type is compared after reading, so the record byte that carries it must agree with
    // the one given to the model.
    o->Data[10] = subType;
    o->Data[11] = byte11;
    // The writer stores these two at 1, 1 whatever the model holds, so their own offsets are lost.
    // The model has to start with the -22, -2 that the reader gives them, or the comparison would
    // fail.
    for (int i : {71, 72}) {
        o->Images[static_cast<std::size_t>(i)].XOffset = -22;
        o->Images[static_cast<std::size_t>(i)].YOffset = -2;
    }
    return o;
}

std::unique_ptr<TDATObject> pathAddition(int subType, int frames)
{
    auto o = ModelWithTileImages(6, subType, frames, 4);
    o->Data[8] = static_cast<std::uint8_t>(subType);
    return o;
}

// Pixels that differ across every image, so that a pixel moved within an
// image shows as well as a misplaced image; never 0 or 255, which the
// compacted rows leave out.
void addPattern(TDATObject& o)
{
    const bool views = o.UsesViewImages();
    for (int i = 0; i < o.NumImages; ++i) {
        const TImageEntry& e = o.Images[static_cast<std::size_t>(i)];
        for (int y = 0; y < e.Height; ++y)
            for (int x = 0; x < e.Width; ++x) {
                // The remainder is 0 to 253, so values run from 1 to 254: image 2 at x 4, y 3
                // gives 1 + 41 = 42. Having no 0 at the edges also means that trimming takes
                // nothing off, so sizes and offsets come back unchanged.
                const auto value = static_cast<std::uint8_t>(1 + (7 * i + 5 * y + 3 * x) % 254);
                const auto yy = static_cast<std::size_t>(y), xx = static_cast<std::size_t>(x);
                if (views)
                    o.ViewPixels[static_cast<std::size_t>(i)][yy][xx] = value;
                else
                    o.ImagePixels[static_cast<std::size_t>(i)][yy][xx] = value;
            }
    }
}

void addTexts(TDATObject& o)
{
    // Fills places 0, 5 and 10 of each table, so place 5 of table 1 gets "Text 15". The others
    // stay empty, which checks that empty and filled texts keep their places side by side.
    for (int t = 0; t < o.NumStringTables; ++t)
        for (int i = 0; i < 12; i += 5)
            o.StringTables[static_cast<std::size_t>(16 * t + i)].Text = "Text " + std::to_string(10 * t + i);
    o.GroupRef.Flags = 7;
    std::memcpy(o.GroupRef.Name.data(), "SCGTREES", 8);
}

} // namespace

// Every type and sub type the editor saves, with the wall layouts on which
// writer and reader must agree.
TEST(SaveToStream, ReadsBackAsSaved)
{
    struct Fixture {
        const char* what;
        std::unique_ptr<TDATObject> object;
    };
    std::vector<Fixture> fixtures;
    fixtures.push_back({"scenario text", NewModel(10)});
    fixtures.push_back({"small scenery", smallScenery(0, 0, 0, 0, 1, 0, 0)});
    fixtures.push_back({"small scenery of two frames", smallScenery(1, 0, 0x02, 0, 2, 0, 0)});
    fixtures.push_back({"animated small scenery", smallScenery(2, 0x10, 0x80, 0x20, 1, 3, 4)});
    // Its first animation frame is the static frame, stored once.
    fixtures.push_back({"animated small scenery sharing its static frame", smallScenery(2, 0x10, 0x80, 0, 1, 3, 4)});
    // The file's static frame is its first animation frame.
    fixtures.push_back({"animated small scenery starting at its static frame", smallScenery(2, 0x10, 0x80, 0x01, 1, 3, 4)});
    fixtures.push_back({"small scenery of three frames", smallScenery(3, 0x20, 0, 0, 3, 0, 0)});
    fixtures.push_back({"small scenery of 16 frames", smallScenery(4, 0x10, 0x08, 0, 1, 16, 1)});
    fixtures.push_back({"small scenery of 32 frames", smallScenery(5, 0x10, 0x10, 0, 2, 32, 1)});
    fixtures.push_back({"small scenery of 108 frames", smallScenery(6, 0x10, 0x20, 0, 2, 108, 1)});
    fixtures.push_back({"small scenery of animation frames only", smallScenery(7, 0x10, 0x40, 0, 0, 16, 1)});
    // The helper gives every model four views. Without static frames there are none, and NumViews
    // is among the counts compared after reading.
    fixtures.back().object->NumViews = 0;
    // Every wall sub type with every combination of "two sides" (0x08) and
    // "Flat Land Only" (0x04): the writer puts sloped and empty images
    // where the reader passes over them.
    for (std::uint8_t bits : {0x00, 0x04, 0x08, 0x0C}) {
        const bool twoSided = bits & 0x08;
        // The second frame is the other side of the wall, so the simple wall has it just when the
        // bit is set. The glass wall holds two frames in all four combinations.
        fixtures.push_back({"simple wall", wall(0, bits, 0, twoSided ? 2 : 1, 2)});
        fixtures.push_back({"glass wall", wall(1, bits | 0x02, 0, 2, 2)});
        fixtures.push_back({"animated wall", wall(2, bits, 0x10, 0, 0, 8, 2)});
        fixtures.push_back({"door", wall(3, bits | 0x10, 0, 1, 4, 8, 4)});
    }
    fixtures.push_back({"banner", ModelWithTileImages(4, 0, 2, 4)});
    fixtures.push_back({"banner with remap and scrolling", ModelWithTileImages(4, 0, 2, 4)});
    fixtures.back().object->Data[6] = 255;
    fixtures.back().object->Data[7] = 0x01;
    // Bit 0x01 of record byte 11 goes with 19 more images for both sub types: 168 and 187, 146 and
    // 165. The frame count and the byte must be changed together.
    fixtures.push_back({"path", path(0, 0, 168)});
    fixtures.push_back({"path with piers", path(0, 0x01, 187)});
    fixtures.push_back({"path of sub type 1", path(1, 0, 146)});
    fixtures.push_back({"path of sub type 1 with piers", path(1, 0x01, 165)});
    fixtures.push_back({"lamp", pathAddition(0, 1)});
    fixtures.push_back({"lamp of two frames", pathAddition(0, 2)});
    fixtures.back().object->Data[6] = 0x04;
    fixtures.push_back({"bin", pathAddition(1, 3)});
    fixtures.push_back({"path addition of sub type 2", pathAddition(2, 2)});
    fixtures.push_back({"path addition of sub type 3", pathAddition(3, 1)});
    fixtures.push_back({"path addition of sub type 4", pathAddition(4, 1)});
    for (std::uint8_t rideType : {28, 30, 32, 35, 45, 36, 48})
        fixtures.push_back({"shop", ShopModel(rideType)});
    for (std::uint8_t rideType : {39, 49, 71}) {
        fixtures.push_back({"static ride", RideStaticModel()});
        fixtures.back().object->Data[12] = rideType;
    }

    for (Fixture& f : fixtures) {
        TDATObject& o = *f.object;
        // The bytes are turned into int because a stream would print them as characters. The type
        // and size tests keep the message from reading past the end of a short record.
        SCOPED_TRACE(testing::Message() << f.what << " (type " << o.ObjectType << ", sub type " << o.SubType
                                        << ", ride type " << int(o.ObjectType == 0 ? o.Data[12] : 0) << ", byte 7 "
                                        << int(o.Data.size() > 7 ? o.Data[7] : 0) << ")");
        addTexts(o);
        addPattern(o);
        if (o.ObjectType == 0)
            o.ExtraData = MemoryStream(Bytes{1, 10, 20, 30, 2, 7, 7, 0, 0, 1, 9});
        // The data ends at its 255, because the writer drops what follows the mark and adds one
        // where it is missing. Any other content would come back different from what the model
        // holds.
        if (o.ObjectType == 1 && (o.Data[7] & 0x80))
            o.ExtraData = MemoryStream(Bytes{0, 1, 2, 255});
        // Without bit 0x20 in byte 8 the first animation frame is not stored separately, so images
        // 4 to 7 come back equal to 0 to 3. They have to be made equal after addPattern, which
        // gives every image pixels of its own.
        if (o.ObjectType == 1 && o.SubType == 2 && !(o.Data[8] & 0x20))
            for (int i = 0; i < 4; ++i)
                o.CopyImage(4 + i, i);
        const auto read = Reread(o);
        expectSameObject(o, *read);
        // Saving leaves the model as it was, so a second save is the same.
        EXPECT_EQ(Save(o), Save(o));
    }
}

// All three tables filled, in every language, with Windows-1252 letters.
TEST(SaveToStream, ScenarioTextsReadBackInEveryLanguage)
{
    auto o = NewModel(10);
    o->Data = {1, 2, 3, 4, 5, 6, 7, 8};
    // Twelve places per table have a language, and all of them are filled. Each text ends in 0xFF,
    // the same value as the byte that closes a table, so the reader must look for the end mark
    // only where a language byte is due.
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 12; ++i)
            o->StringTables[static_cast<std::size_t>(16 * t + i)].Text =
                std::string("\xC4rger \x80 ") + std::to_string(t) + "/" + std::to_string(i) + " \xDF\xE9\xFF";
    const auto read = Reread(*o);
    expectSameObject(*o, *read);
    // Checks one text against a literal as well: place 11 of table 2, the last one written, whose
    // language code 13 differs from its place.
    EXPECT_EQ(read->StringTables[32 + 11].Text, "\xC4rger \x80 2/11 \xDF\xE9\xFF");
}

// A kind the writer has no image section or variable data for is refused
// before a byte is written, rather than saved as a file that cannot be read
// back.
TEST(SaveToStream, RefusesTheKindsItCannotWriteWhole)
{
    const struct {
        int type, subType;
    } refused[] = {{0, 2}, {0, 3}, {0, 4}, {0, -1}, {7, 0}, {9, 0}, {11, 0}, {15, 0}};
    for (const auto& k : refused) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << ", sub type " << k.subType);
        auto o = ModelWithTileImages(k.type, 0, 1, 4);
        o->SubType = k.subType;
        MemoryStream stream;
        try {
            o->SaveToStream(stream);
            ADD_FAILURE() << "saved";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find("cannot save an object of this kind"), std::string::npos);
        }
        EXPECT_EQ(stream.size(), 0);
    }
    // The kinds it writes.
    for (const auto& [type, subType] : {std::pair{0, 0}, {0, 1}, {1, 2}, {2, 0}, {3, 3}, {4, 0}, {5, 0}, {6, 3}, {8, 0}, {10, 0}})
        EXPECT_TRUE(objfiles::WriterHandles(type, subType)) << type << " " << subType;
}

// Animated small scenery whose static frame is its first animation frame
// (record byte 8 bit 0x01): the file's entries 0-3, which nothing shows,
// go back as stored, the static frame behind them as entries 4-7, once.
TEST(SaveToStream, EntriesThatNoFrameShowsGoBackAsStored)
{
    objtest::ObjectDataBuilder b(1);
    b.RecordByte(6, 0x10).RecordByte(8, 0x01);
    for (int v = 0; v < 4; ++v)
        b.SolidImage(objtest::Entry(2 + v, 3, -v, -4), static_cast<std::uint8_t>(200 + v));
    b.TaggedImages(12, 10);
    auto o = std::make_unique<TDATObject>();
    MemoryStream in = b.Stream();
    o->LoadFromStream(in, 0);
    ASSERT_EQ(o->SubType, 2);
    ASSERT_EQ(o->NumImages, 16);
    ASSERT_TRUE(SharesStaticFrame(*o));
    ASSERT_EQ(o->UnshownFrame.size(), 4u);

    const Section s = sectionOf(*o, 0);
    ASSERT_EQ(s.entries.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k) {
        SCOPED_TRACE(testing::Message() << "file entry " << k);
        if (k < 4) {
            TImageEntry expected = b.Entries()[k];
            expected.Offset = s.entries[k].Offset;
            EXPECT_EQ(s.entries[k], expected);
            EXPECT_EQ(colourOf(s.images[k]), 200 + k);
        } else {
            EXPECT_EQ(colourOf(s.images[k]), 10 + (k - 4));
        }
    }
    const auto read = Reread(*o);
    read->Header.Checksum = o->Header.Checksum; // the file got a fresh one
    EXPECT_EQ(Save(*read), Save(*o));
}
