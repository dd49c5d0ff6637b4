// Mouse input goes through the window, as real input does.
#define QTEST_QPA_MOUSE_HANDLING

#include "EditorFixture.h"
#include "WindowSession.h"

#include "app/GridWindow.h"
#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "platform/core/BmpFile.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "sprites/GamePalette.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>

// Stories of a user at the editor: each drives the shown main window through
// its buttons, views, lists, pop-up menus and dialogs, and checks what the
// user would see or find in the file afterwards.
class ScenarioTest : public QObject {
    Q_OBJECT
private slots:
    void drawSaveAndOpenAgain();
    void animatedSequenceRoundTripAndPlayback();
    void largeSceneryLayoutGridRoundTrip();
    void bitmapImportIntoTheNEView();
    void copyPasteBetweenViewsAndUndoADelete();
    void shopAndRideChoicesRoundTrip();
    void shopAndRideDrawingsRoundTrip();
    void otherSceneryPropertyRoundTrip_data();
    void otherSceneryPropertyRoundTrip();
    void newBannerSecondFrame();
    void germanInTheMiddleOfAShop();
    void zoomDrawAndRelease();
    void viewOptionsKeepTheEdits();
    void damagedAndRefusedFilesLeaveTheObject();
    void continuousSequenceRoundTrip();
    void newAndOpenTidyTheWindow();
    void bitmapImportIntoLargeScenery();
    void newMultiTileObjectsRoundTrip();
    void newObjectHasItsOwnViews();
    void zoomFollowsTheViewSize();
    void openingKeepsTheZoomOfAViewItHas();
    void scenarioTextRoundTrip();
    void outlinesStayOffTheImages();
};

namespace {

using scenario::ReadFile;
using scenario::Session;

QString HeaderName(const objfiles::TDATObject& o)
{
    return QString::fromLatin1(o.Header.Name.data(), static_cast<int>(o.Header.Name.size()));
}

// The file image of built object data, run-length encoded as the game's are.
objtest::Bytes FileOf(const objtest::ObjectDataBuilder& b)
{
    platform::MemoryStream s = b.Stream();
    objfiles::EncodeDATStream(s, objfiles::EncodingRunLength);
    return s.bytes();
}

// A large scenery object of 2 rows and 3 columns of tiles, each tile image a
// block of its own colour, every quarter of every tile occupied.
objtest::ObjectDataBuilder LargeScenery2x3()
{
    objtest::ObjectDataBuilder b(2);
    b.RecordByte(8, 20); // price
    objtest::Bytes tiles;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            const objtest::Bytes t = objtest::TileEntry(static_cast<std::int16_t>(32 * row),
                                                        static_cast<std::int16_t>(32 * col), 0, 48, 0xF0);
            tiles.insert(tiles.end(), t.begin(), t.end());
        }
    const objtest::Bytes end = objtest::TileListEnd();
    tiles.insert(tiles.end(), end.begin(), end.end());
    b.VariableData(tiles);
    b.TaggedImages(4, 200); // the previews, made anew on every save
    for (int tile = 0; tile < 6; ++tile)
        for (int view = 0; view < 4; ++view)
            b.SolidImage(objtest::Entry(24, 30, -12 + view, -40 - tile),
                         static_cast<std::uint8_t>(30 + 12 * tile + view));
    return b;
}

// The images a view shows, as entries and pixels.
struct ShownImage {
    sprites::TImageEntry entry;
    std::vector<std::uint8_t> pixels;
    bool operator==(const ShownImage&) const = default;
};

std::vector<ShownImage> ViewImages(const objfiles::TDATObject& o, int count)
{
    std::vector<ShownImage> images;
    for (int i = 0; i < count; ++i) {
        ShownImage shown{o.Images[static_cast<std::size_t>(i)], {}};
        // Where the record was in the file and its kind are not what the view shows.
        shown.entry.Offset = 0;
        shown.entry.Flags = 0;
        for (int r = 0; r < shown.entry.Height; ++r)
            for (int c = 0; c < shown.entry.Width; ++c)
                shown.pixels.push_back(o.ViewPixels[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)]
                                                    [static_cast<std::size_t>(c)]);
        images.push_back(std::move(shown));
    }
    return images;
}

// The game colour an imported true colour becomes.
std::uint8_t GameIndexOf(platform::TColor colour)
{
    platform::Bitmap b(1, 1, platform::PixelFormat::TrueColor);
    b.setPixel(0, 0, colour);
    sprites::ConvertToGamePalette(b, false, true);
    return b.index(0, 0);
}

// What a view shows at a point without outlines: the composed view.
platform::TColor Shown0(TMainForm& m, int x, int y)
{
    platform::Bitmap composed;
    m.PaintAView(0, composed, m.Views[0].BitMap);
    return composed.pixel(x, y);
}

// Counts the opaque pixels of a view bitmap.
int OpaquePixels(const platform::Bitmap& b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.index(x, y) != 0;
    return n;
}

// What a message box showed; it is answered with the button of `answer`.
struct Shown {
    QString title;
    QString text;
    QStringList buttons;
};

void AnswerMessage(Shown& shown, platform::ModalResult answer)
{
    platform::testing::onNextModal([&shown, answer](QWidget* modal) {
        shown.title = modal->windowTitle();
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("text")))
            shown.text = label->text();
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            shown.buttons << button->text().remove('&');
        platform::testing::clickButtonWithResult(modal, answer);
    });
}

// One object of each of the other scenery kinds: how to build its file, the
// change the user makes, and what the reopened object shows.
struct PropertyCase {
    std::function<objtest::ObjectDataBuilder()> build;
    std::function<void(Session&)> change;
    std::function<void(Session&)> check;
};

objtest::ObjectDataBuilder Built(int type, std::initializer_list<std::pair<int, int>> bytes, int images)
{
    objtest::ObjectDataBuilder b(type);
    for (const auto& [offset, value] : bytes)
        b.RecordByte(offset, static_cast<std::uint8_t>(value));
    b.TaggedImages(images, 20);
    return b;
}

} // namespace
Q_DECLARE_METATYPE(PropertyCase)

// A user draws on the new small scenery object, names it, saves it as a new
// file and opens it again: the drawing, the name and the texts are back.
void ScenarioTest::drawSaveAndOpenAgain()
{
    Session s;
    TMainForm& m = s.m;
    const std::vector<QPoint> line = {{20, 120}, {21, 120}, {22, 120}, {23, 121}, {24, 122}};
    s.stroke(m.PaintBox0, line);
    for (const QPoint p : line)
        QCOMPARE(s.pixel(0, p.x(), p.y()), std::uint8_t(21));

    s.click(m.SpeedButtonText);
    QVERIFY(m.PageControlText->isVisible());
    s.type(m.StringGrid1, 0, QStringLiteral("Red fence"));
    s.type(m.StringGrid1, 3, QStringLiteral("Roter Zaun für Gärten"));

    const QString path = s.f.path(QStringLiteral("fence1.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.caption(), QStringLiteral("Brindle [Small Scenery] - fence1.dat"));
    const auto saved = ReadFile(s.f, path);
    QCOMPARE(HeaderName(*saved), QStringLiteral("FENCE1  "));
    // The file holds the game's code page.
    QCOMPARE(saved->StringTables[3].Text, std::string("Roter Zaun f\xFCr G\xE4rten"));

    // Another object in between, so that nothing is left over on screen.
    m.MenuItemSingleTileScenery->trigger();
    QCOMPARE(s.pixel(0, 20, 120), std::uint8_t(0));
    QCOMPARE(m.StringGrid1->cells(1, 0), QStringLiteral(" "));

    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.caption(), QStringLiteral("Brindle: fence1.dat [Small Scenery]"));
    QCOMPARE(HeaderName(*m.DATObject), QStringLiteral("FENCE1  "));
    for (const QPoint p : line)
        QCOMPARE(s.pixel(0, p.x(), p.y()), std::uint8_t(21));
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), int(line.size()));
    QCOMPARE(m.StringGrid1->cells(1, 0), QStringLiteral("Red fence"));
    QCOMPARE(m.StringGrid1->cells(1, 3), QStringLiteral("Roter Zaun für Gärten"));
    QCOMPARE(platform::testing::pendingModalActions(), 0);
}

