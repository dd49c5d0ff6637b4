/*
 * Draws filled rectangles, frames, lines and copies of other bitmaps onto one target bitmap, which
 * the canvas refers to but does not own. Fills and frames come down to fillRectIndex or to colour
 * writes per pixel, lines go through rasterLine, and draw and drawTransparent share copyFrom. The
 * copying code first works out in 64-bit arithmetic which pixels overlap, then chooses a path by
 * the two pixel formats: index rows directly when both are indexed, setPixel or setIndex
 * otherwise. The pen position and pen index are the state that carries over between calls.
 */
#include "platform/core/BitmapCanvas.h"

#include "platform/core/LineRaster.h"
#include "platform/core/PixelRows.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// rect clipped to 0..width-1 by 0..height-1; empty when nothing is left.
Rect clipped(const Rect& rect, int width, int height)
{
    Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
           std::min(rect.bottom, height)};
    // A rectangle wholly outside comes out inverted: columns 12..20 on a width of 10 give left 12
    // and right 10. Returning all zeros instead lets callers loop over the result without a check
    // of their own.
    if (r.right <= r.left || r.bottom <= r.top)
        return {};
    return r;
}

bool isEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Matching colours one by one is a 256-entry search; runs of one colour
// are common, so remember the last answer.
class NearestIndexCache {
public:
    // The cache does not notice a palette change in the target, so it is built anew for each copy
    // and the palette must stay as it is meanwhile.
    explicit NearestIndexCache(const Bitmap& target) : target_(target) {}
    std::uint8_t operator()(TColor colour)
    {
        // Without valid_, a first lookup of colour 0 would match the initial colour_ and return
        // index 0 without a search.
        if (!valid_ || colour != colour_) {
            colour_ = colour;
            index_ = target_.nearestIndex(colour);
            valid_ = true;
        }
        return index_;
    }

private:
    const Bitmap& target_;
    bool valid_ = false;
    TColor colour_ = 0;
    std::uint8_t index_ = 0;
};

} // namespace

void BitmapCanvas::fillRectIndex(const Rect& rect, std::uint8_t index)
{
    const Rect r = clipped(rect, target_.width(), target_.height());
    if (isEmpty(r))
        return;
    if (target_.pixelFormat() == PixelFormat::Indexed8) {
        // The rows and columns are already clipped, which this needs: scanLine throws for a row
        // outside the bitmap and memset checks nothing.
        for (int y = r.top; y < r.bottom; ++y)
            std::memset(target_.scanLine(y) + r.left, index, static_cast<std::size_t>(r.right - r.left));
        return;
    }
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            target_.setIndex(x, y, index);
}

void BitmapCanvas::fillRectColour(const Rect& rect, TColor colour)
{
    if (target_.pixelFormat() == PixelFormat::Indexed8) {
        // The colour is matched once for the whole rectangle, not once per pixel.
        fillRectIndex(rect, target_.nearestIndex(colour));
        return;
    }
    const Rect r = clipped(rect, target_.width(), target_.height());
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            target_.setPixel(x, y, colour);
}

void BitmapCanvas::frameRectIndex(const Rect& rect, std::uint8_t index)
{
    // The strips below are built from single edges, so an empty rectangle would still draw: with
    // left and right both 5, the right strip would cover column 4.
    if (isEmpty(rect))
        return;
    // For {2, 2, 6, 5} the strips are row 2, row 4, column 2 and column 5. Each is clipped on its
    // own, so an edge outside the target stays unseen instead of moving to the target's border.
    // Corners are written twice with the same index.
    fillRectIndex({rect.left, rect.top, rect.right, rect.top + 1}, index);
    fillRectIndex({rect.left, rect.bottom - 1, rect.right, rect.bottom}, index);
    fillRectIndex({rect.left, rect.top, rect.left + 1, rect.bottom}, index);
    fillRectIndex({rect.right - 1, rect.top, rect.right, rect.bottom}, index);
}

