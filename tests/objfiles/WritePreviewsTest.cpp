#include "objfiles/DatObject.h"
#include "tests/fixtures/ObjectDataBuilder.h"
#include "tests/fixtures/SampleObjects.h"
#include "tests/objfiles/WriterFixtures.h"

#include <gtest/gtest.h>

using namespace objfiles;
using namespace writertest;

namespace {

// A background that differs from pixel to pixel and from every image colour.
Bitmap background()
{
    Bitmap b(112, 112);
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 112; ++x)
            b.setIndex(x, y, static_cast<std::uint8_t>(150 + (3 * x + y) % 50));
    return b;
}

std::uint8_t colourOf(const Bitmap& b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.index(x, y) != 0)
                return b.index(x, y);
    return 0;
}

TImageEntry withoutOffset(TImageEntry e)
{
    e.Offset = 0;
    return e;
}

void expectPreviewEntry(const TImageEntry& e)
{
    EXPECT_EQ(e.Width, 112);
    EXPECT_EQ(e.Height, 112);
    EXPECT_EQ(e.XOffset, 0);
    EXPECT_EQ(e.YOffset, 0);
    EXPECT_EQ(e.Flags, sprites::PlainRows);
}

void expectEmptyImage(const Section& s, int k, std::uint8_t pixel = 0)
{
    SCOPED_TRACE(testing::Message() << "entry " << k);
    const TImageEntry& e = s.entries[static_cast<std::size_t>(k)];
    EXPECT_EQ(e.Width, 1);
    EXPECT_EQ(e.Height, 1);
    EXPECT_EQ(e.XOffset, 0);
    EXPECT_EQ(e.YOffset, 0);
    EXPECT_EQ(e.Flags, sprites::PlainRows);
    EXPECT_EQ(s.images[static_cast<std::size_t>(k)].index(0, 0), pixel);
}

// A shop's or ride's variable data: no ride entries, four empty lists.
const Bytes EmptyRideLists{0, 0, 0, 0, 0};

Section shopSection(TDATObject& o)
{
    o.ExtraData = platform::MemoryStream(EmptyRideLists);
    const Bytes bytes = Save(o);
    Section s = ReadSection(bytes, ImageSectionStart(o, EmptyRideLists.size()));
    EXPECT_EQ(s.end, bytes.size());
    return s;
}

} // namespace

// The preview of view 1 on the background, remap colour 1 and white shifted;
// then two empty images and the editor's four images.
TEST(ShopImages, OneFrame)
{
    auto o = ShopModel(28);
    o->ShopBackground = background();
    FillImage(*o, 1, EntryOf(3, 2, -1, 2), 30);
    o->ImagePixels[1][0][0] = 243;
    o->ImagePixels[1][0][1] = 0;
    o->ImagePixels[1][0][2] = 254;
    o->ImagePixels[1][1][0] = 255;
    o->ImagePixels[1][1][2] = 0;
    const Layout before = LayoutOf(*o);

    const Section s = shopSection(*o);
    ASSERT_EQ(s.entries.size(), 7u);
    expectPreviewEntry(s.entries[0]);
    Bitmap expected = background();
    expected.setIndex(55, 58, 58);
    expected.setIndex(57, 58, 69);
    expected.setIndex(55, 59, 70);
    expected.setIndex(56, 59, 30);
    EXPECT_EQ(s.images[0], expected);
    expectEmptyImage(s, 1);
    expectEmptyImage(s, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(withoutOffset(s.entries[static_cast<std::size_t>(3 + i)]), o->Images[static_cast<std::size_t>(i)]);
        EXPECT_EQ(colourOf(s.images[static_cast<std::size_t>(3 + i)]), o->ImagePixels[static_cast<std::size_t>(i)][0][0]);
    }
    EXPECT_EQ(LayoutOf(*o), before);
}

// One preview of view 1 of both frames (the second drawn over the first),
// then the editor's images in the order the file keeps them.
TEST(ShopImages, TwoFrames)
{
    auto o = ShopModel(36);
    o->ShopBackground = background();
    FillImage(*o, 1, EntryOf(2, 1, 0, 0), 40);
    FillImage(*o, 5, EntryOf(1, 1, 1, 0), 41);
    const Layout before = LayoutOf(*o);

    const Section s = shopSection(*o);
    ASSERT_EQ(s.entries.size(), 9u);
    expectPreviewEntry(s.entries[0]);
    Bitmap expected = background();
    expected.setIndex(56, 56, 40);
    expected.setIndex(57, 56, 41);
    EXPECT_EQ(s.images[0], expected);
    const int order[] = {4, 7, 6, 3, 0, 5, 2, 1};
    for (int k = 0; k < 8; ++k) {
        const auto i = static_cast<std::size_t>(order[k]);
        EXPECT_EQ(withoutOffset(s.entries[static_cast<std::size_t>(k + 1)]), o->Images[i]) << "file entry " << k + 1;
        EXPECT_EQ(colourOf(s.images[static_cast<std::size_t>(k + 1)]), o->ImagePixels[i][0][0]) << "file entry " << k + 1;
    }
    EXPECT_EQ(LayoutOf(*o), before);
}

