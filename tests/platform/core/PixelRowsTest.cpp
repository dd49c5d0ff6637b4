#include "platform/core/PixelRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace platform;

namespace {

// Row lengths around the sixteen pixels the loops take at once.
constexpr std::size_t Lengths[] = {0, 1, 15, 16, 17, 31, 32, 33, 47, 100};

// A row of `count` pixels, each 0, 255 or 9 in turn, and one guard pixel past
// the end that is none of them.
std::vector<std::uint8_t> Background(std::size_t count)
{
    static constexpr std::uint8_t cycle[3] = {0, 255, 9};
    std::vector<std::uint8_t> row(count + 1);
    for (std::size_t i = 0; i < count; ++i)
        row[i] = cycle[i % 3];
    row[count] = 7;
    return row;
}

} // namespace

TEST(PixelRows, FindsTheFirstAndLastPixelOutsideTheSet)
{
    for (const std::size_t n : Lengths) {
        std::vector<std::uint8_t> row = Background(n);
        EXPECT_EQ(FirstPixelNotIn(row.data(), n, 0, 255, 9), n) << n; // the guard is not looked at
        EXPECT_EQ(LastPixelNotIn(row.data(), n, 0, 255, 9), n) << n;
        for (std::size_t p = 0; p < n; ++p)
            for (std::size_t q = p; q < n; ++q) {
                row = Background(n);
                row[p] = 8;
                row[q] = 254;
                ASSERT_EQ(FirstPixelNotIn(row.data(), n, 0, 255, 9), p) << n << ": " << p << ", " << q;
                ASSERT_EQ(LastPixelNotIn(row.data(), n, 0, 255, 9), q) << n << ": " << p << ", " << q;
            }
    }
    // With only two values in the set, the third one counts.
    const std::vector<std::uint8_t> row = Background(40);
    EXPECT_EQ(FirstPixelNotIn(row.data(), 40, 0, 255, 0), 2u);
    EXPECT_EQ(LastPixelNotIn(row.data(), 40, 0, 255, 255), 38u);
}

TEST(PixelRows, OpaqueCopyKeepsTheTargetUnderZeros)
{
    for (const std::size_t n : Lengths) {
        std::vector<std::uint8_t> from(n), to(n + 1);
        for (std::size_t i = 0; i < n; ++i) {
            from[i] = i % 5 == 0 || i % 7 == 3 ? 0 : static_cast<std::uint8_t>(i + 1);
            to[i] = static_cast<std::uint8_t>(200 + i % 50);
        }
        to[n] = 99;
        const std::vector<std::uint8_t> before = to;
        CopyOpaquePixels(from.data(), to.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(to[i], from[i] != 0 ? from[i] : before[i]) << n << ": " << i;
        EXPECT_EQ(to[n], 99) << n;
    }
}
