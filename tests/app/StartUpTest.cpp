#include "EditorFixture.h"

#include "app/AboutBox.h"
#include "objfiles/DatObject.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/testing/ModalDriver.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <stdexcept>

// The main window's start-up, as the program body runs it.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void buildsTheWindowState();
    void takesTheObjectFolderFromTheGameInstall();
    void withoutTheInstallUsesTheCurrentFolder();
    void aGameFolderOfManyNamesStillStarts();
    void anInstallWithoutItsPathUsesTheRootObjectFolder();
    void aFailingStageShowsItsTextAndEndsStartUp_data();
    void aFailingStageShowsItsTextAndEndsStartUp();
    void aPathThatIsNoStringFailsTheFolderStage();
    void registersTheToolCursors();
    void helpShowsTheAboutBox();
    void exitClosesWithoutAQuestion_data();
    void exitClosesWithoutAQuestion();
};

namespace {

// A Wine prefix whose registry holds the game's set-up key with these value
// lines; removed with the object.
struct TestPrefix {
    QTemporaryDir dir;
    explicit TestPrefix(const QByteArray& values)
    {
        QFile reg(dir.filePath(QStringLiteral("system.reg")));
        if (!reg.open(QIODevice::WriteOnly))
            qFatal("cannot write the registry");
        reg.write("WINE REGISTRY Version 2\n\n"
                  "[Software\\\\Wow6432Node\\\\Vantorix\\\\Kestrova Setup] 1700000000\n"
                  + values);
    }
};

// The editor built while WINEPREFIX names the prefix.
std::unique_ptr<EditorFixture> StartIn(const TestPrefix& prefix)
{
    qputenv("WINEPREFIX", prefix.dir.path().toUtf8());
    auto f = std::make_unique<EditorFixture>();
    qunsetenv("WINEPREFIX");
    return f;
}

} // namespace

void StartUpTest::buildsTheWindowState()
{
    EditorFixture f;
    TMainForm& m = f.form();
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.messages.isEmpty());
    QVERIFY(m.DATObject);
    QCOMPARE(m.DrawTool, std::uint8_t(0));
    QCOMPARE(m.DrawColor, std::uint8_t(21));
    QCOMPARE(m.PenSize, 1);
    QVERIFY(m.SpeedButtonPencil->down());
    QCOMPARE(m.GrassTileBitMap.width(), 64);
    QCOMPARE(m.GrassTileBitMap.height(), 32);
    QCOMPARE(m.CompositeBitMap.width() > 0, true);
    QCOMPARE(m.DATObject->ShopBackground.width(), 112);
    const std::array<std::uint8_t, 16> codes{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 255, 255, 255, 255};
    QVERIFY(objfiles::LanguageCodes == codes);
    QCOMPARE(m.width(), 360);
    // A complete start-up: a new small scenery object in English, ready to save.
    QCOMPARE(m.caption(), QStringLiteral("Brindle: [Small Scenery]"));
    QCOMPARE(m.DATObject->ObjectType, 1);
    QVERIFY(m.SpeedButtonSaveFile->isEnabled());
    QVERIFY(m.Item(m.MenuItemFileSave)->enabled());
    QVERIFY(m.Item(m.MenuItemEnglish)->checked());
    QVERIFY(m.Item(m.MenuItemBackGroundGrass)->checked());
    QCOMPARE(m.AnimSequence.steps(), 1);
    QCOMPARE(m.AnimSequence[0], std::uint8_t(0));
    QCOMPARE(m.CheckBox19->x(), m.PaintBoxRemap1->x());
}

// A game installed under Wine: the registry value "Path" names the folder,
// and the dialogs start in its object folder, whatever its letter case.
void StartUpTest::takesTheObjectFolderFromTheGameInstall()
{
    QTemporaryDir prefix;
    QDir(prefix.path()).mkpath(QStringLiteral("drive_c/Games/Park/ObjData"));
    QDir(prefix.path()).mkpath(QStringLiteral("dosdevices"));
    QFile::link(QStringLiteral("../drive_c"), prefix.filePath(QStringLiteral("dosdevices/c:")));
    QFile reg(prefix.filePath(QStringLiteral("system.reg")));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    reg.write("WINE REGISTRY Version 2\n\n"
              "[Software\\\\Wow6432Node\\\\Vantorix\\\\Kestrova Setup] 1700000000\n"
              "\"Path\"=\"C:\\\\Games\\\\Park\"\n");
    reg.close();
    qputenv("WINEPREFIX", prefix.path().toUtf8());
    EditorFixture f;
    qunsetenv("WINEPREFIX");
    const QString expected = QDir(prefix.filePath(QStringLiteral("drive_c/Games/Park/ObjData"))).absolutePath();
    QCOMPARE(QDir(QString::fromStdString(f.form().DatFolder)).absolutePath(), expected);
    QCOMPARE(f.form().BmpFolder, f.form().DatFolder);
    QCOMPARE(f.form().GamePath, std::string("C:\\Games\\Park"));
}

