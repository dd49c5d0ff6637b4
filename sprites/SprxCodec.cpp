/*
 * Converts between bitmaps of palette indices and image records in two layouts: plain rows, one
 * byte per pixel, and compacted rows, a table of word offsets followed by runs of opaque pixels.
 * Encoding picks the box to keep, writes the record into an emptied stream and only then updates
 * the entry; decoding goes from the entry's size, offset and flags to a filled bitmap. Compacted
 * rows skip indices 0 and 255 alike, and both come back as 0.
 */
#include "sprites/SprxCodec.h"

#include "platform/core/Errors.h"
#include "platform/core/PixelRows.h"

#include <algorithm>
#include <vector>

namespace sprites {

using platform::Bitmap;
using platform::MemoryStream;

namespace {

// The count shares its byte with the 0x80 last-run flag, so a run can never be longer than 127
// pixels.
constexpr int MaxRunLength = 126;

// What the compacted format can address: x is one byte, row offsets are words.
constexpr int MaxCompactedWidth = 256;
constexpr std::int64_t MaxCompactedRecord = 65535;

bool isTransparent(std::uint8_t index) { return index == 0 || index == 255; }

// Columns left .. left + count - 1 of one row; pixels outside the bitmap are 0.
void copyRow(const Bitmap& bitmap, int row, int left, int count, std::vector<std::uint8_t>& out)
{
    out.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    if (row < 0 || row >= bitmap.height())
        return;
    // Clip to the bitmap, keeping each pixel at its distance from left: with left -2, count 5 and
    // width 10, columns 0-2 land in out[2..4].
    const int from = std::max(left, 0);
    const int to = std::min(left + count, bitmap.width());
    if (bitmap.pixelFormat() == platform::PixelFormat::Indexed8) {
        const std::uint8_t* line = bitmap.scanLine(row);
        if (from < to)
            std::copy(line + from, line + to, out.begin() + (from - left));
    } else {
        for (int x = from; x < to; ++x)
            out[static_cast<std::size_t>(x - left)] = bitmap.index(x, row);
    }
}

struct Box {
    int top, bottom, left, right;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

void writePlainRows(MemoryStream& stream, const Bitmap& bitmap, const Box& box)
{
    std::vector<std::uint8_t> row;
    for (int y = box.top; y <= box.bottom; ++y) {
        copyRow(bitmap, y, box.left, box.width(), row);
        stream.write(row.data(), static_cast<std::int32_t>(row.size()));
    }
}

// Each run is a count byte, a start column and the pixels. The row must have at least one column,
// which the box from GetImageBounds guarantees. With a single opaque pixel at column 200, the
// first pass skips 126 columns and writes 0, 126; the second skips 74 and writes 0x81, 200 and the
// pixel.
void writeRuns(MemoryStream& stream, const std::vector<std::uint8_t>& row)
{
    const int last = static_cast<int>(row.size()) - 1;
    int lastOpaque = last;
    while (lastOpaque >= 0 && isTransparent(row[static_cast<std::size_t>(lastOpaque)]))
        --lastOpaque;

    int x = 0;
    for (;;) {
        // A gap longer than one run is bridged by runs of 0 pixels.
        int skipped = 0;
        while (x <= last && isTransparent(row[static_cast<std::size_t>(x)]) && skipped < MaxRunLength) {
            ++x;
            ++skipped;
        }
        // A wholly transparent row can leave x one past the end. In a row of 10 it stops at 10,
        // start becomes 9, and the row is the two bytes 0x80, 9.
        const int start = std::min(x, last);
        int end = start;
        while (end <= last && !isTransparent(row[static_cast<std::size_t>(end)]) && end - start < MaxRunLength)
            ++end;
        const int count = end - start;
        // end is exclusive, so passing lastOpaque means that only transparent columns remain; they
        // are not stored.
        const bool lastRun = end > lastOpaque;

        stream.writeU8(static_cast<std::uint8_t>(count | (lastRun ? 0x80 : 0)));
        stream.writeU8(static_cast<std::uint8_t>(start));
        stream.write(row.data() + start, count);
        if (lastRun)
            return;
        x = end;
    }
}

// The record must begin at stream position 0, because stream.size() serves as the row's offset
// within it. The table is reserved as zeros and each word patched once its row's start is known.
// The first offset thus equals the table's size, 6 for three rows, from which the decoder gets the
// row count.
void writeCompactedRows(MemoryStream& stream, const Bitmap& bitmap, const Box& box)
{
    for (int i = 0; i < box.height(); ++i)
        stream.writeU16(0);
    std::vector<std::uint8_t> row;
    for (int y = box.top; y <= box.bottom; ++y) {
        const std::int64_t rowStart = stream.size();
        stream.setPosition(2 * (y - box.top));
        stream.writeU16(static_cast<std::uint16_t>(rowStart));
        // Back to the end, or the runs would overwrite the table.
        stream.setPosition(rowStart);
        copyRow(bitmap, y, box.left, box.width(), row);
        writeRuns(stream, row);
    }
}

// Records are read with raising reads; before the stream's start there is
// nothing to read either.
void seekRecord(MemoryStream& stream, std::int64_t position)
{
    if (position < 0)
        throw platform::StreamReadError();
    stream.setPosition(position);
}

} // namespace

void ReadImageEntry(MemoryStream& stream, TImageEntry& entry)
{
    entry.Offset = stream.readI32();
    entry.Width = stream.readI16();
    entry.Height = stream.readI16();
    entry.XOffset = stream.readI16();
    entry.YOffset = stream.readI16();
    entry.Flags = stream.readU16();
    entry.Reserved = stream.readU16();
}

void WriteImageEntry(MemoryStream& stream, const TImageEntry& entry)
{
    stream.writeI32(entry.Offset);
    stream.writeI16(entry.Width);
    stream.writeI16(entry.Height);
    stream.writeI16(entry.XOffset);
    stream.writeI16(entry.YOffset);
    stream.writeU16(entry.Flags);
    stream.writeU16(entry.Reserved);
}

void DecodeSprxImage(const TImageEntry& entry, MemoryStream& stream, std::int32_t base, Bitmap& bitmap)
{
    bitmap.setSize(entry.Width, entry.Height);
    bitmap.fillIndex(0);
    const int width = bitmap.width();
    // 64-bit, so that the sum of two 32-bit values cannot overflow.
    const std::int64_t recordStart = std::int64_t{base} + entry.Offset;

    if (entry.Flags == PlainRows) {
        // Rows of any width; a record cut short is a damaged file.
        if (bitmap.empty())
            return;
        seekRecord(stream, recordStart);
        for (int y = 0; y < bitmap.height(); ++y)
            stream.readBuffer(bitmap.scanLine(y), width);
    } else if (entry.Flags == CompactedRows) {
        // Only the first table entry is read: the rows follow the table in order.
        seekRecord(stream, recordStart);
        const std::uint16_t tableSize = stream.readU16();
        stream.setPosition(recordStart + tableSize);
        // Two bytes per row. A table with fewer rows than the image leaves the lower rows at index
        // 0.
        const int rows = tableSize / 2;
        std::uint8_t pixels[0x7F];
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* line = bitmap.scanLine(y);
            std::uint8_t count;
            do {
                count = stream.readU8();
                const int x = stream.readU8();
                const int n = count & 0x7F;
                // Read in full even where it will be cut, so that the stream stands at the next
                // run.
                stream.readBuffer(pixels, n);
                // A run may claim columns beyond the image; those are dropped.
                const int inside = std::clamp(width - x, 0, n);
                if (inside > 0)
                    std::copy_n(pixels, inside, line + x);
            } while ((count & 0x80) == 0);
        }
    }
}

void GetImageBounds(const Bitmap& bitmap, std::int32_t& top, std::int32_t& bottom, std::int32_t& left,
                    std::int32_t& right, bool useUpperLeft)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    // Transparent are 0, 255 and, with the option, the upper-left pixel's index.
    const std::uint8_t corner = useUpperLeft ? bitmap.index(0, 0) : 0;

