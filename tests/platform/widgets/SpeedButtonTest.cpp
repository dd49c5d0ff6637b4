/*
 * Checks how buttons that share a group index release each other, by user clicks and by setDown
 * from code. The table-driven tests build a row of four buttons, act on it, and compare the down
 * states as a string of digits. Clicks are logged apart from the states, because a click must run
 * OnClick even when nothing changes, while setDown must not run it at all. The remaining tests
 * cover separate parents, disabled buttons, buttons without a group and the order in which
 * properties are set.
 */
#include "platform/widgets/SpeedButton.h"

#include <QTest>

using platform::SpeedButton;

class SpeedButtonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void userClicksInAGroup_data();
    void userClicksInAGroup();
    void setDownFromCode_data();
    void setDownFromCode();
    void groupsAreSeparateByIndexAndParent();
    void downAndDisabled();
    void commandButtonNeverStaysDown();
    void takesNoFocus();
    void downSetBeforeGroupIndexStillApplies();

private:
    QStringList errors_;
};

namespace {

// Three buttons of group 1 and one of group 2 under one parent, each
// logging its clicks as its index.
struct Bar {
    // Declared first because the buttons are created as its children and are deleted along with
    // it.
    QWidget parent;
    SpeedButton* buttons[4];
    QList<int> clicks;

    explicit Bar(bool allowAllUp)
    {
        for (int i = 0; i < 4; ++i) {
            buttons[i] = new SpeedButton(&parent);
            buttons[i]->setGeometry(i * 24, 0, 23, 22);
            buttons[i]->setGroupIndex(i < 3 ? 1 : 2);
            // The handler captures this and the index, so the object must stay at its address
            // while the buttons can be clicked.
            buttons[i]->OnClick = [this, i](QObject* sender) {
                QCOMPARE(sender, buttons[i]);
                clicks.append(i);
            };
        }
        // Set on button 0 only, although the tests click button 1: the setting has to hold for the
        // whole group, not just for the button that received it.
        buttons[0]->setAllowAllUp(allowAllUp);
        // Group 2 has a single button, which can therefore be clicked up again whatever allowAllUp
        // says.
        buttons[3]->setAllowAllUp(true);
    }

    // One digit per button in index order, so "1001" means that buttons 0 and 3 are down.
    QString downs() const
    {
        QString s;
        for (SpeedButton* b : buttons)
            s += b->down() ? '1' : '0';
        return s;
    }

    void click(int i) { QTest::mouseClick(buttons[i], Qt::LeftButton); }
};

} // namespace

void SpeedButtonTest::initTestCase()
{
    platform::setErrorSink([this](const QString& message) { errors_.append(message); });
}

void SpeedButtonTest::userClicksInAGroup_data()
{
    QTest::addColumn<bool>("allowAllUp");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<QString>("downs");
    QTest::newRow("press one") << false << QList<int>{1} << "0100";
    QTest::newRow("press another releases the first") << false << QList<int>{1, 2} << "0010";
    QTest::newRow("down stays down") << false << QList<int>{1, 1} << "0100";
    // The first click puts button 1 down and the second lifts it, which leaves the group with no
    // button down. Without all-up the row above ends at "0100".
    QTest::newRow("all up allowed") << true << QList<int>{1, 1} << "0000";
    QTest::newRow("other group untouched") << false << QList<int>{3, 0} << "1001";
    QTest::newRow("other group toggles") << false << QList<int>{3, 3} << "0000";
}

void SpeedButtonTest::userClicksInAGroup()
{
    QFETCH(bool, allowAllUp);
    QFETCH(QList<int>, clicked);
    QFETCH(QString, downs);
    Bar bar(allowAllUp);
    for (int i : clicked)
        bar.click(i);
    QCOMPARE(bar.downs(), downs);
    // Every click runs OnClick, even one that leaves the button down.
    QCOMPARE(bar.clicks, clicked);
}

void SpeedButtonTest::setDownFromCode_data()
{
    QTest::addColumn<bool>("allowAllUp");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("downs");
    // Button 0 is down before.
    QTest::newRow("mate down releases") << false << 2 << true << "0010";
    QTest::newRow("same down") << false << 0 << true << "1000";
    QTest::newRow("release, all up allowed") << true << 0 << false << "0000";
    // Button 0 is the only one down in its group, so lifting it would leave none down and the call
    // has no effect.
    QTest::newRow("release refused without all up") << false << 0 << false << "1000";
    QTest::newRow("other group") << false << 3 << true << "1001";
}

void SpeedButtonTest::setDownFromCode()
{
    QFETCH(bool, allowAllUp);
    QFETCH(int, button);
    QFETCH(bool, down);
    QFETCH(QString, downs);
    Bar bar(allowAllUp);
    bar.buttons[0]->setDown(true);
    bar.buttons[button]->setDown(down);
    QCOMPARE(bar.downs(), downs);
    // Setting the state from code changes the buttons without running OnClick; only user clicks
    // are logged.
    QVERIFY(bar.clicks.isEmpty());
}

void SpeedButtonTest::groupsAreSeparateByIndexAndParent()
{
    // Both buttons use index 1 but have different parents, so neither releases the other.
    QWidget left;
    QWidget right;
    SpeedButton a(&left);
    SpeedButton b(&right);
    a.setGroupIndex(1);
    b.setGroupIndex(1);
    a.setDown(true);
    b.setDown(true);
    QVERIFY(a.down());
    QVERIFY(b.down());
}

void SpeedButtonTest::downAndDisabled()
{
    Bar bar(true);
    bar.buttons[1]->setEnabled(false);
    // Being disabled blocks the mouse but not setDown from code.
    bar.buttons[1]->setDown(true);
    QCOMPARE(bar.downs(), QString("0100"));
    QVERIFY(!bar.buttons[1]->isEnabled());
    bar.click(1); // a disabled button takes no click
    QCOMPARE(bar.downs(), QString("0100"));
    // It shows as down: it looks unlike its disabled up mate.
    bar.buttons[2]->setEnabled(false);
    // Both buttons are disabled and have the same size, so the down state is what must make the
    // images differ.
    QVERIFY(bar.buttons[1]->grab().toImage() != bar.buttons[2]->grab().toImage());
    bar.buttons[1]->setEnabled(true);
    QVERIFY(bar.buttons[1]->down());
    QVERIFY(bar.clicks.isEmpty());
}

void SpeedButtonTest::commandButtonNeverStaysDown()
{
    SpeedButton button;
    button.resize(23, 22);
    int clicks = 0;
    button.OnClick = [&](QObject*) { ++clicks; };
    // No group index is set here, so the request does not show in down().
    button.setDown(true);
    QVERIFY(!button.down());
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(!button.down());
    QCOMPARE(clicks, 2);
}

void SpeedButtonTest::takesNoFocus()
{
    SpeedButton button;
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

void SpeedButtonTest::downSetBeforeGroupIndexStillApplies()
{
    // A .ui may list `down` before `groupIndex`.
    QWidget parent;
    auto* a = new SpeedButton(&parent);
    auto* b = new SpeedButton(&parent);
    b->setGroupIndex(8);
    b->setDown(true);
    // Without a group this does not put the button down yet, but the request has to be remembered.
    // Joining group 8 on the next line applies it and releases b, which was down there.
    a->setDown(true);
    a->setGroupIndex(8);
    QVERIFY(a->down());
    QVERIFY(!b->down());
}

QTEST_MAIN(SpeedButtonTest)
#include "SpeedButtonTest.moc"
