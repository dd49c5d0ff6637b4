#include "platform/widgets/testing/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <exception>

namespace platform::testing {

namespace {

constexpr int kPollMs = 1;

// Outside a running test function there is nothing to mark as failed, so the message is only
// logged. Neither branch leaves the caller, which has to return by itself.
void fail(const QString& message)
{
    const QByteArray text = ("modal driver: " + message).toLocal8Bit();
    if (QTest::currentTestFunction())
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    else
        qCritical("%s", text.constData());
}

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

void closeOne(QWidget* w)
{
    // reject() lets a dialog's exec() return as cancelled. close() is for windows that are no
    // dialogs and for dialogs still visible afterwards.
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    if (w->isVisible())
        w->close();
}

// Closes w and whatever modal windows it opened on top of it.
void forceClose(const QPointer<QWidget>& w)
{
    // The active modal window is the topmost one, so with a message box over w the first pass
    // closes the box and the second closes w. The limit ends the loop if a window refuses to
    // close.
    for (int i = 0; i < 16 && w && w->isVisible(); ++i) {
        QWidget* top = QApplication::activeModalWidget();
        closeOne(top ? top : w.data());
    }
}

struct Pending {
    ModalAction action;
    int timeoutMs;
};

// The answer's time-out is used twice: once for the window to appear and, counted anew from since,
// for it to close. A destroyed window makes the pointer null and counts as closed.
struct Watch {
    QPointer<QWidget> window;
    QElapsedTimer since;
    int timeoutMs;
};

// One poller serves the queue head by head; it also watches the windows it
// answered until they close.
class Driver : public QObject {
public:
    static Driver& instance()
    {
        // The application owns the driver. When it is destroyed the pointer becomes null, and a
        // later application gets a new driver.
        static QPointer<Driver> driver;
        if (!driver)
            driver = new Driver(QCoreApplication::instance());
        return *driver;
    }

    void enqueue(ModalAction action, int timeoutMs)
    {
        // Only the front answer's clock runs. One queued behind others starts waiting when it
        // reaches the front, so its time-out does not include theirs.
        const bool wasEmpty = queue_.empty();
        queue_.push_back({std::move(action), timeoutMs});
        if (wasEmpty)
            startHead();
        if (!timer_.isActive())
            timer_.start();
    }

    int pending() const { return static_cast<int>(queue_.size()); }
    // Windows already answered stay watched; the timer stops itself in poll once nothing is left.
    void clear() { queue_.clear(); }

private:
    explicit Driver(QObject* parent) : QObject(parent)
    {
        timer_.setInterval(kPollMs);
        connect(&timer_, &QTimer::timeout, this, &Driver::poll);
    }

    // Remembers the modal window already open at this moment, so that it is not mistaken for the
    // one the front answer waits for.
    void startHead()
    {
        before_ = QApplication::activeModalWidget();
        waiting_.start();
    }

    void poll()
    {
        for (auto it = watches_.begin(); it != watches_.end();) {
            if (!it->window || !it->window->isVisible()) {
                it = watches_.erase(it);
            } else if (it->since.elapsed() > it->timeoutMs) {
                // The entry goes before the window is closed, because closing can run handlers
                // that reach this list again.
                QPointer<QWidget> w = it->window;
                it = watches_.erase(it);
                fail(QStringLiteral("%1 is still open after its answer; closing it").arg(describe(w)));
                forceClose(w);
                return; // the list may have changed meanwhile
            } else {
                ++it;
            }
        }
        if (queue_.empty()) {
            if (watches_.empty())
                timer_.stop();
            return;
        }
        // A window that closed and shows again is a new modal window.
        if (before_ && !before_->isVisible())
            before_ = nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        // If window A was open when the wait began, before_ is A and is passed over; B opening on
        // top of it differs and takes the answer.
        if (modal && modal != before_ && modal->isVisible()) {
            Pending head = std::move(queue_.front());
            queue_.pop_front();
            watches_.push_back({modal, {}, head.timeoutMs});
            watches_.back().since.start();
            // The window being answered becomes before_ for the next answer, which thus waits for
            // another window.
            if (!queue_.empty())
                startHead();
            // Outside this tick, so that a modal window the action opens is
            // served by the next answer.
            QPointer<QWidget> target = modal;
            QTimer::singleShot(0, this, [target, action = std::move(head.action)] {
                if (!target)
                    return;
                // An exception must not travel through Qt's event loop, so it becomes a test
                // failure here. The window stays watched and is closed after its time-out.
                try {
                    action(target);
                } catch (const std::exception& e) {
                    fail(QStringLiteral("an action raised: %1").arg(QString::fromUtf8(e.what())));
                }
            });
            return;
        }
        if (waiting_.elapsed() > queue_.front().timeoutMs) {
            // Read before the pop destroys the entry. The next answer then begins its own full
            // wait.
            const int ms = queue_.front().timeoutMs;
            queue_.pop_front();
            if (!queue_.empty())
                startHead();
            fail(QStringLiteral("no modal window appeared within %1 ms").arg(ms));
        }
    }

