#include "app/MainForm.h"

#include "app/GridWindow.h"

#include <algorithm>

// The property panel of large scenery, walls, banners, paths, path
// additions, park entrances and scenario texts: what each type's part of the
// panel rebuild loads, the sub-type handlers of walls and path additions, and
// the per-type blocks of the save command.

using objfiles::RecordU16;
using objfiles::RecordU8;
using objfiles::SetRecordU16;
using objfiles::SetRecordU32;
using objfiles::SetRecordU8;

namespace {

std::vector<std::uint8_t>& Record(TMainForm& form)
{
    return form.DATObject->Data;
}

bool Bit(const std::vector<std::uint8_t>& record, int offset, std::uint8_t mask)
{
    return (RecordU8(record, offset) & mask) != 0;
}

void SetBit(std::vector<std::uint8_t>& record, int offset, std::uint8_t mask, bool on)
{
    const std::uint8_t value = RecordU8(record, offset);
    SetRecordU8(record, offset, static_cast<std::uint8_t>(on ? value | mask : value & ~mask));
}

// Every type but scenario texts shows its stored frames in the frame-count field.
void ShowStoredFrames(TMainForm& form)
{
    const std::int32_t frames = form.DATObject->NumFrames + form.DATObject->NumAnimFrames;
    form.SpinEditNumFrames->setMaxValue(frames);
    form.SpinEditNumFrames->setValue(frames);
}

void SetVisible(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

void HideViewFrameControls(TMainForm& form, int firstView)
{
    form.SetViewFrameControlsVisible(firstView, false);
}

platform::ScrollBar* FrameScrollBar(TMainForm& form, int view)
{
    platform::ScrollBar* const bars[] = {form.ScrollBar0, form.ScrollBar1, form.ScrollBar2, form.ScrollBar3};
    return bars[view];
}

// A sub type's frame range: every view back at frame 0 of `lastFrame + 1`
// frames, showing its own first image.
void ResetFrames(TMainForm& form, std::int32_t lastFrame, bool enabled)
{
    for (int view = 0; view < 4; ++view) {
        platform::ScrollBar* bar = FrameScrollBar(form, view);
        bar->setParams(0, lastFrame, 0);
        bar->setEnabled(enabled);
    }
    for (int view = 0; view < 4; ++view) {
        form.Views[view].ImageIndex = view;
        form.Views[view].Frame = 0;
    }
}

// A user's change of sub type: the frame-count field follows (its handler
// still sees the old sub type) and the image count becomes frames x 4,
// padded with empty images.
void ApplySubTypeFrames(TMainForm& form, std::int32_t frames)
{
    form.SpinEditNumFrames->setMaxValue(frames);
    if (form.SpinEditNumFrames->value() != frames)
        form.SpinEditNumFrames->setValue(frames);
    objfiles::TDATObject& object = *form.DATObject;
    const std::int32_t images = frames * 4;
    if (object.NumImages > images) {
        object.NumImages = images;
    } else if (object.NumImages < images) {
        for (std::int32_t i = object.NumImages; i < images; ++i)
            form.AddDummyImage(i);
        object.NumImages = images;
    }
}

// The last steps of every sub-type change. Animation sequences belong to
// small scenery, so their editor is locked away.
void FinishSubType(TMainForm& form, std::int32_t subType)
{
    form.DATObject->SubType = subType;
    form.SpinEditNumFrames->setEnabled(false);
    form.SpeedButtonAnimSequence->setDown(false);
    form.SpeedButtonAnimSequence->setEnabled(false);
}

void LoadLayoutGrid(TMainForm& form)
{
    if (form.Forms.FormGrid)
        form.Forms.FormGrid->SetGrid(form.DATObject->TileGrid, form.DATObject->TileRows, form.DATObject->TileCols);
}

} // namespace

// --- Large scenery ---

void TMainForm::UpdateType2Interface()
{
    auto& data = Record(*this);
    ShowStoredFrames(*this);
    // Setting the price stores the refund field as it stands, so the stored
    // refund is read first.
    const std::int16_t refund = static_cast<std::int16_t>(RecordU16(data, 10));
    SpinEditBuildCost->setValue(RecordU16(data, 8));
    SpinEditRefund->setValue(refund);
    SpinEditNumFrames->setEnabled(false);
    SetVisible({SpinEditRefund, LabelRefund, SpinEditClearance}, true);
    SpinEditClearance->setValue(DATObject->Clearance);
    LabelClearance->show();
    SpeedButtonGridLayout->setEnabled(true);
    ComboBoxCursor->show();
    ComboBoxCursor->setEnabled(true);
    ComboBoxCursor->setItemIndex(RecordU8(data, 6));
    SetVisible({CheckBoxRemap1, SpeedButtonRemap1Replace, CheckBoxRemap2, SpeedButtonRemap2Replace, CheckBoxNoWalls,
                CheckBoxScrolling, CheckBox3Dtext, CheckBoxPhotgenic},
               true);
    CheckBoxRemap1->setChecked(Bit(data, 7, 0x01));
    CheckBoxRemap2->setChecked(Bit(data, 7, 0x02));
    CheckBoxScrolling->setChecked(Bit(data, 7, 0x08));
    CheckBox3Dtext->setChecked(Bit(data, 7, 0x04));
    CheckBoxPhotgenic->setChecked(Bit(data, 7, 0x10));
    // From the object, not from the small scenery shown before it: the save
    // walls off the outer edges unless the box is checked.
    CheckBoxNoWalls->setChecked(!DATObject->AutoWalls);
    CheckBoxScrolling->move(CheckBoxRotatable->x(), CheckBoxScrolling->y());
    if (DATObject->TileRows + DATObject->TileCols > 3)
        PanelPreview->show();
    LoadLayoutGrid(*this);
}

void TMainForm::SaveType2Properties(platform::MemoryStream& stream)
{
    auto& data = Record(*this);
    SetBit(data, 7, 0x04, CheckBox3Dtext->checked());
    SetBit(data, 7, 0x10, CheckBoxPhotgenic->checked());
    SetBit(data, 7, 0x08, CheckBoxScrolling->checked());
    SetBit(data, 7, 0x01, CheckBoxRemap1->checked());
    SetBit(data, 7, 0x02, CheckBoxRemap2->checked());
    DATObject->Clearance = SpinEditClearance->value();
    SetRecordU32(data, 12, 0);
    if (Forms.FormGrid)
        Forms.FormGrid->GetGrid(DATObject->TileGrid);
    DATObject->AutoWalls = !CheckBoxNoWalls->checked();
    if (!CheckBoxScrolling->checked())
        SetRecordU8(data, 17, 255);
    DATObject->SaveToStream(stream);
}

// --- Walls ---

void TMainForm::UpdateType3Interface()
{
    auto& data = Record(*this);
    ShowStoredFrames(*this);
    SpinEditBuildCost->setValue(RecordU16(data, 10) / 10);
    SpinEditClearance->setValue(RecordU8(data, 8));
    SpinEditClearance->show();
    LabelClearance->show();
    // The cursor list is loaded so that the save stores the cursor back,
    // but walls do not show it.
    ComboBoxCursor->setEnabled(true);
    ComboBoxCursor->setItemIndex(RecordU8(data, 6));
    SetVisible({CheckBoxRemap1, CheckBoxRemap2, CheckBoxRemap3, SpeedButtonRemap1Replace, SpeedButtonRemap2Replace,
                SpeedButtonRemap3Replace, ComboBoxType3SubType, LabelSubType, CheckBoxFlatLandRequired,
                CheckBoxTwoSides, CheckBoxScrolling, CheckBoxOpaque},
               true);
    CheckBoxFlatLandRequired->setEnabled(true);
    ComboBoxType3SubType->setItemIndex(DATObject->SubType);
    ComboBoxType3SubTypeChange(this);
    // The boxes follow the record as the sub type left it. The remap boxes
    // show the stored bits as they are: their handlers would tie Map 3 to
    // Map 2 and write that back, after the boxes of the wall before.
    const std::vector<std::uint8_t> loaded = data;
    CheckBoxTwoSides->setChecked(Bit(loaded, 7, 0x08));
    CheckBoxFlatLandRequired->setChecked(Bit(loaded, 7, 0x04));
    ShowStoredRemapBits(Bit(loaded, 7, 0x01), Bit(loaded, 7, 0x40), Bit(loaded, 7, 0x80));
    CheckBoxScrolling->setChecked(RecordU8(data, 13) != 255);
    CheckBoxOpaque->setChecked((RecordU8(data, 9) & 0x0F) == 0);
    // Only doors have four views.
    if (DATObject->SubType != 3)
        HideViewFrameControls(*this, 2);
}

void TMainForm::ComboBoxType3SubTypeChange(QObject* sender)
{
    objfiles::TDATObject& object = *DATObject;
    auto& data = object.Data;
    const std::int32_t selection = ComboBoxType3SubType->itemIndex();
    const std::int32_t frames = CalculateType3NumFrames(selection);
    // Loading runs this handler too: only a sub type the user chooses brings
    // its layout, a loaded wall keeps the one it was read with.
    const bool chosen = selection != object.SubType;
    if (chosen)
        ApplySubTypeFrames(*this, frames);
    CheckBoxRemap3->setEnabled(true);
    switch (selection) {
    case 0: { // simple
        SetBit(data, 7, 0x02 | 0x10, false);
        SetRecordU8(data, 9, RecordU8(data, 9) & 0x0F);
        const bool twoSided = Bit(data, 7, 0x08);
        ResetFrames(*this, twoSided ? 1 : 0, twoSided);
        SpeedButtonLock->setEnabled(twoSided);
        if (chosen)
            object.SetImageLayout({frames, objfiles::WallLayouts[0].Views, 0, 0});
        break;
    }
    case 1: // glass
        SetBit(data, 7, 0x01 | 0x02 | 0x40, true);
        SetBit(data, 7, 0x10 | 0x80, false);
        SetRecordU8(data, 9, RecordU8(data, 9) & 0x0F);
        ResetFrames(*this, 1, true);
        SpeedButtonLock->setEnabled(true);
        SpeedButtonLock->setDown(true);
        if (chosen)
            object.SetImageLayout(objfiles::WallLayouts[1]);
        if (CheckBoxRemap3->checked())
            CheckBoxRemap3->setChecked(false);
        CheckBoxRemap3->setEnabled(false);
        break;
    case 2: // animated
        SetBit(data, 7, 0x02 | 0x10, false);
        SetRecordU8(data, 9, RecordU8(data, 9) | 0x10);
        ResetFrames(*this, std::max(object.NumImages / 4 - 1, 0), true);
        SpeedButtonLock->setEnabled(true);
        if (chosen)
            object.SetImageLayout(objfiles::WallLayouts[2]);
        break;
    case 3: // door
        SetBit(data, 7, 0x02, false);
        SetBit(data, 7, 0x04 | 0x10, true);
        SetRecordU8(data, 9, RecordU8(data, 9) & 0x0F);
        ResetFrames(*this, 8, true);
        SpeedButtonLock->setEnabled(true);
        // The reader's layout, so that the door is saved as it is read.
        if (chosen)
            object.SetImageLayout(objfiles::WallLayouts[3]);
        break;
    default:
        break;
    }
    FinishSubType(*this, selection);
    if (chosen && selection >= 0 && selection <= 3)
        ShowViews(selection == 3 ? 4 : 2);
}

std::int32_t TMainForm::CalculateType3NumFrames(std::int32_t subType)
{
    switch (subType) {
    case 0:
        return Bit(DATObject->Data, 7, 0x08) ? 2 : 1;
    case 1:
        return 2;
    case 2:
        return 8;
    case 3:
        return 9;
    default:
        return 1;
    }
}

void TMainForm::CheckBoxTwoSidesClick(QObject* sender)
{
    auto& data = Record(*this);
    const bool twoSided = Bit(data, 7, 0x08);
    if (CheckBoxTwoSides->checked() == twoSided)
        return; // loading sets the box from the bit
    SetBit(data, 7, 0x08, CheckBoxTwoSides->checked());
    // Only a simple wall has a frame per side; the other kinds keep their
    // layout and just carry the bit.
    if (DATObject->SubType != 0)
        return;
    DATObject->NumFrames = CheckBoxTwoSides->checked() ? 2 : 1;
    UpdateInterface();
}

void TMainForm::SaveType3Properties(platform::MemoryStream& stream)
{
    auto& data = Record(*this);
    SetRecordU8(data, 13, CheckBoxScrolling->checked() ? 34 : 255);
    SetBit(data, 7, 0x08, CheckBoxTwoSides->checked());
    SetBit(data, 7, 0x04, CheckBoxFlatLandRequired->checked());
    if (CheckBoxOpaque->checked())
        SetRecordU8(data, 9, RecordU8(data, 9) & 0xF0);
    else
        SetRecordU8(data, 9, RecordU8(data, 9) | 0x08);
    SetBit(data, 7, 0x01, CheckBoxRemap1->checked());
    SetBit(data, 7, 0x40, CheckBoxRemap2->checked());
    SetBit(data, 7, 0x80, CheckBoxRemap3->checked());
    DATObject->SaveToStream(stream);
}

// --- Banners ---

void TMainForm::UpdateType4Interface()
{
    auto& data = Record(*this);
    LabelScrollStyle->show();
    ComboBoxScrollStyle->show();
    const int style = RecordU8(data, 6);
    ComboBoxScrollStyle->setItemIndex(style < ComboBoxScrollStyle->count() ? style : 17); // "Standard Banner"
    ShowStoredFrames(*this);
    SpinEditBuildCost->setValue(RecordU16(data, 8) / 10);
    CheckBoxRemap1->show();
    SpeedButtonRemap1Replace->show();
    SpeedButtonLock->setEnabled(true);
    SpinEditClearance->setValue(4);
    CheckBoxRemap1->setChecked(Bit(data, 7, 0x01));
    // Hidden: it carries "no scrolling text" (style 255) to the save.
    CheckBoxScrolling->setChecked(RecordU8(data, 6) != 255);
}

void TMainForm::SaveType4Properties(platform::MemoryStream& stream)
{
    auto& data = Record(*this);
    SetBit(data, 7, 0x01, CheckBoxRemap1->checked());
    if (!CheckBoxScrolling->checked())
        SetRecordU8(data, 6, 255);
    DATObject->SaveToStream(stream);
}

// --- Paths ---

void TMainForm::UpdateType5Interface()
{
    auto& data = Record(*this);
    ComboBoxType5SubType->setItemIndex(RecordU8(data, 10) & 1);
    ComboBoxType5SubType->show();
    LabelSubType->show();
    SpinEditBuildCost->hide();
    LabelBuildCost->hide();
    ShowStoredFrames(*this);
    SpinEditClearance->setValue(4);
    HideViewFrameControls(*this, 1); // a path has one view
    SetVisible({CheckBoxPathOverlay, CheckBoxPiers, CheckBoxRestricted}, true);
    CheckBoxPathOverlay->setChecked(Bit(data, 11, 0x02));
    CheckBoxPiers->setChecked(Bit(data, 11, 0x01));
    CheckBoxRestricted->setChecked(Bit(data, 11, 0x04));
}

void TMainForm::SaveType5Properties(platform::MemoryStream& stream)
{
    auto& data = Record(*this);
    // Piers and the support kind (byte 10) decide the image layout and are
    // never changed here.
    SetBit(data, 11, 0x02, CheckBoxPathOverlay->checked());
    SetBit(data, 11, 0x04, CheckBoxRestricted->checked());
    DATObject->SaveToStream(stream);
}

// --- Path additions ---

void TMainForm::UpdateType6Interface()
{
    auto& data = Record(*this);
    CheckBoxJumpingWater->setChecked(Bit(data, 6, 0x10));
    CheckBoxJumpingSnow->setChecked(Bit(data, 6, 0x20));
    CheckBoxQTV->setChecked(Bit(data, 7, 0x01));
    ShowStoredFrames(*this);
    SpinEditBuildCost->setValue(RecordU16(data, 10) / 10);
    ComboBoxCursor->setEnabled(true); // hidden; the save sets the cursor by sub type
    ComboBoxCursor->setItemIndex(RecordU8(data, 9));
    ComboBoxType6SubType->show();
    LabelSubType->show();
    SpinEditClearance->setValue(4);
    ComboBoxType6SubType->setItemIndex(DATObject->SubType);
    ComboBoxType6SubTypeChange(this);
}

void TMainForm::ComboBoxType6SubTypeChange(QObject* sender)
{
    // Shared with the path's (always disabled) list, but about path additions.
    // A kind the list lacks selects nothing; the object keeps it, and the
    // save writes it back as it was.
    std::int32_t selection = ComboBoxType6SubType->itemIndex();
    if (selection < 0)
        selection = DATObject->SubType;
    // Loading keeps the frames read: a lamp may have one.
    const bool loading = selection == DATObject->SubType && DATObject->NumFrames > 0;
    if (selection != DATObject->SubType)
        ApplySubTypeFrames(*this, CalculateType6NumFrames(selection));
    if (selection >= 0 && selection <= 3) {
        static constexpr std::int32_t LastFrame[] = {1, 2, 1, 0};
        ResetFrames(*this, loading ? std::min(DATObject->NumFrames - 1, LastFrame[selection]) : LastFrame[selection],
                    true);
        CheckBoxQTV->setVisible(selection == 0);
        CheckBoxJumpingWater->setVisible(selection == 3);
        CheckBoxJumpingSnow->setVisible(selection == 3);
        SpeedButtonLock->setEnabled(selection != 3);
    }
    FinishSubType(*this, selection);
    DATObject->NumFrames = ScrollBar0->max() + 1;
}

std::int32_t TMainForm::CalculateType6NumFrames(std::int32_t subType)
{
    switch (subType) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 1;
    }
}

