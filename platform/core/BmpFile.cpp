#include "platform/core/BmpFile.h"

#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

// Values of the header's compression field; kRgb stands for plain, uncompressed rows.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::int64_t kCoreHeaderSize = 12;
constexpr std::int64_t kInfoHeaderSize = 40;

// Being noreturn, this can end a check or a switch default without a return or break after it.
[[noreturn]] void invalid() { throw InvalidBitmapError(); }

// Little-endian reads that refuse to leave the file.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
    std::int64_t size() const { return static_cast<std::int64_t>(data_.size()); }
    bool has(std::int64_t offset, std::int64_t count) const
    {
        // The count is compared with what is left after offset, so no sum can overflow. In a file
        // of 100 bytes, offset 98 with count 4 fails because only 2 bytes remain.
        return offset >= 0 && count >= 0 && offset <= size() && count <= size() - offset;
    }
    std::uint8_t u8(std::int64_t offset) const
    {
        if (!has(offset, 1))
            invalid();
        return data_[static_cast<std::size_t>(offset)];
    }
    std::uint16_t u16(std::int64_t offset) const
    {
        // Wider reads are put together from u8, so each byte gets its own bounds check and the
        // result does not depend on the machine's byte order.
        return static_cast<std::uint16_t>(u8(offset) | (u8(offset + 1) << 8));
    }
    std::uint32_t u32(std::int64_t offset) const
    {
        return static_cast<std::uint32_t>(u16(offset)) | (static_cast<std::uint32_t>(u16(offset + 2)) << 16);
    }
    std::int32_t i32(std::int64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    // Unlike the reads above, this checks nothing. Callers must first confirm with has() the whole
    // block they will read through the pointer.
    const std::uint8_t* at(std::int64_t offset) const { return data_.data() + offset; }

private:
    std::span<const std::uint8_t> data_;
};

// One colour channel of a 16 or 32-bit pixel, scaled to 8 bits by repeating
// its bits, so that a full 5-bit value gives 255.
class Channel {
public:
    // A zero mask gives zero bits, and such a channel reads as 0. shift_ must stay declared before
    // bits_, because members are initialised in declaration order and bits_ is computed from
    // shift_.
    explicit Channel(std::uint32_t mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0),
          bits_(mask ? std::bit_width(mask >> shift_) : 0)
    {
    }
    std::uint8_t operator()(std::uint32_t pixel) const
    {
        if (bits_ == 0)
            return 0;
        const std::uint32_t v = (pixel & mask_) >> shift_;
        // A channel wider than 8 bits keeps its highest 8.
        if (bits_ >= 8)
            return static_cast<std::uint8_t>(v >> (bits_ - 8));
        // The value is moved to the top of the byte, then copied down until all 8 bits are filled.
        // The 5-bit value 16 becomes 128, then 128 | (128 >> 5) = 132. A 1-bit value of 1 goes
        // 128, 192, 240, 255.
        std::uint32_t out = v << (8 - bits_);
        for (int filled = bits_; filled < 8; filled *= 2)
            out |= out >> filled;
        return static_cast<std::uint8_t>(out);
    }

private:
    std::uint32_t mask_;
    int shift_;
    int bits_;
};

// The header fields after checking, in one form for all header sizes. A core header has no
// compression, image size or colour count, so those keep their defaults. The masks are filled in
// only for 16 and 32 bits.
struct Layout {
    std::int64_t headerSize = 0;
    bool core = false;
    std::int64_t width = 0;
    std::int64_t height = 0; // rows, always positive
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t sizeImage = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t masks[3] = {0, 0, 0}; // red, green, blue
};

