/*
 * Checks forms and dialogs by calling their methods and sending Qt events, then comparing what the
 * callbacks recorded. Around each test the error sink is swapped for one that collects messages in
 * a list, so an exception thrown in a callback can be compared as text. Key tests put a logging
 * edit inside the form and compare the order of preview and delivery. Modal tests must plan their
 * answer before showModal, which returns only once the dialog has ended.
 */
#include "platform/core/Errors.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/testing/ModalDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

using namespace platform;
namespace drive = platform::testing;

namespace {

// A line edit that logs the keys it receives.
class LoggingEdit : public QLineEdit {
public:
    LoggingEdit(QWidget* parent, QStringList& log) : QLineEdit(parent), log_(log) {}

protected:
    // Logs before the base class acts, so the line shows arrival even for a key the edit then
    // ignores. The base call keeps normal editing and lets ignored keys travel on to the parent.
    void keyPressEvent(QKeyEvent* e) override
    {
        log_ << QString("edit %1").arg(e->key());
        QLineEdit::keyPressEvent(e);
    }

private:
    // Refers to the test's own list, which must exist for as long as key presses can reach the
    // edit.
    QStringList& log_;
};

// Counts the key presses offered to a widget.
class KeyCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The comparison adds 1 for a key press and 0 for other events; returning false then lets
        // the event go on to the watched widget.
        presses += e->type() == QEvent::KeyPress;
        return false;
    }
};

// Stands in for platform::Button: a modal result closes the dialog.
QPushButton* addButton(QDialog* dialog, const QString& text, int modalResult, bool cancel = false)
{
    auto* b = new QPushButton(text, dialog);
    // QPushButton has no such members, so both values travel as dynamic properties. The "cancel"
    // property is all that marks the button Escape should click.
    b->setProperty("modalResult", modalResult);
    b->setProperty("cancel", cancel);
    QObject::connect(b, &QPushButton::clicked, dialog, [dialog, modalResult] {
        if (modalResult != mrNone)
            dialog->done(modalResult);
    });
    return b;
}

} // namespace

class FormsTest : public QObject {
    Q_OBJECT

private:
    QStringList errors_;
    ErrorSink previousSink_;

private slots:
    void init()
    {
        // One test object serves all the tests, so messages from the test before must be dropped
        // first.
        errors_.clear();
        previousSink_ = setErrorSink([this](const QString& m) { errors_ << m; });
    }
    void cleanup()
    {
        // The sink is restored first because a failing QCOMPARE returns at once and would leave
        // the collecting sink in place. The count then fails a test that planned a modal answer no
        // window used.
        setErrorSink(previousSink_);
        QCOMPARE(drive::pendingModalActions(), 0);
    }

    void onHideOnHideAndCloseButNotOnMinimise()
    {
        WindowForm form;
        int hides = 0;
        form.OnHide = [&](QObject* sender) {
            QCOMPARE(sender, &form);
            ++hides;
        };
        form.hide(); // never shown: nothing to hide
        QCOMPARE(hides, 0);
        form.show();
        form.hide();
        QCOMPARE(hides, 1);
        form.show();
        form.close();
        QCOMPARE(hides, 2);

        form.show();
        form.showMinimized();
        QHideEvent minimised; // what the window system sends on minimising
        QSpontaneKeyEvent::setSpontaneous(&minimised);
        QApplication::sendEvent(&form, &minimised);
        QCOMPARE(hides, 2);
    }

    void onPaintRunsAtOnceOnRefreshAndLaterOnInvalidate()
    {
        WindowForm form;
        int paints = 0;
        form.OnPaint = [&](QObject*) { ++paints; };
        form.show();
        // The first paint comes from the event loop after show, so it has to be waited for.
        // Counting on from 1, refresh gives 2 and repaint 3 before they return.
        QTRY_COMPARE(paints, 1); // once when shown
        form.refresh();
        QCOMPARE(paints, 2);
        form.repaint();
        QCOMPARE(paints, 3);
        form.invalidate();
        form.invalidate();
        QCOMPARE(paints, 3);
        QTRY_COMPARE(paints, 4);
        // Gives a second queued paint time to arrive, which would raise the count to 5 if the two
        // requests were not merged.
        QTest::qWait(20);
        QCOMPARE(paints, 4); // two invalidations, one paint
    }

    void exceptionInOnPaintGoesToTheErrorBox()
    {
        WindowForm form;
        form.OnPaint = [](QObject*) { throw ScanLineError(); };
        // The form is never shown: refresh alone runs OnPaint, and the message is in the list when
        // it returns.
        form.refresh();
        QCOMPARE(errors_, QStringList{"Scan line index out of range"});
    }

    void onResizeRunsWhenTheSizeChanges()
    {
        WindowForm form;
        form.show();
        int resizes = 0;
        form.OnResize = [&](QObject*) { ++resizes; };
        form.setClientWidth(302);
        form.setClientHeight(150);
        QCOMPARE(form.clientWidth(), 302);
        QCOMPARE(form.clientHeight(), 150);
        // Two size changes may arrive as one event or several, so the test asks for at least one
        // and not an exact count.
        QTRY_VERIFY(resizes >= 1);
    }

