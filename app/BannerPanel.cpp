#include "app/MainForm.h"
#include "app/PanelFields.h"

// The property panel of banners.

using namespace panels;
namespace fields = objfiles::fields;

namespace {
constexpr int StandardBannerEntry = 17;
}

void TMainForm::UpdateType4Interface()
{
    LabelScrollStyle->show();
    ComboBoxScrollStyle->show();
    const int style = static_cast<int>(Field(*this, fields::BannerScrollStyle));
    ComboBoxScrollStyle->setItemIndex(style < ComboBoxScrollStyle->count() ? style : StandardBannerEntry);
    ShowStoredFrames(*this);
    SpinEditBuildCost->setValue(ShownPrice(*this));
    CheckBoxRemap1->show();
    SpeedButtonRemap1Replace->show();
    SpeedButtonLock->setEnabled(true);
    SpinEditClearance->setValue(4);
    CheckBoxRemap1->setChecked(FieldOn(*this, fields::BannerRemap1));
    // Hidden: it carries "no scrolling text" (style 255) to the save.
    CheckBoxScrolling->setChecked(Field(*this, fields::BannerScrollStyle) != fields::NoScrollingText);
}

void TMainForm::SaveType4Properties(platform::MemoryStream& stream)
{
    SetFieldOn(*this, fields::BannerRemap1, CheckBoxRemap1->checked());
    if (!CheckBoxScrolling->checked())
        SetField(*this, fields::BannerScrollStyle, fields::NoScrollingText);
    DATObject->SaveToStream(stream);
}
