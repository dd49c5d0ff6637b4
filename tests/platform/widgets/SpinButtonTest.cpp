/*
 * Clicks and holds the two arrows of a spin button and counts which handler runs. The layout cases
 * aim at a point in the whole widget and look up the arrow lying there, so they check placement
 * and handler together. The other tests reach the arrows directly through upButton() and
 * downButton().
 */
#include "platform/widgets/SpinButton.h"

#include <QTest>
#include <QToolButton>

using platform::SpinButton;

class SpinButtonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void arrowsRunTheirOwnHandler_data();
    void arrowsRunTheirOwnHandler();
    void holdingRepeats();
    void takesNoFocus();

private:
    QStringList errors_;
};

void SpinButtonTest::initTestCase()
{
    platform::setErrorSink([this](const QString& message) { errors_.append(message); });
}

void SpinButtonTest::arrowsRunTheirOwnHandler_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("handler");
    // 40 x 40 buttons: arrows split the square in halves.
    QTest::newRow("vertical, top") << false << QPoint(20, 5) << "up";
    QTest::newRow("vertical, bottom") << false << QPoint(20, 35) << "down";
    // Left moves an image left (up click), right moves it right.
    QTest::newRow("horizontal, left") << true << QPoint(5, 20) << "up";
    QTest::newRow("horizontal, right") << true << QPoint(35, 20) << "down";
}

void SpinButtonTest::arrowsRunTheirOwnHandler()
{
    QFETCH(bool, horizontal);
    QFETCH(QPoint, at);
    QFETCH(QString, handler);
    QWidget window;
    auto* spin = new SpinButton(&window);
    spin->setHorizontal(horizontal);
    spin->setGeometry(0, 0, 40, 40);
    // The arrows are child widgets, so reading tag 3 from the sender shows that the handlers
    // receive the spin button itself, not the arrow.
    platform::setTag(spin, 3);
    window.show();
    QStringList calls;
    spin->OnUpClick = [&](QObject* sender) { calls << QString("up %1").arg(platform::tagOf(sender)); };
    spin->OnDownClick = [&](QObject* sender) { calls << QString("down %1").arg(platform::tagOf(sender)); };
    QWidget* target = spin->childAt(at);
    QVERIFY(target);
    // The event goes to the arrow, so the point has to be translated from spin button to arrow
    // coordinates.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(spin, at));
    QCOMPARE(calls, QStringList{handler + " 3"});
}

void SpinButtonTest::holdingRepeats()
{
    SpinButton spin;
    spin.resize(20, 40);
    // Short times let three clicks arrive well within the two-second limit.
    spin.upButton()->setAutoRepeatDelay(50);
    spin.upButton()->setAutoRepeatInterval(20);
    int ups = 0;
    spin.OnUpClick = [&](QObject*) { ++ups; };
    QTest::mousePress(spin.upButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ups >= 3, 2000);
    QTest::mouseRelease(spin.upButton(), Qt::LeftButton);
    const int held = ups;
    QTest::qWait(100);
    // After the release the count may grow by one at most; a repeat still running at 20 ms would
    // add about five in this wait.
    QVERIFY(ups <= held + 1);
}

void SpinButtonTest::takesNoFocus()
{
    SpinButton spin;
    // Neither the widget nor its arrows may take the focus, so clicking them leaves it where it
    // was.
    QCOMPARE(spin.focusPolicy(), Qt::NoFocus);
    QCOMPARE(spin.upButton()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(spin.downButton()->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(SpinButtonTest)
#include "SpinButtonTest.moc"
