#pragma once

#include "platform/widgets/Button.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/RadioButton.h"
#include "ui_NewObject.h"

#include <cstdint>

struct TInterfaceTexts;

// The New Object dialog: the user picks the kind of a new object. Its Tag
// is the kind code it returns.
class TFormNewObject : public platform::DialogForm, public Ui::FormNewObject {
    Q_OBJECT
public:
    TFormNewObject(const TInterfaceTexts& texts, QWidget* parent = nullptr);

    std::uint8_t SelectedObjectCode = 1;
    std::uint8_t ConfirmedObjectCode = 1;

    void FormCreate(const TInterfaceTexts& texts);
    void RadioButtonSelectClick(QObject* sender);
    void BitBtnOKClick(QObject* sender);
    void BitBtnCancelClick(QObject* sender);

    // The kind code a radio button selects.
    std::uint8_t CodeOf(QObject* radioButton) const;
};