// A user makes an animated small scenery object: chooses the sub type, edits
// the sequence in its grid and pop-up menu, sets interval and frame delay,
// saves and reopens it, and plays it.
void ScenarioTest::animatedSequenceRoundTripAndPlayback()
{
    Session s;
    TMainForm& m = s.m;
    platform::testing::answerWithButton(QStringLiteral("OK")); // small scenery is chosen at first
    s.click(m.SpeedButtonNew);
    QCOMPARE(m.DATObject->ObjectType, 1);

    s.choose(m.ComboBoxType1SubType, 2);
    QCOMPARE(m.DATObject->SubType, 2);
    QCOMPARE(m.SpinEditNumFrames->value(), 2);
    QCOMPARE(m.DATObject->NumImages, 8);
    QVERIFY(m.SpinEditNumFrames->isEnabled());
    s.stepUp(m.SpinEditNumFrames, 3);
    QCOMPARE(m.SpinEditNumFrames->value(), 5);
    QCOMPARE(m.DATObject->NumImages, 20);
    QCOMPARE(m.ScrollBar2->maximum(), 4);
    QVERIFY(m.SpeedButtonAnimate->isEnabled());

    // A different picture in each frame of the SW view, to see playback;
    // the frame bar's arrows step through the frames.
    const QPoint up(m.ScrollBar0->width() / 2, 3);
    const QPoint down(m.ScrollBar0->width() / 2, m.ScrollBar0->height() - 3);
    for (int frame = 0; frame < 5; ++frame) {
        QCOMPARE(m.ScrollBar0->position(), frame);
        s.stroke(m.PaintBox0, {{10 + frame, 100}});
        s.click(m.ScrollBar0, down);
    }
    for (int frame = 4; frame > 0; --frame)
        s.click(m.ScrollBar0, up);
    QCOMPARE(m.ScrollBar0->position(), 0);

    QVERIFY(m.SpeedButtonAnimSequence->isEnabled());
    s.click(m.SpeedButtonAnimSequence);
    QVERIFY(m.PanelAnimSequence->isVisible());
    s.stepUp(m.SpinEditIntermittentInterval, 2);
    QCOMPARE(objfiles::RecordU16(m.DATObject->Data, 22), std::uint16_t(2 * 64 + 63));
    s.stepUp(m.SpinEditFrameDelay, 5);
    QCOMPARE(objfiles::RecordU16(m.DATObject->Data, 20), std::uint16_t(5));

    // Step 0 shows frame 3 (stored 2); a copy of it below, which then
    // shows frame 4; another copy, which shows frame 2.
    s.click(m.DrawGrid1->viewport(), s.gridCell(3, 1));
    QVERIFY(s.popup(m.DrawGrid1->viewport(), s.gridCell(2, 1), m.AnimSequenceInsert));
    QCOMPARE(m.DrawGrid1->rowCount(), 3);
    s.click(m.DrawGrid1->viewport(), s.gridCell(4, 2));
    QVERIFY(s.popup(m.DrawGrid1->viewport(), s.gridCell(1, 2), m.AnimSequenceInsert));
    s.click(m.DrawGrid1->viewport(), s.gridCell(2, 3));
    const std::vector<int> sequence = {2, 3, 1};
    for (std::size_t i = 0; i < sequence.size(); ++i)
        QCOMPARE(int(m.AnimSequence[static_cast<int>(i)]), sequence[i]);
    QCOMPARE(int(m.AnimSequence[3]), 255);

    const QString path = s.f.path(QStringLiteral("anim.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    const auto saved = ReadFile(s.f, path);
    QCOMPARE(objfiles::RecordU16(saved->Data, 20), std::uint16_t(5));
    QCOMPARE(objfiles::RecordU16(saved->Data, 22), std::uint16_t(191));
    QCOMPARE(objfiles::RecordU16(saved->Data, 24), std::uint16_t(3));

    m.MenuItemSingleTileScenery->trigger();
    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.DATObject->SubType, 2);
    QCOMPARE(m.SpinEditNumFrames->value(), 5);
    QCOMPARE(m.DATObject->NumImages, 20);
    for (std::size_t i = 0; i < sequence.size(); ++i)
        QCOMPARE(int(m.AnimSequence[static_cast<int>(i)]), sequence[i]);
    QCOMPARE(int(m.AnimSequence[3]), 255);
    QCOMPARE(m.SpinEditIntermittentInterval->value(), 2);
    QCOMPARE(m.SpinEditFrameDelay->value(), 5);
    s.click(m.SpeedButtonAnimSequence);
    QCOMPARE(m.DrawGrid1->rowCount(), 4);
    QCOMPARE(m.DrawGrid1->colCount(), 5);

    // Playing: each tick brings every view to the step's frame.
    QVERIFY(m.SpeedButtonAnimate->isEnabled());
    s.click(m.SpeedButtonAnimate);
    QVERIFY(m.SpeedButtonLock->down());
    const int played[] = {4, 2, 3, 4};
    for (const int frame : played) {
        m.Timer2Timer(m.Timer2);
        QCOMPARE(m.Timer2->interval(), (5 + 1) * 40);
        for (int v = 0; v < 4; ++v) {
            QCOMPARE(m.Views[v].ScrollBar->position(), frame);
            QCOMPARE(m.Views[v].ImageIndex, v + 4 * frame);
        }
        QCOMPARE(s.pixel(0, 10 + frame, 100), std::uint8_t(21));
        QCOMPARE(s.pixel(0, 10 + frame - 1, 100), std::uint8_t(0));
    }
    s.click(m.SpeedButtonAnimate);
    QVERIFY(!m.Timer2->enabled());
}

// A user opens a large scenery object, saves it, toggles quarters in the
// Layout Grid window and saves again: the reopened object has the toggles,
// and its images are those of the first save.
void ScenarioTest::largeSceneryLayoutGridRoundTrip()
{
    Session s;
    TMainForm& m = s.m;
    TFormGrid& grid = *s.f.editor().FormGrid();
    const QString source = s.f.writeFile(QStringLiteral("big.dat"), FileOf(LargeScenery2x3()));
    s.openFile(source);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.DATObject->TileRows, 2);
    QCOMPARE(m.DATObject->TileCols, 3);
    QVERIFY(m.PanelPreview->isVisible());

    s.saveFile(s.f.path(QStringLiteral("first.dat")));
    QVERIFY(s.f.errors.isEmpty());
    const std::vector<ShownImage> first = ViewImages(*m.DATObject, 4);

    QVERIFY(m.SpeedButtonGridLayout->isEnabled());
    s.click(m.SpeedButtonGridLayout);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.LayoutGrid[1 * 8 + 3], std::uint8_t(15));
    s.click(grid.PaintBox1, {2 * 40 + 10, 10});  // row 0, column 2: upper left
    s.click(grid.PaintBox1, {30, 40 + 30});      // row 1, column 0: lower right
    s.click(grid.PaintBox1, {3 * 40 + 10, 10});  // beyond the last column: nothing
    s.click(grid.PaintBox1, {10, 2 * 40 + 10});  // beyond the last row: nothing
    QCOMPARE(grid.LayoutGrid[1 * 8 + 3], std::uint8_t(15 ^ 4));
    QCOMPARE(grid.LayoutGrid[2 * 8 + 1], std::uint8_t(15 ^ 1));

    const QString second = s.f.path(QStringLiteral("second.dat"));
    s.saveFile(second);
    QVERIFY(s.f.errors.isEmpty());
    s.click(m.SpeedButtonGridLayout);
    QVERIFY(!grid.isVisible());

    m.MenuItemSingleTileScenery->trigger();
    s.openFile(second);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.DATObject->TileGrid[1 * 8 + 3], std::uint8_t(15 ^ 4));
    QCOMPARE(m.DATObject->TileGrid[2 * 8 + 1], std::uint8_t(15 ^ 1));
    QCOMPARE(m.DATObject->TileGrid[1 * 8 + 1], std::uint8_t(15));
    s.click(m.SpeedButtonGridLayout);
    QCOMPARE(grid.LayoutGrid[1 * 8 + 3], std::uint8_t(15 ^ 4));
    QCOMPARE(grid.LastGridRow, 1);
    QCOMPARE(grid.LastGridCol, 2);
    QVERIFY(ViewImages(*m.DATObject, 4) == first);
}

