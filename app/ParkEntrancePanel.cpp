#include "app/MainForm.h"
#include "app/PanelFields.h"

#include <algorithm>

// The property panel of park entrances.

using namespace panels;
namespace fields = objfiles::fields;

namespace {
constexpr int StandardEntranceEntry = 3;
constexpr int ScrollHeightLimit = 100; // the field's maximum
}

void TMainForm::UpdateType8Interface()
{
    LabelScrollStyle->show();
    ComboBoxScrollStyle->show();
    const int style = static_cast<int>(Field(*this, fields::ParkEntranceScrollStyle));
    ComboBoxScrollStyle->setItemIndex(style < ComboBoxScrollStyle->count() ? style : StandardEntranceEntry);
    SpinEditClearance->setValue(12);
    SpinEditBuildCost->hide();
    LabelBuildCost->hide();
    ShowStoredFrames(*this);
    LabelScrollHeight->show();
    SpeedButtonLock->setEnabled(true);
    SpeedButtonLock->setDown(true);
    SpeedButtonLockClick(this);
    SpinEditScrollHeight->show();
    SpinEditScrollHeight->setValue(static_cast<int>(Field(*this, fields::ParkEntranceScrollHeight)));
    CheckBoxScrolling->show();
    CheckBoxScrolling->setChecked(true);
    CheckBoxScrolling->move(CheckBoxRotatable->x(), CheckBoxScrolling->y());
    if (DATObject->Footprint > 1)
        PanelPreview->show();
    LoadLayoutGrid(*this);
}

void TMainForm::SpinEditScrollHeightChange(QObject* sender)
{
    // A height above the field's maximum stays until the user changes the
    // field: loading runs this handler only when the object before showed
    // another.
    const int height = SpinEditScrollHeight->value();
    if (std::min<int>(static_cast<int>(Field(*this, fields::ParkEntranceScrollHeight)), ScrollHeightLimit) != height)
        SetField(*this, fields::ParkEntranceScrollHeight, static_cast<std::uint8_t>(height));
}

void TMainForm::SaveType8Properties(platform::MemoryStream& stream)
{
    if (!CheckBoxScrolling->checked())
        SetField(*this, fields::ParkEntranceScrollStyle, fields::NoScrollingText);
    DATObject->SaveToStream(stream);
}

void TMainForm::BindParkEntranceHandlers()
{
    SpinEditScrollHeight->OnChange = platform::bind(this, &TMainForm::SpinEditScrollHeightChange);
}
