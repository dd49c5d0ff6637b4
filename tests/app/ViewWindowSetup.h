#pragma once

#include "app/MainForm.h"
#include "objfiles/DatObject.h"
#include "platform/widgets/Canvas.h"
#include "sprites/GamePalette.h"
#include "views/Background.h"

#include <algorithm>
#include <cstdint>

// Objects put into the main window directly, as the open command leaves
// them, for the window tests of the views.
namespace viewwindow {

struct Layout {
    int type = 1;
    int subType = 0;
    int numImages = 4;
    int numFrames = 1;
    int numAnimFrames = 0;
    int numViews = 4;
    int numAnimViews = 0;
    int rows = 1;
    int cols = 1;
    int footprint = 1;
    int verticalReference = 2;
};

// The object's layout, the view sizes and background, every frame bar at 0
// with the frame count as its range, image v drawn into view v and the views
// beyond the first frame's views hidden.
inline void Load(TMainForm& m, const Layout& l)
{
    objfiles::TDATObject& o = *m.DATObject;
    o.ObjectType = l.type;
    o.SubType = l.subType;
    o.NumImages = l.numImages;
    o.HasImages = l.numImages > 0;
    o.NumFrames = l.numFrames;
    o.NumAnimFrames = l.numAnimFrames;
    o.NumViews = l.numViews;
    o.NumAnimViews = l.numAnimViews;
    o.TileRows = l.rows;
    o.TileCols = l.cols;
    o.Footprint = l.footprint;
    o.Data.assign(40, 0);
    m.VerticalReference = static_cast<std::uint8_t>(l.verticalReference);
    m.SetViewWidth(l.rows, l.cols);
    m.SetViewHeight();
    m.ConstructGrassBackground(l.footprint, views::IsRideWithBase(o));
    const int shown = l.numFrames > 0 ? l.numViews : l.numAnimViews;
    for (int v = 0; v < 4; ++v) {
        TViewRecord& view = m.Views[static_cast<std::size_t>(v)];
        view.Changed = false;
        view.ScrollBar->setPosition(0);
        view.ScrollBar->setMax(std::max(l.numFrames + l.numAnimFrames - 1, 0));
        view.BitMap.setWidth(64 * l.footprint);
        view.PaintBox->setVisible(v < shown);
        if (v < shown)
            m.DrawDAT(v, v);
    }
}

inline std::uint8_t& SlotPixel(objfiles::TDATObject& o, int image, int row, int column)
{
    const auto i = static_cast<std::size_t>(image);
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    return o.UsesViewImages() ? o.ViewPixels[i][r][c] : o.ImagePixels[i][r][c];
}

// Image `image` becomes a width x height block of one colour at (xOffset, yOffset).
inline void SetBlock(objfiles::TDATObject& o, int image, int width, int height, int xOffset, int yOffset,
                     std::uint8_t colour)
{
    sprites::TImageEntry& entry = o.Images[static_cast<std::size_t>(image)];
    entry.Width = static_cast<std::int16_t>(width);
    entry.Height = static_cast<std::int16_t>(height);
    entry.XOffset = static_cast<std::int16_t>(xOffset);
    entry.YOffset = static_cast<std::int16_t>(yOffset);
    entry.Flags = sprites::PlainRows;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            SlotPixel(o, image, r, c) = colour;
}

// What a paint box shows at a point, as a colour value.
inline platform::TColor Shown(platform::PaintBox* box, int x, int y)
{
    return platform::fromQRgb(box->image().pixel(x, y));
}

inline platform::TColor Colour(int index)
{
    return sprites::GamePaletteColor(index);
}

} // namespace viewwindow
