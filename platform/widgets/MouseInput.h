#pragma once

#include "platform/widgets/Events.h"

#include <QMouseEvent>

#include <optional>

namespace platform {

// The shift state of an event from Qt's modifiers and the buttons pressed or
// held.
TShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// Our button for Qt's; none for the buttons the framework does not know.
std::optional<MouseButton> mouseButtonOf(Qt::MouseButton button);

// The event's position in the receiving control's pixels. While a button is
// held this may lie outside the control.
QPoint mousePointOf(const QMouseEvent* event);

// Runs a mouse-down or mouse-up handler for a Qt press or release, guarded.
// `extra` adds flags to the shift state (ssDouble for a double click).
void deliverMouseButton(const MouseEvent& handler, QObject* sender, const QMouseEvent* event,
                        TShiftState extra = 0);

// Runs a mouse-move handler, guarded.
void deliverMouseMove(const MouseMoveEvent& handler, QObject* sender, const QMouseEvent* event);

} // namespace platform
