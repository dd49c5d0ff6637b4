#include "views/Import.h"

#include "platform/core/BitmapCanvas.h"
#include "sprites/GamePalette.h"
#include "views/ViewGeometry.h"
#include "views/ViewRender.h"

#include <algorithm>

namespace views {

using objfiles::TDATObject;
using platform::Bitmap;

int ImportMaxWidth(const TDATObject& object)
{
    return object.UsesViewImages() ? 512 : 64;
}

int ImportMaxHeight(const TDATObject& object)
{
    // 170 rows, not the 300 of a tile slot.
    return object.UsesViewImages() ? 500 : 170;
}

bool IsTooWide(const Bitmap& bitmap, int paintBoxWidth)
{
    return bitmap.width() > paintBoxWidth;
}

int ImportScaleFactor(int width, int paintBoxWidth)
{
    if (paintBoxWidth <= 0 || width <= paintBoxWidth)
        return 1;
    return (width + paintBoxWidth - 1) / paintBoxWidth;
}

void ScaleDownForImport(Bitmap& bitmap, int paintBoxWidth)
{
    const int k = ImportScaleFactor(bitmap.width(), paintBoxWidth);
    if (k <= 1)
        return;
    Bitmap scaled(0, 0, bitmap.pixelFormat());
    scaled.setPalette(bitmap.palette());
    scaled.setSize(bitmap.width() / k, bitmap.height() / k);
    const bool indexed = bitmap.pixelFormat() == platform::PixelFormat::Indexed8;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            if (indexed)
                scaled.setIndex(x, y, bitmap.index(x * k, y * k));
            else
                scaled.setPixel(x, y, bitmap.pixel(x * k, y * k));
        }
    bitmap = std::move(scaled);
}

void CropForImport(Bitmap& bitmap, const TDATObject& object)
{
    bitmap.setSize(std::min(bitmap.width(), ImportMaxWidth(object)),
                   std::min(bitmap.height(), ImportMaxHeight(object)));
}

void PlaceImportIntoView(Bitmap& view, const Bitmap& bitmap, int paintBoxWidth)
{
    view.fillIndex(0);
    platform::BitmapCanvas(view).draw(paintBoxWidth / 2 - bitmap.width() / 2, view.height() - bitmap.height() - 7,
                                      bitmap);
}

Bitmap CopyImageBitmap(const TDATObject& object, int index)
{
    Bitmap copy(1, 1, sprites::CreateGamePalette());
    if (!HasImageSlot(object, index))
        return copy;
    const sprites::TImageEntry& entry = object.Images[static_cast<std::size_t>(index)];
    std::int32_t w = entry.Width;
    std::int32_t h = entry.Height;
    ClampValue(w, 1, ImportMaxWidth(object));
    ClampValue(h, 1, ImportMaxHeight(object));
    copy.setSize(w, h);
    for (int r = 0; r < h; ++r) {
        std::uint8_t* row = copy.scanLine(r);
        for (int c = 0; c < w; ++c)
            row[c] = SlotPixel(object, index, r, c);
    }
    return copy;
}

bool MatchesClipboardRecord(const Bitmap& pasted, const Bitmap& copied, bool valid)
{
    if (!valid || pasted.width() != copied.width() || pasted.height() != copied.height() ||
        pasted.pixelFormat() != platform::PixelFormat::Indexed8)
        return false;
    for (int y = 0; y < pasted.height(); ++y)
        for (int x = 0; x < pasted.width(); ++x)
            if (pasted.index(x, y) != copied.index(x, y))
                return false;
    return true;
}

} // namespace views