    // The form sees a key before the focused control; a key set to 0 is
    // consumed; a key the control ignores is still previewed once.
    void keyPreviewComesFirst()
    {
        MainWindowForm form;
        auto* central = new QWidget(&form);
        form.setCentralWidget(central);
        QStringList log;
        auto* edit = new LoggingEdit(central, log);
        form.OnKeyDown = [&](QObject* sender, int& key, TShiftState shift) {
            QCOMPARE(sender, &form);
            log << QString("down %1 %2").arg(key).arg(shift);
            // Key is a reference, so writing 0 tells the form to drop the press; that is why the
            // expected list has no "edit" line for B.
            if (key == Qt::Key_B)
                key = 0;
        };
        form.OnKeyUp = [&](QObject*, int& key, TShiftState shift) { log << QString("up %1 %2").arg(key).arg(shift); };
        // Sits on the edit's parent to prove that the ignored F5 really travelled upwards.
        // Previewing at each stop of that journey would log "down" twice.
        KeyCounter atCentral;
        central->installEventFilter(&atCentral);
        form.show();
        edit->setFocus();

        QTest::keyPress(edit, Qt::Key_A, Qt::ShiftModifier);
        QTest::keyPress(edit, Qt::Key_B);
        QTest::keyPress(edit, Qt::Key_F5, Qt::ControlModifier); // the edit ignores it
        QTest::keyRelease(edit, Qt::Key_F5, Qt::ControlModifier);

        // QTest presses and releases the modifier keys too.
        const QStringList expected = {
            QString("down %1 %2").arg(Qt::Key_Shift).arg(ssShift),
            QString("edit %1").arg(Qt::Key_Shift),
            QString("down %1 %2").arg(Qt::Key_A).arg(ssShift),
            QString("edit %1").arg(Qt::Key_A),
            QString("down %1 0").arg(Qt::Key_B),
            QString("down %1 %2").arg(Qt::Key_Control).arg(ssCtrl),
            QString("edit %1").arg(Qt::Key_Control),
            QString("down %1 %2").arg(Qt::Key_F5).arg(ssCtrl),
            QString("edit %1").arg(Qt::Key_F5),
            QString("up %1 %2").arg(Qt::Key_F5).arg(ssCtrl),
            QString("up %1 0").arg(Qt::Key_Control),
        };
        // Shift is pressed but never released here, so it has no "up" line. F5 goes up while
        // Control is still held and carries ssCtrl, then Control's own release carries 0.
        QCOMPARE(log, expected);
        QVERIFY(atCentral.presses >= 1); // F5 went on to the parent, previewed once all the same
    }

    // Pressing Shift gives ssShift, releasing it clears it.
    void shiftKeyItselfSetsTheShiftState()
    {
        WindowForm form;
        auto* edit = new QLineEdit(&form);
        QList<TShiftState> states;
        form.OnKeyDown = [&](QObject*, int&, TShiftState s) { states << s; };
        form.OnKeyUp = [&](QObject*, int&, TShiftState s) { states << s; };
        form.show();
        edit->setFocus();
        // Sent without a modifier argument, so the ssShift in the first state has to come from the
        // key itself.
        QTest::keyPress(edit, Qt::Key_Shift);
        QTest::keyRelease(edit, Qt::Key_Shift);
        QCOMPARE(states, (QList<TShiftState>{ssShift, 0}));
    }

    void keysOfAnotherWindowAreNotPreviewed()
    {
        WindowForm form;
        int seen = 0;
        form.OnKeyDown = [&](QObject*, int&, TShiftState) { ++seen; };
        QLineEdit other;
        other.show();
        QTest::keyClick(&other, Qt::Key_A);
        QCOMPARE(seen, 0);
    }

    void exceptionInOnKeyDownGoesToTheErrorBox()
    {
        WindowForm form;
        auto* edit = new QLineEdit(&form);
        form.OnKeyDown = [](QObject*, int&, TShiftState) { throw Error("key"); };
        form.show();
        // The exception is reported but does not consume the key: the edit still receives it and
        // holds "a" afterwards.
        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(errors_, QStringList{"key"});
        QCOMPARE(edit->text(), QString("a"));
    }

    void dialogModalResult_data()
    {
        // Each row gives the answer to play, whether SE is marked as the cancel button, the result
        // showModal must return, and the index of the button clicked, or -1 for none.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("withCancelButton");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("tag");
        // The viewpoint dialog: SW is the default, SE the cancel button, both close with OK.
        QTest::newRow("click NE") << "NE" << true << mrOk << 2;
        QTest::newRow("escape clicks the cancel button") << "Escape" << true << mrOk << 3;
        QTest::newRow("enter clicks the default button") << "Enter" << true << mrOk << 0;
        // With no cancel button to click, the dialog itself ends with mrCancel and no button
        // handler runs.
        QTest::newRow("escape without cancel button") << "Escape" << false << mrCancel << -1;
        QTest::newRow("close box") << "close" << true << mrCancel << -1;
        QTest::newRow("hidden by code") << "hide" << true << mrCancel << -1;
    }