// A fountain jumps water or snow, never both.
void TMainForm::CheckBoxJumpingWaterClick(QObject* sender)
{
    if (CheckBoxJumpingWater->checked() && CheckBoxJumpingSnow->checked())
        CheckBoxJumpingSnow->setChecked(false);
}

void TMainForm::CheckBoxJumpingSnowClick(QObject* sender)
{
    if (CheckBoxJumpingSnow->checked() && CheckBoxJumpingWater->checked())
        CheckBoxJumpingWater->setChecked(false);
}

void TMainForm::SaveType6Properties(platform::MemoryStream& stream)
{
    auto& data = Record(*this);
    const std::int32_t subType = DATObject->SubType;
    SetRecordU8(data, 8, static_cast<std::uint8_t>(subType));
    // The cursor and the addition flags follow the sub type whatever the
    // record held.
    switch (subType) {
    case 0: // lamp
        SetRecordU8(data, 9, 14);
        // Bit 0x04 tells the reader that a lamp has its second frame.
        SetRecordU16(data, 6, static_cast<std::uint16_t>((DATObject->NumFrames > 1 ? 12 : 8)
                                                         + (CheckBoxQTV->checked() ? 256 : 0)));
        break;
    case 1: // litter bin
        SetRecordU8(data, 9, 13);
        SetRecordU16(data, 6, 69);
        break;
    case 2: // bench
        SetRecordU8(data, 9, 11);
        SetRecordU16(data, 6, 198);
        break;
    default: { // fountain
        SetRecordU8(data, 9, 9);
        std::uint16_t flags = 192;
        if (CheckBoxJumpingWater->checked())
            flags |= 16;
        if (CheckBoxJumpingSnow->checked())
            flags |= 32;
        SetRecordU16(data, 6, flags);
        break;
    }
    }
    DATObject->SaveToStream(stream);
}

