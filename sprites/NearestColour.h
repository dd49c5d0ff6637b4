#pragma once

#include "platform/core/Colour.h"

#include <cstdint>
#include <vector>

namespace sprites {

// The game colour an imported colour becomes. The candidates are indices
// 10-226 and 240-242, then 243-254 when remap colour 1 is allowed, tried in
// that order; the nearest by squared RGB distance wins, a later candidate
// only when strictly nearer, and a colour no candidate is nearer to than
// 3 x 225 x 225 stays at index 10.
//
// The table gives exactly that answer for every colour without trying all
// the candidates: RGB space is cut into cells of 8 x 8 x 8 colours, each
// with the few candidates that can be the answer somewhere in it.
class NearestColourTable {
public:
    // Built on first use, once per process; most imports never allow the
    // remap-1 greens.
    static const NearestColourTable& forImport(bool allowRemap1);

    std::uint8_t nearest(platform::TColor colour) const;

    // Converts width colours; the transparent colour becomes index 0.
    void convertRow(const platform::TColor* from, std::uint8_t* to, int width, platform::TColor transparent) const;

private:
    explicit NearestColourTable(bool allowRemap1);

    // A candidate as the search reads it, the index in the top byte.
    struct Entry {
        std::uint8_t red, green, blue, index;
    };
    // Lists go in blocks of four, so that nearly every search is one pass
    // without branches; a short list repeats its last entry, which changes
    // no minimum.
    struct alignas(16) Block {
        Entry entries[4];
    };

    void search(const platform::TColor* colours, std::uint8_t* indices, const std::uint8_t* noted,
                const std::uint32_t* cells, int count) const;

    void split(int r, int g, int b, int size, const std::uint8_t* list, int count);
    int dropBeaten(int r, int g, int b, int size, std::uint8_t* list, int count) const;
    void store(int r, int g, int b, int size, const std::uint8_t* list, int count);

    // The candidates in the order they are tried.
    std::uint8_t index_[232];
    std::uint8_t rgb_[232][3];
    int candidateCount_ = 0;

    // Per cell, the answer (high 24 bits) and 0 (low 8 bits) where a single
    // candidate is left, else where its list starts in blocks_ and its
    // length in blocks.
    std::vector<std::uint32_t> cells_;
    std::vector<Block> blocks_;
};

} // namespace sprites
