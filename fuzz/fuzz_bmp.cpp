// Bitmap files come from anywhere: the decoder must refuse what it cannot
// take with its own error and never read outside the buffer.
#include "platform/core/BmpFile.h"
#include "platform/core/Errors.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::Bitmap bitmap;
    try {
        bitmap = platform::decodeBmp({data, size});
    } catch (const platform::InvalidBitmapError&) {
        return 0;
    }
    if (bitmap.empty() || bitmap.width() > platform::kMaxBmpSide || bitmap.height() > platform::kMaxBmpSide)
        std::abort();
    // What decodes must survive our own encoder unchanged (small ones only,
    // to keep the runs quick): an 8-bit file as indices and palette, any
    // other as colours.
    if (static_cast<std::int64_t>(bitmap.width()) * bitmap.height() <= 4096) {
        const bool indexed = bitmap.pixelFormat() == platform::PixelFormat::Indexed8;
        const platform::Bitmap again = platform::decodeBmp(
            platform::encodeBmp(bitmap, indexed ? platform::BmpBits::Indexed8 : platform::BmpBits::Rgb24));
        if (again != bitmap)
            std::abort();
    }
    return 0;
}
