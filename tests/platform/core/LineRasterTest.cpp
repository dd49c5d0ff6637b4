/*
 * Checks which pixels the line rasterizer hands to its callback, and in what order. Most tests
 * collect the pixels through one helper and compare them with a written list, with the line drawn
 * the other way, or with an unclipped line filtered by hand. The tile test draws joined segments
 * into sets instead, because there the shape matters and not the order.
 */
#include "platform/core/LineRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using platform::RasterClip;
using platform::rasterLine;

namespace {

using Pixel = std::pair<int, int>;
using Pixels = std::vector<Pixel>;

// An omitted clip stands for the whole line here, which lets the clipping test use such a call as
// its reference.
Pixels trace(int x0, int y0, int x1, int y1, RasterClip clip = {})
{
    Pixels out;
    rasterLine(x0, y0, x1, y1, clip, [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

struct Segment {
    int x0, y0, x1, y1;
};

} // namespace

TEST(LineRaster, SegmentsLeaveOutTheirEndPoint)
{
    struct Case {
        const char* name;
        Segment s;
        Pixels expected;
    };
    // In the shallow case y is 2x/5, so columns 1 to 4 give 0.4, 0.8, 1.2 and 1.6, which round to
    // rows 0, 1, 1 and 2. The ties have 0.5 at column 1 and 1.5 at column 3, which go to rows 0
    // and 1 whichever end the line starts from.
    const Case cases[] = {
        {"horizontal", {0, 0, 3, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {"leftwards", {3, 1, 0, 1}, {{3, 1}, {2, 1}, {1, 1}}},
        {"upwards", {0, 3, 0, 0}, {{0, 3}, {0, 2}, {0, 1}}},
        {"diagonal", {0, 0, -3, 3}, {{0, 0}, {-1, 1}, {-2, 2}}},
        {"shallow", {0, 0, 5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"steep", {0, 0, 2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        // 2:1 slopes hit exact halves; they go to the smaller row.
        {"tie", {0, 0, 4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"tie reversed", {4, 2, 0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {"one step", {5, 5, 6, 5}, {{5, 5}}},
        {"zero length", {2, 2, 2, 2}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trace(c.s.x0, c.s.y0, c.s.x1, c.s.y1), c.expected) << c.name;
}

TEST(LineRaster, BothDirectionsCoverTheSamePixels)
{
    const Segment segments[] = {{0, 0, 7, 3}, {0, 0, 8, 4}, {-5, 2, 6, -9}, {3, 3, -4, 17}, {0, 15, 31, 0}, {10, 0, 0, 1}};
    for (const Segment& s : segments) {
        // Each direction leaves out a different end, so the missing one is added before the two
        // are compared.
        Pixels forward = trace(s.x0, s.y0, s.x1, s.y1);
        forward.emplace_back(s.x1, s.y1);
        Pixels backward = trace(s.x1, s.y1, s.x0, s.y0);
        backward.emplace_back(s.x0, s.y0);
        EXPECT_EQ(std::set<Pixel>(forward.begin(), forward.end()), std::set<Pixel>(backward.begin(), backward.end()))
            << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1;
        // The sets hide a pixel drawn twice; the sizes of the lists would show it.
        EXPECT_EQ(forward.size(), backward.size());
    }
}

// The grass tile's diamond: four polylines, each ending in a 1-pixel step.
TEST(LineRaster, GrassTileDiamondHasItsCornersAndOnePixelPerColumn)
{
    const RasterClip tile{0, 0, 64, 32};
    std::set<Pixel> upper;
    std::set<Pixel> lower;
    const auto polyline = [&](std::set<Pixel>& into, std::vector<Pixel> points) {
        for (std::size_t i = 1; i < points.size(); ++i)
            rasterLine(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, tile,
                       [&](int x, int y) { into.insert({x, y}); });
    };
    // The first segment stops short of (31, 0), and the 1-pixel step then draws it. Each half of
    // an edge thus gives 31 + 1 pixels, and the two halves make the 64 counted below.
    polyline(upper, {{0, 15}, {31, 0}, {32, 0}});
    polyline(upper, {{32, 0}, {63, 15}, {64, 15}});
    polyline(lower, {{0, 15}, {31, 30}, {32, 30}});
    polyline(lower, {{32, 30}, {63, 15}, {64, 15}});

    for (const Pixel& corner : {Pixel{0, 15}, Pixel{31, 0}, Pixel{32, 0}, Pixel{63, 15}})
        EXPECT_TRUE(upper.count(corner)) << corner.first << "," << corner.second;
    for (const Pixel& corner : {Pixel{0, 15}, Pixel{31, 30}, Pixel{32, 30}, Pixel{63, 15}})
        EXPECT_TRUE(lower.count(corner)) << corner.first << "," << corner.second;

    // One pixel per column, left and right halves mirrored, the lower edge
    // the upper one flipped about row 15, and no gaps between rows.
    ASSERT_EQ(upper.size(), 64u);
    ASSERT_EQ(lower.size(), 64u);
    // The set is ordered by x first, so the loop walks the columns from left to right. Starting at
    // 16 lets column 0 pass with its row 15; after that each column of the left half may stay
    // level or rise by one row.
    int previous = 16;
    for (const auto& [x, y] : upper) {
        EXPECT_TRUE(upper.count({63 - x, y})) << x;
        EXPECT_TRUE(lower.count({x, 30 - y})) << x;
        if (x < 32) {
            EXPECT_LE(y, previous);
            EXPECT_GE(y, previous - 1);
            previous = y;
        }
    }
}

TEST(LineRaster, ClippingKeepsThePixelsOfTheWholeLine)
{
    const RasterClip clip{-3, -2, 7, 9};
    // The last segment runs from the clip's top left corner, which is inside, to its right and
    // bottom limits, which are outside.
    const Segment segments[] = {{-20, -20, 20, 20}, {30, 4, -30, 6}, {2, -40, 5, 40}, {-9, 12, 12, -13}, {-3, -2, 7, 9}};
    for (const Segment& s : segments) {
        Pixels expected;
        for (const Pixel& p : trace(s.x0, s.y0, s.x1, s.y1))
            if (p.first >= clip.left && p.first < clip.right && p.second >= clip.top && p.second < clip.bottom)
                expected.push_back(p);
        // Comparing lists and not sets also holds the clipped line to the order of the whole one.
        EXPECT_EQ(trace(s.x0, s.y0, s.x1, s.y1, clip), expected);
    }
}

TEST(LineRaster, FarAwayEndPointsAreExactAndCheap)
{
    const RasterClip clip{0, 0, 10, 10};
    Pixels row;
    for (int x = 0; x < 10; ++x)
        row.emplace_back(x, 3);
    EXPECT_EQ(trace(-1000000000, 3, 1000000000, 3, clip), row);

    // Halfway down a 4e9-row line the column is exactly on a half: row 0
    // rounds to the smaller column, every later row to the larger one.
    Pixels steep{{5, 0}};
    for (int y = 1; y < 10; ++y)
        steep.emplace_back(6, y);
    // The two ends lie 4,000,000,000 rows apart, more than a signed 32-bit int can hold, so the
    // difference has to be taken in a wider type.
    EXPECT_EQ(trace(5, -2000000000, 6, 2000000000, clip), steep);
}