// --- Park entrances ---

void TMainForm::UpdateType8Interface()
{
    auto& data = Record(*this);
    LabelScrollStyle->show();
    ComboBoxScrollStyle->show();
    const int style = RecordU8(data, 6);
    ComboBoxScrollStyle->setItemIndex(style < ComboBoxScrollStyle->count() ? style : 3); // "Standard Entrance"
    SpinEditClearance->setValue(12);
    SpinEditBuildCost->hide();
    LabelBuildCost->hide();
    ShowStoredFrames(*this);
    LabelScrollHeight->show();
    SpeedButtonLock->setEnabled(true);
    SpeedButtonLock->setDown(true);
    SpeedButtonLockClick(this);
    SpinEditScrollHeight->show();
    SpinEditScrollHeight->setValue(RecordU8(data, 7));
    CheckBoxScrolling->show();
    CheckBoxScrolling->setChecked(true);
    CheckBoxScrolling->move(CheckBoxRotatable->x(), CheckBoxScrolling->y());
    if (DATObject->Footprint > 1)
        PanelPreview->show();
    LoadLayoutGrid(*this);
}

void TMainForm::SpinEditScrollHeightChange(QObject* sender)
{
    // A height above the field's 100 stays until the user changes the field:
    // loading runs this handler only when the object before showed another.
    const int height = SpinEditScrollHeight->value();
    if (std::min<int>(RecordU8(Record(*this), 7), 100) != height)
        SetRecordU8(Record(*this), 7, static_cast<std::uint8_t>(height));
}

