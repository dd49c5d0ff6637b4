#include "platform/core/BmpFile.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as BMP files store their numbers. Higher bits are dropped, so put32 can pass its
// upper half shifted down and a core header keeps only 16 bits of a dimension.
void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Overwrites four bytes that must already exist; unlike put32 it does not grow the buffer. The
// tests use it at offset 10, where the file header keeps the position of the pixels.
void set32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A hand-made file. The colour table entries are written blue, green, red
// (and a fourth byte for info headers); masks go after a 40-byte header or
// into a longer one.
struct BmpFixture {
    // Selects the layout build writes: 12 gives the short core header, 40 the info header with any
    // masks after it, and a larger value an info header that contains the masks. The fields keep
    // this order because the tests' designated initializers must follow the declaration.
    std::uint32_t headerSize = 40;
    std::int32_t width = 2;
    // A positive height means the pixel bytes start with the bottom row; a negative one means they
    // start with the top row.
    std::int32_t height = 2;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    // With 0 the header gives no count. The table may still be shorter than the bit depth allows,
    // because build's pixel offset marks where it ends.
    std::uint32_t coloursUsed = 0;
    std::vector<TColor> table = {};
    std::vector<std::uint32_t> masks = {}; // red, green, blue
    Bytes pixels = {};
};

// Nothing is validated here, so a fixture can describe a file that must be refused. The pixel
// bytes are copied as given: row padding, row order and run-length codes are up to the fixture.
Bytes build(const BmpFixture& s)
{
    Bytes b{'B', 'M'};
    put32(b, 0); // file size: no reader relies on it
    put32(b, 0);
    put32(b, 0); // offBits, set below
    put32(b, s.headerSize);
    // The core header has 16-bit dimensions and no place for compression, colour count or masks,
    // so those fixture fields have no effect with this size.
    if (s.headerSize == 12) {
        put16(b, static_cast<std::uint32_t>(s.width));
        put16(b, static_cast<std::uint32_t>(s.height));
        put16(b, 1);
        put16(b, s.bits);
    } else {
        put32(b, static_cast<std::uint32_t>(s.width));
        put32(b, static_cast<std::uint32_t>(s.height));
        put16(b, 1);
        put16(b, s.bits);
        put32(b, s.compression);
        put32(b, static_cast<std::uint32_t>(s.pixels.size()));
        put32(b, 2835);
        put32(b, 2835);
        put32(b, s.coloursUsed);
        put32(b, 0);
        if (s.headerSize > 40) {
            // The masks start at byte 54, right after the first 40 header bytes. Absent ones are
            // written as 0, and the resize fills the rest of the header with zeros: a 124-byte
            // header ends at byte 138.
            for (std::size_t i = 0; i < 3; ++i)
                put32(b, i < s.masks.size() ? s.masks[i] : 0);
            b.resize(14 + s.headerSize, 0);
        } else {
            for (const std::uint32_t m : s.masks)
                put32(b, m);
        }
    }
    for (const TColor c : s.table) {
        b.push_back(blueOf(c));
        b.push_back(greenOf(c));
        b.push_back(redOf(c));
        if (s.headerSize != 12)
            b.push_back(0);
    }
    // Only now is the pixel position known, as the buffer ends exactly where the pixels will
    // start. A core header with two table entries gives 14 + 12 + 2 * 3 = 32.
    set32(b, 10, static_cast<std::uint32_t>(b.size()));
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

// Reads through pixel(), which turns indices into palette colours, so indexed and true-colour
// results can be compared with the same expected image. The top row comes first, whatever the
// order in the file.
std::vector<std::vector<TColor>> colours(const Bitmap& b)
{
    std::vector<std::vector<TColor>> out(b.height());
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            out[y].push_back(b.pixel(x, y));
    return out;
}

constexpr TColor R = rgb(255, 0, 0);
constexpr TColor G = rgb(0, 255, 0);
constexpr TColor B = rgb(0, 0, 255);
constexpr TColor W = clWhite;
constexpr TColor K = clBlack;

using Image = std::vector<std::vector<TColor>>;

// The process id keeps test processes that run at the same time from sharing a file.
std::string tempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("brindle-" + std::to_string(getpid()) + "-" + name)).string();
}

} // namespace

