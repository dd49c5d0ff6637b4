/*
 * Fixes when CheckBox and RadioButton run OnClick, for changes made from code as well as by the
 * user. The handler runs inside the setter, after the state has changed, so an exception in it
 * comes out of setChecked. After a user's click there is no such caller, and the message goes to
 * the error sink that initTestCase installs before the tests run.
 */
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/RadioButton.h"

#include <QTest>

#include <stdexcept>

using platform::CheckBox;
using platform::RadioButton;

class CheckBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void codeSetRunsOnClickOnChange_data();
    void codeSetRunsOnClickOnChange();
    void userClickRunsOnClickOnce();
    void handlerRunsBeforeSetterReturnsAndMayNest();
    void handlerExceptionReachesCodeSetter();
    void userHandlerExceptionGoesToErrorBox();
    void radioRunsOnClickWhenItBecomesChecked();
    void radioCanBeUncheckedFromCode();

private:
    // Messages received by the error sink. It is kept between tests, so a test that compares it
    // clears it first.
    QStringList errors_;
};

void CheckBoxTest::initTestCase()
{
    platform::setErrorSink([this](const QString& message) { errors_.append(message); });
}

void CheckBoxTest::codeSetRunsOnClickOnChange_data()
{
    QTest::addColumn<QList<bool>>("sets");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");
    // A box starts unchecked, so setting it to false is no change and runs nothing.
    QTest::newRow("unchanged") << QList<bool>{false} << 0 << false << false;
    QTest::newRow("on") << QList<bool>{true} << 1 << false << false;
    // The second true repeats the state, so only the first and the last call count: 2.
    QTest::newRow("on, on, off") << QList<bool>{true, true, false} << 2 << false << false;
    // Hidden and disabled boxes cannot be clicked, but setting them from code runs the handler all
    // the same.
    QTest::newRow("hidden box") << QList<bool>{true, false} << 2 << true << false;
    QTest::newRow("disabled box") << QList<bool>{true, false} << 2 << false << true;
}

void CheckBoxTest::codeSetRunsOnClickOnChange()
{
    QFETCH(QList<bool>, sets);
    QFETCH(int, clicks);
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    QWidget window;
    auto* box = new CheckBox(&window);
    window.show();
    box->setVisible(!hidden);
    box->setEnabled(!disabled);
    int calls = 0;
    box->OnClick = [&](QObject* sender) {
        QCOMPARE(sender, box);
        ++calls;
    };
    for (bool on : sets)
        box->setChecked(on);
    QCOMPARE(calls, clicks);
    QCOMPARE(box->checked(), sets.last());
}

void CheckBoxTest::userClickRunsOnClickOnce()
{
    CheckBox box;
    box.resize(100, 20);
    QList<bool> seen;
    // Reading the state inside the handler shows that it has already changed when OnClick runs.
    box.OnClick = [&](QObject*) { seen.append(box.checked()); };
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    QTest::keyClick(&box, Qt::Key_Space);
    QCOMPARE(seen, (QList<bool>{true, false, true}));
}

void CheckBoxTest::handlerRunsBeforeSetterReturnsAndMayNest()
{
    // The colour-lock inversion sets a box from inside another's handler.
    CheckBox a;
    CheckBox b;
    QStringList order;
    a.OnClick = [&](QObject*) {
        order << "a";
        // This runs the handler of b to its end before a's own handler goes on, so "b" lands
        // between "a" and "a done". If calls were queued instead, "returned" would come first.
        b.setChecked(!b.checked());
        order << "a done";
    };
    b.OnClick = [&](QObject*) { order << "b"; };
    a.setChecked(true);
    order << "returned";
    QCOMPARE(order, (QStringList{"a", "b", "a done", "returned"}));
    QVERIFY(b.checked());
}

void CheckBoxTest::handlerExceptionReachesCodeSetter()
{
    CheckBox box;
    box.OnClick = [](QObject*) { throw std::runtime_error("boom"); };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, box.setChecked(true));
    // The state is set before the handler runs and is not taken back when it throws.
    QVERIFY(box.checked());
}

void CheckBoxTest::userHandlerExceptionGoesToErrorBox()
{
    errors_.clear();
    CheckBox box;
    box.resize(100, 20);
    box.OnClick = [](QObject*) { throw std::runtime_error("Scan line index out of range"); };
    // The click returns normally: the exception is caught on the way and only its text reaches the
    // sink.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    QCOMPARE(errors_, QStringList{"Scan line index out of range"});
    QVERIFY(box.checked());
}

void CheckBoxTest::radioRunsOnClickWhenItBecomesChecked()
{
    QWidget parent;
    auto* a = new RadioButton(&parent);
    auto* b = new RadioButton(&parent);
    a->setGeometry(0, 0, 100, 20);
    b->setGeometry(0, 20, 100, 20);
    QStringList clicks;
    a->OnClick = [&](QObject*) { clicks << "a"; };
    b->OnClick = [&](QObject*) { clicks << "b"; };

    // Traced: a goes on and logs "a", the repeat logs nothing, b goes on and logs "b". The first
    // click then logs "a" again, and the second finds a checked already.
    a->setChecked(true);
    a->setChecked(true);
    b->setChecked(true); // unchecks a silently
    QVERIFY(!a->checked());
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(8, 10)); // already checked
    QCOMPARE(clicks, (QStringList{"a", "b", "a"}));
    QVERIFY(!b->checked());
}

void CheckBoxTest::radioCanBeUncheckedFromCode()
{
    QWidget parent;
    auto* a = new RadioButton(&parent);
    // The second button matters. Qt refuses to uncheck the checked one of several auto-exclusive
    // buttons but not a lone one, so without it the harder case would not be tested.
    new RadioButton(&parent);
    int calls = 0;
    a->OnClick = [&](QObject*) { ++calls; };
    a->setChecked(true);
    a->setChecked(false);
    QVERIFY(!a->checked());
    // Only switching on ran the handler; switching off ran nothing.
    QCOMPARE(calls, 1);
}

QTEST_MAIN(CheckBoxTest)
#include "CheckBoxTest.moc"
