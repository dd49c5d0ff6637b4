// make_seeds DIR: writes the seed corpus of every fuzz target into
// DIR/<target>/, made from the tests' sample objects and a few images built
// here, so that every seed can be traced to the code that made it.
//   fuzz_container  the sample objects as the files the game reads
//   fuzz_object,    their decoded data as files of encoding 0, so that the
//   fuzz_save       mutations land on the object data itself
//   all three       a few samples in each of the four encodings, and the
//                   shapes that cost the most: 3D text whose glyphs all
//                   name one record, a long text and a long animation
//                   sequence as long runs (encodings 1 and 2)
//   fuzz_sprite     an image entry followed by its record
//   fuzz_bmp        small bitmap files of both kinds the editor writes
// The samples' images are cut down to a corner of 4 x 4 pixels: the layouts,
// records and texts stay, and a seed of a few kilobytes keeps each run of a
// target short (the full samples make it ten times slower).

#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "platform/core/BmpFile.h"
#include "sprites/GamePalette.h"
#include "sprites/SprxCodec.h"
#include "tests/objfiles/SampleFiles.h"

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

void WriteBmpSeeds(const fs::path& dir)
{
    // Five columns: rows padded to four bytes in both kinds.
    platform::Bitmap image(5, 3, sprites::GamePalette);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setIndex(x, y, static_cast<std::uint8_t>(10 + 12 * x + y));
    Write(dir / "indexed-5x3.bmp", platform::encodeBmp(image, platform::BmpBits::Indexed8));
    Write(dir / "rgb-5x3.bmp", platform::encodeBmp(image, platform::BmpBits::Rgb24));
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

// Decoded data as a file of encoding 1 or 3, as the encoder writes them.
Bytes EncodedFile(const Bytes& decoded, objfiles::DATEncoding encoding)
{
    platform::MemoryStream file(decoded);
    objfiles::EncodeDATStream(file, encoding);
    return file.bytes();
}

// Large scenery of two tiles with 3D text whose 356 glyph entries all name
// one compacted record.
Bytes SharedGlyphs()
{
    objtest::ObjectDataBuilder b(2);
    b.RecordByte(7, 0x04);
    Bytes data(1038, 7);
    for (const Bytes& tile : {objtest::TileEntry(0, 0, 0, 40, 0xF0), objtest::TileEntry(0, 32, 0, 40, 0xF0),
                              objtest::TileListEnd()})
        data.insert(data.end(), tile.begin(), tile.end());
    b.VariableData(data);
    b.TaggedImages(4, 200);
    sprites::TImageEntry glyph = objtest::Entry(8, 6, -4, -3, sprites::CompactedRows);
    b.Image(glyph, objtest::CompactedRecord(6, 1, 5, 77));
    glyph.Offset = b.Entries().back().Offset;
    for (int g = 1; g < 2 * objfiles::TextGlyphsPerTile; ++g)
        b.RawEntry(glyph);
    for (int i = 0; i < 8; ++i)
        b.Image(objtest::Entry(4, 4, -2, -4, sprites::CompactedRows),
                objtest::CompactedRecord(4, 0, 4, static_cast<std::uint8_t>(10 + i)));
    return b.Build();
}

// A scenario text whose first text is 30,000 times one letter.
Bytes LongText()
{
    objtest::ObjectDataBuilder b(10);
    b.Text(0, 1, std::string(30000, 'a'));
    return b.Build();
}

// Small scenery with an animation sequence of 60,000 steps of frame 3.
Bytes LongSequence()
{
    objtest::ObjectDataBuilder b(1);
    b.RecordByte(7, 0x80);
    Bytes sequence(60000, 3);
    sequence.push_back(255);
    b.VariableData(sequence);
    b.TaggedImages(4);
    return b.Build();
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
    auto writeAll = [&](const std::string& name, const Bytes& file) {
        for (const fs::path& dir : {container, object, save})
            Write(dir / name, file);
    };
    for (const char* name : {"shop", "wall", "small-scenery-animated", "large-scenery-2x2", "scenario-text"}) {
        const Bytes decoded = WithSmallImages(samples::FixtureNamed(name)->build().Build(), *model);
        writeAll(std::string(name) + ".raw", RawFile(decoded));
        writeAll(std::string(name) + ".rle", EncodedFile(decoded, objfiles::EncodingRunLength));
        writeAll(std::string(name) + ".backref", BackReferenceFile(decoded));
        writeAll(std::string(name) + ".rotate", EncodedFile(decoded, objfiles::EncodingRotate));
    }
    writeAll("shared-glyphs.raw", RawFile(SharedGlyphs()));
    for (const auto& [name, decoded] : {std::pair{"long-text", LongText()}, std::pair{"long-sequence", LongSequence()}}) {
        writeAll(std::string(name) + ".rle", EncodedFile(decoded, objfiles::EncodingRunLength));
        writeAll(std::string(name) + ".backref", BackReferenceFile(decoded));
    }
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
        for (const char* target : {"fuzz_container", "fuzz_object", "fuzz_save", "fuzz_sprite", "fuzz_bmp"})
            fs::create_directories(dir / target);
        WriteObjectSeeds(dir / "fuzz_container", dir / "fuzz_object", dir / "fuzz_save");
        WriteSpriteSeeds(dir / "fuzz_sprite");
        WriteBmpSeeds(dir / "fuzz_bmp");
    } catch (const std::exception& e) {
        std::cerr << "make_seeds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
