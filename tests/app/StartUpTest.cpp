#include "EditorFixture.h"

#include "objfiles/DatObject.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The main window's start-up, as the program body runs it.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void buildsTheWindowState();
    void takesTheObjectFolderFromTheGameInstall();
    void withoutTheInstallUsesTheCurrentFolder();
    void anInstallWithoutItsPathUsesTheRootObjectFolder();
};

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
// and the dialogs start in its object folder.
void StartUpTest::takesTheObjectFolderFromTheGameInstall()
{
    QTemporaryDir prefix;
    QDir(prefix.path()).mkpath(QStringLiteral("drive_c/Games/Park/objdata"));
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
    const QString expected = QDir(prefix.filePath(QStringLiteral("drive_c/Games/Park/objdata"))).absolutePath();
    QCOMPARE(QDir(QString::fromStdString(f.form().DatFolder)).absolutePath(), expected);
    QCOMPARE(f.form().BmpFolder, f.form().DatFolder);
    QCOMPARE(f.form().GamePath, std::string("C:\\Games\\Park"));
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

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
