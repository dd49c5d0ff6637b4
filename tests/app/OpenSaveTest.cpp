#include "EditorFixture.h"

#include "app/GridWindow.h"
#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "platform/core/BmpFile.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "tests/fixtures/GameRead.h"
#include "tests/fixtures/ObjectDataBuilder.h"
#include "tests/fixtures/SampleFiles.h"
#include "app/ViewpointDialog.h"
#include "app/core/NewObjects.h"
#include "app/core/ObjectFile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/resource.h>

using objtest::Bytes;
using objtest::Entry;
using objtest::ObjectDataBuilder;
using platform::testing::onNextModal;

// The open and save commands, driven through their file dialogs.
class OpenSaveTest : public QObject {
    Q_OBJECT
private slots:
    void opensEverySupportedType_data();
    void opensEverySupportedType();
    void textsFillTheGrids();
    void dialogIsPreparedFromTheSendersTag();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void aRideIsJudgedInEveryEncoding_data();
    void aRideIsJudgedInEveryEncoding();
    void defaultFilesOpenAsTheirType();
    void damagedFilesReachTheErrorBox_data();
    void damagedFilesReachTheErrorBox();
    void aFileUnpackingBeyondAnyObjectIsRefused();
    void theExtensionAloneDecides();
    void scenarioTextTakesNoBitmap();
    void smallSceneryOffsetsAndFlags_data();
    void smallSceneryOffsetsAndFlags();
    void aFullSequenceIsKeptALongerOneRefused();
    void framesSurviveALowerFrameLimitOfTheObjectBefore();
    void theZoomOfAViewTheObjectHasStaysOpen_data();
    void theZoomOfAViewTheObjectHasStaysOpen();
    void editedAndSavedUnderANewName_data();
    void editedAndSavedUnderANewName();
    void savingFollowsTheNamingRules_data();
    void savingFollowsTheNamingRules();
    void existingFiles_data();
    void existingFiles();
    void anEmptyExistingFileStopsTheSave();
    void anImageCompactedRowsCannotHoldStopsTheSave();
    void savingWritesTextsAndTheEncoding();
    void pendingEditsAreTakenBeforeSaving_data();
    void pendingEditsAreTakenBeforeSaving();
    void copyingTakesTheCellBeingEdited();
    void aFailedWriteLeavesTheOldFile();
    void savedFilesOpenAndSaveToTheSameBytes_data();
    void savedFilesOpenAndSaveToTheSameBytes();
    void unchangedFieldsKeepTheirStoredBytes_data();
    void unchangedFieldsKeepTheirStoredBytes();
};

namespace {

// Distinct names and messages show which one a caption or a box took.
void NameTheTexts(TMainForm& m)
{
    for (std::size_t i = 0; i < m.ObjectTypeNames.size(); ++i)
        m.ObjectTypeNames[i] = QStringLiteral("type%1").arg(i);
    m.MsgRideNotSupported = QStringLiteral(" ride refused");
    m.MsgSceneryGroupNotSupported = QStringLiteral(" group refused");
    m.MsgWaterNotSupported = QStringLiteral(" water refused");
    m.MsgTypeNotSupported = QStringLiteral(" type %1 refused");
    m.MsgCannotBeSaved = QStringLiteral("cannot be saved:");
    m.MsgDefaultFile = QStringLiteral(" is a default file");
    m.MsgFileExists = QStringLiteral(" exists");
    m.MsgFileExtension = QStringLiteral("extension");
    m.MsgFileNameTooLong = QStringLiteral("too long");
}

// The builder's object data as a file, run-length encoded as the game's are.
Bytes FileOf(const ObjectDataBuilder& b)
{
    // Encoding changes the stream that Stream() returned and leaves the builder as it was, so one
    // builder can supply several files.
    platform::MemoryStream s = b.Stream();
    objfiles::EncodeDATStream(s, objfiles::EncodingRunLength);
    return s.bytes();
}

// Reads file bytes into an object apart from the form's, so that checks see what is on disk.
// Decoding works on the stream in place, hence the copy of the caller's bytes, and it has to
// precede LoadFromStream.
std::unique_ptr<objfiles::TDATObject> Decode(const Bytes& file)
{
    platform::MemoryStream s{Bytes(file)};
    objfiles::DecodeDATStream(s);
    auto o = std::make_unique<objfiles::TDATObject>();
    o->LoadFromStream(s, 0);
    return o;
}

// What a message box showed; it is answered with `answer`.
struct Shown {
    // The title tells a refusal, "Error", from a question, "Warning".
    QString title;
    // Stays empty when the box has no label named "text".
    QString text;
    // Captions without their mnemonic ampersands.
    QStringList buttons;
};

// Queues the answer to the next message box and records what the box showed. `shown` is filled
// only when the box appears, so it must outlive the command; `answer` is copied.
void AnswerMessage(Shown& shown, platform::ModalResult answer)
{
    onNextModal([&shown, answer](QWidget* modal) {
        shown.title = modal->windowTitle();
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("text")))
            shown.text = label->text();
        // "&Yes" is recorded as "Yes", so the checks do not depend on shortcut letters.
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            shown.buttons << button->text().remove('&');
        // The click closes the box, so everything must have been read before it.
        platform::testing::clickButtonWithResult(modal, answer);
    });
}

// Runs a command as a click does, so that an error reaches the error box.
void ClickOpen(EditorFixture& f, const QString& path)
{
    platform::testing::chooseFile(path);
    platform::dispatch(f.form().SpeedButtonOpenFile->OnClick, f.form().SpeedButtonOpenFile);
}

// Builds an object of type 0 with rideType in byte 12 of its record and 255 in the two bytes after
// it. In the tests below 32 and 36 open as shops, 49 as a static ride, and 41 and 50 are refused.
// `images` counts all images in the file, also those before the views' own.
ObjectDataBuilder Shop(int rideType, int images)
{
    ObjectDataBuilder b(0);
    b.RecordByte(12, static_cast<std::uint8_t>(rideType)).RecordByte(13, 255).RecordByte(14, 255);
    b.VariableData({0, 0, 0, 0, 0});
    b.TaggedImages(images);
    return b;
}

// One file of each kind the editor opens, with what opening it gives.
struct OpenCase {
    // A function rather than a finished builder, so that a test row makes only the data it needs.
    std::function<ObjectDataBuilder()> build;
    // The values expected after opening. `images` can be smaller than the number in the file: a
    // shop of 3 + 4 images keeps 4. `name` is the index of the type name in the caption.
    int type, subType, images, frames, views, footprint, reference, name;
};

const std::vector<OpenCase>& OpenCases()
{
    // Built once; the data rows refer to the cases by their position in this vector.
    static const std::vector<OpenCase> cases = {
        {[] { return Shop(32, 3 + 4); }, 0, 0, 4, 1, 4, 1, 2, 0},
        {[] { return Shop(36, 1 + 8); }, 0, 0, 8, 2, 4, 1, 2, 0},
        {[] { return Shop(49, 3 + 4); }, 0, 1, 4, 1, 4, 3, 0, 11},
        {[] { ObjectDataBuilder b(1); b.RecordByte(6, 0x01).TaggedImages(4); return b; }, 1, 0, 4, 1, 4, 1, 2, 1},
        {[] {
             // Two tiles, the second 32 further on, closed by the end entry. The file holds 4
             // previews and 4 images for each of the two tiles, 4 + 8 = 12, but opening leaves
             // only 4 composed views, on a footprint of 2.
             ObjectDataBuilder b(2);
             Bytes tiles = objtest::TileEntry(0, 0, 0, 0, 0xF0);
             const Bytes second = objtest::TileEntry(0, 32, 0, 0, 0xF0);
             const Bytes end = objtest::TileListEnd();
             tiles.insert(tiles.end(), second.begin(), second.end());
             tiles.insert(tiles.end(), end.begin(), end.end());
             b.VariableData(tiles).TaggedImages(4 + 8);
             return b;
         },
         2, 0, 4, 1, 4, 2, 2, 2},
        {[] { ObjectDataBuilder b(3); b.TaggedImages(2 + 4); return b; }, 3, 0, 2, 1, 2, 1, 2, 3},
        {[] { ObjectDataBuilder b(4); b.TaggedImages(8); return b; }, 4, 0, 8, 2, 4, 1, 2, 4},
        {[] { ObjectDataBuilder b(5); b.TaggedImages(168); return b; }, 5, 0, 168, 168, 1, 1, 2, 5},
        // A lamp of one stored frame gets its second, empty, as the lamp's
        // sub type has two.
        // A lamp of one frame keeps it.
        {[] { ObjectDataBuilder b(6); b.TaggedImages(1 + 4); return b; }, 6, 0, 4, 1, 4, 1, 2, 6},
        {[] { ObjectDataBuilder b(8); b.TaggedImages(12); return b; }, 8, 0, 8, 2, 4, 3, 2, 8},
        {[] { return ObjectDataBuilder(10); }, 10, 0, 0, 0, 0, 1, 2, 10},
    };
    return cases;
}

} // namespace