TEST(BmpFile, EncodedFilesDecodeToTheSameColours)
{
    // Width 3 makes every row need padding; distinct rows catch a flipped order.
    Palette palette{};
    palette[1] = R;
    palette[2] = G;
    palette[7] = B;
    palette[9] = R; // a second red: an 8-bit file keeps the index, the colour reads the same
    Bitmap indexed(3, 2, palette);
    indexed.setIndex(0, 0, 1);
    indexed.setIndex(1, 0, 2);
    indexed.setIndex(2, 0, 9);
    indexed.setIndex(0, 1, 7);
    // The last two pixels of the lower row were not set, so they hold index 0, which this palette
    // leaves black.
    const Image expected{{R, G, R}, {B, K, K}};

    for (const BmpBits bits : {BmpBits::Indexed8, BmpBits::Rgb24}) {
        const Bitmap decoded = decodeBmp(encodeBmp(indexed, bits));
        EXPECT_EQ(colours(decoded), expected);
    }
    // An 8-bit file comes back as it was: indices (9, not the first red) and palette.
    EXPECT_EQ(decodeBmp(encodeBmp(indexed, BmpBits::Indexed8)), indexed);
    EXPECT_EQ(decodeBmp(encodeBmp(indexed, BmpBits::Rgb24)).pixelFormat(), PixelFormat::TrueColor);
    const Bytes file8 = encodeBmp(indexed, BmpBits::Indexed8);
    // File header, info header, 256 table entries of 4 bytes, then two rows of 3 pixels padded to
    // 4 bytes: 1086 in all.
    ASSERT_EQ(file8.size(), 14u + 40 + 1024 + 2 * 4);
    // Skipping 4 bytes passes the bottom row, and 2 more reach the third pixel of the top row.
    EXPECT_EQ(file8[14 + 40 + 1024 + 4 + 2], 9); // top row written last, index as it was
}

TEST(BmpFile, DecodesEveryPixelLayout)
{
    struct Case {
        const char* name;
        BmpFixture fixture;
        Image expected;
    };
    // Expected images list the top row first, while the pixel bytes start with the bottom row
    // unless the height is negative. Channels narrower than 8 bits must be spread over 0 to 255:
    // blue 16 of 31 becomes 132, green 1 of 63 becomes 4, and green 8 of 15 becomes 0x88.
    const Case cases[] = {
        {"1 bit, bottom-up, width 3",
         {.width = 3, .bits = 1, .table = {R, B}, .pixels = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}},
         {{R, B, R}, {B, R, B}}},
        {"4 bits, table of 3: index 5 reads black",
         {.bits = 4, .coloursUsed = 3, .table = {R, G, B}, .pixels = {0x12, 0, 0, 0, 0x05, 0, 0, 0}},
         {{R, K}, {G, B}}},
        {"8 bits, top-down, table of 2",
         {.height = -2, .bits = 8, .coloursUsed = 2, .table = {G, W}, .pixels = {0, 1, 0, 0, 1, 1, 0, 0}},
         {{G, W}, {W, W}}},
        {"8 bits, core header, 3-byte entries",
         {.headerSize = 12, .bits = 8, .table = std::vector<TColor>(256, G), .pixels = {0, 0, 0, 0, 0, 0, 0, 0}},
         {{G, G}, {G, G}}},
        {"16 bits, 5-5-5 by default",
         {.bits = 16, .pixels = {0xFF, 0x7F, 0x00, 0x7C, 0x10, 0x00, 0xE0, 0x03}},
         {{rgb(0, 0, 132), G}, {W, R}}},
        {"16 bits, 5-6-5 masks after a 40-byte header",
         {.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}, .pixels = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x20, 0x00}},
         {{B, rgb(0, 4, 0)}, {R, G}}},
        {"16 bits, 4-4-4 masks inside a 124-byte header",
         {.headerSize = 124, .bits = 16, .compression = 3, .masks = {0x0F00, 0x00F0, 0x000F}, .pixels = {0x00, 0x0F, 0x80, 0x00, 0x0F, 0x00, 0x00, 0x00}},
         {{B, K}, {R, rgb(0, 0x88, 0)}}},
        {"24 bits, 108-byte header",
         {.headerSize = 108, .bits = 24, .pixels = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}},
         {{B, W}, {R, G}}},
        {"32 bits, the fourth byte ignored",
         {.bits = 32, .pixels = {0, 0, 255, 0x80, 0, 255, 0, 0xFF, 255, 0, 0, 1, 9, 8, 7, 6}},
         {{B, rgb(7, 8, 9)}, {R, G}}},
        {"32 bits, red in the low byte, 56-byte header",
         {.headerSize = 56, .bits = 32, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}, .pixels = {255, 0, 0, 0, 0, 0, 255, 0, 1, 2, 3, 0, 0, 255, 0, 0}},
         {{rgb(1, 2, 3), G}, {R, B}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colours(decodeBmp(build(c.fixture))), c.expected) << c.name;
}

