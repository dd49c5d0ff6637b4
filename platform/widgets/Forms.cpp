#include "platform/widgets/Forms.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace platform {

namespace {

TShiftState shiftStateOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    TShiftState state = 0;
    if (m & Qt::ShiftModifier)
        state |= ssShift;
    if (m & Qt::AltModifier)
        state |= ssAlt;
    if (m & Qt::ControlModifier)
        state |= ssCtrl;
    // The event of a modifier key itself tells the state after it, as the
    // framework does: pressing Shift gives ssShift, releasing it clears it.
    const bool press = event->type() == QEvent::KeyPress;
    // Overrides just the one flag, whatever modifiers() reported for it: with Shift and Ctrl set
    // the state is 1 | 4 = 5, and releasing Shift gives 5 & ~1 = 4.
    auto follow = [&](TShiftState flag) { state = press ? (state | flag) : (state & ~flag); };
    switch (event->key()) {
    case Qt::Key_Shift: follow(ssShift); break;
    case Qt::Key_Alt: follow(ssAlt); break;
    case Qt::Key_Control: follow(ssCtrl); break;
    default: break;
    }
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    if (buttons & Qt::LeftButton)
        state |= ssLeft;
    if (buttons & Qt::RightButton)
        state |= ssRight;
    if (buttons & Qt::MiddleButton)
        state |= ssMiddle;
    return state;
}

// Sees the key events of every widget before they are delivered. Qt offers
// one event to the receiver and then to its parents while they ignore it;
// the preview takes only the first offer.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> preview)
        : QObject(window), window_(window), preview_(std::move(preview))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt offers the same event object to the parent after a widget ignores it. A later event
        // may reuse the address, so the timestamp and the parent link must match too. When an edit
        // field ignores a key, its panel is recognised here as the second offer.
        const bool propagated = event == lastEvent_ && key->timestamp() == lastTimestamp_ && lastReceiver_
            && lastReceiver_->parentWidget() == widget;
        lastEvent_ = event;
        lastTimestamp_ = key->timestamp();
        lastReceiver_ = widget;
        if (propagated || widget->window() != window_)
            return false;
        return preview_(key);
    }

private:
    QWidget* window_;
    std::function<bool(QKeyEvent*)> preview_;
    const QEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
    QPointer<QWidget> lastReceiver_;
};

} // namespace

template <class Base>
FormBase<Base>::FormBase(QWidget* parent, Qt::WindowFlags flags) : Base(parent, flags)
{
    new KeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
}

template <class Base>
bool FormBase<Base>::previewKey(QKeyEvent* event)
{
    const KeyEvent& handler = event->type() == QEvent::KeyPress ? OnKeyDown : OnKeyUp;
    if (!handler)
        return false;
    int key = event->key();
    const TShiftState shift = shiftStateOf(event);
    // The handler changes a copy of the key code. Only 0 has an effect, which stops the event
    // before the focused control; another value is not written back. If the handler throws after
    // setting 0, the key is still consumed.
    guarded([&] { handler(this, key, shift); });
    return key == 0;
}

// Does nothing while OnPaint is already running, so a handler that calls refresh() does not
// recurse. The flag is still set while guarded() shows an error, which keeps a failing handler
// from running again beneath its own error box.
template <class Base>
void FormBase<Base>::runPaint()
{
    if (painting_ || !OnPaint)
        return;
    painting_ = true;
    // OnPaint may destroy the form; the flag is then no longer there to clear.
    const QPointer<QWidget> self(this);
    guarded([&] { OnPaint(this); });
    if (self)
        painting_ = false;
}

template <class Base>
void FormBase<Base>::refresh()
{
    this->update();
    runPaint();
}

template <class Base>
void FormBase<Base>::repaint()
{
    refresh();
}

template <class Base>
void FormBase<Base>::invalidate()
{
    this->update();
    if (paintPending_)
        return;
    paintPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before painting, so that an invalidate() made inside OnPaint queues another
            // run.
            paintPending_ = false;
            // A hidden window paints when it is shown.
            if (this->isVisible())
                runPaint();
        },
        Qt::QueuedConnection);
}

template <class Base>
int FormBase<Base>::clientWidth() const
{
    return this->width();
}

template <class Base>
int FormBase<Base>::clientHeight() const
{
    return this->height() - nonClientHeight();
}

template <class Base>
void FormBase<Base>::setWidth(int width)
{
    this->resize(width, this->height());
    sizeChanged();
}

template <class Base>
void FormBase<Base>::setHeight(int height)
{
    this->resize(this->width(), height);
    sizeChanged();
}

template <class Base>
void FormBase<Base>::setClientWidth(int width)
{
    setWidth(width);
}

template <class Base>
void FormBase<Base>::setClientHeight(int height)
{
    // Undoes the subtraction in clientHeight(): with a 22 pixel menu bar, 578 becomes an outer
    // height of 600. A main window then refits in sizeChanged(), so its content may override that
    // height.
    setHeight(height + nonClientHeight());
}

template <class Base>
void FormBase<Base>::setMinWidth(int width)
{
    minWidth_ = width;
    this->setMinimumWidth(width);
    sizeChanged();
}

template <class Base>
void FormBase<Base>::setMinHeight(int height)
{
    minHeight_ = height;
    this->setMinimumHeight(height);
    sizeChanged();
}

