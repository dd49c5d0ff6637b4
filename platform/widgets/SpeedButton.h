#pragma once

#include "platform/widgets/Events.h"

#include <QToolButton>

namespace platform {

// A tool-bar button that takes no focus.
// groupIndex 0: a plain command button; it never stays down.
// groupIndex > 0: buttons with the same groupIndex and the same parent form
// a group in which at most one is down; with allowAllUp all may be up.
// - A user click puts an up button down (releasing its mates silently), puts
//   a down button up when allowAllUp (else it stays down), then runs OnClick.
// - setDown from code does the same without OnClick; it cannot release a
//   button whose group does not allow all up.
// - Down and disabled together is a valid state.
class SpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int groupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(bool allowAllUp READ allowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(bool down READ down WRITE setDown)

public:
    explicit SpeedButton(QWidget* parent = nullptr);

    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int index);
    // Shared by the whole group: setting it on one button sets the mates.
    bool allowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool allow);
    bool down() const { return isChecked(); }
    void setDown(bool down);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    NotifyEvent OnClick;

protected:
    void nextCheckState() override;

private:
    void putDown(bool down);
    template <class F>
    void forEachMate(F f) const;

    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    // Down asked for while still in group 0, as a .ui may set it before the
    // group; the group index then applies it.
    bool pendingDown_ = false;
};

} // namespace platform
