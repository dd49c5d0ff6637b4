/*
 * Runs a whole editor inside a test, collecting its boxes in lists. Opening and saving queue the
 * dialog answers first and then call the form's command, which meets its dialogs during that call.
 */
#include "EditorFixture.h"

#include "platform/core/Messages.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/testing/ModalDriver.h"

#include <QFile>
#include <QTest>

EditorFixture::EditorFixture()
{
    // Set before the editor is built, so that reports during its construction are collected too.
    platform::setErrorSink([this](const QString& message) { errors << message; });
    platform::setMessageSink([this](const std::string& text) { messages << QString::fromStdString(text); });
    editor_ = std::make_unique<TEditor>();
}

// The editor goes first, while the sinks can still take what it reports; the sinks follow because
// they hold this pointer. Clearing leftover answers keeps them from the next test.
EditorFixture::~EditorFixture()
{
    editor_.reset();
    platform::testing::clearModalActions();
    platform::setErrorSink({});
    platform::setMessageSink({});
}

QString EditorFixture::path(const QString& name) const
{
    return dir_.filePath(name);
}

QString EditorFixture::writeFile(const QString& name, const std::vector<std::uint8_t>& bytes) const
{
    const QString full = path(name);
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(full));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return full;
}

// Takes a full path, unlike writeFile; a file that cannot be opened reads the same as an empty
// one.
std::vector<std::uint8_t> EditorFixture::readFile(const QString& name) const
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

void EditorFixture::open(const QString& file, int tag, const std::function<void()>& answers)
{
    QObject sender;
    platform::setTag(&sender, tag);
    platform::testing::chooseFile(file);
    if (answers)
        answers();
    form().FileOpen(&sender);
}

void EditorFixture::save(const QString& file, const std::function<void()>& answers)
{
    QObject sender;
    platform::testing::chooseFile(file);
    if (answers)
        answers();
    form().FileSave(&sender);
}
