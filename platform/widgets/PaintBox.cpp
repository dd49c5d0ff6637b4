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
    // paintEvent covers all it is asked to paint: nothing below needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    if (onScreenOnly_)
        paintDuePart(rect());
    return image_;
}

void PaintBox::setPaintsOnScreenPartOnly(bool onScreenOnly)
{
    onScreenOnly_ = onScreenOnly;
    markDue();
}

void PaintBox::markDue()
{
    paintDue_ = true;
    due_ = onScreenOnly_ ? QRegion(rect()) : QRegion();
}

void PaintBox::paintDuePart(const QRect& area)
{
    if (painting_)
        return;
    const QRect part = (due_ & area).boundingRect();
    if (part.isEmpty())
        return;
    runOnPaint(part);
    due_ -= part;
    paintDue_ = !due_.isEmpty();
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
    markDue();
    update();
}

void PaintBox::runOnPaint(const QRect& clip)
{
    paintDue_ = false;
    // As the framework sets the canvas up for each paint.
    canvas_.setBrushColor(fromQColor(background()));
    canvas_.setFont(font());
    const QRect previousClip = canvas_.clipRect();
    if (!clip.isNull())
        canvas_.setClipRect(clip);
    painting_ = true;
    dispatch(OnPaint, this);
    painting_ = false;
    canvas_.setClipRect(previousClip);
}

void PaintBox::invalidate()
{
    markDue();
    update();
}

void PaintBox::repaint()
{
    syncImageSize();
    markDue();
    if (!isVisible())
        return;
    if (onScreenOnly_)
        paintDuePart(visibleRegion().boundingRect());
    else
        runOnPaint();
    update();
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    syncImageSize();
    if (onScreenOnly_) {
        paintDuePart(event->rect());
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
        return;
    }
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
        markDue();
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
