#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

// Pixels left..right-1 by top..bottom-1 that a line may touch.
struct RasterClip {
    int left = std::numeric_limits<int>::min();
    int top = std::numeric_limits<int>::min();
    int right = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::max();
};

// Visits the pixels of the segment (x0, y0)-(x1, y1) in drawing order,
// leaving out the end point, as window-system line drawing does: a polyline
// of MoveTo and LineTo calls sets each corner once, and its last point only
// when a final 1-pixel step follows. A zero-length segment sets nothing.
//
// One pixel per step along the major axis (x when |dx| >= |dy|); the minor
// coordinate is the ideal line's value rounded to the nearest pixel, a tie
// going to the smaller coordinate. The rounding does not depend on the
// direction, so a segment drawn either way covers the same pixels apart
// from the end point that is left out.
//
// Only pixels inside clip are visited, and the loop runs over the clipped
// part only, so far-away end points cost nothing.
template <typename Plot>
void rasterLine(int x0, int y0, int x1, int y1, const RasterClip& clip, Plot&& plot)
{
    const std::int64_t dx = std::int64_t(x1) - x0;
    const std::int64_t dy = std::int64_t(y1) - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return;

    const bool xMajor = adx >= ady;
    const std::int64_t steps = xMajor ? adx : ady;
    const std::int64_t major0 = xMajor ? x0 : y0;
    const std::int64_t minor0 = xMajor ? y0 : x0;
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t majorLo = xMajor ? clip.left : clip.top;
    const std::int64_t majorHi = xMajor ? clip.right : clip.bottom; // exclusive
    const std::int64_t minorLo = xMajor ? clip.top : clip.left;
    const std::int64_t minorHi = xMajor ? clip.bottom : clip.right;

    // Steps i whose major coordinate major0 + majorStep * i lies in the clip.
    std::int64_t first = 0;
    std::int64_t last = steps; // exclusive
    if (majorStep > 0) {
        first = std::max(first, majorLo - major0);
        last = std::min(last, majorHi - major0);
    } else {
        first = std::max(first, major0 - majorHi + 1);
        last = std::min(last, major0 - majorLo + 1);
    }

    if (first >= last)
        return;

    // Minor offset of step i: round(i * minorDelta / steps), halves
    // downwards, i.e. floor((2 i minorDelta + steps - 1) / (2 steps)). Kept as
    // quotient and remainder from step to step; only the start needs 128 bits.
    const std::int64_t denominator = 2 * steps;
    const std::int64_t increment = 2 * minorDelta; // |increment| <= denominator
    __extension__ typedef __int128 Wide;
    const Wide start = Wide(2) * first * minorDelta + steps - 1;
    Wide q = start / denominator;
    Wide r = start % denominator;
    if (r < 0) {
        r += denominator;
        --q;
    }
    std::int64_t offset = static_cast<std::int64_t>(q);
    std::int64_t remainder = static_cast<std::int64_t>(r);

    for (std::int64_t i = first; i < last; ++i) {
        const std::int64_t major = major0 + majorStep * i;
        const std::int64_t minor = minor0 + offset;
        if (minor >= minorLo && minor < minorHi) {
            if (xMajor)
                plot(static_cast<int>(major), static_cast<int>(minor));
            else
                plot(static_cast<int>(minor), static_cast<int>(major));
        }
        remainder += increment;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++offset;
        } else if (remainder < 0) {
            remainder += denominator;
            --offset;
        }
    }
}

template <typename Plot>
void rasterLine(int x0, int y0, int x1, int y1, Plot&& plot)
{
    rasterLine(x0, y0, x1, y1, RasterClip{}, static_cast<Plot&&>(plot));
}

} // namespace platform