    QTimer timer_;
    std::deque<Pending> queue_;
    std::vector<Watch> watches_;
    QPointer<QWidget> before_;
    QElapsedTimer waiting_;
};

QString withoutAccessKeys(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

void onNextModal(ModalAction action, int timeoutMs)
{
    Driver::instance().enqueue(std::move(action), timeoutMs);
}

bool clickButton(QWidget* modal, const QString& text)
{
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
        // The caption must match exactly once the marks are gone, so "&Yes" matches "Yes". The
        // function returns right after the click, which may have closed the window.
        if (b->isVisible() && b->isEnabled() && withoutAccessKeys(b->text()) == text) {
            b->click();
            return true;
        }
    }
    fail(QStringLiteral("%1 has no button \"%2\"").arg(describe(modal), text));
    return false;
}

bool clickButtonWithResult(QWidget* modal, ModalResult result)
{
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
        const QVariant r = b->property("modalResult");
        // A button without the property would give 0 from toInt(), so isValid() keeps it from
        // matching a result of 0.
        if (r.isValid() && r.toInt() == result && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    fail(QStringLiteral("%1 has no button with modal result %2").arg(describe(modal)).arg(result));
    return false;
}

void pressKey(QWidget* modal, int key)
{
    // A window without a focused control gets the key itself.
    QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

void answerWithButton(const QString& text, int timeoutMs)
{
    // The text is captured by value, as the action runs after this call has returned.
    onNextModal([text](QWidget* modal) { clickButton(modal, text); }, timeoutMs);
}

void answerWithResult(ModalResult result, int timeoutMs)
{
    onNextModal([result](QWidget* modal) { clickButtonWithResult(modal, result); }, timeoutMs);
}

void pressEscape(int timeoutMs)
{
    onNextModal([](QWidget* modal) { pressKey(modal, Qt::Key_Escape); }, timeoutMs);
}

void pressEnter(int timeoutMs)
{
    onNextModal([](QWidget* modal) { pressKey(modal, Qt::Key_Return); }, timeoutMs);
}

void chooseFile(const QString& path, int timeoutMs)
{
    onNextModal(
        [path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!edit) {
                fail(QStringLiteral("%1 is no file dialog").arg(describe(modal)));
                return;
            }
            edit->setText(path);
            // accept() is protected in QFileDialog, hence the cast; being virtual, it still runs
            // the file dialog's version, which takes up the path.
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
        },
        timeoutMs);
}

void cancelFileDialog(int timeoutMs)
{
    onNextModal(
        [](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                fail(QStringLiteral("%1 is no file dialog").arg(describe(modal)));
                return;
            }
            dialog->reject();
        },
        timeoutMs);
}

int pendingModalActions()
{
    // An answer leaves the count as soon as its window is found, even before its action has run.
    return Driver::instance().pending();
}

void clearModalActions()
{
    Driver::instance().clear();
}

} // namespace platform::testing
