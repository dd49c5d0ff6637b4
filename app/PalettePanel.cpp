#include "app/MainForm.h"

#include "sprites/GamePalette.h"
#include "views/Palette.h"

#include <optional>

namespace {

views::RemapChecks RemapChecksOf(const TMainForm& form)
{
    return {form.CheckBoxRemap1->checked(), form.CheckBoxRemap2->checked(), form.CheckBoxRemap3->checked()};
}

// Lock box x positions while their remap palette is hidden.
constexpr int CheckBox17HomeLeft = 208;
constexpr int CheckBox18HomeLeft = 221;

} // namespace

void TMainForm::DrawPaletteColors()
{
    const views::RemapChecks checks = RemapChecksOf(*this);
    const int height = PaintBoxColors->height();
    PaintBoxColors->resize(views::PaletteColumns(checks) * views::PaletteCellWidth, height);
    views::DrawColorMap(ColorMap, height, checks);
    views::DrawRemapPalette(RemapPalette1, PaintBoxRemap1->width(), PaintBoxRemap1->height(), height,
                            views::RemapPaletteBase[0]);
    views::DrawRemapPalette(RemapPalette2, PaintBoxRemap2->width(), PaintBoxRemap2->height(), height,
                            views::RemapPaletteBase[1]);
    views::DrawRemapPalette(RemapPalette3, PaintBoxRemap3->width(), PaintBoxRemap3->height(), height,
                            views::RemapPaletteBase[2]);
}

void TMainForm::PaintColorBoxes()
{
    PaintBoxColors->canvas()->draw(0, 0, ColorMap);
    if (CheckBoxRemap1->checked())
        PaintBoxRemap1->canvas()->draw(0, 0, RemapPalette1);
    if (CheckBoxRemap2->checked())
        PaintBoxRemap2->canvas()->draw(0, 0, RemapPalette2);
    if (CheckBoxRemap3->checked())
        PaintBoxRemap3->canvas()->draw(0, 0, RemapPalette3);
}

void TMainForm::DrawColorMarker(std::uint8_t color)
{
    const std::optional<views::ColorMarker> marker = views::ColorMarkerFor(color, RemapChecksOf(*this), 0);
    if (!marker)
        return; // no cell: the swatch keeps what it showed
    platform::PaintBox* box = PaintBoxColors;
    switch (marker->box) {
    case views::MarkerBox::Main:
        break;
    case views::MarkerBox::Remap1:
        box = PaintBoxRemap1;
        break;
    case views::MarkerBox::Remap2:
        box = PaintBoxRemap2;
        break;
    case views::MarkerBox::Remap3:
        box = PaintBoxRemap3;
        break;
    }
    platform::Rect frame = marker->frame;
    if (box != PaintBoxColors)
        frame.right = box->width(); // a remap palette's cell is the whole row
    platform::Canvas* canvas = box->canvas();
    canvas->setBrushColor(marker->frameColour);
    canvas->frameRect(frame.left, frame.top, frame.right, frame.bottom);
    ShapeEditColor->move(box->x() + marker->shapeLeft, ShapeEditColor->y());
    ShapeEditColor->setBrushColor(sprites::GamePaletteColor(color));
}

void TMainForm::PaintBoxColorsPaint(QObject* sender)
{
    DrawPaletteColors();
    PaintColorBoxes();
    DrawColorMarker(DrawColor);
}

void TMainForm::PaintBoxColorsMouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
    const std::optional<std::uint8_t> colour = views::PickFromMainPalette(
        x, y, PaintBoxColors->width(), PaintBoxColors->height(), DrawTool, RemapChecksOf(*this));
    if (!colour)
        return;
    DrawColor = *colour;
    DrawPaletteColors();
    PaintColorBoxes();
    DrawColorMarker(DrawColor);
}

namespace {

// A click on remap palette `which`: picks only with the pencil or dropper,
// and repaints the palettes whatever the tool.
void PickFromRemapBox(TMainForm& form, int which, const platform::PaintBox* box, int y)
{
    if (const std::optional<std::uint8_t> colour = views::PickFromRemapPalette(which, y, box->height(), form.DrawTool))
        form.DrawColor = *colour;
    form.PaintBoxColors->refresh();
}

} // namespace

