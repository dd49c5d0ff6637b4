#include "platform/core/Errors.h"
#include "platform/core/Messages.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/testing/ModalDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace platform;
namespace drive = platform::testing;

namespace {

// What a message dialog showed, read while it was open.
struct Seen {
    QString title;
    QString text;
    // This start value differs from the plain format the tests expect, so a label that is not
    // found cannot pass for a correct one.
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons; // left to right, as shown
};

Seen inspect(QWidget* modal)
{
    Seen seen;
    seen.title = modal->windowTitle();
    if (auto* label = modal->findChild<QLabel*>("text")) {
        seen.text = label->text();
        seen.format = label->textFormat();
    }
    QList<QAbstractButton*> buttons = modal->findChildren<QAbstractButton*>();
    // findChildren follows the object tree, which need not be the order on screen, so the buttons
    // are sorted by position.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    // The ampersand that marks a shortcut key is part of a button's text and is removed, so
    // captions compare as the user reads them.
    for (QAbstractButton* b : buttons)
        seen.buttons << b->text().remove('&');
    return seen;
}

// Makes a file of one byte. QVERIFY returns from this function only, so on a failure the test is
// marked as failed but its caller goes on.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// The names a file dialog lists in its current folder, once it has read it.
QStringList offered(QFileDialog* dialog)
{
    // The view is found by the object name it has in Qt's own file dialog. If there is no such
    // view the list of names stays empty.
    auto* view = dialog->findChild<QAbstractItemView*>("listView");
    if (!view)
        return {};
    // The folder is read in the background, so the first rows may take a while to appear. The
    // outcome of the wait is not used: a folder with nothing to offer simply gives an empty list
    // after 3 seconds.
    QStringList names;
    (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }, 3000);
    QTest::qWait(50); // the model fills in batches
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
        names << view->model()->index(r, 0, view->rootIndex()).data().toString();
    // Sorting by character code puts capitals first, so the expected lists do not depend on the
    // order of the view.
    names.sort();
    return names;
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    // Qt appends a display name that is set to every window title; unset,
    // it follows the application name.
    void titlesGetNoDisplayNameAppended()
    {
        QCOMPARE(applicationTitle(), QString("Brindle"));
        QCoreApplication::setApplicationName("probe");
        const QString displayName = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName("Brindle");
        QCOMPARE(displayName, QString("probe"));
    }

    void cleanup()
    {
        // An action still waiting means that a dialog the test counted on never opened.
        QCOMPARE(drive::pendingModalActions(), 0);
        drive::clearModalActions();
    }

    void messageDlgResult_data()
    {
        QTest::addColumn<uint>("buttons");
        QTest::addColumn<QString>("answer"); // a caption, or Escape / Enter / close
        QTest::addColumn<int>("expected");
        QTest::newRow("ok of ok-cancel") << uint(mbOKCancel) << "OK" << mrOk;
        QTest::newRow("cancel of ok-cancel") << uint(mbOKCancel) << "Cancel" << mrCancel;
        QTest::newRow("yes") << uint(mbYesNo) << "Yes" << mrYes;
        QTest::newRow("no") << uint(mbYesNo) << "No" << mrNo;
        // Escape picks Cancel where there is one, No for a Yes/No question, and a single button
        // whatever it is.
        QTest::newRow("escape chooses cancel") << uint(mbOKCancel) << "Escape" << mrCancel;
        QTest::newRow("escape chooses no") << uint(mbYesNo) << "Escape" << mrNo;
        QTest::newRow("escape, cancel only") << uint(mbCancel) << "Escape" << mrCancel;
        QTest::newRow("escape, ok only") << uint(mbOK) << "Escape" << mrOk;
        QTest::newRow("enter chooses ok") << uint(mbOKCancel) << "Enter" << mrOk;
        QTest::newRow("enter chooses yes") << uint(mbYesNo) << "Enter" << mrYes;
        // Closing the window is not the same as Escape: a Yes/No question then returns mrCancel,
        // which belongs to neither button. Callers must be ready for a result they did not offer.
        QTest::newRow("close box") << uint(mbYesNo) << "close" << mrCancel;
    }

    void messageDlgResult()
    {
        QFETCH(uint, buttons);
        QFETCH(QString, answer);
        QFETCH(int, expected);
        // The answer is queued before MessageDlg is called, since nothing after that call runs
        // until the dialog has closed.
        if (answer == "Escape")
            drive::pressEscape();
        else if (answer == "Enter")
            drive::pressEnter();
        else if (answer == "close")
            drive::onNextModal([](QWidget* w) { w->close(); });
        else
            drive::answerWithButton(answer);
        QCOMPARE(MessageDlg("Question?", mtConfirmation, buttons), expected);
    }

