/*
 * Keeps cursors by integer id in one table shared by the whole process, and stores on each widget,
 * as a dynamic property, the id it was last given.
 */
#include "platform/widgets/Cursors.h"

#include <QCursor>
#include <QMap>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr char kCursorProperty[] = "platformCursor";

QMap<int, QCursor>& table()
{
    // Built on the first call, because a QCursor needs the QGuiApplication, which does not exist
    // during static initialisation.
    static QMap<int, QCursor> cursors{{crCross, QCursor(Qt::CrossCursor)}};
    return cursors;
}

} // namespace

void registerCursor(int id, const QString& imageResource, QPoint hotSpot)
{
    const QPixmap image(imageResource);
    table()[id] = image.isNull() ? QCursor(Qt::CrossCursor) : QCursor(image, hotSpot.x(), hotSpot.y());
}

QCursor cursorOf(int id)
{
    return table().value(id, QCursor(Qt::ArrowCursor));
}

void setControlCursor(QWidget* control, int id)
{
    if (!control)
        return;
    control->setProperty(kCursorProperty, id);
    if (id == crDefault)
        control->unsetCursor();
    else
        control->setCursor(cursorOf(id));
}

int controlCursor(const QWidget* control)
{
    // A property never set reads as an invalid QVariant, and toInt() turns that into 0, which is
    // crDefault.
    return control ? control->property(kCursorProperty).toInt() : crDefault;
}

} // namespace platform
