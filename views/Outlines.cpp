#include "views/Outlines.h"

#include "views/ViewGeometry.h"

#include <array>
#include <initializer_list>

namespace views {

using objfiles::TDATObject;
using platform::Point;

namespace {

// Points as (column, rows above the paint box's bottom edge, negative).
using Shape = std::initializer_list<Point>;

const Shape QuarterTile = {{15, -17}, {31, -9}, {47, -17}, {31, -25}, {15, -17}};
const Shape HalfTile[4] = {
    {{15, -25}, {31, -33}, {63, -17}, {47, -9}, {15, -25}},
    {{15, -9}, {47, -25}, {63, -17}, {31, -1}, {15, -9}},
    {{0, -17}, {15, -25}, {47, -9}, {31, -1}, {0, -17}},
    {{0, -17}, {31, -33}, {47, -25}, {15, -9}, {0, -17}},
};
const Shape DiagonalEven = {{0, -17}, {15, -25}, {47, -9}, {63, -17}, {47, -25}, {15, -9}, {0, -17}};
const Shape DiagonalOdd = {{31, -33}, {47, -25}, {15, -9}, {31, -1}, {47, -9}, {15, -25}, {31, -33}};
const Shape ThreeQuarterTile[4] = {
    {{0, -17}, {31, -33}, {63, -17}, {47, -9}, {31, -17}, {15, -9}, {0, -17}},
    {{15, -9}, {31, -17}, {15, -25}, {31, -33}, {63, -17}, {31, -1}, {15, -9}},
    {{0, -17}, {15, -25}, {31, -17}, {47, -25}, {63, -17}, {31, -1}, {0, -17}},
    {{0, -17}, {31, -33}, {47, -25}, {31, -17}, {47, -9}, {31, -1}, {0, -17}},
};
const Shape FullTile = {{0, -17}, {31, -1}, {63, -17}, {31, -33}, {0, -17}};

} // namespace

int OutlineShape(int objectType, int occupationIndex)
{
    if (objectType == objfiles::SmallScenery)
        return occupationIndex >= 0 && occupationIndex <= 4 ? occupationIndex : -1;
    if (objectType == objfiles::LargeScenery || objectType == objfiles::ParkEntrance)
        return FootprintShape;
    return 4;
}

int OutlineLift(int pass, int clearance)
{
    return -8 * pass * clearance;
}

platform::TColor OutlinePenColour(int pass)
{
    return pass == 0 ? platform::rgb(255, 255, 255) : platform::rgb(0, 255, 255);
}

Polyline SingleTileOutline(int shape, int view, int height, int lift)
{
    // Views outside 0-3 take view 3's shape.
    const int v = view >= 0 && view <= 3 ? view : 3;
    const Shape* points = nullptr;
    switch (shape) {
    case 0:
        points = &QuarterTile;
        break;
    case 1:
        points = &HalfTile[v];
        break;
    case 2:
        points = v % 2 == 0 ? &DiagonalEven : &DiagonalOdd;
        break;
    case 3:
        points = &ThreeQuarterTile[v];
        break;
    case 4:
        points = &FullTile;
        break;
    default:
        return {};
    }
    Polyline line;
    for (const Point& p : *points)
        line.push_back({p.x, height + p.y + lift});
    return line;
}

Polyline FootprintOutline(const TDATObject& object, int view, int height, int lift)
{
    const int a = object.TileRows;
    const int b = object.TileCols;
    const int f = object.Footprint;
    const int l = CalculateMultiTileLeftOffset(a, b, view);
    const int y = height + lift - CalculateMultiTileBottomOffset(a, b, view);
    std::array<Point, 4> p;
    switch (view) {
    case 0:
        p = {{{32 * (f - a) + l, y - 16 * (2 * f - a)},
              {32 * f + l, y - 32 * f},
              {32 * (f + b) + l, y - 16 * (2 * f - b)},
              {32 * (f + b - a) + l, y - 16 * (2 * f - a - b)}}};
        break;
    case 1:
        p = {{{64 * f + l, y - 16 * f},
              {32 * (2 * f - b) + l, y - 16 * (f - b)},
              {32 * (2 * f - b - a) + l, y - 16 * (f - b + a)},
              {32 * (2 * f - a) + l, y - 16 * (f + a)}}};
        break;
    case 2:
        p = {{{32 * f + l, y},
              {32 * (f - b) + l, y - 16 * b},
              {32 * (f - b + a) + l, y - 16 * (a + b)},
              {32 * (f + a) + l, y - 16 * a}}};
        break;
    default:
        p = {{{l, y - 16 * f},
              {32 * b + l, y - 16 * (b + f)},
              {32 * (b + a) + l, y - 16 * (b + f - a)},
              {32 * a + l, y - 16 * (f - a)}}};
        break;
    }
    return {p[0], p[1], p[2], p[3], p[0]};
}

Polyline DiamondOutline(const TDATObject& object, int occupationIndex, int view, int height, int pass,
                        int clearance)
{
    const int shape = OutlineShape(object.ObjectType, occupationIndex);
    const int lift = OutlineLift(pass, clearance);
    if (shape == FootprintShape)
        return FootprintOutline(object, view, height, lift);
    return SingleTileOutline(shape, view, height, lift);
}

} // namespace views