Layout readLayout(const Bytes& file)
{
    if (!file.has(0, kFileHeaderSize + 4) || file.u8(0) != 'B' || file.u8(1) != 'M')
        invalid();
    Layout l;
    l.headerSize = file.u32(kFileHeaderSize);
    const std::int64_t h = kFileHeaderSize;
    switch (l.headerSize) {
    case 12: case 40: case 52: case 56: case 108: case 124: break;
    default: invalid();
    }
    if (!file.has(h, l.headerSize))
        invalid();

    if (l.headerSize == kCoreHeaderSize) {
        l.core = true;
        l.width = file.u16(h + 4);
        l.height = file.u16(h + 6);
        l.bits = file.u16(h + 10);
        if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24)
            invalid();
    } else {
        l.width = file.i32(h + 4);
        const std::int64_t height = file.i32(h + 8);
        l.topDown = height < 0;
        l.height = height < 0 ? -height : height;
        l.bits = file.u16(h + 14);
        l.compression = file.u32(h + 16);
        l.sizeImage = file.u32(h + 20);
        l.coloursUsed = file.u32(h + 32);
        switch (l.bits) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: invalid();
        }
        switch (l.compression) {
        case kRgb: break;
        case kRle8: if (l.bits != 8 || l.topDown) invalid(); break;
        case kRle4: if (l.bits != 4 || l.topDown) invalid(); break;
        case kBitFields: if (l.bits != 16 && l.bits != 32) invalid(); break;
        default: invalid();
        }
    }

    if (l.width < 1 || l.height < 1)
        invalid();
    if (l.width > kMaxBmpSide || l.height > kMaxBmpSide || l.width * l.height > kMaxBmpPixels)
        throw BitmapTooLargeError(l.width, l.height, kMaxBmpPixels);

    if (l.compression == kBitFields) {
        // A 40-byte header is followed by the three masks; later headers hold them.
        const std::int64_t at = h + kInfoHeaderSize;
        for (int i = 0; i < 3; ++i)
            l.masks[i] = file.u32(at + 4 * i);
    } else if (l.bits == 16) {
        l.masks[0] = 0x7C00;
        l.masks[1] = 0x03E0;
        l.masks[2] = 0x001F;
    } else if (l.bits == 32) {
        l.masks[0] = 0xFF0000;
        l.masks[1] = 0x00FF00;
        l.masks[2] = 0x0000FF;
    }
    return l;
}

TColor colourAt(const std::vector<TColor>& table, unsigned index)
{
    // A table may be shorter than the depth allows: with 10 entries, the 4-bit index 12 gives
    // black.
    return index < table.size() ? table[index] : clBlack;
}

