#pragma once

#include "platform/core/Bitmap.h"
#include "platform/core/Random.h"
#include "sprites/GamePalette.h"

#include <cstdint>

// An opaque ellipse touching all four edges, mottled, with some white: the
// whole view is the image's box, as with a building that fills its view, and
// two seeds differ almost everywhere.
inline platform::Bitmap EllipseSprite(int width, int height, std::uint32_t seed)
{
    platform::Bitmap b(width, height, sprites::CreateGamePalette());
    platform::RunTimeRandom random;
    random.setSeed(seed);
    const std::int64_t w = width, h = height;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = b.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::int64_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
            if (dx * dx * h * h + dy * dy * w * w <= w * w * h * h + 2 * w * w * h)
                row[x] = static_cast<std::uint8_t>(random.random(20) == 0 ? 255 : 10 + random.random(200));
        }
    }
    return b;
}
