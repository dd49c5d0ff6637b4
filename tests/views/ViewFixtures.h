#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"
#include "sprites/GamePalette.h"

#include <memory>

// Objects for the view tests. The object model holds every pixel slot
// inline (some 16 MB), so objects live on the heap.
namespace viewtest {

struct Layout {
    int type = 1;
    int subType = 0;
    int numImages = 4;
    int numFrames = 1;
    int numViews = 4;
    int numAnimViews = 0;
    int rows = 1;
    int cols = 1;
    int footprint = 1;
};

inline std::unique_ptr<objfiles::TDATObject> MakeObject(const Layout& layout)
{
    auto object = std::make_unique<objfiles::TDATObject>();
    object->ObjectType = layout.type;
    object->SubType = layout.subType;
    object->NumImages = layout.numImages;
    object->NumFrames = layout.numFrames;
    object->NumViews = layout.numViews;
    object->NumAnimViews = layout.numAnimViews;
    object->TileRows = layout.rows;
    object->TileCols = layout.cols;
    object->Footprint = layout.footprint;
    object->Data.assign(28, 0);
    return object;
}

// A single-tile small scenery object of four images.
inline std::unique_ptr<objfiles::TDATObject> SmallScenery()
{
    return MakeObject({});
}

// A static flat ride of rows x cols tiles: view images.
inline std::unique_ptr<objfiles::TDATObject> Ride(int rows, int cols, int numImages = 4)
{
    return MakeObject({.type = 0, .subType = 1, .numImages = numImages, .rows = rows, .cols = cols,
                       .footprint = rows > cols ? rows : cols});
}

inline platform::Bitmap ViewBitmap(int width, int height)
{
    return platform::Bitmap(width, height, sprites::CreateGamePalette());
}

} // namespace viewtest
