#include "platform/widgets/Timer.h"

#include <QTimerEvent>

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent)
{
    restart();
}

void Timer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void Timer::restart()
{
    timer_.stop();
    if (enabled_ && interval_ > 0)
        timer_.start(interval_, Qt::PreciseTimer, this);
}

void Timer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // Qt delivers no tick of this timer while the previous one still runs
    // (a handler showing a modal box), so error boxes do not pile up.
    dispatch(OnTimer, this);
}

} // namespace platform
