/*
 * Checks range and position rules of a scroll bar and when its OnChange runs. Changes made by code
 * and by the user are tested apart because they treat a throwing handler differently: a setter
 * passes the exception to its caller, while user input sends the message to the error sink. In
 * both cases OnChange runs when the position really changes, and the new position is already
 * readable inside it.
 */
#include "platform/widgets/ScrollBar.h"

#include <QTest>

#include <stdexcept>

using platform::ScrollBar;

class ScrollBarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void codeChanges_data();
    void codeChanges();
    void hiddenOrDisabledBarsStillRunTheirHandler();
    void nestedSetFromHandler();
    void handlerExceptionReachesCodeSetter();
    void userMoveRunsOnChange();

private:
    QStringList errors_;
};

void ScrollBarTest::initTestCase()
{
    // Installed once for the whole run, so messages from different tests share one list.
    platform::setErrorSink([this](const QString& message) { errors_.append(message); });
}

namespace {

enum Op { SetPosition, SetMin, SetMax, SetParams };

// One setter call. The single-value setters use just a; SetParams takes a as minimum, b as maximum
// and c as position.
struct Step {
    Op op;
    int a;
    int b = 0;
    int c = 0;
};

} // namespace

// Lets QList<Step> travel through a test data column. It has to stand at global scope, after Step
// is complete.
Q_DECLARE_METATYPE(Step)

void ScrollBarTest::codeChanges_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    // Expected OnChange runs. Range and position set together count as one change: going from 5 in
    // 0..10 to 377 in 350..554 gives 1.
    QTest::addColumn<int>("changes");
    // Every bar starts at 0..10, position 5.
    QTest::newRow("same position") << QList<Step>{{SetPosition, 5}} << 0 << 10 << 5 << 0;
    QTest::newRow("new position") << QList<Step>{{SetPosition, 7}} << 0 << 10 << 7 << 1;
    QTest::newRow("above max clamps") << QList<Step>{{SetPosition, 40}} << 0 << 10 << 10 << 1;
    // The first step moves 5 to 10. The second is clamped to 10 before it is compared, so it runs
    // nothing.
    QTest::newRow("at max, above max") << QList<Step>{{SetPosition, 10}, {SetPosition, 12}} << 0 << 10 << 10 << 1;
    // A maximum of 3 pulls position 5 down with it, and that counts as a change although the
    // position was never set.
    QTest::newRow("max below position moves it") << QList<Step>{{SetMax, 3}} << 0 << 3 << 3 << 1;
    QTest::newRow("max above position") << QList<Step>{{SetMax, 30}} << 0 << 30 << 5 << 0;
    QTest::newRow("min above position moves it") << QList<Step>{{SetMin, 8}} << 8 << 10 << 8 << 1;
    // A maximum below the minimum is refused, not clamped: range and position stay as they were.
    QTest::newRow("max below min refused") << QList<Step>{{SetMax, -1}} << 0 << 10 << 5 << 0;
    QTest::newRow("min above max refused") << QList<Step>{{SetMin, 11}} << 0 << 10 << 5 << 0;
    // Minimum 20 exceeds maximum 10, so the whole call is dropped, including its position.
    QTest::newRow("params refused") << QList<Step>{{SetParams, 20, 10, 15}} << 0 << 10 << 5 << 0;
    // A rating bar moving to a range wholly above the old one.
    QTest::newRow("params above old range") << QList<Step>{{SetParams, 350, 554, 377}} << 350 << 554 << 377 << 1;
    // A range of a single value is allowed; 9 is clamped to 0, which differs from the old 5.
    QTest::newRow("params position clamped") << QList<Step>{{SetParams, 0, 0, 9}} << 0 << 0 << 0 << 1;
    QTest::newRow("params keep position") << QList<Step>{{SetParams, 2, 6, 5}} << 2 << 6 << 5 << 0;
}

