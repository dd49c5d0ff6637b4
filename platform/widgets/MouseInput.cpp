/*
 * Translates Qt mouse events into the program's own button, shift state and whole-pixel position
 * and passes them to handlers. The two deliver functions skip unset handlers, convert with the
 * helpers and call the handler inside guarded(), so an exception ends in the error sink.
 */
#include "platform/widgets/MouseInput.h"

#include <cmath>

namespace platform {

TShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

std::optional<MouseButton> mouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

QPoint mousePointOf(const QMouseEvent* event)
{
    const QPointF p = event->position();
    // Rounds down rather than toward zero: -0.5 lies outside the control and gives -1, where a
    // plain cast would give 0.
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

void deliverMouseButton(const MouseEvent& handler, QObject* sender, const QMouseEvent* event, TShiftState extra)
{
    const auto button = mouseButtonOf(event->button());
    if (!handler || !button)
        return;
    // On a release Qt's buttons() no longer includes the button let go, so releasing the left one
    // alone gives no ssLeft; the button argument names it.
    const TShiftState shift = shiftStateOf(event->modifiers(), event->buttons()) | extra;
    const QPoint p = mousePointOf(event);
    guarded([&] { handler(sender, *button, shift, p.x(), p.y()); });
}

void deliverMouseMove(const MouseMoveEvent& handler, QObject* sender, const QMouseEvent* event)
{
    if (!handler)
        return;
    const TShiftState shift = shiftStateOf(event->modifiers(), event->buttons());
    const QPoint p = mousePointOf(event);
    guarded([&] { handler(sender, shift, p.x(), p.y()); });
}

} // namespace platform
