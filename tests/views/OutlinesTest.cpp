#include "views/Outlines.h"

#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {

// For comparing and printing point lists.
bool operator==(const Point& a, const Point& b)
{
    // The comparison has to be in the namespace of Point, where argument-dependent lookup finds it
    // from inside the vector's own comparison.
    return a.x == b.x && a.y == b.y;
}

// GoogleTest finds this by the type's namespace too; otherwise a failed comparison would show raw
// bytes.
void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

} // namespace platform

using namespace views;
using platform::Point;

namespace {

Polyline Lifted(std::initializer_list<Point> points, int height)
{
    // Adding the height turns bottom-relative rows into view rows: {15, -25} at height 182 becomes
    // {15, 157}.
    Polyline line;
    for (const Point& p : points)
        line.push_back({p.x, height + p.y});
    return line;
}

} // namespace

TEST(Outlines, ShapeByTypeAndOccupation)
{
    struct Case {
        int type, occupation, shape;
    };
    // Occupation matters for type 1 alone, where values outside 0 to 4 give -1. Types 2 and 8 take
    // the footprint shape, and the other types here get the full tile, 4.
    for (const Case& c : {Case{1, 0, 0}, Case{1, 1, 1}, Case{1, 4, 4}, Case{1, -1, -1}, Case{1, 5, -1},
                          Case{2, -1, FootprintShape}, Case{8, 3, FootprintShape}, Case{3, -1, 4}, Case{5, 0, 4},
                          Case{0, 2, 4}})
        EXPECT_EQ(OutlineShape(c.type, c.occupation), c.shape) << c.type << "/" << c.occupation;
    EXPECT_EQ(OutlineLift(0, 5), 0);
    EXPECT_EQ(OutlineLift(1, 2), -16);
    EXPECT_EQ(OutlinePenColour(0), 0xFFFFFFu);
    EXPECT_EQ(OutlinePenColour(1), 0xFFFF00u);
}

TEST(Outlines, HalfTileAndItsTopOutline)
{
    auto object = viewtest::SmallScenery();
    const int h = 182;
    const Polyline base = DiamondOutline(*object, 1, 0, h, 0, 2);
    EXPECT_EQ(base, Lifted({{15, -25}, {31, -33}, {63, -17}, {47, -9}, {15, -25}}, h));
    // Clearance 2: the second, top outline lies 16 rows higher.
    const Polyline top = DiamondOutline(*object, 1, 0, h, 1, 2);
    EXPECT_EQ(top, Lifted({{15, -41}, {31, -49}, {63, -33}, {47, -25}, {15, -41}}, h));
}

TEST(Outlines, SingleTileShapesAreClosedPerView)
{
    for (int shape = 0; shape <= 4; ++shape)
        for (int v = 0; v < 4; ++v) {
            const Polyline line = SingleTileOutline(shape, v, 100, 0);
            // Four corners and the repeated first one make five points. The assertion also keeps
            // front() and back() off an empty list.
            ASSERT_GE(line.size(), 5u);
            EXPECT_TRUE(line.front() == line.back()) << shape << " v" << v;
        }
    EXPECT_EQ(SingleTileOutline(3, 2, 100, 0),
              Lifted({{0, -17}, {15, -25}, {31, -17}, {47, -25}, {63, -17}, {31, -1}, {0, -17}}, 100));
    // Shape 2 looks the same after half a turn, so views 1 and 3 share an outline.
    EXPECT_EQ(SingleTileOutline(2, 3, 100, 0), SingleTileOutline(2, 1, 100, 0));
    EXPECT_TRUE(SingleTileOutline(6, 0, 100, 0).empty());
    // No item chosen in the occupation list: nothing; a wall: the full tile.
    auto small = viewtest::SmallScenery();
    EXPECT_TRUE(DiamondOutline(*small, -1, 0, 182, 0, 0).empty());
    auto wall = viewtest::MakeObject({.type = 3});
    EXPECT_EQ(DiamondOutline(*wall, -1, 2, 182, 0, 0), Lifted({{0, -17}, {31, -1}, {63, -17}, {31, -33}, {0, -17}}, 182));
}

TEST(Outlines, FootprintOutline)
{
    const int h = 300;
    // 2 rows x 1 column, footprint 2.
    auto large = viewtest::MakeObject({.type = 2, .rows = 2, .cols = 1, .footprint = 2});
    // Each tile along an edge moves 32 columns and 16 rows: two rows lead from {0, -16} to {64,
    // -48}, and one column from there to {96, -32}.
    EXPECT_EQ(DiamondOutline(*large, -1, 0, h, 0, 0), Lifted({{0, -16}, {64, -48}, {96, -32}, {32, 0}, {0, -16}}, h));

    // One square tile: one pixel lower and wider than the full-tile shape,
    // the same diamond in every view.
    auto single = viewtest::MakeObject({.type = 8});
    const Polyline view0 = FootprintOutline(*single, 0, h, 0);
    EXPECT_EQ(view0, Lifted({{0, -16}, {32, -32}, {64, -16}, {32, 0}, {0, -16}}, h));
    for (int v = 1; v < 4; ++v) {
        // Another view may start at a different corner, so the corners are compared in any order.
        // The closing point is left out on both sides, since it would double a different corner in
        // each list.
        Polyline line = FootprintOutline(*single, v, h, 0);
        EXPECT_TRUE(line.front() == line.back());
        EXPECT_TRUE(std::is_permutation(line.begin(), line.end() - 1, view0.begin(), view0.end() - 1,
                                        [](const Point& a, const Point& b) { return a == b; }))
            << v;
    }
    // The lift raises all four corners.
    const Polyline lifted = FootprintOutline(*single, 0, h, -24);
    EXPECT_EQ(lifted[1].y, view0[1].y - 24);
}
