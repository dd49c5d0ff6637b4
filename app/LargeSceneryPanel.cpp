#include "app/MainForm.h"
#include "app/PanelFields.h"

#include "app/GridWindow.h"

// The property panel of large scenery: what the panel rebuild loads and the
// type's block of the save command.

using namespace panels;
namespace fields = objfiles::fields;

void TMainForm::UpdateType2Interface()
{
    ShowStoredFrames(*this);
    // Setting the price stores the refund field as it stands, so the stored
    // refund is read first.
    const auto refund = static_cast<std::int16_t>(Field(*this, fields::LargeSceneryRefund));
    SpinEditBuildCost->setValue(ShownPrice(*this));
    SpinEditRefund->setValue(refund);
    SpinEditNumFrames->setEnabled(false);
    SetVisible({SpinEditRefund, LabelRefund, SpinEditClearance}, true);
    SpinEditClearance->setValue(DATObject->Clearance);
    LabelClearance->show();
    SpeedButtonGridLayout->setEnabled(true);
    ComboBoxCursor->show();
    ComboBoxCursor->setEnabled(true);
    ComboBoxCursor->setItemIndex(static_cast<int>(Field(*this, fields::LargeSceneryCursor)));
    SetVisible({CheckBoxRemap1, SpeedButtonRemap1Replace, CheckBoxRemap2, SpeedButtonRemap2Replace, CheckBoxNoWalls,
                CheckBoxScrolling, CheckBox3Dtext, CheckBoxPhotgenic},
               true);
    CheckBoxRemap1->setChecked(FieldOn(*this, fields::LargeSceneryRemap1));
    CheckBoxRemap2->setChecked(FieldOn(*this, fields::LargeSceneryRemap2));
    CheckBoxScrolling->setChecked(FieldOn(*this, fields::LargeSceneryScrolling));
    CheckBox3Dtext->setChecked(FieldOn(*this, fields::LargeScenery3DText));
    CheckBoxPhotgenic->setChecked(FieldOn(*this, fields::LargeSceneryPhotogenic));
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
    SetFieldOn(*this, fields::LargeScenery3DText, CheckBox3Dtext->checked());
    SetFieldOn(*this, fields::LargeSceneryPhotogenic, CheckBoxPhotgenic->checked());
    SetFieldOn(*this, fields::LargeSceneryScrolling, CheckBoxScrolling->checked());
    SetFieldOn(*this, fields::LargeSceneryRemap1, CheckBoxRemap1->checked());
    SetFieldOn(*this, fields::LargeSceneryRemap2, CheckBoxRemap2->checked());
    DATObject->Clearance = SpinEditClearance->value();
    SetField(*this, fields::LargeSceneryTileList, 0);
    if (Forms.FormGrid)
        Forms.FormGrid->GetGrid(DATObject->TileGrid);
    DATObject->AutoWalls = !CheckBoxNoWalls->checked();
    if (!CheckBoxScrolling->checked())
        SetField(*this, fields::LargeSceneryScrollMode, fields::NoScrollingText);
    DATObject->SaveToStream(stream);
}