// Without a background the preview is index 0; what lies outside the
// picture is dropped.
TEST(ShopImages, PreviewWithoutBackgroundKeepsInsideThePicture)
{
    auto o = ShopModel(28);
    FillImage(*o, 1, EntryOf(10, 10, -60, 50), 33); // columns -4..5, rows 106..115
    const Section s = shopSection(*o);
    const Bitmap& preview = s.images[0];
    ASSERT_EQ(preview.width(), 112);
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 112; ++x)
            EXPECT_EQ(preview.index(x, y), x <= 5 && y >= 106 ? 33 : 0) << x << ", " << y;
}

TEST(RideStaticImages, PreviewFitsView2Into112)
{
    const struct {
        const char* what;
        int width, height, footprint;
        int left, top; // where the view's pixel (0, 0) lands in the preview
        int shownWidth, shownHeight;
    } cases[] = {
        {"smaller: centred", 100, 60, 3, 5, 25, 100, 60},
        {"larger: top-left part", 150, 130, 1, 0, 0, 112, 112},
        {"wider only", 130, 20, 2, 0, 45, 112, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = RideStaticModel();
        o->Footprint = o->TileRows = o->TileCols = c.footprint;
        FillViewImage(*o, 2, EntryOf(c.width, c.height, -50, -70), 102);
        o->ViewPixels[2][0][0] = 1;   // the fill's index: goes transparent too
        o->ViewPixels[2][0][1] = 243; // remap colour 1 shifts
        const Layout before = LayoutOf(*o);

        const Section s = shopSection(*o);
        ASSERT_EQ(s.entries.size(), 7u);
        expectPreviewEntry(s.entries[0]);
        const Bitmap& preview = s.images[0];
        for (int y = 0; y < 112; ++y)
            for (int x = 0; x < 112; ++x) {
                const bool inside = x >= c.left && x < c.left + c.shownWidth && y >= c.top && y < c.top + c.shownHeight;
                std::uint8_t want = inside ? 102 : 0;
                if (x == c.left && y == c.top)
                    want = 0;
                if (x == c.left + 1 && y == c.top)
                    want = 58;
                ASSERT_EQ(preview.index(x, y), want) << x << ", " << y;
            }
        expectEmptyImage(s, 1);
        expectEmptyImage(s, 2);
        for (int v = 0; v < 4; ++v) {
            TImageEntry lowered = o->Images[static_cast<std::size_t>(v)];
            lowered.YOffset = static_cast<std::int16_t>(lowered.YOffset + 22 * (c.footprint - 1));
            EXPECT_EQ(withoutOffset(s.entries[static_cast<std::size_t>(3 + v)]), lowered) << "view " << v;
        }
        EXPECT_EQ(LayoutOf(*o), before);
    }
}

TEST(LargeSceneryImages, PreviewsAre64Wide)
{
    const struct {
        int width, height;
        int previewHeight, x, y;
    } cases[] = {
        {128, 100, 50, -32, 7},
        {64, 64, 64, -32, 0},
        {200, 50, 16, -32, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        auto o = LargeSceneryModel(1, 1);
        FillViewImage(*o, 0, EntryOf(c.width, c.height, -c.width / 2, -60), 61);
        const Bytes bytes = Save(*o);
        const Section s = ReadSection(bytes, ImageSectionStart(*o, 9 + 2));
        ASSERT_EQ(s.entries.size(), 8u);
        const TImageEntry& e = s.entries[0];
        EXPECT_EQ(e.Width, 64);
        EXPECT_EQ(e.Height, c.previewHeight);
        EXPECT_EQ(e.XOffset, c.x);
        EXPECT_EQ(e.YOffset, c.y);
        EXPECT_EQ(e.Flags, sprites::PlainRows);
        EXPECT_EQ(colourOf(s.images[0]), 61);
    }
}

// A view without pixels has nothing to shrink; its preview is an empty
// image, so that a saved object saves the same again once reopened.
TEST(LargeSceneryImages, EmptyViewGivesEmptyPreview)
{
    const struct {
        const char* view;
        TImageEntry entry;
    } cases[] = {
        {"the box composition leaves", EntryOf(-512, -500, 512 - 32, 32)},
        {"the clear pixel a drawn view is trimmed to", EntryOf(1, 1, 95, -16)},
        {"a clear area", EntryOf(40, 30, -20, -30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        auto o = LargeSceneryModel(1, 1);
        o->Images[1] = c.entry;
        o->ViewPixels[1] = {};
        const Bytes bytes = Save(*o);
        const Section s = ReadSection(bytes, ImageSectionStart(*o, 9 + 2));
        ASSERT_EQ(s.entries.size(), 8u);
        const TImageEntry& e = s.entries[1];
        EXPECT_EQ(e.Width, 1);
        EXPECT_EQ(e.Height, 1);
        EXPECT_EQ(e.XOffset, 0);
        EXPECT_EQ(e.YOffset, 32);
        EXPECT_EQ(s.images[1].index(0, 0), 0);
    }
}

TEST(LargeSceneryImages, NoRowsWritesOnlyThePreviews)
{
    auto o = LargeSceneryModel(0, 3);
    const Bytes bytes = Save(*o);
    const std::size_t tiles = ImageSectionStart(*o, 0);
    EXPECT_EQ(bytes[tiles], 0xFF);
    EXPECT_EQ(bytes[tiles + 1], 0xFF);
    const Section s = ReadSection(bytes, tiles + 2);
    EXPECT_EQ(s.entries.size(), 4u);
    EXPECT_EQ(s.end, bytes.size());
    EXPECT_EQ(o->NumImages, 4);
}

// A tile gives a view its left half, its right half, both or nothing (the
// 1 x 1 image of colour 1) by where it stands on that view's front edges.
TEST(LargeSceneryImages, TileCutsOfTwoByTwo)
{
    auto o = LargeSceneryModel(2, 2);
    const Layout before = LayoutOf(*o);
    const Bytes bytes = Save(*o);
    const Section s = ReadSection(bytes, ImageSectionStart(*o, 4 * 9 + 2));
    ASSERT_EQ(s.entries.size(), 20u);
    const int widths[4][4] = {
        // tiles (0, 0), (0, 1), (1, 0), (1, 1)
        {1, 32, 32, 64}, // view 0
        {32, 64, 1, 32}, // view 1
        {64, 32, 32, 1}, // view 2
        {32, 1, 64, 32}, // view 3
    };
    for (int v = 0; v < 4; ++v)
        for (int t = 0; t < 4; ++t) {
            const int k = 4 + 4 * t + v;
            SCOPED_TRACE(testing::Message() << "view " << v << ", tile " << t);
            if (widths[v][t] == 1) {
                expectEmptyImage(s, k, 1);
            } else {
                EXPECT_EQ(s.entries[static_cast<std::size_t>(k)].Width, widths[v][t]);
                EXPECT_EQ(s.entries[static_cast<std::size_t>(k)].Flags, sprites::CompactedRows);
                EXPECT_EQ(colourOf(s.images[static_cast<std::size_t>(k)]), 60 + v);
            }
        }
    EXPECT_EQ(LayoutOf(*o), before);
}

// Per view: the middle tile from view images 4-7, then columns 0 and 2.
TEST(ParkEntranceImages, TwelveCutTiles)
{
    auto o = ParkEntranceModel();
    const Layout before = LayoutOf(*o);
    const Bytes bytes = Save(*o);
    const Section s = ReadSection(bytes, ImageSectionStart(*o, 0));
    ASSERT_EQ(s.entries.size(), 12u);
    EXPECT_EQ(s.end, bytes.size());
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(testing::Message() << "view " << v);
        EXPECT_EQ(colourOf(s.images[static_cast<std::size_t>(3 * v)]), 100 + v);
        EXPECT_EQ(colourOf(s.images[static_cast<std::size_t>(3 * v + 1)]), 200 + v);
        EXPECT_EQ(colourOf(s.images[static_cast<std::size_t>(3 * v + 2)]), 200 + v);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(s.entries[static_cast<std::size_t>(3 * v + k)].Width, 64);
    }
    EXPECT_EQ(o->NumImages, 8);
    EXPECT_EQ(LayoutOf(*o), before);
}

// ---- read back -------------------------------------------------------------

namespace {

using objtest::Entry;
using objtest::ObjectDataBuilder;

std::unique_ptr<TDATObject> load(const ObjectDataBuilder& b)
{
    auto o = std::make_unique<TDATObject>();
    platform::MemoryStream s = b.Stream();
    o->LoadFromStream(s, 0);
    return o;
}

// Composed views, footprint and clearance must come back as they were read.
void expectSameViews(const TDATObject& saved, const TDATObject& read)
{
    EXPECT_EQ(read.Data, saved.Data);
    EXPECT_EQ(read.TileRows, saved.TileRows);
    EXPECT_EQ(read.TileCols, saved.TileCols);
    EXPECT_EQ(read.Footprint, saved.Footprint);
    EXPECT_EQ(read.Clearance, saved.Clearance);
    for (int r = 0; r < saved.TileRows; ++r)
        for (int c = 0; c < saved.TileCols; ++c) {
            const auto cell = static_cast<std::size_t>((r + 1) * 8 + c + 1);
            EXPECT_EQ(read.TileGrid[cell] & 15, saved.TileGrid[cell] & 15) << "tile " << r << ", " << c;
        }
    ASSERT_EQ(read.NumImages, saved.NumImages);
    for (int l = 0; l < saved.NumImages; ++l) {
        const auto k = static_cast<std::size_t>(l);
        // Offset and Flags are those of the file entry first read into the view.
        TImageEntry e = read.Images[k];
        e.Offset = saved.Images[k].Offset;
        e.Flags = saved.Images[k].Flags;
        ASSERT_EQ(e, saved.Images[k]) << "view image " << l;
        for (int y = 0; y < e.Height; ++y)
            ASSERT_EQ(0, std::memcmp(read.ViewPixels[k][static_cast<std::size_t>(y)].data(),
                                     saved.ViewPixels[k][static_cast<std::size_t>(y)].data(),
                                     static_cast<std::size_t>(e.Width)))
                << "view image " << l << ", row " << y;
    }
}

objtest::Bytes tileList(const std::vector<objtest::Bytes>& tiles)
{
    objtest::Bytes out;
    for (const objtest::Bytes& t : tiles)
        out.insert(out.end(), t.begin(), t.end());
    const objtest::Bytes end = objtest::TileListEnd();
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

} // namespace

// A one-tile object whose tile images lie within the tile's strip: cutting
// the composed views gives the tile images back.
TEST(LargeSceneryImages, ReadsBackAsSaved)
{
    ObjectDataBuilder b(2);
    b.VariableData(tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0)}));
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(1, 1), 1);
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(40 + v, 30, -20 - v, -25), static_cast<std::uint8_t>(60 + v));
    const auto first = load(b);
    const auto second = Reread(*first);
    expectSameViews(*first, *second);
    second->Header.Checksum = first->Header.Checksum; // the file got a fresh one
    EXPECT_EQ(Save(*second), Save(*first));
}

