// Why the cell lists give the rule's answer: the answer at a colour is the
// first candidate at the smallest distance, so it beats every other
// candidate there. A list that keeps every candidate that can be the answer
// somewhere in its cell, in candidate order, holds it and nothing that beats
// it, so the rule over the list picks the same one; where no candidate is
// nearer than the start distance, none of the list is either.
//
// A candidate is left out of a cube when it loses everywhere in it:
// - when its nearest distance to the cube exceeds U, the smallest over the
//   candidates of their farthest distance to the cube (every colour of the
//   cube has a candidate within U);
// - when one other candidate beats it everywhere in the cube (see
//   dropBeaten).
// At any colour the answer is beaten by none, so no list is empty. Half the
// cells keep a single candidate, which is then their answer.

#include "sprites/NearestColour.h"

#include "sprites/GamePalette.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sprites {

namespace {

constexpr platform::TColor RgbMask = 0xFFFFFFu;
constexpr int CellBits = 3;
constexpr int CellSize = 1 << CellBits;
constexpr int CellsPerSide = 256 / CellSize;
// Cubes up to this size also get the pairwise test; above it lists are too
// long for it to pay.
constexpr int PairwiseSize = 16;

std::size_t cellOf(int r, int g, int b)
{
    return static_cast<std::size_t>(((b >> CellBits) * CellsPerSide + (g >> CellBits)) * CellsPerSide
                                    + (r >> CellBits));
}

// The same for a colour value: the top five bits of each channel side by side.
std::size_t cellOf(platform::TColor colour)
{
    static_assert(CellBits == 3);
    return ((colour >> 3) & 0x1F) | ((colour >> 6) & 0x3E0) | ((colour >> 9) & 0x7C00);
}

} // namespace

const NearestColourTable& NearestColourTable::forImport(bool allowRemap1)
{
    if (allowRemap1) {
        static const NearestColourTable withRemap1(true);
        return withRemap1;
    }
    static const NearestColourTable withoutRemap1(false);
    return withoutRemap1;
}

NearestColourTable::NearestColourTable(bool allowRemap1)
    : cells_(static_cast<std::size_t>(CellsPerSide * CellsPerSide * CellsPerSide))
{
    auto add = [&](int from, int to) {
        for (int i = from; i <= to; ++i, ++candidateCount_) {
            const platform::TColor colour = GamePalette[static_cast<std::size_t>(i)];
            index_[candidateCount_] = static_cast<std::uint8_t>(i);
            rgb_[candidateCount_][0] = platform::redOf(colour);
            rgb_[candidateCount_][1] = platform::greenOf(colour);
            rgb_[candidateCount_][2] = platform::blueOf(colour);
        }
    };
    add(10, 226);
    add(240, 242);
    if (allowRemap1)
        add(243, 254);

    std::uint8_t all[232];
    for (int i = 0; i < candidateCount_; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    split(0, 0, 0, 256, all, candidateCount_);
}

std::uint8_t NearestColourTable::nearest(platform::TColor colour) const
{
    std::uint8_t index = 0;
    convertRow(&colour, &index, 1, platform::clNone); // no colour equals clNone
    return index;
}

// The first pass writes the answers of single-candidate cells and notes the
// other pixels, with no branch for random colours to mispredict; the second
// searches the noted ones.
void NearestColourTable::convertRow(const platform::TColor* from, std::uint8_t* to, int width,
                                    platform::TColor transparent) const
{
    constexpr int Chunk = 256;
    const std::uint32_t* const cells = cells_.data();
    std::uint8_t noted[Chunk];
    std::uint32_t notedCell[Chunk];
    for (int start = 0; start < width; start += Chunk) {
        const platform::TColor* colours = from + start;
        std::uint8_t* indices = to + start;
        const int n = std::min(Chunk, width - start);
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const platform::TColor colour = colours[i] & RgbMask;
            const std::uint32_t cell = cells[cellOf(colour)];
            const bool isTransparent = colour == transparent;
            indices[i] = isTransparent ? 0 : static_cast<std::uint8_t>(cell >> 8);
            noted[count] = static_cast<std::uint8_t>(i);
            notedCell[count] = cell;
            count += !isTransparent && (cell & 0xFF) != 0;
        }
        search(colours, indices, noted, notedCell, count);
    }
}

