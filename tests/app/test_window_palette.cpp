#include "WindowToolsFixture.h"

#include "objfiles/DatObject.h"

// The palette panel: the main and remap palettes, picking, the marker and
// the remap check boxes with the record bits they write.
class PaletteWindowTest : public QObject {
    Q_OBJECT
private slots:
    void paletteFoldsOutTheRemapRamps_data();
    void paletteFoldsOutTheRemapRamps();
    void mainPalettePicksTheCellAsDrawn_data();
    void mainPalettePicksTheCellAsDrawn();
    void remapPalettesPickOnlyForPencilAndDropper_data();
    void remapPalettesPickOnlyForPencilAndDropper();
    void markerFramesTheCellOfTheColour_data();
    void markerFramesTheCellOfTheColour();
    void colourWithoutACellLeavesTheSwatch();
    void remapBoxesWriteTheirBitPerObjectType_data();
    void remapBoxesWriteTheirBitPerObjectType();
    void remap3NeedsRemap2OnAWall();
    void remapBoxesShowPalettesAndMoveLockBoxes();
    void uncheckingARemapBoxKeepsOrDropsTheColour();
};

namespace {

void SetRemaps(TMainForm& m, bool remap1, bool remap2, bool remap3)
{
    m.CheckBoxRemap1->setChecked(remap1);
    m.CheckBoxRemap2->setChecked(remap2);
    m.CheckBoxRemap3->setChecked(remap3);
}

// Centre of a main-palette cell.
QPoint Cell(int column, int row)
{
    return {13 * column + 6, 10 * row + 5};
}

} // namespace

void PaletteWindowTest::paletteFoldsOutTheRemapRamps_data()
{
    QTest::addColumn<bool>("remap1");
    QTest::addColumn<bool>("remap2");
    QTest::addColumn<bool>("remap3");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("column3Top"); // the lightest shade of column 3
    QTest::addColumn<int>("lastTop");    // the lightest shade of the last column
    QTest::newRow("none") << false << false << false << 234 << 57 << 225;
    QTest::newRow("remap 1 stays out of it") << true << false << false << 234 << 57 << 225;
    QTest::newRow("remap 2 takes ramp 16") << false << true << false << 221 << 57 << 225;
    QTest::newRow("remap 2 and 3 take ramps 16 and 3") << false << true << true << 208 << 69 << 225;
}

void PaletteWindowTest::paletteFoldsOutTheRemapRamps()
{
    QFETCH(bool, remap1);
    QFETCH(bool, remap2);
    QFETCH(bool, remap3);
    QFETCH(int, width);
    QFETCH(int, column3Top);
    QFETCH(int, lastTop);
    ToolWindow w;
    SetRemaps(w.m, remap1, remap2, remap3);
    QCOMPARE(w.m.PaintBoxColors->width(), width);
    QCOMPARE(w.m.ColorMap.width(), width);
    QCOMPARE(w.shown(w.m.PaintBoxColors, Cell(3, 0).x(), Cell(3, 0).y()), w.colourOf(column3Top));
    const int last = width / 13 - 1;
    QCOMPARE(w.shown(w.m.PaintBoxColors, Cell(last, 0).x(), Cell(last, 0).y()), w.colourOf(lastTop));
    // Ramps 16 and 3 show in the main palette only while their remap box is off.
    bool ramp16Shown = false;
    bool ramp3Shown = false;
    for (int column = 0; column <= last; ++column) {
        const platform::TColor top = w.shown(w.m.PaintBoxColors, Cell(column, 0).x(), Cell(column, 0).y());
        ramp16Shown = ramp16Shown || top == w.colourOf(213);
        ramp3Shown = ramp3Shown || top == w.colourOf(57);
    }
    QCOMPARE(ramp16Shown, !remap2);
    QCOMPARE(ramp3Shown, !remap3);
}

