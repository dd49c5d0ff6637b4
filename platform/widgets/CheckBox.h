#pragma once

#include "platform/widgets/Events.h"

#include <QCheckBox>

namespace platform {

// A check box whose OnClick runs on every change of state: from the user
// (through dispatch) or from code (directly, before setChecked returns).
// Hidden and disabled boxes behave the same.
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr);

    bool checked() const { return isChecked(); }
    void setChecked(bool checked);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    NotifyEvent OnClick;

private:
    bool settingFromCode_ = false;
};

} // namespace platform
