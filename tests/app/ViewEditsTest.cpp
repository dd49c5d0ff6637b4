// Mouse input goes through the window, as real input does.
#define QTEST_QPA_MOUSE_HANDLING

#include "EditorFixture.h"
#include "SavedImage.h"
#include "WindowSession.h"

#include "app/GetRowColDialog.h"
#include "app/GridWindow.h"
#include "platform/widgets/Clipboard.h"
#include "sprites/GamePalette.h"
#include "tests/fixtures/SampleObjects.h"
#include "views/ViewGeometry.h"
#include "views/ViewRender.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <array>
#include <vector>

using scenario::Session;

// A user edits images in the views and saves: what reaches the file is what
// the views showed of this object, in the views it has, whatever other
// object or view held before and whichever view a command was given in.
class ViewEditsTest : public QObject {
    Q_OBJECT
private slots:
    void hiddenViewsLeaveTheImagesAlone();
    void aNewObjectTakesNoDrawingOfTheOneBefore();
    void editsInEveryViewOfAFountainAreSaved();
    void aCommandOnASharedFrameStays();
    void copyingLeavesTheImageWhole();
    void copyAndPasteKeepTheIndices();
    void aDoorForSlopesReadsBack();
    void aOneViewAnimationChosenInTheListKeepsTheStroke();
    void aStrokeMarksOnlyTheViewsShowingItsImage();
    void aMoveTakesTheStrokeToEveryViewOfTheImage();
    void aStrokeAfterMovingEveryImageKeepsTheMove();
    void aScenarioTextClosesTheZoomAndIgnoresTheTools();
    void undoAfterTheViewsGotWiderKeepsTheImage();
    void skewingATallImageKeepsItsFoot();
    void playbackAfterDeletingStepsPlaysNoneOfThem();
    void theEraserShowsTheShiftedGrass();
    void aStaircaseKeepsItsTilesUntilItsLayoutChanges();
    void theSharedStaticFrameIsOneImage();
};

namespace {

QString Sample(Session& s, const char* name)
{
    return s.f.writeFile(QString::fromLatin1(name) + ".DAT", samples::FileOf(samples::FixtureNamed(name)->build()));
}

// The number of pixels of a colour in a view bitmap.
int CountOf(const platform::Bitmap& bitmap, std::uint8_t colour)
{
    int count = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            count += bitmap.index(x, y) == colour ? 1 : 0;
    return count;
}

// The answer to the next message box, with the text it showed.
void Answer(QString& text, platform::ModalResult answer)
{
    platform::testing::onNextModal([&text, answer](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("text")))
            text = label->text();
        platform::testing::clickButtonWithResult(modal, answer);
    });
}

// Opens the one-view animation sample, draws a dot in view 0, goes to the
// next frame and saves: image 0 as saved.
Image DotOnOneViewAnimation(Session& s)
{
    s.openFile(Sample(s, "small-scenery-one-view"));
    s.click(s.m.PaintBox0, {32, s.m.ViewHeight - 40});
    s.m.ScrollBar0->setPosition(1);
    return ImageOf(*s.saveAndReadBack(QStringLiteral("VANE.DAT")), 0);
}

} // namespace

// The one-view animation hides views 1-3, which still hold the images of
// the glass object opened before; the frame lock moves them along, and a
// stroke spread over them, but none is written into the animation.
void ViewEditsTest::hiddenViewsLeaveTheImagesAlone()
{
    Session fresh;
    const Image expected = DotOnOneViewAnimation(fresh);
    QVERIFY(fresh.f.errors.isEmpty());

    Session s;
    s.openFile(Sample(s, "small-scenery-glass"));
    const Image saved = DotOnOneViewAnimation(s);
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(saved == expected);
    QCOMPARE(saved.entry.Width, std::int16_t(16)); // the box, the dot inside it
}