TEST(BmpFile, OnlyEightBitFilesKeepTheirIndices)
{
    struct Case {
        const char* name;
        BmpFixture fixture;
        PixelFormat format;
        std::vector<std::uint8_t> indices; // top row first, for the indexed ones
    };
    // The first table holds red twice, so comparing colours could not tell index 0 from index 1;
    // only the indices show whether they were kept.
    const Case cases[] = {
        {"8 bits: a short table, its missing entries black",
         {.bits = 8, .coloursUsed = 2, .table = {R, R}, .pixels = {1, 0, 0, 0, 0, 1, 0, 0}},
         PixelFormat::Indexed8, {0, 1, 1, 0}},
        {"RLE8: skipped pixels are index 0",
         {.width = 2, .height = 2, .bits = 8, .compression = 1, .table = {G, R, B},
          .pixels = {1, 2, 0, 0, 2, 1, 0, 1}},
         PixelFormat::Indexed8, {1, 1, 2, 0}},
        {"1 bit", {.width = 2, .height = 1, .bits = 1, .table = {R, B}, .pixels = {0x40, 0, 0, 0}},
         PixelFormat::TrueColor, {}},
        {"4 bits", {.width = 2, .height = 1, .bits = 4, .table = {R, B}, .pixels = {0x10, 0, 0, 0}},
         PixelFormat::TrueColor, {}},
        {"24 bits", {.width = 1, .height = 1, .bits = 24, .pixels = {0, 0, 255, 0}}, PixelFormat::TrueColor, {}},
    };
    for (const Case& c : cases) {
        const Bitmap b = decodeBmp(build(c.fixture));
        ASSERT_EQ(b.pixelFormat(), c.format) << c.name;
        if (c.format != PixelFormat::Indexed8)
            continue;
        std::vector<std::uint8_t> indices;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                indices.push_back(b.index(x, y));
        EXPECT_EQ(indices, c.indices) << c.name;
        EXPECT_EQ(b.palette()[0], c.fixture.table[0]) << c.name;
        // Neither indexed case has more than three table entries, so the last palette entry must
        // have been filled in as black.
        EXPECT_EQ(b.palette()[255], K) << c.name;
    }
}

TEST(BmpFile, ColourTableEndsWherePixelsStart)
{
    // A core header with a table of two entries before the pixels.
    BmpFixture fixture{.headerSize = 12, .width = 2, .height = 1, .bits = 8, .table = {R, B}, .pixels = {1, 2, 0, 0}};
    // An 8-bit core header implies 256 entries, but the pixel offset of 32 leaves room for two.
    // Index 1 therefore reads blue, and index 2, past the shortened table, reads black.
    EXPECT_EQ(colours(decodeBmp(build(fixture))), (Image{{B, K}}));
}

TEST(BmpFile, LastRowMayLackItsPadding)
{
    // Each row is 3 bytes of colour and 1 of padding. Seven bytes hold the full bottom row and the
    // colour of the top one, so no pixel is missing.
    BmpFixture fixture{.width = 1, .height = 2, .bits = 24, .pixels = {0, 0, 255, 0, 255, 0, 0}};
    EXPECT_EQ(colours(decodeBmp(build(fixture))), (Image{{B}, {R}}));
}