TEST(ParkEntranceImages, ReadsBackAsSaved)
{
    ObjectDataBuilder b(8);
    for (int j = 0; j < 12; ++j)
        b.SolidImage(Entry(20 + j, 30, -10 - j % 3, -28), static_cast<std::uint8_t>(30 + j));
    const auto first = load(b);
    const auto second = Reread(*first);
    expectSameViews(*first, *second);
    second->Header.Checksum = first->Header.Checksum; // the file got a fresh one
    EXPECT_EQ(Save(*second), Save(*first));
}

// Each tile's images lie within its strips. The back tiles of a view are
// written as the empty tile image, which the reader leaves out; saving and
// reading change nothing.
TEST(LargeSceneryImages, TwoByTwoReadsBackAsSaved)
{
    ObjectDataBuilder b(2);
    b.VariableData(tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0), objtest::TileEntry(0, 32, 0, 40, 0xF0),
                             objtest::TileEntry(32, 0, 0, 40, 0xF0), objtest::TileEntry(32, 32, 0, 40, 0xF0)}));
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(1, 1), 1);
    for (int t = 0; t < 4; ++t)
        for (int v = 0; v < 4; ++v)
            b.SolidImage(Entry(64, 30 + t, -32, -25 - 3 * t), static_cast<std::uint8_t>(60 + 10 * t + v));
    const auto first = load(b);
    const auto second = Reread(*first);
    const auto third = Reread(*second);
    expectSameViews(*first, *second);
    expectSameViews(*second, *third);
    third->Header.Checksum = second->Header.Checksum;
    EXPECT_EQ(Save(*third), Save(*second));
}

