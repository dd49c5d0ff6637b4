#include "platform/widgets/Application.h"

#include "platform/core/Messages.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Events.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

namespace platform {

namespace {

// The application's error box: the exception's text as it stands, under the
// application's title, with the error icon and one OK button. Exceptions
// whose text contains '<' must not turn into rich text.
void errorBox(const QString& message)
{
    messageBox(message, applicationTitle(), mtError, mbOK);
}

} // namespace

void initializeApplication(const QString& iconResource)
{
    // The display name stays unset: Qt appends one that is set to every
    // window title, and the titles are the program's own.
    QApplication::setApplicationName(QStringLiteral("Brindle"));
    if (!iconResource.isEmpty() && QFileInfo::exists(iconResource))
        QApplication::setWindowIcon(QIcon(iconResource));
    setMessageSink([](const std::string& text) { showPlainMessage(QString::fromStdString(text)); });
    setErrorSink(errorBox);
}

QString applicationTitle()
{
    const QString title = QApplication::applicationDisplayName();
    return title.isEmpty() ? QStringLiteral("Brindle") : title;
}

void processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void showPlainMessage(const QString& text)
{
    messageBox(text, applicationTitle(), mtCustom, mbOK);
}

} // namespace platform
