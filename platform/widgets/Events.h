#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

// Handlers are plain functions bound by the forms to their member functions.
// A handler runs synchronously: when code sets a control's value, the
// control calls the handler before the setter returns, and an exception the
// handler raises propagates to that code. Only events that come from the
// user or the window system go through dispatch(), which stops exceptions.

using NotifyEvent = std::function<void(QObject* sender)>;

enum class MouseButton { Left, Right, Middle };

// The shift state of an event: keys held and mouse buttons pressed or held.
enum ShiftFlag : std::uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = std::uint8_t;

using MouseEvent = std::function<void(QObject* sender, MouseButton button, TShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(QObject* sender, TShiftState shift, int x, int y)>;
using KeyEvent = std::function<void(QObject* sender, int& key, TShiftState shift)>;
// mousePos is in the control's client coordinates; set handled to suppress the menu.
using ContextPopupEvent = std::function<void(QObject* sender, QPoint mousePos, bool& handled)>;

// Binds a member function of a form as a handler.
template <class Form>
NotifyEvent bind(Form* form, void (Form::*method)(QObject*))
{
    return [form, method](QObject* sender) { (form->*method)(sender); };
}

// Runs f and shows any exception that escapes it in the application's error
// box instead of letting it reach Qt. Returns false when f raised.
bool guarded(const std::function<void()>& f);

// Runs a handler (if set) for a user or window-system event, guarded.
void dispatch(const NotifyEvent& handler, QObject* sender);

// Shows an exception's message in the application's error box.
void showException(const std::exception& e);

// The error box. Tests install a sink to collect messages; the default sink
// shows a modal critical message box titled with the application's title.
using ErrorSink = std::function<void(const QString& message)>;
ErrorSink setErrorSink(ErrorSink sink);

// Every component carries an integer Tag that shared handlers read.
int tagOf(const QObject* object);
void setTag(QObject* object, int tag);

} // namespace platform