namespace {

// Pixel (x, y) of view image l, counted from the view's reference point;
// 0 outside the image.
std::uint8_t viewPixel(const TDATObject& o, int l, int x, int y)
{
    const TImageEntry& e = o.Images[static_cast<std::size_t>(l)];
    const int c = x - e.XOffset;
    const int r = y - e.YOffset;
    if (c < 0 || r < 0 || c >= e.Width || r >= e.Height)
        return 0;
    return o.ViewPixels[static_cast<std::size_t>(l)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

// Every view pixel in its place, and no other.
void expectSameViewPixels(const TDATObject& saved, const TDATObject& read)
{
    for (int l = 0; l < 4; ++l)
        for (int y = -468; y < 32; ++y)
            for (int x = -32 * saved.Footprint; x < 32 * saved.Footprint; ++x)
                ASSERT_EQ(viewPixel(read, l, x, y), viewPixel(saved, l, x, y))
                    << "view " << l << " at " << x << ", " << y;
}

} // namespace

// Tile images that leave gaps in their strips, on either side: every pixel
// of a view keeps its place through cutting and composing. A tile whose
// strip of a view holds nothing (a back tile, or one whose neighbours hold
// all its pixels) is written as the empty tile image, which the reader
// leaves out; from then on nothing changes.
TEST(LargeSceneryImages, FootprintsReadBackAsSaved)
{
    const struct {
        int rows, cols;
        bool autoWalls; // edge walls in the tile flags: no part of the layout
    } cases[] = {{1, 1, false}, {1, 3, false}, {3, 1, false}, {2, 3, false}, {2, 3, true}, {7, 7, false}, {7, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols << (c.autoWalls ? " with walls" : ""));
        ObjectDataBuilder b(2);
        std::vector<objtest::Bytes> tiles;
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col)
                tiles.push_back(objtest::TileEntry(static_cast<std::int16_t>(32 * r), static_cast<std::int16_t>(32 * col),
                                                   0, 40, 0xF0));
        b.VariableData(tileList(tiles));
        for (int v = 0; v < 4; ++v)
            b.SolidImage(Entry(1, 1), 1);
        // Columns 4-24 of every 32 from a tile position: never on a tile's
        // reference point, where an empty tile image puts its pixel.
        for (int t = 0; t < c.rows * c.cols; ++t)
            for (int v = 0; v < 4; ++v)
                b.SolidImage(Entry(12, 10 + t % 5, -28 + 3 * v, -20 - 4 * (t % 7)),
                             static_cast<std::uint8_t>(20 + (4 * t + v) % 200));
        const auto first = load(b);
        first->AutoWalls = c.autoWalls;
        const auto second = Reread(*first);
        expectSameViewPixels(*first, *second);
        second->AutoWalls = c.autoWalls;
        const auto third = Reread(*second);
        third->AutoWalls = c.autoWalls;
        expectSameViews(*second, *third);
        third->Header.Checksum = second->Header.Checksum; // the file got a fresh one
        EXPECT_EQ(Save(*third), Save(*second));
    }
}

// A new object's views are empty: every tile is written as the empty tile
// image, and the views read back empty, without a dot at any tile.
TEST(LargeSceneryImages, EmptyViewsReadBackEmpty)
{
    ObjectDataBuilder b(2);
    b.VariableData(tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0), objtest::TileEntry(0, 32, 0, 40, 0xF0),
                             objtest::TileEntry(32, 0, 0, 40, 0xF0)}));
    b.TaggedImages(4, 200);
    for (int i = 0; i < 12; ++i)
        b.SolidImage(Entry(1, 1), 0);
    const auto first = load(b);
    const auto second = Reread(*first);
    for (int v = 0; v < 4; ++v) {
        std::int32_t left, top, right, bottom;
        TDATObject::GetViewBounds(second->ViewPixels[static_cast<std::size_t>(v)], left, top, right, bottom);
        EXPECT_LT(right, left) << "view " << v;
    }
}

