// Arbitrary bytes as an image entry and its record: decoding must fail only
// with the program's own errors, and re-encoding what it decoded must give
// back the trimmed image.
#include "platform/core/Errors.h"
#include "sprites/GamePalette.h"
#include "sprites/SprxCodec.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace platform;
using namespace sprites;

namespace {

constexpr int MaxSide = 512;

bool decode(const TImageEntry& entry, MemoryStream& stream, Bitmap& bitmap)
{
    try {
        DecodeSprxImage(entry, stream, 0, bitmap);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The box the encoder keeps, with white dropped unless it writes plain rows.
Bitmap expectedBack(const Bitmap& first, std::uint16_t flags)
{
    std::int32_t top = 0, bottom = first.height() - 1, left = 0, right = first.width() - 1;
    if (flags != PlainRows)
        GetImageBounds(first, top, bottom, left, right, false);
    Bitmap t(right - left + 1, bottom - top + 1, GamePalette);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            std::uint8_t v = first.index(left + x, top + y);
            if (flags != PlainRows && v == 255)
                v = 0;
            t.setIndex(x, y, v);
        }
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 16)
        return 0;
    MemoryStream head(std::vector<std::uint8_t>(data, data + 16));
    TImageEntry entry;
    ReadImageEntry(head, entry);
    if (entry.Width > MaxSide || entry.Height > MaxSide)
        return 0;

    MemoryStream record(std::vector<std::uint8_t>(data + 16, data + size));
    // Keep most offsets inside the record so the fuzzer reaches the rows.
    entry.Offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.Offset) % (record.size() + 2)) - 1;

    Bitmap first(1, 1, GamePalette);
    if (!decode(entry, record, first))
        return 0;

    TImageEntry again = entry;
    MemoryStream encoded;
    try {
        EncodeSprxImage(again, encoded, first, false);
    } catch (const CompactedRowsError&) {
        // Refused as documented: nothing written, the entry as it was.
        if (entry.Flags != CompactedRows || !(again == entry) || encoded.size() != 0)
            std::abort();
        return 0;
    }
    if (again.Offset != 0 || again.Reserved != 0)
        std::abort();

    Bitmap second(1, 1, GamePalette);
    if (!decode(again, encoded, second))
        std::abort();
    if (!(second == expectedBack(first, entry.Flags)))
        std::abort();
    return 0;
}
