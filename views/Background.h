#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"

// The ground the views are shown over: grass tiles with an optional patch of
// earth under rides, or plain black or white. All of it is drawn from seed 4
// of the run-time generator, so it looks the same on every build and run.
namespace views {

enum class BackgroundColour { Black, White, Grass };

// Sizes the bitmap to 64 x 32 and draws one mottled grass tile with its diamond edges.
void DrawGrassTile(platform::Bitmap& tile);

// Whether the ride base belongs under the object: a ride (type 0) of sub type 1 or 2.
bool IsRideWithBase(const objfiles::TDATObject& object);

// Rebuilds the background: (64 x footprint + 32) x height of grass tiles laid from the
// bottom up, with the ride base when `drawRideBase` (ride flag and option) is set.
void ConstructGrassBackground(platform::Bitmap& background, const platform::Bitmap& grassTile, int footprint,
                              int height, bool drawRideBase);

// Columns the grass is shifted by in a view, for footprints whose rows and columns differ
// by an odd number: -32 for views 1 and 3 when cols > rows, for views 0 and 2 when
// cols < rows; else 0. A view outside 0-3 counts as view 3.
int BackgroundShift(int rows, int cols, int view);

// What PaintAView reads besides the view and the object.
struct BackgroundSettings {
    BackgroundColour colour = BackgroundColour::Grass;
    const platform::Bitmap* grass = nullptr; // the background bitmap, used with Grass
    int view0Width = 0;                      // width of view 0's bitmap
    int viewHeight = 0;                      // ViewHeight
};

// Composes a view: the target takes the source's size, gets the background (grass at
// the view's shift, else black or white over view0Width x viewHeight) and the source
// drawn over it with index 0 transparent.
void PaintAView(int view, platform::Bitmap& target, const objfiles::TDATObject& object,
                const platform::Bitmap& source, const BackgroundSettings& settings);

} // namespace views