template <class Base>
void FormBase<Base>::showEvent(QShowEvent* event)
{
    Base::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; a
    // dialog the user has moved must not be centred again.
    if (event->spontaneous())
        return;
    aboutToShow();
    invalidate();
}

template <class Base>
void FormBase<Base>::hideEvent(QHideEvent* event)
{
    Base::hideEvent(event);
    // Minimising hides a window spontaneously (or not at all); only a hide
    // by code or a close counts.
    if (event->spontaneous() || this->isMinimized())
        return;
    dispatch(OnHide, this);
}

template <class Base>
void FormBase<Base>::resizeEvent(QResizeEvent* event)
{
    Base::resizeEvent(event);
    if (event->size() != event->oldSize())
        dispatch(OnResize, this);
}

// The template bodies are visible only in this file, so a form over another base class needs its
// own instantiation here to link.
template class FormBase<QMainWindow>;
template class FormBase<QDialog>;
template class FormBase<QWidget>;

// ---------------------------------------------------------------------------

namespace {

// Refits the main window whenever a child of its central widget moves,
// resizes, shows or hides.
class ContentWatcher : public QObject {
public:
    explicit ContentWatcher(MainWindowForm* form) : QObject(form), form_(form) { form->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded: {
            // A generated form gives the central widget its children before
            // it becomes the central widget, so watch the children of every
            // child of the form.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()
                && (watched == form_ || watched->parent() == form_ || watched == form_->content()))
                child->installEventFilter(this);
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (form_->content() && watched->parent() == form_->content())
                form_->fitToContent();
            break;
        default:
            break;
        }
        return false;
    }

private:
    MainWindowForm* form_;
};

} // namespace

MainWindowForm::MainWindowForm(QWidget* parent) : FormBase<QMainWindow>(parent)
{
    new ContentWatcher(this);
}

int MainWindowForm::nonClientHeight() const
{
    QWidget* bar = menuWidget();
    if (!bar || bar->isHidden())
        return 0;
    if (auto* menuBar = qobject_cast<QMenuBar*>(bar); menuBar && menuBar->isNativeMenuBar())
        return 0;
    return bar->sizeHint().height();
}

QWidget* MainWindowForm::content() const
{
    if (scroller_ && centralWidget() == scroller_)
        return scroller_->widget();
    return centralWidget();
}

void MainWindowForm::wrapContent()
{
    QWidget* client = centralWidget();
    if (!client || client == scroller_)
        return;
    if (!scroller_) {
        scroller_ = new QScrollArea(this);
        scroller_->setObjectName(QStringLiteral("ContentScroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setWidgetResizable(false);
    }
    takeCentralWidget();
    scroller_->setWidget(client);
    setCentralWidget(scroller_);
}

void MainWindowForm::fitToContent()
{
    if (fitting_)
        return;
    fitting_ = true;
    wrapContent();
    QWidget* client = content();
    int right = 0;
    int bottom = 0;
    bool any = false;
    if (client) {
        for (QObject* o : client->children()) {
            if (!o->isWidgetType())
                continue;
            auto* child = static_cast<QWidget*>(o);
            if (child->isWindow() || !child->isVisibleTo(client))
                continue;
            right = std::max(right, child->x() + child->width());
            bottom = std::max(bottom, child->y() + child->height());
            any = true;
        }
    }
    if (!any) {
        fitting_ = false;
        return;
    }
    int w = std::max(right, minWidth());
    int h = std::max(bottom + nonClientHeight(), minHeight());
    client->resize(w, h - nonClientHeight());

    // The window's frame is outside the area it may take.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QSize frame = frameGeometry().size() - geometry().size();
        const QSize room = screen->availableGeometry().size() - frame;
        const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const bool tooWide = w > room.width();
        const bool tooTall = h > room.height();
        if (tooTall)
            w += barWidth;
        if (tooWide)
            h += barWidth;
        w = std::min(w, room.width());
        h = std::min(h, room.height());
    }
    setMinimumSize(std::min(minWidth(), w), std::min(minHeight(), h));
    if (w != width() || h != height())
        resize(w, h);
    fitting_ = false;
}

void MainWindowForm::closeEvent(QCloseEvent* event)
{
    FormBase<QMainWindow>::closeEvent(event);
    // Quits explicitly, so the application ends even while other windows are open.
    if (event->isAccepted())
        QCoreApplication::quit();
}

// ---------------------------------------------------------------------------

DialogForm::DialogForm(QWidget* parent) : FormBase<QDialog>(parent) {}

ModalResult DialogForm::showModal()
{
    setResult(mrNone);
    const int result = exec();
    return result == mrNone ? mrCancel : result;
}

// QDialog's own reject() finishes with 0, the value of mrNone, so it is replaced to give 2.
void DialogForm::reject()
{
    done(mrCancel);
}

void DialogForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
            if (button->property("cancel").toBool() && button->isVisible() && button->isEnabled()) {
                // What the click runs decides whether the dialog closes; reject() is not called as
                // well.
                button->click();
                return;
            }
        }
        reject();
        return;
    }
    FormBase<QDialog>::keyPressEvent(event);
}

void DialogForm::aboutToShow()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // For an available area of 1920 by 1040 at 0,0 and a 400 by 300 frame, the top left becomes
    // 760,370. move() takes the frame's position, so the frame is centred, not the client area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// ---------------------------------------------------------------------------

WindowForm::WindowForm(QWidget* parent) : FormBase<QWidget>(parent, Qt::Window) {}

} // namespace platform
