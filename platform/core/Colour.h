#pragma once

#include <array>
#include <cstdint>

namespace platform {

// A colour value as the drawing code passes it around: red in bits 0-7,
// green in bits 8-15, blue in bits 16-23.
using TColor = std::uint32_t;

// What a pixel read outside a bitmap returns.
constexpr TColor clNone = 0xFFFFFFFFu;

constexpr TColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr std::uint8_t redOf(TColor c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t greenOf(TColor c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t blueOf(TColor c) { return static_cast<std::uint8_t>(c >> 16); }

constexpr TColor clBlack = rgb(0, 0, 0);
constexpr TColor clWhite = rgb(255, 255, 255);

// The 256 colours of an 8-bit bitmap.
using Palette = std::array<TColor, 256>;

} // namespace platform
