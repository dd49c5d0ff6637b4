#include "ViewWindowFixture.h"

#include "platform/widgets/Clipboard.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "sprites/GamePalette.h"
#include "tests/fixtures/SampleObjects.h"
#include "app/ViewpointDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

using namespace viewwindow;
using platform::testing::answerWithButton;

// Cut, copy, paste, delete and undo of the image pop-up menu, the import of
// a bitmap into a view, and the viewpoint dialog.
class ClipboardWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void copiesAtMostTheImportSize();
    void cutPutsTheWholeViewAndLeavesUndo();
    void undoRestoresTheImageOfEachDelete();
    void undoAfterTheViewsGrewKeepsTheOffsets();
    void copyWithdrawsUndoAndOffersPaste();
    void pastingBackKeepsTheRecordKind();
    void pastingAForeignImageKeepsTheTargetsRecordKind();
    void aTooWidePasteAsks_data();
    void aTooWidePasteAsks();
    void transparentColourOption_data();
    void transparentColourOption();
    void remap1ImportOption();
    void theZoomBoxActsOnTheZoomedView();
    void viewpointDialogChoices();
    void escapeInTheViewpointDialogImportsIntoSE();
    void onlyTheViewsTheObjectHasTakeABitmap();
};

namespace {

const platform::Palette Game = sprites::CreateGamePalette();

QRgb Rgb(platform::TColor c)
{
    return qRgb(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

// Another program's picture on the clipboard: w x h of the game colour
// `colour`, its upper-left pixel black.
void PutForeignImage(int w, int h, std::uint8_t colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Rgb(Game[colour]));
    image.setPixel(0, 0, qRgb(0, 0, 0));
    QGuiApplication::clipboard()->setImage(image);
}

// A plus sign of three pixels across in colour c at (x, y), in image i;
// its corners are transparent.
void SetPlus(TMainForm& m, int i, int x, int y, std::uint8_t c, std::uint16_t flags)
{
    SetImage(m, i, 3, 3, x, y, 0);
    m.DATObject->Images[i].Flags = flags;
    auto& pixels = m.DATObject->ImagePixels[i];
    pixels[0][1] = pixels[1][0] = pixels[1][1] = pixels[1][2] = pixels[2][1] = c;
}

} // namespace

// A tile image taller than 170 rows (views made extra tall): the clipboard
// gets its top 170 rows.
void ClipboardWindowTest::copiesAtMostTheImportSize()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4}, 300);
    SetImage(m, 1, 64, 200, -32, -180);
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 64; ++c)
            m.DATObject->ImagePixels[1][r][c] = static_cast<std::uint8_t>(20 + r);
    m.DATObject->Images[1].Flags = 5;
    ShowAll(m);

    QVERIFY(Choose(m, Box(m, 1), m.PopUpImageEditCopy));

    QVERIFY(platform::Clipboard::hasBitmap());
    const platform::Bitmap copied = platform::Clipboard::getBitmap();
    QCOMPARE(copied.width(), 64);
    QCOMPARE(copied.height(), 170);
    QCOMPARE(copied.index(5, 0), std::uint8_t(20));
    QCOMPARE(copied.index(63, 169), std::uint8_t(20 + 169));
    QVERIFY(m.ViewClipBoard.Valid);
    QVERIFY(m.ViewClipBoard.BitMap == copied);
    QCOMPARE(m.ViewClipBoard.Entry.Height, std::int16_t(200));
    QCOMPARE(m.ViewClipBoard.Entry.Flags, std::uint16_t(5));
}

void ClipboardWindowTest::cutPutsTheWholeViewAndLeavesUndo()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    SetImage(m, 2, 5, 6, -3, -30, 77);
    ShowAll(m);
    const platform::Bitmap view = m.Views[2].BitMap;

    QVERIFY(Choose(m, Box(m, 2), m.PopUpImageEditCut));

    const platform::Bitmap cut = platform::Clipboard::getBitmap();
    QVERIFY(cut == view); // 64 x 182 with the empty area around the image
    QCOMPARE(m.ViewClipBoard.Entry.Width, std::int16_t(5));
    QCOMPARE(m.DATObject->Images[2].Width, std::int16_t(1)); // the empty image
    QCOMPARE(m.DATObject->Images[2].Height, std::int16_t(1));
    QCOMPARE(m.DATObject->ImagePixels[2][0][0], std::uint8_t(0));
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x)
            QCOMPARE(Pixel(m, 2, x, y), std::uint8_t(0));
    QVERIFY(Offers(m, Box(m, 2), m.PopUpImageEditUndo));
    QVERIFY(!Offers(m, Box(m, 0), m.PopUpImageEditUndo));
}

