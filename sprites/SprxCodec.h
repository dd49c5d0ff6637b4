#pragma once

#include "platform/core/Bitmap.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"

#include <cstdint>

namespace sprites {

// One image's entry in the object file's image table, 16 bytes little-endian.
struct TImageEntry {
    std::int32_t Offset = 0;  // record position from the start of the image data area
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::int16_t XOffset = 0; // left edge relative to the reference point
    std::int16_t YOffset = 0; // top edge relative to the reference point
    std::uint16_t Flags = 0;  // 1 plain rows, 5 compacted rows
    std::uint16_t Reserved = 0;

    bool operator==(const TImageEntry&) const = default;
};

constexpr std::uint16_t PlainRows = 1;
constexpr std::uint16_t CompactedRows = 5;

void ReadImageEntry(platform::MemoryStream& stream, TImageEntry& entry);  // raising
void WriteImageEntry(platform::MemoryStream& stream, const TImageEntry& entry);

// Draws the record of entry, which begins at base + entry.Offset in stream,
// into bitmap, resized to the entry's size and cleared to index 0 first.
// Plain rows may be of any width. A record cut short raises StreamReadError,
// a compacted one announcing more rows than the entry's height
// ScanLineError. Runs reaching past the width are cut at the edge.
void DecodeSprxImage(const TImageEntry& entry, platform::MemoryStream& stream, std::int32_t base,
                     platform::Bitmap& bitmap);

// The inclusive box of the opaque pixels (neither 0 nor 255, nor with
// useUpperLeft the index of pixel (0, 0)). Without any, the box is the one
// pixel at column Width - 1, row Height - 16 (row 0 for bitmaps lower than
// 16 rows); never negative, even for an empty bitmap.
void GetImageBounds(const platform::Bitmap& bitmap, std::int32_t& top, std::int32_t& bottom,
                    std::int32_t& left, std::int32_t& right, bool useUpperLeft);

// An image that compacted rows cannot hold: their x is one byte and their
// row offsets are words, so a wider image or a larger record would wrap.
class CompactedRowsError : public platform::Error {
public:
    using Error::Error;
};

// Empties stream and writes bitmap's record of the kind entry.Flags names
// into it; updates the entry's size and offsets (trimmed unless plain rows),
// and sets Offset and Reserved to 0. Any other kind leaves the stream empty.
// A trimmed image wider than 256 pixels, or whose compacted record would
// pass 65,535 bytes, raises CompactedRowsError and leaves the entry as it
// was and the stream empty.
void EncodeSprxImage(TImageEntry& entry, platform::MemoryStream& stream, const platform::Bitmap& bitmap,
                     bool useUpperLeft);

} // namespace sprites
