#include "app/MainForm.h"

#include "platform/widgets/Cursors.h"
#include "sprites/GamePalette.h"
#include "views/Background.h"
#include "views/Palette.h"
#include "views/PixelTools.h"
#include "views/ViewGeometry.h"
#include "views/ZoomAndPreviews.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// Ids of the tool cursors in the screen's cursor table (registered at start-up).
constexpr int crEraser = 6;
constexpr int crPencil = 7;
constexpr int crDropper = 8;
constexpr int crRemap = 9;

// The lock boxes as they stand, with the remap states that move them.
views::LockState LocksOf(const TMainForm& form)
{
    views::LockState locks;
    for (std::size_t k = 0; k < locks.boxes.size(); ++k)
        locks.boxes[k] = form.LockCheckBoxes[k] != nullptr && form.LockCheckBoxes[k]->checked();
    locks.remap2 = form.CheckBoxRemap2->checked();
    locks.remap3 = form.CheckBoxRemap3->checked();
    return locks;
}

views::PenSettings PenOf(const TMainForm& form)
{
    views::PenSettings pen;
    pen.drawTool = form.DrawTool;
    pen.penSize = form.PenSize;
    // All four view boxes have the size of the first.
    pen.paintBoxWidth = form.PaintBox0->width();
    pen.paintBoxHeight = form.PaintBox0->height();
    pen.background = form.BackgroundOption();
    pen.grass = &form.BackGroundBitMap;
    pen.locks = LocksOf(form);
    return pen;
}

// Shows the changed pixels of a view at once: on its paint box and, while the
// view is magnified, as f x f blocks in the zoom bitmap and the zoom box.
// Each box updates once per step, for the rectangle around its pixels.
void ShowChangedPixels(TMainForm& form, int view, const std::vector<views::ChangedPixel>& pixels)
{
    if (platform::PaintBox* box = form.Views[static_cast<std::size_t>(view)].PaintBox) {
        platform::Canvas* canvas = box->canvas();
        const platform::Canvas::Batch batch(*canvas);
        for (const views::ChangedPixel& p : pixels)
            canvas->setPixel(p.x, p.y, sprites::GamePaletteColor(p.colour));
    }
    if (!form.ZoomButton(view)->down())
        return;
    const int f = form.ScrollBarZoom->position();
    platform::Canvas* zoom = form.PaintBoxZoom->canvas();
    const platform::Canvas::Batch batch(*zoom);
    const platform::TColor brush = zoom->brushColor();
    for (const views::ChangedPixel& p : pixels) {
        views::SetZoomBlock(form.ZoomBitMap, p.x, p.y, f, p.colour);
        if (p.x >= 0 && p.y >= 0 && p.x < form.ZoomSourceBitMap.width() && p.y < form.ZoomSourceBitMap.height())
            form.ZoomSourceBitMap.scanLine(p.y)[p.x] = p.colour;
        zoom->setBrushColor(sprites::GamePaletteColor(p.colour));
        zoom->fillRect(p.x * f, p.y * f, p.x * f + f, p.y * f + f);
    }
    zoom->setBrushColor(brush);
}

// Sets the current colour aside before a tool that blanks it.
void PutColourAside(TMainForm& form)
{
    if (form.DrawColor != 0 && form.DrawColor != 255)
        form.SavedColor = form.DrawColor;
}

void ChooseTool(TMainForm& form, std::uint8_t tool, bool showSwatch, bool remapWhole)
{
    form.DrawTool = tool;
    form.ShapeEditColor->setVisible(showSwatch);
    form.MenuItemRemapWhole->setEnabled(remapWhole);
    form.SetCursors();
}

} // namespace

bool TMainForm::IsColorLocked(std::int32_t ramp)
{
    return views::IsColorLocked(ramp, LocksOf(*this));
}