void PaletteWindowTest::mainPalettePicksTheCellAsDrawn_data()
{
    QTest::addColumn<bool>("remap2");
    QTest::addColumn<bool>("remap3");
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<int>("colour"); // -1: nothing picked
    QTest::newRow("lightest of ramp 0") << false << false << 0 << QPoint(0, 0) << 21;
    QTest::newRow("darkest of ramp 17") << false << false << 0 << QPoint(17, 11) << 214;
    QTest::newRow("remap 3: column 3 is ramp 4") << true << true << 0 << QPoint(3, 0) << 69;
    QTest::newRow("remap 2 and 3: column 15 is ramp 17") << true << true << 2 << QPoint(15, 11) << 214;
    QTest::newRow("remap 2: column 16 is ramp 17") << true << false << 6 << QPoint(16, 0) << 225;
    QTest::newRow("the eraser picks nothing") << false << false << 1 << QPoint(5, 5) << -1;
    QTest::newRow("a remap tool picks nothing") << false << false << 4 << QPoint(5, 5) << -1;
}

void PaletteWindowTest::mainPalettePicksTheCellAsDrawn()
{
    QFETCH(bool, remap2);
    QFETCH(bool, remap3);
    QFETCH(int, tool);
    QFETCH(QPoint, cell);
    QFETCH(int, colour);
    ToolWindow w;
    SetRemaps(w.m, false, remap2, remap3);
    w.m.DrawTool = static_cast<std::uint8_t>(tool);
    w.m.DrawColor = 100;
    const QPoint p = Cell(cell.x(), cell.y());
    w.click(w.m.PaintBoxColors, p, Qt::RightButton); // any button picks
    QCOMPARE(int(w.m.DrawColor), colour < 0 ? 100 : colour);
    if (colour < 0)
        return;
    // The picked cell is the one the user sees, and the marker frames it.
    QCOMPARE(w.shown(w.m.PaintBoxColors, p.x(), p.y()), w.colourOf(colour));
    QCOMPARE(w.m.ShapeEditColor->x(), 13 * cell.x());
    QCOMPARE(w.m.ShapeEditColor->brushColor(), platform::toQColor(w.colourOf(colour)));
}

void PaletteWindowTest::remapPalettesPickOnlyForPencilAndDropper_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("picks");
    for (int tool = 0; tool <= 6; ++tool)
        QTest::addRow("tool %d", tool) << tool << (tool == 0 || tool == 2);
}

void PaletteWindowTest::remapPalettesPickOnlyForPencilAndDropper()
{
    QFETCH(int, tool);
    QFETCH(bool, picks);
    ToolWindow w;
    SetRemaps(w.m, true, true, true);
    w.m.DrawTool = static_cast<std::uint8_t>(tool);
    w.m.DrawColor = 100;
    QCoreApplication::processEvents(); // the paints due since the boxes were shown
    // Scribble over the palettes: the click repaints them whatever the tool.
    for (platform::PaintBox* box : {w.m.PaintBoxColors, w.m.PaintBoxRemap1, w.m.PaintBoxRemap2, w.m.PaintBoxRemap3})
        box->canvas()->setPixel(6, 65, platform::rgb(1, 2, 3));
    w.click(w.m.PaintBoxRemap2, {6, 35}); // row 3
    QCOMPARE(int(w.m.DrawColor), picks ? 210 : 100);
    QCOMPARE(w.shown(w.m.PaintBoxColors, 6, 65), w.colourOf(15));
    QCOMPARE(w.shown(w.m.PaintBoxRemap1, 6, 65), w.colourOf(99));
    QCOMPARE(w.shown(w.m.PaintBoxRemap2, 6, 65), w.colourOf(207));
    QCOMPARE(w.shown(w.m.PaintBoxRemap3, 6, 65), w.colourOf(51));
    w.click(w.m.PaintBoxRemap1, {6, 5});
    QCOMPARE(int(w.m.DrawColor), picks ? 254 : 100);
    w.click(w.m.PaintBoxRemap3, {6, 115});
    QCOMPARE(int(w.m.DrawColor), picks ? 46 : 100);
}