    void answerByModalResult()
    {
        // This answers by result value, so it does not depend on the caption of the button.
        drive::answerWithResult(mrNo);
        QCOMPARE(MessageDlg("Replace?", mtWarning, mbYesNo), mrNo);
    }

    void messageDlgTitlesAndButtons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("buttons");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("warning") << int(mtWarning) << uint(mbYesNo) << "Warning" << QStringList{"Yes", "No"};
        QTest::newRow("error") << int(mtError) << uint(mbOK) << "Error" << QStringList{"OK"};
        QTest::newRow("information") << int(mtInformation) << uint(mbOK) << "Information" << QStringList{"OK"};
        // The title is "Confirm", not the full word used for the type.
        QTest::newRow("confirmation") << int(mtConfirmation) << uint(mbOKCancel) << "Confirm"
                                      << QStringList{"OK", "Cancel"};
        // The set is a bit mask and carries no order. OK appears third although it is named second
        // here: the dialog arranges the buttons itself.
        QTest::newRow("all in order") << int(mtError) << uint(mbYesNoCancel | mbOK | mbAbortRetryIgnore) << "Error"
                                      << QStringList{"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore"};
    }

    void messageDlgTitlesAndButtons()
    {
        QFETCH(int, type);
        QFETCH(uint, buttons);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        Seen seen;
        drive::onNextModal([&](QWidget* w) {
            // The dialog is read first and closed afterwards. Its result does not matter here.
            seen = inspect(w);
            w->close();
        });
        MessageDlg("text", MsgDlgType(type), buttons);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.buttons, captions);
    }

    // Line feeds, leading blanks and markup reach the label as they stand.
    void messageTextIsPlain()
    {
        const QString text = " is a default file and cannot be replaced.\nPlease select a <b>different</b> name.";
        Seen seen;
        drive::onNextModal([&](QWidget* w) {
            seen = inspect(w);
            drive::clickButton(w, "OK");
        });
        MessageDlg(text, mtError, mbOK);
        QCOMPARE(seen.text, text);
        // In plain format the tags stay visible as characters, so a file name or message with such
        // signs in it is not changed on screen.
        QCOMPARE(seen.format, Qt::PlainText);
    }

    void showMessageIsAPlainBoxUnderTheApplicationTitle()
    {
        Seen seen;
        drive::onNextModal([&](QWidget* w) {
            seen = inspect(w);
            drive::clickButton(w, "OK");
        });
        ShowMessage("Error occured during \"CreateNewFile\"");
        // The title is the application's and does not depend on a message type, unlike that of
        // MessageDlg.
        QCOMPARE(seen.title, QString("Brindle"));
        QCOMPARE(seen.text, QString("Error occured during \"CreateNewFile\""));
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }

    void errorBoxShowsTheExceptionText()
    {
        Seen seen;
        drive::onNextModal([&](QWidget* w) {
            seen = inspect(w);
            drive::clickButton(w, "OK");
        });
        // dispatch catches the exception and shows its text in a box, so the call returns normally
        // once that box is closed.
        dispatch([](QObject*) { throw StreamReadError(); }, nullptr);
        QCOMPARE(seen.title, QString("Brindle"));
        QCOMPARE(seen.text, QString("Stream read error"));
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }

    // FOO.DAT and foo.Dat are offered under "*.dat", the bitmap and the text
    // file are not; choosing gives the full path and keeps the filter.
    void openDialogMatchesExtensionsInAnyCase()
    {
        QTemporaryDir dir;
        // The first two names differ only in case, so both files exist only where the file system
        // tells case apart.
        for (const char* name : {"FOO.DAT", "foo.Dat", "bar.bmp", "notes.txt"})
            touch(dir.filePath(name));
        OpenDialog open;
        open.setFilter("Scenery Object|*.dat|Image file|*.bmp");
        // Filters are counted from 1, and each is a caption and a pattern: 1 is "*.dat" and 2 is
        // "*.bmp".
        open.setFilterIndex(1);
        open.setInitialDir(dir.path());
        open.setOptions(ofHideReadOnly | ofFileMustExist | ofPathMustExist);

        QStringList names;
        QString shownDir;
        drive::onNextModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            shownDir = dialog->directory().absolutePath();
            // The names must be read before the dialog is accepted, while its view still shows the
            // folder.
            names = offered(dialog);
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("foo.Dat"));
            // accept is protected in QFileDialog but public in QDialog, so it is called through
            // the base. As it is virtual, the file dialog's own checks still run.
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(open.execute());
        // Both sides are written in the same absolute form, so a difference in notation does not
        // count.
        QCOMPARE(shownDir, QDir(dir.path()).absolutePath());
        QCOMPARE(names, QStringList({"FOO.DAT", "foo.Dat"}));
        QCOMPARE(open.fileName(), dir.filePath("foo.Dat"));
        QCOMPARE(open.filterIndex(), 1);
    }

    void secondFilterOffersBitmaps()
    {
        QTemporaryDir dir;
        for (const char* name : {"FOO.DAT", "bar.bmp", "BAZ.BMP"})
            touch(dir.filePath(name));
        OpenDialog open;
        open.setFilter("Scenery Object|*.dat|Image file|*.bmp");
        open.setFilterIndex(2);
        open.setInitialDir(dir.path());
        QStringList names;
        drive::onNextModal([&](QWidget* w) {
            names = offered(qobject_cast<QFileDialog*>(w));
            w->close();
        });
        // Closing the window counts as cancelling.
        QVERIFY(!open.execute());
        QCOMPARE(names, QStringList({"BAZ.BMP", "bar.bmp"}));
    }

    void cancelKeepsTheFileName()
    {
        QTemporaryDir dir;
        OpenDialog open;
        open.setInitialDir(dir.path());
        // The name is set beforehand to see that a cancelled dialog leaves it alone.
        open.setFileName("old.dat");
        drive::cancelFileDialog();
        QVERIFY(!open.execute());
        QCOMPARE(open.fileName(), QString("old.dat"));
    }

    // A full file name opens its own folder and proposes its name.
    void fullFileNameChoosesTheFolder()
    {
        QTemporaryDir dir;
        QTemporaryDir other;
        touch(dir.filePath("PARK1.DAT"));
        SaveDialog save;
        save.setFilter("Scenery Object|*.dat|Image file|*.bmp");
        // This folder competes with the one in the file name below, and the file name must win.
        save.setInitialDir(other.path());
        save.setFileName(dir.filePath("PARK1.DAT"));
        QString shownDir;
        QString proposed;
        drive::onNextModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            shownDir = dialog->directory().absolutePath();
            // The folder is already open, so the field holds only the name without its path.
            proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            dialog->reject();
        });
        QVERIFY(!save.execute());
        QCOMPARE(shownDir, QDir(dir.path()).absolutePath());
        QCOMPARE(proposed, QString("PARK1.DAT"));
    }

    // The program adds ".DAT" and asks about replacing files itself.
    void saveDialogAddsNoExtensionAndAsksNothing()
    {
        QTemporaryDir dir;
        touch(dir.filePath("FOO.DAT"));
        SaveDialog save;
        save.setFilter("Scenery Object|*.dat|Image file|*.bmp");
        save.setInitialDir(dir.path());

        // The chosen name has no extension while the filter says "*.dat", and it has to come back
        // just as it was given.
        drive::chooseFile(dir.filePath("park1"));
        QVERIFY(save.execute());
        QCOMPARE(save.fileName(), dir.filePath("park1"));

        drive::chooseFile(dir.filePath("FOO.DAT")); // exists: no question may appear
        // Only the choice of the file is queued. A question about replacing it would find no
        // answer waiting and hold up the call.
        QVERIFY(save.execute());
        QCOMPARE(save.fileName(), dir.filePath("FOO.DAT"));
    }

    void openDialogRefusesAMissingFile()
    {
        QTemporaryDir dir;
        touch(dir.filePath("real.dat"));
        OpenDialog open;
        open.setInitialDir(dir.path());
        open.setOptions(ofFileMustExist | ofPathMustExist);
        bool stillOpen = false;
        drive::onNextModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("missing.dat"));
            // Queued from inside a running action, this answers the next dialog, the message box
            // that the Return key brings up. The key click does not return until that box is
            // closed, so the answer has to be in place before it.
            drive::answerWithButton("OK"); // the dialog's own "file not found" box
            QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
            // Read before the dialog is rejected, this shows that the missing file was refused and
            // the user can try another name. After the rejection it would be false in any case.
            stillOpen = dialog->isVisible();
            dialog->reject();
        });
        QVERIFY(!open.execute());
        QVERIFY(stillOpen);
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