void OpenSaveTest::opensEverySupportedType_data()
{
    QTest::addColumn<int>("index");
    // These names run parallel to OpenCases(). A case added there needs its name at the same
    // position here, since the loop below goes by the number of cases.
    const char* names[] = {"shop",   "shop of two frames", "ride static", "small scenery",  "large scenery",
                           "wall",   "banner",             "path",        "path addition", "park entrance",
                           "scenario text"};
    for (int i = 0; i < static_cast<int>(OpenCases().size()); ++i)
        QTest::newRow(names[i]) << i;
}

void OpenSaveTest::opensEverySupportedType()
{
    QFETCH(int, index);
    const OpenCase& c = OpenCases()[static_cast<std::size_t>(index)];
    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTexts(m);
    for (TViewRecord& view : m.Views)
        view.Changed = true;
    m.SpeedButtonLock->setDown(false);
    m.SpeedButtonEraser->setDown(true);
    m.DrawTool = 1;
    m.SpeedButtonZoom3->setDown(true);
    const QString file = f.writeFile(QStringLiteral("OBJ.DAT"), FileOf(c.build()));
    f.open(file);

    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const objfiles::TDATObject& o = *m.DATObject;
    QCOMPARE(o.ObjectType, c.type);
    QCOMPARE(o.SubType, c.subType);
    QCOMPARE(o.NumImages, c.images);
    QCOMPARE(int(m.VerticalReference), c.reference);
    QCOMPARE(m.caption(), QStringLiteral("Brindle: OBJ.DAT [type%1]").arg(c.name));
    QCOMPARE(m.SaveDialog->fileName(), file);
    QCOMPARE(QString::fromStdString(m.DatFolder), QFileInfo(file).absolutePath() + '/');
    QCOMPARE(m.DatFileName, std::string("OBJ.DAT"));
    QVERIFY(m.SpeedButtonLock->down());
    QVERIFY(m.SpeedButtonPencil->down());
    QVERIFY(!m.SpeedButtonEraser->down());
    QCOMPARE(int(m.DrawTool), 0);
    QCOMPARE(m.SpeedButtonText->down(), c.type == 10);
    // The object holds what it needs; the decoded data is let go.
    QCOMPARE(m.DATStream->size(), 0);
    if (c.images == 0)
        return;
    QCOMPARE(m.SpinEditNumFrames->value(), c.frames);
    for (int v = 0; v < 4; ++v) {
        const TViewRecord& view = m.Views[static_cast<std::size_t>(v)];
        QVERIFY(!view.Changed);
        QCOMPARE(view.ScrollBar->position(), 0);
        QCOMPARE(view.BitMap.width(), 64 * c.footprint);
        QCOMPARE(view.PaintBox->isVisibleTo(view.PaintBox->parentWidget()), v < c.views);
        if (v >= c.views)
            QVERIFY(!m.ZoomButton(v)->down());
    }
}

// Texts in Windows-1252 show as the characters they stand for.
void OpenSaveTest::textsFillTheGrids()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder shop = Shop(32, 7);
    // The second argument is a language code, not a grid row: code 13 belongs to the twelfth
    // language, which is row 11. The byte 0xE9 is é in Windows-1252.
    shop.Text(0, 0, "Caf\xe9").Text(1, 13, "last row").Text(2, 1, "second row");
    f.open(f.writeFile(QStringLiteral("SHOP.DAT"), FileOf(shop)));
    QCOMPARE(m.StringGrid1->cells(1, 0), QStringLiteral("Café"));
    QCOMPARE(m.StringGrid2->cells(1, 11), QStringLiteral("last row"));
    QCOMPARE(m.StringGrid3->cells(1, 1), QStringLiteral("second row"));
    // A text missing from the file gives an empty cell, whereas a newly created object has a space
    // there.
    QCOMPARE(m.StringGrid1->cells(1, 1), QString());

    // An object with one table empties the grids of the other two.
    ObjectDataBuilder wall(3);
    // The wall opens in the same window as the shop, so texts left over from the shop would show
    // up in the checks below.
    wall.Text(0, 1, "Mauer").TaggedImages(6);
    f.open(f.writeFile(QStringLiteral("WALL.DAT"), FileOf(wall)));
    QCOMPARE(m.StringGrid1->cells(1, 1), QStringLiteral("Mauer"));
    QCOMPARE(m.StringGrid2->cells(1, 11), QString());
    QCOMPARE(m.StringGrid3->cells(1, 1), QString());
}

// The two tool bar buttons and the two menu items share the command; the
// Tag of the one used prepares the dialog.
void OpenSaveTest::dialogIsPreparedFromTheSendersTag()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // Both folders are made on disk, so that the dialog can really start in them.
    QDir(f.path(QString())).mkpath(QStringLiteral("dat"));
    QDir(f.path(QString())).mkpath(QStringLiteral("bmp"));
    m.DatFolder = f.path(QStringLiteral("dat/")).toStdString();
    m.BmpFolder = f.path(QStringLiteral("bmp/")).toStdString();
    m.DatFileName = "TREE.DAT";
    m.BmpFileName = "tree.bmp";
    // Each use is paired with the tag its control should carry: 0 prepares the dialog for objects,
    // 1 for bitmaps.
    const std::pair<std::function<void()>, int> uses[] = {
        {[&m] { QTest::mouseClick(m.SpeedButtonOpenFile, Qt::LeftButton); }, 0},
        {[&m] { m.MenuItemFileOpen->trigger(); }, 0},
        {[&m] { QTest::mouseClick(m.SpeedButtonOpenFile2, Qt::LeftButton); }, 1},
        {[&m] { m.Open1->trigger(); }, 1},
    };
    for (const auto& [use, tag] : uses) {
        QString folder, filter, name;
        // Capturing the three strings by reference works because use() returns only after the
        // dialog has closed, while they still exist.
        onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            folder = dialog->directory().absolutePath();
            filter = dialog->selectedNameFilter();
            name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // Rejecting the dialog after reading it keeps the names and folders set above for the
            // next use.
            dialog->reject();
        });
        use();
        // If no dialog had opened, the answer would still be waiting; this fails more clearly than
        // the comparison of empty strings below would.
        QCOMPARE(platform::testing::pendingModalActions(), 0);
        QCOMPARE(folder, f.path(tag == 0 ? QStringLiteral("dat") : QStringLiteral("bmp")));
        QCOMPARE(filter, tag == 0 ? QStringLiteral("Scenery Object (*.dat)") : QStringLiteral("Image file (*.bmp)"));
        QCOMPARE(name, tag == 0 ? QStringLiteral("TREE.DAT") : QStringLiteral("tree.bmp"));
    }
    QVERIFY(f.errors.isEmpty());
}