    // top stays -1 until an opaque row is found, and left and right start beyond the opposite
    // edges so that min and max take the first hit.
    top = -1;
    bottom = -1;
    left = width;
    right = -1;
    const bool indexed = bitmap.pixelFormat() == platform::PixelFormat::Indexed8;
    const auto count = static_cast<std::size_t>(std::max(width, 0));
    std::vector<std::uint8_t> row;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = nullptr;
        if (indexed) {
            line = bitmap.scanLine(y);
        } else {
            copyRow(bitmap, y, 0, width, row);
            line = row.data();
        }
        const std::size_t first = platform::FirstPixelNotIn(line, count, 0, 255, corner);
        if (first == count)
            continue;
        const std::size_t last = platform::LastPixelNotIn(line, count, 0, 255, corner);
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, static_cast<std::int32_t>(first));
        right = std::max(right, static_cast<std::int32_t>(last));
    }

    if (top < 0) {
        // Nothing opaque: one pixel at the right edge, 15 rows above the
        // bottom row; bitmaps too low for that use row 0, and an empty
        // bitmap column 0, so that the box always lies at 0 or beyond.
        top = bottom = height >= 16 ? height - 16 : 0;
        left = right = std::max(width - 1, 0);
    }
}

void EncodeSprxImage(TImageEntry& entry, MemoryStream& stream, const Bitmap& bitmap, bool useUpperLeft)
{
    stream.clear();
    Box box{0, bitmap.height() - 1, 0, bitmap.width() - 1};
    if (entry.Flags != PlainRows)
        GetImageBounds(bitmap, box.top, box.bottom, box.left, box.right, useUpperLeft);

    if (entry.Flags == PlainRows) {
        writePlainRows(stream, bitmap, box);
    } else if (entry.Flags == CompactedRows) {
        // The x byte and the word row offsets would wrap and the game would
        // draw garbage.
        if (box.width() > MaxCompactedWidth)
            throw CompactedRowsError("An image wider than 256 pixels cannot be stored in compacted rows.");
        writeCompactedRows(stream, bitmap, box);
        // The length is known only after the runs are written; offsets that wrapped on the way are
        // discarded with the stream.
        if (stream.size() > MaxCompactedRecord) {
            stream.clear();
            throw CompactedRowsError(
                "An image this large cannot be stored in compacted rows: its record would pass 65,535 bytes.");
        }
    }

    // Set only after the checks above, so a refused image leaves the entry untouched.
    entry.Offset = 0;
    entry.Reserved = 0;
    entry.Width = static_cast<std::int16_t>(box.width());
    entry.Height = static_cast<std::int16_t>(box.height());
    // Trimming moves the image's origin, so the offsets move with it: XOffset -20 with 5 columns
    // cut from the left becomes -15.
    entry.XOffset = static_cast<std::int16_t>(entry.XOffset + box.left);
    entry.YOffset = static_cast<std::int16_t>(entry.YOffset + box.top);
}

} // namespace sprites
