#pragma once

#include "platform/widgets/Events.h"

#include <QPushButton>

namespace platform {

// A push button. A click runs OnClick (through dispatch); then a non-zero
// modalResult closes the enclosing dialog with that result. `cancel` marks
// the button that Escape presses; it is readable as the property "cancel".
// The default button is QPushButton's `default`.
class Button : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int modalResult READ modalResult WRITE setModalResult)
    Q_PROPERTY(bool cancel READ cancel WRITE setCancel)

public:
    explicit Button(QWidget* parent = nullptr);

    int modalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }
    bool cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    NotifyEvent OnClick;

private:
    void clickedByUser();

    int modalResult_ = 0;
    bool cancel_ = false;
};

} // namespace platform
