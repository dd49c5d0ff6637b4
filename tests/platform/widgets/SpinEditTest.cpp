#include "platform/widgets/SpinButton.h"
#include "platform/widgets/SpinEdit.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using platform::SpinEdit;

class SpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void codeSetShowsClamped_data();
    void codeSetShowsClamped();
    void codeSetRunsOnChangeOnlyWhenTextChanges_data();
    void codeSetRunsOnChangeOnlyWhenTextChanges();
    void rangeChangeTouchesNothing();
    void handlerMaySetItsOwnField();
    void handlerExceptionReachesCodeSetter();
    void textThatIsNoNumberReadsMin_data();
    void textThatIsNoNumberReadsMin();
    void everyKeystrokeRunsOnChange();
    void lettersCannotBeTyped();
    void typedNumberIsUnclampedUntilFocusLeaves_data();
    void typedNumberIsUnclampedUntilFocusLeaves();
    void arrowsStepByIncrement_data();
    void arrowsStepByIncrement();
    void arrowsOnlyStillSteps();
    void arrowOfAnotherFieldEndsTheTypedEdit();
    void userHandlerExceptionGoesToErrorBox();
    void typingEndsWithEnterLeavingOrCommit_data();
    void typingEndsWithEnterLeavingOrCommit();

private:
    QStringList errors_;
};

namespace {

// Counts the OnChange calls and records the value read inside each one, which shows that the field
// already holds its new value when the handler runs. The handler keeps a pointer to this object,
// so the counter must not move or go away while changes can still occur.
struct Counter {
    int calls = 0;
    QList<int> values;
    platform::NotifyEvent handler(SpinEdit* edit)
    {
        return [this, edit](QObject* sender) {
            QCOMPARE(sender, edit);
            ++calls;
            values.append(edit->value());
        };
    }
};

// A window with two fields, so that the focus can leave the first one.
struct TwoFields {
    QWidget window;
    SpinEdit* first = new SpinEdit(&window);
    SpinEdit* second = new SpinEdit(&window);

    TwoFields()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        // Keyboard focus only moves between the fields in an active window, so the tests that
        // depend on it also wait for the activation.
        window.activateWindow();
    }
};

} // namespace

void SpinEditTest::initTestCase()
{
    // Runs once before the first test, so every test shares this sink and its list; a test that
    // reads the list must clear it first.
    platform::setErrorSink([this](const QString& message) { errors_.append(message); });
}

void SpinEditTest::codeSetShowsClamped_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above max") << 1 << 500 << 700 << "500";
    QTest::newRow("below min") << 1 << 500 << -3 << "1";
    QTest::newRow("inside") << 1 << 500 << 42 << "42";
    // Bounds of 0 and 0 mean that there is no range, so -30 is shown as it is.
    QTest::newRow("no range, negative") << 0 << 0 << -30 << "-30";
    QTest::newRow("no range, large") << 0 << 0 << 99999 << "99999";
    QTest::newRow("equal bounds are no range") << 5 << 5 << 7 << "7";
    // The frame count can get a maximum below its minimum: min wins below it.
    QTest::newRow("min above max, low") << 1 << 0 << 0 << "1";
    // The lower bound is tested first. With 1 and 0 as bounds, 5 is not below 1 but is above 0, so
    // it becomes 0; the 0 in the row before is below 1 and becomes 1.
    QTest::newRow("min above max, high") << 1 << 0 << 5 << "0";
}

void SpinEditTest::codeSetShowsClamped()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, set);
    QFETCH(QString, shown);
    SpinEdit edit;
    // The bounds must be set before the value, because changing them later does not clamp what is
    // already shown.
    edit.setMinValue(min);
    edit.setMaxValue(max);
    edit.setValue(set);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.value(), shown.toInt());
}

void SpinEditTest::codeSetRunsOnChangeOnlyWhenTextChanges_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<int>("changes");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");
    // Range 1..500, starting at 500.
    QTest::newRow("same value") << QList<int>{500} << 0 << false << false;
    // Both 900 and 501 clamp to 500, which is already shown, so the text does not change and the
    // handler stays silent.
    QTest::newRow("clamps to the shown value") << QList<int>{900, 501} << 0 << false << false;
    // Going from 500 through 3, 4, 4, 5 changes the text three times; the second 4 changes
    // nothing.
    QTest::newRow("each new value") << QList<int>{3, 4, 4, 5} << 3 << false << false;
    QTest::newRow("clamped but different") << QList<int>{-8} << 1 << false << false;
    // Fields of other object types are hidden, some are disabled: loading
    // the panel still runs their handlers.
    QTest::newRow("hidden field") << QList<int>{3, 900} << 2 << true << false;
    QTest::newRow("disabled field") << QList<int>{3, 900} << 2 << false << true;
}

