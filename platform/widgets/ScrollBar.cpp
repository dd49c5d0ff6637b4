/*
 * Routes code changes of the limits or position through setParams, which mutes the valueChanged
 * handler and compares the value before and after to decide on one direct OnChange; unmuted
 * changes go through dispatch.
 */
#include "platform/widgets/ScrollBar.h"

#include <algorithm>

namespace platform {

ScrollBar::ScrollBar(QWidget* parent)
    : QScrollBar(parent)
{
    init();
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    init();
}

void ScrollBar::init()
{
    // The framework's defaults.
    setRange(0, 100);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (settingFromCode_ == 0)
            dispatch(OnChange, this);
    });
}

void ScrollBar::setPosition(int position)
{
    setParams(minimum(), maximum(), position);
}

void ScrollBar::setMin(int min)
{
    setParams(min, maximum(), value());
}

void ScrollBar::setMax(int max)
{
    setParams(minimum(), max, value());
}

void ScrollBar::setParams(int min, int max, int position)
{
    if (max < min)
        return;
    const int before = value();
    // Counted, so that a nested setParams from a valueChanged slot does not unmute the outer one.
    ++settingFromCode_;
    setRange(min, max);
    setValue(std::clamp(position, min, max));
    --settingFromCode_;
    // Lowering max to 40 runs OnChange at position 70 but not at 20.
    if (value() != before && OnChange)
        OnChange(this);
}

} // namespace platform