// A shop opens, and a refused ride is refused, whichever of the four
// encodings its file is stored in.
void OpenSaveTest::aRideIsJudgedInEveryEncoding_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("rideType");
    QTest::addColumn<QString>("refusal");
    for (int encoding = 0; encoding < 4; ++encoding) {
        QTest::addRow("shop, encoding %d", encoding) << encoding << 32 << QString();
        QTest::addRow("two-frame shop, encoding %d", encoding) << encoding << 36 << QString();
        QTest::addRow("ride type 41, encoding %d", encoding) << encoding << 41 << QStringLiteral(" ride refused");
    }
}

void OpenSaveTest::aRideIsJudgedInEveryEncoding()
{
    QFETCH(int, encoding);
    QFETCH(int, rideType);
    QFETCH(QString, refusal);
    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTexts(m);
    const QString path = f.writeFile(QStringLiteral("RIDE.DAT"), samples::FileInEncoding(Shop(rideType, 9).Build(), encoding));
    if (refusal.isEmpty()) {
        f.open(path);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(m.DATObject->ObjectType, 0);
        QCOMPARE(int(objfiles::RecordU8(m.DATObject->Data, 12)), rideType);
        QCOMPARE(m.DATObject->NumImages, rideType == 36 ? 8 : 4);
        return;
    }
    Shown shown;
    f.open(path, 0, [&] { AnswerMessage(shown, platform::mrCancel); });
    QCOMPARE(shown.text, refusal);
    QCOMPARE(m.DATObject->ObjectType, 1);
}

void OpenSaveTest::refusedFilesChangeNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rideType");
    QTest::addColumn<QString>("text");
    QTest::newRow("scenery group") << 7 << 0 << " group refused";
    QTest::newRow("water") << 9 << 0 << " water refused";
    QTest::newRow("ride type 41") << 0 << 41 << " ride refused";
    QTest::newRow("unknown ride type") << 0 << 50 << " ride refused";
    QTest::newRow("type 11") << 11 << 0 << " type 11 refused";
    QTest::newRow("type 15") << 15 << 0 << " type 15 refused";
}

void OpenSaveTest::refusedFilesChangeNothing()
{
    QFETCH(int, type);
    QFETCH(int, rideType);
    QFETCH(QString, text);
    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTexts(m);
    m.setCaption(QStringLiteral("before"));
    const QString proposed = m.SaveDialog->fileName();
    // The ride type matters only for type 0; the other kinds are refused by their type alone.
    ObjectDataBuilder b = type == 0 ? Shop(rideType, 7) : ObjectDataBuilder(type);
    const Bytes file = FileOf(b);
    Shown shown;
    // The fixture deals with the file dialog first; the callback then queues the answer for the
    // message box that follows it.
    f.open(f.writeFile(QStringLiteral("REFUSED.DAT"), file), 0, [&] { AnswerMessage(shown, platform::mrCancel); });

    QCOMPARE(shown.title, QStringLiteral("Error"));
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.buttons, QStringList{QStringLiteral("Cancel")});
    QCOMPARE(m.caption(), QStringLiteral("before"));
    // Type 1 with 4 images is the object that start-up creates, so it is still the current one.
    QCOMPARE(m.DATObject->ObjectType, 1);
    QCOMPARE(m.DATObject->NumImages, 4);
    QCOMPARE(m.SaveDialog->fileName(), proposed);
    // The file is remembered, and the stream holds it still encoded.
    QCOMPARE(m.DatFileName, std::string("REFUSED.DAT"));
    // Equality with the file's bytes shows that the refusal came before the stream was decoded in
    // place.
    QVERIFY(m.DATStream->bytes() == file);
}

// A file the game comes with marks itself in the high bits of its first
// byte; the editor opens it as the object of its low bits, without the mark.
void OpenSaveTest::defaultFilesOpenAsTheirType()
{
    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTexts(m);
    objfiles::TDATHeader header;
    // The low four bits, 4, give the type; the high four, here 8, are the mark.
    header.Flags = 0x84; // a banner
    header.Name = {'B', 'A', 'N', 'N', 'E', 'R', ' ', ' '};
    ObjectDataBuilder banner(4);
    banner.Header(header).TaggedImages(8);
    const Bytes file = FileOf(banner);
    // Checks the test's own file: the header's flags must really be its first byte, or the test
    // would prove nothing about the mark.
    QCOMPARE(int(file[0]), 0x84);
    f.open(f.writeFile(QStringLiteral("BANNER.DAT"), file));
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(m.DATObject->ObjectType, 4);
    // The mark must not survive in the object, or a save under a new name would write another
    // default file.
    QCOMPARE(m.DATObject->Header.Flags & 0xF0u, 0u);
    QCOMPARE(m.DATObject->NumImages, 8);
    QCOMPARE(m.caption(), QStringLiteral("Brindle: BANNER.DAT [type4]"));
}

void OpenSaveTest::damagedFilesReachTheErrorBox_data()
{
    QTest::addColumn<QByteArray>("file");
    // Small scenery needs four image entries; the data ends after two.
    ObjectDataBuilder shortTable(1);
    shortTable.TaggedImages(2);
    const Bytes damaged = FileOf(shortTable);
    QTest::newRow("image table cut short") << QByteArray(reinterpret_cast<const char*>(damaged.data()),
                                                         static_cast<int>(damaged.size()));
    QTest::newRow("empty file") << QByteArray();
    // The single zero byte reads as type 0, so the editor goes on to look for a ride type that the
    // file does not have.
    QTest::newRow("shop too short for its ride type") << QByteArray(1, '\0');
}

void OpenSaveTest::damagedFilesReachTheErrorBox()
{
    QFETCH(QByteArray, file);
    EditorFixture f;
    TMainForm& m = f.form();
    m.setCaption(QStringLiteral("before"));
    const objfiles::TDATObject* before = m.DATObject.get();
    const Bytes record = before->Data;
    ClickOpen(f, f.writeFile(QStringLiteral("BROKEN.DAT"), Bytes(file.begin(), file.end())));
    QCOMPARE(f.errors, QStringList{QStringLiteral("Stream read error")});
    QCOMPARE(m.caption(), QStringLiteral("before"));
    // The object before stays the editor's, whole: the file was read into another model.
    QCOMPARE(m.DATObject.get(), before);
    QCOMPARE(m.DATObject->ObjectType, 1);
    QCOMPARE(m.DATObject->NumImages, 4);
    QVERIFY(m.DATObject->Data == record);
    // And the next file opens as any other.
    ObjectDataBuilder wall(3);
    wall.TaggedImages(6);
    f.errors.clear();
    ClickOpen(f, f.writeFile(QStringLiteral("FENCE.DAT"), FileOf(wall)));
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(m.DATObject->ObjectType, 3);
}

// 200 KB of encoding 2 that would unpack to some 90 MB, far beyond any
// object: refused with a message that says so, the object before kept, and
// nothing of the file held.
void OpenSaveTest::aFileUnpackingBeyondAnyObjectIsRefused()
{
    Bytes file{1, 0, 0, 0, 'B', 'O', 'M', 'B', ' ', ' ', ' ', ' ', 0, 0, 0, 0, objfiles::EncodingBackReference};
    Bytes codes{0x01, 0xFF, 0x41}; // one escaped byte, then copies of 7 from 1 back
    while (codes.size() < 200000)
        codes.insert(codes.end(), {0x82, 0xFE});
    objtest::PutU32(file, static_cast<std::uint32_t>(codes.size()));
    file.insert(file.end(), codes.begin(), codes.end());
    EditorFixture f;
    TMainForm& m = f.form();
    m.setCaption(QStringLiteral("before"));
    ClickOpen(f, f.writeFile(QStringLiteral("BOMB.DAT"), file));
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors[0].startsWith(QStringLiteral("This file unpacks to more data than any object the editor can hold")),
             qPrintable(f.errors[0]));
    QCOMPARE(m.caption(), QStringLiteral("before"));
    QCOMPARE(m.DATObject->ObjectType, 1);
    QCOMPARE(m.DATObject->NumImages, 4);
    QCOMPARE(m.DATStream->size(), 0);
}