// A game-folder value of 20,000 names, each looked for in its folder:
// start-up maps it name by name and carries on.
void StartUpTest::aGameFolderOfManyNamesStillStarts()
{
    QByteArray path = "C:\\\\GAMES";
    std::string native = "/Games";
    for (int i = 0; i < 20000; ++i) {
        path += i % 2 ? "\\\\GAMES" : "\\\\..";
        native += i % 2 ? "/Games" : "/..";
    }
    const TestPrefix prefix("\"Path\"=\"" + path + "\"\n");
    QDir(prefix.dir.path()).mkpath(QStringLiteral("drive_c/Games"));
    QDir(prefix.dir.path()).mkpath(QStringLiteral("dosdevices"));
    QFile::link(QStringLiteral("../drive_c"), prefix.dir.filePath(QStringLiteral("dosdevices/c:")));
    const auto f = StartIn(prefix);
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->form().DatFolder, prefix.dir.filePath(QStringLiteral("drive_c")).toStdString() + native + "/objdata");
}

void StartUpTest::withoutTheInstallUsesTheCurrentFolder()
{
    QTemporaryDir prefix; // an empty prefix: no registry at all
    qputenv("WINEPREFIX", prefix.path().toUtf8());
    EditorFixture f;
    qunsetenv("WINEPREFIX");
    QCOMPARE(QString::fromStdString(f.form().DatFolder), QDir::currentPath());
    QCOMPARE(f.form().BmpFolder, f.form().DatFolder);
    QVERIFY(f.form().GamePath.empty());
}

// The set-up key without its value: the object folder at the root.
void StartUpTest::anInstallWithoutItsPathUsesTheRootObjectFolder()
{
    QTemporaryDir prefix;
    QFile reg(prefix.filePath(QStringLiteral("system.reg")));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    reg.write("WINE REGISTRY Version 2\n\n"
              "[Software\\\\Wow6432Node\\\\Vantorix\\\\Kestrova Setup] 1700000000\n"
              "\"Version\"=\"1.0\"\n");
    reg.close();
    qputenv("WINEPREFIX", prefix.path().toUtf8());
    EditorFixture f;
    qunsetenv("WINEPREFIX");
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.form().DatFolder, std::string("/objdata"));
    QCOMPARE(f.form().BmpFolder, f.form().DatFolder);
    QVERIFY(f.form().GamePath.empty());
}

void StartUpTest::aFailingStageShowsItsTextAndEndsStartUp_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("text");
    const char* texts[] = {
        "Error occured during \"ViewClipBoard.BitMap\" creation",
        "Error occured during Cursor creation",
        "Error occured during \"Undo\" or \"View\" bitmap creation",
        "Error occured during GrassTileBitMap creation",
        "Error occured during BackGroundBitMap creation",
        "Error occured during ZoomBitMap creation",
        "Error occured during ColorMap creation",
        "Error occured during DATObject creation",
        "Error occured during \"CreateNewFile\"",
        "Error occured during \"UpdateStrings\"",
        "Error during interface initialization!\"",
    };
    for (int stage = 1; stage <= 11; ++stage)
        QTest::addRow("stage %d", stage) << stage << QString::fromLatin1(texts[stage - 1]);
}

// The stage's text in a plain box, no later stage run, the caption left as
// "Brindle" (or as the new object left it before the texts were loaded);
// the other windows are made all the same.
void StartUpTest::aFailingStageShowsItsTextAndEndsStartUp()
{
    QFETCH(int, stage);
    QFETCH(QString, text);
    QList<int> begun;
    TMainForm::StartUpStageProbe = [&](int s) {
        begun << s;
        if (s == stage)
            throw std::runtime_error("out of memory");
    };
    EditorFixture f;
    TMainForm::StartUpStageProbe = nullptr;
    TMainForm& m = f.form();
    QCOMPARE(f.messages, QStringList{text});
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(begun.size(), stage);
    QCOMPARE(begun.back(), stage);
    QCOMPARE(m.MsgInitError, text);
    QCOMPARE(m.caption(), stage <= 9 ? QStringLiteral("Brindle") : QStringLiteral("Brindle: []"));
    QCOMPARE(bool(m.DATObject), stage > 8);
    // The new object of stage 9 fills the panel, which enables saving.
    QCOMPARE(m.SpeedButtonSaveFile->isEnabled(), stage > 9);
    QVERIFY(f.editor().AboutBox());
}

