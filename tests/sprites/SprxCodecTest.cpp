#include "sprites/SprxCodec.h"

#include "platform/core/Errors.h"
#include "sprites/GamePalette.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace platform;
using namespace sprites;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes repeat(int n, std::uint8_t value) { return Bytes(static_cast<std::size_t>(n), value); }

Bitmap bitmapOf(int width, int height)
{
    return Bitmap(width, height, GamePalette);
}

// A one-row bitmap holding the given indices.
Bitmap rowOf(const Bytes& indices)
{
    Bitmap b = bitmapOf(static_cast<int>(indices.size()), 1);
    for (std::size_t x = 0; x < indices.size(); ++x)
        b.setIndex(static_cast<int>(x), 0, indices[x]);
    return b;
}

struct Encoded {
    TImageEntry entry;
    Bytes record;
};

Encoded encode(const Bitmap& bitmap, std::uint16_t flags, bool useUpperLeft = false)
{
    Encoded e;
    e.entry.Flags = flags;
    e.entry.XOffset = -10;
    e.entry.YOffset = 5;
    MemoryStream stream(Bytes{1, 2, 3}); // stale content the encoder must drop
    EncodeSprxImage(e.entry, stream, bitmap, useUpperLeft);
    e.record = stream.bytes();
    return e;
}

Bitmap decode(const TImageEntry& entry, const Bytes& record)
{
    MemoryStream stream(record);
    Bitmap b = bitmapOf(3, 3);
    b.fillIndex(99); // leftovers the decoder must clear
    DecodeSprxImage(entry, stream, 0, b);
    return b;
}

TImageEntry entryOf(int width, int height, std::uint16_t flags)
{
    TImageEntry e;
    e.Width = static_cast<std::int16_t>(width);
    e.Height = static_cast<std::int16_t>(height);
    e.Flags = flags;
    return e;
}

// What a compacted round trip gives back: the box of bitmap, white as 0.
Bitmap trimmed(const Bitmap& bitmap, int top, int left, int width, int height)
{
    Bitmap t = bitmapOf(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = bitmap.index(left + x, top + y);
            t.setIndex(x, y, v == 255 ? 0 : v);
        }
    return t;
}

// A busy sprite: opaque stretches longer than a run, white and 0 holes,
// gaps longer than a run, and empty rows.
Bitmap busySprite(int width, int height)
{
    Bitmap b = bitmapOf(width, height);
    for (int y = 0; y < height; ++y) {
        if (y % 7 == 3)
            continue;
        for (int x = 0; x < width; ++x) {
            const int band = (x + 3 * y) % 180;
            std::uint8_t v = band < 140 ? static_cast<std::uint8_t>(10 + (x * 31 + y * 17) % 230) : 0;
            if ((x * 13 + y) % 29 == 0)
                v = 255;
            b.setIndex(x, y, v);
        }
    }
    return b;
}

} // namespace

TEST(ImageEntry, SixteenBytesLittleEndian)
{
    const TImageEntry entry{0x01020304, -2, 300, -32768, 7, CompactedRows, 0x0A0B};
    const Bytes bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0x2C, 0x01, 0x00, 0x80, 0x07, 0x00, 0x05, 0x00, 0x0B, 0x0A};
    MemoryStream out;
    WriteImageEntry(out, entry);
    EXPECT_EQ(out.bytes(), bytes);

    MemoryStream in(bytes);
    TImageEntry read;
    ReadImageEntry(in, read);
    EXPECT_EQ(read, entry);

    MemoryStream shortStream(Bytes(bytes.begin(), bytes.end() - 1));
    EXPECT_THROW(ReadImageEntry(shortStream, read), StreamReadError);
}