// The rule over the list of each noted pixel's cell. Keys hold the squared
// distance above the palette index: the smallest key is the nearest
// candidate, and of equal ones the lowest index, which is the earliest
// candidate since they are tried in rising index order.
void NearestColourTable::search(const platform::TColor* colours, std::uint8_t* indices, const std::uint8_t* noted,
                                const std::uint32_t* cells, int count) const
{
    constexpr std::uint32_t startKey = (151875u << 8) | 10u;
#if defined(__SSE2__)
    // With bit 30 set, keys are the bit patterns of positive normal floats,
    // which order as the keys do: minps takes the smaller.
    const __m128i floatBit = _mm_set1_epi32(1 << 30);
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgbOnly = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128 start = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(startKey | 1u << 30)));
    for (int k = 0; k < count; ++k) {
        const Block* block = blocks_.data() + (cells[k] >> 8);
        const Block* const end = block + (cells[k] & 0xFF);
        const int colour = static_cast<int>(colours[noted[k]] & RgbMask);
        const __m128i rgb16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(colour), zero);
        const __m128i pixel = _mm_unpacklo_epi64(rgb16, rgb16); // r g b 0 r g b 0
        __m128 best = start;
        do {
            const __m128i entries = _mm_load_si128(reinterpret_cast<const __m128i*>(block->entries));
            // Entries 0-1 and 2-3 as r g b 0 words; pmaddwd squares and adds
            // pairs, giving dr^2 + dg^2 and db^2 per entry.
            const __m128i d01 = _mm_sub_epi16(pixel, _mm_and_si128(_mm_unpacklo_epi8(entries, zero), rgbOnly));
            const __m128i d23 = _mm_sub_epi16(pixel, _mm_and_si128(_mm_unpackhi_epi8(entries, zero), rgbOnly));
            const __m128 s01 = _mm_castsi128_ps(_mm_madd_epi16(d01, d01));
            const __m128 s23 = _mm_castsi128_ps(_mm_madd_epi16(d23, d23));
            const __m128i distance = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(s01, s23, _MM_SHUFFLE(2, 0, 2, 0))),
                                                   _mm_castps_si128(_mm_shuffle_ps(s01, s23, _MM_SHUFFLE(3, 1, 3, 1))));
            const __m128i key = _mm_or_si128(_mm_slli_epi32(distance, 8), _mm_srli_epi32(entries, 24));
            best = _mm_min_ps(best, _mm_castsi128_ps(_mm_or_si128(key, floatBit)));
        } while (++block != end);
        best = _mm_min_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(1, 0, 3, 2)));
        best = _mm_min_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(2, 3, 0, 1)));
        indices[noted[k]] = static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm_castps_si128(best)));
    }
#else
    for (int k = 0; k < count; ++k) {
        const Block* block = blocks_.data() + (cells[k] >> 8);
        const Block* const end = block + (cells[k] & 0xFF);
        const platform::TColor colour = colours[noted[k]];
        const int r = platform::redOf(colour);
        const int g = platform::greenOf(colour);
        const int b = platform::blueOf(colour);
        std::uint32_t best = startKey;
        do {
            for (const Entry& e : block->entries) {
                const int dr = r - e.red;
                const int dg = g - e.green;
                const int db = b - e.blue;
                best = std::min(best, static_cast<std::uint32_t>(dr * dr + dg * dg + db * db) << 8 | e.index);
            }
        } while (++block != end);
        indices[noted[k]] = static_cast<std::uint8_t>(best);
    }
#endif
}

