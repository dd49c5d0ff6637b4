#pragma once

#include "objfiles/DatObject.h"
#include "views/ViewRender.h"

#include <cstdint>
#include <vector>

// One image of an object as the tests compare it: its box (the record's
// offset left out) and its pixels, wherever the object keeps them.
struct Image {
    sprites::TImageEntry entry;
    std::vector<std::uint8_t> pixels;
    bool operator==(const Image&) const = default;
};

inline Image ImageOf(const objfiles::TDATObject& o, int i)
{
    Image image{o.Images[static_cast<std::size_t>(i)], {}};
    image.entry.Offset = 0;
    for (int r = 0; r < image.entry.Height; ++r)
        for (int c = 0; c < image.entry.Width; ++c)
            image.pixels.push_back(views::SlotPixel(o, i, r, c));
    return image;
}
