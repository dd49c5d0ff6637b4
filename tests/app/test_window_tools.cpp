#include "WindowToolsFixture.h"

#include "platform/widgets/Cursors.h"
#include "views/Background.h"

#include <QKeyEvent>

// The drawing tools on the view paint boxes: strokes through real mouse
// events, pen sizes, colour locks, the tool buttons, cursors and the shift
// state of the key preview.
class ToolsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void pencilStrokeFollowsTheHeldButtonInsideTheBox();
    void movesJustOutsideTheBoxPaintNothing();
    void penSizesClipAtTheBoxEdges_data();
    void penSizesClipAtTheBoxEdges();
    void locksProtectTheRampUnderTheirBox_data();
    void locksProtectTheRampUnderTheirBox();
    void eraserStoresZeroAndShowsTheBackground_data();
    void eraserStoresZeroAndShowsTheBackground();
    void dropperPicksOpaquePixelsOnly();
    void remapToolsKeepTheShade_data();
    void remapToolsKeepTheShade();
    void toolButtonsSetColourSwatchAndRemapAll_data();
    void toolButtonsSetColourSwatchAndRemapAll();
    void colourPutAsideComesBack();
    void magnifiedViewShowsTheStrokeInTheZoom();
    void sharedAnimationFrameChangesAllViews_data();
    void sharedAnimationFrameChangesAllViews();
    void cursorsFollowToolAndOption();
    void keyPreviewStoresTheShiftState();
};

namespace {

// Counts the pixels of a view bitmap that are not 0, and their bounds.
struct Painted {
    int count = 0;
    QRect bounds;
};

Painted PaintedPixels(const platform::Bitmap& bitmap)
{
    Painted painted;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.index(x, y) != 0) {
                ++painted.count;
                painted.bounds |= QRect(x, y, 1, 1);
            }
    return painted;
}

std::uint8_t Pixel(const TMainForm& m, int view, int x, int y)
{
    return m.Views[view].BitMap.index(x, y);
}

} // namespace

void ToolsWindowTest::pencilStrokeFollowsTheHeldButtonInsideTheBox()
{
    ToolWindow w;
    platform::PaintBox* box = w.m.PaintBox0;
    w.m.DrawColor = 100;
    w.moveTo(box, {10, 20});
    w.press(box, {10, 20});
    QCOMPARE(int(Pixel(w.m, 0, 10, 20)), 100);
    QCOMPARE(w.shown(box, 10, 20), w.colourOf(100));
    QVERIFY(w.m.Views[0].Changed);

    // Within the same pixel nothing happens again (a move of less than a
    // pixel, which the test cannot send as an event).
    w.m.Views[0].BitMap.setIndex(10, 20, 5);
    w.m.PaintBox0MouseMove(box, platform::ssLeft, 10, 20);
    QCOMPARE(int(Pixel(w.m, 0, 10, 20)), 5);

    // Points between two events are not filled in.
    w.moveTo(box, {14, 20});
    QCOMPARE(int(Pixel(w.m, 0, 14, 20)), 100);
    QCOMPARE(int(Pixel(w.m, 0, 12, 20)), 0);

    // Moves outside the box keep coming while the button is held, and are
    // ignored, even where the view bitmap reaches beyond the box.
    w.m.Views[0].BitMap.setHeight(box->height() + 20);
    w.moveTo(box, {20, box->height() + 5});
    w.moveTo(box, {-1, 30});
    w.moveTo(box, {box->width(), 30});
    QCOMPARE(PaintedPixels(w.m.Views[0].BitMap).count, 2);
    w.moveTo(box, {box->width() - 1, box->height() - 1});
    QCOMPARE(int(Pixel(w.m, 0, box->width() - 1, box->height() - 1)), 100);
    w.release(box, {box->width() - 1, box->height() - 1});

    // Without the left button: no drawing.
    w.moveTo(box, {30, 30});
    w.click(box, {40, 40}, Qt::MiddleButton);
    QCOMPARE(PaintedPixels(w.m.Views[0].BitMap).count, 3);
    for (int v = 1; v < 4; ++v) {
        QVERIFY(!w.m.Views[v].Changed);
        QCOMPARE(PaintedPixels(w.m.Views[v].BitMap).count, 0);
    }
}