// Narrows the list of the cube at (r, g, b) of the given size to each of its
// eight halves, down to cell size. A candidate dropped for a cube loses in
// all its parts, so each level only looks at what its parent kept.
void NearestColourTable::split(int r, int g, int b, int size, const std::uint8_t* list, int count)
{
    const int half = size / 2;
    const int base[3] = {r, g, b};
    // Per candidate, axis and half: the squared distance to the nearest and
    // to the farthest value of the half along the axis.
    std::uint16_t nearSquare[232][3][2];
    std::uint16_t farSquare[232][3][2];
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k)
            for (int h = 0; h < 2; ++h) {
                const int v = rgb_[list[i]][k];
                const int lo = base[k] + h * half;
                const int hi = lo + half - 1;
                const int near = std::max(lo - v, 0) + std::max(v - hi, 0);
                const int far = std::max(v - lo, hi - v);
                nearSquare[i][k][h] = static_cast<std::uint16_t>(near * near);
                farSquare[i][k][h] = static_cast<std::uint16_t>(far * far);
            }

    for (int part = 0; part < 8; ++part) {
        const int hr = part & 1, hg = part >> 1 & 1, hb = part >> 2;
        int bound = std::numeric_limits<int>::max();
        for (int i = 0; i < count; ++i)
            bound = std::min(bound, farSquare[i][0][hr] + farSquare[i][1][hg] + farSquare[i][2][hb]);
        std::uint8_t kept[232];
        int keptCount = 0;
        for (int i = 0; i < count; ++i) {
            kept[keptCount] = list[i];
            keptCount += nearSquare[i][0][hr] + nearSquare[i][1][hg] + nearSquare[i][2][hb] <= bound;
        }
        const int pr = r + hr * half, pg = g + hg * half, pb = b + hb * half;
        if (half <= PairwiseSize)
            keptCount = dropBeaten(pr, pg, pb, half, kept, keptCount);
        if (half == CellSize || keptCount == 1)
            store(pr, pg, pb, half, kept, keptCount);
        else
            split(pr, pg, pb, half, kept, keptCount);
    }
}

// Drops from the list of the cube at (r, g, b) the candidates another beats
// everywhere in it; returns the new length.
//
// The squared distance to o less that to c, at colour x, is
// |o|^2 - |c|^2 - 2 x.(o - c): linear in x, so over the cube it is largest
// where each axis takes the low end if o - c > 0 there, else the high end.
// With q(c) = |c|^2 - 2 lo.c that largest value is
// q(o) - q(c) - 2 (size - 1) * (sum over the axes of min(o - c, 0)).
// Below zero, or at zero for an earlier o, o beats c at every colour of the
// cube. The tests take no branches: their outcomes are as good as random.
int NearestColourTable::dropBeaten(int r, int g, int b, int size, std::uint8_t* list, int count) const
{
    int red[232], green[232], blue[232], q[232];
    for (int i = 0; i < count; ++i) {
        red[i] = rgb_[list[i]][0];
        green[i] = rgb_[list[i]][1];
        blue[i] = rgb_[list[i]][2];
        q[i] = red[i] * (red[i] - 2 * r) + green[i] * (green[i] - 2 * g) + blue[i] * (blue[i] - 2 * b);
    }
    bool beaten[232];
    for (int i = 0; i < count; ++i) {
        beaten[i] = false;
        for (int j = 0; j < count; ++j) {
            const int lows =
                std::min(red[j] - red[i], 0) + std::min(green[j] - green[i], 0) + std::min(blue[j] - blue[i], 0);
            const int lead = q[j] - q[i] - 2 * (size - 1) * lows;
            beaten[i] |= (lead < 0) | ((lead == 0) & (j < i));
        }
    }
    int length = 0;
    for (int i = 0; i < count; ++i) {
        list[length] = list[i];
        length += !beaten[i];
    }
    return length;
}

// Gives every cell of the cube at (r, g, b) the list: a cube of one cell, or
// one where a single candidate is left.
void NearestColourTable::store(int r, int g, int b, int size, const std::uint8_t* list, int count)
{
    std::uint32_t value = static_cast<std::uint32_t>(index_[list[0]]) << 8;
    if (count > 1) {
        const int blockCount = (count + 3) / 4;
        value = static_cast<std::uint32_t>(blocks_.size()) << 8 | static_cast<std::uint32_t>(blockCount);
        for (int k = 0; k < blockCount; ++k) {
            Block block;
            for (int i = 0; i < 4; ++i) {
                const int c = list[std::min(4 * k + i, count - 1)];
                block.entries[i] = {rgb_[c][0], rgb_[c][1], rgb_[c][2], index_[c]};
            }
            blocks_.push_back(block);
        }
    }
    for (int cb = b; cb < b + size; cb += CellSize)
        for (int cg = g; cg < g + size; cg += CellSize)
            for (int cr = r; cr < r + size; cr += CellSize)
                cells_[cellOf(cr, cg, cb)] = value;
}

} // namespace sprites
