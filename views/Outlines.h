#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/BitmapCanvas.h"
#include "platform/core/Colour.h"

#include <vector>

// The tile outlines drawn over the view paint boxes: the base outline and,
// raised by the clearance, the top outline. Each is one closed polyline per
// view, drawn with an XOR pen whose lines leave out their end points.
namespace views {

using Polyline = std::vector<platform::Point>;

// Shape 5, the footprint outline of multi-tile objects.
constexpr int FootprintShape = 5;

// The shape an object gets: small scenery its occupation index (0-4, else -1 for none),
// large scenery and park entrances FootprintShape, every other type 4 (full tile).
int OutlineShape(int objectType, int occupationIndex);

// Rows the outline of pass 0 (base) or 1 (top) is moved by: -8 x pass x clearance.
int OutlineLift(int pass, int clearance);

// The pen colour of a pass: white for the base, aqua for the top.
platform::TColor OutlinePenColour(int pass);

// Shapes 0-4 ("1/4 Tile" to "Full Tile") in a view of `height` rows, lifted by `lift`;
// empty for any other shape.
Polyline SingleTileOutline(int shape, int view, int height, int lift);

// Shape 5: the closed outline of the object's footprint (TileRows x TileCols, Footprint)
// in a view of `height` rows (the height of PaintBox0), lifted by `lift`.
Polyline FootprintOutline(const objfiles::TDATObject& object, int view, int height, int lift);

// The outline of one pass on one view: the shape by object type and occupation index,
// lifted by the clearance; empty when nothing is drawn.
Polyline DiamondOutline(const objfiles::TDATObject& object, int occupationIndex, int view, int height, int pass,
                        int clearance);

} // namespace views
