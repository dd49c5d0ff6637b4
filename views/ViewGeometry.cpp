#include "views/ViewGeometry.h"

#include <algorithm>

namespace views {

using objfiles::TDATObject;

void ClampValue(std::int32_t& value, std::int32_t lo, std::int32_t hi)
{
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
}

int ClampView(int view)
{
    if (view > 3)
        view = 3;
    if (view < 0)
        view = 0;
    return view;
}

std::int32_t ReferenceBase(int verticalReference)
{
    switch (verticalReference) {
    case 0:
        return 20;
    case 1:
        return 28;
    case 2:
        return 32;
    default:
        return 16;
    }
}

std::int32_t CalculateMultiTileLeftOffset(int rows, int cols, int view)
{
    if (cols < rows)
        return (view == 1 || view == 2) ? 32 * (cols - rows) : 0;
    return (view == 0 || view == 1) ? 32 * (rows - cols) : 0;
}

std::int32_t CalculateMultiTileBottomOffset(int rows, int cols, int view)
{
    if (cols < rows)
        return (view == 0 || view == 1) ? 16 * (cols - rows) : 0;
    return (view == 0 || view < 0 || view > 2) ? 16 * (rows - cols) : 0;
}

ViewPoint ReferencePoint(const TDATObject& object, int view, int viewHeight, int verticalReference)
{
    const int rows = object.TileRows;
    const int cols = object.TileCols;
    return {32 * object.Footprint + CalculateMultiTileLeftOffset(rows, cols, view),
            viewHeight - ReferenceBase(verticalReference) - CalculateMultiTileBottomOffset(rows, cols, view)};
}

std::int32_t CalculateIndex(const TDATObject& object, int view, int frame)
{
    switch (object.ObjectType) {
    case objfiles::ShopOrRide:
    case objfiles::LargeScenery:
    case objfiles::Wall:
    case objfiles::Banner:
    case objfiles::Path:
    case objfiles::PathAddition:
    case objfiles::ParkEntrance:
        if (frame < object.NumFrames)
            return view + frame * object.NumViews;
        return view + object.NumFrames * object.NumViews + (frame - object.NumFrames) * object.NumAnimViews;
    case objfiles::SmallScenery:
        switch (object.SubType) {
        case 0:
            return view;
        case 2:
            // The first animation frame is the static frame itself.
            if (frame == 1 && objfiles::SharesStaticFrame(object))
                return view;
            return view + 4 * frame;
        case 1:
        case 3:
            return view + 4 * frame;
        case 4:
            return frame >= 1 ? frame + 3 : view;
        case 5:
        case 6:
            // Two frames of four views, then one image per frame: frame 2
            // is image 8.
            return frame >= 2 ? frame + 6 : view + 4 * frame;
        default:
            return frame;
        }
    default:
        return 0;
    }
}

std::int32_t ViewHeightFor(const TDATObject& object, int singleTileViewHeight)
{
    std::int32_t h = singleTileViewHeight + 12;
    if (object.UsesViewImages()) {
        h = std::max(h, (object.TileRows + object.TileCols) * 28);
        for (int i = 0; i < 4; ++i)
            h = std::max(h, 60 - static_cast<std::int32_t>(object.Images[static_cast<std::size_t>(i)].YOffset));
    }
    return h;
}

std::int32_t ViewWidthFor(int rows, int cols)
{
    return (rows + cols) * 32;
}

int LockedViewCount(const TDATObject& object, int frame)
{
    if (object.ObjectType == objfiles::SmallScenery)
        return 4;
    return frame < object.NumFrames ? object.NumViews : object.NumAnimViews;
}

} // namespace views