void TMainForm::PaintAPixel(int x, int y, std::int32_t view)
{
    view = views::ClampView(view);
    views::PenSettings pen = PenOf(*this);
    for (const int v : ViewsShowingImageOf(view)) {
        TViewRecord& record = Views[static_cast<std::size_t>(v)];
        record.Changed = true;
        pen.grassShift = views::BackgroundShift(DATObject->TileRows, DATObject->TileCols, v);
        ShowChangedPixels(*this, v, views::PaintAPixel(record.BitMap, x, y, DrawColor, pen));
    }
}

void TMainForm::ReMapAPixel(int x, int y, std::int32_t view, std::int32_t mode)
{
    view = views::RemapViewNumber(view);
    const views::PenSettings pen = PenOf(*this);
    for (const int v : ViewsShowingImageOf(view)) {
        TViewRecord& record = Views[static_cast<std::size_t>(v)];
        record.Changed = true;
        ShowChangedPixels(*this, v, views::ReMapAPixel(record.BitMap, x, y, mode, DrawColor, pen));
    }
}

void TMainForm::ToolAction(std::int32_t view, int x, int y)
{
    // Without images the views show nothing of the object: nothing to draw on.
    if (!HasImageToEdit())
        return;
    switch (DrawTool) {
    case views::ToolPencil:
    case views::ToolEraser:
        PaintAPixel(x, y, view);
        break;
    case views::ToolDropper:
        if (const std::optional<std::uint8_t> colour =
                views::DropperPick(Views[static_cast<std::size_t>(views::ClampView(view))].BitMap, x, y)) {
            DrawColor = *colour;
            PaintColorBoxes();
            DrawColorMarker(DrawColor);
        }
        break;
    case views::ToolRemap1:
    case views::ToolRemap2:
    case views::ToolRemap3:
        ReMapAPixel(x, y, view, DrawTool - views::ToolRemap1 + 1);
        break;
    case views::ToolRemapSelected:
        ReMapAPixel(x, y, view, 0);
        break;
    default:
        break;
    }
}

void TMainForm::PaintBox0MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
    if (!(shift & platform::ssLeft))
        return;
    LastMouseX = x;
    LastMouseY = y;
    ToolAction(views::ClampView(platform::tagOf(sender)), x, y);
}

void TMainForm::PaintBox0MouseMove(QObject* sender, platform::TShiftState shift, int x, int y)
{
    const auto* box = qobject_cast<const QWidget*>(sender);
    if (box == nullptr || !(shift & platform::ssLeft))
        return;
    if (x == LastMouseX && y == LastMouseY)
        return;
    // Moves keep coming while the button is held outside the box.
    if (x < 0 || x >= box->width() || y < 0 || y >= box->height())
        return;
    LastMouseX = x;
    LastMouseY = y;
    ToolAction(views::ClampView(platform::tagOf(sender)), x, y);
}

void TMainForm::SpeedButtonPencilClick(QObject* sender)
{
    if (DrawColor == 0 || DrawColor == 255)
        DrawColor = SavedColor;
    ChooseTool(*this, views::ToolPencil, true, false);
}

void TMainForm::SpeedButtonEraserClick(QObject* sender)
{
    PutColourAside(*this);
    DrawColor = Item(MenuItemBackGroundBlack)->checked() ? 0 : 255;
    ChooseTool(*this, views::ToolEraser, false, false);
}

void TMainForm::SpeedButtonDropperClick(QObject* sender)
{
    if (DrawColor == 0)
        DrawColor = SavedColor;
    ChooseTool(*this, views::ToolDropper, true, false);
}

void TMainForm::SpeedButtonRemap1ReplaceClick(QObject* sender)
{
    PutColourAside(*this);
    DrawColor = 0;
    ChooseTool(*this, views::ToolRemap1, false, true);
}

void TMainForm::SpeedButtonRemap2ReplaceClick(QObject* sender)
{
    PutColourAside(*this);
    DrawColor = 0;
    ChooseTool(*this, views::ToolRemap2, false, true);
}

void TMainForm::SpeedButtonRemap3ReplaceClick(QObject* sender)
{
    PutColourAside(*this);
    DrawColor = 0;
    ChooseTool(*this, views::ToolRemap3, false, true);
}