void ClipboardWindowTest::undoRestoresTheImageOfEachDelete()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    SetImage(m, 0, 4, 4, -2, -20, 100);
    m.DATObject->Images[0].Flags = 5;
    ShowAll(m);
    const sprites::TImageEntry original = m.DATObject->Images[0];

    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditDelete));
    QCOMPARE(m.DATObject->Images[0].Flags, std::uint16_t(1));
    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditUndo));
    QVERIFY(m.DATObject->Images[0] == original);
    QVERIFY(!Offers(m, Box(m, 0), m.PopUpImageEditUndo));

    // Painted on, deleted and undone again: the painted image comes back.
    const views::ViewPoint o = Origin(m);
    m.Views[0].BitMap.setIndex(o.x - 2, o.y - 21, 9);
    m.Views[0].Changed = true;
    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditDelete));
    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditUndo));
    const sprites::TImageEntry& entry = m.DATObject->Images[0];
    QCOMPARE(entry.YOffset, std::int16_t(-21));
    QCOMPARE(entry.Height, std::int16_t(5));
    QCOMPARE(entry.Flags, std::uint16_t(5));
    QCOMPARE(m.DATObject->ImagePixels[0][0][0], std::uint8_t(9));
    QCOMPARE(Pixel(m, 0, o.x - 2, o.y - 21), std::uint8_t(9));
    QCOMPARE(Pixel(m, 0, o.x + 1, o.y - 17), std::uint8_t(100));
}

// An undo step taken before the extra-tall option made the views taller:
// the view keeps its new size and the image comes back at its offsets.
void ClipboardWindowTest::undoAfterTheViewsGrewKeepsTheOffsets()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    SetImage(m, 0, 4, 4, -2, -20, 100);
    ShowAll(m);
    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditDelete));
    const sprites::TImageEntry deleted = m.DATObject->Images[0];
    for (int v = 0; v < 4; ++v) {
        m.Views[v].PaintBox->resize(ViewWidth, 300);
        m.Views[v].BitMap.setHeight(300);
    }
    m.ViewHeight = 300;
    ShowAll(m);
    QVERIFY(m.DATObject->Images[0] == deleted);

    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditUndo));

    QCOMPARE(m.Views[0].BitMap.width(), ViewWidth);
    QCOMPARE(m.Views[0].BitMap.height(), 300);
    const sprites::TImageEntry& entry = m.DATObject->Images[0];
    QCOMPARE(entry.XOffset, std::int16_t(-2));
    QCOMPARE(entry.YOffset, std::int16_t(-20));
    QCOMPARE(entry.Width, std::int16_t(4));
    QCOMPARE(Pixel(m, 0, Origin(m).x - 2, Origin(m).y - 20), std::uint8_t(100));
}

void ClipboardWindowTest::copyWithdrawsUndoAndOffersPaste()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    SetImage(m, 3, 4, 4, -2, -20);
    ShowAll(m);
    QVERIFY(!Offers(m, Box(m, 3), m.PopUpImageEditPaste));
    QVERIFY(Choose(m, Box(m, 3), m.PopUpImageEditDelete));
    QVERIFY(Choose(m, Box(m, 1), m.PopUpImageEditDelete));

    QVERIFY(Choose(m, Box(m, 3), m.PopUpImageEditCopy));

    QVERIFY(!Offers(m, Box(m, 3), m.PopUpImageEditUndo));
    QVERIFY(Offers(m, Box(m, 1), m.PopUpImageEditUndo));
    QVERIFY(Offers(m, Box(m, 0), m.PopUpImageEditPaste));
}

void ClipboardWindowTest::pastingBackKeepsTheRecordKind()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    SetPlus(m, 1, -1, -4, 130, 5);
    ShowAll(m);
    QVERIFY(Choose(m, Box(m, 1), m.PopUpImageEditCopy));
    QVERIFY(Choose(m, Box(m, 2), m.PopUpImageEditPaste)); // into plain-row image 2
    QVERIFY(Choose(m, Box(m, 1), m.PopUpImageEditDelete)); // plain rows now
    QCOMPARE(m.DATObject->Images[1].Flags, std::uint16_t(1));

    QVERIFY(Choose(m, Box(m, 1), m.PopUpImageEditPaste));

    for (int i : {1, 2}) {
        const sprites::TImageEntry& entry = m.DATObject->Images[i];
        QCOMPARE(entry.Flags, std::uint16_t(5));
        QCOMPARE(entry.Width, std::int16_t(3));
        QCOMPARE(entry.Height, std::int16_t(3));
        // Centred, its lowest row on the view's row height - 8.
        QCOMPARE(entry.XOffset, std::int16_t(ViewWidth / 2 - 1 - Origin(m, i).x));
        QCOMPARE(entry.YOffset, std::int16_t(ViewHeight - 3 - 7 - Origin(m, i).y));
        QCOMPARE(m.DATObject->ImagePixels[i][1][1], std::uint8_t(130));
        QCOMPARE(m.DATObject->ImagePixels[i][0][0], std::uint8_t(0));
    }
}

