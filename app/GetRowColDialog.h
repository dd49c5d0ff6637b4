#pragma once

#include "platform/widgets/Button.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/SpinEdit.h"
#include "ui_GetRowCol.h"

// The size dialog of a new large scenery object; it keeps its values from
// one use to the next. Rows and columns run from 0 to 7.
class TFormGetRowCol : public platform::DialogForm, public Ui::FormGetRowCol {
    Q_OBJECT
public:
    explicit TFormGetRowCol(QWidget* parent = nullptr);

    void Button1Click(QObject* sender) {}
};