TEST(BmpFile, Rle8RunsAbsoluteRunsDeltasAndLineEnds)
{
    // 4 x 3, bottom row first. Skipped pixels read as colour 0.
    BmpFixture fixture{.width = 4, .height = 3, .bits = 8, .compression = 1, .table = {G, R, B, W},
                 .pixels = {
                     2, 1, 0, 0,                   // bottom row: two of 1, end of line
                     0, 3, 2, 3, 2, 0, 1, 1, 0, 0, // absolute 2 3 2 (padded), one of 1, end of line
                     0, 2, 1, 0, 3, 3, 0, 1,       // delta right 1, three of 3, end of bitmap
                     5, 2,                         // after the end: ignored
                 }};
    // The absolute run of three has a fourth byte to keep the codes on even positions; reading it
    // as data would shift the codes that follow. The delta leaves the top row's first pixel
    // untouched, hence the green there.
    EXPECT_EQ(colours(decodeBmp(build(fixture))), (Image{{G, W, W, W}, {B, W, B, R}, {R, R, G, G}}));
}

TEST(BmpFile, Rle4AlternatesNibbles)
{
    // A run's count is in pixels, not bytes, and its two nibbles take turns, high one first. The
    // absolute run of three fills two bytes, already an even number, so no padding follows. The
    // data stops without an end-of-bitmap code, which is accepted.
    BmpFixture fixture{.width = 4, .height = 2, .bits = 4, .compression = 2, .coloursUsed = 3, .table = {G, R, B},
                 .pixels = {
                     4, 0x12, 0, 0,          // bottom row: 1 2 1 2
                     0, 3, 0x21, 0x00, 1, 0xF0, // absolute 2 1 0, then index 15 (past the table)
                 }};
    EXPECT_EQ(colours(decodeBmp(build(fixture))), (Image{{B, R, G, K}, {R, B, R, B}}));
}

TEST(BmpFile, RleOutputStaysInsideTheBitmap)
{
    // Runs past the row end are cut off there, not wrapped into the next
    // row; deltas and line ends beyond the last row stop the decoding.
    BmpFixture fixture{.width = 2, .height = 2, .bits = 8, .compression = 1, .table = {G, R, B},
                 .pixels = {
                     255, 1,              // 255 of 1 on a row of 2
                     0, 5, 2, 2, 2, 2, 2, 0, // absolute run past the row end
                     0, 0,                // end of line
                     1, 2,                // one of 2
                     0, 2, 255, 255,      // delta far below the last row
                     1, 1, 0, 0,
                 }};
    // The first run fills the bottom row with red. The absolute run draws nothing, but its five
    // values and padding byte must still be consumed for the line end to be recognised. One blue
    // pixel then starts the top row, and the delta ends decoding before the last run, so the
    // second pixel stays at index 0.
    EXPECT_EQ(colours(decodeBmp(build(fixture))), (Image{{B, G}, {R, R}}));
}

