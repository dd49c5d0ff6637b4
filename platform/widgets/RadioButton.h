#pragma once

#include "platform/widgets/Events.h"

#include <QRadioButton>

namespace platform {

// A radio button whose OnClick runs when it becomes checked, from the user
// (through dispatch) or from code (directly). Checking it unchecks its
// siblings silently; code may also uncheck it, which runs nothing.
class RadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit RadioButton(QWidget* parent = nullptr);

    bool checked() const { return isChecked(); }
    void setChecked(bool checked);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    NotifyEvent OnClick;

private:
    bool settingFromCode_ = false;
};

} // namespace platform
