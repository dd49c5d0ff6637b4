/*
 * Keeps exceptions thrown by event handlers out of Qt's event loop. dispatch() passes a set
 * handler to guarded(), which catches whatever it throws and hands it to showException(), and that
 * sends the text to one sink shared by the whole program. The sink is a modal message box until
 * setErrorSink() swaps it.
 */
#include "platform/widgets/Events.h"

#include <QApplication>
#include <QMessageBox>
#include <QVariant>

namespace platform {

namespace {

void defaultErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Qt would otherwise show a message that looks like markup as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

ErrorSink& errorSink()
{
    static ErrorSink sink = defaultErrorBox;
    return sink;
}

} // namespace

bool guarded(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        showException(e);
    } catch (...) {
        showException(std::runtime_error("Unknown error"));
    }
    return false;
}

void dispatch(const NotifyEvent& handler, QObject* sender)
{
    if (handler)
        guarded([&] { handler(sender); });
}

void showException(const std::exception& e)
{
    const QString message = QString::fromUtf8(e.what());
    // A failing error box must not throw back into Qt either.
    try {
        errorSink()(message);
    } catch (...) {
    }
}

ErrorSink setErrorSink(ErrorSink sink)
{
    ErrorSink previous = std::move(errorSink());
    // An empty sink brings the message box back, so showException() has a target to call.
    errorSink() = sink ? std::move(sink) : ErrorSink(defaultErrorBox);
    return previous;
}

int tagOf(const QObject* object)
{
    return object ? object->property("Tag").toInt() : 0;
}

void setTag(QObject* object, int tag)
{
    if (object)
        object->setProperty("Tag", tag);
}

} // namespace platform