void OpenSaveTest::theExtensionAloneDecides()
{
    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTexts(m);

    // An object file chosen through the bitmap button, its extension in mixed case.
    ObjectDataBuilder wall(3);
    wall.TaggedImages(6);
    f.open(f.writeFile(QStringLiteral("fence.dAt"), FileOf(wall)), 1);
    QCOMPARE(m.DATObject->ObjectType, 3);
    QCOMPARE(m.caption(), QStringLiteral("Brindle: fence.dAt [type3]"));

    // A bitmap file chosen through the object button goes into a view.
    platform::Bitmap picture(3, 2, platform::PixelFormat::TrueColor);
    picture.fillColour(platform::rgb(200, 10, 10));
    const Bytes bmp = platform::encodeBmp(picture, platform::BmpBits::Rgb24);
    const QString bmpFile = f.writeFile(QStringLiteral("Pic.BmP"), bmp);
    QString shownDialog;
    f.open(bmpFile, 0, [&] {
        onNextModal([&shownDialog](QWidget* modal) {
            shownDialog = modal->metaObject()->className();
            platform::testing::clickButton(modal, QStringLiteral("NW")); // a wall has no NE view
        });
    });
    QCOMPARE(shownDialog, QStringLiteral("TViewpointForm"));
    QCOMPARE(m.BmpFileName, std::string("Pic.BmP"));
    QCOMPARE(QString::fromStdString(m.BmpFolder), QFileInfo(bmpFile).absolutePath() + '/');
    QCOMPARE(m.DatFileName, std::string("fence.dAt"));
    QVERIFY(f.errors.isEmpty());

    // Any other extension does nothing.
    f.open(f.writeFile(QStringLiteral("notes.txt"), FileOf(wall)), 0);
    QCOMPARE(m.DatFileName, std::string("fence.dAt"));
    QCOMPARE(m.BmpFileName, std::string("Pic.BmP"));
    QCOMPARE(platform::testing::pendingModalActions(), 0);
}

void OpenSaveTest::scenarioTextTakesNoBitmap()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.CreateNewFile(10);
    // Not even a valid bitmap: nothing is loaded.
    f.open(f.writeFile(QStringLiteral("pic.bmp"), {1, 2, 3}), 1);
    // Three bytes are no bitmap and would raise an error if they were read. The name is remembered
    // all the same.
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(m.BmpFileName, std::string("pic.bmp"));
    QCOMPARE(m.DATObject->NumImages, 0);
}

void OpenSaveTest::smallSceneryOffsetsAndFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("shift");
    // The shift of 16 needs bit 0 set and both bit 1 and bit 24 clear, as the four rows show: the
    // half tile has bit 0 too, but no shift.
    QTest::newRow("full tile") << 0x01 << 2 << 16;
    QTest::newRow("full tile, overlap") << 0x03 << 2 << 0;
    QTest::newRow("quarter tile") << 0x00 << 3 << 0;
    QTest::newRow("half tile") << 0x1000001 << 1 << 0;
}

// Full-tile small scenery without overlap shows its images 16 rows lower
// than the file holds them; saving writes the stored offsets back.
void OpenSaveTest::smallSceneryOffsetsAndFlags()
{
    QFETCH(int, flags);
    QFETCH(int, reference);
    QFETCH(int, shift);
    EditorFixture f;
    TMainForm& m = f.form();
    // The three flags that opening never keeps are set in the file.
    const std::uint32_t stored = static_cast<std::uint32_t>(flags) | 0x8000000 | 0x400000 | 0x800000;
    ObjectDataBuilder b(1);
    // The flags take four bytes from offset 6, low byte first. The full tile is stored as
    // 0x08C00001, so the bytes are 01, 00, C0 and 08.
    for (int k = 0; k < 4; ++k)
        b.RecordByte(6 + k, static_cast<std::uint8_t>(stored >> (8 * k)));
    // Each image has its own vertical offset, -10 to -13, and its own colour, 40 to 43, so a
    // mix-up between views would be noticed.
    for (int i = 0; i < 4; ++i)
        b.SolidImage(Entry(2, 2, -3, -10 - i), static_cast<std::uint8_t>(40 + i));
    const QString file = f.writeFile(QStringLiteral("TREE.DAT"), FileOf(b));
    f.open(file);
    const objfiles::TDATObject& o = *m.DATObject;
    QCOMPARE(int(m.VerticalReference), reference);
    QCOMPARE(m.CheckBoxOffset->isChecked(), (flags & 0x2) != 0);
    // The record equals the flags without the three added ones, so opening removes exactly those.
    QCOMPARE(objfiles::RecordU32(o.Data, 6), static_cast<std::uint32_t>(flags));
    // For a full tile, image 0 stored at -10 appears at -10 + 16 = 6.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(o.Images[static_cast<std::size_t>(i)].YOffset), -10 - i + shift);
    // Each view shows its image.
    for (int v = 0; v < 4; ++v) {
        const platform::Bitmap& view = m.Views[static_cast<std::size_t>(v)].BitMap;
        int pixels = 0;
        // A comparison counts as 1 when it holds, so this counts the pixels in the colour of image
        // v. A 2 by 2 image lying wholly inside the view gives 4.
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                pixels += view.index(x, y) == 40 + v;
        QCOMPARE(pixels, 4);
    }

    f.save(file, [] { platform::testing::answerWithResult(platform::mrYes); }); // replace TREE.DAT
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const auto saved = Decode(f.readFile(file));
    for (int i = 0; i < 4; ++i) {
        // The file gets the stored offset back, -10, while the object in the editor keeps 6. Were
        // the shift not undone for the file, each save and reopening would move the images another
        // 16 rows.
        QCOMPARE(int(saved->Images[static_cast<std::size_t>(i)].YOffset), -10 - i);
        QCOMPARE(int(o.Images[static_cast<std::size_t>(i)].YOffset), -10 - i + shift);
    }
}

// A full sequence of 128 steps opens and saves whole; a longer one would be
// saved cut, so the open refuses it and keeps the object before.
void OpenSaveTest::aFullSequenceIsKeptALongerOneRefused()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // Animated: three animation frames after the static one.
    const auto animated = [](int steps) {
        Bytes sequence;
        for (int i = 0; i < steps; ++i)
            sequence.push_back(static_cast<std::uint8_t>(i % 3));
        sequence.push_back(255);
        // The length word says how many steps there are, as the save writes it.
        ObjectDataBuilder b(1);
        b.RecordByte(6, 0x11).RecordByte(7, 0x80).RecordByte(24, static_cast<std::uint8_t>(steps));
        b.VariableData(sequence).TaggedImages(12);
        return FileOf(b);
    };
    m.SpeedButtonAnimate->setEnabled(false);
    const QString full = f.writeFile(QStringLiteral("ANIM.DAT"), animated(128));
    f.open(full);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(m.AnimSequence.steps(), 128);
    for (int i = 0; i < 128; ++i)
        QCOMPARE(int(m.AnimSequence[i]), i % 3);
    QCOMPARE(int(m.AnimSequence[128]), 255);
    QCOMPARE(m.AnimStep, 0);
    QVERIFY(m.SpeedButtonAnimSequence->isEnabled());
    f.save(full, [] { platform::testing::answerWithResult(platform::mrYes); }); // replace ANIM.DAT
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const auto saved = Decode(f.readFile(full));
    QCOMPARE(saved->ExtraData.size(), 129);
    QCOMPARE(objfiles::RecordU16(saved->Data, 24), std::uint16_t{128});

    m.setCaption(QStringLiteral("before"));
    const int images = m.DATObject->NumImages;
    ClickOpen(f, f.writeFile(QStringLiteral("LONGANIM.DAT"), animated(129)));
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors[0].contains(QStringLiteral("animation sequence longer than the editor can hold")),
             qPrintable(f.errors[0]));
    QCOMPARE(m.caption(), QStringLiteral("before"));
    QCOMPARE(m.AnimSequence.steps(), 128);
    QCOMPARE(m.DATObject->NumImages, images);

    // Without the sequence flag: one step of frame 0, the editor disabled.
    ObjectDataBuilder still(1);
    still.RecordByte(6, 0x01).TaggedImages(4);
    f.open(f.writeFile(QStringLiteral("STILL.DAT"), FileOf(still)));
    QVERIFY(m.AnimSequence == views::AnimSequence());
    QVERIFY(!m.SpeedButtonAnimSequence->isEnabled());
}