TEST(EncodeCompacted, RunsOfOneRow)
{
    struct Case {
        const char* what;
        Bytes row;
        Bytes record; // after the two-byte row table
    } cases[] = {
        {"opaque at both ends", {7, 0, 0, 0, 8}, {0x01, 0x00, 7, 0x81, 0x04, 8}},
        {"white is a hole", {7, 255, 8}, {0x01, 0x00, 7, 0x81, 0x02, 8}},
        {"130 opaque", repeat(130, 20), Bytes{0x7E, 0x00} + repeat(126, 20) + Bytes{0x84, 0x7E} + repeat(4, 20)},
        {"gap of 200", Bytes{30} + repeat(200, 0) + Bytes{40},
         {0x01, 0x00, 30, 0x00, 0x7F, 0x81, 0xC9, 40}},
        {"256 wide, last x is 255", Bytes{9} + repeat(254, 255) + Bytes{11},
         {0x01, 0x00, 9, 0x00, 0x7F, 0x00, 0xFD, 0x81, 0xFF, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Encoded e = encode(rowOf(c.row), CompactedRows);
        EXPECT_EQ(e.entry.Flags, CompactedRows);
        EXPECT_EQ(e.entry.Width, static_cast<std::int16_t>(c.row.size()));
        EXPECT_EQ(e.record, (Bytes{0x02, 0x00} + c.record));
    }
}

TEST(EncodeCompacted, EmptyImageTrimsToOnePixelAtTheRightEdge)
{
    // 20 x 40 of 0 and white only.
    Bitmap b = bitmapOf(20, 40);
    b.setIndex(4, 4, 255);
    const Encoded e = encode(b, CompactedRows);
    EXPECT_EQ(e.entry.Width, 1);
    EXPECT_EQ(e.entry.Height, 1);
    EXPECT_EQ(e.entry.XOffset, -10 + 19);
    EXPECT_EQ(e.entry.YOffset, 5 + 24);
    EXPECT_EQ(e.record, (Bytes{0x02, 0x00, 0x80, 0x00}));
}

TEST(EncodeCompacted, TrimsAndFillsTheRowTable)
{
    // Opaque pixels at (2, 1) and (4, 3) of a 6 x 5 bitmap: a 3 x 3 box whose
    // middle row is empty.
    Bitmap b = bitmapOf(6, 5);
    b.setIndex(2, 1, 50);
    b.setIndex(4, 3, 60);
    const Encoded e = encode(b, CompactedRows);
    EXPECT_EQ(e.entry, (TImageEntry{0, 3, 3, -10 + 2, 5 + 1, CompactedRows, 0}));
    EXPECT_EQ(e.record, (Bytes{0x06, 0x00, 0x09, 0x00, 0x0B, 0x00, 0x81, 0x00, 50, 0x80, 0x02, 0x81, 0x02, 60}));
}

TEST(EncodeCompacted, UpperLeftIndexIsLeftOutOfTheBoxOnly)
{
    // Index 7 in the corner and at (5, 0), real pixels at (3, 2) and (5, 2):
    // the box skips the 7s, but the 7 at (4, 2) inside the box is written.
    Bitmap b = bitmapOf(8, 4);
    b.setIndex(0, 0, 7);
    b.setIndex(5, 0, 7);
    b.setIndex(3, 2, 40);
    b.setIndex(4, 2, 7);
    b.setIndex(5, 2, 41);
    std::int32_t top, bottom, left, right;
    GetImageBounds(b, top, bottom, left, right, true);
    EXPECT_EQ((std::vector<int>{top, bottom, left, right}), (std::vector<int>{2, 2, 3, 5}));
    GetImageBounds(b, top, bottom, left, right, false);
    EXPECT_EQ((std::vector<int>{top, bottom, left, right}), (std::vector<int>{0, 2, 0, 5}));

    const Encoded e = encode(b, CompactedRows, true);
    EXPECT_EQ(e.record, (Bytes{0x02, 0x00, 0x83, 0x00, 40, 7, 41}));
}

TEST(GetImageBounds, EmptyImageRule)
{
    struct Case {
        int width, height, row;
    } cases[] = {
        {20, 1, 0}, {20, 2, 0}, {20, 15, 0}, {20, 16, 0}, {20, 40, 24}, {1, 17, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::int32_t top, bottom, left, right;
        GetImageBounds(bitmapOf(c.width, c.height), top, bottom, left, right, false);
        EXPECT_EQ(top, c.row);
        EXPECT_EQ(bottom, c.row);
        EXPECT_EQ(left, c.width - 1);
        EXPECT_EQ(right, c.width - 1);
    }
}

TEST(EncodeCompacted, LowEmptyImageEncodesAtRowZero)
{
    // 5 rows, nothing opaque: the empty-image box must not point above row 0.
    const Encoded e = encode(bitmapOf(9, 5), CompactedRows);
    EXPECT_EQ(e.entry.YOffset, 5);
    EXPECT_EQ(e.entry.XOffset, -10 + 8);
    EXPECT_EQ(e.record, (Bytes{0x02, 0x00, 0x80, 0x00}));
}

TEST(EncodePlain, KeepsSizeOffsetsAndEveryIndex)
{
    Bitmap b = bitmapOf(3, 2);
    b.setIndex(0, 0, 255);
    b.setIndex(2, 1, 12);
    const Encoded e = encode(b, PlainRows);
    EXPECT_EQ(e.entry, (TImageEntry{0, 3, 2, -10, 5, PlainRows, 0}));
    EXPECT_EQ(e.record, (Bytes{255, 0, 0, 0, 0, 12}));
}

TEST(EncodeOtherFlags, TrimsTheEntryAndWritesNothing)
{
    Bitmap b = bitmapOf(6, 5);
    b.setIndex(2, 1, 50);
    const Encoded e = encode(b, 0);
    EXPECT_EQ(e.entry, (TImageEntry{0, 1, 1, -10 + 2, 5 + 1, 0, 0}));
    EXPECT_TRUE(e.record.empty());
}

// Compacted rows address columns with one byte and rows with word offsets:
// an image beyond that is refused with its reason, never written wrapped.
TEST(EncodeCompacted, WhatCompactedRowsCannotHoldIsAnError)
{
    const std::string tooWide = "An image wider than 256 pixels cannot be stored in compacted rows.";
    const std::string tooLarge =
        "An image this large cannot be stored in compacted rows: its record would pass 65,535 bytes.";
    struct Case {
        const char* name;
        int width, height;
        int left, right; // the opaque columns, on every row
        std::string error; // empty: it fits
    } cases[] = {
        {"257 wide", 257, 4, 0, 256, tooWide},
        {"256 wide", 256, 4, 0, 255, ""},
        {"257 wide after trimming", 300, 4, 20, 276, tooWide},
        {"a transparent margin trimmed to 256", 300, 4, 30, 285, ""},
        // 256 solid pixels take three runs: with its table word a row takes
        // 264 bytes, 248 rows 65,472 and 249 rows 65,736.
        {"a record of 65,472 bytes", 256, 248, 0, 255, ""},
        {"a record over 65,535 bytes", 256, 249, 0, 255, tooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b = bitmapOf(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = c.left; x <= c.right; ++x)
                b.setIndex(x, y, static_cast<std::uint8_t>(10 + (x + y) % 200));
        if (c.error.empty()) {
            const Encoded e = encode(b, CompactedRows);
            EXPECT_EQ(e.entry.Flags, CompactedRows);
            EXPECT_EQ(e.entry.Width, c.right - c.left + 1);
            EXPECT_EQ(e.entry.XOffset, -10 + c.left);
            EXPECT_LE(e.record.size(), 65535u);
            EXPECT_EQ(decode(e.entry, e.record), trimmed(b, 0, c.left, e.entry.Width, c.height));
            continue;
        }
        TImageEntry entry = entryOf(9, 9, CompactedRows);
        MemoryStream stream(Bytes{1, 2, 3});
        try {
            EncodeSprxImage(entry, stream, b, false);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_NE(dynamic_cast<const CompactedRowsError*>(&e), nullptr);
            EXPECT_EQ(e.what(), c.error);
        }
        EXPECT_EQ(entry, entryOf(9, 9, CompactedRows));
        EXPECT_EQ(stream.size(), 0);
        // Plain rows hold any size.
        EXPECT_EQ(encode(b, PlainRows).record.size(), static_cast<std::size_t>(c.width * c.height));
    }
}

TEST(SprxRoundTrip, CompactedGivesTheTrimmedImageWithoutWhite)
{
    Bitmap b = bitmapOf(260, 90);
    const Bitmap sprite = busySprite(256, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 256; ++x)
            b.setIndex(x + 2, y + 6, sprite.index(x, y));
    const Encoded e = encode(b, CompactedRows);
    ASSERT_EQ(e.entry.Flags, CompactedRows);
    EXPECT_EQ(e.entry.Width, 256);
    EXPECT_EQ(e.entry.XOffset, -10 + 2);
    EXPECT_EQ(decode(e.entry, e.record), trimmed(b, e.entry.YOffset - 5, 2, 256, e.entry.Height));
}

TEST(SprxRoundTrip, PlainGivesTheBitmapBack)
{
    const Bitmap b = busySprite(300, 12);
    const Encoded e = encode(b, PlainRows);
    EXPECT_EQ(e.record.size(), 300u * 12u);
    EXPECT_EQ(decode(e.entry, e.record), b);
}

// Random images of random sizes and densities, 0 and white among their
// indices: plain rows give back every index; compacted rows give back every
// opaque pixel at the place it was drawn, the entry's offsets moved by the
// trimming, and nothing else, or refuse an image too large for them.
TEST(SprxRoundTrip, RandomImages)
{
    std::mt19937 rng(20261226);
    for (int n = 0; n < 400; ++n) {
        const int width = 1 + static_cast<int>(rng() % 300);
        const int height = 1 + static_cast<int>(rng() % (n % 10 == 0 ? 300 : 40));
        const unsigned opaquePercent = std::array{0u, 2u, 50u, 97u}[rng() % 4];
        Bitmap b = bitmapOf(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (rng() % 100 < opaquePercent)
                    b.setIndex(x, y, static_cast<std::uint8_t>(1 + rng() % 254));
                else
                    b.setIndex(x, y, rng() % 4 == 0 ? 255 : 0);
            }
        SCOPED_TRACE(testing::Message() << "image " << n << ": " << width << " x " << height);

        const Encoded plain = encode(b, PlainRows);
        EXPECT_EQ(plain.entry, (TImageEntry{0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height),
                                            -10, 5, PlainRows, 0}));
        EXPECT_EQ(decode(plain.entry, plain.record), b);

        // Compacted rows refuse what they cannot hold.
        std::int32_t boxTop, boxBottom, boxLeft, boxRight;
        GetImageBounds(b, boxTop, boxBottom, boxLeft, boxRight, false);
        if (boxRight - boxLeft + 1 > 256) {
            EXPECT_THROW(encode(b, CompactedRows), CompactedRowsError);
            continue;
        }
        Encoded compacted;
        try {
            compacted = encode(b, CompactedRows);
        } catch (const CompactedRowsError&) {
            // Only a record past 65,535 bytes: more than a byte per pixel of a large box.
            EXPECT_GT(std::int64_t{boxRight - boxLeft + 1} * (boxBottom - boxTop + 1), 32767);
            continue;
        }
        const int left = compacted.entry.XOffset + 10;
        const int top = compacted.entry.YOffset - 5;
        const Bitmap back = decode(compacted.entry, compacted.record);
        ASSERT_EQ(back, trimmed(b, top, left, compacted.entry.Width, compacted.entry.Height));
        // No opaque pixel lies outside the trimmed box.
        int outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t v = b.index(x, y);
                const bool inBox = x >= left && x < left + back.width() && y >= top && y < top + back.height();
                if (v != 0 && v != 255 && !inBox)
                    ++outside;
            }
        EXPECT_EQ(outside, 0);
    }
}

TEST(EncodeEmptyBitmap, DoesNotCrash)
{
    struct Case {
        int width, height;
        std::uint16_t flags;
        int entryWidth, entryHeight;
        Bytes record;
    } cases[] = {
        {0, 0, CompactedRows, 1, 1, {0x02, 0x00, 0x80, 0x00}},
        {0, 10, CompactedRows, 1, 1, {0x02, 0x00, 0x80, 0x00}},
        {10, 0, CompactedRows, 1, 1, {0x02, 0x00, 0x80, 0x00}},
        {0, 0, PlainRows, 0, 0, {}},
        {0, 10, PlainRows, 0, 10, {}},
        {10, 0, PlainRows, 10, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " flags " << c.flags);
        const Encoded e = encode(bitmapOf(c.width, c.height), c.flags);
        EXPECT_EQ(e.entry.Width, c.entryWidth);
        EXPECT_EQ(e.entry.Height, c.entryHeight);
        EXPECT_EQ(e.record, c.record);
        const Bitmap back = decode(e.entry, e.record);
        EXPECT_EQ(back.width(), c.entryWidth);
        EXPECT_EQ(back.height(), c.entryHeight);
    }
}

TEST(DecodeCompacted, ReadsRowsAfterTheTableFromBasePlusOffset)
{
    // Two rows announced in a 3-row entry, the record at 4 + 2 in the stream;
    // the second table entry is garbage and must not matter.
    const Bytes record{0x04, 0x00, 0xEE, 0xEE, 0x82, 0x01, 10, 11, 0x81, 0x00, 12};
    MemoryStream stream(Bytes{9, 9, 9, 9, 9, 9} + record);
    TImageEntry entry = entryOf(4, 3, CompactedRows);
    entry.Offset = 2;
    Bitmap b = bitmapOf(2, 2);
    b.fillIndex(99);
    DecodeSprxImage(entry, stream, 4, b);
    Bitmap expected = bitmapOf(4, 3);
    expected.setIndex(1, 0, 10);
    expected.setIndex(2, 0, 11);
    expected.setIndex(0, 1, 12);
    EXPECT_EQ(b, expected);
}

TEST(DecodeCompacted, RunPastTheWidthIsCutAtTheEdge)
{
    // Width 4, a run of 5 at x 2 in row 0: columns 2 and 3 only; row 1 and
    // whatever follows the row stay untouched.
    const Bytes record{0x02, 0x00, 0x85, 0x02, 1, 2, 3, 4, 5};
    Bitmap b = decode(entryOf(4, 2, CompactedRows), record);
    Bitmap expected = bitmapOf(4, 2);
    expected.setIndex(2, 0, 1);
    expected.setIndex(3, 0, 2);
    EXPECT_EQ(b, expected);

    // Also on the last row, and for a run starting beyond the width.
    b = decode(entryOf(3, 1, CompactedRows), Bytes{0x02, 0x00, 0x03, 0x02, 1, 2, 3, 0x82, 0xF0, 4, 5});
    expected = bitmapOf(3, 1);
    expected.setIndex(2, 0, 1);
    EXPECT_EQ(b, expected);
}

TEST(DecodeCompacted, Failures)
{
    struct Case {
        const char* what;
        int height;
        Bytes record;
        bool scanLine; // else a stream read error
    } cases[] = {
        {"no table", 1, {0x02}, false},
        {"cut in the run header", 1, {0x02, 0x00, 0x81}, false},
        {"cut in the pixels", 1, {0x02, 0x00, 0x83, 0x00, 1, 2}, false},
        {"no last run", 1, {0x02, 0x00, 0x01, 0x00, 1}, false},
        {"more rows than the entry", 1, {0x04, 0x00, 0x06, 0x00, 0x80, 0x00, 0x80, 0x00}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.scanLine)
            EXPECT_THROW(decode(entryOf(2, c.height, CompactedRows), c.record), ScanLineError);
        else
            EXPECT_THROW(decode(entryOf(2, c.height, CompactedRows), c.record), StreamReadError);
    }
}

TEST(DecodePlain, WideRowsAndShortRecords)
{
    // 200 wide: whole rows, past any 128-byte row buffer.
    Bytes full;
    for (int i = 0; i < 400; ++i)
        full.push_back(static_cast<std::uint8_t>(i % 251 + 1));
    Bitmap expected = bitmapOf(200, 2);
    for (int i = 0; i < 400; ++i)
        expected.setIndex(i % 200, i / 200, full[static_cast<std::size_t>(i)]);
    EXPECT_EQ(decode(entryOf(200, 2, PlainRows), full), expected);

    // Cut short anywhere, even by one byte: a damaged record.
    for (std::size_t length : {399u, 300u, 200u, 1u, 0u}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(decode(entryOf(200, 2, PlainRows), Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length))),
                     StreamReadError);
    }
}

TEST(DecodeOtherFlags, GivesIndexZeroOfTheEntrySize)
{
    for (std::uint16_t flags : {0, 2, 4, 0x8005}) {
        const Bitmap b = decode(entryOf(5, 4, flags), Bytes{0x02, 0x00, 0x81, 0x00, 9});
        EXPECT_EQ(b, bitmapOf(5, 4)) << flags;
    }
}

TEST(Decode, RecordBeforeTheStreamStartHasNoBytes)
{
    // Base + Offset = -2: nothing there, rather than the bytes at position 0.
    MemoryStream stream(Bytes{0x02, 0x00, 0x82, 0x00, 5, 6, 7, 8});
    for (std::uint16_t flags : {PlainRows, CompactedRows}) {
        TImageEntry entry = entryOf(2, 2, flags);
        entry.Offset = -3;
        Bitmap b = bitmapOf(2, 2);
        EXPECT_THROW(DecodeSprxImage(entry, stream, 1, b), StreamReadError) << flags;
    }
}
