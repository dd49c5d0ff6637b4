#pragma once

#include <QString>

namespace platform {

// Makes the running QApplication the editor's application object: its
// display name ("Brindle", the title of message boxes), its window icon when
// the resource exists, a plain message box behind platform::ShowMessage and
// a plain-text error box behind the exception handler of dispatch().
// Call once, after the QApplication is constructed.
void initializeApplication(const QString& iconResource = QStringLiteral(":/icons/brindle.png"));

// The application's title, as message boxes show it.
QString applicationTitle();

// Lets the application process the events that are pending, once.
void processMessages();

// The plain message box: the text as it stands, the application's title and
// one OK button. Modal; returns when the user closes it.
void showPlainMessage(const QString& text);

} // namespace platform
