/*
 * Stores a picture either as palette indices or as direct colours, row after row without padding,
 * and lets callers read and write both ways in either format. Only the vector that matches the
 * current format holds the pixels, so each accessor branches on the format first. Colours become
 * indices through a nearest-match search in the palette, and indices become colours by lookup.
 * Single-pixel access outside the picture is ignored or gives a default, whereas row access
 * throws.
 */
#include "platform/core/Bitmap.h"

#include "platform/core/Errors.h"

#include <algorithm>

namespace platform {

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format)
{
    // The format must be set by now, because setSize picks the vector to allocate from it.
    setSize(width, height);
}

Bitmap::Bitmap(int width, int height, const Palette& palette) : palette_(palette)
{
    setSize(width, height);
}

void Bitmap::setSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the old pixels, so a caller reusing a bitmap has to fill it itself.
    if (width == width_ && height == height_)
        return;
    const int keepW = std::min(width, width_);
    const int keepH = std::min(height, height_);
    if (format_ == PixelFormat::Indexed8) {
        std::vector<std::uint8_t> next(static_cast<std::size_t>(width) * height, 0);
        // Rows are copied one by one because the row length changes: going from width 3 to 5,
        // pixel (1, 2) moves from element 7 to 11. Added area stays index 0, or black in true
        // colour.
        for (int y = 0; y < keepH; ++y)
            std::copy_n(indices_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keepW,
                        next.begin() + static_cast<std::ptrdiff_t>(y) * width);
        indices_ = std::move(next);
    } else {
        std::vector<TColor> next(static_cast<std::size_t>(width) * height, clBlack);
        for (int y = 0; y < keepH; ++y)
            std::copy_n(colours_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keepW,
                        next.begin() + static_cast<std::ptrdiff_t>(y) * width);
        colours_ = std::move(next);
    }
    width_ = width;
    height_ = height;
}

// Going to indices loses colours the palette lacks, and entries sharing a colour all come back as
// the first of them.
void Bitmap::setPixelFormat(PixelFormat format)
{
    if (format == format_)
        return;
    const std::size_t n = static_cast<std::size_t>(width_) * height_;
    if (format == PixelFormat::TrueColor) {
        colours_.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            colours_[i] = palette_[indices_[i]];
        indices_.clear();
    } else {
        indices_.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            indices_[i] = nearestIndex(colours_[i]);
        colours_.clear();
    }
    format_ = format;
}

// The pointer goes stale once setSize or setPixelFormat replaces the pixels.
std::uint8_t* Bitmap::scanLine(int row)
{
    if (format_ != PixelFormat::Indexed8 || row < 0 || row >= height_)
        throw ScanLineError();
    return indices_.data() + static_cast<std::ptrdiff_t>(row) * width_;
}

const std::uint8_t* Bitmap::scanLine(int row) const
{
    return const_cast<Bitmap*>(this)->scanLine(row);
}

const TColor* Bitmap::colourLine(int row) const
{
    if (format_ != PixelFormat::TrueColor || row < 0 || row >= height_)
        throw ScanLineError();
    return colours_.data() + static_cast<std::ptrdiff_t>(row) * width_;
}

std::uint8_t Bitmap::index(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    if (format_ == PixelFormat::Indexed8)
        return indices_[static_cast<std::size_t>(y) * width_ + x];
    // Searches the palette on every call, which is slow over whole pictures.
    return nearestIndex(colours_[static_cast<std::size_t>(y) * width_ + x]);
}

void Bitmap::setIndex(int x, int y, std::uint8_t value)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    if (format_ == PixelFormat::Indexed8)
        indices_[static_cast<std::size_t>(y) * width_ + x] = value;
    else
        colours_[static_cast<std::size_t>(y) * width_ + x] = palette_[value];
}

TColor Bitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return clNone;
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    return format_ == PixelFormat::Indexed8 ? palette_[indices_[i]] : colours_[i];
}

void Bitmap::setPixel(int x, int y, TColor colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    // An indexed picture stores the closest palette entry, so pixel() may return another colour
    // than was set.
    if (format_ == PixelFormat::Indexed8)
        indices_[i] = nearestIndex(colour);
    else
        colours_[i] = colour & 0xFFFFFFu;
}

std::uint8_t Bitmap::nearestIndex(TColor colour) const
{
    int best = 0;
    // -1 means no candidate yet; real distances are never negative.
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const long dr = long(redOf(colour)) - redOf(palette_[i]);
        const long dg = long(greenOf(colour)) - greenOf(palette_[i]);
        const long db = long(blueOf(colour)) - blueOf(palette_[i]);
        const long d = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

void Bitmap::fillIndex(std::uint8_t value)
{
    if (format_ == PixelFormat::Indexed8)
        std::fill(indices_.begin(), indices_.end(), value);
    else
        std::fill(colours_.begin(), colours_.end(), palette_[value]);
}

void Bitmap::fillColour(TColor colour)
{
    if (format_ == PixelFormat::Indexed8)
        std::fill(indices_.begin(), indices_.end(), nearestIndex(colour));
    else
        std::fill(colours_.begin(), colours_.end(), colour & 0xFFFFFFu);
}

} // namespace platform
