/*
 * Replaces Qt's toggle with group rules: buttons with the same non-zero group index under one
 * parent release each other. putDown is the common step for setDown, setGroupIndex and user
 * clicks. It changes states without running OnClick, which hangs on the clicked signal.
 */
#include "platform/widgets/SpeedButton.h"

namespace platform {

SpeedButton::SpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { dispatch(OnClick, this); });
}

template <class F>
void SpeedButton::forEachMate(F f) const
{
    if (groupIndex_ == 0 || !parent())
        return;
    for (QObject* child : parent()->children()) {
        auto* mate = qobject_cast<SpeedButton*>(child);
        if (mate && mate != this && mate->groupIndex_ == groupIndex_)
            f(mate);
    }
}

void SpeedButton::setGroupIndex(int index)
{
    if (index == groupIndex_)
        return;
    if (index == 0) {
        QToolButton::setChecked(false);
        setCheckable(false);
        groupIndex_ = 0;
        return;
    }
    // A down state, or one asked for in group 0, moves to the new group, where it releases the
    // mates.
    const bool wasDown = isChecked() || pendingDown_;
    pendingDown_ = false;
    QToolButton::setChecked(false);
    groupIndex_ = index;
    // Qt ignores setChecked on a button that is not checkable, so this comes before putDown.
    setCheckable(true);
    if (wasDown)
        putDown(true);
}

void SpeedButton::setAllowAllUp(bool allow)
{
    allowAllUp_ = allow;
    forEachMate([allow](SpeedButton* mate) { mate->allowAllUp_ = allow; });
}

void SpeedButton::setDown(bool down)
{
    if (groupIndex_ == 0) {
        pendingDown_ = down;
        return;
    }
    if (down == isChecked())
        return;
    if (!down && !allowAllUp_)
        return;
    putDown(down);
}

void SpeedButton::putDown(bool down)
{
    // The mates are released through the Qt setter because setDown would refuse when allowAllUp_
    // is off.
    if (down)
        forEachMate([](SpeedButton* mate) { mate->QToolButton::setChecked(false); });
    QToolButton::setChecked(down);
}

// Qt's click toggles a checkable button; the group rules replace that.
void SpeedButton::nextCheckState()
{
    if (groupIndex_ == 0)
        return;
    if (!isChecked())
        putDown(true);
    else if (allowAllUp_)
        putDown(false);
}

} // namespace platform
