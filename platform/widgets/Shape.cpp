/*
 * Draws a rectangle or a centred circle filled with the brush colour, repainting when a setter
 * changes a value, and passes mouse presses to OnMouseDown.
 */
#include "platform/widgets/Shape.h"

#include "platform/widgets/Canvas.h"
#include "platform/widgets/MouseInput.h"

#include <QPainter>

#include <algorithm>

namespace platform {

Shape::Shape(QWidget* parent) : QWidget(parent) {}

void Shape::setShapeType(int type)
{
    if (type == shapeType_)
        return;
    shapeType_ = type;
    update();
}

void Shape::setBrushColor(const QColor& colour)
{
    if (colour == brush_)
        return;
    brush_ = colour;
    update();
}

void Shape::setBrushColor(TColor colour)
{
    setBrushColor(toQColor(colour));
}

void Shape::setPenColor(const QColor& colour)
{
    if (colour == pen_)
        return;
    pen_ = colour;
    update();
}

void Shape::setPenColor(TColor colour)
{
    setPenColor(toQColor(colour));
}

void Shape::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    painter.setPen(QPen(pen_, 0));
    painter.setBrush(brush_);
    if (shapeType_ == Circle) {
        // A circle as wide as the shorter side, centred.
        const int side = std::min(width(), height());
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The outline reaches one pixel past the rectangle's size, hence side - 1: in a 20x10 box
        // the side is 10, and a 9x9 rectangle at (5, 0) covers pixels 5 to 14 across.
        painter.drawEllipse(QRect((width() - side) / 2, (height() - side) / 2, side - 1, side - 1));
    } else {
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
}

void Shape::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    deliverMouseButton(OnMouseDown, this, event);
}

} // namespace platform