// A wide pen just outside the box would still reach into it: those points
// are not the box's.
void ToolsWindowTest::movesJustOutsideTheBoxPaintNothing()
{
    ToolWindow w;
    platform::PaintBox* box = w.m.PaintBox0;
    w.click(w.m.Shape4); // 9 pixels
    w.m.DrawColor = 100;
    w.moveTo(box, {30, 100});
    w.press(box, {30, 100});
    QCOMPARE(PaintedPixels(w.m.Views[0].BitMap).count, 81);
    for (const QPoint outside : {QPoint(30, box->height() + 2), QPoint(-2, 50), QPoint(box->width() + 1, 50),
                                 QPoint(30, -1)})
        w.moveTo(box, outside);
    w.release(box, {30, -1});
    QCOMPARE(PaintedPixels(w.m.Views[0].BitMap).count, 81);
}

void ToolsWindowTest::penSizesClipAtTheBoxEdges_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("penSize");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRect>("square");
    QTest::newRow("1 pixel") << "Shape1" << 1 << QPoint(30, 40) << QRect(30, 40, 1, 1);
    QTest::newRow("3 pixels at the corner") << "Shape2" << 3 << QPoint(0, 0) << QRect(0, 0, 2, 2);
    QTest::newRow("5 pixels at the bottom right") << "Shape3" << 5 << QPoint(63, 181) << QRect(61, 179, 3, 3);
    QTest::newRow("9 pixels at the corner") << "Shape4" << 9 << QPoint(0, 0) << QRect(0, 0, 5, 5);
    QTest::newRow("9 pixels inside") << "Shape4" << 9 << QPoint(30, 100) << QRect(26, 96, 9, 9);
}

void ToolsWindowTest::penSizesClipAtTheBoxEdges()
{
    QFETCH(QString, shape);
    QFETCH(int, penSize);
    QFETCH(QPoint, point);
    QFETCH(QRect, square);
    ToolWindow w;
    auto* clicked = w.m.findChild<platform::Shape*>(shape);
    QVERIFY(clicked);
    w.click(clicked);
    QCOMPARE(w.m.PenSize, penSize);
    for (platform::Shape* s : {w.m.Shape1, w.m.Shape2, w.m.Shape3, w.m.Shape4})
        QCOMPARE(s->brushColor(), QColor(s == clicked ? Qt::black : Qt::white));

    w.m.DrawColor = 77;
    w.dab(w.m.PaintBox0, point);
    const Painted painted = PaintedPixels(w.m.Views[0].BitMap);
    QCOMPARE(painted.count, square.width() * square.height());
    QCOMPARE(painted.bounds, square);
    QCOMPARE(w.shown(w.m.PaintBox0, square.right(), square.bottom()), w.colourOf(77));
}

void ToolsWindowTest::locksProtectTheRampUnderTheirBox_data()
{
    QTest::addColumn<bool>("remap2");
    QTest::addColumn<bool>("remap3");
    QTest::addColumn<int>("lockBox"); // index into LockCheckBoxes: CheckBox1 is 0
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("locked");
    QTest::newRow("transparent is always painted") << false << false << 0 << 0 << false;
    QTest::newRow("239 counts as ramp 0") << false << false << 0 << 239 << true;
    QTest::newRow("5 counts as ramp 0") << false << false << 0 << 5 << true;
    QTest::newRow("230 counts as ramp 18") << false << false << 18 << 230 << true;
    QTest::newRow("remap 1 colours under box 18") << false << false << 18 << 250 << true;
    QTest::newRow("another box leaves it") << false << false << 1 << 15 << false;
    QTest::newRow("remap 2: box 17 guards 202-213") << true << false << 17 << 205 << true;
    QTest::newRow("remap 2: box 16 guards 214-225") << true << false << 16 << 220 << true;
    QTest::newRow("remap 2: box 16 leaves 202-213") << true << false << 16 << 205 << false;
    QTest::newRow("remap 2 and 3: CheckBox17 guards 46-57") << true << true << 16 << 50 << true;
    QTest::newRow("remap 2 and 3: CheckBox16 guards 214-225") << true << true << 15 << 220 << true;
    QTest::newRow("remap 2 and 3: box 3 guards ramp 4") << true << true << 3 << 60 << true;
    QTest::newRow("remap 2 and 3: box 3 leaves ramp 3") << true << true << 3 << 50 << false;
}

