#pragma once

#include "objfiles/DatObject.h"

#include <cstdint>

// Where an image sits in a view, and which image a view shows.
//
// View numbers: 0 south-west, 1 north-west, 2 north-east, 3 south-east.
// An image with offsets (XOffset, YOffset) is drawn with its top-left pixel
// at the view's reference point plus those offsets.
namespace views {

// value := lo when below lo, then hi when above hi (so lo > hi gives hi).
void ClampValue(std::int32_t& value, std::int32_t lo, std::int32_t hi);

// The clamp of view numbers passed between routines: 3 when above 3, then 0 when below 0.
int ClampView(int view);

// Rows above the view's bottom that a VerticalReference puts the reference point:
// 0 -> 20, 1 -> 28, 2 -> 32, 3 -> 16, any other value -> 16.
std::int32_t ReferenceBase(int verticalReference);

// Horizontal shift (0 or negative) of a footprint of `rows` x `cols` tiles in a view;
// a view outside 0-2 counts as view 3.
std::int32_t CalculateMultiTileLeftOffset(int rows, int cols, int view);

// Vertical shift (0 or negative) of the same footprint.
std::int32_t CalculateMultiTileBottomOffset(int rows, int cols, int view);

struct ViewPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ViewPoint&) const = default;
};

// The reference point of a view `viewHeight` rows high:
// (32 x Footprint + LeftOff, viewHeight - ReferenceBase - BottomOff).
ViewPoint ReferencePoint(const objfiles::TDATObject& object, int view, int viewHeight, int verticalReference);

// The image a view shows at a frame; the result is not bounded by NumImages.
std::int32_t CalculateIndex(const objfiles::TDATObject& object, int view, int frame);

// Height of the views: SingleTileViewHeight + 12, raised for view-image objects to
// (TileRows + TileCols) x 28 and to 60 - YOffset of each of the images 0-3.
std::int32_t ViewHeightFor(const objfiles::TDATObject& object, int singleTileViewHeight);

// Width of the views and their paint boxes: (rows + cols) x 32.
std::int32_t ViewWidthFor(int rows, int cols);

// Number of views 0..n-1 whose scroll bars the frame lock moves to `frame`:
// 4 for small scenery, else NumViews for a static frame and NumAnimViews beyond.
int LockedViewCount(const objfiles::TDATObject& object, int frame);

} // namespace views
