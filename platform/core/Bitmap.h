#pragma once

#include "platform/core/Colour.h"

#include <cstdint>
#include <vector>

namespace platform {

enum class PixelFormat {
    Indexed8,  // one palette index per pixel
    TrueColor, // one 24-bit colour per pixel (imports, the clipboard)
};

// A bitmap as the editor uses it: a value type (copies are deep), either
// 8-bit indexed with a 256-colour palette or true colour.
//
// Palette indices are kept as indices: nothing here converts an index to a
// colour and back, since several entries of the game palette share a colour.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Indexed8);
    Bitmap(int width, int height, const Palette& palette);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Resizing keeps the overlapping pixels; new pixels are 0 (black for
    // true colour). Setting the current size changes nothing.
    void setWidth(int width) { setSize(width, height_); }
    void setHeight(int height) { setSize(width_, height); }
    void setSize(int width, int height);

    PixelFormat pixelFormat() const { return format_; }
    // Converting indexed to true colour takes each index's palette colour;
    // true colour to indexed takes the nearest palette entry.
    void setPixelFormat(PixelFormat format);

    const Palette& palette() const { return palette_; }
    void setPalette(const Palette& palette) { palette_ = palette; }

    // Row access of an indexed bitmap: width() bytes of row `row`.
    // Throws ScanLineError for a row outside 0..height()-1.
    std::uint8_t* scanLine(int row);
    const std::uint8_t* scanLine(int row) const;
    // Row access of a true-colour bitmap: width() colours of row `row`.
    // Throws ScanLineError for a row outside the bitmap or an indexed bitmap.
    const TColor* colourLine(int row) const;

    // Bounds-safe index access: outside the bitmap, index() gives 0 and
    // setIndex() does nothing.
    std::uint8_t index(int x, int y) const;
    void setIndex(int x, int y, std::uint8_t value);

    // Colour access. pixel() gives the palette colour of an indexed pixel, or
    // clNone outside the bitmap. setPixel() stores the colour itself (true
    // colour) or nearestIndex() of it (indexed).
    TColor pixel(int x, int y) const;
    void setPixel(int x, int y, TColor colour);

    // The lowest palette index holding exactly this colour, else the entry
    // nearest to it (squared distance of red, green and blue; lowest wins).
    std::uint8_t nearestIndex(TColor colour) const;

    // Fill every pixel with one palette index (indexed) or colour (true colour).
    void fillIndex(std::uint8_t value);
    void fillColour(TColor colour);

    bool operator==(const Bitmap& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Indexed8;
    Palette palette_{};
    std::vector<std::uint8_t> indices_; // Indexed8: width * height
    std::vector<TColor> colours_;       // TrueColor: width * height
};

} // namespace platform