void SpinEditTest::codeSetRunsOnChangeOnlyWhenTextChanges()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, changes);
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    QWidget window;
    auto* edit = new SpinEdit(&window);
    window.show();
    edit->setVisible(!hidden);
    edit->setEnabled(!disabled);
    edit->setMinValue(1);
    edit->setMaxValue(500);
    edit->setValue(500);
    Counter counter;
    // Attached after the start value is set, so that changing the field to 500 does not count.
    edit->OnChange = counter.handler(edit);
    for (int v : sets)
        edit->setValue(v);
    QCOMPARE(counter.calls, changes);
    QCOMPARE(edit->value(), std::clamp(sets.last(), 1, 500));
}

void SpinEditTest::rangeChangeTouchesNothing()
{
    SpinEdit edit;
    edit.setMinValue(0);
    edit.setMaxValue(100);
    edit.setValue(50);
    Counter counter;
    edit.OnChange = counter.handler(&edit);
    // Neither call touches the shown 50, although it is then above the maximum of 10 and below the
    // minimum of 60. The range only matters at the next set, step or commit.
    edit.setMaxValue(10);
    edit.setMinValue(60);
    QCOMPARE(edit.text(), QString("50"));
    QCOMPARE(edit.value(), 50);
    QCOMPARE(counter.calls, 0);
}

void SpinEditTest::handlerMaySetItsOwnField()
{
    // Like the refund field, which limits itself inside its own handler.
    SpinEdit edit;
    QList<int> seen;
    // The handler runs again inside itself: setValue(25) reports 25, the handler sets 10, and the
    // nested call reports 10 and stops because 10 is not above the limit. The value is recorded
    // before the nested set, hence the order 25, 10.
    edit.OnChange = [&](QObject*) {
        seen.append(edit.value());
        if (edit.value() > 10)
            edit.setValue(10);
    };
    edit.setValue(25);
    QCOMPARE(seen, (QList<int>{25, 10}));
    QCOMPARE(edit.text(), QString("10"));
}

void SpinEditTest::handlerExceptionReachesCodeSetter()
{
    SpinEdit edit;
    edit.OnChange = [](QObject*) { throw std::runtime_error("boom"); };
    // The exception passes through setValue to its caller. The text is changed before the handler
    // runs, so the field keeps the 3.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, edit.setValue(3));
    QCOMPARE(edit.text(), QString("3"));
}

void SpinEditTest::textThatIsNoNumberReadsMin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 7;
    QTest::newRow("sign only") << "-" << 7;
    QTest::newRow("letters") << "abc" << 7;
    // The digits are valid but do not fit an int, so the conversion fails and the minimum of 7 is
    // returned as for any other non-number.
    QTest::newRow("too large for int") << "99999999999" << 7;
    QTest::newRow("number") << "-12" << -12;
    // 900 is above the maximum of 20 but is a valid number, so value() returns it unclamped.
    QTest::newRow("out of range number") << "900" << 900;
}

void SpinEditTest::textThatIsNoNumberReadsMin()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    SpinEdit edit;
    edit.setMinValue(7);
    edit.setMaxValue(20);
    // Writing to the inner line edit bypasses setValue and its clamping, and also lets in letters
    // that could not be typed.
    edit.lineEdit()->setText(text); // as pasted
    QCOMPARE(edit.value(), value);
}

void SpinEditTest::everyKeystrokeRunsOnChange()
{
    SpinEdit edit;
    edit.setMinValue(1);
    edit.setMaxValue(500);
    edit.setValue(1);
    edit.lineEdit()->selectAll();
    Counter counter;
    edit.OnChange = counter.handler(&edit);
    QTest::keyClicks(edit.lineEdit(), "120");
    QTest::keyClick(edit.lineEdit(), Qt::Key_Backspace);
    // The first key replaces the selected 1 with another 1 and still counts, whereas setValue
    // would report nothing for an equal text. Then come 12, 120, and 12 again after the backspace.
    QCOMPARE(counter.values, (QList<int>{1, 12, 120, 12}));
}