// A user imports a picture from a bitmap file into the NE view, saves and
// reopens the object; the picture's corner colour is transparent while the
// "Upper left pixel" option holds, and opaque with the "0" option.
void ScenarioTest::bitmapImportIntoTheNEView()
{
    Session s;
    TMainForm& m = s.m;
    // A 20 x 10 picture on a magenta ground with a 6 x 4 block in the middle.
    const platform::TColor ground = platform::rgb(255, 0, 255);
    const platform::TColor block = sprites::GamePaletteColor(100);
    platform::Bitmap picture(20, 10, platform::PixelFormat::TrueColor);
    picture.fillColour(ground);
    for (int y = 3; y < 7; ++y)
        for (int x = 7; x < 13; ++x)
            picture.setPixel(x, y, block);
    const QString bmp = s.f.path(QStringLiteral("picture.bmp"));
    platform::saveBmpFile(bmp.toStdString(), picture, platform::BmpBits::Rgb24);
    const std::uint8_t blockIndex = GameIndexOf(block);
    QVERIFY(blockIndex != 0);

    QVERIFY(s.f.editor().ViewpointForm() != nullptr);
    s.openBitmap(bmp, [] { platform::testing::answerWithButton(QStringLiteral("NE")); });
    QVERIFY(s.f.errors.isEmpty());
    // Centred, its lowest row 8 rows above the view's bottom.
    const int left = 64 / 2 - 20 / 2;
    const int top = m.ViewHeight - 10 - 7;
    const auto checkPicture = [&] {
        QCOMPARE(OpaquePixels(m.Views[2].BitMap), 6 * 4);
        QCOMPARE(s.pixel(2, left + 7, top + 3), blockIndex);
        QCOMPARE(s.pixel(2, left + 12, top + 6), blockIndex);
        QCOMPARE(OpaquePixels(m.Views[0].BitMap), 0);
    };
    checkPicture();

    const QString path = s.f.path(QStringLiteral("import.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    m.MenuItemSingleTileScenery->trigger();
    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    checkPicture();

    // With black as the transparent colour the ground comes in too.
    m.MenuItemTransparentColor0->trigger();
    QVERIFY(!m.Item(m.MenuItemTransparentColorUpperLeftPixel)->checked());
    s.openBitmap(bmp, [] { platform::testing::answerWithButton(QStringLiteral("NE")); });
    QCOMPARE(OpaquePixels(m.Views[2].BitMap), 20 * 10);
    QCOMPARE(s.pixel(2, left, top), GameIndexOf(ground));
    QCOMPARE(platform::testing::pendingModalActions(), 0);
}

// A user copies the SW view's image and pastes it into the SE view through
// the pop-up menus, then deletes it there and takes the delete back.
void ScenarioTest::copyPasteBetweenViewsAndUndoADelete()
{
    QGuiApplication::clipboard()->clear();
    Session s;
    TMainForm& m = s.m;
    // An L of four pixels whose box's upper-left corner stays transparent.
    s.stroke(m.PaintBox0, {{30, 150}, {30, 151}, {29, 151}, {28, 151}});
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), 4);

    QVERIFY(!s.popup(m.PaintBox3, {10, 10}, m.PopUpImageEditPaste));
    QVERIFY(s.popup(m.PaintBox0, {10, 10}, m.PopUpImageEditCopy));
    QVERIFY(platform::Clipboard::hasBitmap());
    QVERIFY(s.popup(m.PaintBox3, {10, 10}, m.PopUpImageEditPaste));
    QCOMPARE(OpaquePixels(m.Views[3].BitMap), 4);
    // The copied image was 3 x 2: centred, its lowest row 8 rows up.
    const int left = 32 - 1;
    const int top = m.ViewHeight - 2 - 7;
    QCOMPARE(s.pixel(3, left + 2, top), std::uint8_t(21));
    QCOMPARE(s.pixel(3, left, top + 1), std::uint8_t(21));
    QCOMPARE(s.pixel(3, left, top), std::uint8_t(0));
    QCOMPARE(m.DATObject->Images[3].Flags, m.DATObject->Images[0].Flags);
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), 4);

    QVERIFY(!s.popup(m.PaintBox3, {10, 10}, m.PopUpImageEditUndo));
    const sprites::TImageEntry pasted = m.DATObject->Images[3];
    QVERIFY(s.popup(m.PaintBox3, {10, 10}, m.PopUpImageEditDelete));
    QCOMPARE(OpaquePixels(m.Views[3].BitMap), 0);
    QVERIFY(s.popup(m.PaintBox3, {10, 10}, m.PopUpImageEditUndo));
    QCOMPARE(OpaquePixels(m.Views[3].BitMap), 4);
    QCOMPARE(s.pixel(3, left + 2, top), std::uint8_t(21));
    QVERIFY(m.DATObject->Images[3] == pasted);
    QVERIFY(!s.popup(m.PaintBox3, {10, 10}, m.PopUpImageEditUndo));
    QVERIFY(s.f.errors.isEmpty());
}

// A user makes a shop and a static ride through File > New, chooses their
// types, items, categories, capacity and ratings, saves and reopens them.
void ScenarioTest::shopAndRideChoicesRoundTrip()
{
    Session s;
    TMainForm& m = s.m;
    m.MenuItemShop->trigger();
    QCOMPARE(m.DATObject->ObjectType, 0);
    s.choose(m.ComboBoxShopType, 1);       // drinks
    QCOMPARE(m.ComboBoxShopItemCategory1->itemIndex(), 2);
    s.choose(m.ComboBoxShopItem1, 3);      // item 36
    s.choose(m.ComboBoxShopItemCategory2, 3);
    s.choose(m.ComboBoxShopItem2, 2);      // item 2
    QCOMPARE(m.ComboBoxShopItem1->selectedCode(), 36);
    QCOMPARE(m.ComboBoxShopItem2->selectedCode(), 2);
    const QString shop = s.f.path(QStringLiteral("drinks.dat"));
    s.saveFile(shop);
    QVERIFY(s.f.errors.isEmpty());
    const auto savedShop = ReadFile(s.f, shop);
    QCOMPARE(int(objfiles::RecordU8(savedShop->Data, 12)), 30);
    QCOMPARE(int(objfiles::RecordU8(savedShop->Data, 448)), 36);
    QCOMPARE(int(objfiles::RecordU8(savedShop->Data, 449)), 2);

    m.MenuItemNonAnimated->trigger();
    QCOMPARE(m.DATObject->SubType, 1);
    s.choose(m.ComboBoxRideCore, 2); // ride type 71
    QCOMPARE(int(objfiles::RecordU8(m.DATObject->Data, 12)), 71);
    s.choose(m.ComboBoxRideCategory1, 3);
    s.choose(m.ComboBoxRideCategory2, 1);
    s.stepUp(m.SpinEditNumPassengers, 6);
    QTest::keyClick(m.ScrollBarExcitement, Qt::Key_End);
    // Two clicks on the right arrow.
    const QPoint rightArrow(m.ScrollBarNausea->width() - 3, m.ScrollBarNausea->height() / 2);
    s.click(m.ScrollBarNausea, rightArrow);
    s.click(m.ScrollBarNausea, rightArrow);
    const QString excitement = m.EditExcitement->text();
    QCOMPARE(m.ScrollBarExcitement->position(), m.ScrollBarExcitement->maximum());
    const int nausea = m.ScrollBarNausea->position();
    QCOMPARE(nausea, m.ScrollBarNausea->minimum() + 2);
    const int nauseaModifier = (2 * 75) / (m.ScrollBarNausea->maximum() - m.ScrollBarNausea->minimum());
    const QString ride = s.f.path(QStringLiteral("house.dat"));
    s.saveFile(ride);
    QVERIFY(s.f.errors.isEmpty());
    const auto savedRide = ReadFile(s.f, ride);
    QCOMPARE(int(objfiles::RecordU8(savedRide->Data, 12)), 71);
    QCOMPARE(int(objfiles::RecordU8(savedRide->Data, 37)), 6);
    QCOMPARE(int(objfiles::RecordU8(savedRide->Data, 434)), 75);
    QCOMPARE(int(objfiles::RecordU8(savedRide->Data, 436)), nauseaModifier);
    QCOMPARE(int(objfiles::RecordU8(savedRide->Data, 446)), 3);
    QCOMPARE(int(objfiles::RecordU8(savedRide->Data, 447)), 1);

    s.openFile(shop);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.ComboBoxShopType->itemIndex(), 1);
    QCOMPARE(m.ComboBoxShopItemCategory1->itemIndex(), 2);
    QCOMPARE(m.ComboBoxShopItem1->selectedCode(), 36);
    QCOMPARE(m.ComboBoxShopItemCategory2->itemIndex(), 3);
    QCOMPARE(m.ComboBoxShopItem2->selectedCode(), 2);
    QVERIFY(m.ComboBoxShopItem2->isVisible());

    s.openFile(ride);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.caption(), QStringLiteral("Brindle: house.dat [Ride-Static]"));
    QCOMPARE(m.ComboBoxRideCore->itemIndex(), 2);
    QCOMPARE(m.ComboBoxRideCategory1->itemIndex(), 3);
    QCOMPARE(m.ComboBoxRideCategory2->itemIndex(), 1);
    QCOMPARE(m.SpinEditNumPassengers->value(), 6);
    QCOMPARE(m.EditExcitement->text(), excitement);
    QCOMPARE(m.ScrollBarExcitement->position(), m.ScrollBarExcitement->maximum());
    QVERIFY(m.ScrollBarNausea->isVisible());
    QVERIFY(!m.ComboBoxShopItem2->isVisible());
}

