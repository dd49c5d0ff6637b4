#pragma once

#include <QPoint>
#include <QString>

class QCursor;
class QWidget;

namespace platform {

// The screen's cursor table: cursors by integer id, as controls take them.
constexpr int crDefault = 0;
constexpr int crCross = -3;

// Registers (or replaces) the cursor `id` made from an image resource with
// its hot spot. A missing or unreadable image gives a cross-hair instead.
void registerCursor(int id, const QString& imageResource, QPoint hotSpot);

// The cursor of an id; an id never registered gives the default arrow.
QCursor cursorOf(int id);

// Gives a control the cursor `id` (crDefault: the control's default).
void setControlCursor(QWidget* control, int id);
// The id last given to the control, crDefault when none.
int controlCursor(const QWidget* control);

} // namespace platform