void ToolsWindowTest::locksProtectTheRampUnderTheirBox()
{
    QFETCH(bool, remap2);
    QFETCH(bool, remap3);
    QFETCH(int, lockBox);
    QFETCH(int, pixel);
    QFETCH(bool, locked);
    ToolWindow w;
    w.m.CheckBoxRemap2->setChecked(remap2);
    w.m.CheckBoxRemap3->setChecked(remap3);
    w.m.LockCheckBoxes[lockBox]->setChecked(true);
    w.m.Views[0].BitMap.setIndex(5, 5, static_cast<std::uint8_t>(pixel));
    w.m.DrawColor = 100;
    w.dab(w.m.PaintBox0, {5, 5});
    QCOMPARE(int(Pixel(w.m, 0, 5, 5)), locked ? pixel : 100);
    // Remapping honours the same locks.
    w.m.Views[0].BitMap.setIndex(5, 5, static_cast<std::uint8_t>(pixel));
    w.m.SpeedButtonRemapSelectedClick(&w.m);
    w.dab(w.m.PaintBox0, {5, 5});
    QCOMPARE(Pixel(w.m, 0, 5, 5) == pixel, locked || pixel == 0 || (pixel >= 94 && pixel <= 105));
}

void ToolsWindowTest::eraserStoresZeroAndShowsTheBackground_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("drawColor"); // what choosing the eraser sets
    QTest::newRow("grass") << "MenuItemBackGroundGrass" << 255;
    QTest::newRow("black") << "MenuItemBackGroundBlack" << 0;
    QTest::newRow("white") << "MenuItemBackGroundWhite" << 255;
}

void ToolsWindowTest::eraserStoresZeroAndShowsTheBackground()
{
    QFETCH(QString, option);
    QFETCH(int, drawColor);
    ToolWindow w;
    // The grass background as the new command would build it.
    views::ConstructGrassBackground(w.m.BackGroundBitMap, w.m.GrassTileBitMap, 1, w.m.ViewHeight, false);
    auto* action = w.m.findChild<QAction*>(option);
    QVERIFY(action);
    TMainForm::Item(action)->setChecked(true);
    w.click(w.m.SpeedButtonEraser);
    QCOMPARE(int(w.m.DrawTool), 1);
    QCOMPARE(int(w.m.DrawColor), drawColor);

    const QPoint p(20, 150);
    w.m.Views[0].BitMap.setIndex(p.x(), p.y(), 100);
    w.dab(w.m.PaintBox0, p);
    QCOMPARE(int(Pixel(w.m, 0, p.x(), p.y())), 0);
    QVERIFY(w.m.Views[0].Changed);
    int background = drawColor;
    if (option == "MenuItemBackGroundGrass")
        background = w.m.BackGroundBitMap.index(p.x(), p.y());
    QVERIFY(background != 0 || option == "MenuItemBackGroundBlack");
    QCOMPARE(w.shown(w.m.PaintBox0, p.x(), p.y()), w.colourOf(background));
}

void ToolsWindowTest::dropperPicksOpaquePixelsOnly()
{
    ToolWindow w;
    w.m.Views[0].BitMap.setIndex(8, 8, 77);
    w.m.Views[2].BitMap.setIndex(8, 8, 150);
    w.click(w.m.SpeedButtonDropper);
    QCOMPARE(int(w.m.DrawColor), 21);
    w.dab(w.m.PaintBox0, {9, 9}); // transparent
    QCOMPARE(int(w.m.DrawColor), 21);
    w.dab(w.m.PaintBox0, {8, 8});
    QCOMPARE(int(w.m.DrawColor), 77);
    // The marker moved to the colour's cell: column 5, row 11 - 7.
    QCOMPARE(w.m.ShapeEditColor->x(), 65);
    QCOMPARE(w.m.ShapeEditColor->brushColor(), platform::toQColor(w.colourOf(77)));
    QCOMPARE(w.shown(w.m.PaintBoxColors, 65, 40), platform::clBlack);
    // The view of the paint box it was used on.
    w.dab(w.m.PaintBox2, {8, 8});
    QCOMPARE(int(w.m.DrawColor), 150);
    QCOMPARE(int(Pixel(w.m, 0, 8, 8)), 77);
    for (const TViewRecord& view : w.m.Views)
        QVERIFY(!view.Changed);
}

