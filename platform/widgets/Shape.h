#pragma once

#include "platform/core/Colour.h"
#include "platform/widgets/Events.h"

#include <QColor>
#include <QWidget>

namespace platform {

// A filled rectangle or circle with a 1-pixel outline: the palette's
// current-colour swatch and the pen-size buttons.
class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int shapeType READ shapeType WRITE setShapeType)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)

public:
    enum ShapeType { Rectangle = 0, Circle = 1 };

    explicit Shape(QWidget* parent = nullptr);

    int shapeType() const { return shapeType_; }
    void setShapeType(int type);

    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& colour);
    void setBrushColor(TColor colour);
    // Without these, Qt::black would convert to the colour value 2.
    void setBrushColor(Qt::GlobalColor colour) { setBrushColor(QColor(colour)); }

    QColor penColor() const { return pen_; }
    void setPenColor(const QColor& colour);
    void setPenColor(TColor colour);
    void setPenColor(Qt::GlobalColor colour) { setPenColor(QColor(colour)); }

    // Any button.
    MouseEvent OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int shapeType_ = Rectangle;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
};

} // namespace platform