void TMainForm::SpeedButtonRemapSelectedClick(QObject* sender)
{
    PutColourAside(*this);
    ChooseTool(*this, views::ToolRemapSelected, true, true);
}

void TMainForm::Shape1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
    PenSize = platform::tagOf(sender);
    for (platform::Shape* shape : {Shape1, Shape2, Shape3, Shape4})
        shape->setBrushColor(shape == sender ? platform::clBlack : platform::clWhite);
    SetCursors();
}

void TMainForm::SetCursors()
{
    int cursor = platform::crDefault;
    if (Item(MenuItemGraphicsCursorCrossHair)->checked()) {
        cursor = platform::crCross;
    } else {
        switch (DrawTool) {
        case views::ToolPencil:
            cursor = crPencil;
            break;
        case views::ToolEraser:
            cursor = crEraser;
            break;
        case views::ToolDropper:
            cursor = crDropper;
            break;
        case views::ToolRemap1:
        case views::ToolRemap2:
        case views::ToolRemap3:
        case views::ToolRemapSelected:
            cursor = crRemap;
            break;
        default:
            break;
        }
    }
    for (QWidget* box : {PaintBox0, PaintBox1, PaintBox2, PaintBox3, PaintBoxZoom})
        platform::setControlCursor(box, cursor);
}

void TMainForm::MenuItemGraphicsCursorCrossHairClick(QObject* sender)
{
    Item(MenuItemGraphicsCursorCrossHair)->setChecked(true);
    SetCursors();
}

void TMainForm::MenuItemGraphicsCursorToolSpecificClick(QObject* sender)
{
    Item(MenuItemGraphicsCursorToolSpecific)->setChecked(true);
    SetCursors();
}

void TMainForm::FormKeyDown(QObject* sender, int& key, platform::TShiftState shift)
{
    ShiftState = shift;
}

void TMainForm::FormKeyUp(QObject* sender, int& key, platform::TShiftState shift)
{
    ShiftState = shift;
}

// The tools, the keys that change them, and what the mouse does in the views.
void TMainForm::BindDrawingToolHandlers()
{
    using platform::bind;
    OnKeyDown = [this](QObject* sender, int& key, platform::TShiftState shift) { FormKeyDown(sender, key, shift); };
    OnKeyUp = [this](QObject* sender, int& key, platform::TShiftState shift) { FormKeyUp(sender, key, shift); };
    BindMenuClick(MenuItemGraphicsCursorCrossHair, &TMainForm::MenuItemGraphicsCursorCrossHairClick);
    BindMenuClick(MenuItemGraphicsCursorToolSpecific, &TMainForm::MenuItemGraphicsCursorToolSpecificClick);
    for (platform::PaintBox* box : {PaintBox0, PaintBox1, PaintBox2, PaintBox3}) {
        box->OnMouseDown = MouseDownHandler(&TMainForm::PaintBox0MouseDown);
        box->OnMouseMove = MouseMoveHandler(&TMainForm::PaintBox0MouseMove);
    }
    SpeedButtonPencil->OnClick = bind(this, &TMainForm::SpeedButtonPencilClick);
    SpeedButtonEraser->OnClick = bind(this, &TMainForm::SpeedButtonEraserClick);
    SpeedButtonDropper->OnClick = bind(this, &TMainForm::SpeedButtonDropperClick);
    SpeedButtonRemap1Replace->OnClick = bind(this, &TMainForm::SpeedButtonRemap1ReplaceClick);
    SpeedButtonRemap2Replace->OnClick = bind(this, &TMainForm::SpeedButtonRemap2ReplaceClick);
    SpeedButtonRemap3Replace->OnClick = bind(this, &TMainForm::SpeedButtonRemap3ReplaceClick);
    SpeedButtonRemapSelected->OnClick = bind(this, &TMainForm::SpeedButtonRemapSelectedClick);
    for (platform::Shape* shape : {Shape1, Shape2, Shape3, Shape4})
        shape->OnMouseDown = MouseDownHandler(&TMainForm::Shape1MouseDown);
}