TEST(BmpFile, MalformedFilesRaise)
{
    const BmpFixture good{.bits = 8, .coloursUsed = 2, .table = {R, G}, .pixels = {0, 1, 0, 0, 1, 0, 0, 0}};
    // Both starting fixtures must decode unchanged; otherwise a case below could raise for a
    // reason other than the change it names.
    ASSERT_NO_THROW(decodeBmp(build(good)));
    const BmpFixture goodRle{.bits = 8, .compression = 1, .coloursUsed = 2, .table = {R, G}, .pixels = {2, 1, 0, 0, 2, 0, 0, 1}};
    ASSERT_NO_THROW(decodeBmp(build(goodRle)));

    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    // Changes a copy of the fixture before it is built, so the pixel offset and data size still
    // match the result. The fixture is held by value, which leaves the shared starting one intact
    // for the next case.
    const auto with = [](BmpFixture s, std::function<void(BmpFixture&)> change) {
        return [s, change]() mutable {
            change(s);
            return build(s);
        };
    };
    // Changes the finished bytes, for damage build cannot express, such as an offset that
    // disagrees with the file's length.
    const auto patched = [](BmpFixture s, std::function<void(Bytes&)> change) {
        return [s, change]() {
            Bytes b = build(s);
            change(b);
            return b;
        };
    };
    // Some values are chosen to reach one particular limit. 16384 x 4097 has sides below the 16385
    // refused above it, so the pixel count has to be what fails. INT32_MIN has no positive
    // counterpart in 32 bits, so it cannot simply be negated. Three bytes are removed for the
    // short file because the last row ends in two padding bytes, which may be absent.
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }},
        {"file header only", [] { return Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }},
        {"wrong magic", patched(good, [](Bytes& b) { b[1] = 'A'; })},
        {"unknown header size", with(good, [](BmpFixture& s) { s.headerSize = 64; })},
        {"header past the end", [&] { Bytes b = build(good); b.resize(30); return b; }},
        {"width 0", with(good, [](BmpFixture& s) { s.width = 0; })},
        {"negative width", with(good, [](BmpFixture& s) { s.width = -2; })},
        {"height 0", with(good, [](BmpFixture& s) { s.height = 0; })},
        {"too wide", with(good, [](BmpFixture& s) { s.width = 16385; })},
        {"too tall upside down", with(good, [](BmpFixture& s) { s.height = -16385; })},
        {"lowest height", with(good, [](BmpFixture& s) { s.height = INT32_MIN; })},
        {"too many pixels", with(good, [](BmpFixture& s) { s.width = 16384; s.height = 4097; })},
        {"2 bits", with(good, [](BmpFixture& s) { s.bits = 2; })},
        {"16 bits in a core header", with(good, [](BmpFixture& s) { s.headerSize = 12; s.bits = 16; })},
        {"JPEG", with(good, [](BmpFixture& s) { s.compression = 4; })},
        {"RLE8 of 4 bits", with(goodRle, [](BmpFixture& s) { s.bits = 4; })},
        {"RLE4 of 8 bits", with(goodRle, [](BmpFixture& s) { s.compression = 2; })},
        {"RLE top-down", with(goodRle, [](BmpFixture& s) { s.height = -2; })},
        {"bit fields of 24 bits", with(good, [](BmpFixture& s) { s.bits = 24; s.compression = 3; s.masks = {1, 2, 4}; })},
        {"bit fields without masks", [] {
             // With no masks and no pixels the file ends right after the 40-byte header, where the
             // masks would have to be read.
             return build({.width = 1, .height = 1, .bits = 16, .compression = 3});
         }},
        {"pixels one byte short", patched(good, [](Bytes& b) { b.pop_back(); b.pop_back(); b.pop_back(); })},
        {"pixels past the end", patched(good, [](Bytes& b) { set32(b, 10, static_cast<std::uint32_t>(b.size() + 1)); })},
        {"pixels inside the header", patched(good, [](Bytes& b) { set32(b, 10, 40); })},
        {"colour table past the end", [] {
             // 200 entries would take 800 bytes, but only the 4 pixel bytes follow the header. The
             // offset build writes, 54, would leave the table no room and so cut it to nothing,
             // which is why it is replaced.
             Bytes b = build({.width = 1, .height = 1, .bits = 8, .coloursUsed = 200, .pixels = {0, 0, 0, 0}});
             set32(b, 10, 0); // pixels after a table of 200 that is not there
             return b;
         }},
        {"RLE absolute run cut short", with(goodRle, [](BmpFixture& s) { s.pixels = {0, 5, 1, 1}; })},
        {"RLE delta cut short", with(goodRle, [](BmpFixture& s) { s.pixels = {0, 2, 1}; })},
        {"RLE half a code", with(goodRle, [](BmpFixture& s) { s.pixels = {2, 1, 3}; })},
    };
    // Only this error type passes; an exception of another type fails the case, and the name tells
    // which one.
    for (const Case& c : cases)
        EXPECT_THROW(decodeBmp(c.make()), InvalidBitmapError) << c.name;
}

TEST(BmpFile, EveryTruncationRaisesOrDecodes)
{
    // Under the sanitizers this shows that no cut reads outside the buffer.
    const BmpFixture fixtures[] = {
        {.width = 3, .height = 3, .bits = 24, .pixels = Bytes(36, 7)},
        {.headerSize = 124, .bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}, .pixels = Bytes(8, 1)},
        {.width = 4, .height = 2, .bits = 4, .compression = 2, .table = {R, G}, .pixels = {0, 3, 0x10, 0x10, 0, 2, 1, 1, 3, 0x11}},
        {.headerSize = 12, .bits = 1, .table = {R, G}, .pixels = Bytes(8, 0x80)},
    };
    for (const BmpFixture& fixture : fixtures) {
        const Bytes full = build(fixture);
        // Tries each proper prefix, from the empty file to the one lacking just its last byte.
        for (std::size_t n = 0; n < full.size(); ++n) {
            const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            try {
                // Either outcome is accepted, since a cut that removes only the last row's padding
                // still decodes: the first fixture can lose 3 of its 36 pixel bytes. Any other
                // exception leaves the loop and fails the test.
                decodeBmp(cut);
            } catch (const InvalidBitmapError&) {
            }
        }
    }
}

