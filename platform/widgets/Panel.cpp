/*
 * Paints up to two nested bevels and a centred caption, and keeps the contents margins as wide as
 * the bevels. The bevel setters store a value and go through bevelsChanged, which updates the
 * margins and schedules a repaint. Painting passes one rectangle through both drawBevel calls, so
 * the inner bevel and the caption land inside what was drawn before. Size changes go on to
 * OnResize.
 */
#include "platform/widgets/Panel.h"

#include <QPainter>

namespace platform {

namespace {

// A value outside the enum counts as no bevel: nothing is drawn and no margin is kept.
bool isBevel(int bevel)
{
    return bevel == Panel::bvLowered || bevel == Panel::bvRaised;
}

// Draws `width` nested one-pixel frames, light top-left and dark
// bottom-right for a raised bevel, the other way round for a lowered one,
// and shrinks rect by the bevel.
void drawBevel(QPainter& painter, QRect& rect, int bevel, int width, const QPalette& palette)
{
    if (!isBevel(bevel))
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == Panel::bvRaised ? light : dark;
    const QColor bottomRight = bevel == Panel::bvRaised ? dark : light;
    // The size test stops a bevel too wide for the panel: at width 3, a 4x4 rectangle shrinks to
    // 2x2, then to 0x0, and the third frame is skipped.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
        painter.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
        painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
        painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

} // namespace

Panel::Panel(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    bevelsChanged();
}

void Panel::setBevelOuter(int bevel)
{
    outer_ = bevel;
    bevelsChanged();
}

void Panel::setBevelInner(int bevel)
{
    inner_ = bevel;
    bevelsChanged();
}

void Panel::setBevelWidth(int width)
{
    width_ = qMax(0, width);
    bevelsChanged();
}

void Panel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

int Panel::bevelsWidth() const
{
    // Raised outside and lowered inside at width 2 give 4.
    return (isBevel(outer_) ? width_ : 0) + (isBevel(inner_) ? width_ : 0);
}

void Panel::bevelsChanged()
{
    const int b = bevelsWidth();
    setContentsMargins(b, b, b, b);
    update();
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    QRect rect = this->rect();
    drawBevel(painter, rect, outer_, width_, palette());
    drawBevel(painter, rect, inner_, width_, palette());
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

void Panel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    dispatch(OnResize, this);
}

} // namespace platform
