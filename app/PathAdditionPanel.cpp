#include "app/MainForm.h"
#include "app/PanelFields.h"

// The property panel of path additions: what the panel rebuild loads, the
// sub-type handler (which the path's list shares), the fountain's boxes and
// the type's block of the save command.

using namespace panels;
namespace fields = objfiles::fields;

namespace {

enum PathAdditionSubType { Lamp, LitterBin, Bench, Fountain };

// What the save writes for each sub type, whatever the record held: the
// cursor and the addition flags (a lamp's bit 0x04 tells the reader that it
// has its second frame).
struct TSavedBySubType {
    std::uint8_t Cursor;
    std::uint16_t Flags;
};
constexpr TSavedBySubType SavedBySubType[] = {
    {14, 12},  // lamp
    {13, 69},  // litter bin
    {11, 198}, // bench
    {9, 192},  // fountain
};

} // namespace

void TMainForm::UpdateType6Interface()
{
    CheckBoxJumpingWater->setChecked(FieldOn(*this, fields::PathAdditionJumpingWater));
    CheckBoxJumpingSnow->setChecked(FieldOn(*this, fields::PathAdditionJumpingSnow));
    CheckBoxQTV->setChecked(FieldOn(*this, fields::PathAdditionQueueTV));
    ShowStoredFrames(*this);
    SpinEditBuildCost->setValue(ShownPrice(*this));
    ComboBoxCursor->setEnabled(true); // hidden; the save sets the cursor by sub type
    ComboBoxCursor->setItemIndex(static_cast<int>(Field(*this, fields::PathAdditionCursor)));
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
    if (selection >= Lamp && selection <= Fountain) {
        const std::int32_t lastFrame = CalculateType6NumFrames(selection) - 1;
        ResetFrames(*this, loading ? std::min(DATObject->NumFrames - 1, lastFrame) : lastFrame, true);
        CheckBoxQTV->setVisible(selection == Lamp);
        CheckBoxJumpingWater->setVisible(selection == Fountain);
        CheckBoxJumpingSnow->setVisible(selection == Fountain);
        SpeedButtonLock->setEnabled(selection != Fountain);
    }
    FinishSubType(*this, selection);
    DATObject->NumFrames = ScrollBar0->max() + 1;
}

std::int32_t TMainForm::CalculateType6NumFrames(std::int32_t subType)
{
    switch (subType) {
    case Lamp:
        return 2;
    case LitterBin:
        return 3;
    case Bench:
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
    const std::int32_t subType = DATObject->SubType;
    SetField(*this, fields::PathAdditionSubType, static_cast<std::uint8_t>(subType));
    const bool fountain = subType < Lamp || subType >= Fountain;
    const TSavedBySubType& saved = SavedBySubType[fountain ? Fountain : subType];
    SetField(*this, fields::PathAdditionCursor, saved.Cursor);
    SetField(*this, fields::PathAdditionFlags, saved.Flags);
    // The two-frames bit tells the reader that a lamp has its second frame.
    if (subType == Lamp) {
        SetFieldOn(*this, fields::PathAdditionTwoFrames, DATObject->NumFrames > 1);
        SetFieldOn(*this, fields::PathAdditionQueueTV, CheckBoxQTV->checked());
    }
    if (fountain) {
        SetFieldOn(*this, fields::PathAdditionJumpingWater, CheckBoxJumpingWater->checked());
        SetFieldOn(*this, fields::PathAdditionJumpingSnow, CheckBoxJumpingSnow->checked());
    }
    DATObject->SaveToStream(stream);
}

void TMainForm::BindPathAdditionHandlers()
{
    using platform::bind;
    ComboBoxType5SubType->OnChange = bind(this, &TMainForm::ComboBoxType6SubTypeChange);
    ComboBoxType6SubType->OnChange = bind(this, &TMainForm::ComboBoxType6SubTypeChange);
    CheckBoxJumpingWater->OnClick = bind(this, &TMainForm::CheckBoxJumpingWaterClick);
    CheckBoxJumpingSnow->OnClick = bind(this, &TMainForm::CheckBoxJumpingSnowClick);
}
