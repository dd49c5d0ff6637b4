#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"
#include "views/ViewGeometry.h"

#include <cstdint>

// Moving pixels between a view bitmap and an image of the object model: the
// two halves of committing and showing a view. Both measure the image's
// offsets from the same reference point, so writing a view back and drawing
// it again puts every opaque pixel back where it was.
namespace views {

// What the view code reads besides the object.
struct ViewSettings {
    int verticalReference = 0;  // the object's VerticalReference (0-3)
    int paintBoxHeight = 0;     // height of the view paint boxes (ViewHeight)
    bool upperLeftTransparent = true; // the import option "Upper left pixel"
};

// Whether image `index` has an entry and a pixel slot of the object's store
// (0-255 for tile images, 0-43 for view images) below NumImages.
bool HasImageSlot(const objfiles::TDATObject& object, int index);

// Pixel (row, column) of image `index` in the slot the object uses (no range test).
std::uint8_t SlotPixel(const objfiles::TDATObject& object, int index, int row, int column);

// Rows and columns of one pixel slot of the object's store (300 x 64 or 500 x 512).
int SlotRows(const objfiles::TDATObject& object);
int SlotColumns(const objfiles::TDATObject& object);

// Trims the view bitmap to its opaque pixels and stores it as image `index`: size and
// offsets into the entry (Offset, Flags, Reserved kept), pixels into its slot. What lies
// beyond the slot is not stored, and Width/Height are cut to what was. Does nothing when
// the image has no slot (HasImageSlot).
void WriteViewToImage(objfiles::TDATObject& object, int view, int index, const platform::Bitmap& viewBitmap,
                      const ViewSettings& settings);

// The same with the offsets measured from `origin`, the reference point the bitmap was
// taken with: a view bitmap kept from before the views changed their size.
void WriteBitmapToImage(objfiles::TDATObject& object, int index, const platform::Bitmap& bitmap, ViewPoint origin,
                        bool upperLeftTransparent);

// Clears the view bitmap to 0 and draws image `index` into it at its offsets: rows outside
// the bitmap are skipped, columns are clamped into 0..min(64 x Footprint, width) - 1, and
// pixels 0 are not drawn. An image without a slot leaves the view clear.
void DrawImageIntoView(const objfiles::TDATObject& object, int view, int index, platform::Bitmap& viewBitmap,
                       const ViewSettings& settings);

// The clamp of DrawDAT's image index: 0 when below 0, then NumImages - 1 when above it.
// An object without images gives 0.
int ClampImageIndex(const objfiles::TDATObject& object, int index);

// The whole commit-and-show of a view: clamps view (ClampView) and index, writes the view
// back into image `index` when `changed` is set, clears `changed` and draws the image.
// Returns the index the view now shows (its new ImageIndex). With no images nothing is
// read or written: the view is cleared and 0 is returned.
int DrawDAT(objfiles::TDATObject& object, int view, int index, platform::Bitmap& viewBitmap, bool& changed,
            const ViewSettings& settings);

} // namespace views