void ScenarioTest::otherSceneryPropertyRoundTrip_data()
{
    using objfiles::RecordU8;
    QTest::addColumn<PropertyCase>("c");
    // Single-sided simple wall: 2 images and the 4 sloped ones.
    QTest::newRow("simple wall: two sides")
        << PropertyCase{[] { return Built(3, {{10, 50}}, 6); },
                        [](Session& s) { Session::toggle(s.m.CheckBoxTwoSides); },
                        [](Session& s) {
                            QVERIFY(s.m.CheckBoxTwoSides->checked());
                            QCOMPARE(s.m.DATObject->NumFrames, 2);
                            QCOMPARE(s.m.ScrollBar0->maximum(), 1);
                            QCOMPARE(s.m.DATObject->NumImages, 4);
                        }};
    QTest::newRow("glass wall: price")
        << PropertyCase{[] { return Built(3, {{7, 0x03}, {10, 50}}, 8); },
                        [](Session& s) { Session::stepUp(s.m.SpinEditBuildCost, 3); },
                        [](Session& s) {
                            QCOMPARE(s.m.SpinEditBuildCost->value(), 8);
                            QCOMPARE(s.m.DATObject->SubType, 1);
                            // Two frames of two views and four empty images
                            // that the image count of walls asks for.
                            QCOMPARE(s.m.DATObject->NumImages, 8);
                        }};
    QTest::newRow("animated wall: clearance")
        << PropertyCase{[] { return Built(3, {{8, 4}, {9, 0x10}, {10, 50}}, 16); },
                        [](Session& s) { Session::stepUp(s.m.SpinEditClearance, 2); },
                        [](Session& s) {
                            QCOMPARE(s.m.SpinEditClearance->value(), 6);
                            QCOMPARE(s.m.DATObject->SubType, 2);
                            QCOMPARE(s.m.DATObject->NumImages, 32);
                            QCOMPARE(s.m.ScrollBar0->maximum(), 7);
                        }};
    QTest::newRow("door: scrolling")
        << PropertyCase{[] { return Built(3, {{7, 0x14}, {10, 50}, {13, 255}}, 36); },
                        [](Session& s) { Session::toggle(s.m.CheckBoxScrolling); },
                        [](Session& s) {
                            QVERIFY(s.m.CheckBoxScrolling->checked());
                            QCOMPARE(int(RecordU8(s.m.DATObject->Data, 13)), 34);
                            QCOMPARE(s.m.DATObject->SubType, 3);
                            QCOMPARE(s.m.DATObject->NumImages, 36);
                            QCOMPARE(s.m.ScrollBar3->maximum(), 8);
                            QVERIFY(s.m.PaintBox3->isVisible());
                        }};
    QTest::newRow("banner: scroll style")
        << PropertyCase{[] { return Built(4, {{6, 20}, {8, 100}}, 8); },
                        [](Session& s) { Session::choose(s.m.ComboBoxScrollStyle, 5); },
                        [](Session& s) {
                            QCOMPARE(s.m.ComboBoxScrollStyle->itemIndex(), 5);
                            QCOMPARE(s.m.DATObject->NumImages, 8);
                        }};
    QTest::newRow("path addition fountain: snow")
        << PropertyCase{[] { return Built(6, {{6, 192}, {8, 3}, {10, 160}}, 1 + 4); },
                        [](Session& s) { Session::toggle(s.m.CheckBoxJumpingSnow); },
                        [](Session& s) {
                            QVERIFY(s.m.CheckBoxJumpingSnow->checked());
                            QVERIFY(!s.m.CheckBoxJumpingWater->checked());
                            QCOMPARE(int(RecordU8(s.m.DATObject->Data, 6)), 192 + 32);
                            QCOMPARE(s.m.DATObject->NumImages, 4);
                        }};
    QTest::newRow("path addition bench: price")
        << PropertyCase{[] { return Built(6, {{8, 2}, {10, 160}}, 1 + 8); },
                        [](Session& s) { Session::stepDown(s.m.SpinEditBuildCost, 4); },
                        [](Session& s) {
                            QCOMPARE(s.m.SpinEditBuildCost->value(), 12);
                            QCOMPARE(s.m.DATObject->NumImages, 8);
                            QCOMPARE(int(RecordU8(s.m.DATObject->Data, 9)), 11);
                        }};
    QTest::newRow("park entrance: scroll height")
        << PropertyCase{[] { return Built(8, {{6, 3}, {7, 50}}, 12); },
                        [](Session& s) { Session::stepUp(s.m.SpinEditScrollHeight, 5); },
                        [](Session& s) {
                            QCOMPARE(s.m.SpinEditScrollHeight->value(), 55);
                            QCOMPARE(s.m.DATObject->NumImages, 8);
                            QVERIFY(s.m.PanelPreview->isVisible());
                        }};
}

// A user draws on the second frame of a two-frame shop and on a static
// ride's view, saves and reopens them: the drawings are where they were.
void ScenarioTest::shopAndRideDrawingsRoundTrip()
{
    Session s;
    TMainForm& m = s.m;
    m.MenuItemShop->trigger();
    s.choose(m.ComboBoxShopType, 4); // restroom: two frames
    QCOMPARE(m.DATObject->NumImages, 8);
    QVERIFY(m.SpeedButtonLock->down());
    const QPoint arrowDown(m.ScrollBar1->width() / 2, m.ScrollBar1->height() - 3);
    s.click(m.ScrollBar1, arrowDown);
    QCOMPARE(m.ScrollBar3->position(), 1);
    s.stroke(m.PaintBox1, {{10, 90}, {11, 90}});
    s.stroke(m.PaintBox3, {{40, 120}});
    const QString shop = s.f.path(QStringLiteral("toilet.dat"));
    s.saveFile(shop);
    QVERIFY(s.f.errors.isEmpty());
    // Frame 0 was left empty.
    QCOMPARE(m.DATObject->Images[1].Width, std::int16_t(1));

    m.MenuItemNonAnimated->trigger();
    QVERIFY(m.DATObject->UsesViewImages());
    s.stroke(m.PaintBox2, {{60, 100}, {61, 101}});
    const QString ride = s.f.path(QStringLiteral("ride.dat"));
    s.saveFile(ride);
    QVERIFY(s.f.errors.isEmpty());

    s.openFile(shop);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.ComboBoxShopType->itemIndex(), 4);
    QCOMPARE(OpaquePixels(m.Views[1].BitMap), 0);
    s.click(m.ScrollBar1, arrowDown);
    QCOMPARE(m.ScrollBar3->position(), 1);
    QCOMPARE(OpaquePixels(m.Views[1].BitMap), 2);
    QCOMPARE(s.pixel(1, 10, 90), std::uint8_t(21));
    QCOMPARE(s.pixel(3, 40, 120), std::uint8_t(21));

    s.openFile(ride);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(OpaquePixels(m.Views[2].BitMap), 2);
    QCOMPARE(s.pixel(2, 60, 100), std::uint8_t(21));
    QCOMPARE(s.pixel(2, 61, 101), std::uint8_t(21));
}

