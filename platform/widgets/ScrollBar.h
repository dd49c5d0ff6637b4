#pragma once

#include "platform/widgets/Events.h"

#include <QScrollBar>

namespace platform {

// A scroll bar whose position always lies within [min, max].
// - A code set of the position, or a change of min or max that moves it,
//   runs OnChange directly, and only when the position changed.
// - A max below min is refused: nothing changes (Qt would move min).
// - User moves run OnChange through dispatch.
// The Qt setters (setValue, setRange, ...) stay for the .ui files; code
// uses the ones below.
class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent = nullptr);
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int position() const { return value(); }
    void setPosition(int position);
    int min() const { return minimum(); }
    void setMin(int min);
    int max() const { return maximum(); }
    void setMax(int max);
    // Sets all three at once, in an order that never leaves the bar in an
    // invalid range; OnChange runs at most once.
    void setParams(int min, int max, int position);

    NotifyEvent OnChange;

private:
    void init();

    int settingFromCode_ = 0;
};

} // namespace platform