void TMainForm::PaintBoxRemap1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
    PickFromRemapBox(*this, 1, PaintBoxRemap1, y);
}

void TMainForm::PaintBoxRemap2MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
    PickFromRemapBox(*this, 2, PaintBoxRemap2, y);
}

void TMainForm::PaintBoxRemap3MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y)
{
    PickFromRemapBox(*this, 3, PaintBoxRemap3, y);
}

namespace {

void WriteRemapFlag(TMainForm& form, int which, bool checked)
{
    if (form.DATObject && !form.ShowingStoredRemapBits)
        views::SetRemapFlag(form.DATObject->Data, form.DATObject->ObjectType, which, checked);
}

} // namespace

void TMainForm::CheckBoxRemap1Click(QObject* sender)
{
    const bool checked = CheckBoxRemap1->checked();
    if (!checked && DrawColor >= 243 && DrawColor <= 254)
        DrawColor = 21; // its colour is gone from the panel
    PaintBoxRemap1->setVisible(checked);
    CheckBox19->setVisible(checked);
    SpeedButtonRemap1Replace->setEnabled(checked);
    PaintBoxColors->refresh();
    WriteRemapFlag(*this, 1, checked);
}

void TMainForm::CheckBoxRemap2Click(QObject* sender)
{
    const bool checked = CheckBoxRemap2->checked();
    // Remap colour 3 is never available without remap colour 2, unless a
    // loaded object's bits say otherwise.
    if (!checked && CheckBoxRemap3->checked() && !ShowingStoredRemapBits)
        CheckBoxRemap3->setChecked(false);
    PaintBoxRemap2->setVisible(checked);
    SpeedButtonRemap2Replace->setEnabled(checked);
    CheckBox18->move(PaintBoxRemap2->isHidden() ? CheckBox18HomeLeft : PaintBoxRemap2->x(), CheckBox18->y());
    PaintBoxColors->refresh();
    WriteRemapFlag(*this, 2, checked);
}

void TMainForm::CheckBoxRemap3Click(QObject* sender)
{
    const bool checked = CheckBoxRemap3->checked();
    if (checked && !CheckBoxRemap2->checked() && !ShowingStoredRemapBits)
        CheckBoxRemap2->setChecked(true);
    PaintBoxRemap3->setVisible(checked);
    SpeedButtonRemap3Replace->setEnabled(checked);
    CheckBox17->move(PaintBoxRemap3->isHidden() ? CheckBox17HomeLeft : PaintBoxRemap3->x(), CheckBox17->y());
    PaintBoxColors->refresh();
    WriteRemapFlag(*this, 3, checked);
}

void TMainForm::ShowStoredRemapBits(bool remap1, bool remap2, bool remap3)
{
    struct Showing {
        bool& flag;
        explicit Showing(bool& f) : flag(f) { flag = true; }
        ~Showing() { flag = false; }
    } showing(ShowingStoredRemapBits);
    CheckBoxRemap1->setChecked(remap1);
    CheckBoxRemap2->setChecked(remap2);
    CheckBoxRemap3->setChecked(remap3);
}

// The palette, the remap colour boxes and the remap boxes.
void TMainForm::BindPaletteHandlers()
{
    using platform::bind;
    for (platform::PaintBox* box : {PaintBoxColors, PaintBoxRemap1, PaintBoxRemap2, PaintBoxRemap3})
        box->OnPaint = bind(this, &TMainForm::PaintBoxColorsPaint);
    PaintBoxColors->OnMouseDown = MouseDownHandler(&TMainForm::PaintBoxColorsMouseDown);
    PaintBoxRemap1->OnMouseDown = MouseDownHandler(&TMainForm::PaintBoxRemap1MouseDown);
    PaintBoxRemap2->OnMouseDown = MouseDownHandler(&TMainForm::PaintBoxRemap2MouseDown);
    PaintBoxRemap3->OnMouseDown = MouseDownHandler(&TMainForm::PaintBoxRemap3MouseDown);
    CheckBoxRemap1->OnClick = bind(this, &TMainForm::CheckBoxRemap1Click);
    CheckBoxRemap2->OnClick = bind(this, &TMainForm::CheckBoxRemap2Click);
    CheckBoxRemap3->OnClick = bind(this, &TMainForm::CheckBoxRemap3Click);
}
