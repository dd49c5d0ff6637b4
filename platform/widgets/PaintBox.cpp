#include "platform/widgets/PaintBox.h"

#include "platform/widgets/MouseInput.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace platform {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent), canvas_(&image_)
{
    // Moves without a button held reach the handlers too (the zoom box shows
    // the coordinates under the mouse).
    setMouseTracking(true);
    canvas_.setOwnerHooks([this] { syncImageSize(); },
                          [this](const QRect& area) {
                              // OnPaint's drawing is shown when it returns.
                              if (!painting_)
                                  update(area);
                          });
}

Canvas* PaintBox::canvas()
{
    return &canvas_;
}

const QImage& PaintBox::image()
{
    syncImageSize();
    return image_;
}

QColor PaintBox::background() const
{
    return palette().color(backgroundRole());
}

// The image follows the box's size even while the box is hidden: Qt holds
// back resize events until a widget is shown, but the program draws on boxes
// it has just sized.
void PaintBox::syncImageSize()
{
    if (image_.size() == size())
        return;
    QImage next;
    if (!size().isEmpty()) {
        next = QImage(size(), QImage::Format_RGB32);
        next.fill(background());
        const int w = std::min(next.width(), image_.width());
        const int h = std::min(next.height(), image_.height());
        for (int y = 0; y < h; ++y)
            std::memcpy(next.scanLine(y), image_.constScanLine(y), std::size_t(w) * sizeof(QRgb));
    }
    image_ = std::move(next);
    paintDue_ = true;
    update();
}

void PaintBox::runOnPaint()
{
    paintDue_ = false;
    // As the framework sets the canvas up for each paint.
    canvas_.setBrushColor(fromQColor(background()));
    canvas_.setFont(font());
    painting_ = true;
    dispatch(OnPaint, this);
    painting_ = false;
}

void PaintBox::invalidate()
{
    paintDue_ = true;
    update();
}

void PaintBox::repaint()
{
    syncImageSize();
    if (!isVisible()) {
        paintDue_ = true;
        return;
    }
    runOnPaint();
    update();
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    syncImageSize();
    bool painted = false;
    if (paintDue_) {
        runOnPaint();
        painted = true;
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
    if (painted && event->rect() != rect())
        update();
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    syncImageSize();
    QWidget::resizeEvent(event);
}

void PaintBox::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        paintDue_ = true;
    QWidget::showEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    deliverMouseButton(OnMouseDown, this, event);
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    deliverMouseButton(OnMouseDown, this, event, ssDouble);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    deliverMouseMove(OnMouseMove, this, event);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    deliverMouseButton(OnMouseUp, this, event);
}

} // namespace platform
