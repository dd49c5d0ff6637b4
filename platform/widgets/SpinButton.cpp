#include "platform/widgets/SpinButton.h"

#include <QToolButton>

namespace platform {

namespace {

QToolButton* makeArrow(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRaise(false);
    return button;
}

} // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent)
    , up_(makeArrow(this, "up"))
    , down_(makeArrow(this, "down"))
{
    setFocusPolicy(Qt::NoFocus);
    // The sender is the spin button itself, so shared handlers read its Tag.
    connect(up_, &QToolButton::clicked, this, [this] { dispatch(OnUpClick, this); });
    connect(down_, &QToolButton::clicked, this, [this] { dispatch(OnDownClick, this); });
    setHorizontal(false);
}

void SpinButton::setHorizontal(bool horizontal)
{
    horizontal_ = horizontal;
    up_->setArrowType(horizontal ? Qt::LeftArrow : Qt::UpArrow);
    down_->setArrowType(horizontal ? Qt::RightArrow : Qt::DownArrow);
    layoutButtons();
}

QSize SpinButton::sizeHint() const
{
    return horizontal_ ? QSize(40, 20) : QSize(20, 40);
}

void SpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

// The two halves share the control's area exactly, as the placed geometry
// of the forms expects; a layout would impose minimum sizes.
void SpinButton::layoutButtons()
{
    const int w = width();
    const int h = height();
    if (horizontal_) {
        up_->setGeometry(0, 0, w / 2, h);
        down_->setGeometry(w / 2, 0, w - w / 2, h);
    } else {
        up_->setGeometry(0, 0, w, h / 2);
        down_->setGeometry(0, h / 2, w, h - h / 2);
    }
}

} // namespace platform
