#pragma once

#include "platform/core/Bitmap.h"

namespace platform {

// The system clipboard's bitmap, as the image commands use it.
//
// An 8-bit bitmap we put there shows to other programs as an ordinary image
// (each pixel its palette colour). While the clipboard still holds that very
// image, getBitmap() gives back our own copy with its indices and palette;
// any other image comes back as a TrueColor bitmap.
class Clipboard {
public:
    static bool hasBitmap();
    static void setBitmap(const Bitmap& bitmap);
    // Throws platform::Error when the clipboard holds no image.
    static Bitmap getBitmap();
};

} // namespace platform