// The frame-count field keeps the limit of the object shown before; opening
// must not clamp the new object's frames to it (and cut its images).
void OpenSaveTest::framesSurviveALowerFrameLimitOfTheObjectBefore()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder garden(1); // three frames
    // 12 images in 4 views make 3 frames, which leaves the field's limit at 3.
    garden.RecordByte(6, 0x01 | 0x20).TaggedImages(12);
    f.open(f.writeFile(QStringLiteral("GARDEN.DAT"), FileOf(garden)));
    QCOMPARE(m.SpinEditNumFrames->maxValue(), 3);

    // Animated, its animation frames after the static one: 1 + 4 frames.
    ObjectDataBuilder animated(1);
    // 20 images in 4 views make 5 frames. Cut to the old limit of 3, only 12 images would be left.
    animated.RecordByte(6, 0x01 | 0x10).RecordByte(8, 0x20).TaggedImages(20);
    f.open(f.writeFile(QStringLiteral("ANIM.DAT"), FileOf(animated)));
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(m.DATObject->NumImages, 20);
    QCOMPARE(m.SpinEditNumFrames->value(), 5);
    // The scroll bar counts frames from 0, so five frames end at 4.
    QCOMPARE(m.ScrollBar0->max(), 4);
}

void OpenSaveTest::editedAndSavedUnderANewName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("views");
    // The price sits at a different place in the record of each kind, and a wall stores it times
    // ten: 25 in the field is 250 in the record.
    QTest::addColumn<int>("priceOffset");
    QTest::addColumn<int>("priceScale");
    QTest::newRow("small scenery, full tile") << 1 << 4 << 12 << 1;
    QTest::newRow("wall") << 3 << 2 << 10 << 10;
}

// A user opens an object, types a new price and a text, saves under a new
// name and opens that file: it holds the edits and otherwise the object as
// it was; the file opened first is untouched.
void OpenSaveTest::editedAndSavedUnderANewName()
{
    QFETCH(int, type);
    QFETCH(int, views);
    QFETCH(int, priceOffset);
    QFETCH(int, priceScale);
    ObjectDataBuilder b(type);
    if (type == 1)
        b.RecordByte(6, 0x01).RecordByte(12, 7);
    else
        b.RecordByte(6, 15).RecordByte(10, 70).RecordByte(13, 255);
    // Size, offsets and colour all depend on v, so swapped images cannot pass: image 1 is 4 by 2
    // at -2,-19 in colour 31.
    for (int v = 0; v < views; ++v)
        b.SolidImage(Entry(3 + v, 2, -1 - v, -20 + v), static_cast<std::uint8_t>(30 + v));
    if (type == 3)
        b.TaggedImages(4); // the sloped images, made anew by every save
    b.Text(0, 0, "Fence").Text(0, 3, "Zaun");

    EditorFixture f;
    TMainForm& m = f.form();
    m.show();
    // Focus and typed keys reach a control only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&m));
    const Bytes original = FileOf(b);
    const QString first = f.writeFile(QStringLiteral("FIRST.DAT"), original);
    f.open(first);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    // The record and the entries are copied now, because the later commands overwrite the form's
    // object.
    const std::vector<std::uint8_t> record = m.DATObject->Data;
    std::vector<sprites::TImageEntry> entries(m.DATObject->Images.begin(), m.DATObject->Images.begin() + views);

    m.activateWindow(); // back from the file dialog
    QVERIFY(QTest::qWaitForWindowActive(&m));
    m.SpinEditBuildCost->setFocus();
    // With the old price selected, the typed 25 replaces it instead of being added to its digits.
    m.SpinEditBuildCost->lineEdit()->selectAll();
    QTest::keyClicks(m.SpinEditBuildCost->lineEdit(), QStringLiteral("25"));
    QTest::mouseClick(m.SpeedButtonText, Qt::LeftButton);
    m.StringGrid1->setFocus();
    // setCurrentCell takes the row first and then the column, while cells() takes the column
    // first: this is the cell read below as cells(1, 3).
    m.StringGrid1->setCurrentCell(3, 1);
    QTest::keyClick(m.StringGrid1, 'G'); // replaces the cell's text
    QVERIFY(m.StringGrid1->editing());
    // The first letter opened an editor inside the cell, which now has the focus, so the other
    // keys go there and not to the grid.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("artenzaun"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m.SaveDialog->fileName(), first);
    const QString second = f.path(QStringLiteral("SECOND.DAT"));
    f.save(second);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(m.caption(), QStringLiteral("Brindle [%1] - SECOND.DAT").arg(m.ObjectTypeNames[type]));

    // With a shop created in between, the values checked below can only come from the second file.
    m.MenuItemShop->trigger(); // something else in between
    f.open(second);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const objfiles::TDATObject& o = *m.DATObject;
    // The name in the header is the file name without its extension, in capitals, filled up with
    // spaces to eight characters.
    QCOMPARE(QString::fromLatin1(o.Header.Name.data(), 8), QStringLiteral("SECOND  "));
    std::vector<std::uint8_t> expected = record;
    // Only the two bytes of the price may differ from the record as first opened; comparing whole
    // records catches a change in another field.
    objfiles::SetRecordU16(expected, priceOffset, static_cast<std::uint16_t>(25 * priceScale));
    QVERIFY(o.Data == expected);
    QCOMPARE(m.SpinEditBuildCost->value(), 25);
    QCOMPARE(m.StringGrid1->cells(1, 0), QStringLiteral("Fence"));
    QCOMPARE(m.StringGrid1->cells(1, 3), QStringLiteral("Gartenzaun"));
    for (int v = 0; v < views; ++v) {
        const sprites::TImageEntry& e = o.Images[static_cast<std::size_t>(v)];
        QCOMPARE(e.Width, entries[static_cast<std::size_t>(v)].Width);
        QCOMPARE(e.Height, entries[static_cast<std::size_t>(v)].Height);
        QCOMPARE(e.XOffset, entries[static_cast<std::size_t>(v)].XOffset);
        QCOMPARE(e.YOffset, entries[static_cast<std::size_t>(v)].YOffset);
        for (int r = 0; r < e.Height; ++r)
            for (int c = 0; c < e.Width; ++c)
                QCOMPARE(int(o.ImagePixels[static_cast<std::size_t>(v)][static_cast<std::size_t>(r)]
                                          [static_cast<std::size_t>(c)]),
                         30 + v);
    }
    QVERIFY(f.readFile(first) == original);
}

void OpenSaveTest::savingFollowsTheNamingRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("stored"); // the header name before the save; empty: the start-up object's
    QTest::newRow("no extension") << "park1" << "park1.DAT" << "" << "PARK1   " << "";
    QTest::newRow("start-up object") << "NEW1.DAT" << "NEW1.DAT" << "" << "NEW1    " << "";
    QTest::newRow("lower case") << "abc.dat" << "abc.dat" << "" << "ABC     " << "";
    QTest::newRow("eight characters") << "12345678.Dat" << "12345678.Dat" << "" << "12345678" << "";
    QTest::newRow("nine characters") << "123456789.DAT" << "" << "too long" << "" << "";
    QTest::newRow("bitmap") << "tree.bmp" << "" << "extension" << "" << "";
    // The game finds an object by its exact header name.
    QTest::newRow("its own name in another case") << "tree1.dat" << "tree1.dat" << "" << "Tree1   " << "Tree1   ";
    QTest::newRow("another name") << "tree2.dat" << "tree2.dat" << "" << "TREE2   " << "Tree1   ";
}

