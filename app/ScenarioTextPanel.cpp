#include "app/MainForm.h"
#include "app/PanelFields.h"

// The property panel of scenario texts: one flag, and the text page's tabs
// named for a title and a description.

using namespace panels;
namespace fields = objfiles::fields;

void TMainForm::UpdateType10Interface()
{
    CheckBoxPennavale->setChecked(FieldOn(*this, fields::ScenarioPennavale));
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
    SetFieldOn(*this, fields::ScenarioPennavale, CheckBoxPennavale->checked());
}

void TMainForm::BindScenarioTextHandlers()
{
    CheckBoxPennavale->OnClick = platform::bind(this, &TMainForm::CheckBoxPennavaleClick);
}
