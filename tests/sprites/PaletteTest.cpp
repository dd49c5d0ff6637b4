#include "sprites/GamePalette.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using namespace sprites;

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// The feature test sits in a nested #if because a preprocessor without __has_feature could not
// parse the call, even behind a defined() check on the same line.
#define SANITIZED_BUILD 1
#endif
#endif
#ifndef SANITIZED_BUILD
// Defined as 0 rather than left undefined, so that the #if in the exhaustive test can use it as a
// value.
#define SANITIZED_BUILD 0
#endif

// Lets the tests write colours red first, while TColor keeps red in the low byte: hex(0x172323) is
// 0x232317. The casts cut each shifted value down to its own channel.
constexpr TColor hex(std::uint32_t rrggbb)
{
    return rgb(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
               static_cast<std::uint8_t>(rrggbb));
}

// A two-pixel true-colour import: the corner that UseUpperLeft reads, then
// the colour under test.
std::uint8_t convertOne(TColor corner, TColor colour, bool useUpperLeft, bool allowRemap1)
{
    Bitmap b(2, 1, PixelFormat::TrueColor);
    b.setPixel(0, 0, corner);
    b.setPixel(1, 0, colour);
    ConvertToGamePalette(b, useUpperLeft, allowRemap1);
    return b.index(1, 0);
}

// The matching rule tried candidate by candidate, the slow way: the reference
// for the fast search.
std::uint8_t literalNearest(TColor colour, bool allowRemap1)
{
    // Candidates in search order: 10 to 226, then 240 to 254, 232 in all. The static is built
    // once, and its initialisation is thread-safe, which matters because the exhaustive test calls
    // this from several threads.
    static const std::vector<int> order = [] {
        std::vector<int> o;
        for (int i = 10; i <= 226; ++i)
            o.push_back(i);
        for (int i = 240; i <= 254; ++i)
            o.push_back(i);
        return o;
    }();
    // The last 12 candidates are indices 243 to 254, the remap greens. Cutting the count to 220
    // drops them, so they must stay at the end of the list.
    const std::size_t count = allowRemap1 ? order.size() : order.size() - 12;
    int best = 10;
    int bestDistance = 151875;
    for (std::size_t k = 0; k < count; ++k) {
        const int i = order[k];
        const TColor c = GamePalette[static_cast<std::size_t>(i)];
        const int dr = redOf(colour) - redOf(c);
        const int dg = greenOf(colour) - greenOf(c);
        const int db = blueOf(colour) - blueOf(c);
        const int d = dr * dr + dg * dg + db * db;
        // Strictly less, so the earlier candidate keeps a tie. 001823 against entry 10 (172323)
        // gives 23² + 11² = 650, and a later entry at 650 does not replace it.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Colours whose index differs from the reference: how many, and the first.
struct Mismatches {
    std::size_t count = 0;
    std::string first;
};

// Converts the colours as a true-colour row (black is transparent) and
// compares each with the reference.
Mismatches mismatches(const std::vector<TColor>& colours, bool allowRemap1)
{
    Bitmap b(static_cast<int>(colours.size()), 1, PixelFormat::TrueColor);
    for (std::size_t i = 0; i < colours.size(); ++i)
        b.setPixel(static_cast<int>(i), 0, colours[i]);
    ConvertToGamePalette(b, false, allowRemap1);
    Mismatches out;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Black is checked first because literalNearest knows nothing of transparency and would
        // return a candidate index for it.
        const int expected = colours[i] == clBlack ? 0 : literalNearest(colours[i], allowRemap1);
        const int got = b.index(static_cast<int>(i), 0);
        // The count goes up only on a mismatch, since && stops early otherwise, and the text is
        // built just for the first one.
        if (got != expected && out.count++ == 0)
            out.first = (std::stringstream() << "colour " << std::hex << colours[i] << std::dec << " became " << got
                                             << " instead of " << expected << (allowRemap1 ? " (remap 1)" : ""))
                            .str();
    }
    return out;
}

} // namespace

TEST(GamePalette, LayoutAndColourValues)
{
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(GamePalette[i], clBlack) << i;
    EXPECT_EQ(GamePaletteColor(10), 0x232317u); // 172323 as red-first colour value
    EXPECT_EQ(GamePaletteColor(129), hex(0xEFEFFF));
    EXPECT_EQ(GamePaletteColor(226), hex(0x374B4B));
    EXPECT_EQ(GamePaletteColor(242), hex(0x637B7B));
    EXPECT_EQ(GamePaletteColor(243), hex(0x084308));
    EXPECT_EQ(GamePaletteColor(254), hex(0x5CFF5C));
    EXPECT_EQ(GamePaletteColor(255), 0xFFFFFFu);
    EXPECT_EQ(CreateGamePalette(), GamePalette);
}

TEST(GamePalette, ColourOutsideTheTableRaises)
{
    // The values directly below and above the valid range 0 to 255.
    for (int bad : {-1, 256}) {
        try {
            GamePaletteColor(bad);
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Range check error");
        }
    }
}