void ClipboardWindowTest::pastingAForeignImageKeepsTheTargetsRecordKind()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    SetPlus(m, 0, -1, -4, 130, 1);
    SetImage(m, 3, 4, 4, -2, -20);
    m.DATObject->Images[3].Flags = 5;
    ShowAll(m);
    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditCopy)); // the record holds a plain-row copy
    PutForeignImage(3, 3, 130);

    QVERIFY(Choose(m, Box(m, 3), m.PopUpImageEditPaste));

    QCOMPARE(m.DATObject->Images[3].Flags, std::uint16_t(5));
    QCOMPARE(m.DATObject->ImagePixels[3][1][1], std::uint8_t(130));
}

void ClipboardWindowTest::aTooWidePasteAsks_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("answer"); // empty: no question
    QTest::addColumn<int>("importedWidth"); // 0: nothing imported
    QTest::newRow("130 wide, OK") << 130 << "OK" << 43;
    QTest::newRow("130 wide, Cancel") << 130 << "Cancel" << 0;
    QTest::newRow("64 wide") << 64 << "" << 64;
}

void ClipboardWindowTest::aTooWidePasteAsks()
{
    QFETCH(int, width);
    QFETCH(QString, answer);
    QFETCH(int, importedWidth);
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    SetImage(m, 1, 4, 4, -2, -20);
    ShowAll(m);
    const sprites::TImageEntry before = m.DATObject->Images[1];
    const platform::Bitmap viewBefore = m.Views[1].BitMap;
    PutForeignImage(width, 30, 100);
    if (!answer.isEmpty())
        answerWithButton(answer);

    QVERIFY(Choose(m, Box(m, 1), m.PopUpImageEditPaste));

    QCOMPARE(platform::testing::pendingModalActions(), 0);
    if (importedWidth == 0) {
        QVERIFY(m.DATObject->Images[1] == before);
        QVERIFY(m.Views[1].BitMap == viewBefore);
        return;
    }
    const int k = (width + ViewWidth - 1) / ViewWidth;
    QCOMPARE(m.DATObject->Images[1].Width, std::int16_t(importedWidth));
    QCOMPARE(m.DATObject->Images[1].Height, std::int16_t(30 / k));
    QCOMPARE(m.DATObject->ImagePixels[1][0][0], std::uint8_t(0)); // the black upper-left pixel
    QCOMPARE(m.DATObject->ImagePixels[1][0][1], std::uint8_t(100));
    QVERIFY(f.errors.isEmpty());
}

void ClipboardWindowTest::transparentColourOption_data()
{
    QTest::addColumn<bool>("upperLeft");
    QTest::newRow("upper left pixel") << true;
    QTest::newRow("\"0\"") << false;
}

// A foreign picture with a magenta upper-left pixel, another magenta pixel
// and a black one: one of the two colours turns transparent.
void ClipboardWindowTest::transparentColourOption()
{
    QFETCH(bool, upperLeft);
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    ShowAll(m);
    if (!upperLeft)
        m.Item(m.MenuItemTransparentColor0)->action()->trigger();
    QCOMPARE(m.Item(m.MenuItemTransparentColorUpperLeftPixel)->checked(), upperLeft);
    QCOMPARE(m.Item(m.MenuItemTransparentColor0)->checked(), !upperLeft);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Rgb(Game[100]));
    image.setPixel(0, 0, qRgb(255, 0, 255));
    image.setPixel(2, 2, qRgb(255, 0, 255));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    QGuiApplication::clipboard()->setImage(image);

    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditPaste));

    const int left = ViewWidth / 2 - 2;
    const int top = ViewHeight - 4 - 7;
    QCOMPARE(Pixel(m, 0, left + 2, top + 2) == 0, upperLeft);
    QCOMPARE(Pixel(m, 0, left + 1, top + 1) == 0, !upperLeft);
    QCOMPARE(Pixel(m, 0, left + 3, top + 3), std::uint8_t(100));
}

void ClipboardWindowTest::remap1ImportOption()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    ShowAll(m);
    QVERIFY(m.Item(m.EnableRemap1onimports)->checked());
    PutForeignImage(3, 3, 250);
    QVERIFY(Choose(m, Box(m, 0), m.PopUpImageEditPaste));
    QCOMPARE(m.DATObject->ImagePixels[0][1][1], std::uint8_t(250));

    m.Item(m.EnableRemap1onimports)->action()->trigger();
    QVERIFY(!m.Item(m.EnableRemap1onimports)->checked());
    QVERIFY(Choose(m, Box(m, 1), m.PopUpImageEditPaste));
    const std::uint8_t imported = m.DATObject->ImagePixels[1][1][1];
    QVERIFY2(imported < 243 && imported != 0, qPrintable(QString::number(imported)));
}

