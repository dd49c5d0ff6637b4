#pragma once

#include "platform/widgets/Events.h"

#include <QBasicTimer>
#include <QObject>

namespace platform {

// A timer as the framework has it: it ticks every interval() milliseconds
// while enabled() and the interval is above 0, through the event loop (so
// also inside modal dialogs). Each tick runs OnTimer guarded. Changing the
// interval or switching the timer on starts a new period. A tick that comes
// while OnTimer still runs (a handler showing a modal box) is dropped.
// The integer Tag is the dynamic property "Tag" (tagOf/setTag).
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    NotifyEvent OnTimer;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void restart();

    int interval_ = 1000;
    bool enabled_ = true;
    QBasicTimer timer_;
};

} // namespace platform
