#pragma once

#include "platform/widgets/Events.h"

#include <QWidget>

class QToolButton;

namespace platform {

// A pair of small arrow buttons. The vertical kind has up and down arrows;
// the horizontal kind has left and right arrows, where left fires OnUpClick
// and right OnDownClick. Holding a button repeats its click. The buttons
// take no focus, so pressing them never ends an edit elsewhere.
class SpinButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal)

public:
    explicit SpinButton(QWidget* parent = nullptr);

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool horizontal);

    // The up (or left) and down (or right) buttons, for tests and for
    // controls built on this one.
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    NotifyEvent OnUpClick;
    NotifyEvent OnDownClick;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();

    QToolButton* up_;
    QToolButton* down_;
    bool horizontal_ = false;
};

} // namespace platform