void ScrollBarTest::codeChanges()
{
    QFETCH(QList<Step>, steps);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(int, changes);
    ScrollBar bar(Qt::Vertical);
    // Comes before OnChange is set, so reaching the starting state is not counted.
    bar.setParams(0, 10, 5);
    int calls = 0;
    bar.OnChange = [&](QObject* sender) {
        QCOMPARE(sender, &bar);
        ++calls;
    };
    for (const Step& step : steps) {
        switch (step.op) {
        case SetPosition: bar.setPosition(step.a); break;
        case SetMin: bar.setMin(step.a); break;
        case SetMax: bar.setMax(step.a); break;
        case SetParams: bar.setParams(step.a, step.b, step.c); break;
        }
    }
    QCOMPARE(bar.min(), min);
    QCOMPARE(bar.max(), max);
    QCOMPARE(bar.position(), position);
    QCOMPARE(calls, changes);
}

// The frame bar of a hidden view keeps its position and still runs its
// handler when code moves it.
void ScrollBarTest::hiddenOrDisabledBarsStillRunTheirHandler()
{
    QWidget window;
    auto* hidden = new ScrollBar(Qt::Vertical, &window);
    auto* disabled = new ScrollBar(Qt::Vertical, &window);
    window.show();
    hidden->hide();
    disabled->setEnabled(false);
    QStringList calls;
    for (ScrollBar* bar : {hidden, disabled}) {
        bar->setParams(0, 10, 5);
        // The bar pointers are copied because the loop variable changes with each pass; the list
        // is shared by reference.
        bar->OnChange = [&calls, bar, hidden](QObject* sender) {
            QCOMPARE(sender, bar);
            calls << QString("%1 at %2").arg(bar == hidden ? "hidden" : "disabled").arg(bar->position());
        };
        bar->setPosition(7);
        // Lowering the maximum moves the position from 7 to 3, which gives the second call for
        // each bar.
        bar->setMax(3);
    }
    QCOMPARE(calls, (QStringList{"hidden at 7", "hidden at 3", "disabled at 7", "disabled at 3"}));
}

void ScrollBarTest::nestedSetFromHandler()
{
    // The frame lock: one bar's handler moves the others, whose own handlers
    // run nested; a bar already at the position runs nothing.
    ScrollBar bars[3];
    for (ScrollBar& bar : bars)
        bar.setParams(0, 10, 0);
    // Puts the last bar at the target beforehand, so the later setPosition(4) on it must stay
    // silent.
    bars[2].setPosition(4);
    QStringList order;
    bool busy = false;
    for (int i = 0; i < 3; ++i) {
        bars[i].OnChange = [&, i](QObject*) {
            order << QString("change %1 to %2").arg(i).arg(bars[i].position());
            // A nested run is still recorded but stops here; without the flag each moved bar would
            // start its own round over the others.
            if (busy)
                return;
            busy = true;
            // The loop includes the bar that started it, which already has this position and so
            // runs nothing.
            for (ScrollBar& other : bars)
                other.setPosition(bars[i].position());
            busy = false;
        };
    }
    bars[0].setPosition(4);
    order << "returned";
    // Bar 1 runs inside bar 0's handler, before the outer setPosition() returns, and bar 2 is
    // absent.
    QCOMPARE(order, (QStringList{"change 0 to 4", "change 1 to 4", "returned"}));
}

void ScrollBarTest::handlerExceptionReachesCodeSetter()
{
    ScrollBar bar;
    bar.OnChange = [](QObject*) { throw std::runtime_error("boom"); };
    // The exception comes out of the setter, and the position keeps the new value 3; it is not
    // rolled back.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bar.setPosition(3));
    QCOMPARE(bar.position(), 3);
}

void ScrollBarTest::userMoveRunsOnChange()
{
    // The list is shared by the test functions, and the count at the end must cover this one
    // alone.
    errors_.clear();
    ScrollBar bar(Qt::Horizontal);
    bar.resize(200, 16);
    bar.setParams(0, 10, 10);
    QList<int> seen;
    bar.OnChange = [&](QObject*) {
        // Recorded before the throw, so each run leaves both a position and an error message.
        seen.append(bar.position());
        throw std::runtime_error("shown, not thrown");
    };
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(4, 8)); // the left arrow
    QTest::keyClick(&bar, Qt::Key_Home);
    QTest::keyClick(&bar, Qt::Key_Home);
    // The arrow steps from 10 to 9 and Home goes to 0. The second Home changes nothing, so there
    // are two runs and two messages.
    QCOMPARE(seen, (QList<int>{9, 0}));
    QCOMPARE(errors_.size(), 2);
}

QTEST_MAIN(ScrollBarTest)
#include "ScrollBarTest.moc"