// Without rows there are no tiles to hold the views' pixels: the file has
// the previews only, and reads back as an object without tiles, its views
// empty, which saves the same every time.
TEST(LargeSceneryImages, NoRowsReadsBackWithoutTiles)
{
    auto o = LargeSceneryModel(0, 3);
    const auto read = Reread(*o);
    EXPECT_EQ(read->NumTiles, 0);
    EXPECT_EQ(read->TileRows, 1);
    EXPECT_EQ(read->TileCols, 1);
    ASSERT_EQ(read->NumImages, 4);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(read->Images[static_cast<std::size_t>(v)].Width, -512) << "view " << v;
    const auto again = Reread(*read);
    again->Header.Checksum = read->Header.Checksum;
    EXPECT_EQ(Save(*again), Save(*read));
}

namespace {

// Large scenery of one tile with 3D text: the text block, then 178 glyphs
// of every record kind (plain rows, compacted rows, one without pixel data),
// whose records go to `records`.
ObjectDataBuilder textObject(std::vector<objtest::Bytes>& records)
{
    ObjectDataBuilder b(2);
    b.RecordByte(7, 0x04);
    objtest::Bytes data(1038);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 13);
    const objtest::Bytes tiles = tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0)});
    data.insert(data.end(), tiles.begin(), tiles.end());
    b.VariableData(data);
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(1, 1), 1);
    for (int g = 0; g < TextGlyphsPerTile; ++g) {
        const auto colour = static_cast<std::uint8_t>(2 + g);
        TImageEntry entry = Entry(5, 5, 0, 0, 7);
        records.emplace_back();
        if (g % 3 == 0) {
            entry = Entry(3, 2, g % 5, -(g % 7));
            records.back() = objtest::PlainRecord({{colour, 0, 255}, {1, colour, 2}});
        } else if (g % 3 == 1) {
            entry = Entry(4, 3, -(g % 4), 2, sprites::CompactedRows);
            records.back() = objtest::CompactedRecord(3, 1, 2, colour);
        }
        b.Image(entry, records.back());
    }
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(40 + v, 30, -20 - v, -25), static_cast<std::uint8_t>(60 + v));
    return b;
}

} // namespace

