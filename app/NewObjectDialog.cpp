/*
 * Lets the user pick an object kind and hands it back as a one-byte code in the form's Tag. A
 * radio button click changes only the selected code; OK copies that to the Tag and the confirmed
 * code, while Cancel returns all of them to the last confirmed kind.
 */
#include "app/NewObjectDialog.h"

#include "app/Strings.h"

TFormNewObject::TFormNewObject(const TInterfaceTexts& texts, QWidget* parent) : platform::DialogForm(parent)
{
    setupUi(this);
    for (platform::RadioButton* button :
         {RadioButtonAttraction, RadioButtonShop, RadioButtonSmallScenery, RadioButtonLargeScenery,
          RadioButtonWallFence, RadioButtonBanner, RadioButtonPath, RadioButtonPathAddition,
          RadioButtonParkEntrance, RadioButtonScenarioText})
        button->OnClick = platform::bind(this, &TFormNewObject::RadioButtonSelectClick);
    BitBtnOK->OnClick = platform::bind(this, &TFormNewObject::BitBtnOKClick);
    BitBtnCancel->OnClick = platform::bind(this, &TFormNewObject::BitBtnCancelClick);
    // Gives the Tag a kind before any click, equal to the initial selected code.
    platform::setTag(this, ConfirmedObjectCode);
    FormCreate(texts);
}

void TFormNewObject::FormCreate(const TInterfaceTexts& texts)
{
    UpdateNewObjectStrings(*this, texts, 0);
}

std::uint8_t TFormNewObject::CodeOf(QObject* radioButton) const
{
    const int tag = platform::tagOf(radioButton);
    // This button's code also depends on the list: tag 0 with entry 2 gives 0 + 32 + 16 = 48, and
    // with no entry (-1) the two list terms cancel out.
    if (radioButton == RadioButtonAttraction)
        return static_cast<std::uint8_t>(tag + 16 * ComboBox1->itemIndex() + 16);
    return static_cast<std::uint8_t>(tag);
}

void TFormNewObject::RadioButtonSelectClick(QObject* sender)
{
    SelectedObjectCode = CodeOf(sender);
}

void TFormNewObject::BitBtnOKClick(QObject* sender)
{
    platform::setTag(this, SelectedObjectCode);
    ConfirmedObjectCode = SelectedObjectCode;
}

void TFormNewObject::BitBtnCancelClick(QObject* sender)
{
    SelectedObjectCode = ConfirmedObjectCode;
    platform::setTag(this, ConfirmedObjectCode);
    // Show the kind the dialog will return next time, so that OK creates
    // what the dialog shows.
    for (platform::RadioButton* button : findChildren<platform::RadioButton*>()) {
        if (CodeOf(button) == ConfirmedObjectCode) {
            button->setChecked(true);
            break;
        }
    }
}
