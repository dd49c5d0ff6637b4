/*
 * Sizes the contents widget to the larger of its visible children's reach and the ranges set from
 * code. An event filter on the contents and its direct children notices children added, removed,
 * moved, resized, shown or hidden and calls updateContents, which resizes the contents when the
 * computed size differs. Setters that need the bars right at once go through settle.
 */
#include "platform/widgets/ScrollBox.h"

#include <QChildEvent>
#include <QScrollBar>

#include <algorithm>

namespace platform {

ScrollBox::ScrollBox(QWidget* parent)
    : QScrollArea(parent)
{
    QScrollArea::setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(new QWidget);
}

void ScrollBox::setWidget(QWidget* contents)
{
    QScrollArea::setWidgetResizable(false);
    QScrollArea::setWidget(contents);
    if (!contents)
        return;
    watch(contents);
    // Children already present send no ChildAdded, so they are watched here; later ones are picked
    // up in eventFilter.
    for (QObject* child : contents->children())
        watch(child);
    updateContents();
}

void ScrollBox::watch(QObject* object)
{
    if (object->isWidgetType())
        object->installEventFilter(this);
}

bool ScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* contents = widget();
    if (contents && watched == contents) {
        if (event->type() == QEvent::ChildAdded) {
            watch(static_cast<QChildEvent*>(event)->child());
            updateContents();
        } else if (event->type() == QEvent::ChildRemoved) {
            updateContents();
        }
    } else if (contents && watched->parent() == contents) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            updateContents();
            break;
        default:
            break;
        }
    }
    // QScrollArea filters its widget's events itself to keep the bars in step, so the call must go
    // on to it.
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBox::showEvent(QShowEvent* event)
{
    updateContents();
    QScrollArea::showEvent(event);
}

QSize ScrollBox::contentsSize() const
{
    int w = horzRange_;
    int h = vertRange_;
    if (QWidget* contents = widget()) {
        // Hidden children do not count; childrenRect leaves them out.
        const QRect reach = contents->childrenRect();
        if (!reach.isEmpty()) {
            // A child at x 30 and 50 wide reaches 80, which wins over a range of 60 but not over
            // 100.
            w = std::max(w, reach.x() + reach.width());
            h = std::max(h, reach.y() + reach.height());
        }
    }
    return {std::max(w, 0), std::max(h, 0)};
}

void ScrollBox::updateContents()
{
    QWidget* contents = widget();
    if (!contents || updating_)
        return;
    // Resizing the contents can send child events back through eventFilter; the flag ends that
    // recursion.
    updating_ = true;
    const QSize size = contentsSize();
    if (contents->size() != size)
        contents->resize(size);
    updating_ = false;
}

void ScrollBox::settle()
{
    updateContents();
    // Qt would lay out the bars (showing an as-needed one shortens the view)
    // and set their ranges only at the next pass of the event loop.
    QEvent layoutRequest(QEvent::LayoutRequest);
    QScrollArea::event(&layoutRequest);
}

void ScrollBox::setHorzScrollBarVisible(bool visible)
{
    horzVisible_ = visible;
    setHorizontalScrollBarPolicy(visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Going back to the left edge keeps part of the contents from staying out of view behind a
    // hidden bar.
    if (!visible)
        horizontalScrollBar()->setValue(0);
    settle();
}

int ScrollBox::horzScrollBarSize() const
{
    return horizontalScrollBar()->sizeHint().height();
}

void ScrollBox::setHorzRange(int range)
{
    horzRange_ = std::max(range, 0);
    settle();
}

void ScrollBox::setVertRange(int range)
{
    vertRange_ = std::max(range, 0);
    settle();
}

int ScrollBox::horzPosition() const
{
    return horizontalScrollBar()->value();
}

int ScrollBox::vertPosition() const
{
    return verticalScrollBar()->value();
}

void ScrollBox::setVertPosition(int position)
{
    // The bar clamps to its current maximum, so an outdated one would stop the scroll short after
    // the contents grew.
    settle();
    verticalScrollBar()->setValue(position);
}

} // namespace platform