void OpenSaveTest::savingFollowsTheNamingRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, message);
    QFETCH(QString, header);
    QFETCH(QString, stored);
    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTexts(m);
    m.setCaption(QStringLiteral("before"));
    if (!stored.isEmpty())
        std::copy_n(stored.toLatin1().constData(), 8, m.DATObject->Header.Name.begin());
    Shown shown;
    f.save(f.path(typed), [&] {
        if (!message.isEmpty())
            AnswerMessage(shown, platform::mrOk);
    });
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(platform::testing::pendingModalActions(), 0);
    QCOMPARE(shown.text, message);
    if (written.isEmpty()) {
        QCOMPARE(QDir(f.path(QString())).entryList(QDir::Files), QStringList());
        QCOMPARE(m.caption(), QStringLiteral("before"));
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
        return;
    }
    QCOMPARE(m.SaveDialog->fileName(), f.path(written));
    QCOMPARE(m.caption(), QStringLiteral("Brindle [type1] - ") + written);
    QCOMPARE(QString::fromLatin1(m.DATObject->Header.Name.data(), 8), header);
    // The object that start-up creates: small scenery with four empty images.
    const Bytes file = f.readFile(f.path(written));
    QVERIFY(file.size() > 21);
    QCOMPARE(int(file[16]), int(objfiles::EncodingRunLength));
    const auto saved = Decode(file);
    QCOMPARE(saved->ObjectType, 1);
    QCOMPARE(QString::fromLatin1(saved->Header.Name.data(), 8), header);
    QCOMPARE(saved->NumImages, 4);
    auto fresh = std::make_unique<objfiles::TDATObject>();
    app::InitNewObject(*fresh, 1);
    QVERIFY(saved->Data == fresh->Data); // the record as a new object has it
    for (int i = 0; i < 4; ++i) { // empty: not one opaque pixel
        const sprites::TImageEntry& e = saved->Images[static_cast<std::size_t>(i)];
        for (int r = 0; r < e.Height; ++r)
            for (int c = 0; c < e.Width; ++c)
                QCOMPARE(int(saved->ImagePixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)]
                                               [static_cast<std::size_t>(c)]),
                         0);
    }
}

void OpenSaveTest::existingFiles_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("firstByte");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("default file") << "PARK.DAT" << "PARK.DAT" << 0x81 << int(platform::mrOk)
                                  << QStringList{"\"PARK.DAT\" is a default file"} << false;
    QTest::newRow("default file, found by its added extension")
        << "park" << "park.DAT" << 0x13 << int(platform::mrOk) << QStringList{"\"park.DAT\" is a default file"}
        << false;
    // The game takes a name in other letter case for the same file.
    QTest::newRow("default file in other case") << "tree1" << "TREE1.DAT" << 0x81 << int(platform::mrOk)
                                                << QStringList{"\"TREE1.DAT\" is a default file"} << false;
    QTest::newRow("replace in other case: yes") << "Own.dat" << "OWN.DAT" << 0x01 << int(platform::mrYes)
                                                << QStringList{"<dir>OWN.DAT exists"} << true;
    QTest::newRow("replace: no") << "OWN.DAT" << "OWN.DAT" << 0x01 << int(platform::mrNo)
                                 << QStringList{"<dir>OWN.DAT exists"} << false;
    QTest::newRow("replace: yes") << "OWN.DAT" << "OWN.DAT" << 0x01 << int(platform::mrYes)
                                  << QStringList{"<dir>OWN.DAT exists"} << true;
    QTest::newRow("replace a bitmap: yes, then refused")
        << "pic.bmp" << "pic.bmp" << 0x01 << int(platform::mrYes) << QStringList{"<dir>pic.bmp exists", "extension"}
        << false;
}

void OpenSaveTest::existingFiles()
{
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(int, firstByte);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, replaced);
    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTexts(m);
    m.setCaption(QStringLiteral("before"));
    const Bytes old = {static_cast<std::uint8_t>(firstByte), 2, 3};
    const QString file = f.writeFile(existing, old);
    std::vector<Shown> shown(static_cast<std::size_t>(messages.size()));
    f.save(f.path(typed), [&] {
        AnswerMessage(shown[0], static_cast<platform::ModalResult>(answer));
        if (messages.size() > 1)
            AnswerMessage(shown[1], platform::mrOk);
    });
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(platform::testing::pendingModalActions(), 0);
    for (int i = 0; i < messages.size(); ++i)
        QCOMPARE(shown[static_cast<std::size_t>(i)].text, QString(messages[i]).replace("<dir>", f.path(QString()) + '/'));
    if (firstByte & 0xF0) {
        QCOMPARE(shown[0].title, QStringLiteral("Error"));
        QCOMPARE(shown[0].buttons, QStringList{QStringLiteral("OK")});
    } else {
        QCOMPARE(shown[0].title, QStringLiteral("Warning"));
        QCOMPARE(shown[0].buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    }
    QCOMPARE(f.readFile(file) != old, replaced);
    QCOMPARE(m.caption() != QStringLiteral("before"), replaced);
    // No second file beside it.
    QCOMPARE(QDir(f.path(QString())).entryList(QDir::Files).size(), 1);
}

void OpenSaveTest::anEmptyExistingFileStopsTheSave()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.setCaption(QStringLiteral("before"));
    f.writeFile(QStringLiteral("EMPTY.DAT"), {});
    // Only the file dialog is answered. The save reads the first byte of the existing file to look
    // for the mark, and an empty file has none, so the error comes before the question about
    // replacing it.
    platform::testing::chooseFile(f.path(QStringLiteral("EMPTY.DAT")));
    platform::dispatch(m.SpeedButtonSaveFile->OnClick, m.SpeedButtonSaveFile);
    QCOMPARE(f.errors, QStringList{QStringLiteral("Stream read error")});
    QCOMPARE(m.caption(), QStringLiteral("before"));
    QVERIFY(f.readFile(f.path(QStringLiteral("EMPTY.DAT"))).empty());
}