void PaletteWindowTest::markerFramesTheCellOfTheColour_data()
{
    QTest::addColumn<int>("remaps"); // bit 0: remap 1, bit 1: remap 2, bit 2: remap 3
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("whiteFrame");
    QTest::addColumn<int>("inside"); // the colour shown inside the frame
    QTest::addColumn<int>("swatchLeft");
    QTest::newRow("ramp 0 lightest") << 0 << 21 << "PaintBoxColors" << QRect(0, 0, 13, 10) << false << 21 << 0;
    QTest::newRow("ramp 0 darkest is framed white")
        << 0 << 10 << "PaintBoxColors" << QRect(0, 110, 13, 10) << true << 10 << 0;
    QTest::newRow("210 in the main palette") << 0 << 210 << "PaintBoxColors" << QRect(208, 30, 13, 10) << false
                                             << 210 << 208;
    QTest::newRow("210 in remap palette 2") << 2 << 210 << "PaintBoxRemap2" << QRect(0, 30, 13, 10) << false << 210
                                            << 233;
    QTest::newRow("57 in remap palette 3") << 6 << 57 << "PaintBoxRemap3" << QRect(0, 0, 13, 10) << false << 57
                                           << 217;
    // Remap palette 1 shows the shades of ramp 7.
    QTest::newRow("243 in remap palette 1") << 1 << 243 << "PaintBoxRemap1" << QRect(0, 110, 13, 10) << true << 94
                                            << 248;
    QTest::newRow("214 left of both folded ramps")
        << 6 << 214 << "PaintBoxColors" << QRect(195, 110, 13, 10) << true << 214 << 195;
    QTest::newRow("row 8 is still framed black")
        << 0 << 13 << "PaintBoxColors" << QRect(0, 80, 13, 10) << false << 13 << 0;
}

void PaletteWindowTest::markerFramesTheCellOfTheColour()
{
    QFETCH(int, remaps);
    QFETCH(int, colour);
    QFETCH(QString, box);
    QFETCH(QRect, frame);
    QFETCH(bool, whiteFrame);
    QFETCH(int, inside);
    QFETCH(int, swatchLeft);
    ToolWindow w;
    SetRemaps(w.m, remaps & 1, remaps & 2, remaps & 4);
    w.m.DrawColor = static_cast<std::uint8_t>(colour);
    w.m.PaintBoxColors->refresh();
    auto* target = w.m.findChild<platform::PaintBox*>(box);
    QVERIFY(target);
    const platform::TColor frameColour = whiteFrame ? platform::clWhite : platform::clBlack;
    for (const QPoint corner : {frame.topLeft(), frame.bottomRight(), frame.topRight(), frame.bottomLeft()})
        QCOMPARE(w.shown(target, corner.x(), corner.y()), frameColour);
    QCOMPARE(w.shown(target, frame.left() + 1, frame.top() + 1), w.colourOf(inside));
    // Only that cell is framed: the row below shows its own colour at its edge.
    if (frame.bottom() + 1 < 120)
        QVERIFY(w.shown(target, frame.left(), frame.bottom() + 1) != frameColour);
    QCOMPARE(w.m.ShapeEditColor->x(), swatchLeft);
    QCOMPARE(w.m.ShapeEditColor->brushColor(), platform::toQColor(w.colourOf(colour)));
}

void PaletteWindowTest::colourWithoutACellLeavesTheSwatch()
{
    ToolWindow w;
    w.m.DrawColor = 100;
    w.m.PaintBoxColors->refresh();
    const QColor swatch = w.m.ShapeEditColor->brushColor();
    const int left = w.m.ShapeEditColor->x();
    for (int colour : {0, 5, 230, 240, 250, 255}) {
        w.m.DrawColor = static_cast<std::uint8_t>(colour);
        w.m.PaintBoxColors->refresh();
        QCOMPARE(w.m.ShapeEditColor->brushColor(), swatch);
        QCOMPARE(w.m.ShapeEditColor->x(), left);
    }
}