void ToolsWindowTest::remapToolsKeepTheShade_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("drawColor"); // before the stroke
    QTest::addColumn<int>("pixel");
    QTest::addColumn<int>("remapped");
    QTest::addColumn<int>("drawColorAfter");
    QTest::newRow("remap 2: white") << "SpeedButtonRemap2Replace" << 0 << 255 << 214 << 0;
    QTest::newRow("remap 2: lightest of ramp 0") << "SpeedButtonRemap2Replace" << 0 << 21 << 213 << 0;
    QTest::newRow("remap 1: colour 5") << "SpeedButtonRemap1Replace" << 0 << 5 << 238 << 0;
    QTest::newRow("remap 3: colour 100") << "SpeedButtonRemap3Replace" << 0 << 100 << 52 << 0;
    QTest::newRow("transparent stays") << "SpeedButtonRemap3Replace" << 0 << 0 << 0 << 0;
    QTest::newRow("selected 230 becomes 14") << "SpeedButtonRemapSelected" << 230 << 250 << 17 << 14;
    QTest::newRow("selected 250: ramp 243") << "SpeedButtonRemapSelected" << 250 << 21 << 254 << 250;
    QTest::newRow("selected 100: ramp 7") << "SpeedButtonRemapSelected" << 100 << 64 << 100 << 100;
}

void ToolsWindowTest::remapToolsKeepTheShade()
{
    QFETCH(QString, button);
    QFETCH(int, drawColor);
    QFETCH(int, pixel);
    QFETCH(int, remapped);
    QFETCH(int, drawColorAfter);
    ToolWindow w;
    // The remap boxes enable their replace buttons.
    w.m.CheckBoxRemap1->setChecked(true);
    w.m.CheckBoxRemap3->setChecked(true);
    auto* tool = w.m.findChild<platform::SpeedButton*>(button);
    QVERIFY(tool);
    w.click(tool);
    QVERIFY(tool->down());
    w.m.DrawColor = static_cast<std::uint8_t>(drawColor);
    w.m.Views[0].BitMap.setIndex(4, 4, static_cast<std::uint8_t>(pixel));
    w.dab(w.m.PaintBox0, {4, 4});
    QCOMPARE(int(Pixel(w.m, 0, 4, 4)), remapped);
    QCOMPARE(int(w.m.DrawColor), drawColorAfter);
    QVERIFY(w.m.Views[0].Changed);
    if (pixel != 0)
        QCOMPARE(w.shown(w.m.PaintBox0, 4, 4), w.colourOf(remapped));
}

void ToolsWindowTest::toolButtonsSetColourSwatchAndRemapAll_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("drawColor");
    QTest::addColumn<int>("savedColor");
    QTest::addColumn<bool>("swatch");
    QTest::addColumn<bool>("remapAll");
    // From colour 30 on a white background, the colour put aside before at 0.
    QTest::newRow("pencil") << "SpeedButtonPencil" << 0 << 30 << 0 << true << false;
    QTest::newRow("eraser") << "SpeedButtonEraser" << 1 << 255 << 30 << false << false;
    QTest::newRow("dropper") << "SpeedButtonDropper" << 2 << 30 << 0 << true << false;
    QTest::newRow("remap 1") << "SpeedButtonRemap1Replace" << 3 << 0 << 30 << false << true;
    QTest::newRow("remap 2") << "SpeedButtonRemap2Replace" << 4 << 0 << 30 << false << true;
    QTest::newRow("remap 3") << "SpeedButtonRemap3Replace" << 5 << 0 << 30 << false << true;
    QTest::newRow("remap selected") << "SpeedButtonRemapSelected" << 6 << 30 << 30 << true << true;
}