// A compacted record's x is a byte, but its runs go on for up to 127 pixels:
// a file can hold an image that reaches past column 256, which the editor
// opens but cannot write back as compacted rows. The save shows why and
// leaves the file it was to replace as it was.
void OpenSaveTest::anImageCompactedRowsCannotHoldStopsTheSave()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // A circus whose first view has a run at column 0 and one from column 255 to 304.
    ObjectDataBuilder b = Shop(49, 3);
    Bytes record = {4, 0, 16, 0, 0x80 | 10, 0};
    record.insert(record.end(), 10, 30);
    record.insert(record.end(), {0x80 | 50, 255});
    record.insert(record.end(), 50, 31);
    b.Image(Entry(305, 2, -150, -40, sprites::CompactedRows), record);
    b.TaggedImages(3, 40);
    const QString file = f.writeFile(QStringLiteral("CIRCUS.DAT"), FileOf(b));
    // The open says at once that the object cannot be saved as it is.
    NameTheTexts(m);
    Shown warning;
    platform::testing::chooseFile(file);
    AnswerMessage(warning, platform::mrOk);
    platform::dispatch(m.SpeedButtonOpenFile->OnClick, m.SpeedButtonOpenFile);
    QCOMPARE(platform::testing::pendingModalActions(), 0);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(warning.title, QStringLiteral("Warning"));
    QCOMPARE(warning.text,
             QStringLiteral("cannot be saved:\nAn image wider than 256 pixels cannot be stored in compacted rows."));
    QCOMPARE(warning.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(m.DATObject->Images[0].Width, 305);
    QCOMPARE(int(m.DATObject->ViewPixels[0][1][304]), 31);
    const QString caption = m.caption();

    const Bytes old = f.readFile(file);
    platform::testing::chooseFile(file);
    platform::testing::answerWithResult(platform::mrYes); // "... already exists. Do you want to replace it?"
    platform::dispatch(m.SpeedButtonSaveFile->OnClick, m.SpeedButtonSaveFile);
    QCOMPARE(platform::testing::pendingModalActions(), 0);
    QCOMPARE(f.errors, QStringList{QStringLiteral("An image wider than 256 pixels cannot be stored in compacted rows.")});
    QVERIFY(f.readFile(file) == old);
    QCOMPARE(QDir(f.path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CIRCUS.DAT")});
    QCOMPARE(m.caption(), caption);
    // The editor still holds the object as it was.
    QCOMPARE(m.DATObject->Images[0].Width, 305);
    QCOMPARE(int(m.DATObject->ViewPixels[0][1][304]), 31);
}

// The grids' texts go into the tables with their language codes; a
// scenario text is written with the rotation encoding and no images.
void OpenSaveTest::savingWritesTextsAndTheEncoding()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.CreateNewFile(10);
    m.StringGrid1->setCells(1, 0, QStringLiteral("Café"));
    m.StringGrid1->setCells(1, 1, QStringLiteral("Ωmega 5 €")); // the code page has the euro, no omega
    m.StringGrid2->setCells(1, 11, QStringLiteral("Zwölf"));
    m.StringGrid3->setCells(1, 3, QStringLiteral("three"));
    f.save(f.path(QStringLiteral("TEXT.DAT")));
    const Bytes file = f.readFile(f.path(QStringLiteral("TEXT.DAT")));
    QVERIFY(file.size() > 21);
    QCOMPARE(int(file[16]), int(objfiles::EncodingRotate));
    const auto saved = Decode(file);
    QCOMPARE(saved->ObjectType, 10);
    QVERIFY(!saved->HasImages);
    QCOMPARE(saved->StringTables[0].Text, std::string("Caf\xe9"));
    // The omega becomes a question mark and the euro sign the byte 0x80, its place in
    // Windows-1252.
    QCOMPARE(saved->StringTables[1].Text, std::string("?mega 5 \x80"));
    // Each table takes 16 entries: row 11 of the second is at 16 + 11 = 27, row 3 of the third at
    // 32 + 3 = 35.
    QCOMPARE(saved->StringTables[16 + 11].Text, std::string("Zw\xf6lf"));
    QCOMPARE(saved->StringTables[32 + 3].Text, std::string("three"));
    const objfiles::TDATObject& o = *m.DATObject;
    // All twelve rows of the three tables must have their language code, also those whose text was
    // never typed.
    for (int r = 0; r < 12; ++r)
        for (int t = 0; t < 3; ++t)
            QCOMPARE(o.StringTables[static_cast<std::size_t>(16 * t + r)].Language,
                     objfiles::LanguageCodes[static_cast<std::size_t>(r)]);
}

void OpenSaveTest::pendingEditsAreTakenBeforeSaving_data()
{
    QTest::addColumn<QString>("pending");
    QTest::newRow("price above its range") << "price";
    QTest::newRow("text cell being edited") << "text";
}

// The user types and, without leaving the control, clicks the save button
// (which takes no focus): the file holds what was typed, brought into range.
void OpenSaveTest::pendingEditsAreTakenBeforeSaving()
{
    QFETCH(QString, pending);
    EditorFixture f;
    TMainForm& m = f.form();
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    if (pending == QLatin1String("price")) {
        m.SpinEditBuildCost->setFocus();
        m.SpinEditBuildCost->lineEdit()->selectAll();
        QTest::keyClicks(m.SpinEditBuildCost->lineEdit(), QStringLiteral("9999"));
        // While typing, the field accepts a number above its range; it is brought down only when
        // the edit is taken.
        QCOMPARE(m.SpinEditBuildCost->value(), 9999);
    } else {
        QTest::mouseClick(m.SpeedButtonText, Qt::LeftButton);
        m.StringGrid1->setFocus();
        // Row 2, column 1, the cell read below as cells(1, 2).
        m.StringGrid1->setCurrentCell(2, 1);
        QTest::keyClick(m.StringGrid1, 'P'); // opens the cell's editor, which takes the rest
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ending"));
        QVERIFY(m.StringGrid1->editing());
    }
    const QString file = f.path(QStringLiteral("PENDING.DAT"));
    platform::testing::chooseFile(file);
    // A real click on the button is needed: it leaves the focus in the edited control, so the save
    // itself has to take the pending edit.
    QTest::mouseClick(m.SpeedButtonSaveFile, Qt::LeftButton);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));

    const auto saved = Decode(f.readFile(file));
    if (pending == QLatin1String("price")) {
        QCOMPARE(m.SpinEditBuildCost->text(), QStringLiteral("500"));
        // The start-up object is small scenery, whose price is at offset 12 without a factor. 9999
        // was cut to the upper limit of 500.
        QCOMPARE(int(objfiles::RecordU16(saved->Data, 12)), 500);
    } else {
        QVERIFY(!m.StringGrid1->editing());
        QCOMPARE(m.StringGrid1->cells(1, 2), QStringLiteral("Pending"));
        // Entry 2 is row 2 of the first table, the row being edited.
        QCOMPARE(saved->StringTables[2].Text, std::string("Pending"));
    }
}

// Copying to every language takes the text still being typed, and the
// typed cell does not come back over the copy afterwards.
void OpenSaveTest::copyingTakesTheCellBeingEdited()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QTest::mouseClick(m.SpeedButtonText, Qt::LeftButton);
    // Index 3 makes row 3 the source of the copy, the same row that is edited next.
    m.RadioGroupLanguages->setItemIndex(3);
    m.StringGrid1->setFocus();
    m.StringGrid1->setCurrentCell(3, 1);
    QTest::keyClick(m.StringGrid1, 'B');
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ank"));
    QVERIFY(m.StringGrid1->editing());
    // Calling the handler directly moves no focus, so the handler itself has to close the cell
    // editor before it copies.
    m.ButtonCopyLanguagesClick(m.ButtonCopyLanguages);
    QVERIFY(!m.StringGrid1->editing());
    // Escape in an editor that was still open would bring back the cell's old text, and row 3
    // would differ from the rest.
    QTest::keyClick(m.StringGrid1, Qt::Key_Escape);
    for (int r = 0; r < 12; ++r)
        QCOMPARE(m.StringGrid1->cells(1, r), QStringLiteral("Bank"));
}

// The file cannot be written beside the target: the error is shown, the
// file that was there stays as it was and the caption is not changed.
void OpenSaveTest::aFailedWriteLeavesTheOldFile()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.setCaption(QStringLiteral("before"));
    const Bytes old = FileOf(ObjectDataBuilder(1).TaggedImages(4));
    const QString file = f.writeFile(QStringLiteral("OLD.DAT"), old);
    platform::testing::chooseFile(file);
    platform::testing::answerWithResult(platform::mrYes); // replace OLD.DAT
    // A file size limit below the new file's size makes its write fail
    // half-way, as a full disk does.
    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    platform::dispatch(m.SpeedButtonSaveFile->OnClick, m.SpeedButtonSaveFile);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors[0].startsWith(QStringLiteral("Cannot write file")), qPrintable(f.errors[0]));
    QCOMPARE(QDir(f.path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("OLD.DAT")});
    QVERIFY(f.readFile(file) == old);
    QCOMPARE(m.caption(), QStringLiteral("before"));
}

void OpenSaveTest::savedFilesOpenAndSaveToTheSameBytes_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("shop") << 0;
    // 16 is type 0 with sub type 1 in the high four bits. The path, type 5, has no row because it
    // cannot be created as a new object.
    QTest::newRow("ride static") << 16;
    QTest::newRow("small scenery") << 1;
    QTest::newRow("large scenery") << 2;
    QTest::newRow("wall") << 3;
    QTest::newRow("banner") << 4;
    QTest::newRow("path addition") << 6;
    QTest::newRow("park entrance") << 8;
    QTest::newRow("scenario text") << 10;
}