// A drawing left unsaved in the second frame of a banner does not reach the
// new banner made after it.
void ViewEditsTest::aNewObjectTakesNoDrawingOfTheOneBefore()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "banner"));
    m.ScrollBar0->setPosition(1);
    s.stroke(m.PaintBox2, {{20, 60}, {40, 60}});
    m.MenuItemBanner->trigger();
    const auto o = s.saveAndReadBack(QStringLiteral("NEWFLAG.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(o->NumImages, 8);
    for (int i = 0; i < 8; ++i) {
        const Image image = ImageOf(*o, i);
        QVERIFY2(image.entry.Width == 1 && image.entry.Height == 1 && image.pixels == std::vector<std::uint8_t>{0},
                 qPrintable(QStringLiteral("image %1").arg(i)));
    }
}

// A fountain has four views in its static frame and one image per animation
// frame; what is drawn in its NE view is saved like what is drawn in SW.
void ViewEditsTest::editsInEveryViewOfAFountainAreSaved()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-fountain"));
    const int y = m.ViewHeight - 35;
    s.click(m.PaintBox2, {32, y});
    const auto o = s.saveAndReadBack(QStringLiteral("FOUNT.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    // The box of image 2 got one pixel of the drawing colour.
    const Image image = ImageOf(*o, 2);
    QCOMPARE(std::count(image.pixels.begin(), image.pixels.end(), m.DrawColor), 1);
}

// On a frame all four views share, a stroke shows in all of them; mirroring
// the image in one view mirrors it for good, and the other views, which held
// the unmirrored stroke, do not write it back when the frame changes.
void ViewEditsTest::aCommandOnASharedFrameStays()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-fountain"));
    QVERIFY(m.SpeedButtonLock->down());
    m.ScrollBar0->setPosition(3);
    QCOMPARE(m.Views[2].ImageIndex, 6);
    s.click(m.PaintBox2, {30, m.ViewHeight - 40});
    // The view mirrored about its middle, as the command mirrors it.
    platform::Bitmap mirrored = m.Views[2].BitMap;
    for (int y = 0; y < mirrored.height(); ++y)
        std::reverse(mirrored.scanLine(y), mirrored.scanLine(y) + mirrored.width());
    QVERIFY(!(mirrored == m.Views[2].BitMap));
    QVERIFY(s.popup(m.PaintBox2, {10, 10}, m.MenuItemEditMirror));

    m.ScrollBar0->setPosition(4);
    m.ScrollBar0->setPosition(3);
    for (int v = 0; v < 4; ++v)
        QVERIFY2(m.Views[v].BitMap == mirrored, qPrintable(QStringLiteral("view %1").arg(v)));
}

// A tower taller than the views is copied: the copy takes what the view
// shows, the image itself stays whole.
void ViewEditsTest::copyingLeavesTheImageWhole()
{
    QGuiApplication::clipboard()->clear();
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-tall"));
    QVERIFY(s.popup(m.PaintBox0, {10, 10}, m.PopUpImageEditCopy));
    const sprites::TImageEntry entry = s.saveAndReadBack(QStringLiteral("TOWER.DAT"))->Images[0];
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(entry.Width, std::int16_t(30));
    QCOMPARE(entry.Height, std::int16_t(260));
    QCOMPARE(entry.XOffset, std::int16_t(-15));
    QCOMPARE(entry.YOffset, std::int16_t(-270));
}

// Indices that share a colour with others, and white, come back from the
// editor's own copy as they were: pasting goes by index, not by colour, and
// the copy's corner is no background to leave out.
void ViewEditsTest::copyAndPasteKeepTheIndices()
{
    QGuiApplication::clipboard()->clear();
    Session s;
    TMainForm& m = s.m;
    objtest::ObjectDataBuilder b(1);
    b.RecordByte(6, 0x01);
    const objtest::Bytes row = {231, 230, 235, 255, 250, 5, 194};
    b.Image(objtest::Entry(7, 3, -3, -20), objtest::PlainRecord({row, row, row}));
    samples::Boxes(b, 3, 8, 8, -4, -20);
    s.openFile(s.f.writeFile(QStringLiteral("INKS.DAT"), samples::FileOf(b)));
    QVERIFY(s.popup(m.PaintBox0, {10, 10}, m.PopUpImageEditCopy));
    QVERIFY(s.popup(m.PaintBox1, {10, 10}, m.PopUpImageEditPaste));
    const auto o = s.saveAndReadBack(QStringLiteral("INKS2.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    const Image copied = ImageOf(*o, 0);
    const Image pasted = ImageOf(*o, 1);
    QCOMPARE(pasted.entry.Width, std::int16_t(7));
    QCOMPARE(pasted.entry.Height, std::int16_t(3));
    QVERIFY(pasted.pixels == copied.pixels);
}

// A simple wall made a door that may stand on slopes: the door goes out
// image for image, with no sloped images, and reads back whole.
void ViewEditsTest::aDoorForSlopesReadsBack()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "wall-flat"));
    s.choose(m.ComboBoxType3SubType, 3);
    QVERIFY(m.CheckBoxFlatLandRequired->checked());
    s.toggle(m.CheckBoxFlatLandRequired);
    QVERIFY(!m.CheckBoxFlatLandRequired->checked());
    const auto o = s.saveAndReadBack(QStringLiteral("DOOR.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(o->SubType, 3);
    QCOMPARE(o->NumImages, 36);
    QCOMPARE(o->NumImagesRead, 36);
    // The wall's two images are the door's first two.
    for (int i = 0; i < 2; ++i)
        QVERIFY(ImageOf(*o, i) == ImageOf(*m.DATObject, i));
}

// A new small scenery made a one-view animation in the sub-type list: the
// three views it hides, still marked as new, do not overwrite the dot the
// user drew in the one it shows.
void ViewEditsTest::aOneViewAnimationChosenInTheListKeepsTheStroke()
{
    Session s;
    TMainForm& m = s.m;
    m.MenuItemSingleTileScenery->trigger();
    s.click(m.PaintBox0, {32, m.ViewHeight - 40});
    s.choose(m.ComboBoxType1SubType, 7);
    QVERIFY(m.PaintBox1->isHidden() && m.PaintBox2->isHidden() && m.PaintBox3->isHidden());
    // The hidden views show what their image now is: image 0, with the dot.
    QCOMPARE(CountOf(m.Views[0].BitMap, m.DrawColor), 1);
    for (int v = 1; v < 4; ++v)
        QVERIFY2(m.Views[v].BitMap == m.Views[0].BitMap, qPrintable(QStringLiteral("view %1").arg(v)));
    m.ScrollBar0->setPosition(1);
    m.ScrollBar0->setPosition(0);
    const auto o = s.saveAndReadBack(QStringLiteral("ONEVIEW.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    const Image dot = ImageOf(*o, 0);
    QCOMPARE(dot.pixels, std::vector<std::uint8_t>{m.DrawColor});
    for (int i = 1; i < o->NumImages; ++i)
        QVERIFY2(ImageOf(*o, i).pixels == std::vector<std::uint8_t>{0}, qPrintable(QStringLiteral("image %1").arg(i)));
}

// A stroke marks edited the views that show its image, and only those: the
// views a one-view animation hides keep the glass object's pictures but
// take none of the stroke; on a fountain's shared frame all four take it.
void ViewEditsTest::aStrokeMarksOnlyTheViewsShowingItsImage()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-glass"));
    s.openFile(Sample(s, "small-scenery-one-view"));
    const platform::Bitmap hidden = m.Views[2].BitMap;
    s.click(m.PaintBox0, {32, m.ViewHeight - 40});
    QVERIFY(m.Views[0].Changed);
    for (int v = 1; v < 4; ++v)
        QVERIFY2(!m.Views[v].Changed, qPrintable(QStringLiteral("view %1").arg(v)));
    QVERIFY(m.Views[2].BitMap == hidden);

    s.openFile(Sample(s, "small-scenery-fountain"));
    m.ScrollBar0->setPosition(3);
    s.click(m.PaintBox2, {32, m.ViewHeight - 40});
    for (int v = 0; v < 4; ++v) {
        QVERIFY2(m.Views[v].Changed, qPrintable(QStringLiteral("view %1").arg(v)));
        QCOMPARE(s.pixel(v, 32, m.ViewHeight - 40), m.DrawColor);
    }
}

// On a fountain's shared frame a dot is drawn in NE and the image moved with
// the button under SE: the image moves with the dot in it, and every view
// shows it moved.
void ViewEditsTest::aMoveTakesTheStrokeToEveryViewOfTheImage()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-fountain"));
    m.ScrollBar0->setPosition(3);
    const int image = m.Views[3].ImageIndex;
    const std::int16_t y = m.DATObject->Images[static_cast<std::size_t>(image)].YOffset;
    const int row = m.ViewHeight - 40;
    s.click(m.PaintBox2, {30, row});
    s.click(m.SpinButton3->downButton());
    QCOMPARE(m.DATObject->Images[static_cast<std::size_t>(image)].YOffset, std::int16_t(y + 1));
    for (int v = 0; v < 4; ++v) {
        QCOMPARE(m.Views[v].ImageIndex, image);
        QCOMPARE(s.pixel(v, 30, row + 1), m.DrawColor);
        QVERIFY(!m.Views[v].Changed);
    }
    const auto o = s.saveAndReadBack(QStringLiteral("FOUNT.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    const Image moved = ImageOf(*o, image);
    QCOMPARE(std::count(moved.pixels.begin(), moved.pixels.end(), m.DrawColor), 1);
}

// Ctrl and Shift held, the down button moves every image of the tree 16 rows
// down; a dot drawn in SW afterwards does not put SW's image back where it
// stood before the move.
void ViewEditsTest::aStrokeAfterMovingEveryImageKeepsTheMove()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery"));
    std::array<std::int16_t, 4> before{};
    for (int i = 0; i < 4; ++i)
        before[i] = m.DATObject->Images[static_cast<std::size_t>(i)].YOffset;
    QTest::keyPress(&m, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    s.click(m.SpinButton0->downButton());
    QTest::keyRelease(&m, Qt::Key_Shift, Qt::ControlModifier);
    QTest::keyRelease(&m, Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(int(m.ShiftState), 0);
    const views::ViewPoint o = views::ReferencePoint(*m.DATObject, 0, m.ViewHeight, m.VerticalReference);
    s.click(m.PaintBox0, {o.x, o.y + before[0] + 16 + 10});
    const auto saved = s.saveAndReadBack(QStringLiteral("TREE.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m.DATObject->Images[static_cast<std::size_t>(i)].YOffset, std::int16_t(before[i] + 16));
    // The four boxes stood alike and still do; the dot is in the first.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(saved->Images[static_cast<std::size_t>(i)].YOffset, saved->Images[0].YOffset);
    const Image dotted = ImageOf(*saved, 0);
    QCOMPARE(std::count(dotted.pixels.begin(), dotted.pixels.end(), m.DrawColor), 1);
}

// File > New > Scenario Text while a view is magnified: the zoom box, which
// would go on showing the old picture, closes (and so it does on opening a
// scenario text). What the tools, the moves and
// the pop-up commands would do without an image to act on does nothing: no
// view is drawn on, the clipboard keeps what it holds and entry 0 stays.
void ViewEditsTest::aScenarioTextClosesTheZoomAndIgnoresTheTools()
{
    QGuiApplication::clipboard()->clear();
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery"));
    s.click(m.SpeedButtonZoom0);
    QVERIFY(m.PanelMagnify->isVisible());
    m.MenuItemScenarioDescription->trigger();
    QCOMPARE(m.DATObject->NumImages, 0);
    QVERIFY(!m.PanelMagnify->isVisible());
    QVERIFY(!m.SpeedButtonZoom0->down());

    platform::Bitmap held(3, 2, sprites::CreateGamePalette());
    held.fillIndex(100);
    platform::Clipboard::setBitmap(held);
    const Image entry0 = ImageOf(*m.DATObject, 0);
    std::array<platform::Bitmap, 4> bitmaps;
    std::array<bool, 4> changed{};
    for (int v = 0; v < 4; ++v) {
        bitmaps[v] = m.Views[v].BitMap;
        changed[v] = m.Views[v].Changed;
    }
    // The controls are out of reach now; their handlers are called as the
    // hidden boxes and buttons would call them.
    m.PaintBoxZoomMouseDown(m.PaintBoxZoom, platform::MouseButton::Left, platform::ssLeft, 100, 300);
    m.PaintBox0MouseDown(m.PaintBox0, platform::MouseButton::Left, platform::ssLeft, 32, 100);
    m.PaintBox0MouseMove(m.PaintBox0, platform::ssLeft, 33, 100);
    m.PopUpImageEditCopyClick(m.PaintBox0);
    m.PopUpImageEditDeleteClick(m.PaintBox0);
    m.PopUpImageEditUndoClick(m.PaintBox0);
    m.PopUpImageEditCutClick(m.PaintBox0);
    m.MenuItemSkewRightClick(m.PaintBox0);
    m.MenuItemEditMirrorClick(m.PaintBox0);
    m.SpinButton0DownClick(m.SpinButton0);
    m.SpinButton4DownClick(m.SpinButton4);

    QVERIFY(s.f.errors.isEmpty());
    const platform::Bitmap clip = platform::Clipboard::getBitmap();
    QCOMPARE(clip.width(), 3);
    QCOMPARE(clip.height(), 2);
    QVERIFY(ImageOf(*m.DATObject, 0) == entry0);
    for (int v = 0; v < 4; ++v) {
        QVERIFY2(m.Views[v].BitMap == bitmaps[v], qPrintable(QStringLiteral("view %1").arg(v)));
        QCOMPARE(m.Views[v].Changed, changed[v]);
    }
    const auto o = s.saveAndReadBack(QStringLiteral("SCENARIO.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QCOMPARE(o->NumImages, 0);

    // Opening a scenario text closes the zoom box as well.
    s.openFile(Sample(s, "small-scenery"));
    s.click(m.SpeedButtonZoom2);
    QVERIFY(m.PanelMagnify->isVisible());
    s.openFile(Sample(s, "scenario-text"));
    QCOMPARE(m.DATObject->ObjectType, 10);
    QVERIFY(!m.PanelMagnify->isVisible());
    QVERIFY(!m.SpeedButtonZoom2->down());
    QVERIFY(s.f.errors.isEmpty());
}

// A tree's NE image is deleted, then a large scenery of 1 x 2 tiles is made,
// whose views are wider and whose NE reference point lies 32 columns further
// right: Undo there brings back the image as it was, at its offsets.
void ViewEditsTest::undoAfterTheViewsGotWiderKeepsTheImage()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery"));
    const Image deleted = ImageOf(*m.DATObject, 2);
    QVERIFY(s.popup(m.PaintBox2, {10, 10}, m.PopUpImageEditDelete));
    platform::testing::onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TFormGetRowCol*>(modal);
        dialog->SpinEditRow->setValue(1);
        dialog->SpinEditCol->setValue(2);
        platform::testing::clickButtonWithResult(modal, platform::mrOk);
    });
    m.MenuItemLargeScenery->trigger();
    QCOMPARE(m.PaintBox2->width(), 96);
    QVERIFY(s.popup(m.PaintBox2, {10, 10}, m.PopUpImageEditUndo));
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(ImageOf(*m.DATObject, 2) == deleted);
    // Shown where its offsets put it.
    const views::ViewPoint o =
        views::ReferencePoint(*m.DATObject, 2, m.ViewHeight, m.VerticalReference);
    QCOMPARE(s.pixel(2, o.x + deleted.entry.XOffset, o.y + deleted.entry.YOffset), deleted.pixels.front());
    QCOMPARE(s.pixel(2, o.x + deleted.entry.XOffset - 1, o.y + deleted.entry.YOffset), std::uint8_t(0));
}

// A wall image of 280 rows slopes to 311 rows, more than a tile image
// holds: what stays is the bottom 300 rows, the foot that stands on the
// ground, and the image's top moves down by the 11 rows cut off.
void ViewEditsTest::skewingATallImageKeepsItsFoot()
{
    Session s;
    TMainForm& m = s.m;
    objtest::ObjectDataBuilder b(3);
    b.RecordByte(7, 0x04).RecordByte(8, 4).RecordByte(10, 50).RecordByte(13, 255);
    std::vector<objtest::Bytes> rows(280, objtest::Bytes(64, 50));
    rows.back().assign(64, 100); // the foot
    b.Image(objtest::Entry(64, 280, -32, -249), objtest::PlainRecord(rows));
    samples::Boxes(b, 1, 16, 24, -8, -30);
    s.openFile(s.f.writeFile(QStringLiteral("TALL.DAT"), samples::FileOf(b)));
    QCOMPARE(m.DATObject->Images[0].Height, std::int16_t(280));
    QVERIFY(s.popup(m.PaintBox0, {10, 10}, m.MenuItemSkewRight));

    const objfiles::TDATObject& o = *m.DATObject;
    const sprites::TImageEntry& entry = o.Images[0];
    QCOMPARE(entry.Height, std::int16_t(300));
    QCOMPARE(entry.Width, std::int16_t(64));
    QCOMPARE(entry.YOffset, std::int16_t(-298));
    // The left columns keep their foot in the last row; the right side rises
    // by 31 rows, so its foot is 31 rows higher and its top was cut.
    QCOMPARE(o.ImagePixels[0][299][0], std::uint8_t(100));
    QCOMPARE(o.ImagePixels[0][299][63], std::uint8_t(0));
    QCOMPARE(o.ImagePixels[0][268][63], std::uint8_t(100));
    QCOMPARE(o.ImagePixels[0][0][63], std::uint8_t(50));
    QCOMPARE(o.ImagePixels[0][19][0], std::uint8_t(0));
    QCOMPARE(o.ImagePixels[0][20][0], std::uint8_t(50));
    QVERIFY(s.f.errors.isEmpty());
}

// The statue plays its eight steps; at step 5 the user deletes a step of
// the continuous sequence, which keeps its first four. The playback goes on
// from the first step and shows none of the four dropped.
void ViewEditsTest::playbackAfterDeletingStepsPlaysNoneOfThem()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "small-scenery-animated"));
    // The slowest playback: no tick of the timer's own comes between ours.
    m.SpinEditFrameDelay->setValue(63);
    s.click(m.SpeedButtonAnimSequence);
    s.click(m.SpeedButtonAnimate);
    QVERIFY(m.Timer2->enabled());
    std::vector<int> shown;
    for (int tick = 0; tick < 5; ++tick) {
        m.Timer2Timer(m.Timer2);
        shown.push_back(m.ScrollBar0->position());
    }
    // Steps 1-5 of 0, 1, 2, 3, 3, 2, 1, 0, each one frame up.
    QCOMPARE(shown, (std::vector<int>{2, 3, 4, 4, 3}));
    QString question;
    Answer(question, platform::mrOk);
    QVERIFY(s.popup(m.DrawGrid1->viewport(), s.gridCell(1, 2), m.AnimSequenceDelete));
    QCOMPARE(question, m.MsgSequenceDelete);
    QCOMPARE(m.AnimSequence.steps(), 4);
    shown.clear();
    for (int tick = 0; tick < 5; ++tick) {
        m.Timer2Timer(m.Timer2);
        shown.push_back(m.ScrollBar0->position());
    }
    QCOMPARE(shown, (std::vector<int>{1, 2, 3, 4, 1}));
    s.click(m.SpeedButtonAnimate);
    QVERIFY(s.f.errors.isEmpty());
}

// Views 1 and 3 of a 1 x 2 large scenery show the grass 32 columns to the
// left. Erasing there shows at once the grass the view shows after it is
// painted again, not the grass 32 columns off.
void ViewEditsTest::theEraserShowsTheShiftedGrass()
{
    Session s;
    TMainForm& m = s.m;
    s.openFile(Sample(s, "large-scenery-1x2"));
    s.click(m.SpeedButtonEraser);
    QCOMPARE(int(m.DrawTool), 1);
    // A point whose grass differs from the grass 32 columns to its right.
    const platform::Bitmap& grass = m.BackGroundBitMap;
    QPoint p(-1, -1);
    for (int x = 0; x < 64 && p.x() < 0; ++x)
        if (grass.index(x, 30) != grass.index(x + 32, 30))
            p = {x, 30};
    QVERIFY(p.x() >= 0);
    s.click(m.PaintBox1, p);
    QCOMPARE(s.pixel(1, p.x(), p.y()), std::uint8_t(0));
    const platform::TColor erased = platform::fromQRgb(m.PaintBox1->image().pixel(p));
    QCOMPARE(erased, sprites::GamePaletteColor(grass.index(p.x() + 32, p.y())));
    m.PaintView(1);
    QCOMPARE(platform::fromQRgb(m.PaintBox1->image().pixel(p)), erased);
}

// A staircase saved unedited keeps every tile's height, clearance and
// supports byte; a step of the clearance field, or a quarter toggled in the
// layout grid, writes the tiles flat at the object's one clearance.
void ViewEditsTest::aStaircaseKeepsItsTilesUntilItsLayoutChanges()
{
    Session s;
    TMainForm& m = s.m;
    const QString source = Sample(s, "large-scenery-staircase");
    s.openFile(source);
    QVERIFY(s.f.errors.isEmpty());
    const auto read = scenario::ReadFile(s.f, source);
    const auto unedited = s.saveAndReadBack(QStringLiteral("STAIRS.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(unedited->ExtraData.bytes() == read->ExtraData.bytes());
    // The composed views: each piece landed where it was drawn.
    for (std::size_t v = 0; v < 4; ++v) {
        const sprites::TImageEntry& a = read->Images[v];
        const sprites::TImageEntry& b = unedited->Images[v];
        QVERIFY(a.Width == b.Width && a.Height == b.Height && a.XOffset == b.XOffset && a.YOffset == b.YOffset);
        for (std::size_t r = 0; r < static_cast<std::size_t>(a.Height); ++r)
            QVERIFY(std::equal(read->ViewPixels[v][r].begin(), read->ViewPixels[v][r].begin() + a.Width,
                               unedited->ViewPixels[v][r].begin()));
    }

    const auto flatTiles = [](const objfiles::TDATObject& o, int clearance) {
        const std::vector<std::uint8_t>& b = o.ExtraData.bytes();
        if (b.size() != 4 * 9 + 2)
            return false;
        for (std::size_t t = 0; t < 4; ++t)
            if (b[9 * t + 4] != 0 || b[9 * t + 5] != 0 || b[9 * t + 6] != 8 * clearance || b[9 * t + 7] != 0)
                return false;
        return true;
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        int clearance;
    } edits[] = {
        {"clearance", [&] { s.stepDown(m.SpinEditClearance); }, 19},
        {"layout grid",
         [&] {
             TFormGrid& grid = *s.f.editor().FormGrid();
             s.click(m.SpeedButtonGridLayout);
             QVERIFY(QTest::qWaitForWindowExposed(&grid));
             s.click(grid.PaintBox1, {10, 10}); // tile 0: upper left
         },
         20},
    };
    for (const auto& e : edits) {
        s.openFile(source);
        e.edit();
        const auto saved = s.saveAndReadBack(QString::fromLatin1(e.what).left(5).toUpper() + ".DAT");
        QVERIFY2(s.f.errors.isEmpty(), e.what);
        QVERIFY2(flatTiles(*saved, e.clearance), e.what);
    }
}

// Animated small scenery whose first animation frame is its static frame:
// the two frames show one image, so a stroke drawn at the first animation
// frame shows at the static frame and is saved as it, where before it was
// dropped without a word.
void ViewEditsTest::theSharedStaticFrameIsOneImage()
{
    Session s;
    TMainForm& m = s.m;
    const QString source = Sample(s, "small-scenery-animated-shared");
    s.openFile(source);
    QVERIFY(objfiles::SharesStaticFrame(*m.DATObject));
    // Unedited, it keeps its layout: the static frame stored once.
    const auto unedited = s.saveAndReadBack(QStringLiteral("SWING0.DAT"));
    QVERIFY(objfiles::SharesStaticFrame(*unedited));
    QCOMPARE(unedited->NumImagesRead, scenario::ReadFile(s.f, source)->NumImagesRead);
    m.ScrollBar0->setPosition(1);
    QCOMPARE(m.Views[0].ImageIndex, 0);
    const int y = m.ViewHeight - 35;
    s.click(m.PaintBox0, {32, y});
    const platform::Bitmap drawn = m.Views[0].BitMap;
    m.ScrollBar0->setPosition(0);
    QVERIFY(m.Views[0].BitMap == drawn);

    const auto o = s.saveAndReadBack(QStringLiteral("SWING.DAT"));
    QVERIFY(s.f.errors.isEmpty());
    QVERIFY(objfiles::SharesStaticFrame(*o));
    QCOMPARE(o->NumImages, m.DATObject->NumImages);
    const Image image = ImageOf(*o, 0);
    QCOMPARE(std::count(image.pixels.begin(), image.pixels.end(), m.DrawColor), 1);
    QVERIFY(ImageOf(*o, 4) == image);

    // The same with a static frame that is the first animation frame: an
    // unedited save keeps the four entries in front that no frame shows.
    {
        const QString fan = Sample(s, "small-scenery-animated-from-static");
        s.openFile(fan);
        QVERIFY(objfiles::SharesStaticFrame(*m.DATObject));
        const auto read = scenario::ReadFile(s.f, fan);
        const auto saved = s.saveAndReadBack(QStringLiteral("FAN.DAT"));
        QVERIFY(objfiles::SharesStaticFrame(*saved));
        QCOMPARE(saved->NumImagesRead, read->NumImagesRead);
        QCOMPARE(saved->UnshownFrame.size(), std::size_t(4));
        for (std::size_t k = 0; k < 4; ++k)
            QVERIFY(saved->UnshownFrame[k].Record == read->UnshownFrame[k].Record);
        s.openFile(s.f.path(QStringLiteral("SWING.DAT")));
    }

    // Another sub type parts the two frames: the one that was shared keeps
    // showing the stroke.
    s.choose(m.ComboBoxType1SubType, 1);
    m.ScrollBar0->setPosition(1);
    QVERIFY(ImageOf(*m.DATObject, 4).pixels == ImageOf(*m.DATObject, 0).pixels);
}

QTEST_MAIN(ViewEditsTest)
#include "ViewEditsTest.moc"
