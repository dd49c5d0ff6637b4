#pragma once

#include "objfiles/DatObject.h"
#include "platform/core/Bitmap.h"

// Bringing a bitmap (a file or the clipboard) into a view, and the bitmap
// the Copy command puts on the clipboard. The question about a too-wide
// bitmap and the palette conversion stay with the caller.
namespace views {

// Largest imported bitmap an image takes: 512 x 500 for view images, 64 x 170 for tile images.
int ImportMaxWidth(const objfiles::TDATObject& object);
int ImportMaxHeight(const objfiles::TDATObject& object);

// Whether the bitmap is wider than the view paint boxes (the user is then asked to scale).
bool IsTooWide(const platform::Bitmap& bitmap, int paintBoxWidth);

// The scale-down factor of a too-wide bitmap: ceil(width / paintBoxWidth).
int ImportScaleFactor(int width, int paintBoxWidth);

// Replaces the bitmap by (width div k) x (height div k) pixels of the same format and
// palette, pixel (x, y) taken from (x k, y k), with k = ImportScaleFactor.
void ScaleDownForImport(platform::Bitmap& bitmap, int paintBoxWidth);

// Cuts the bitmap to ImportMaxWidth x ImportMaxHeight, keeping its top rows and left columns.
void CropForImport(platform::Bitmap& bitmap, const objfiles::TDATObject& object);

// Clears the view bitmap and draws the (converted) bitmap into it, centred on column
// paintBoxWidth div 2 with its lowest row on the view's row height - 8.
void PlaceImportIntoView(platform::Bitmap& view, const platform::Bitmap& bitmap, int paintBoxWidth);

// The Copy command's bitmap of image `index`: its entry's size clamped to 1..512 x 1..500
// (view images) or 1..64 x 1..170 (tile images), pixels from the slot, game palette.
// An index without a slot gives a 1 x 1 bitmap of 0.
platform::Bitmap CopyImageBitmap(const objfiles::TDATObject& object, int index);

// The Paste match test: the clipboard record is valid and the pasted bitmap is the copy
// itself, 8-bit with the copy's size and indices. (Several indices share black with the
// transparent 0, so colours cannot tell.)
bool MatchesClipboardRecord(const platform::Bitmap& pasted, const platform::Bitmap& copied, bool valid);

} // namespace views