// A file the editor wrote, opened and saved again unchanged, keeps its
// bytes: the reader takes back what the writer put out, offsets included.
void OpenSaveTest::savedFilesOpenAndSaveToTheSameBytes()
{
    QFETCH(int, kind);
    EditorFixture f;
    TMainForm& m = f.form();
    // Creating large scenery blocks on the size dialog, so its OK is queued first.
    if (kind == 2)
        platform::testing::answerWithResult(platform::mrOk); // the size dialog's 2 x 2
    m.CreateNewFile(static_cast<std::uint8_t>(kind));
    objfiles::TDATObject& o = *m.DATObject;
    // Images with content, in the store the object uses.
    const bool viewImages = o.UsesViewImages();
    for (int i = 0; i < o.NumImages; ++i) {
        sprites::TImageEntry& e = o.Images[static_cast<std::size_t>(i)];
        e.Width = 5;
        e.Height = 3;
        // The offsets differ for each image, so that an exchange or a lost offset changes the
        // bytes: image 0 lies at -2,-20, image 3 at -5,-17.
        e.XOffset = static_cast<std::int16_t>(-2 - i);
        e.YOffset = static_cast<std::int16_t>(-20 + i);
        e.Flags = sprites::CompactedRows;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) {
                // The middle column is transparent, which splits each row into two runs. The rest
                // depends on image and row: image 2, row 1 has 10 + 2 + 1 = 13.
                const auto colour = static_cast<std::uint8_t>(c == 2 ? 0 : 10 + i + r);
                // An object uses one of the two pixel stores; UsesViewImages() tells which one the
                // save will read.
                if (viewImages)
                    o.ViewPixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = colour;
                else
                    o.ImagePixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = colour;
            }
    }
    // The pixels went straight into the object and not into the view bitmaps. With the marks of a
    // new object left on, the views would still count as changed by the user.
    for (TViewRecord& view : m.Views)
        view.Changed = false;
    const QString file = f.path(QStringLiteral("ROUND.DAT"));
    f.save(file);
    // Composed views are cut into tiles when saved and put together again when opened, which can
    // change their bytes once. The comparison therefore starts from the second save; type 0 needs
    // no such round.
    if (o.UsesViewImages() && o.ObjectType != 0) {
        // Composed views settle after one cut into tiles and one reading.
        f.open(file);
        f.save(file, [] { platform::testing::answerWithResult(platform::mrYes); });
    }
    const Bytes first = f.readFile(file);
    // Two files that failed to be written would both read as empty and compare equal.
    QVERIFY(!first.empty());

    f.open(file);
    f.save(file, [] { platform::testing::answerWithResult(platform::mrYes); });
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const Bytes second = f.readFile(file);
    // The sizes are compared first, because QCOMPARE reports both numbers while QVERIFY only says
    // that the bytes differ.
    QCOMPARE(second.size(), first.size());
    QVERIFY(second == first);
}

void OpenSaveTest::theZoomOfAViewTheObjectHasStaysOpen_data()
{
    QTest::addColumn<int>("zoomed");
    // `open` tells whether the zoom must still be open after the wall replaces the start-up
    // object, which has all four views.
    QTest::addColumn<bool>("open");
    // A wall shows views 0 and 1: only the zoom of view 2 or 3 goes.
    QTest::newRow("view 0") << 0 << true;
    QTest::newRow("view 1") << 1 << true;
    QTest::newRow("view 2") << 2 << false;
}

void OpenSaveTest::theZoomOfAViewTheObjectHasStaysOpen()
{
    QFETCH(int, zoomed);
    QFETCH(bool, open);
    EditorFixture f;
    TMainForm& m = f.form();
    // The zoom is opened before the wall, so the test is about what opening does to a zoom already
    // on screen.
    m.ZoomButton(zoomed)->click();
    QVERIFY(m.PanelMagnify->isVisibleTo(&m));
    ObjectDataBuilder wall(3);
    wall.TaggedImages(2 + 4);
    f.open(f.writeFile(QStringLiteral("WALL.DAT"), FileOf(wall)));

    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(m.ZoomButton(zoomed)->down(), open);
    QCOMPARE(m.PanelMagnify->isVisibleTo(&m), open);
    // A wall's view is 64 pixels wide on its footprint of 1, shown here four times as large, 256
    // pixels.
    if (open)
        QCOMPARE(m.PaintBoxZoom->width(), 4 * 64);
}

namespace {

// Objects whose stored fields the panels bring into the form of their
// controls on load, and one edit of each with the record bytes it changes.
struct KeptCase {
    std::function<ObjectDataBuilder()> build;
    std::function<void(TMainForm&)> edit;
    std::vector<int> edited;
};

const std::vector<std::pair<const char*, KeptCase>>& KeptCases()
{
    static const std::vector<std::pair<const char*, KeptCase>> cases = {
        {"door without Flat Land Only, scroll value 7, price 55",
         {[] {
              ObjectDataBuilder b(3);
              b.RecordByte(7, 0x10).RecordByte(10, 55).RecordByte(13, 7).TaggedImages(36);
              return b;
          },
          [](TMainForm& m) { m.SpinEditBuildCost->setValue(30); }, {10, 11}}},
        {"park entrance of style 255",
         {[] {
              ObjectDataBuilder b(8);
              b.RecordByte(6, 255).TaggedImages(12);
              return b;
          },
          [](TMainForm& m) { m.ComboBoxScrollStyle->setItemIndex(5); }, {6}}},
        {"small scenery with flags the editor drops, a refund above the price",
         {[] {
              ObjectDataBuilder b(1);
              b.RecordByte(6, 0x01).RecordByte(8, 0x40).RecordByte(9, 0x08).RecordByte(12, 3);
              b.RecordByte(14, 0x84).RecordByte(15, 0x03).TaggedImages(4);
              return b;
          },
          // The new price limits the refund as well.
          [](TMainForm& m) { m.SpinEditBuildCost->setValue(2); }, {12, 14, 15}}},
        {"shop whose ride type is its third byte",
         {[] {
              ObjectDataBuilder b(0);
              b.RecordByte(12, 255).RecordByte(13, 255).RecordByte(14, 32).VariableData({0, 0, 0, 0, 0});
              b.RecordByte(448, 200).TaggedImages(3 + 4);
              return b;
          },
          {}, {}}},
        {"path addition of sub type 4",
         {[] {
              ObjectDataBuilder b(6);
              b.RecordByte(6, 0x03).RecordByte(8, 4).RecordByte(9, 2).RecordByte(10, 40).TaggedImages(1 + 4);
              return b;
          },
          {}, {}}},
    };
    return cases;
}

std::vector<std::uint8_t> RecordOfFile(const Bytes& file)
{
    platform::MemoryStream s{Bytes(file)};
    objfiles::DecodeDATStream(s);
    return app::RecordIn(s, s.bytes().empty() ? 0 : s.bytes()[0] & 15);
}

} // namespace

void OpenSaveTest::unchangedFieldsKeepTheirStoredBytes_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < KeptCases().size(); ++i)
        QTest::newRow(KeptCases()[i].first) << static_cast<int>(i);
}

// Saved unedited, such an object comes back as stored; with one field
// edited, only that field's bytes change.
void OpenSaveTest::unchangedFieldsKeepTheirStoredBytes()
{
    QFETCH(int, index);
    const KeptCase& c = KeptCases()[static_cast<std::size_t>(index)].second;
    EditorFixture f;
    TMainForm& m = f.form();
    const Bytes original = FileOf(c.build());
    const QString file = f.writeFile(QStringLiteral("TESTOBJ.DAT"), original);
    f.open(file);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const QString unedited = f.path(QStringLiteral("KEPT.DAT"));
    f.save(unedited);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const Bytes saved = f.readFile(unedited);
    QCOMPARE(RecordOfFile(saved), RecordOfFile(original));
    objtest::GameReadOptions options;
    options.compareName = false;
    options.skipRemade = true;
    QCOMPARE(QString::fromStdString(objtest::GameReadDifference(original, saved, options)), QString());
    if (!c.edit)
        return;

    f.open(file);
    c.edit(m);
    const QString edited = f.path(QStringLiteral("EDITED.DAT"));
    f.save(edited);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const std::vector<std::uint8_t> before = RecordOfFile(original);
    const std::vector<std::uint8_t> after = RecordOfFile(f.readFile(edited));
    QCOMPARE(after.size(), before.size());
    std::vector<int> changed;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(static_cast<int>(i));
    QCOMPARE(changed, c.edited);
}

QTEST_MAIN(OpenSaveTest)
#include "OpenSaveTest.moc"