// Such an object survives a save unchanged: text block, glyph entries and
// records as they were read, the views as ever.
TEST(LargeSceneryImages, With3DTextReadsBackAsRead)
{
    std::vector<objtest::Bytes> records;
    const ObjectDataBuilder b = textObject(records);
    const auto first = load(b);
    ASSERT_EQ(first->TextGlyphs.size(), records.size());
    for (std::size_t g = 0; g < records.size(); ++g) {
        SCOPED_TRACE(testing::Message() << "glyph " << g);
        TImageEntry e = first->TextGlyphs[g].Entry;
        e.Offset = b.Entries()[4 + g].Offset;
        EXPECT_EQ(e, b.Entries()[4 + g]);
        EXPECT_EQ(first->TextGlyphRecord(g), records[g]);
    }

    const auto second = Reread(*first);
    expectSameViews(*first, *second);
    EXPECT_EQ(second->ExtraData.bytes(), first->ExtraData.bytes());
    ASSERT_EQ(second->TextGlyphs.size(), records.size());
    for (std::size_t g = 0; g < records.size(); ++g) {
        SCOPED_TRACE(testing::Message() << "glyph " << g);
        TImageEntry e = second->TextGlyphs[g].Entry;
        e.Offset = first->TextGlyphs[g].Entry.Offset;
        EXPECT_EQ(e, first->TextGlyphs[g].Entry);
        EXPECT_EQ(second->TextGlyphRecord(g), records[g]);
    }
    const auto third = Reread(*second);
    third->Header.Checksum = second->Header.Checksum;
    EXPECT_EQ(Save(*third), Save(*second));

    // Grown by a tile since reading: the new tile's glyphs are empty images.
    first->TileCols = 2;
    const auto grown = Reread(*first);
    ASSERT_EQ(grown->TextGlyphs.size(), 2 * records.size());
    EXPECT_EQ(grown->TextGlyphRecord(0), records[0]);
    EXPECT_EQ(grown->TextGlyphs[records.size()].Entry, (TImageEntry{grown->TextGlyphs[records.size()].Entry.Offset, 1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(grown->TextGlyphRecord(records.size()), objtest::Bytes{0});
}

// Tile images in plain rows may hold white, but the tiles are saved as
// compacted rows, which cannot: the white is gone on reading, so that the
// previews of the first save already show what the tiles hold.
TEST(LargeSceneryImages, WhiteInPlainTilesIsGoneOnReading)
{
    ObjectDataBuilder b(2);
    b.VariableData(tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0)}));
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(1, 1), 1);
    for (int v = 0; v < 4; ++v)
        b.Image(Entry(3, 2, -1, -20), objtest::PlainRecord({{255, 9, 255}, {9, 255, 9}}));
    const auto first = load(b);
    for (int v = 0; v < 4; ++v)
        for (int r = 0; r < ViewSlotRows; ++r)
            for (int c = 0; c < ViewSlotCols; ++c)
                ASSERT_NE(first->ViewPixels[static_cast<std::size_t>(v)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], 255)
                    << v << " " << r << " " << c;

    const objtest::Bytes saved = Save(*first);
    const auto second = Reread(*first);
    second->StringTables = first->StringTables;
    second->Header.Checksum = first->Header.Checksum;
    EXPECT_EQ(Save(*second), saved);
}