TEST(BmpFile, FilesRoundTripAndMissingFilesRaise)
{
    const std::string path = tempPath("bmpfile.bmp");
    Bitmap b(2, 1, PixelFormat::TrueColor);
    b.setPixel(0, 0, rgb(1, 2, 3));
    b.setPixel(1, 0, rgb(250, 251, 252));
    saveBmpFile(path, b, BmpBits::Rgb24);
    EXPECT_EQ(loadBmpFile(path), b);
    std::filesystem::remove(path);
    EXPECT_THROW(loadBmpFile(path), FileOpenError);
    EXPECT_THROW(encodeBmp(Bitmap(), BmpBits::Rgb24), InvalidBitmapError);
    // A FIFO is refused at once, not waited on.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_THROW(loadBmpFile(path), FileOpenError);
    std::filesystem::remove(path);
}

// Sizes come from the header alone, and a run-length file of a few bytes
// can declare any size: what is beyond the limit is refused with its size,
// what lacks the pixels its header promises is refused as damaged.
TEST(BmpFile, OversizedBitmapsAreRefusedWithTheirSize)
{
    const auto tooLarge = [](int w, int h) {
        return "Bitmap image is too large: " + std::to_string(w) + " x " + std::to_string(h)
            + " pixels, at most 16777216 pixels can be read";
    };
    const Bytes rle = {0, 0, 0, 1}; // an end of line, the end of the bitmap
    struct Case {
        BmpFixture fixture;
        std::string error;
    };
    const Case cases[] = {
        {{.width = 3841, .height = 16383, .bits = 4, .compression = 2, .pixels = rle}, tooLarge(3841, 16383)},
        {{.width = 4096, .height = 4097, .bits = 8, .compression = 1, .pixels = rle}, tooLarge(4096, 4097)},
        {{.width = 16385, .height = 1, .bits = 24, .pixels = Bytes(16385 * 3 + 1)}, tooLarge(16385, 1)},
        {{.width = 16384, .height = -4096, .bits = 24}, tooLarge(16384, 4096)},
        {{.width = 4096, .height = 4096, .bits = 24, .pixels = Bytes(1000)}, "Bitmap image is not valid"},
        {{.width = 4096, .height = 4096, .bits = 8, .pixels = Bytes(4096 * 4095 + 4095)}, "Bitmap image is not valid"},
    };
    for (const Case& c : cases) {
        try {
            decodeBmp(build(c.fixture));
            ADD_FAILURE() << c.error << ": decoded";
        } catch (const InvalidBitmapError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    // The largest run-length bitmap taken: colour 0 but for one pixel of
    // the first row in the file, the bottom one.
    const Bitmap largest = decodeBmp(build({.width = 4096, .height = 4096, .bits = 8, .compression = 1,
                                            .table = {G, R}, .pixels = {1, 1, 0, 1}}));
    EXPECT_EQ(largest.width(), 4096);
    EXPECT_EQ(largest.height(), 4096);
    EXPECT_EQ(largest.pixel(0, 4095), R);
    EXPECT_EQ(largest.pixel(1, 4095), G);
    EXPECT_EQ(largest.pixel(0, 0), G);
}

TEST(BmpFile, TrueColourWrittenAsIndexedGoesByNearestIndex)
{
    Palette palette{};
    palette[3] = rgb(200, 0, 0);
    palette[4] = rgb(0, 0, 200);
    Bitmap b(2, 1, PixelFormat::TrueColor);
    b.setPalette(palette);
    b.setPixel(0, 0, rgb(190, 10, 0));
    b.setPixel(1, 0, rgb(0, 0, 255));
    const Bytes file = encodeBmp(b, BmpBits::Indexed8);
    // With a single row the pixels start straight after the table, at byte 1078. Neither colour is
    // in the palette: (190, 10, 0) is closest to the red of entry 3, and full blue to the darker
    // blue of entry 4.
    EXPECT_EQ(file[14 + 40 + 1024], 3);
    EXPECT_EQ(file[14 + 40 + 1024 + 1], 4);
}
