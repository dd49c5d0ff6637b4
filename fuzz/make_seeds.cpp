// make_seeds DIR: writes the seed corpus of every fuzz target into
// DIR/<target>/, made from the tests' sample objects and a few images built
// here, so that every seed can be traced to the code that made it.
//   fuzz_container  the sample objects as the files the game reads
//   fuzz_object,    their decoded data as files of encoding 0, so that the
//   fuzz_save       mutations land on the object data itself
//   all three       a few samples in each of the four encodings, and the
//                   shapes that once cost time or memory: glyph entries of
//                   3D text naming one record, long runs of one byte (in
//                   the container, a text, an animation sequence)
//   fuzz_sprite     an image entry followed by its record
//   fuzz_bmp        small bitmap files of both kinds the editor writes, and
//                   headers declaring huge bitmaps over a few bytes
//   fuzz_registry   Wine registry files as Wine writes them
// The samples' images are cut down to a corner of 4 x 4 pixels: the layouts,
// records and texts stay, and a seed of a few kilobytes keeps each run of a
// target short (the full samples make it ten times slower).

#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "platform/core/BmpFile.h"
#include "sprites/GamePalette.h"
#include "sprites/SprxCodec.h"
#include "tests/fixtures/SampleFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using samples::Bytes;

namespace {

constexpr int SeedImageSide = 4;

void Write(const fs::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// The target reads the first 16 bytes as the entry and takes the rest as the
// record; it maps the stored Offset o to o mod (record size + 2) - 1, so 1
// starts the record at its first byte.
Bytes SpriteSeed(sprites::TImageEntry entry, const Bytes& record)
{
    entry.Offset = 1;
    platform::MemoryStream seed;
    sprites::WriteImageEntry(seed, entry);
    seed.writeBuffer(record.data(), static_cast<std::int32_t>(record.size()));
    return seed.bytes();
}

// A diamond of two colour ramps in a transparent square, as compacted rows
// from the encoder.
Bytes CompactedDiamond(sprites::TImageEntry& entry)
{
    platform::Bitmap image(16, 12, sprites::GamePalette);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if (std::abs(x - 8) + std::abs(y - 6) < 6)
                image.setIndex(x, y, static_cast<std::uint8_t>(x < 8 ? 40 + y : 100 + y));
    entry = objtest::Entry(16, 12, -8, -6, sprites::CompactedRows);
    platform::MemoryStream record;
    sprites::EncodeSprxImage(entry, record, image, false);
    return record.bytes();
}

void WriteSpriteSeeds(const fs::path& dir)
{
    Write(dir / "plain-box", SpriteSeed(objtest::Entry(8, 6), samples::BoxRecord(8, 6, 3)));
    sprites::TImageEntry diamond;
    const Bytes record = CompactedDiamond(diamond);
    Write(dir / "compacted-diamond", SpriteSeed(diamond, record));
    Write(dir / "compacted-column",
          SpriteSeed(objtest::Entry(10, 5, 0, 0, sprites::CompactedRows), objtest::CompactedRecord(5, 3, 4, 70)));
}

// A bitmap file with a 40-byte header declaring width x height, a colour
// table of 2^bits entries for depths up to 8, then pixels as given.
Bytes DeclaredBmp(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
                  const Bytes& pixels)
{
    const std::uint32_t table = bits <= 8 ? 4u << bits : 0;
    const std::uint32_t offBits = 14 + 40 + table;
    Bytes out{'B', 'M'};
    objtest::PutU32(out, offBits + static_cast<std::uint32_t>(pixels.size()));
    objtest::PutU32(out, 0);
    objtest::PutU32(out, offBits);
    objtest::PutU32(out, 40);
    objtest::PutU32(out, static_cast<std::uint32_t>(width));
    objtest::PutU32(out, static_cast<std::uint32_t>(height));
    objtest::PutU16(out, 1);
    objtest::PutU16(out, bits);
    objtest::PutU32(out, compression);
    objtest::PutU32(out, static_cast<std::uint32_t>(pixels.size()));
    for (int i = 0; i < 4; ++i)
        objtest::PutU32(out, 0); // resolution, colours used and important
    for (std::uint32_t i = 0; i < table / 4; ++i)
        objtest::PutU32(out, i * 0x010101u);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

void WriteBmpSeeds(const fs::path& dir)
{
    // Five columns: rows padded to four bytes in both kinds.
    platform::Bitmap image(5, 3, sprites::GamePalette);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setIndex(x, y, static_cast<std::uint8_t>(10 + 12 * x + y));
    Write(dir / "indexed-5x3.bmp", platform::encodeBmp(image, platform::BmpBits::Indexed8));
    Write(dir / "rgb-5x3.bmp", platform::encodeBmp(image, platform::BmpBits::Rgb24));

    // Headers whose size the few bytes after them cannot fill: 63 M pixels
    // of RLE4 in 217 bytes, 16384 x 4096 with no pixels at all, the largest
    // run-length bitmap taken, and rows of runs far past their end.
    Write(dir / "rle4-3841x16383.bmp", DeclaredBmp(3841, 16383, 4, 2, Bytes(217 - 118, 0)));
    Write(dir / "rgb-16384x4096-no-pixels.bmp", DeclaredBmp(16384, 4096, 24, 0, {}));
    Write(dir / "rle8-4096x4096.bmp", DeclaredBmp(4096, 4096, 8, 1, {255, 7, 0, 0, 0, 2, 200, 200, 3, 9, 0, 1}));
    Bytes runs;
    for (int i = 0; i < 200; ++i)
        runs.insert(runs.end(), {255, static_cast<std::uint8_t>(i), 255, 1, 0, 0});
    Write(dir / "rle8-long-runs.bmp", DeclaredBmp(16, 256, 8, 1, runs));
}

// Decoded object data with the image section rebuilt: the same entries, each
// cut to its top-left corner of at most 4 x 4 pixels in the kind of record it
// had. Data the reader refuses is kept as it is.
Bytes WithSmallImages(const Bytes& decoded, objfiles::TDATObject& object)
{
    try {
        platform::MemoryStream stream(decoded);
        object.LoadFromStream(stream, 0);
    } catch (const std::exception&) {
        return decoded;
    }
    if (!object.HasImages)
        return decoded;
    const std::int64_t sectionStart = object.ImageTablePos - 8; // image count and data size
    platform::MemoryStream in(decoded);
    in.setPosition(sectionStart);
    const std::uint32_t count = in.readU32();
    in.readU32();

    platform::MemoryStream table;
    Bytes data;
    for (std::uint32_t i = 0; i < count; ++i) {
        sprites::TImageEntry entry;
        sprites::ReadImageEntry(in, entry);
        entry.Width = std::min<std::int16_t>(entry.Width, SeedImageSide);
        entry.Height = std::min<std::int16_t>(entry.Height, SeedImageSide);
        const auto colour = static_cast<std::uint8_t>(10 + i % 200);
        const Bytes record = entry.Flags == sprites::CompactedRows
                                 ? objtest::CompactedRecord(entry.Height, 0, entry.Width, colour)
                                 : objtest::SolidPlainRecord(entry.Width, entry.Height, colour);
        entry.Offset = static_cast<std::int32_t>(data.size());
        sprites::WriteImageEntry(table, entry);
        data.insert(data.end(), record.begin(), record.end());
    }
    Bytes out(decoded.begin(), decoded.begin() + sectionStart);
    objtest::PutU32(out, count);
    objtest::PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), table.bytes().begin(), table.bytes().end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Decoded data as a file of encoding 0.
Bytes RawFile(const Bytes& decoded)
{
    Bytes out(decoded.begin(), decoded.begin() + objfiles::DATHeaderSize);
    out.push_back(objfiles::EncodingRaw);
    objtest::PutU32(out, static_cast<std::uint32_t>(decoded.size() - objfiles::DATHeaderSize));
    out.insert(out.end(), decoded.begin() + objfiles::DATHeaderSize, decoded.end());
    return out;
}

// Decoded data as a file of encoding 2: back-reference codes (the longest
// copy of up to 8 bytes from 1-32 bytes back, else a literal), run-length
// encoded. Code 0xFF, a copy of 8 from 1 back, marks a literal.
Bytes BackReferenceFile(const Bytes& decoded)
{
    platform::MemoryStream codes;
    const std::size_t start = objfiles::DATHeaderSize;
    for (std::size_t p = start; p < decoded.size();) {
        int bestLength = 0, bestDistance = 0;
        for (int distance = 1; distance <= 32 && p - start >= static_cast<std::size_t>(distance); ++distance) {
            int length = 0;
            while (length < (distance == 1 ? 7 : 8) && p + length < decoded.size()
                   && decoded[p + length] == decoded[p + length - distance])
                ++length;
            if (length > bestLength)
                bestLength = length, bestDistance = distance;
        }
        if (bestLength >= 2) {
            codes.writeU8(static_cast<std::uint8_t>((32 - bestDistance) << 3 | (bestLength - 1)));
            p += static_cast<std::size_t>(bestLength);
        } else {
            codes.writeU8(0xFF);
            codes.writeU8(decoded[p++]);
        }
    }
    objfiles::RLEEncodeStream(codes);
    Bytes out(decoded.begin(), decoded.begin() + objfiles::DATHeaderSize);
    out.push_back(objfiles::EncodingBackReference);
    objtest::PutU32(out, static_cast<std::uint32_t>(codes.size()));
    out.insert(out.end(), codes.bytes().begin(), codes.bytes().end());
    return out;
}

// Decoded data as a file of the given encoding.
Bytes EncodedFile(const Bytes& decoded, std::int32_t encoding)
{
    if (encoding == objfiles::EncodingRaw)
        return RawFile(decoded);
    if (encoding == objfiles::EncodingBackReference)
        return BackReferenceFile(decoded);
    platform::MemoryStream file(decoded);
    objfiles::EncodeDATStream(file, encoding);
    return file.bytes();
}

// Large scenery with 3D text on a row of seven tiles whose 1,246 glyph
// entries all name one compacted record.
Bytes SharedGlyphs()
{
    constexpr int tiles = 7;
    objtest::ObjectDataBuilder b(2);
    b.RecordByte(7, 0x04 | 0x08).RecordByte(8, 20).RecordByte(17, 2);
    Bytes data(1038, 7);
    const Bytes tileList = samples::Tiles(1, tiles);
    data.insert(data.end(), tileList.begin(), tileList.end());
    b.VariableData(data);
    b.TaggedImages(4);
    b.Image(objtest::Entry(12, 16, -6, -16, sprites::CompactedRows), objtest::CompactedRecord(16, 2, 8, 90));
    const sprites::TImageEntry glyph = b.Entries().back();
    for (int g = 1; g < objfiles::TextGlyphsPerTile * tiles; ++g)
        b.RawEntry(glyph);
    samples::Boxes(b, 4 * tiles, 4, 4, -2, -4);
    return b.Build();
}

// A text of 200,000 letters and an animation sequence of 200,000 steps:
// a few kilobytes once run-length encoded.
Bytes LongText()
{
    objtest::ObjectDataBuilder b = samples::FixtureNamed("shop")->build();
    b.Text(0, 2, std::string(200000, 'A'));
    return b.Build();
}

Bytes LongSequence()
{
    objtest::ObjectDataBuilder b(1);
    b.RecordByte(6, 0x01 | 0x10).RecordByte(7, 0x80).RecordByte(8, 0x20).RecordByte(20, 2);
    Bytes sequence(200000, 1);
    sequence.push_back(255);
    b.VariableData(sequence);
    samples::Boxes(b, 8, 4, 4, -2, -4);
    return b.Build();
}

// A file of encoding 1 whose packets are all runs of 125 zeros after the
// header: 4 KB that decode to a quarter of a megabyte.
Bytes LongRuns()
{
    const Bytes header = samples::FixtureNamed("wall")->build().Build();
    platform::MemoryStream packets;
    const std::uint8_t zero = 0;
    for (int i = 0; i < 2048; ++i)
        objfiles::WriteRLEPacket(packets, objfiles::PacketKind::Run, &zero, 125);
    Bytes out(header.begin(), header.begin() + objfiles::DATHeaderSize);
    out.push_back(objfiles::EncodingRunLength);
    objtest::PutU32(out, static_cast<std::uint32_t>(packets.size()));
    out.insert(out.end(), packets.bytes().begin(), packets.bytes().end());
    return out;
}

void WriteObjectSeeds(const fs::path& container, const fs::path& object, const fs::path& save)
{
    auto model = std::make_unique<objfiles::TDATObject>();
    for (const samples::SampleFile& file : samples::SampleFiles()) {
        const Bytes decoded = WithSmallImages(file.fixture->build().Build(), *model);
        Write(container / file.name, samples::GameFile(decoded, file.name));
        Write(object / file.name, RawFile(decoded));
        Write(save / file.name, RawFile(decoded));
    }
    const auto everywhere = [&](const std::string& name, const Bytes& file) {
        for (const fs::path& dir : {container, object, save})
            Write(dir / name, file);
    };
    for (const char* name : {"shop", "wall", "small-scenery-animated", "large-scenery-3d-text"}) {
        const Bytes decoded = WithSmallImages(samples::FixtureNamed(name)->build().Build(), *model);
        for (std::int32_t encoding = 0; encoding <= 3; ++encoding)
            everywhere(std::string(name) + ".enc" + std::to_string(encoding), EncodedFile(decoded, encoding));
    }
    const Bytes glyphs = SharedGlyphs();
    everywhere("shared-glyphs.enc0", EncodedFile(glyphs, objfiles::EncodingRaw));
    everywhere("shared-glyphs.enc1", EncodedFile(glyphs, objfiles::EncodingRunLength));
    for (std::int32_t encoding : {objfiles::EncodingRunLength, objfiles::EncodingBackReference}) {
        const std::string suffix = ".enc" + std::to_string(encoding);
        everywhere("long-text" + suffix, EncodedFile(LongText(), encoding));
        everywhere("long-sequence" + suffix, EncodedFile(LongSequence(), encoding));
    }
    everywhere("long-runs.enc1", LongRuns());
}

// Registry files as Wine writes them: the header, times, escapes short and
// long, typed strings, continued hex, in prefixes of both widths.
void WriteRegistrySeeds(const fs::path& dir)
{
    const std::string key = "[Software\\\\Vantorix\\\\Kestrova Setup] 1700000001\n#time=1da0b7c5e3f2a10\n";
    const std::string values = "\"Path\"=\"C:\\\\Games\\\\CAF\\xc9 \\x00dcBER PARK\"\n"
                               "\"Escaped\"=\"a\\\"b\\\\c\\x00e9d\\x20ac\\n\\t\\101\"\n"
                               "\"Number\"=dword:00000010\n"
                               "\"Blob\"=hex:01,02,\\\n  03,04\n"
                               "\"Expand\"=str(2):\"%SystemRoot%\\\\system32\\0\"\n"
                               "\"Multi\"=str(7):\"a\\0b\\0\"\n"
                               "\"Wide\"=hex(2):41,00,e9,00,3d,d8,00,de,00,00\n"
                               "@=\"the default\"\n";
    const std::string head = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
    Write(dir / "win32.reg", ToBytes(head + "#arch=win32\n\n" + key + values));
    Write(dir / "win64.reg",
          ToBytes(head + "#arch=win64\n\n[Software\\\\Vantorix\\\\Kestrova Setup\\\\Sub] 1\n\"A\"=\"b\"\n\n"
                  "[Software\\\\Wow6432Node\\\\Vantorix\\\\Kestrova Setup] 1700000001\n" + values));
    std::string crlf;
    for (const char c : head + key + values) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    Write(dir / "crlf.reg", ToBytes(crlf));
    std::string deep = head + key + "\"Path\"=\"C:\\\\games";
    for (int i = 0; i < 500; ++i)
        deep += i % 2 ? "\\\\..\\\\GAMES" : "\\\\x";
    Write(dir / "deep-path.reg", ToBytes(deep + "\"\n"));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_seeds DIR\n";
        return 2;
    }
    try {
        const fs::path dir = argv[1];
        for (const char* target :
             {"fuzz_container", "fuzz_object", "fuzz_save", "fuzz_sprite", "fuzz_bmp", "fuzz_registry"})
            fs::create_directories(dir / target);
        WriteObjectSeeds(dir / "fuzz_container", dir / "fuzz_object", dir / "fuzz_save");
        WriteSpriteSeeds(dir / "fuzz_sprite");
        WriteBmpSeeds(dir / "fuzz_bmp");
        WriteRegistrySeeds(dir / "fuzz_registry");
    } catch (const std::exception& e) {
        std::cerr << "make_seeds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
