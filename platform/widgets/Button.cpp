#include "platform/widgets/Button.h"

#include <QDialog>
#include <QPointer>

namespace platform {

Button::Button(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &Button::clickedByUser);
}

void Button::clickedByUser()
{
    QPointer<Button> self(this);
    dispatch(OnClick, this);
    // The handler may have closed or destroyed the dialog. A handler that
    // failed still closes it: the result was chosen by the click.
    if (!self || modalResult_ == 0)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->done(modalResult_);
}

} // namespace platform