void PaletteWindowTest::remapBoxesWriteTheirBitPerObjectType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("box");
    QTest::addColumn<uint>("checkedFlags");   // after checking the box
    QTest::addColumn<uint>("uncheckedFlags"); // after unchecking it again
    // Small scenery: the flag word at byte 6; the others: byte 7.
    QTest::newRow("small scenery map 1") << 1 << 1 << 0x400u << 0u;
    QTest::newRow("small scenery map 2") << 1 << 2 << 0x80000u << 0u;
    QTest::newRow("small scenery map 3 brings map 2") << 1 << 3 << 0x80000u << 0x80000u;
    QTest::newRow("large scenery map 1") << 2 << 1 << 0x01u << 0u;
    QTest::newRow("large scenery map 2") << 2 << 2 << 0x02u << 0u;
    QTest::newRow("large scenery map 3 brings map 2") << 2 << 3 << 0x02u << 0x02u;
    QTest::newRow("wall map 1") << 3 << 1 << 0x01u << 0u;
    QTest::newRow("wall map 2") << 3 << 2 << 0x40u << 0u;
    QTest::newRow("wall map 3 brings map 2") << 3 << 3 << 0xC0u << 0x40u;
    QTest::newRow("banner map 1") << 4 << 1 << 0x01u << 0u;
    QTest::newRow("banner map 2 writes nothing") << 4 << 2 << 0u << 0u;
    QTest::newRow("path writes nothing") << 5 << 1 << 0u << 0u;
    QTest::newRow("shop writes nothing") << 0 << 1 << 0u << 0u;
}

void PaletteWindowTest::remapBoxesWriteTheirBitPerObjectType()
{
    QFETCH(int, type);
    QFETCH(int, box);
    QFETCH(uint, checkedFlags);
    QFETCH(uint, uncheckedFlags);
    ToolWindow w;
    w.setObject(type);
    std::vector<std::uint8_t>& record = w.m.DATObject->Data;
    const auto flags = [&] {
        return type == 1 ? objfiles::RecordU32(record, 6) : objfiles::RecordU8(record, 7);
    };
    platform::CheckBox* boxes[] = {w.m.CheckBoxRemap1, w.m.CheckBoxRemap2, w.m.CheckBoxRemap3};
    boxes[box - 1]->setChecked(true);
    QCOMPARE(uint(flags()), checkedFlags);
    boxes[box - 1]->setChecked(false);
    QCOMPARE(uint(flags()), uncheckedFlags);
    // Nothing else in the record moves.
    std::vector<std::uint8_t> rest = record;
    objfiles::SetRecordU32(rest, 6, 0);
    QCOMPARE(rest, std::vector<std::uint8_t>(28, 0));
}

void PaletteWindowTest::remap3NeedsRemap2OnAWall()
{
    ToolWindow w;
    w.setObject(3);
    w.m.CheckBoxRemap3->setChecked(true);
    QVERIFY(w.m.CheckBoxRemap2->checked());
    QCOMPARE(int(w.m.DATObject->Data[7]), 0xC0);
    // Unchecking remap 3 leaves remap 2's bit.
    w.m.CheckBoxRemap3->setChecked(false);
    QCOMPARE(int(w.m.DATObject->Data[7]), 0x40);
    // Unchecking remap 2 takes remap 3 with it.
    w.m.CheckBoxRemap3->setChecked(true);
    w.m.CheckBoxRemap2->setChecked(false);
    QVERIFY(!w.m.CheckBoxRemap3->checked());
    QCOMPARE(int(w.m.DATObject->Data[7]), 0);
    QVERIFY(w.m.PaintBoxRemap3->isHidden());
    QVERIFY(w.m.PaintBoxRemap2->isHidden());
    QCOMPARE(w.m.PaintBoxColors->width(), 234);
}

