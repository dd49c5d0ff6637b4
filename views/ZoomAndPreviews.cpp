#include "views/ZoomAndPreviews.h"

#include "platform/core/BitmapCanvas.h"
#include "platform/core/Rounding.h"

#include <algorithm>

namespace views {

using objfiles::TDATObject;
using platform::Bitmap;

int ZoomedView(const std::array<bool, 4>& zoomButtonsDown)
{
    for (int v = 3; v >= 0; --v)
        if (zoomButtonsDown[static_cast<std::size_t>(v)])
            return v;
    return 0;
}

void MakeZoomImage(Bitmap& zoom, const Bitmap& composite, int paintBoxWidth, int paintBoxHeight, int factor)
{
    zoom.setPalette(composite.palette());
    zoom.setSize(factor * paintBoxWidth, factor * paintBoxHeight);
    // What the composite does not cover stays black.
    zoom.fillIndex(0);
    platform::BitmapCanvas(zoom).stretchDraw(0, 0, composite, {0, 0, paintBoxWidth, paintBoxHeight}, factor);
}

namespace {

// The zoom rows of view row y, given its top zoom row: the blocks whose view pixel changed
// are rewritten in the top row, and the changed span is copied to the rows below. F is the
// factor when known at compile time (the stores of a block then inline), else 0.
template <int F>
void UpdateZoomRow(Bitmap& zoom, int y, const std::uint8_t* from, int shownWidth, int x0, int x1, int factor)
{
    const std::size_t f = F > 0 ? static_cast<std::size_t>(F) : static_cast<std::size_t>(factor);
    std::uint8_t* top = zoom.scanLine(y * factor);
    int first = x1;
    int last = -1;
    for (int x = x0; x < x1; ++x) {
        // What the composite does not cover is black.
        const std::uint8_t index = from != nullptr && x < shownWidth ? from[x] : 0;
        std::uint8_t* block = top + static_cast<std::size_t>(x) * f;
        if (*block == index)
            continue;
        if constexpr (F > 0)
            std::fill_n(block, F, index);
        else
            std::fill_n(block, f, index);
        first = std::min(first, x);
        last = x;
    }
    if (last < 0)
        return;
    const std::size_t offset = static_cast<std::size_t>(first) * f;
    const std::size_t bytes = static_cast<std::size_t>(last - first + 1) * f;
    for (int r = 1; r < factor; ++r)
        std::copy_n(top + offset, bytes, zoom.scanLine(y * factor + r) + offset);
}

template <int F>
void UpdateZoomRows(Bitmap& zoom, const Bitmap& composite, int w, int h, int factor, const ZoomArea& area)
{
    const int shownWidth = std::min(w, composite.width());
    const int shownHeight = std::min(h, composite.height());
    const int x0 = std::clamp(area.left, 0, w);
    const int x1 = std::clamp(area.right, x0, w);
    const int y0 = std::clamp(area.top, 0, h);
    const int y1 = std::clamp(area.bottom, y0, h);
    for (int y = y0; y < y1; ++y)
        UpdateZoomRow<F>(zoom, y, y < shownHeight ? composite.scanLine(y) : nullptr, shownWidth, x0, x1, factor);
}

} // namespace

void UpdateZoomImage(Bitmap& zoom, const Bitmap& composite, int paintBoxWidth, int paintBoxHeight, int factor,
                     const ZoomArea& area)
{
    const int w = paintBoxWidth;
    const int h = paintBoxHeight;
    if (factor < 1 || w < 1 || h < 1 || zoom.pixelFormat() != platform::PixelFormat::Indexed8
        || composite.pixelFormat() != platform::PixelFormat::Indexed8 || zoom.width() != factor * w
        || zoom.height() != factor * h) {
        MakeZoomImage(zoom, composite, paintBoxWidth, paintBoxHeight, factor);
        return;
    }
    zoom.setPalette(composite.palette());
    // Every block is whole, so its top-left pixel stands for it.
    switch (factor) {
    case 3: return UpdateZoomRows<3>(zoom, composite, w, h, factor, area);
    case 4: return UpdateZoomRows<4>(zoom, composite, w, h, factor, area);
    case 5: return UpdateZoomRows<5>(zoom, composite, w, h, factor, area);
    case 6: return UpdateZoomRows<6>(zoom, composite, w, h, factor, area);
    case 7: return UpdateZoomRows<7>(zoom, composite, w, h, factor, area);
    case 8: return UpdateZoomRows<8>(zoom, composite, w, h, factor, area);
    case 9: return UpdateZoomRows<9>(zoom, composite, w, h, factor, area);
    case 10: return UpdateZoomRows<10>(zoom, composite, w, h, factor, area);
    default: return UpdateZoomRows<0>(zoom, composite, w, h, factor, area);
    }
}

void SetZoomBlock(Bitmap& zoom, int x, int y, int factor, std::uint8_t index)
{
    platform::BitmapCanvas(zoom).fillRectIndex({x * factor, y * factor, (x + 1) * factor, (y + 1) * factor}, index);
}

ZoomArea ZoomAreaOf(int left, int top, int right, int bottom, int factor)
{
    if (factor < 1)
        return {};
    // Every view pixel with a zoom pixel in the area.
    return {left / factor, top / factor, (right + factor - 1) / factor, (bottom + factor - 1) / factor};
}

ViewPoint ZoomToView(int zoomX, int zoomY, int factor)
{
    if (factor < 1)
        return {zoomX, zoomY};
    return {zoomX / factor, zoomY / factor};
}

ViewPoint ZoomReadout(const TDATObject& object, int view, ViewPoint point, int paintBoxHeight)
{
    const int left = CalculateMultiTileLeftOffset(object.TileRows, object.TileCols, view);
    const int bottom = CalculateMultiTileBottomOffset(object.TileRows, object.TileCols, view);
    return {point.x - (left + 32 * object.Footprint), (paintBoxHeight - 16 - bottom) - point.y};
}

ZoomLayout ZoomLayoutFor(const TDATObject& object, int factor, int paintBoxHeight, int panelLeft, int screenWidth)
{
    const int w0 = object.UsesViewImages() ? (object.TileRows + object.TileCols) * 32 : 64;
    ZoomLayout layout;
    layout.boxWidth = factor * w0;
    layout.boxHeight = factor * paintBoxHeight;
    layout.panelWidth = layout.boxWidth + 29;
    layout.windowRight = panelLeft + layout.panelWidth;
    if (layout.windowRight > screenWidth) {
        layout.panelWidth = screenWidth - 16 - panelLeft;
        layout.windowRight = screenWidth - 16;
    }
    return layout;
}

int PreviewOf(int image)
{
    return ((image % 4) + 4) % 4;
}

void ErasePreview(Bitmap& preview)
{
    preview.fillIndex(0);
}

void DrawPreview(std::array<Bitmap, 4>& previews, const TDATObject& object, int image)
{
    // Only view-image objects have previews; the image must have an entry
    // and a view slot.
    if (!object.UsesViewImages() || image < 0 || image >= object.NumImages || image >= objfiles::NumViewSlots)
        return;
    const int p = PreviewOf(image);
    Bitmap& preview = previews[static_cast<std::size_t>(p)];
    const float s = static_cast<float>(object.TileRows + object.TileCols) / 2;
    if (preview.empty() || !(s > 0))
        return;

    const sprites::TImageEntry& entry = object.Images[static_cast<std::size_t>(image)];
    const objfiles::ViewSlot& slot = object.ViewPixels[static_cast<std::size_t>(image)];
    const int wp = preview.width();
    const int hp = preview.height();
    const long y0 = platform::roundHalfEven(static_cast<double>(hp) * s) - 32 -
                    CalculateMultiTileBottomOffset(object.TileRows, object.TileCols, p) + entry.YOffset;
    const long x0 = CalculateMultiTileLeftOffset(object.TileRows, object.TileCols, p) + 32 * object.Footprint +
                    entry.XOffset;
    const int rows = std::min<int>(entry.Height, objfiles::ViewSlotRows);
    const int columns = std::min<int>(entry.Width, objfiles::ViewSlotCols);
    for (int r = 0; r < rows; ++r) {
        const long y = std::clamp<long>(platform::roundHalfEven(static_cast<double>(y0 + r) / s), 0, hp - 1);
        std::uint8_t* to = preview.scanLine(static_cast<int>(y));
        const auto& from = slot[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            const std::uint8_t pixel = from[static_cast<std::size_t>(c)];
            if (pixel == 0)
                continue;
            const long x = std::clamp<long>(platform::roundHalfEven(static_cast<double>(x0 + c) / s), 0, wp - 1);
            to[x] = pixel;
        }
    }
}

void RedrawPreviews(std::array<Bitmap, 4>& previews, const TDATObject& object)
{
    for (Bitmap& preview : previews)
        ErasePreview(preview);
    for (int i = 0; i < 4 * object.NumFrames; ++i)
        DrawPreview(previews, object, i);
}

} // namespace views
