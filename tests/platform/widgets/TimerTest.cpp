/*
 * Checks when a timer ticks, when it must stay silent, and what happens when its handler throws or
 * opens a dialog. The ticks need a running event loop, which comes from the test waits or from the
 * dialog itself. Before each test a sink that collects error messages is installed, and afterwards
 * the previous one is put back. Tests that open a dialog must register their modal action first,
 * since MessageDlg only returns once the dialog is closed.
 */
#include "platform/core/Errors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/testing/ModalDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

using namespace platform;
namespace drive = platform::testing;

class TimerTest : public QObject {
    Q_OBJECT

private:
    QStringList errors_;
    ErrorSink previousSink_;

private slots:
    void init()
    {
        errors_.clear();
        previousSink_ = setErrorSink([this](const QString& m) { errors_ << m; });
    }
    void cleanup()
    {
        setErrorSink(previousSink_);
        // An action left over here would be applied to the first dialog of a later test, so each
        // test must use up what it registers.
        QCOMPARE(drive::pendingModalActions(), 0);
    }

    void intervalZeroNeverFires()
    {
        Timer timer;
        int ticks = 0;
        timer.OnTimer = [&](QObject*) { ++ticks; };
        // A plain QTimer with interval 0 fires on every pass of the event loop; here 0 means no
        // ticks, although enabled() stays true. A later non-zero interval starts the ticks without
        // enabling the timer again.
        timer.setInterval(0);
        QVERIFY(timer.enabled());
        QTest::qWait(100);
        QCOMPARE(ticks, 0);
        timer.setInterval(10);
        QTRY_VERIFY(ticks > 0);
    }

    void disabledTimerNeverFires()
    {
        Timer timer;
        timer.setInterval(10);
        timer.setEnabled(false);
        int ticks = 0;
        timer.OnTimer = [&](QObject*) { ++ticks; };
        QTest::qWait(100);
        QCOMPARE(ticks, 0);
    }

    // After 200 ms of a 300 ms period the interval becomes 400 ms: the first
    // tick comes 400 ms after the change, not at 300 or 400 ms from the start.
    void settingTheIntervalRestartsThePeriod()
    {
        Timer timer;
        QElapsedTimer clock;
        qint64 changedAt = -1;
        qint64 firstTick = -1;
        timer.OnTimer = [&](QObject*) {
            if (firstTick < 0)
                firstTick = clock.elapsed();
        };
        timer.setInterval(300);
        clock.start();
        QTest::qWait(200);
        // A tick during the 200 ms wait means that the wait overran the 300 ms period, so the
        // measurement would prove nothing.
        if (firstTick >= 0)
            QSKIP("the machine is too slow to time this");
        changedAt = clock.elapsed();
        timer.setInterval(400);
        QTRY_VERIFY_WITH_TIMEOUT(firstTick >= 0, 3000);
        // On the old schedule the tick would come about 100 ms after the change, or 200 ms if the
        // 400 were counted from the start. The limit of 390 leaves 10 ms for timer inaccuracy.
        QVERIFY2(firstTick - changedAt >= 390, qPrintable(QString::number(firstTick - changedAt)));
    }

    // The handler closes the dialog on its third tick: the ticks come
    // through the dialog's own event loop.
    void ticksInsideAModalDialog()
    {
        Timer timer;
        timer.setInterval(10);
        int ticks = 0;
        timer.OnTimer = [&](QObject*) {
            if (++ticks == 3)
                if (QWidget* modal = QApplication::activeModalWidget())
                    drive::clickButton(modal, "OK");
        };
        drive::onNextModal([](QWidget*) {}); // the watchdog closes it if the ticks never come
        QCOMPARE(MessageDlg("Waiting", mtInformation, mbOK), mrOk);
        QVERIFY(ticks >= 3);
    }

    void exceptionGoesToTheErrorBoxAndTheTimerGoesOn()
    {
        Timer timer;
        timer.setInterval(10);
        int ticks = 0;
        timer.OnTimer = [&](QObject*) {
            ++ticks;
            throw ScanLineError();
        };
        QTRY_VERIFY(ticks >= 2);
        timer.setEnabled(false);
        // The timer is stopped first so that both numbers are final: each tick threw once and gave
        // exactly one message.
        QCOMPARE(errors_.size(), ticks);
        QCOMPARE(errors_.first(), QString("Scan line index out of range"));
    }

    // A handler whose error box is open gets no second tick meanwhile, so
    // boxes do not pile up.
    void noTickWhileTheHandlerRuns()
    {
        Timer timer;
        timer.setInterval(10);
        int depth = 0;
        int deepest = 0;
        int ticks = 0;
        timer.OnTimer = [&](QObject*) {
            ++ticks;
            ++depth;
            // Depth goes above 1 only if a tick arrives while an earlier call is still waiting in
            // its dialog.
            deepest = std::max(deepest, depth);
            if (ticks == 1)
                MessageDlg("Busy", mtError, mbOK);
            --depth;
        };
        drive::onNextModal([](QWidget* w) {
            // Keeps the box open for about fifteen periods while events are processed, which gives
            // a nested tick ample chance to show up.
            QTest::qWait(150);
            drive::clickButton(w, "OK");
        });
        QTRY_VERIFY(ticks >= 3);
        QCOMPARE(deepest, 1);
    }

    void tagIsADynamicProperty()
    {
        Timer timer;
        setTag(&timer, 1);
        QCOMPARE(tagOf(&timer), 1);
    }
};

QTEST_MAIN(TimerTest)
#include "TimerTest.moc"
