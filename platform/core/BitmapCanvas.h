#pragma once

#include "platform/core/Bitmap.h"
#include "platform/core/Colour.h"

#include <cstdint>
#include <span>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
};

// Covers columns left..right-1 and rows top..bottom-1; a rectangle with
// right <= left or bottom <= top covers nothing.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Drawing on a bitmap, as the views, the background and the palette panel
// do it off screen. Everything is clipped to the target (and the source):
// nothing outside either bitmap is read or written.
//
// Indices stay indices: an indexed source drawn onto an indexed target
// copies its indices unchanged, whatever colours the palettes give them.
// Colours are matched to the target palette (Bitmap::nearestIndex) only
// where a colour is all there is: a colour fill, or a true-colour source.
// On a true-colour target an index is written as its palette colour.
class BitmapCanvas {
public:
    explicit BitmapCanvas(Bitmap& target) : target_(target) {}

    Bitmap& bitmap() { return target_; }

    void fillRectIndex(const Rect& rect, std::uint8_t index);
    void fillRectColour(const Rect& rect, TColor colour);

    // A 1-pixel border along the inside of rect.
    void frameRectIndex(const Rect& rect, std::uint8_t index);
    void frameRectColour(const Rect& rect, TColor colour);

    // A 1-pixel solid pen in copy mode.
    void setPenIndex(std::uint8_t index) { penIndex_ = index; }
    void setPenColour(TColor colour) { penIndex_ = target_.nearestIndex(colour); }
    std::uint8_t penIndex() const { return penIndex_; }

    // lineTo sets the pixels from the pen position up to, but not
    // including, (x, y) and moves the pen there.
    void moveTo(int x, int y) { pen_ = {x, y}; }
    void lineTo(int x, int y);
    Point penPos() const { return pen_; }
    // moveTo the first point, then lineTo each following one.
    void polyline(std::span<const Point> points);

    // Opaque copy of source with its upper-left pixel at (x, y).
    void draw(int x, int y, const Bitmap& source);
    // The same, leaving out the source's transparent pixels: index 0 of an
    // indexed source (not the other palette entries that are black too),
    // black of a true-colour source.
    void drawTransparent(int x, int y, const Bitmap& source);

    // Enlarges the part sourceRect of source factor times, each pixel
    // becoming a factor x factor block, with its upper-left corner at
    // (x, y). Parts of sourceRect outside source draw nothing; a factor
    // below 1 draws nothing.
    void stretchDraw(int x, int y, const Bitmap& source, const Rect& sourceRect, int factor);

private:
    void copyFrom(int x, int y, const Bitmap& source, bool transparent);

    Bitmap& target_;
    std::uint8_t penIndex_ = 0;
    Point pen_{};
};

} // namespace platform
