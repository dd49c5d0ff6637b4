#pragma once

#include "platform/widgets/Button.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Panel.h"
#include "ui_AboutBox.h"

// The about box: a picture, the product labels, the notice memo in the
// interface language, and OK.
class TAboutBox : public platform::DialogForm, public Ui::AboutBox {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void FormCreate();
};
