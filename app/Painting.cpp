#include "app/MainForm.h"

#include "views/Background.h"
#include "views/ViewGeometry.h"
#include "views/ZoomAndPreviews.h"

void TMainForm::ConstructGrassBackground(std::int32_t footprint, bool rideFlag)
{
    views::ConstructGrassBackground(BackGroundBitMap, GrassTileBitMap, footprint, ViewHeight,
                                    rideFlag && Item(MenuItemRideBase)->checked());
}

void TMainForm::PaintAView(std::int32_t view, platform::Bitmap& target, platform::Bitmap& source)
{
    views::BackgroundSettings settings;
    settings.colour = BackgroundOption();
    settings.grass = &BackGroundBitMap;
    settings.view0Width = Views[0].BitMap.width();
    settings.viewHeight = ViewHeight;
    views::PaintAView(view, target, *DATObject, source, settings);
}

void TMainForm::PaintView(std::int32_t view)
{
    // A start-up that failed before the object was made leaves nothing to show.
    if (!DATObject)
        return;
    view = views::ClampView(view);
    TViewRecord& record = Views[static_cast<std::size_t>(view)];
    PaintAView(view, CompositeBitMap, record.BitMap);
    // Composed off screen and copied in one draw, so the box does not flicker.
    record.PaintBox->canvas()->draw(0, 0, CompositeBitMap);
    if (ZoomButton(view)->down()) {
        // The composite is the zoomed view's; the zoom box rebuilds the blocks
        // that changed in the part it paints, which is what is on screen.
        ZoomSourceBitMap = CompositeBitMap;
        PaintBoxZoom->repaint();
    }
}

void TMainForm::PaintBoxPaint(QObject* sender)
{
    const int view = platform::tagOf(sender);
    if (view >= 0 && view <= 3)
        PaintView(view);
}

void TMainForm::PaintImages()
{
    if (!DATObject)
        return;
    for (int v = 0; v < 4; ++v)
        if (ViewVisible(v))
            PaintView(v);
    if (SpeedButtonDiamond->down() || SpeedButtonTopBottomDiamond->down())
        DrawDiamonds();
}

void TMainForm::FormPaint(QObject* sender)
{
    DrawPaletteColors();
    PaintColorBoxes();
    DrawColorMarker(DrawColor);
    PaintImages();
    PaintPreviews();
}

views::BackgroundColour TMainForm::BackgroundOption() const
{
    if (Item(MenuItemBackGroundGrass)->checked())
        return views::BackgroundColour::Grass;
    if (Item(MenuItemBackGroundWhite)->checked())
        return views::BackgroundColour::White;
    return views::BackgroundColour::Black;
}

void TMainForm::FormResize(QObject* sender)
{
    repaint();
}

void TMainForm::MenuItemBackGroundBlackClick(QObject* sender)
{
    Item(MenuItemBackGroundBlack)->setChecked(true);
    PaintImages();
}

void TMainForm::MenuItemBackGroundWhiteClick(QObject* sender)
{
    Item(MenuItemBackGroundWhite)->setChecked(true);
    PaintImages();
}

void TMainForm::MenuItemBackGroundGrassClick(QObject* sender)
{
    Item(MenuItemBackGroundGrass)->setChecked(true);
    PaintImages();
}

void TMainForm::MenuItemExtraTallSingleTileImagesClick(QObject* sender)
{
    // Only edited views are committed: writing back an unedited view would
    // store it as the view shows it, cut to the view's height and without the
    // upper-left pixel's colour, and so lose parts of images the user only
    // wanted to see taller.
    for (int v = 0; v < 4; ++v)
        if (ViewVisible(v))
            DrawDAT(v, Views[static_cast<std::size_t>(v)].ImageIndex);
    platform::MenuItem* item = Item(MenuItemExtraTallSingleTileImages);
    item->setChecked(!item->checked());
    SingleTileViewHeight = item->checked() ? 288 : 170;
    SetViewHeight();
    ConstructGrassBackground(DATObject->Footprint, views::IsRideWithBase(*DATObject));
    for (int v = 0; v < 4; ++v) {
        Views[static_cast<std::size_t>(v)].Changed = false;
        DrawDAT(v, Views[static_cast<std::size_t>(v)].ImageIndex);
    }
    // An open zoom box takes the new height, as after opening a file.
    if (PanelMagnify->isVisibleTo(this))
        ScrollBarZoomChange(this);
    refresh();
}

void TMainForm::MenuItemRideBaseClick(QObject* sender)
{
    platform::MenuItem* item = Item(MenuItemRideBase);
    item->setChecked(!item->checked());
    ConstructGrassBackground(DATObject->Footprint, views::IsRideWithBase(*DATObject));
    refresh();
}

void TMainForm::BindPaintingHandlers()
{
    using platform::bind;
    OnPaint = bind(this, &TMainForm::FormPaint);
    OnResize = bind(this, &TMainForm::FormResize);
    BindMenuClick(MenuItemBackGroundBlack, &TMainForm::MenuItemBackGroundBlackClick);
    BindMenuClick(MenuItemBackGroundWhite, &TMainForm::MenuItemBackGroundWhiteClick);
    BindMenuClick(MenuItemBackGroundGrass, &TMainForm::MenuItemBackGroundGrassClick);
    BindMenuClick(MenuItemExtraTallSingleTileImages, &TMainForm::MenuItemExtraTallSingleTileImagesClick);
    BindMenuClick(MenuItemRideBase, &TMainForm::MenuItemRideBaseClick);
    for (platform::PaintBox* box : {PaintBox0, PaintBox1, PaintBox2, PaintBox3})
        box->OnPaint = bind(this, &TMainForm::PaintBoxPaint);
}
