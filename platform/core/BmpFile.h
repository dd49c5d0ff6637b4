#pragma once

#include "platform/core/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Reading and writing ".bmp" files.
//
// The decoder takes the file layouts in use: core (12-byte) and info
// (40, 52, 56, 108 and 124-byte) headers; 1, 4, 8, 16, 24 and 32 bits per
// pixel; no compression, RLE8, RLE4 and bit fields (16 and 32 bits); rows
// bottom-up or top-down; colour tables shorter than 2^bits (an index past
// the table reads black). Alpha is ignored. Pixels that an RLE image
// skips read as its colour 0.
//
// An 8-bit file gives an indexed bitmap with the file's indices and its
// colour table as the palette (missing entries black); every other depth
// gives a true-colour bitmap.
//
// Anything the decoder cannot take raises InvalidBitmapError: a damaged or
// truncated file or an unknown layout. A size beyond 16384 pixels a side or
// 16 M pixels in all (an import is scaled down to a view of 512 x 500
// anyway) raises BitmapTooLargeError, one of them. Both are found from the
// headers and the file's length, before the pixels are allocated.
Bitmap decodeBmp(std::span<const std::uint8_t> file);
// As decodeBmp; a file that cannot be read, or is no regular file of a
// size such a bitmap can have, raises FileOpenError.
Bitmap loadBmpFile(const std::string& path);

constexpr int kMaxBmpSide = 16384;
constexpr std::int64_t kMaxBmpPixels = 16 * 1024 * 1024;
// The largest pixels at 32 bits, with room for headers, tables and padding.
constexpr std::int64_t kMaxBmpFileBytes = kMaxBmpPixels * 4 + (1 << 20);

enum class BmpBits {
    Indexed8, // the bitmap's indices and its 256-colour palette
    Rgb24,    // the colour of each pixel
};

// A bottom-up, uncompressed file with a 40-byte header. A true-colour
// bitmap written as Indexed8 goes through nearest palette indices. An
// empty bitmap raises InvalidBitmapError.
std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap, BmpBits bits);
void saveBmpFile(const std::string& path, const Bitmap& bitmap, BmpBits bits);

} // namespace platform