void BitmapCanvas::frameRectColour(const Rect& rect, TColor colour)
{
    if (target_.pixelFormat() == PixelFormat::Indexed8) {
        frameRectIndex(rect, target_.nearestIndex(colour));
        return;
    }
    if (isEmpty(rect))
        return;
    fillRectColour({rect.left, rect.top, rect.right, rect.top + 1}, colour);
    fillRectColour({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    fillRectColour({rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    fillRectColour({rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void BitmapCanvas::lineTo(int x, int y)
{
    const RasterClip clip{0, 0, target_.width(), target_.height()};
    rasterLine(pen_.x, pen_.y, x, y, clip, [this](int px, int py) { target_.setIndex(px, py, penIndex_); });
    // The pen moves to the end point even when the whole line was clipped, so the next segment
    // starts from the right place.
    pen_ = {x, y};
}

void BitmapCanvas::polyline(std::span<const Point> points)
{
    if (points.empty())
        return;
    // A single point only moves the pen. Since lineTo leaves out its end point, the last point of
    // the polyline is not drawn.
    moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        lineTo(points[i].x, points[i].y);
}

void BitmapCanvas::draw(int x, int y, const Bitmap& source) { copyFrom(x, y, source, false); }

void BitmapCanvas::drawTransparent(int x, int y, const Bitmap& source) { copyFrom(x, y, source, true); }

void BitmapCanvas::copyFrom(int x, int y, const Bitmap& source, bool transparent)
{
    // Drawing a bitmap onto itself would read pixels already overwritten, and memcpy must not be
    // given overlapping rows. The deep copy is a different object, so the nested call does not
    // come back here.
    if (&source == &target_) {
        const Bitmap copy = source;
        copyFrom(x, y, copy, transparent);
        return;
    }
    // The source columns and rows that land inside the target.
    const std::int64_t sx0 = std::max<std::int64_t>(0, -std::int64_t(x));
    // The same rule holds for columns and rows. With x = -3, a source 10 wide and a target 5 wide,
    // sx0 is 3 and sx1 is min(10, 8) = 8, so source columns 3..7 land on target columns 0..4.
    // Negating in 64 bits also copes with the lowest int.
    const std::int64_t sy0 = std::max<std::int64_t>(0, -std::int64_t(y));
    const std::int64_t sx1 = std::min<std::int64_t>(source.width(), std::int64_t(target_.width()) - x);
    const std::int64_t sy1 = std::min<std::int64_t>(source.height(), std::int64_t(target_.height()) - y);
    if (sx1 <= sx0 || sy1 <= sy0)
        return;

    const bool indexedSource = source.pixelFormat() == PixelFormat::Indexed8;
    const bool indexedTarget = target_.pixelFormat() == PixelFormat::Indexed8;
    NearestIndexCache nearest(target_);
    for (std::int64_t sy = sy0; sy < sy1; ++sy) {
        const int ty = static_cast<int>(sy + y);
        if (indexedSource && indexedTarget) {
            const std::uint8_t* from = source.scanLine(static_cast<int>(sy)) + sx0;
            std::uint8_t* to = target_.scanLine(ty) + sx0 + x;
            const auto count = static_cast<std::size_t>(sx1 - sx0);
            if (transparent)
                CopyOpaquePixels(from, to, count);
            else
                std::memcpy(to, from, count);
            continue;
        }
        for (std::int64_t sx = sx0; sx < sx1; ++sx) {
            const int tx = static_cast<int>(sx + x);
            // The target is true colour in this branch, as the indexed pair was handled above.
            // Transparency is tested on the index, before the palette turns it into a colour, so
            // other black entries are still drawn.
            if (indexedSource) {
                const std::uint8_t index = source.scanLine(static_cast<int>(sy))[sx];
                if (!transparent || index != 0)
                    target_.setPixel(tx, ty, source.palette()[index]);
            } else {
                const TColor colour = source.pixel(static_cast<int>(sx), static_cast<int>(sy));
                // Black is skipped before any matching, so the test is on the source's exact
                // colour and not on the index it would get.
                if (transparent && colour == clBlack)
                    continue;
                if (indexedTarget)
                    target_.setIndex(tx, ty, nearest(colour));
                else
                    target_.setPixel(tx, ty, colour);
            }
        }
    }
}

void BitmapCanvas::stretchDraw(int x, int y, const Bitmap& source, const Rect& sourceRect, int factor)
{
    if (factor < 1)
        return;
    if (&source == &target_) {
        const Bitmap copy = source;
        stretchDraw(x, y, copy, sourceRect, factor);
        return;
    }
    const Rect s = clipped(sourceRect, source.width(), source.height());
    if (isEmpty(s))
        return;
    // Target pixels covered by the visible source part, clipped to the target.
    const std::int64_t f = factor;
    // The part of sourceRect cut off by clipping still takes up its space. With x = 10, factor 4
    // and sourceRect.left = -1, drawing starts at 10 + 4 * 1 = 14, and column 14 maps back to -1 +
    // (14 - 10) / 4 = source column 0.
    const std::int64_t tx0 = std::max<std::int64_t>(0, x + f * (s.left - std::int64_t(sourceRect.left)));
    const std::int64_t ty0 = std::max<std::int64_t>(0, y + f * (s.top - std::int64_t(sourceRect.top)));
    const std::int64_t tx1 = std::min<std::int64_t>(target_.width(), x + f * (s.right - std::int64_t(sourceRect.left)));
    const std::int64_t ty1 = std::min<std::int64_t>(target_.height(), y + f * (s.bottom - std::int64_t(sourceRect.top)));

    const bool indexedSource = source.pixelFormat() == PixelFormat::Indexed8;
    const bool indexedTarget = target_.pixelFormat() == PixelFormat::Indexed8;
    NearestIndexCache nearest(target_);
    for (std::int64_t ty = ty0; ty < ty1; ++ty) {
        // ty is never less than y, so the division rounds down and each source row serves factor
        // target rows in turn.
        const int sy = static_cast<int>(sourceRect.top + (ty - y) / f);
        const int row = static_cast<int>(ty);
        if (indexedSource && indexedTarget) {
            const std::uint8_t* from = source.scanLine(sy);
            std::uint8_t* to = target_.scanLine(row);
            for (std::int64_t tx = tx0; tx < tx1; ++tx)
                to[tx] = from[sourceRect.left + (tx - x) / f];
            continue;
        }
        for (std::int64_t tx = tx0; tx < tx1; ++tx) {
            const int sx = static_cast<int>(sourceRect.left + (tx - x) / f);
            const int column = static_cast<int>(tx);
            if (indexedSource)
                target_.setPixel(column, row, source.palette()[source.scanLine(sy)[sx]]);
            else if (indexedTarget)
                target_.setIndex(column, row, nearest(source.pixel(sx, sy)));
            else
                target_.setPixel(column, row, source.pixel(sx, sy));
        }
    }
}

} // namespace platform
