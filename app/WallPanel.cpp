#include "app/MainForm.h"
#include "app/PanelFields.h"

#include <algorithm>

// The property panel of walls: what the panel rebuild loads, the sub-type
// handler, the two-sides box and the type's block of the save command.

using namespace panels;
namespace fields = objfiles::fields;

namespace {

enum WallSubType { Simple, Glass, Animated, Door };

} // namespace

void TMainForm::UpdateType3Interface()
{
    ShowStoredFrames(*this);
    SpinEditBuildCost->setValue(ShownPrice(*this));
    SpinEditClearance->setValue(static_cast<int>(Field(*this, fields::WallClearance)));
    SpinEditClearance->show();
    LabelClearance->show();
    // The cursor list is loaded so that the save stores the cursor back,
    // but walls do not show it.
    ComboBoxCursor->setEnabled(true);
    ComboBoxCursor->setItemIndex(static_cast<int>(Field(*this, fields::WallCursor)));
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
    const std::vector<std::uint8_t> loaded = Record(*this);
    CheckBoxTwoSides->setChecked(objfiles::FieldSet(loaded, fields::WallTwoSides));
    CheckBoxFlatLandRequired->setChecked(objfiles::FieldSet(loaded, fields::WallFlatLandOnly));
    ShowStoredRemapBits(objfiles::FieldSet(loaded, fields::WallRemap1), objfiles::FieldSet(loaded, fields::WallRemap2),
                        objfiles::FieldSet(loaded, fields::WallRemap3));
    CheckBoxScrolling->setChecked(Field(*this, fields::WallScrollMode) != fields::NoScrollingText);
    CheckBoxOpaque->setChecked(Field(*this, fields::WallTransparency) == 0);
    // Only doors have four views.
    if (DATObject->SubType != Door)
        SetViewFrameControlsVisible(2, false);
}

void TMainForm::ComboBoxType3SubTypeChange(QObject* sender)
{
    objfiles::TDATObject& object = *DATObject;
    const std::int32_t selection = ComboBoxType3SubType->itemIndex();
    const std::int32_t frames = CalculateType3NumFrames(selection);
    // Loading runs this handler too: only a sub type the user chooses brings
    // its layout, a loaded wall keeps the one it was read with.
    const bool chosen = selection != object.SubType;
    if (chosen)
        ApplySubTypeFrames(*this, frames);
    CheckBoxRemap3->setEnabled(true);
    switch (selection) {
    case Simple: {
        SetFieldOn(*this, fields::WallGlass, false);
        SetFieldOn(*this, fields::WallDoor, false);
        SetFieldOn(*this, fields::WallAnimation, false);
        const bool twoSided = FieldOn(*this, fields::WallTwoSides);
        ResetFrames(*this, frames - 1, twoSided);
        SpeedButtonLock->setEnabled(twoSided);
        if (chosen)
            object.SetImageLayout({frames, objfiles::WallLayouts[Simple].Views, 0, 0});
        break;
    }
    case Glass:
        for (const auto& field : {fields::WallRemap1, fields::WallGlass, fields::WallRemap2})
            SetFieldOn(*this, field, true);
        SetFieldOn(*this, fields::WallDoor, false);
        SetFieldOn(*this, fields::WallRemap3, false);
        SetFieldOn(*this, fields::WallAnimation, false);
        ResetFrames(*this, frames - 1, true);
        SpeedButtonLock->setEnabled(true);
        SpeedButtonLock->setDown(true);
        if (chosen)
            object.SetImageLayout(objfiles::WallLayouts[Glass]);
        if (CheckBoxRemap3->checked())
            CheckBoxRemap3->setChecked(false);
        CheckBoxRemap3->setEnabled(false);
        break;
    case Animated:
        SetFieldOn(*this, fields::WallGlass, false);
        SetFieldOn(*this, fields::WallDoor, false);
        SetFieldOn(*this, fields::WallAnimated, true);
        ResetFrames(*this, std::max(object.NumImages / 4 - 1, 0), true);
        SpeedButtonLock->setEnabled(true);
        if (chosen)
            object.SetImageLayout(objfiles::WallLayouts[Animated]);
        break;
    case Door:
        SetFieldOn(*this, fields::WallGlass, false);
        SetFieldOn(*this, fields::WallFlatLandOnly, true);
        SetFieldOn(*this, fields::WallDoor, true);
        SetFieldOn(*this, fields::WallAnimation, false);
        ResetFrames(*this, frames - 1, true);
        SpeedButtonLock->setEnabled(true);
        // The reader's layout, so that the door is saved as it is read.
        if (chosen)
            object.SetImageLayout(objfiles::WallLayouts[Door]);
        break;
    default:
        break;
    }
    FinishSubType(*this, selection);
    if (chosen && selection >= Simple && selection <= Door)
        ShowViews(selection == Door ? 4 : 2);
}

// A wall's frames are those of its sub type's layout; a two-sided simple
// wall has a frame per side.
std::int32_t TMainForm::CalculateType3NumFrames(std::int32_t subType)
{
    if (subType < Simple || subType > Door)
        return 1;
    const objfiles::TImageLayout& layout = objfiles::WallLayouts[subType];
    const std::int32_t frames = layout.Frames + layout.AnimFrames;
    return subType == Simple && FieldOn(*this, fields::WallTwoSides) ? 2 * frames : frames;
}

void TMainForm::CheckBoxTwoSidesClick(QObject* sender)
{
    const bool twoSided = FieldOn(*this, fields::WallTwoSides);
    if (CheckBoxTwoSides->checked() == twoSided)
        return; // loading sets the box from the bit
    SetFieldOn(*this, fields::WallTwoSides, CheckBoxTwoSides->checked());
    // Only a simple wall has a frame per side; the other kinds keep their
    // layout and just carry the bit.
    if (DATObject->SubType != Simple)
        return;
    DATObject->NumFrames = CalculateType3NumFrames(Simple);
    UpdateInterface();
}

void TMainForm::SaveType3Properties(platform::MemoryStream& stream)
{
    SetField(*this, fields::WallScrollMode,
             CheckBoxScrolling->checked() ? fields::WallScrollingText : fields::NoScrollingText);
    SetFieldOn(*this, fields::WallTwoSides, CheckBoxTwoSides->checked());
    SetFieldOn(*this, fields::WallFlatLandOnly, CheckBoxFlatLandRequired->checked());
    if (CheckBoxOpaque->checked())
        SetFieldOn(*this, fields::WallTransparency, false);
    else
        SetFieldOn(*this, fields::WallSeeThrough, true);
    SetFieldOn(*this, fields::WallRemap1, CheckBoxRemap1->checked());
    SetFieldOn(*this, fields::WallRemap2, CheckBoxRemap2->checked());
    SetFieldOn(*this, fields::WallRemap3, CheckBoxRemap3->checked());
    DATObject->SaveToStream(stream);
}

void TMainForm::BindWallHandlers()
{
    using platform::bind;
    ComboBoxType3SubType->OnChange = bind(this, &TMainForm::ComboBoxType3SubTypeChange);
    CheckBoxTwoSides->OnClick = bind(this, &TMainForm::CheckBoxTwoSidesClick);
}