// Two tiles of 3D text whose 356 glyph entries all name one compacted
// record, but for one that names a record lying inside another: the model
// keeps the bytes once and the saved file too, shared as they were, and a
// second save writes the same bytes.
TEST(LargeSceneryImages, With3DTextKeepsSharedGlyphRecordsShared)
{
    ObjectDataBuilder b(2);
    b.RecordByte(7, 0x04);
    objtest::Bytes data(1038, 7);
    const objtest::Bytes tiles =
        tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0), objtest::TileEntry(0, 32, 0, 40, 0xF0)});
    data.insert(data.end(), tiles.begin(), tiles.end());
    b.VariableData(data);
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(1, 1), 1);
    const objtest::Bytes record = objtest::CompactedRecord(20, 2, 9, 77);
    TImageEntry shared = Entry(12, 20, -6, -10, sprites::CompactedRows);
    b.Image(shared, record);
    shared.Offset = b.Entries().back().Offset;
    TImageEntry inner = Entry(2, 3, 0, 0, sprites::PlainRows); // six bytes inside the shared record
    inner.Offset = shared.Offset + 10;
    b.RawEntry(inner);
    for (int g = 2; g < 2 * TextGlyphsPerTile; ++g)
        b.RawEntry(shared);
    for (int k = 0; k < 8; ++k)
        b.SolidImage(Entry(30, 20, -15, -10), static_cast<std::uint8_t>(60 + k));

    const auto first = load(b);
    ASSERT_EQ(first->TextGlyphs.size(), 2u * TextGlyphsPerTile);
    EXPECT_EQ(first->TextGlyphData, record);
    EXPECT_EQ(first->TextGlyphRecord(1), objtest::Bytes(record.begin() + 10, record.begin() + 16));
    EXPECT_EQ(first->TextGlyphRecord(355), record);

    const objtest::Bytes saved = Save(*first);
    const Section s = ReadSection(saved, ImageSectionStart(*first, data.size()));
    ASSERT_EQ(s.entries.size(), 4u + 2u * TextGlyphsPerTile + 8u);
    EXPECT_EQ(s.entries[5].Offset, s.entries[4].Offset + 10);
    for (int g = 2; g < 2 * TextGlyphsPerTile; ++g)
        ASSERT_EQ(s.entries[static_cast<std::size_t>(4 + g)].Offset, s.entries[4].Offset) << g;
    // The record once, then the cut tiles' records.
    EXPECT_EQ(s.entries[4 + 2 * TextGlyphsPerTile].Offset, s.entries[4].Offset + static_cast<std::int32_t>(record.size()));

    const auto second = Reread(*first);
    EXPECT_EQ(second->TextGlyphData, record);
    second->Header.Checksum = first->Header.Checksum;
    EXPECT_EQ(Save(*second), saved);
}

// A compacted glyph record whose row table holds no row (its size word 0,
// or 1 in a damaged file) still has that word: kept and saved with it, the
// file reads back to the same record, and the second save is the first.
// The record is the last bytes of the data, so nothing after it stands in.
TEST(LargeSceneryImages, With3DTextKeepsGlyphRecordsWithoutRows)
{
    for (const objtest::Bytes& record : {objtest::Bytes{0, 0}, objtest::Bytes{1, 0}}) {
        SCOPED_TRACE(static_cast<int>(record[0]));
        ObjectDataBuilder b(2);
        b.RecordByte(7, 0x04);
        objtest::Bytes data(1038, 7);
        const objtest::Bytes tiles = tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0)});
        data.insert(data.end(), tiles.begin(), tiles.end());
        b.VariableData(data);
        for (int v = 0; v < 4; ++v)
            b.SolidImage(Entry(1, 1), 1);
        TImageEntry glyph = Entry(4, 1, 0, 0, sprites::CompactedRows);
        glyph.Offset = 4 + 4 * 30 * 20;
        for (int g = 0; g < TextGlyphsPerTile; ++g)
            b.RawEntry(glyph);
        for (int v = 0; v < 4; ++v)
            b.SolidImage(Entry(30, 20, -15, -10), static_cast<std::uint8_t>(60 + v));
        b.RawImageData(record);

        const auto first = load(b);
        EXPECT_EQ(first->TextGlyphData, record);
        EXPECT_EQ(first->TextGlyphRecord(TextGlyphsPerTile - 1), record);
        const objtest::Bytes saved = Save(*first);
        const auto second = Reread(*first);
        EXPECT_EQ(second->TextGlyphData, record);
        second->Header.Checksum = first->Header.Checksum;
        EXPECT_EQ(Save(*second), saved);
    }
}

// A damaged 2 x 2 object whose last tile image lies far right of every
// tile: a cut tile takes only the columns of its own strip, so the view
// holds pixels no saved tile keeps. Reading makes the views what their
// saved file reads back as: the first save's previews show nothing the
// second loses, and both saves are the same.
TEST(LargeSceneryImages, ViewPixelsNoTileKeepsAreGoneOnReading)
{
    ObjectDataBuilder b(2);
    b.VariableData(tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0), objtest::TileEntry(0, 32, 0, 40, 0xF0),
                             objtest::TileEntry(32, 0, 0, 40, 0xF0), objtest::TileEntry(32, 32, 0, 40, 0xF0)}));
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(1, 1), 1);
    for (int k = 0; k < 16; ++k)
        b.SolidImage(Entry(48, 4, k == 15 ? 236 : -20, -48), static_cast<std::uint8_t>(60 + k));
    const auto first = load(b);
    const TImageEntry& view = first->Images[3];
    EXPECT_LT(view.XOffset + view.Width, 200) << "the far image's pixels are gone from view 3";

    const objtest::Bytes saved = Save(*first);
    const auto second = Reread(*first);
    expectSameViews(*first, *second);
    second->Header.Checksum = first->Header.Checksum;
    EXPECT_EQ(Save(*second), saved);
}