void ToolsWindowTest::toolButtonsSetColourSwatchAndRemapAll()
{
    QFETCH(QString, button);
    QFETCH(int, tool);
    QFETCH(int, drawColor);
    QFETCH(int, savedColor);
    QFETCH(bool, swatch);
    QFETCH(bool, remapAll);
    ToolWindow w;
    TMainForm::Item(w.m.MenuItemBackGroundWhite)->setChecked(true);
    w.m.CheckBoxRemap3->setChecked(true);
    w.m.CheckBoxRemap1->setChecked(true);
    // Start from another tool, so that the click changes something.
    w.m.SpeedButtonRemapSelected->setDown(true);
    w.m.DrawTool = 6;
    w.m.ShapeEditColor->setVisible(!swatch);
    w.m.MenuItemRemapWhole->setEnabled(!remapAll);
    if (tool == 6) {
        w.m.SpeedButtonPencil->setDown(true);
        w.m.DrawTool = 0;
    }
    w.m.DrawColor = 30;
    auto* b = w.m.findChild<platform::SpeedButton*>(button);
    QVERIFY(b);
    w.click(b);
    QCOMPARE(int(w.m.DrawTool), tool);
    QCOMPARE(int(w.m.DrawColor), drawColor);
    QCOMPARE(int(w.m.SavedColor), savedColor);
    QCOMPARE(w.m.ShapeEditColor->isVisible(), swatch);
    QCOMPARE(w.m.MenuItemRemapWhole->enabled(), remapAll);
}

void ToolsWindowTest::colourPutAsideComesBack()
{
    ToolWindow w;
    w.m.DrawColor = 30;
    TMainForm::Item(w.m.MenuItemBackGroundWhite)->setChecked(true);
    w.click(w.m.SpeedButtonEraser);
    QCOMPARE(int(w.m.DrawColor), 255);
    w.click(w.m.SpeedButtonPencil);
    QCOMPARE(int(w.m.DrawColor), 30);

    // White is a colour the dropper keeps; black is not.
    w.click(w.m.SpeedButtonEraser);
    w.click(w.m.SpeedButtonDropper);
    QCOMPARE(int(w.m.DrawColor), 255);
    TMainForm::Item(w.m.MenuItemBackGroundBlack)->setChecked(true);
    w.click(w.m.SpeedButtonEraser);
    QCOMPARE(int(w.m.DrawColor), 0);
    QCOMPARE(int(w.m.SavedColor), 30); // 255 is never put aside
    w.click(w.m.SpeedButtonDropper);
    QCOMPARE(int(w.m.DrawColor), 30);
}

void ToolsWindowTest::magnifiedViewShowsTheStrokeInTheZoom()
{
    ToolWindow w;
    const int f = w.m.ScrollBarZoom->position();
    QCOMPARE(f, 4);
    w.click(w.m.Shape2); // 3 pixels
    w.m.DrawColor = 100;

    // View 1 is magnified: a stroke in view 0 leaves the zoom alone.
    w.m.SpeedButtonZoom1->setDown(true);
    w.dab(w.m.PaintBox0, {3, 5});
    QCOMPARE(PaintedPixels(w.m.ZoomBitMap).count, 0);

    w.m.SpeedButtonZoom1->setDown(false);
    w.m.SpeedButtonZoom0->setDown(true);
    w.dab(w.m.PaintBox0, {3, 5});
    // Columns 2-4 and rows 4-6, each an f x f block.
    const Painted painted = PaintedPixels(w.m.ZoomBitMap);
    QCOMPARE(painted.bounds, QRect(2 * f, 4 * f, 3 * f, 3 * f));
    QCOMPARE(painted.count, 9 * f * f);
    QCOMPARE(int(w.m.ZoomBitMap.index(2 * f, 4 * f)), 100);
    QCOMPARE(w.shown(w.m.PaintBoxZoom, 5 * f - 1, 7 * f - 1), w.colourOf(100));
    QVERIFY(w.shown(w.m.PaintBoxZoom, 5 * f, 7 * f) != w.colourOf(100));

    // The eraser puts the background into the zoom, 0 into the view.
    TMainForm::Item(w.m.MenuItemBackGroundWhite)->setChecked(true);
    w.click(w.m.SpeedButtonEraser);
    w.dab(w.m.PaintBox0, {3, 5});
    QCOMPARE(int(w.m.ZoomBitMap.index(3 * f, 5 * f)), 255);
    QCOMPARE(int(Pixel(w.m, 0, 3, 5)), 0);
}

void ToolsWindowTest::sharedAnimationFrameChangesAllViews_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("allOnIt"); // every view brought to the frame, as the lock does
    QTest::addColumn<int>("views");    // how many views the stroke changes
    QTest::newRow("static frame") << 0 << true << 1;
    QTest::newRow("animation frame") << 2 << true << 4;
    // The other views show their own images of frame 0.
    QTest::newRow("animation frame in one view") << 2 << false << 1;
}

