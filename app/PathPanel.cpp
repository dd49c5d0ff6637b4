#include "app/MainForm.h"
#include "app/PanelFields.h"

// The property panel of paths. Their sub-type list shares the handler of
// path additions (PathAdditionPanel.cpp).

using namespace panels;
namespace fields = objfiles::fields;

void TMainForm::UpdateType5Interface()
{
    ComboBoxType5SubType->setItemIndex(static_cast<int>(Field(*this, fields::PathSupports)));
    ComboBoxType5SubType->show();
    LabelSubType->show();
    SpinEditBuildCost->hide();
    LabelBuildCost->hide();
    ShowStoredFrames(*this);
    SpinEditClearance->setValue(4);
    SetViewFrameControlsVisible(1, false); // a path has one view
    SetVisible({CheckBoxPathOverlay, CheckBoxPiers, CheckBoxRestricted}, true);
    CheckBoxPathOverlay->setChecked(FieldOn(*this, fields::PathOverlay));
    CheckBoxPiers->setChecked(FieldOn(*this, fields::PathPierImages));
    CheckBoxRestricted->setChecked(FieldOn(*this, fields::PathRestricted));
}

void TMainForm::SaveType5Properties(platform::MemoryStream& stream)
{
    // Piers and the kind of supports decide the image layout and are never
    // changed here.
    SetFieldOn(*this, fields::PathOverlay, CheckBoxPathOverlay->checked());
    SetFieldOn(*this, fields::PathRestricted, CheckBoxRestricted->checked());
    DATObject->SaveToStream(stream);
}