    void dialogModalResult()
    {
        QFETCH(QString, answer);
        QFETCH(bool, withCancelButton);
        QFETCH(int, expected);
        QFETCH(int, tag);
        DialogForm dialog;
        int chosen = -1;
        // The position in this array is the value compared with the tag column: NE is 2, SE is 3.
        const char* names[] = {"SW", "NW", "NE", "SE"};
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = addButton(&dialog, names[i], mrOk, withCancelButton && i == 3);
            b->move(10 + 60 * i, 10);
            // Connected after the handler that closes the dialog, yet still run before showModal
            // returns, because done() only asks the modal loop to end.
            connect(b, &QPushButton::clicked, &dialog, [&chosen, i] { chosen = i; });
            if (i == 0)
                b->setDefault(true);
        }
        // The answer is planned now because nothing after showModal runs until the dialog has
        // ended.
        if (answer == "Escape")
            drive::pressEscape();
        else if (answer == "Enter")
            drive::pressEnter();
        else if (answer == "close")
            drive::onNextModal([](QWidget* w) { w->close(); });
        else if (answer == "hide")
            drive::onNextModal([](QWidget* w) { w->hide(); });
        else
            drive::answerWithButton(answer);
        QCOMPARE(dialog.showModal(), expected);
        QCOMPARE(chosen, tag);
    }

    void dialogIsCentredOnTheScreen()
    {
        DialogForm dialog;
        dialog.resize(200, 100);
        QPoint centre;
        // The frame has to be measured while the dialog is open; closing it from the same action
        // lets showModal return.
        drive::onNextModal([&](QWidget* w) {
            centre = w->frameGeometry().center();
            w->close();
        });
        dialog.showModal();
        const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The length is |dx| + |dy|, so being one pixel off in both directions still passes. This
        // allows for rounding when a centre falls between pixels.
        QVERIFY2((centre - screen).manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // "Width 360, minimum 360": the window is never narrower than its
    // minimum and otherwise as wide and high as its visible content.
    void mainWindowFitsItsContent()
    {
        MainWindowForm form;
        auto* central = new QWidget(&form);
        form.setCentralWidget(central);
        auto* panel = new QWidget(central);
        panel->setGeometry(0, 0, 200, 50);
        auto* views = new QWidget(central);
        views->setGeometry(0, 60, 300, 100);

        form.setWidth(360);
        form.setMinWidth(360);
        // The content spans 300 x 160 (60 + 100 down), so the minimum of 360 decides the width.
        // The form is not on screen yet, but children not explicitly hidden already count.
        QCOMPARE(form.width(), 360);
        QCOMPARE(form.clientHeight(), 160);

        form.show();
        // No fit is requested here: resizing the child alone must move the form to 500 wide and 60
        // + 200 = 260 high.
        views->resize(500, 200);
        QCOMPARE(form.width(), 500);
        QCOMPARE(form.clientHeight(), 260);

        // Only the 200 x 50 panel is left, so the width falls back to the minimum and the height
        // to 50.
        views->hide();
        QCOMPARE(form.width(), 360);
        QCOMPARE(form.clientHeight(), 50);

        views->show();
        form.setMinWidth(360);
        form.setWidth(360); // as the zoom panel's release does: the content wins
        QCOMPARE(form.width(), 500);
        form.setMinWidth(form.width());
        QCOMPARE(form.minWidth(), 500);
    }

    // A generated form makes the central widget's children before it
    // becomes the central widget; they are watched all the same.
    void mainWindowFitsContentMadeBeforeTheCentralWidgetIsSet()
    {
        MainWindowForm form;
        auto* central = new QWidget(&form);
        auto* views = new QWidget(central);
        views->setGeometry(0, 0, 300, 100);
        form.setCentralWidget(central);
        form.setMinWidth(360);
        form.show();
        // The views were 300 wide, below the minimum of 360, so a width of 600 can only come from
        // noticing this resize.
        views->resize(600, 100);
        QCOMPARE(form.width(), 600);
    }

    void clientHeightLeavesOutTheMenuBar()
    {
        MainWindowForm form;
        form.menuBar()->addMenu("File");
        auto* central = new QWidget(&form);
        form.setCentralWidget(central);
        (new QWidget(central))->setGeometry(0, 0, 400, 120);
        form.fitToContent();
        QCOMPARE(form.clientHeight(), 120);
        QVERIFY(form.height() > 120);
        form.show();
        // Once laid out, the central widget gets the full 120, so the menu bar's height was added
        // to the window and not taken from the content.
        QCOMPARE(form.centralWidget()->height(), 120);
    }
};

QTEST_MAIN(FormsTest)
#include "FormsTest.moc"