void TMainForm::SaveType8Properties(platform::MemoryStream& stream)
{
    if (!CheckBoxScrolling->checked())
        SetRecordU8(Record(*this), 6, 255);
    DATObject->SaveToStream(stream);
}

// --- Scenario texts ---

void TMainForm::UpdateType10Interface()
{
    CheckBoxPennavale->setChecked((RecordU16(Record(*this), 6) & 0x0001) != 0);
    CheckBoxPennavale->show();
    SetVisible({SpinEditBuildCost, LabelBuildCost, SpinEditNumFrames, LabelNumFrames}, false);
    // Tag 1: the language switch captions these tabs "Title" and "Description".
    platform::setTag(TabSheetObjectDescription, 1);
    PageControlText->setTabSheetCaption(TabSheetObjectDescription, CaptionTitle);
    platform::setTag(TabSheetObjectCapacity, 1);
    PageControlText->setTabSheetCaption(TabSheetObjectCapacity, CaptionDescription);
}

void TMainForm::CheckBoxPennavaleClick(QObject* sender)
{
    auto& data = Record(*this);
    const std::uint16_t flags = RecordU16(data, 6);
    SetRecordU16(data, 6, static_cast<std::uint16_t>(CheckBoxPennavale->checked() ? flags | 0x0001 : flags & ~0x0001));
}