// A value of another type is no missing key: start-up stops at the folders.
// The window stays up without an object; commands that need one report it
// in the error box instead of bringing the program down.
void StartUpTest::aPathThatIsNoStringFailsTheFolderStage()
{
    const TestPrefix prefix("\"Path\"=dword:00000001\n");
    auto f = StartIn(prefix);
    TMainForm& m = f->form();
    QCOMPARE(f->messages, QStringList{QStringLiteral("Error occured during ZoomBitMap creation")});
    QCOMPARE(m.caption(), QStringLiteral("Brindle"));
    QVERIFY(!m.DATObject);
    QVERIFY(!m.DATStream);

    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    m.MenuItemShop->trigger();
    QTest::keyClicks(m.SpinEditBuildCost->lineEdit(), QStringLiteral("5"));
    QCOMPARE(f->errors, (QStringList{QStringLiteral("Access violation"), QStringLiteral("Access violation")}));
    QCOMPARE(m.caption(), QStringLiteral("Brindle"));
}

// The tool cursors from the resources, under the numbers the tools use.
void StartUpTest::registersTheToolCursors()
{
    EditorFixture f;
    const std::pair<int, const char*> cursors[] = {{6, "eraser"}, {7, "pencil"}, {8, "dropper"}, {9, "remap"}};
    for (const auto& [id, name] : cursors) {
        const QCursor cursor = platform::cursorOf(id);
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        const QImage drawn(QStringLiteral(":/cursors/%1.png").arg(QLatin1String(name)));
        QVERIFY(!drawn.isNull());
        QCOMPARE(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 drawn.convertToFormat(QImage::Format_ARGB32));
    }
    QCOMPARE(platform::cursorOf(6).hotSpot(), QPoint(7, 27));
    QCOMPARE(platform::cursorOf(7).hotSpot(), QPoint(1, 30));
}

void StartUpTest::helpShowsTheAboutBox()
{
    EditorFixture f;
    TMainForm& m = f.form();
    QString caption;
    bool modal = false;
    platform::testing::onNextModal([&](QWidget* box) {
        caption = box->windowTitle();
        modal = box->isModal();
        platform::testing::pressKey(box, Qt::Key_Return); // OK is the default button
    });
    QTest::mouseClick(m.SpeedButtonHelp, Qt::LeftButton);
    QCOMPARE(platform::testing::pendingModalActions(), 0);
    QCOMPARE(caption, QStringLiteral(" About Brindle"));
    QVERIFY(modal);
    QVERIFY(!f.editor().AboutBox()->isVisible());

    platform::testing::answerWithButton(QStringLiteral("OK"));
    m.MenuItemHelpAbout->trigger();
    QCOMPARE(platform::testing::pendingModalActions(), 0);
}

void StartUpTest::exitClosesWithoutAQuestion_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("tool bar") << "SpeedButtonExit";
    QTest::newRow("menu") << "MenuItemFileExit";
    QTest::newRow("close box") << "close";
}

// Whatever was edited, and with a typed price not yet taken, the window
// closes at once, the application's loop ends and the editor goes cleanly.
void StartUpTest::exitClosesWithoutAQuestion()
{
    QFETCH(QString, how);
    auto f = std::make_unique<EditorFixture>();
    TMainForm& m = f->form();
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    m.Views[0].BitMap.setIndex(5, 5, 21);
    m.Views[0].Changed = true;
    m.StringGrid1->setCells(1, 0, QStringLiteral("Statue"));
    m.SpinEditBuildCost->setFocus();
    m.SpinEditBuildCost->lineEdit()->selectAll();
    QTest::keyClicks(m.SpinEditBuildCost->lineEdit(), QStringLiteral("99999"));

    bool asked = false;
    platform::testing::onNextModal([&](QWidget* modal) {
        asked = true;
        modal->close();
    });
    QTimer::singleShot(0, &m, [&] {
        if (how == QLatin1String("SpeedButtonExit"))
            QTest::mouseClick(m.SpeedButtonExit, Qt::LeftButton);
        else if (how == QLatin1String("MenuItemFileExit"))
            m.MenuItemFileExit->trigger();
        else
            m.close();
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // a question left open
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!asked);
    QVERIFY(!m.isVisible());
    QVERIFY(f->errors.isEmpty());
    platform::testing::clearModalActions();
    f.reset();
}

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