TEST(ConvertToGamePalette, NearestColourTable)
{
    const TColor grey = hex(0x808080);
    struct Case {
        TColor corner, colour;
        bool useUpperLeft, allowRemap1;
        int expected;
    } cases[] = {
        {clBlack, clWhite, false, false, 129},          // never 255
        {clBlack, hex(0x084308), false, false, 94},     // remap greens are left out...
        {clBlack, hex(0x084308), false, true, 243},     // ...unless allowed
        {clBlack, hex(0x00FF00), false, false, 99},
        {clBlack, hex(0x00FF00), false, true, 250},
        {clBlack, grey, false, false, 16},
        {clBlack, hex(0xFF0000), false, false, 173},
        {clWhite, clBlack, false, false, 0},            // black is T without the option
        {clWhite, clBlack, true, false, 58},            // 230000 at distance 1225
        {grey, grey, true, false, 0},                   // the corner's colour is T
        {grey, grey, false, false, 16},
        {clBlack, hex(0x076B63), false, false, 194},    // also at 230, 231, never chosen
        {clBlack, hex(0x0087B9), false, false, 134},    // as far from 196: the earlier wins
        {clBlack, hex(0x001823), false, false, 10},     // as far from 118
        {clBlack, hex(0x637B7B), false, false, 242},    // a special that is a candidate
    };
    for (const Case& c : cases) {
        // The trace prints the raw TColor, so blue comes first: hex(0xFF0000) shows up as ff.
        SCOPED_TRACE(testing::Message() << std::hex << c.colour << " upperLeft " << c.useUpperLeft
                                        << " remap1 " << c.allowRemap1);
        EXPECT_EQ(convertOne(c.corner, c.colour, c.useUpperLeft, c.allowRemap1), c.expected);
    }
}

TEST(ConvertToGamePalette, ReplacesTheBitmapByAnIndexedOneOfTheSameSize)
{
    Bitmap b(7, 3, PixelFormat::TrueColor);
    b.fillColour(clWhite);
    ConvertToGamePalette(b, false, false);
    EXPECT_EQ(b.width(), 7);
    EXPECT_EQ(b.height(), 3);
    EXPECT_EQ(b.pixelFormat(), PixelFormat::Indexed8);
    EXPECT_EQ(b.palette(), GamePalette);
    // The bottom right pixel, which shows that the conversion reached the end of the last row.
    EXPECT_EQ(b.index(6, 2), 129);
}

TEST(ConvertToGamePalette, IndexedSourceGoesByItsPaletteColours)
{
    // Index 3 is white in the source palette, index 200 black.
    Palette p{};
    p[3] = clWhite;
    // Black has to become 0 because of its colour. An index carried over unchanged would stay 200.
    p[200] = clBlack;
    Bitmap b(2, 1, p);
    b.setIndex(0, 0, 3);
    b.setIndex(1, 0, 200);
    ConvertToGamePalette(b, false, false);
    EXPECT_EQ(b.index(0, 0), 129);
    EXPECT_EQ(b.index(1, 0), 0);
}

// A bitmap in the game palette keeps its indices, also those that share a
// colour with another (231 and 230 with 194, 235 with 233, 5 with 0) and
// those no colour match would give (255, remap colour 1 without the option).
TEST(ConvertToGamePalette, GamePaletteBitmapKeepsItsIndices)
{
    const std::uint8_t row[] = {231, 230, 235, 250, 255, 5, 194, 0};
    const struct {
        bool useUpperLeft;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {false, {231, 230, 235, 250, 255, 5, 194, 0}},
        {true, {0, 230, 235, 250, 255, 5, 194, 0}}, // only the corner's index goes clear
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useUpperLeft);
        Bitmap b(8, 2, GamePalette);
        for (int x = 0; x < 8; ++x) {
            b.setIndex(x, 0, row[x]);
            b.setIndex(x, 1, row[x]);
        }
        ConvertToGamePalette(b, c.useUpperLeft, false);
        EXPECT_EQ(b.palette(), GamePalette);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(b.index(x, y), c.expected[static_cast<std::size_t>(x)]) << x << ", " << y;
    }
}

TEST(ConvertToGamePalette, NeverProducesReservedIndices)
{
    // A sweep of colours; each pixel must match converting it on its own, so
    // answers remembered for earlier colours never leak into later ones.
    constexpr int side = 64;
    // Red is x * 4 + 1, from 1 to 253, so no pixel is black. Without the + 1 some could be
    // transparent, and the check for indices of at least 10 below would fail on their 0.
    Bitmap sweep(side, side, PixelFormat::TrueColor);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            sweep.setPixel(x, y, rgb(static_cast<std::uint8_t>(x * 4 + 1), static_cast<std::uint8_t>(y * 4),
                                     static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF)));
    for (bool remap1 : {false, true}) {
        Bitmap converted = sweep;
        ConvertToGamePalette(converted, false, remap1);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; x += 5) {
                const int i = converted.index(x, y);
                ASSERT_TRUE(i >= 10 && i != 255 && (i < 227 || i > 239)) << i;
                // Without the remap greens, only 240 to 242 remain of the upper candidates.
                if (!remap1) {
                    ASSERT_LT(i, 243);
                }
                ASSERT_EQ(i, convertOne(clBlack, sweep.pixel(x, y), false, remap1)) << x << "," << y;
            }
    }
}