// A staircase read from a file: saved unedited, every tile keeps its height,
// clearance and supports byte, and its cut images land where they were
// drawn; a second save writes the same bytes. A clearance or layout grid of
// the user's own writes the tiles flat, row by row, as for a new object.
TEST(LargeSceneryImages, KeepTheTilesAsReadUntilTheirLayoutChanges)
{
    const auto first = load(samples::Staircase());
    ASSERT_EQ(first->NumTiles, 4);
    ASSERT_EQ(first->Clearance, 6 + 112 / 8);
    const objtest::Bytes asRead = first->ExtraData.bytes();

    const auto second = Reread(*first);
    EXPECT_EQ(second->ExtraData.bytes(), asRead);
    expectSameViews(*first, *second);
    const auto third = Reread(*second);
    third->Header.Checksum = second->Header.Checksum;
    EXPECT_EQ(Save(*third), Save(*second));

    // Edge walls on all outer sides, 1 x 4 tiles: 13, 5, 5, 7.
    const objtest::Bytes flat = tileList({objtest::TileEntry(0, 0, 0, 40, 0xFD), objtest::TileEntry(0, 32, 0, 40, 0xF5),
                                          objtest::TileEntry(0, 64, 0, 40, 0xF5), objtest::TileEntry(0, 96, 0, 40, 0xF7)});
    const struct {
        const char* what;
        std::function<void(TDATObject&)> edit;
        objtest::Bytes tiles;
    } edits[] = {
        {"clearance", [](TDATObject& o) { o.Clearance = 5; }, flat},
        {"layout grid", [](TDATObject& o) { o.TileGrid[9] = 0x3; },
         tileList({objtest::TileEntry(0, 0, 0, 8 * 20, 0x3D), objtest::TileEntry(0, 32, 0, 8 * 20, 0xF5),
                   objtest::TileEntry(0, 64, 0, 8 * 20, 0xF5), objtest::TileEntry(0, 96, 0, 8 * 20, 0xF7)})},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        const auto edited = Reread(*second);
        e.edit(*edited);
        EXPECT_FALSE(edited->KeepsReadTiles());
        EXPECT_EQ(Reread(*edited)->ExtraData.bytes(), e.tiles);
    }
    // The clearance set back to what was read keeps the tiles again.
    const auto back = Reread(*second);
    back->Clearance = 5;
    back->Clearance = first->Clearance;
    EXPECT_EQ(Reread(*back)->ExtraData.bytes(), asRead);

    // No Walls changed: the tiles as read, walled off the outer sides anew
    // or not at all.
    const auto walls = Reread(*second);
    walls->AutoWalls = false;
    const objtest::Bytes unwalled = Reread(*walls)->ExtraData.bytes();
    ASSERT_EQ(unwalled.size(), asRead.size());
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(unwalled[9 * t + 8], 0xF0) << "tile " << t;
        EXPECT_EQ(0, std::memcmp(unwalled.data() + 9 * t, asRead.data() + 9 * t, 8)) << "tile " << t;
    }
}

// A tile list that leaves out a cell of its footprint: the strips the
// missing tile would carry go to a tile that covers them, so the views come
// back whole, and the list keeps its three tiles.
TEST(LargeSceneryImages, AListWithAHoleKeepsEveryStrip)
{
    ObjectDataBuilder b(2);
    b.VariableData(tileList({objtest::TileEntry(0, 0, 0, 40, 0xF0), objtest::TileEntry(0, 32, 16, 40, 0xF0),
                             objtest::TileEntry(32, 0, 32, 40, 0xF0)}));
    for (int v = 0; v < 4; ++v)
        b.SolidImage(Entry(1, 1), 1);
    for (int t = 0; t < 3; ++t)
        for (int v = 0; v < 4; ++v)
            b.SolidImage(Entry(64, 30 + t, -32, -25 - 3 * t), static_cast<std::uint8_t>(60 + 10 * t + v));
    const auto first = load(b);
    ASSERT_EQ(first->TileRows, 2);
    ASSERT_EQ(first->TileCols, 2);
    const auto second = Reread(*first);
    EXPECT_EQ(second->NumTiles, 3);
    EXPECT_EQ(second->ExtraData.bytes(), first->ExtraData.bytes());
    expectSameViews(*first, *second);
}
