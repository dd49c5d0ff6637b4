/*
 * Copies and searches rows of 8-bit pixels, sixteen at a time where SSE2 is available. A byte loop
 * finishes what the vector loop leaves, and does the whole row without SSE2, with the same result.
 * The searches turn sixteen comparisons into a bit mask and read the pixel's index from it. Loads
 * and stores are unaligned, so a row may start at any address.
 */
#include "platform/core/PixelRows.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

bool isOneOf(std::uint8_t p, std::uint8_t a, std::uint8_t b, std::uint8_t c) { return p == a || p == b || p == c; }

#if defined(__SSE2__)
__m128i load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Bit i set where pixel i of the sixteen is none of a, b and c.
unsigned notInMask(__m128i pixels, __m128i a, __m128i b, __m128i c)
{
    const __m128i in = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(pixels, a), _mm_cmpeq_epi8(pixels, b)),
                                    _mm_cmpeq_epi8(pixels, c));
    // Inverting also sets the upper sixteen bits; unmasked, they would make every block look like
    // a hit.
    return ~static_cast<unsigned>(_mm_movemask_epi8(in)) & 0xFFFFu;
}

__m128i splat(std::uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
#endif

} // namespace

void CopyOpaquePixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen pixels at once: keep the target where the source is 0.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i source = load16(from + i);
        const __m128i clear = _mm_cmpeq_epi8(source, zero);
        const __m128i merged = _mm_or_si128(_mm_and_si128(clear, load16(to + i)), _mm_andnot_si128(clear, source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), merged);
    }
#endif
    for (; i < count; ++i)
        if (from[i] != 0)
            to[i] = from[i];
}

std::size_t FirstPixelNotIn(const std::uint8_t* row, std::size_t count, std::uint8_t a, std::uint8_t b,
                            std::uint8_t c)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i va = splat(a), vb = splat(b), vc = splat(c);
    // The lowest set bit is the first hit: a mask of 0x0060 gives pixel 5 of the block.
    for (; i + 16 <= count; i += 16)
        if (const unsigned mask = notInMask(load16(row + i), va, vb, vc))
            return i + static_cast<std::size_t>(std::countr_zero(mask));
#endif
    for (; i < count; ++i)
        if (!isOneOf(row[i], a, b, c))
            return i;
    return count;
}

std::size_t LastPixelNotIn(const std::uint8_t* row, std::size_t count, std::uint8_t a, std::uint8_t b,
                           std::uint8_t c)
{
    std::size_t end = count;
#if defined(__SSE2__)
    const __m128i va = splat(a), vb = splat(b), vc = splat(c);
    // Blocks are taken from the row's end, so the leftover pixels are at its start. With count 20
    // the block is pixels 4-19; a mask of 0x0024 has bit width 6 and gives 4 + 6 - 1 = 9.
    for (; end >= 16; end -= 16)
        if (const unsigned mask = notInMask(load16(row + end - 16), va, vb, vc))
            return end - 16 + static_cast<std::size_t>(std::bit_width(mask)) - 1;
#endif
    while (end > 0) {
        --end;
        if (!isOneOf(row[end], a, b, c))
            return end;
    }
    return count;
}

} // namespace platform
