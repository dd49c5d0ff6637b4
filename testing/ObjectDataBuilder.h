#pragma once

// Builds decoded object data (header, fixed record, string tables, group
// reference, variable data, image section) in code, for tests, benchmarks
// and fuzz seeds. Which parts are written follows the object type, as the
// reader expects them.

#include "objfiles/Container.h"
#include "platform/core/MemoryStream.h"
#include "sprites/SprxCodec.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace objtest {

using Bytes = std::vector<std::uint8_t>;
using sprites::TImageEntry;

// Size of the fixed record of an object type (0 for types 11-15).
int RecordSize(int type);

// An entry with the given size, offsets and record kind (Offset 0).
TImageEntry Entry(int width, int height, int xOffset = 0, int yOffset = 0,
                  std::uint16_t flags = sprites::PlainRows);

// A plain-rows record of width x height pixels, all of one colour.
Bytes SolidPlainRecord(int width, int height, std::uint8_t colour);

// A plain-rows record of the given rows (each the same length).
Bytes PlainRecord(const std::vector<Bytes>& rows);

// A compacted-rows record with one run of n pixels of one colour at column x
// in every one of `height` rows.
Bytes CompactedRecord(int height, int x, int n, std::uint8_t colour);

// One 9-byte large-scenery tile entry, and the end mark of the tile list.
Bytes TileEntry(std::int16_t x, std::int16_t y, std::uint16_t z = 0, std::uint8_t clearance = 0,
                std::uint8_t flags = 0, std::uint8_t reserved = 0);
Bytes TileListEnd();

// Little-endian helpers.
void PutU16(Bytes& out, std::uint16_t v);
void PutU32(Bytes& out, std::uint32_t v);

class ObjectDataBuilder {
public:
    // Header byte 0 := type, name "TESTOBJ ", a zeroed record of the type's size.
    explicit ObjectDataBuilder(int type);

    // Replace the whole header (the type byte is not touched afterwards).
    ObjectDataBuilder& Header(const objfiles::TDATHeader& header);
    // Replace the fixed record (any size: a short one tests truncation).
    ObjectDataBuilder& Record(Bytes record);
    // Set one record byte, growing the record when needed.
    ObjectDataBuilder& RecordByte(int offset, std::uint8_t value);
    // Append an entry (language code, text) to string table `table`.
    ObjectDataBuilder& Text(int table, std::uint8_t language, const std::string& text);
    // Override the number of string tables written (default from the type).
    ObjectDataBuilder& StringTableCount(int count);
    // The group reference (written only for the types that have one).
    ObjectDataBuilder& GroupRef(const objfiles::TDATHeader& ref);
    // The variable data, written as given.
    ObjectDataBuilder& VariableData(Bytes data);
    // Append an image: its entry gets Offset := the record's place in the data area.
    ObjectDataBuilder& Image(TImageEntry entry, const Bytes& record);
    // Append an image whose record is solid colour plain rows of the entry's size.
    ObjectDataBuilder& SolidImage(TImageEntry entry, std::uint8_t colour);
    // Append `count` 1 x 1 images of colour first, first + 1, ... (wrapping past 255 to 1).
    ObjectDataBuilder& TaggedImages(int count, std::uint8_t first = 1);
    // Append an entry as given (its Offset kept) without a record.
    ObjectDataBuilder& RawEntry(const TImageEntry& entry);
    // Append bytes to the image data area without an entry.
    ObjectDataBuilder& RawImageData(const Bytes& bytes);
    // Store this image count instead of the number of entries.
    ObjectDataBuilder& ImageCount(std::uint32_t count);
    // Store this data size instead of the data area's size.
    ObjectDataBuilder& ImageDataSize(std::uint32_t size);
    // Leave out the image section even for a type that has one.
    ObjectDataBuilder& NoImageSection();

    // The decoded object data, header first.
    Bytes Build() const;
    // The same in a stream at position 0.
    platform::MemoryStream Stream() const;
    // The object data as a file image of encoding 0 (raw), as a file on disk holds it.
    Bytes FileImage() const;

    const std::vector<TImageEntry>& Entries() const { return entries_; }

private:
    int type_;
    objfiles::TDATHeader header_;
    Bytes record_;
    int tableCount_;
    std::vector<std::vector<std::pair<std::uint8_t, std::string>>> tables_;
    objfiles::TDATHeader groupRef_;
    Bytes variable_;
    std::vector<TImageEntry> entries_;
    Bytes imageData_;
    bool countSet_ = false;
    std::uint32_t count_ = 0;
    bool sizeSet_ = false;
    std::uint32_t dataSize_ = 0;
    bool images_;
};

} // namespace objtest
