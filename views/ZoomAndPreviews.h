#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"
#include "views/ViewGeometry.h"

#include <array>
#include <cstdint>

// The zoom box (one composed view enlarged 3-10 times) and the four small
// previews of multi-tile objects, drawn from the view-image slots.
namespace views {

// The zoomed view: the highest-numbered view whose zoom button is down, else 0.
int ZoomedView(const std::array<bool, 4>& zoomButtonsDown);

// Sizes the zoom bitmap to (factor x width) x (factor x height) and fills it with the
// part (0, 0)-(width, height) of the composed view, each pixel an f x f block.
void MakeZoomImage(platform::Bitmap& zoom, const platform::Bitmap& composite, int paintBoxWidth,
                   int paintBoxHeight, int factor);

// View pixels [left, right) x [top, bottom); the default is every pixel.
struct ZoomArea {
    int left = 0;
    int top = 0;
    int right = 1 << 30;
    int bottom = 1 << 30;
};

// MakeZoomImage's result within the area (all of it by default), reached by rewriting
// only the blocks whose view pixel changed:
// for a zoom bitmap that MakeZoomImage made at this factor (SetZoomBlock may have set
// blocks since). A bitmap of another size is made anew.
void UpdateZoomImage(platform::Bitmap& zoom, const platform::Bitmap& composite, int paintBoxWidth,
                     int paintBoxHeight, int factor, const ZoomArea& area = {});

// The view pixels [left, right) x [top, bottom) whose blocks meet the zoom pixels
// [left, right) x [top, bottom).
ZoomArea ZoomAreaOf(int left, int top, int right, int bottom, int factor);

// Sets the factor x factor block of view pixel (x, y) in the zoom bitmap to `index`.
void SetZoomBlock(platform::Bitmap& zoom, int x, int y, int factor, std::uint8_t index);

// The view point under zoom-box pixel (X, Y): each coordinate divided by the factor.
ViewPoint ZoomToView(int zoomX, int zoomY, int factor);

// The read-out of view point (x, y): the column from the reference column,
// x - (LeftOff + 32 x Footprint), and the height above the row 16 above the bottom,
// (paintBoxHeight - 16 - BottomOff) - y.
ViewPoint ZoomReadout(const objfiles::TDATObject& object, int view, ViewPoint point, int paintBoxHeight);

// Sizes of the zoom panel for a factor.
struct ZoomLayout {
    int boxWidth = 0;    // zoom box and zoom bitmap: factor x (64, or (rows + cols) x 32 with view images)
    int boxHeight = 0;   // factor x paint box height
    int panelWidth = 0;  // boxWidth + 29, narrowed to end 16 short of the screen's width
    int windowRight = 0; // the main window's minimum width and width: panel left + panelWidth
};
ZoomLayout ZoomLayoutFor(const objfiles::TDATObject& object, int factor, int paintBoxHeight, int panelLeft,
                         int screenWidth);

// The preview image `image` goes to: image mod 4.
int PreviewOf(int image);

// Fills a preview with 0.
void ErasePreview(platform::Bitmap& preview);

// Draws image `image` into preview bitmap PreviewOf(image), s = (TileRows + TileCols) / 2
// times smaller, pixels 0 left out. Skips images at or beyond NumImages or the 44 view
// slots and objects that do not use view images.
void DrawPreview(std::array<platform::Bitmap, 4>& previews, const objfiles::TDATObject& object, int image);

// "Update Previews" after the views are committed: erases the four previews and draws
// images 0 to 4 x NumFrames - 1.
void RedrawPreviews(std::array<platform::Bitmap, 4>& previews, const objfiles::TDATObject& object);

} // namespace views
