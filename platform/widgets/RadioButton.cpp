/*
 * Runs OnClick when the button becomes checked, with settingFromCode_ muting the toggled handler
 * during setChecked, which calls OnClick itself.
 */
#include "platform/widgets/RadioButton.h"

namespace platform {

RadioButton::RadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !settingFromCode_)
            dispatch(OnClick, this);
    });
}

void RadioButton::setChecked(bool checked)
{
    if (checked == isChecked())
        return;
    // Restoring the saved value, not false, keeps the flag set for an outer call when a toggled
    // slot calls setChecked again.
    const bool outer = settingFromCode_;
    settingFromCode_ = true;
    if (checked) {
        QRadioButton::setChecked(true);
    } else {
        // Qt refuses to uncheck the checked button of an exclusive set.
        const bool exclusive = autoExclusive();
        setAutoExclusive(false);
        QRadioButton::setChecked(false);
        setAutoExclusive(exclusive);
    }
    settingFromCode_ = outer;
    if (checked && OnClick)
        OnClick(this);
}

} // namespace platform