// Right-clicking the zoom box while it magnifies view 2 copies view 2's image.
void ClipboardWindowTest::theZoomBoxActsOnTheZoomedView()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    for (int i = 0; i < 4; ++i)
        SetImage(m, i, 2 + i, 3, -1, -10, static_cast<std::uint8_t>(100 + i));
    ShowAll(m);
    m.SpeedButtonZoom2->setDown(true);

    QVERIFY(Choose(m, m.PaintBoxZoom, m.PopUpImageEditCopy));

    const platform::Bitmap copied = platform::Clipboard::getBitmap();
    QCOMPARE(copied.width(), 4);
    QCOMPARE(copied.index(0, 0), std::uint8_t(102));
}

void ClipboardWindowTest::viewpointDialogChoices()
{
    EditorFixture f;
    TViewpointForm& dialog = *f.form().Forms.ViewpointForm;
    QCOMPARE(platform::tagOf(&dialog), 0);

    platform::testing::pressEscape();
    QCOMPARE(dialog.showModal(), platform::mrOk);
    QCOMPARE(platform::tagOf(&dialog), 3); // Escape chooses SE

    platform::testing::onNextModal([](QWidget* modal) { modal->close(); });
    QCOMPARE(dialog.showModal(), platform::mrCancel);
    QCOMPARE(platform::tagOf(&dialog), 3); // the close box keeps the last choice

    platform::testing::pressEnter();
    QCOMPARE(dialog.showModal(), platform::mrOk);
    QCOMPARE(platform::tagOf(&dialog), 0); // Enter chooses SW

    answerWithButton("NE");
    QCOMPARE(dialog.showModal(), platform::mrOk);
    QCOMPARE(platform::tagOf(&dialog), 2);
}

// The open command's bitmap branch, answered with Escape.
void ClipboardWindowTest::escapeInTheViewpointDialogImportsIntoSE()
{
    EditorFixture f;
    TMainForm& m = f.form();
    UseObject(m, {.numImages = 4});
    ShowAll(m);
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Rgb(Game[100]));
    image.setPixel(0, 0, qRgb(0, 0, 0));
    const QString file = f.path(QStringLiteral("tree.bmp"));
    QVERIFY(image.save(file));
    QObject sender;
    platform::setTag(&sender, 1);
    platform::testing::chooseFile(file);
    platform::testing::pressEscape();

    m.FileOpen(&sender);

    QCOMPARE(platform::testing::pendingModalActions(), 0);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(m.DATObject->Images[3].Width, std::int16_t(5));
    QCOMPARE(m.DATObject->Images[3].Height, std::int16_t(4));
    QCOMPARE(m.DATObject->ImagePixels[3][1][1], std::uint8_t(100));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m.DATObject->Images[i].Width, std::int16_t(0));
}

// A path has one view: the dialog offers SW alone, and a choice left from an
// object with four views imports nothing, where it would have replaced the
// image of frame 3.
void ClipboardWindowTest::onlyTheViewsTheObjectHasTakeABitmap()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objtest::ObjectDataBuilder path(5);
    path.TaggedImages(168);
    f.open(f.writeFile(QStringLiteral("PATH.DAT"), samples::FileOf(path)));
    QVERIFY(f.errors.isEmpty());
    const std::vector<sprites::TImageEntry> before(m.DATObject->Images.begin(), m.DATObject->Images.begin() + 168);
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Rgb(Game[100]));
    const QString file = f.path(QStringLiteral("tree.bmp"));
    QVERIFY(image.save(file));
    platform::setTag(m.Forms.ViewpointForm, 3);
    QStringList enabled;
    f.open(file, 1, [&enabled] {
        platform::testing::onNextModal([&enabled](QWidget* modal) {
            for (const char* name : {"ButtonSW", "ButtonNW", "ButtonNE", "ButtonSE"})
                if (modal->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled())
                    enabled << QString::fromLatin1(name);
            modal->close(); // the close box keeps the Tag, 3
        });
    });
    QCOMPARE(enabled, QStringList{QStringLiteral("ButtonSW")});
    QVERIFY(f.errors.isEmpty());
    const std::vector<sprites::TImageEntry> after(m.DATObject->Images.begin(), m.DATObject->Images.begin() + 168);
    QVERIFY(after == before);
}

QTEST_MAIN(ClipboardWindowTest)
#include "test_window_clipboard.moc"
