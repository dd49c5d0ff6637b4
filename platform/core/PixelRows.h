#pragma once

#include <cstddef>
#include <cstdint>

// Inner loops over rows of 8-bit pixels. The views are redrawn, and edited
// views trimmed to their opaque box, on every frame change and repaint, so
// these run over hundreds of thousands of pixels per user action.
namespace platform {

// to[i] := from[i] for each i < count with from[i] != 0; the others keep
// their pixel. The two rows must not overlap.
void CopyOpaquePixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count);

// The first (last) of `count` pixels that is none of a, b and c, or count
// when every pixel is one of them.
std::size_t FirstPixelNotIn(const std::uint8_t* row, std::size_t count, std::uint8_t a, std::uint8_t b,
                            std::uint8_t c);
std::size_t LastPixelNotIn(const std::uint8_t* row, std::size_t count, std::uint8_t a, std::uint8_t b,
                           std::uint8_t c);

} // namespace platform