void SpinEditTest::lettersCannotBeTyped()
{
    SpinEdit edit;
    edit.setValue(5);
    Counter counter;
    edit.OnChange = counter.handler(&edit);
    // The letter and the space are rejected before they change the text, so OnChange does not run.
    QTest::keyClicks(edit.lineEdit(), "x ");
    QCOMPARE(edit.text(), QString("5"));
    QCOMPARE(counter.calls, 0);
    // A minus sign is accepted at any position, even where the result is no number, and counts as
    // a change.
    QTest::keyClicks(edit.lineEdit(), "-");
    QCOMPARE(edit.text(), QString("5-"));
    QCOMPARE(counter.calls, 1);
}

void SpinEditTest::typedNumberIsUnclampedUntilFocusLeaves_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterLeaving");
    QTest::addColumn<int>("extraChanges");
    QTest::addColumn<bool>("byCommit"); // committed from code, the focus staying
    // Each case is added twice, because losing the focus and calling commitText() must give the
    // same result.
    for (const bool byCommit : {false, true}) {
        const char* how = byCommit ? ", committed" : "";
        // The typed 900 stays until the edit ends, then becomes 500, which runs OnChange once
        // more.
        QTest::addRow("above max%s", how) << 1 << 500 << "900" << "500" << 1 << byCommit;
        QTest::addRow("below min%s", how) << 1 << 500 << "0" << "1" << 1 << byCommit;
        QTest::addRow("inside%s", how) << 1 << 500 << "250" << "250" << 0 << byCommit;
        QTest::addRow("no range%s", how) << 0 << 0 << "900" << "900" << 0 << byCommit;
        // A non-number reads as min, which is in range: the text stays.
        QTest::addRow("no number%s", how) << 1 << 500 << "-" << "-" << 0 << byCommit;
    }
}

void SpinEditTest::typedNumberIsUnclampedUntilFocusLeaves()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, typed);
    QFETCH(QString, afterLeaving);
    QFETCH(int, extraChanges);
    QFETCH(bool, byCommit);

    TwoFields fields;
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    SpinEdit* edit = fields.first;
    edit->setMinValue(min);
    edit->setMaxValue(max);
    edit->setFocus();
    QVERIFY(edit->lineEdit()->hasFocus());
    edit->lineEdit()->selectAll();
    Counter counter;
    edit->OnChange = counter.handler(edit);

    QTest::keyClicks(edit->lineEdit(), typed);
    // Typing 900 alone causes three changes, so they are noted here and subtracted below; only
    // changes made by ending the edit are compared.
    const int typingChanges = counter.calls;
    QCOMPARE(edit->text(), typed);
    bool ok = false;
    const int typedValue = typed.toInt(&ok);
    // Typed text reads as its plain number, even outside the range, and as the minimum when it
    // cannot be converted.
    QCOMPARE(edit->value(), ok ? typedValue : min);

    if (byCommit) {
        edit->commitText();
        // Committing must not move the focus, so the user can go on typing in the same field.
        QVERIFY(edit->lineEdit()->hasFocus());
    } else {
        fields.second->setFocus();
    }
    QCOMPARE(edit->text(), afterLeaving);
    QCOMPARE(counter.calls - typingChanges, extraChanges);
}

void SpinEditTest::arrowsStepByIncrement_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("increment");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("changes");
    // Range 0..20.
    QTest::newRow("up") << 10 << 1 << true << "11" << 1;
    QTest::newRow("down by 5") << 10 << 5 << false << "5" << 1;
    // 18 + 5 is 23, which is cut to 20 and still counts as one change because the text differs.
    QTest::newRow("up clamps") << 18 << 5 << true << "20" << 1;
    // 21 is cut back to 20, the text already shown, so no change is reported.
    QTest::newRow("at max, up") << 20 << 1 << true << "20" << 0;
    QTest::newRow("at min, down") << 0 << 1 << false << "0" << 0;
}