// A user opens a wall, banner, path addition or park entrance, changes one
// property, saves it and opens it again: the change is there and the images
// are those of the first opening.
void ScenarioTest::otherSceneryPropertyRoundTrip()
{
    QFETCH(PropertyCase, c);
    Session s;
    TMainForm& m = s.m;
    const QString source = s.f.writeFile(QStringLiteral("object.dat"), FileOf(c.build()));
    s.openFile(source);
    QVERIFY(s.f.errors.isEmpty());
    c.change(s);
    const QString path = s.f.path(QStringLiteral("changed.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    const int images = m.DATObject->NumImages;
    std::vector<sprites::TImageEntry> entries(m.DATObject->Images.begin(), m.DATObject->Images.begin() + images);

    m.MenuItemSingleTileScenery->trigger();
    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    c.check(s);
    QCOMPARE(m.DATObject->NumImages, images);
    if (!m.DATObject->UsesViewImages())
        for (int i = 0; i < images; ++i) {
            QCOMPARE(m.DATObject->Images[i].Width, entries[i].Width);
            QCOMPARE(m.DATObject->Images[i].XOffset, entries[i].XOffset);
            QCOMPARE(m.DATObject->Images[i].YOffset, entries[i].YOffset);
        }
}

// Right after start a user makes a banner, steps to its second frame with
// the frame bar and draws there: the drawing is in frame 1's images, also
// after saving and reopening.
void ScenarioTest::newBannerSecondFrame()
{
    Session s;
    TMainForm& m = s.m;
    m.MenuItemBanner->trigger();
    QCOMPARE(m.DATObject->ObjectType, 4);
    QVERIFY(m.SpeedButtonLock->down());
    QVERIFY(m.ScrollBar0->isEnabled());
    const QPoint arrowDown(m.ScrollBar0->width() / 2, m.ScrollBar0->height() - 3);
    s.click(m.ScrollBar0, arrowDown);
    for (int v = 0; v < 4; ++v) {
        QCOMPARE(m.Views[v].ScrollBar->position(), 1);
        QCOMPARE(m.Views[v].ImageIndex, 4 + v);
    }
    s.stroke(m.PaintBox2, {{33, 140}, {34, 140}});
    const QString path = s.f.path(QStringLiteral("banner.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.DATObject->Images[6].Width, std::int16_t(2));
    QCOMPARE(m.DATObject->Images[2].Width, std::int16_t(1));

    m.MenuItemSingleTileScenery->trigger();
    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(OpaquePixels(m.Views[2].BitMap), 0);
    s.click(m.ScrollBar0, arrowDown);
    QCOMPARE(m.ScrollBar2->position(), 1);
    QCOMPARE(OpaquePixels(m.Views[2].BitMap), 2);
    QCOMPARE(s.pixel(2, 33, 140), std::uint8_t(21));
}

// A user switches the interface to German while making a shop: the object,
// its lists' selections and what is saved stay as they were; the question
// and the refusal that follow speak German.
void ScenarioTest::germanInTheMiddleOfAShop()
{
    Session s;
    TMainForm& m = s.m;
    m.MenuItemShop->trigger();
    s.choose(m.ComboBoxShopType, 2);          // souvenirs
    s.choose(m.ComboBoxShopItem1, 4);         // item 18
    s.choose(m.ComboBoxShopItemCategory2, 1); // food
    s.choose(m.ComboBoxShopItem2, 5);         // item 15
    s.click(m.SpeedButtonText);
    s.type(m.StringGrid1, 0, QStringLiteral("Hats"));
    const QString path = s.f.path(QStringLiteral("shop1.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    const std::vector<std::uint8_t> before = s.f.readFile(path);
    const std::vector<std::uint8_t> record = m.DATObject->Data;
    const QString caption = m.caption();

    m.MenuItemGerman->trigger();
    QCOMPARE(m.CurrentLanguage, 1);
    QVERIFY(m.Item(m.MenuItemGerman)->checked());
    QVERIFY(!m.Item(m.MenuItemEnglish)->checked());
    QVERIFY(m.DATObject->Data == record);
    QCOMPARE(m.ComboBoxShopType->itemIndex(), 2);
    QCOMPARE(m.ComboBoxShopType->currentText(), QStringLiteral("Andenken"));
    QCOMPARE(m.ComboBoxShopItemCategory1->itemIndex(), 3);
    QCOMPARE(m.ComboBoxShopItem1->selectedCode(), 18);
    QCOMPARE(m.ComboBoxShopItemCategory2->itemIndex(), 1);
    QCOMPARE(m.ComboBoxShopItemCategory2->currentText(), QStringLiteral("Speisen"));
    QCOMPARE(m.ComboBoxShopItem2->selectedCode(), 15);
    QCOMPARE(m.StringGrid1->cells(1, 0), QStringLiteral("Hats"));
    QCOMPARE(m.caption(), caption);

    // Saved again over the same file: the question is German, the file the same.
    Shown question;
    s.saveFile(path, [&] { AnswerMessage(question, platform::mrYes); });
    QCOMPARE(question.text, path + QStringLiteral(" existiert bereits.\nÜberschreiben?"));
    // The dialogs' own words stay English.
    QCOMPARE(question.title, QStringLiteral("Warning"));
    QCOMPARE(question.buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    QVERIFY(s.f.readFile(path) == before);
    QCOMPARE(m.caption(), QStringLiteral("Brindle [Laden] - shop1.dat"));

    // A scenery group is refused in German and the shop stays.
    const QString group = s.f.writeFile(QStringLiteral("group.dat"), FileOf(objtest::ObjectDataBuilder(7)));
    Shown refusal;
    s.openFile(group, [&] { AnswerMessage(refusal, platform::mrCancel); });
    QCOMPARE(refusal.text, QStringLiteral(" Dies ist eine Szeneriegruppe und kann mit dieser Version des Editors "
                                          "nicht bearbeitet werden"));
    QCOMPARE(refusal.title, QStringLiteral("Error"));
    QCOMPARE(refusal.buttons, QStringList{QStringLiteral("Cancel")});
    QCOMPARE(m.DATObject->ObjectType, 0);
    QVERIFY(m.DATObject->Data == record);
    QCOMPARE(m.ComboBoxShopItem1->selectedCode(), 18);
    QVERIFY(s.f.errors.isEmpty());
}

// A user magnifies a view, draws in the zoom box and lets the zoom go: the
// drawing is in the view and the window is as narrow as before; on a large
// scenery object "Update Previews" then shows the drawing in the preview.
void ScenarioTest::zoomDrawAndRelease()
{
    Session s;
    TMainForm& m = s.m;
    const int narrow = m.width();
    s.click(m.SpeedButtonZoom0);
    QVERIFY(m.PanelMagnify->isVisible());
    QVERIFY(m.width() > narrow);
    const int f = m.ScrollBarZoom->position();
    // A point of the zoom box that its scroll box shows (scrolled to the bottom).
    QTRY_VERIFY(!m.PaintBoxZoom->visibleRegion().isEmpty());
    const QPoint z = m.PaintBoxZoom->visibleRegion().boundingRect().center();
    s.stroke(m.PaintBoxZoom, {z});
    QCOMPARE(s.pixel(0, z.x() / f, z.y() / f), std::uint8_t(21));
    QCOMPARE(m.ZoomBitMap.index(z.x(), z.y()), std::uint8_t(21));
    QVERIFY(m.Views[0].Changed);
    s.click(m.SpeedButtonZoom0);
    QVERIFY(!m.PanelMagnify->isVisible());
    QTRY_COMPARE(m.width(), narrow);
    QCOMPARE(s.pixel(0, z.x() / f, z.y() / f), std::uint8_t(21));

    const QString big = s.f.writeFile(QStringLiteral("big.dat"), FileOf(LargeScenery2x3()));
    s.openFile(big);
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(m.PanelPreview->isVisible());
    const int wide = m.width();
    const auto count = [](const platform::Bitmap& b, std::uint8_t colour) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += b.index(x, y) == colour;
        return n;
    };
    // Colour 201 from the palette: column 15, row 0.
    s.click(m.PaintBoxColors, {15 * 13 + 6, 5});
    QCOMPARE(int(m.DrawColor), 201);
    s.click(m.SpeedButtonZoom1);
    QVERIFY(m.PanelMagnify->isVisible());
    s.click(m.Shape4); // a 9-pixel pen, so that the previews keep some of it
    // Inside the object's picture, where the previews have pixels.
    const QPoint inside(m.PaintBox1->width() / 2 * f, (m.ViewHeight - 60) * f);
    m.ScrollBox1->ensureVisible(inside.x(), inside.y());
    QTRY_VERIFY(m.PaintBoxZoom->visibleRegion().contains(inside));
    s.stroke(m.PaintBoxZoom, {inside});
    QCOMPARE(s.pixel(1, inside.x() / f, inside.y() / f), std::uint8_t(201));
    QCOMPARE(count(m.PreviewBitMaps[1], 201), 0);
    s.click(m.ButtonUpdatePreviews);
    QVERIFY(count(m.PreviewBitMaps[1], 201) > 0);
    QCOMPARE(count(m.PreviewBitMaps[0], 201), 0);
    s.click(m.SpeedButtonZoom1);
    QVERIFY(!m.PanelMagnify->isVisible());
    QTRY_COMPARE(m.width(), wide);
}

// A user draws on frame 1 of a glass object and then changes the background
// colour and the extra-tall option back and forth: nothing drawn is lost, in
// the views, in the images and in the saved file.
void ScenarioTest::viewOptionsKeepTheEdits()
{
    Session s;
    TMainForm& m = s.m;
    s.choose(m.ComboBoxType1SubType, 1); // glass: two frames
    QCOMPARE(m.DATObject->NumImages, 8);
    QVERIFY(m.SpeedButtonLock->isEnabled());
    if (!m.SpeedButtonLock->down())
        s.click(m.SpeedButtonLock);
    s.click(m.ScrollBar2, {m.ScrollBar2->width() / 2, m.ScrollBar2->height() - 3}); // the down arrow
    for (int v = 0; v < 4; ++v)
        QCOMPARE(m.Views[v].ScrollBar->position(), 1);
    const int bottom = m.ViewHeight;
    s.stroke(m.PaintBox0, {{30, bottom - 40}, {31, bottom - 40}});
    s.stroke(m.PaintBox2, {{20, bottom - 30}});
    // Images stand on the views' bottom: a taller view shows them lower down.
    const auto drawingShown = [&] {
        const int h = m.ViewHeight;
        QCOMPARE(s.pixel(0, 30, h - 40), std::uint8_t(21));
        QCOMPARE(s.pixel(0, 31, h - 40), std::uint8_t(21));
        QCOMPARE(s.pixel(2, 20, h - 30), std::uint8_t(21));
        QCOMPARE(OpaquePixels(m.Views[0].BitMap), 2);
        QCOMPARE(OpaquePixels(m.Views[2].BitMap), 1);
    };

    m.MenuItemBackGroundWhite->trigger();
    QCOMPARE(platform::fromQRgb(m.PaintBox0->image().pixel(5, 5)), platform::rgb(255, 255, 255));
    m.MenuItemBackGroundBlack->trigger();
    QCOMPARE(platform::fromQRgb(m.PaintBox0->image().pixel(5, 5)), platform::rgb(0, 0, 0));
    drawingShown();
    m.MenuItemExtraTallSingleTileImages->trigger();
    QCOMPARE(m.ViewHeight, 300);
    drawingShown();
    m.MenuItemBackGroundGrass->trigger();
    m.MenuItemExtraTallSingleTileImages->trigger();
    QCOMPARE(m.ViewHeight, 182);
    drawingShown();
    // The drawing belongs to frame 1: frame 0 is as empty as it was.
    s.click(m.ScrollBar0, {m.ScrollBar0->width() / 2, 3}); // the up arrow
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), 0);
    QCOMPARE(OpaquePixels(m.Views[2].BitMap), 0);
    s.click(m.ScrollBar0, {m.ScrollBar0->width() / 2, m.ScrollBar0->height() - 3});
    drawingShown();

    m.MenuItemExtraTallSingleTileImages->trigger();
    const QString path = s.f.path(QStringLiteral("glass.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    m.MenuItemSingleTileScenery->trigger();
    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(m.DATObject->SubType, 1);
    s.click(m.ScrollBar0, {m.ScrollBar0->width() / 2, m.ScrollBar0->height() - 3});
    QCOMPARE(m.Views[2].ScrollBar->position(), 1);
    QCOMPARE(m.ViewHeight, 300);
    drawingShown();
}

// A user with a drawn and named object tries a damaged object file, a refused
// one and a damaged bitmap: each is reported, the object stays as it was,
// and drawing and saving go on as before.
void ScenarioTest::damagedAndRefusedFilesLeaveTheObject()
{
    Session s;
    TMainForm& m = s.m;
    s.stroke(m.PaintBox1, {{20, 100}, {21, 100}});
    s.click(m.SpeedButtonText);
    s.type(m.StringGrid1, 0, QStringLiteral("Statue"));
    const QString caption = m.caption();
    const std::vector<std::uint8_t> record = m.DATObject->Data;
    const auto unchanged = [&] {
        QCOMPARE(m.caption(), caption);
        QCOMPARE(m.DATObject->ObjectType, 1);
        QVERIFY(m.DATObject->Data == record);
        QCOMPARE(m.DATObject->NumImages, 4);
        QCOMPARE(OpaquePixels(m.Views[1].BitMap), 2);
        QCOMPARE(s.pixel(1, 20, 100), std::uint8_t(21));
        QCOMPARE(m.StringGrid1->cells(1, 0), QStringLiteral("Statue"));
    };

    // A banner whose image table ends after three of its eight entries.
    objtest::ObjectDataBuilder banner(4);
    banner.RecordByte(8, 70).Text(0, 0, "Broken banner").TaggedImages(3);
    s.openFile(s.f.writeFile(QStringLiteral("broken.dat"), FileOf(banner)));
    QCOMPARE(s.f.errors, QStringList{QStringLiteral("Stream read error")});
    unchanged();
    if (QTest::currentTestFailed())
        return;

    Shown refusal;
    objtest::ObjectDataBuilder water(9);
    s.openFile(s.f.writeFile(QStringLiteral("water.dat"), FileOf(water)),
               [&] { AnswerMessage(refusal, platform::mrCancel); });
    QCOMPARE(refusal.text, m.MsgWaterNotSupported);
    unchanged();
    if (QTest::currentTestFailed())
        return;

    s.openBitmap(s.f.writeFile(QStringLiteral("broken.bmp"), {'B', 'M', 1, 2, 3}));
    QCOMPARE(s.f.errors.size(), 2);
    unchanged();
    if (QTest::currentTestFailed())
        return;

    // Work goes on.
    s.click(m.SpeedButtonText); // the text page lies over the views
    s.stroke(m.PaintBox1, {{22, 100}});
    QCOMPARE(OpaquePixels(m.Views[1].BitMap), 3);
    const QString path = s.f.path(QStringLiteral("statue.dat"));
    s.saveFile(path);
    QCOMPARE(s.f.errors.size(), 2);
    m.MenuItemWallFence->trigger();
    s.openFile(path);
    QCOMPARE(s.f.errors.size(), 2);
    QCOMPARE(m.DATObject->ObjectType, 1);
    QCOMPARE(OpaquePixels(m.Views[1].BitMap), 3);
    QCOMPARE(m.StringGrid1->cells(1, 0), QStringLiteral("Statue"));
    QCOMPARE(platform::testing::pendingModalActions(), 0);
}

// A user edits a continuous sequence: inserting doubles it, deleting asks
// first; the saved sequence and its words keep the power of two; opening
// the file stops the playback.
void ScenarioTest::continuousSequenceRoundTrip()
{
    Session s;
    TMainForm& m = s.m;
    s.choose(m.ComboBoxType1SubType, 2);
    s.stepUp(m.SpinEditNumFrames, 2);
    s.click(m.SpeedButtonAnimSequence);
    QCOMPARE(m.SpinEditIntermittentInterval->value(), 0);
    s.click(m.DrawGrid1->viewport(), s.gridCell(3, 1));
    QVERIFY(s.popup(m.DrawGrid1->viewport(), s.gridCell(2, 1), m.AnimSequenceInsert));
    QCOMPARE(m.DrawGrid1->rowCount(), 3);
    QVERIFY(s.popup(m.DrawGrid1->viewport(), s.gridCell(2, 1), m.AnimSequenceInsert));
    QCOMPARE(m.DrawGrid1->rowCount(), 5);
    s.click(m.DrawGrid1->viewport(), s.gridCell(2, 4));
    Shown question;
    AnswerMessage(question, platform::mrCancel);
    QVERIFY(s.popup(m.DrawGrid1->viewport(), s.gridCell(2, 2), m.AnimSequenceDelete));
    QCOMPARE(question.text, m.MsgSequenceDelete);
    QCOMPARE(m.DrawGrid1->rowCount(), 5);
    const QString path = s.f.path(QStringLiteral("cont.dat"));
    s.saveFile(path);
    const auto saved = ReadFile(s.f, path);
    QCOMPARE(objfiles::RecordU16(saved->Data, 24), std::uint16_t(4));
    QCOMPARE(objfiles::RecordU16(saved->Data, 22), std::uint16_t(3));
    s.click(m.SpeedButtonAnimate);
    QVERIFY(m.Timer2->enabled());
    s.openFile(path);
    QVERIFY(!m.Timer2->enabled());
    QCOMPARE(int(m.AnimSequence[0]), 2);
    QCOMPARE(int(m.AnimSequence[3]), 1);
    QCOMPARE(int(m.AnimSequence[4]), 255);
    QVERIFY(s.f.errors.isEmpty());
}

// A user opens and makes objects while the zoom, the Layout Grid window and
// the German interface are in use: what the new object lacks goes away.
void ScenarioTest::newAndOpenTidyTheWindow()
{
    Session s;
    TMainForm& m = s.m;
    s.click(m.SpeedButtonZoom3);
    QVERIFY(m.PanelMagnify->isVisible());
    const QString wall = s.f.writeFile(QStringLiteral("wall.dat"), FileOf(Built(3, {{10, 50}}, 6)));
    s.openFile(wall);
    QVERIFY(!m.SpeedButtonZoom3->down());
    QVERIFY(!m.PanelMagnify->isVisible());
    QVERIFY(!m.PaintBox3->isVisible());
    const QString big = s.f.writeFile(QStringLiteral("big.dat"), FileOf(LargeScenery2x3()));
    s.openFile(big);
    s.click(m.SpeedButtonGridLayout);
    QVERIFY(s.f.editor().FormGrid()->isVisible());
    m.MenuItemSingleTileScenery->trigger();
    QVERIFY(!s.f.editor().FormGrid()->isVisible());
    QVERIFY(!m.SpeedButtonGridLayout->down());
    QVERIFY(!m.SpeedButtonGridLayout->isEnabled());
    m.MenuItemGerman->trigger();
    m.MenuItemSingleTileScenery->trigger();
    QCOMPARE(m.caption(), QStringLiteral("Brindle: [kleine Szenerie]"));
    QVERIFY(s.f.errors.isEmpty());
}

// A user imports a bitmap into a view of a large scenery object and saves
// it: the object reopens with the picture in that view, the other views as
// they were.
void ScenarioTest::bitmapImportIntoLargeScenery()
{
    Session s;
    TMainForm& m = s.m;
    const QString big = s.f.writeFile(QStringLiteral("big.dat"), FileOf(LargeScenery2x3()));
    s.openFile(big);
    platform::Bitmap picture(40, 30, platform::PixelFormat::TrueColor);
    picture.fillColour(platform::rgb(0, 0, 0));
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 35; ++x)
            picture.setPixel(x, y, sprites::GamePaletteColor(100));
    const QString bmp = s.f.path(QStringLiteral("p.bmp"));
    platform::saveBmpFile(bmp.toStdString(), picture, platform::BmpBits::Rgb24);
    s.openBitmap(bmp, [] { platform::testing::answerWithButton(QStringLiteral("SW")); });
    QVERIFY(s.f.errors.isEmpty());
    const int n = OpaquePixels(m.Views[0].BitMap);
    QCOMPARE(n, 30 * 20);
    const std::vector<ShownImage> before = ViewImages(*m.DATObject, 4);
    const QString path = s.f.path(QStringLiteral("big2.dat"));
    s.saveFile(path);
    m.MenuItemSingleTileScenery->trigger();
    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), n);
    QVERIFY(ViewImages(*m.DATObject, 4) == before);
}

// A user makes a large scenery object through the New Object and size
// dialogs and a park entrance, draws on them (the entrance's second frame
// holds its middle tile alone), toggles a quarter and saves: both reopen as
// they were drawn, the views left alone still empty.
void ScenarioTest::newMultiTileObjectsRoundTrip()
{
    Session s;
    TMainForm& m = s.m;
    platform::testing::onNextModal([](QWidget* modal) {
        Session::click(modal->findChild<QWidget*>(QStringLiteral("RadioButtonLargeScenery")), {8, 10});
        platform::testing::clickButton(modal, QStringLiteral("OK"));
    });
    platform::testing::answerWithButton(QStringLiteral("OK"));
    s.click(m.SpeedButtonNew);
    QCOMPARE(m.DATObject->ObjectType, 2);
    QCOMPARE(m.DATObject->TileRows, 2);
    s.stroke(m.PaintBox0, {{40, 150}, {41, 150}});
    s.stroke(m.PaintBox1, {{80, 120}});
    s.click(m.SpeedButtonGridLayout);
    TFormGrid& grid = *s.f.editor().FormGrid();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    s.click(grid.PaintBox1, {50, 50});
    const QString path = s.f.path(QStringLiteral("newbig.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    m.MenuItemSingleTileScenery->trigger();
    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), 2);
    QCOMPARE(s.pixel(0, 40, 150), std::uint8_t(21));
    QCOMPARE(OpaquePixels(m.Views[1].BitMap), 1);
    QCOMPARE(s.pixel(1, 80, 120), std::uint8_t(21));
    QCOMPARE(OpaquePixels(m.Views[2].BitMap), 0);
    QCOMPARE(OpaquePixels(m.Views[3].BitMap), 0);
    QCOMPARE(m.DATObject->TileGrid[2 * 8 + 2], std::uint8_t(15 ^ 4)); // row 1, column 1: upper left

    m.MenuItemParkEntrance->trigger();
    QCOMPARE(m.DATObject->ObjectType, 8);
    s.stroke(m.PaintBox0, {{10, 150}, {60, 150}, {120, 150}});
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), 3);
    const QPoint arrowDown(m.ScrollBar0->width() / 2, m.ScrollBar0->height() - 3);
    s.click(m.ScrollBar0, arrowDown);
    QCOMPARE(m.ScrollBar2->position(), 1);
    s.stroke(m.PaintBox2, {{64, 140}}); // the middle tile, which frame 1 holds alone
    const QString gate = s.f.path(QStringLiteral("gate.dat"));
    s.saveFile(gate);
    QVERIFY(s.f.errors.isEmpty());
    m.MenuItemSingleTileScenery->trigger();
    s.openFile(gate);
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), 3);
    QCOMPARE(s.pixel(0, 10, 150), std::uint8_t(21));
    QCOMPARE(s.pixel(0, 60, 150), std::uint8_t(21));
    QCOMPARE(s.pixel(0, 120, 150), std::uint8_t(21));
    s.click(m.ScrollBar0, arrowDown);
    QCOMPARE(OpaquePixels(m.Views[2].BitMap), 1);
    QCOMPARE(s.pixel(2, 64, 140), std::uint8_t(21));
}

