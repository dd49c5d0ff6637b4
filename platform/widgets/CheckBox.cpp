/*
 * Runs OnClick once per change of state, using a flag to tell changes made by code from the
 * user's.
 */
#include "platform/widgets/CheckBox.h"

namespace platform {

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (!settingFromCode_)
            dispatch(OnClick, this);
    });
}

void CheckBox::setChecked(bool checked)
{
    if (checked == isChecked())
        return;
    const bool outer = settingFromCode_;
    settingFromCode_ = true;
    QCheckBox::setChecked(checked);
    // Restoring the previous value, not false, keeps nested calls correct.
    settingFromCode_ = outer;
    if (OnClick)
        OnClick(this);
}

} // namespace platform