void SpinEditTest::arrowsStepByIncrement()
{
    QFETCH(int, start);
    QFETCH(int, increment);
    QFETCH(bool, up);
    QFETCH(QString, shown);
    QFETCH(int, changes);
    SpinEdit edit;
    edit.resize(80, 24);
    edit.setMaxValue(20);
    edit.setIncrement(increment);
    edit.setValue(start);
    Counter counter;
    edit.OnChange = counter.handler(&edit);
    QToolButton* arrow = up ? edit.arrows()->upButton() : edit.arrows()->downButton();
    QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(counter.calls, changes);

    // The keys step the same way.
    edit.setValue(start);
    // Putting the start value back can itself run OnChange, so the count is cleared after it and
    // before the key is pressed.
    counter.calls = 0;
    QTest::keyClick(edit.lineEdit(), up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(counter.calls, changes);
}

void SpinEditTest::arrowsOnlyStillSteps()
{
    SpinEdit edit;
    edit.resize(80, 24);
    edit.setMaxValue(31);
    // This blocks typing and deleting but leaves the field enabled, so the arrow button and the Up
    // key still step it, here from 0 to 2.
    edit.setEditorEnabled(false);
    QVERIFY(edit.isEnabled());
    Counter counter;
    edit.OnChange = counter.handler(&edit);

    QTest::keyClicks(edit.lineEdit(), "7");
    QTest::keyClick(edit.lineEdit(), Qt::Key_Backspace);
    QCOMPARE(edit.text(), QString("0"));
    QCOMPARE(counter.calls, 0);

    QTest::mouseClick(edit.arrows()->upButton(), Qt::LeftButton);
    QTest::keyClick(edit.lineEdit(), Qt::Key_Up);
    QCOMPARE(edit.text(), QString("2"));
    QCOMPARE(counter.calls, 2);
}

void SpinEditTest::arrowOfAnotherFieldEndsTheTypedEdit()
{
    TwoFields fields;
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    fields.first->setMaxValue(500);
    fields.first->setFocus();
    fields.first->lineEdit()->selectAll();
    QTest::keyClicks(fields.first->lineEdit(), "900");
    // Pressing the arrow moves the focus into the second field's editor. That ends the edit in the
    // first field and clamps its 900 to 500, while the second steps from 0 to 1.
    QTest::mouseClick(fields.second->arrows()->upButton(), Qt::LeftButton);
    QCOMPARE(fields.first->text(), QString("500"));
    QCOMPARE(fields.second->text(), QString("1"));
    QVERIFY(fields.second->lineEdit()->hasFocus());
}

void SpinEditTest::userHandlerExceptionGoesToErrorBox()
{
    // The list is shared by all tests through the sink, so messages from earlier ones must go
    // first.
    errors_.clear();
    SpinEdit edit;
    edit.resize(80, 24);
    edit.setMaxValue(9);
    edit.OnChange = [](QObject*) { throw std::runtime_error("Stream read error"); };
    QTest::mouseClick(edit.arrows()->upButton(), Qt::LeftButton);
    QTest::keyClicks(edit.lineEdit(), "3");
    // One message comes from the arrow click and one from the typed digit. Neither exception
    // escapes into the event handling, and the first does not keep the second change from being
    // reported.
    QCOMPARE(errors_, (QStringList{"Stream read error", "Stream read error"}));
}

void SpinEditTest::typingEndsWithEnterLeavingOrCommit_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ended");
    for (const char* how : {"enter", "leave", "commit"}) {
        QTest::addRow("%s, inside", how) << how << "250" << "250";
        QTest::addRow("%s, above max", how) << how << "9999" << "500";
    }
}

// Typing is under way from the first key until Enter, leaving the field or
// commitText(); OnCommit runs once at its end, after the text is clamped.
void SpinEditTest::typingEndsWithEnterLeavingOrCommit()
{
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, ended);
    TwoFields fields;
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    SpinEdit* edit = fields.first;
    edit->setMinValue(1);
    edit->setMaxValue(500);
    edit->setValue(45);
    QVERIFY(!edit->typing());
    QStringList commits;
    edit->OnCommit = [&](QObject*) { commits.append(edit->text()); };
    QList<bool> typingAtChange;
    edit->OnChange = [&](QObject*) { typingAtChange.append(edit->typing()); };
    edit->setFocus();
    edit->lineEdit()->selectAll();
    QTest::keyClicks(edit->lineEdit(), typed);
    QVERIFY(edit->typing());
    QCOMPARE(typingAtChange, QList<bool>(typed.size(), true));
    QVERIFY(commits.isEmpty());

    if (how == "enter")
        QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
    else if (how == "leave")
        fields.second->setFocus();
    else
        edit->commitText();
    QVERIFY(!edit->typing());
    QCOMPARE(commits, QStringList{ended});
    edit->commitText(); // nothing typed since
    fields.second->setFocus();
    QCOMPARE(commits.size(), 1);

    // A code set ends the typing without a commit.
    edit->setFocus();
    QTest::keyClicks(edit->lineEdit(), "1");
    QVERIFY(edit->typing());
    edit->setValue(7);
    QVERIFY(!edit->typing());
    QCOMPARE(commits.size(), 1);
}

QTEST_MAIN(SpinEditTest)
#include "SpinEditTest.moc"