// A user draws in the SE view and then makes a wall, which has two views:
// the SE view goes away and nothing drawn there reaches the wall; a small
// scenery object made after opening a wall has all four views again.
void ScenarioTest::newObjectHasItsOwnViews()
{
    Session s;
    TMainForm& m = s.m;
    s.stroke(m.PaintBox3, {{30, 100}, {31, 100}});
    m.MenuItemWallFence->trigger();
    QVERIFY(m.PaintBox1->isVisible());
    QVERIFY(!m.PaintBox2->isVisible());
    QVERIFY(!m.PaintBox3->isVisible());
    // The option writes the views back into their images.
    m.MenuItemExtraTallSingleTileImages->trigger();
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(m.DATObject->Images[i].Width, std::int16_t(1));
        QCOMPARE(OpaquePixels(m.Views[i].BitMap), 0);
    }
    const QString path = s.f.path(QStringLiteral("fence.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    const auto saved = ReadFile(s.f, path);
    QCOMPARE(saved->Images[1].Width, std::int16_t(1));

    s.openFile(path);
    QVERIFY(!m.PaintBox3->isVisible());
    m.MenuItemSingleTileScenery->trigger();
    for (int v = 0; v < 4; ++v)
        QVERIFY(m.Views[v].PaintBox->isVisible());
    s.stroke(m.PaintBox3, {{20, 90}});
    QCOMPARE(s.pixel(3, 20, 90), std::uint8_t(21));

    // A zoom of a view the new object lacks is let go.
    s.click(m.SpeedButtonZoom3);
    m.MenuItemWallFence->trigger();
    QVERIFY(!m.SpeedButtonZoom3->down());
    QVERIFY(!m.PanelMagnify->isVisible());
}

// A user keeps the zoom box open while making the views taller and while
// making a wider object: the zoom box always covers the whole view.
void ScenarioTest::zoomFollowsTheViewSize()
{
    Session s;
    TMainForm& m = s.m;
    s.click(m.SpeedButtonZoom0);
    const int f = m.ScrollBarZoom->position();
    m.MenuItemExtraTallSingleTileImages->trigger();
    QCOMPARE(m.ViewHeight, 300);
    QCOMPARE(m.PaintBoxZoom->height(), f * 300);
    // The zoom box is scrolled to its bottom, which shows the lower rows.
    QTRY_VERIFY(!m.PaintBoxZoom->visibleRegion().isEmpty());
    const QPoint z = m.PaintBoxZoom->visibleRegion().boundingRect().center();
    QVERIFY(z.y() / f > 182);
    s.stroke(m.PaintBoxZoom, {z});
    QCOMPARE(s.pixel(0, z.x() / f, z.y() / f), std::uint8_t(21));
    m.MenuItemExtraTallSingleTileImages->trigger();
    QCOMPARE(m.PaintBoxZoom->height(), f * 182);

    platform::testing::answerWithButton(QStringLiteral("OK")); // 2 rows, 2 columns
    m.MenuItemLargeScenery->trigger();
    QVERIFY(m.SpeedButtonZoom0->down());
    QCOMPARE(m.PaintBox0->width(), 128);
    QCOMPARE(m.PaintBoxZoom->width(), f * 128);
    QCOMPARE(m.ZoomBitMap.width(), f * 128);
}

// A user with the SW view magnified opens a wall, which has that view too:
// the zoom stays; with the SE view magnified it goes.
void ScenarioTest::openingKeepsTheZoomOfAViewItHas()
{
    Session s;
    TMainForm& m = s.m;
    const QString wall = s.f.writeFile(QStringLiteral("wall.dat"), FileOf(Built(3, {{10, 50}}, 6)));
    s.click(m.SpeedButtonZoom3);
    s.openFile(wall);
    QVERIFY(!m.SpeedButtonZoom3->down());
    QVERIFY(!m.PanelMagnify->isVisible());
    s.click(m.SpeedButtonZoom0);
    s.openFile(wall);
    QVERIFY(m.SpeedButtonZoom0->down());
    QVERIFY(m.PanelMagnify->isVisible());
    QCOMPARE(m.PaintBoxZoom->width(), m.ScrollBarZoom->position() * 64);
}

// A user writes a scenario text's name, title and description, copies the
// name to every language and saves it: it reopens with its texts on show,
// the tabs named for scenario texts, and no views.
void ScenarioTest::scenarioTextRoundTrip()
{
    Session s;
    TMainForm& m = s.m;
    m.MenuItemScenarioDescription->trigger();
    QCOMPARE(m.DATObject->ObjectType, 10);
    QVERIFY(!m.ScrollBoxView->isVisible());
    s.click(m.SpeedButtonText);
    QCOMPARE(m.PageControlText->tabSheetCaption(m.TabSheetObjectDescription), QStringLiteral("Title"));
    s.type(m.StringGrid1, 0, QStringLiteral("Forest Park"));
    s.showTab(m.PageControlText, m.TabSheetObjectDescription);
    s.type(m.StringGrid2, 0, QStringLiteral("The forest"));
    s.showTab(m.PageControlText, m.TabSheetObjectCapacity);
    s.type(m.StringGrid3, 0, QStringLiteral("Build a park in the forest."));
    s.showTab(m.PageControlText, m.TabSheetEdit);
    QCOMPARE(m.RadioGroupLanguages->itemIndex(), 1);
    m.RadioGroupLanguages->setItemIndex(0);
    s.click(m.ButtonCopyLanguages);
    QCOMPARE(m.StringGrid3->cells(1, 11), QStringLiteral("Build a park in the forest."));

    const QString path = s.f.path(QStringLiteral("forest.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    const std::vector<std::uint8_t> file = s.f.readFile(path);
    QCOMPARE(int(file[16]), 3); // rotation
    m.MenuItemSingleTileScenery->trigger();
    QVERIFY(m.ScrollBoxView->isVisible());
    s.openFile(path);
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(m.PageControlText->isVisible());
    QVERIFY(!m.ScrollBoxView->isVisible());
    QCOMPARE(m.StringGrid1->cells(1, 5), QStringLiteral("Forest Park"));
    QCOMPARE(m.StringGrid2->cells(1, 0), QStringLiteral("The forest"));
    QCOMPARE(m.StringGrid3->cells(1, 7), QStringLiteral("Build a park in the forest."));
    QCOMPARE(m.PageControlText->tabSheetCaption(m.TabSheetObjectCapacity), QStringLiteral("Description"));
}

// A user draws with the blinking base and top outlines on: the outlines
// show on the views but never reach the view bitmaps or the saved images.
void ScenarioTest::outlinesStayOffTheImages()
{
    Session s;
    TMainForm& m = s.m;
    s.stepUp(m.SpinEditClearance, 2);
    s.click(m.SpeedButtonTopBottomDiamond);
    QVERIFY(m.Timer1->enabled());
    // The first tick hides them, the second shows them.
    m.Timer1Timer(m.Timer1);
    m.Timer1Timer(m.Timer1);
    QCOMPARE(platform::tagOf(m.Timer1), 0);
    // The full-tile outline's left corner, 17 rows above the bottom.
    const int h = m.PaintBox0->height();
    QVERIFY(platform::fromQRgb(m.PaintBox0->image().pixel(0, h - 17)) != Shown0(m, 0, h - 17));
    s.stroke(m.PaintBox0, {{32, h - 60}});
    m.Timer1Timer(m.Timer1);
    m.Timer1Timer(m.Timer1);
    QCOMPARE(OpaquePixels(m.Views[0].BitMap), 1);
    s.click(m.SpeedButtonTopBottomDiamond);
    m.Timer1Timer(m.Timer1);
    QVERIFY(!m.Timer1->enabled());
    const QString path = s.f.path(QStringLiteral("tree.dat"));
    s.saveFile(path);
    QVERIFY(s.f.errors.isEmpty());
    const auto saved = ReadFile(s.f, path);
    // The one pixel drawn, 28 rows above the full-tile reference row.
    QCOMPARE(saved->Images[0].Width, std::int16_t(1));
    QCOMPARE(saved->Images[0].Height, std::int16_t(1));
    QCOMPARE(saved->Images[0].YOffset, std::int16_t(-28 - 16));
    QCOMPARE(int(saved->ImagePixels[0][0][0]), 21);
    QCOMPARE(int(objfiles::RecordU8(saved->Data, 10)), 16);
}

QTEST_MAIN(ScenarioTest)
#include "ScenarioTest.moc"
