/*
 * Checks a push button that can close the dialog it sits in by giving it a modal result. The
 * dialog tests queue a click and then enter the dialog's own event loop, so the click lands while
 * the dialog is open. An exception from the click handler ends up in an error sink, which is
 * installed once and fills a list shared by the data rows.
 */
#include "platform/widgets/Button.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using platform::Button;

class ButtonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void modalResultClosesTheDialog_data();
    void modalResultClosesTheDialog();
    void noModalResultKeepsItOpen();
    void cancelIsAProperty();

private:
    QStringList errors_;
};

void ButtonTest::initTestCase()
{
    platform::setErrorSink([this](const QString& message) { errors_.append(message); });
}

void ButtonTest::modalResultClosesTheDialog_data()
{
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<bool>("handlerThrows");
    QTest::newRow("ok") << 1 << false;
    QTest::newRow("cancel") << 2 << false;
    QTest::newRow("no") << 7 << false;
    // The click chose the result before the handler failed.
    QTest::newRow("handler fails") << 1 << true;
}

void ButtonTest::modalResultClosesTheDialog()
{
    QFETCH(int, modalResult);
    QFETCH(bool, handlerThrows);
    // The rows share this list, so a message from an earlier row would be counted again.
    errors_.clear();
    QDialog dialog;
    auto* button = new Button(&dialog);
    button->setGeometry(10, 10, 80, 24);
    button->setModalResult(modalResult);
    int clicks = 0;
    button->OnClick = [&](QObject*) {
        ++clicks;
        QVERIFY(dialog.isVisible()); // OnClick runs before the dialog closes
        if (handlerThrows)
            throw std::runtime_error("failed");
    };
    // The zero timer fires only once exec() runs its event loop. A click made directly here would
    // come before the dialog is visible.
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    QCOMPARE(dialog.exec(), modalResult);
    QCOMPARE(clicks, 1);
    QCOMPARE(errors_.size(), handlerThrows ? 1 : 0);
}

void ButtonTest::noModalResultKeepsItOpen()
{
    QDialog dialog;
    auto* button = new Button(&dialog);
    button->setGeometry(10, 10, 80, 24);
    int clicks = 0;
    // Noted inside the timer, because by the time exec() returns the dialog is closed either way.
    bool openAfterClick = false;
    button->OnClick = [&](QObject*) { ++clicks; };
    QTimer::singleShot(0, button, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        openAfterClick = dialog.isVisible();
        // The button leaves the dialog open, so without this exec() would not return.
        dialog.done(5);
    });
    QCOMPARE(dialog.exec(), 5);
    QVERIFY(openAfterClick);
    QCOMPARE(clicks, 1);
}

void ButtonTest::cancelIsAProperty()
{
    Button button;
    QVERIFY(!button.property("cancel").toBool());
    button.setCancel(true);
    QVERIFY(button.property("cancel").toBool());
    // setProperty returns true only for a property the class declares, so this also proves the
    // declaration.
    QVERIFY(button.setProperty("modalResult", 2));
    QCOMPARE(button.modalResult(), 2);
}

QTEST_MAIN(ButtonTest)
#include "ButtonTest.moc"