void PaletteWindowTest::remapBoxesShowPalettesAndMoveLockBoxes()
{
    ToolWindow w;
    QVERIFY(w.m.PaintBoxRemap1->isHidden());
    QVERIFY(w.m.CheckBox19->isHidden());
    QCOMPARE(w.m.CheckBox17->x(), 208);
    QCOMPARE(w.m.CheckBox18->x(), 221);

    SetRemaps(w.m, true, true, true);
    QVERIFY(w.m.PaintBoxRemap1->isVisible());
    QVERIFY(w.m.CheckBox19->isVisible());
    QVERIFY(w.m.PaintBoxRemap2->isVisible());
    QVERIFY(w.m.PaintBoxRemap3->isVisible());
    QVERIFY(w.m.SpeedButtonRemap1Replace->isEnabled());
    QVERIFY(w.m.SpeedButtonRemap2Replace->isEnabled());
    QVERIFY(w.m.SpeedButtonRemap3Replace->isEnabled());
    // Lock boxes 17 and 16 stand under the remap 2 and remap 3 palettes, 18 under remap 1.
    QCOMPARE(w.m.CheckBox18->x(), w.m.PaintBoxRemap2->x());
    QCOMPARE(w.m.CheckBox17->x(), w.m.PaintBoxRemap3->x());
    QCOMPARE(w.m.CheckBox19->x(), w.m.PaintBoxRemap1->x());
    // Lightest shade at the top of each: ramp 7 for remap 1, then ramps 16 and 3.
    QCOMPARE(w.shown(w.m.PaintBoxRemap1, 6, 5), w.colourOf(105));
    QCOMPARE(w.shown(w.m.PaintBoxRemap2, 6, 5), w.colourOf(213));
    QCOMPARE(w.shown(w.m.PaintBoxRemap3, 6, 115), w.colourOf(46));

    SetRemaps(w.m, false, false, false);
    for (QWidget* hidden : {static_cast<QWidget*>(w.m.PaintBoxRemap1), static_cast<QWidget*>(w.m.CheckBox19),
                            static_cast<QWidget*>(w.m.PaintBoxRemap2), static_cast<QWidget*>(w.m.PaintBoxRemap3)})
        QVERIFY(hidden->isHidden());
    QVERIFY(!w.m.SpeedButtonRemap1Replace->isEnabled());
    QVERIFY(!w.m.SpeedButtonRemap2Replace->isEnabled());
    QVERIFY(!w.m.SpeedButtonRemap3Replace->isEnabled());
    QCOMPARE(w.m.CheckBox17->x(), 208);
    QCOMPARE(w.m.CheckBox18->x(), 221);
}

void PaletteWindowTest::uncheckingARemapBoxKeepsOrDropsTheColour()
{
    ToolWindow w;
    w.m.CheckBoxRemap1->setChecked(true);
    w.m.DrawColor = 250;
    w.m.CheckBoxRemap1->setChecked(false);
    QCOMPARE(int(w.m.DrawColor), 21);

    // A remap 1 colour survives the loss of another remap box.
    w.m.CheckBoxRemap1->setChecked(true);
    w.m.CheckBoxRemap2->setChecked(true);
    w.m.DrawColor = 250;
    w.m.CheckBoxRemap2->setChecked(false);
    QCOMPARE(int(w.m.DrawColor), 250);

    // Remap 2's colour goes back to its column in the main palette.
    w.m.CheckBoxRemap2->setChecked(true);
    w.m.DrawColor = 210;
    w.m.PaintBoxColors->refresh();
    QCOMPARE(w.m.ShapeEditColor->x(), w.m.PaintBoxRemap2->x());
    w.m.CheckBoxRemap2->setChecked(false);
    QCOMPARE(int(w.m.DrawColor), 210);
    QCOMPARE(w.m.ShapeEditColor->x(), 208);
    QCOMPARE(w.shown(w.m.PaintBoxColors, 208, 30), platform::clBlack);
    // Unchecking changes no tool.
    QCOMPARE(int(w.m.DrawTool), 0);
}

QTEST_MAIN(PaletteWindowTest)
#include "test_window_palette.moc"