void ToolsWindowTest::sharedAnimationFrameChangesAllViews()
{
    QFETCH(int, frame);
    QFETCH(bool, allOnIt);
    QFETCH(int, views);
    ToolWindow w;
    // A fountain: one static frame, then animation frames of one view, which
    // all four views show alike.
    w.setObject(1, 1, 1);
    w.m.DATObject->SubType = 4;
    w.m.DATObject->NumImages = 20;
    for (int v = 0; v < 4; ++v) {
        platform::ScrollBar* bar = w.m.Views[v].ScrollBar;
        bar->setMaximum(4);
        bar->setPosition(v == 1 || allOnIt ? frame : 0);
        w.m.DrawDAT(v, w.m.CalculateIndex(v, bar->position()));
    }
    for (TViewRecord& view : w.m.Views) {
        view.BitMap.fillIndex(0);
        view.Changed = false;
    }
    w.m.DrawColor = 120;
    w.dab(w.m.PaintBox1, {7, 9});
    for (int v = 0; v < 4; ++v) {
        const bool touched = views == 4 || v == 1;
        QCOMPARE(w.m.Views[v].Changed, touched);
        QCOMPARE(int(Pixel(w.m, v, 7, 9)), touched ? 120 : 0);
        if (touched)
            QCOMPARE(w.shown(w.m.Views[v].PaintBox, 7, 9), w.colourOf(120));
    }
}

void ToolsWindowTest::cursorsFollowToolAndOption()
{
    ToolWindow w;
    const QWidget* boxes[] = {w.m.PaintBox0, w.m.PaintBox1, w.m.PaintBox2, w.m.PaintBox3, w.m.PaintBoxZoom};
    const auto cursorsAre = [&](int id) {
        for (const QWidget* box : boxes)
            if (platform::controlCursor(box) != id)
                return false;
        return true;
    };
    // The cross-hair at start, whatever the tool.
    QVERIFY(TMainForm::Item(w.m.MenuItemGraphicsCursorCrossHair)->checked());
    QVERIFY(cursorsAre(platform::crCross));
    w.click(w.m.SpeedButtonEraser);
    QVERIFY(cursorsAre(platform::crCross));

    w.m.MenuItemGraphicsCursorToolSpecific->trigger();
    QVERIFY(TMainForm::Item(w.m.MenuItemGraphicsCursorToolSpecific)->checked());
    QVERIFY(!TMainForm::Item(w.m.MenuItemGraphicsCursorCrossHair)->checked());
    QVERIFY(cursorsAre(6));
    w.m.CheckBoxRemap1->setChecked(true);
    const std::pair<platform::SpeedButton*, int> tools[] = {
        {w.m.SpeedButtonPencil, 7},        {w.m.SpeedButtonEraser, 6}, {w.m.SpeedButtonDropper, 8},
        {w.m.SpeedButtonRemap1Replace, 9}, {w.m.SpeedButtonRemapSelected, 9}};
    for (const auto& [button, id] : tools) {
        w.click(button);
        QVERIFY2(cursorsAre(id), qPrintable(button->objectName()));
    }
    w.m.DrawTool = 7;
    w.m.SetCursors();
    QVERIFY(cursorsAre(platform::crDefault));

    w.m.MenuItemGraphicsCursorCrossHair->trigger();
    QVERIFY(!TMainForm::Item(w.m.MenuItemGraphicsCursorToolSpecific)->checked());
    QVERIFY(cursorsAre(platform::crCross));
}

void ToolsWindowTest::keyPreviewStoresTheShiftState()
{
    ToolWindow w;
    QWidget* focused = w.m.SpinEditBuildCost;
    QTest::keyPress(focused, Qt::Key_Shift, Qt::NoModifier);
    QCOMPARE(int(w.m.ShiftState), int(platform::ssShift));
    QTest::keyRelease(focused, Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(int(w.m.ShiftState), 0);
    // Ctrl goes down before the arrow and comes up after it.
    QTest::keyPress(&w.m, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(int(w.m.ShiftState), int(platform::ssCtrl));
    QTest::keyRelease(&w.m, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(int(w.m.ShiftState), 0);
    QTest::keyPress(&w.m, Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(int(w.m.ShiftState), int(platform::ssShift | platform::ssCtrl));
}

QTEST_MAIN(ToolsWindowTest)
#include "test_window_tools.moc"
