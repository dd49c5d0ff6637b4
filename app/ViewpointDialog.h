#pragma once

#include "platform/widgets/Button.h"
#include "platform/widgets/Forms.h"
#include "ui_Viewpoint.h"

// Picks the view that receives an imported bitmap file; its Tag is the view
// number, kept from one use to the next.
class TViewpointForm : public platform::DialogForm, public Ui::ViewpointForm {
    Q_OBJECT
public:
    explicit TViewpointForm(QWidget* parent = nullptr);

    void ButtonSWClick(QObject* sender);
    void ButtonNWClick(QObject* sender);
    void ButtonNEClick(QObject* sender);
    void ButtonSEClick(QObject* sender);
};