// RLE8 and RLE4 into one index per pixel, rows in file order (bottom row
// first). Runs and deltas that leave the bitmap are cut off there.
std::vector<std::uint8_t> decodeRle(const Bytes& file, std::int64_t begin, std::int64_t end, const Layout& l)
{
    const std::int64_t w = l.width;
    const std::int64_t h = l.height;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(w * h), 0);
    const bool four = l.compression == kRle4;
    std::int64_t x = 0;
    std::int64_t y = 0;
    // x moves on even when the pixel is dropped. A run that is too long therefore loses its tail
    // instead of wrapping into the next row; only an end of line or a delta changes y.
    const auto put = [&](std::uint8_t index) {
        if (x < w && y < h)
            indices[static_cast<std::size_t>(y * w + x)] = index;
        ++x;
    };
    // The limit is the end of the run-length data, which may come before the end of the file that
    // Bytes checks.
    const auto need = [&](std::int64_t p, std::int64_t count) {
        if (count > end - p)
            invalid();
    };

    std::int64_t p = begin;
    // Data that stops between two codes without an end marker is accepted, and the pixels not
    // reached stay 0. Data that stops inside a code is invalid.
    while (p < end && y < h) {
        need(p, 2);
        const unsigned count = file.u8(p);
        const std::uint8_t value = file.u8(p + 1);
        p += 2;
        if (count > 0) {
            // In RLE4 the two halves of the byte alternate, high half first: count 5 with value
            // 0x3A gives 3, 10, 3, 10, 3.
            for (unsigned i = 0; i < count; ++i)
                put(four ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return indices;
        case 2: // delta
            need(p, 2);
            x += file.u8(p);
            y += file.u8(p + 1);
            p += 2;
            break;
        default: { // absolute run of `value` pixels, padded to a 16-bit boundary
            // Five RLE4 pixels take 3 bytes, and p then moves by 4 to skip the padding. The
            // padding byte is not required by need(), so a final run without it still decodes and
            // p just passes end.
            const std::int64_t bytes = four ? (value + 1) / 2 : value;
            need(p, bytes);
            for (unsigned i = 0; i < value; ++i) {
                const std::uint8_t b = file.u8(p + (four ? i / 2 : i));
                put(four ? static_cast<std::uint8_t>(i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
            }
            p += bytes + (bytes % 2);
            break;
        }
        }
    }
    return indices;
}

} // namespace

Bitmap decodeBmp(std::span<const std::uint8_t> data)
{
    const Bytes file(data);
    const Layout l = readLayout(file);

    // The colour table follows the header (and the masks after a 40-byte
    // header); the pixels start where the file header says, or right after
    // the table when it says 0. A table that runs into the pixels is short.
    std::int64_t tableStart = kFileHeaderSize + l.headerSize;
    if (l.headerSize == kInfoHeaderSize && l.compression == kBitFields)
        tableStart += 12;
    const std::int64_t entrySize = l.core ? 3 : 4;
    std::int64_t entries = 0;
    if (l.bits <= 8) {
        const std::int64_t full = std::int64_t(1) << l.bits;
        entries = (l.core || l.coloursUsed == 0) ? full : std::min<std::int64_t>(l.coloursUsed, full);
    } else {
        entries = l.coloursUsed; // an optional table that true-colour pixels do not use
    }
    const std::int64_t offBits = file.u32(10);
    std::int64_t dataStart = 0;
    if (offBits != 0) {
        if (offBits < tableStart)
            invalid();
        entries = std::min(entries, (offBits - tableStart) / entrySize);
        dataStart = offBits;
    } else {
        dataStart = tableStart + entries * entrySize;
    }
    if (dataStart > file.size())
        invalid();

    std::vector<TColor> table;
    if (l.bits <= 8) {
        if (!file.has(tableStart, entries * entrySize))
            invalid();
        for (std::int64_t i = 0; i < entries; ++i) {
            const std::int64_t e = tableStart + i * entrySize;
            table.push_back(rgb(file.u8(e + 2), file.u8(e + 1), file.u8(e)));
        }
    }

    const int w = static_cast<int>(l.width);
    const int h = static_cast<int>(l.height);
    const auto rowOf = [&](std::int64_t fileRow) { return static_cast<int>(l.topDown ? fileRow : h - 1 - fileRow); };
    // Run-length pixels end with the file or where the header says.
    const std::int64_t rleEnd =
        l.sizeImage != 0 ? std::min<std::int64_t>(file.size(), dataStart + l.sizeImage) : file.size();

    // An 8-bit file keeps its indices and its colour table as the palette;
    // entries the table lacks are black, as their pixels read elsewhere.
    if (l.bits == 8) {
        const std::int64_t stride = (l.width + 3) / 4 * 4;
        if (l.compression != kRle8 && !file.has(dataStart, stride * (l.height - 1) + l.width))
            invalid();
        Palette palette{};
        for (std::size_t i = 0; i < table.size() && i < palette.size(); ++i)
            palette[i] = table[i];
        Bitmap bitmap(w, h, palette);
        if (l.compression == kRle8) {
            const std::vector<std::uint8_t> indices = decodeRle(file, dataStart, rleEnd, l);
            for (int r = 0; r < h; ++r)
                std::memcpy(bitmap.scanLine(rowOf(r)), indices.data() + static_cast<std::size_t>(r) * w,
                            static_cast<std::size_t>(w));
            return bitmap;
        }
        for (int r = 0; r < h; ++r)
            std::memcpy(bitmap.scanLine(rowOf(r)), file.at(dataStart + stride * r), static_cast<std::size_t>(w));
        return bitmap;
    }

    if (l.compression == kRle4) {
        const std::vector<std::uint8_t> indices = decodeRle(file, dataStart, rleEnd, l);
        Bitmap bitmap(w, h, PixelFormat::TrueColor);
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x)
                bitmap.setPixel(x, rowOf(r), colourAt(table, indices[static_cast<std::size_t>(r) * w + x]));
        return bitmap;
    }

    const std::int64_t rowBytes = (l.width * l.bits + 7) / 8;
    const std::int64_t stride = (l.width * l.bits + 31) / 32 * 4;
    // The last row may lack its padding.
    if (!file.has(dataStart, stride * (l.height - 1) + rowBytes))
        invalid();
    Bitmap bitmap(w, h, PixelFormat::TrueColor);
    const Channel red(l.masks[0]);
    const Channel green(l.masks[1]);
    const Channel blue(l.masks[2]);
    for (int r = 0; r < h; ++r) {
        const std::uint8_t* row = file.at(dataStart + stride * r);
        const int y = rowOf(r);
        for (int x = 0; x < w; ++x) {
            TColor colour = clBlack;
            switch (l.bits) {
            case 1: colour = colourAt(table, (row[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: colour = colourAt(table, x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F); break;
            case 24: colour = rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            case 16: {
                const std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
                colour = rgb(red(v), green(v), blue(v));
                break;
            }
            case 32: {
                const std::uint32_t v = static_cast<std::uint32_t>(row[4 * x]) | (row[4 * x + 1] << 8)
                    | (row[4 * x + 2] << 16) | (static_cast<std::uint32_t>(row[4 * x + 3]) << 24);
                colour = rgb(red(v), green(v), blue(v));
                break;
            }
            }
            bitmap.setPixel(x, y, colour);
        }
    }
    return bitmap;
}

Bitmap loadBmpFile(const std::string& path)
{
    MemoryStream stream;
    stream.loadRegularFile(path, kMaxBmpFileBytes);
    return decodeBmp(stream.bytes());
}

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap, BmpBits bits)
{
    if (bitmap.empty())
        throw InvalidBitmapError();
    const int w = bitmap.width();
    const int h = bitmap.height();
    const bool indexed = bits == BmpBits::Indexed8;
    const std::uint32_t bitCount = indexed ? 8 : 24;
    // Rounds the row up to whole 4-byte units: 5 pixels at 24 bits are 120 bits, giving (120 + 31)
    // / 32 * 4 = 16 bytes.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * bitCount + 31) / 32 * 4;
    const std::uint32_t tableBytes = indexed ? 256 * 4 : 0;
    // This gives 54 for 24-bit files and 14 + 40 + 1024 = 1078 for indexed ones. It must match
    // what is written before the pixels, because readers find them by this offset.
    const std::uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + tableBytes;
    const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(h);

    MemoryStream out;
    out.writeU8('B');
    out.writeU8('M');
    out.writeU32(offBits + imageBytes);
    out.writeU32(0);
    out.writeU32(offBits);

    out.writeU32(kInfoHeaderSize);
    out.writeI32(w);
    out.writeI32(h); // bottom-up
    out.writeU16(1);
    out.writeU16(static_cast<std::uint16_t>(bitCount));
    out.writeU32(kRgb);
    out.writeU32(imageBytes);
    out.writeI32(2835); // 72 dots per inch
    out.writeI32(2835);
    out.writeU32(indexed ? 256 : 0);
    out.writeU32(0);

    if (indexed) {
        for (const TColor c : bitmap.palette()) {
            const std::uint8_t entry[4] = {blueOf(c), greenOf(c), redOf(c), 0};
            out.write(entry, 4);
        }
    }
    // One buffer serves all rows. The padding bytes past the pixels are never assigned, so they
    // stay 0.
    std::vector<std::uint8_t> row(stride, 0);
    // The positive height written above promises the bottom row first, so the rows go out from
    // last to first.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            if (indexed) {
                row[x] = bitmap.index(x, y);
            } else {
                const TColor c = bitmap.pixel(x, y);
                row[3 * x] = blueOf(c);
                row[3 * x + 1] = greenOf(c);
                row[3 * x + 2] = redOf(c);
            }
        }
        out.write(row.data(), static_cast<std::int32_t>(stride));
    }
    return out.bytes();
}

void saveBmpFile(const std::string& path, const Bitmap& bitmap, BmpBits bits)
{
    // Encoding finishes before saveToFile is called, so an empty bitmap raises its error before
    // the file is touched.
    MemoryStream(encodeBmp(bitmap, bits)).saveToFile(path);
}

} // namespace platform