TEST(ConvertToGamePalette, RandomColoursMatchTheLiteralRule)
{
    // A fixed seed: the standard defines the sequence of mt19937, so a failure comes back on every
    // run and platform.
    std::mt19937 random(2024);
    std::vector<TColor> colours(200000);
    for (TColor& c : colours)
        c = random() & 0xFFFFFFu;
    for (bool remap1 : {false, true}) {
        const Mismatches wrong = mismatches(colours, remap1);
        EXPECT_EQ(wrong.count, 0u) << wrong.first;
    }
}

TEST(ConvertToGamePalette, CandidateColoursAndTheirNeighboursMatchTheLiteralRule)
{
    // Where ties and near-ties are: on the candidates and one step off them.
    std::vector<TColor> colours;
    // Reserved entries are included too. Each entry gives 3 x 3 x 3 variants, 6,912 colours in
    // all, some of them repeated by the clamping.
    for (int i = 0; i < 256; ++i) {
        const TColor c = GamePalette[static_cast<std::size_t>(i)];
        for (int dr = -1; dr <= 1; ++dr)
            for (int dg = -1; dg <= 1; ++dg)
                for (int db = -1; db <= 1; ++db) {
                    // Clamped because the cast would wrap: 0 - 1 would become 255, a colour far
                    // from the entry instead of next to it.
                    auto step = [](int v, int d) { return static_cast<std::uint8_t>(std::clamp(v + d, 0, 255)); };
                    colours.push_back(rgb(step(redOf(c), dr), step(greenOf(c), dg), step(blueOf(c), db)));
                }
    }
    for (bool remap1 : {false, true}) {
        const Mismatches wrong = mismatches(colours, remap1);
        EXPECT_EQ(wrong.count, 0u) << wrong.first;
    }
}

TEST(ConvertToGamePalette, IndexedSourceMatchesTheLiteralRuleByPaletteColour)
{
    // A random palette whose entry 9 repeats the corner's colour: both are
    // transparent, every other entry goes by its colour.
    std::mt19937 random(7);
    Palette p{};
    for (TColor& c : p)
        c = random() & 0xFFFFFFu;
    p[9] = p[4];
    Bitmap b(300, 20, p);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setIndex(x, y, static_cast<std::uint8_t>(random()));
    // Fixes the corner after the random fill, so that p[4] is the transparent colour whatever the
    // generator produced.
    b.setIndex(0, 0, 4);
    // Each pass starts from a copy of this, since the conversion replaces its bitmap and the
    // second pass would otherwise get converted pixels.
    const Bitmap source = b;
    for (bool remap1 : {false, true}) {
        Bitmap converted = source;
        ConvertToGamePalette(converted, true, remap1);
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const TColor colour = source.pixel(x, y);
                // Compares colours, not indices, so entry 9 is expected to be 0 as well. Black
                // gets no special case here, because the corner decides what is transparent.
                const int expected = colour == p[4] ? 0 : literalNearest(colour, remap1);
                ASSERT_EQ(converted.index(x, y), expected) << x << "," << y << " remap1 " << remap1;
            }
    }
}

TEST(ConvertToGamePalette, EveryColourMatchesTheLiteralRule)
{
#if !defined(NDEBUG) || SANITIZED_BUILD
    GTEST_SKIP() << "all 2^24 colours only in optimised builds without sanitizers";
#else
    // One job per blue value and remap option, shared out over the cores.
    constexpr int jobs = 2 * 256;
    std::atomic<int> next{0};
    // One result slot per worker, so no lock is needed. hardware_concurrency may return 0, hence
    // the minimum of one. The vector must not grow while threads hold references into it.
    std::vector<Mismatches> wrong(std::max(1u, std::min(16u, std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (Mismatches& found : wrong)
        threads.emplace_back([&next, &found] {
            std::vector<TColor> colours(256 * 256);
            // The atomic increment gives each job to exactly one worker. A worker stops at the
            // first number it draws past the end.
            for (int job; (job = next++) < jobs;) {
                // Job 300, for example, is blue 44 with the remap greens allowed. Red and green
                // come from the low and high byte of i below.
                const auto blue = static_cast<std::uint8_t>(job % 256);
                for (int i = 0; i < 256 * 256; ++i)
                    colours[static_cast<std::size_t>(i)] =
                        rgb(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), blue);
                const Mismatches m = mismatches(colours, job >= 256);
                // Has to run before the count is added, so that the worker keeps the text of its
                // first mismatch.
                if (found.count == 0)
                    found.first = m.first;
                found.count += m.count;
            }
        });
    // The slots may be read only after every worker has finished writing to them.
    for (auto& t : threads)
        t.join();
    std::size_t total = 0;
    for (const Mismatches& m : wrong) {
        total += m.count;
        if (m.count > 0)
            ADD_FAILURE() << m.first;
    }
    EXPECT_EQ(total, 0u);
#endif
}
