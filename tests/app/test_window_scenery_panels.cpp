#include "EditorFixture.h"

#include "app/GridWindow.h"
#include "objfiles/DatObject.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include <QTest>

#include <memory>

// The property panel of large scenery, walls, banners, paths, path
// additions, park entrances and scenario texts: what loading shows, what the
// handlers write, and what the type's block of the save command stores.
// Objects come from decoded object data, read as the open command reads
// them; the panel part of the type then runs as the panel rebuild runs it.

using objfiles::RecordU16;
using objfiles::RecordU8;
using objfiles::TDATObject;
using objtest::ObjectDataBuilder;

namespace {

// Only the object is read here. The controls still show their earlier state until the test calls
// the update method of the type, so a test can check the object alone first or prepare stale
// controls.
void Load(TMainForm& m, const ObjectDataBuilder& b)
{
    platform::MemoryStream stream = b.Stream();
    m.DATObject->LoadFromStream(stream, 0);
}

// The common steps of the save command (price, refund, cursor and scroll
// style stored from their controls), then the block of the type.
platform::MemoryStream Save(TMainForm& m, void (TMainForm::*block)(platform::MemoryStream&))
{
    // A plain QObject stands in for the control that would have sent the change, since the
    // handlers are called directly here.
    QObject sender;
    // These four run before the block of the type, because the block may replace what they stored.
    // A path addition loaded with cursor 3, for example, ends up with the cursor of its sub type.
    m.SpinEditBuildCostChange(&sender);
    m.SpinEditRefundChange(&sender);
    m.ComboBoxCursorChange(&sender);
    m.ComboBoxScrollStyleChange(&sender);
    platform::MemoryStream stream;
    (m.*block)(stream);
    return stream;
}

// The saved object, read again as opening the file would.
std::unique_ptr<TDATObject> ReadBack(platform::MemoryStream& stream)
{
    // A new object is used so that nothing from the edited one can hide a value that was not
    // written.
    auto object = std::make_unique<TDATObject>();
    // Writing leaves the position at the end of the stream, so it has to go back to the start
    // before reading.
    stream.setPosition(0);
    object->LoadFromStream(stream, 0);
    return object;
}

// Builds a type 3 object in which only bytes 7 and 9 are chosen. The forty images cover the
// largest wall used here, a door with nine frames of four views, which is 36.
ObjectDataBuilder Wall(std::uint8_t b7, std::uint8_t b9 = 0)
{
    ObjectDataBuilder b(3);
    b.RecordByte(7, b7).RecordByte(9, b9).TaggedImages(40);
    return b;
}

// Builds a type 6 object. The flags are one 16-bit word stored low byte first, so 0x0104 would
// give 0x04 in byte 6 and 0x01 in byte 7. Thirteen images are enough for the litter bin, whose
// three frames of four views take 12.
ObjectDataBuilder PathAddition(std::uint8_t subType, std::uint16_t flags = 0)
{
    ObjectDataBuilder b(6);
    b.RecordByte(8, subType)
        .RecordByte(6, static_cast<std::uint8_t>(flags))
        .RecordByte(7, static_cast<std::uint8_t>(flags >> 8))
        .TaggedImages(13);
    return b;
}

// A large scenery object of two tiles side by side, with quadrant masks.
ObjectDataBuilder LargeScenery()
{
    ObjectDataBuilder b(2);
    objtest::Bytes tiles = objtest::TileEntry(0, 0, 0, 64, 0xF0);
    const objtest::Bytes second = objtest::TileEntry(0, 32, 0, 32, 0x30);
    // The end marker has to be appended after the last tile, as it closes the list.
    const objtest::Bytes end = objtest::TileListEnd();
    tiles.insert(tiles.end(), second.begin(), second.end());
    tiles.insert(tiles.end(), end.begin(), end.end());
    b.VariableData(tiles).TaggedImages(4, 200).TaggedImages(8);
    return b;
}

// Asks for the control's own hidden state. isVisible would also depend on its parents, and would
// be false for any control on a form that is not on the screen.
bool Shown(const QWidget* control)
{
    return !control->isHidden();
}

} // namespace

class SceneryPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void largeSceneryLoadsFlagsPricesAndTheGrid();
    void largeSceneryNoWallsFollowsItsTiles_data();
    void largeSceneryNoWallsFollowsItsTiles();
    void largeScenerySavesFlagsGridAndWalls_data();
    void largeScenerySavesFlagsGridAndWalls();

    void wallScrollingAndOpaque_data();
    void wallScrollingAndOpaque();
    void wallLoadAppliesTheSubTypeBits();
    void wallSubTypeChosenByTheUserRewritesFramesAndImages();
    void aWallTurnedIntoADoorShowsFourViews();
    void wallTwoSidesChangesTheFrameCount();
    void wallSavesItsRemapBits();

    void bannerScrollStyle_data();
    void bannerScrollStyle();

    void pathKeepsPiersAndShowsOneView();

    void pathAdditionWaterAndSnowAreExclusive();
    void pathAdditionSavesCursorAndFlagsBySubType_data();
    void pathAdditionSavesCursorAndFlagsBySubType();
    void lampWithQueueTvKeepsItsSecondFrame();
    void pathAdditionSubTypeChosenByTheUser();

    void parkEntranceScrolling_data();
    void parkEntranceScrolling();
    void parkEntranceLoadsHeightLockAndGrid();

    void scenarioTextFlagAndTabs();
};

void SceneryPanelsTest::largeSceneryLoadsFlagsPricesAndTheGrid()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = LargeScenery();
    b.RecordByte(6, 4).RecordByte(7, 0x1B); // Map 1, Map 2, Scrolling, Photogenic
    b.RecordByte(8, 120).RecordByte(9, 0);
    b.RecordByte(10, 0xE2).RecordByte(11, 0xFF); // refund -30
    m.PanelPreview->hide(); // as the panel rebuild leaves it
    Load(m, b);
    m.UpdateType2Interface();

    QCOMPARE(m.SpinEditBuildCost->value(), 120);
    QCOMPARE(m.SpinEditRefund->value(), -30);
    QCOMPARE(m.SpinEditClearance->value(), m.DATObject->Clearance);
    QCOMPARE(m.ComboBoxCursor->itemIndex(), 4);
    QVERIFY(m.ComboBoxCursor->isEnabled());
    QVERIFY(m.CheckBoxRemap1->checked());
    QVERIFY(m.CheckBoxRemap2->checked());
    QVERIFY(m.CheckBoxScrolling->checked());
    QVERIFY(!m.CheckBox3Dtext->checked());
    QVERIFY(m.CheckBoxPhotgenic->checked());
    QVERIFY(m.CheckBoxNoWalls->checked()); // its tiles have no edge walls
    QVERIFY(m.SpeedButtonGridLayout->isEnabled());
    QVERIFY(!m.SpinEditNumFrames->isEnabled());
    QCOMPARE(m.CheckBoxScrolling->x(), m.CheckBoxRotatable->x());
    QVERIFY(m.PanelPreview->isHidden()); // a footprint of 1 x 2 has no preview
    TFormGrid& grid = *f.editor().FormGrid();
    QVERIFY(grid.LayoutGrid == m.DATObject->TileGrid);
    QCOMPARE(grid.LastGridRow, m.DATObject->TileRows - 1);
    QCOMPARE(grid.LastGridCol, m.DATObject->TileCols - 1);
}

void SceneryPanelsTest::largeSceneryNoWallsFollowsItsTiles_data()
{
    QTest::addColumn<std::uint8_t>("tileFlags");
    QTest::addColumn<bool>("noWallsBefore"); // as an earlier small scenery object left the box
    QTest::addColumn<bool>("noWalls");
    QTest::newRow("edge walls, box checked before") << std::uint8_t{0xF9} << true << false;
    QTest::newRow("edge walls, box clear before") << std::uint8_t{0xF1} << false << false;
    QTest::newRow("no edge walls, box clear before") << std::uint8_t{0xF0} << false << true;
    QTest::newRow("no edge walls, box checked before") << std::uint8_t{0xF0} << true << true;
}

// The box says whether the object's tiles wall off their edges, whatever
// the object before left in it, and the save writes the walls back so.
void SceneryPanelsTest::largeSceneryNoWallsFollowsItsTiles()
{
    QFETCH(std::uint8_t, tileFlags);
    QFETCH(bool, noWallsBefore);
    QFETCH(bool, noWalls);
    EditorFixture f;
    TMainForm& m = f.form();
    m.CheckBoxNoWalls->setChecked(noWallsBefore);
    ObjectDataBuilder b(2);
    objtest::Bytes tiles = objtest::TileEntry(0, 0, 0, 32, 0xF0);
    const objtest::Bytes second = objtest::TileEntry(0, 32, 0, 32, tileFlags);
    const objtest::Bytes end = objtest::TileListEnd();
    tiles.insert(tiles.end(), second.begin(), second.end());
    tiles.insert(tiles.end(), end.begin(), end.end());
    b.VariableData(tiles).TaggedImages(4 + 8);
    Load(m, b);
    m.UpdateType2Interface();
    QCOMPARE(m.CheckBoxNoWalls->checked(), noWalls);
    Save(m, &TMainForm::SaveType2Properties);
    QCOMPARE(m.DATObject->AutoWalls, !noWalls);
}

// Two rows are enough for both switches to be tested on and off, each time with the other in the
// opposite state.
void SceneryPanelsTest::largeScenerySavesFlagsGridAndWalls_data()
{
    QTest::addColumn<bool>("noWalls");
    QTest::addColumn<bool>("scrolling");
    QTest::newRow("no walls, no scrolling") << true << false;
    QTest::newRow("walls, scrolling") << false << true;
}

void SceneryPanelsTest::largeScenerySavesFlagsGridAndWalls()
{
    QFETCH(bool, noWalls);
    QFETCH(bool, scrolling);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = LargeScenery();
    b.RecordByte(7, 0x08).RecordByte(8, 50);
    // Saving must set these four bytes to zero. Filling them with 0xAA first shows that the zeros
    // are written and were not just there from the start.
    for (int i = 12; i <= 15; ++i)
        b.RecordByte(i, 0xAA);
    // Byte 17 holds the scroll mode. Saving keeps the 7 while scrolling is on and replaces it with
    // 255 when it is off.
    b.RecordByte(17, 7);
    Load(m, b);
    m.UpdateType2Interface();

    m.CheckBoxNoWalls->setChecked(noWalls);
    m.CheckBoxScrolling->setChecked(scrolling);
    m.CheckBoxRemap1->setChecked(true);
    m.CheckBoxPhotgenic->setChecked(true);
    m.SpinEditClearance->setValue(9);
    // Lower-right quarter of the second tile.
    TFormGrid& grid = *f.editor().FormGrid();
    grid.PaintBox1MouseDown(&grid, platform::MouseButton::Left, 0, 70, 30);
    const std::uint8_t edited = grid.LayoutGrid[1 * 8 + 2];
    // The click changes only the grid form's copy, by one bit, the lowest. The object still holds
    // the old mask here and takes the edited one when the block runs. The index is row 1, column 2
    // of a grid with eight cells to a row.
    QCOMPARE(m.DATObject->TileGrid[1 * 8 + 2] ^ edited, 1);
    Save(m, &TMainForm::SaveType2Properties);

    const auto& data = m.DATObject->Data;
    // 0x01 comes from the Remap 1 box and 0x10 from Photogenic, both checked above although the
    // file had neither. The file's 0x08 stays only in the row with scrolling, giving 0x19 there
    // and 0x11 in the other.
    QCOMPARE(int(RecordU8(data, 7)), 0x01 | 0x10 | (scrolling ? 0x08 : 0));
    for (int i = 12; i <= 15; ++i)
        QCOMPARE(int(RecordU8(data, i)), 0);
    QCOMPARE(int(RecordU8(data, 17)), scrolling ? 7 : 255);
    QCOMPARE(m.DATObject->Clearance, 9);
    QCOMPARE(m.DATObject->TileGrid[1 * 8 + 2], edited);
    // The object keeps the opposite of what the box says: No Walls checked means AutoWalls is
    // false.
    QCOMPARE(m.DATObject->AutoWalls, !noWalls);
}

// b9 and b13 are the bytes in the file, savedB9 and savedB13 the same bytes after saving. In the
// first row 0x03 gains 0x08 and becomes 0x0B. In the second 0x20 gains 0x10 and becomes 0x30,
// while the plain wall stays at zero.
void SceneryPanelsTest::wallScrollingAndOpaque_data()
{
    QTest::addColumn<int>("b9");
    QTest::addColumn<int>("b13");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<bool>("scrolling");
    QTest::addColumn<int>("savedB9");
    QTest::addColumn<int>("savedB13");
    // Any stored scroll mode but 255 counts as scrolling and is saved as 34.
    QTest::newRow("see-through, scrolling mode 7") << 0x03 << 7 << 0 << false << true << 0x0B << 34;
    QTest::newRow("animated, no scrolling") << 0x20 << 255 << 2 << true << false << 0x30 << 255;
    QTest::newRow("plain") << 0x00 << 255 << 0 << true << false << 0x00 << 255;
}

void SceneryPanelsTest::wallScrollingAndOpaque()
{
    QFETCH(int, subType);
    QFETCH(bool, opaque);
    QFETCH(bool, scrolling);
    QFETCH(int, savedB9);
    QFETCH(int, savedB13);
    QFETCH(int, b9);
    QFETCH(int, b13);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = Wall(0, static_cast<std::uint8_t>(b9));
    b.RecordByte(13, static_cast<std::uint8_t>(b13));
    Load(m, b);
    // The sub type is worked out while the object is read, from its bytes, so it is already known
    // before the panel part runs.
    QCOMPARE(m.DATObject->SubType, subType);
    m.UpdateType3Interface();
    QCOMPARE(m.CheckBoxOpaque->checked(), opaque);
    QCOMPARE(m.CheckBoxScrolling->checked(), scrolling);
    Save(m, &TMainForm::SaveType3Properties);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 9)), savedB9);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 13)), savedB13);
}

void SceneryPanelsTest::wallLoadAppliesTheSubTypeBits()
{
    // Each case gives a wall as stored and the state expected after the panel part has run, which
    // also rewrites bytes 7 and 9. Glass goes in as 0x82 and comes out as 0x43: it loses 0x80
    // (remap 3) and gains 0x01 and 0x40 (remap 1 and 2). A door gains 0x04 for flat land, and an
    // animated wall gains 0x10 in byte 9.
    struct Case {
        const char* name;
        std::uint8_t b7, b9;
        int subType;
        std::uint8_t loadedB7, loadedB9;
        // Frames count from zero on the scroll bars, so this is the number of frames less one: 8
        // for the nine frames of a door, 0 for a wall with a single frame.
        int lastFrame;
        bool barsEnabled, lockEnabled, lockDown, fourViews;
    } cases[] = {
        {"simple", 0x00, 0x00, 0, 0x00, 0x00, 0, false, false, false, false},
        {"simple two-sided", 0x08, 0x00, 0, 0x08, 0x00, 1, true, true, false, false},
        {"glass", 0x02 | 0x80, 0x00, 1, 0x01 | 0x02 | 0x40, 0x00, 1, true, true, true, false},
        // Eight animation frames: the frame-count field has made 32 images
        // (four per frame) before the sub type sets the bars from them.
        {"animated", 0x00, 0x20, 2, 0x00, 0x30, 7, true, true, false, false},
        {"door", 0x10, 0x00, 3, 0x04 | 0x10, 0x00, 8, true, true, false, true},
    };
    for (const Case& c : cases) {
        EditorFixture f;
        TMainForm& m = f.form();
        // Both remap boxes start checked, so a panel that skipped them would be noticed. The
        // simple wall has 0 in byte 7 and must end with both clear.
        m.CheckBoxRemap2->setChecked(true);
        m.CheckBoxRemap3->setChecked(true); // from an earlier object
        m.ComboBoxCursor->hide();           // as the panel rebuild leaves it
        Load(m, Wall(c.b7, c.b9));
        QCOMPARE(m.DATObject->SubType, c.subType);
        // Taken before the panel part runs, because that may raise the count, as it does for the
        // animated wall. The check below needs the count as loaded.
        const int images = m.DATObject->NumImages;
        m.UpdateType3Interface();

        const auto& data = m.DATObject->Data;
        QVERIFY2(RecordU8(data, 7) == c.loadedB7, c.name);
        QVERIFY2(RecordU8(data, 9) == c.loadedB9, c.name);
        // The sub-type handler keeps the image count; the frame-count field,
        // when its shown value changes, brings it to the sub type's count.
        QVERIFY2(m.DATObject->NumImages == std::max(images, m.CalculateNumImages(3, c.subType)), c.name);
        QVERIFY2(m.DATObject->SubType == c.subType, c.name);
        QVERIFY2(m.ComboBoxType3SubType->itemIndex() == c.subType, c.name);
        for (platform::ScrollBar* bar : {m.ScrollBar0, m.ScrollBar1, m.ScrollBar2, m.ScrollBar3}) {
            QVERIFY2(bar->max() == c.lastFrame && bar->position() == 0, c.name);
            QVERIFY2(bar->isEnabled() == c.barsEnabled, c.name);
        }
        // View v starts on image v at frame 0. This holds for all four views, also when the wall
        // shows only two of them.
        for (int v = 0; v < 4; ++v)
            QVERIFY2(m.Views[v].ImageIndex == v && m.Views[v].Frame == 0, c.name);
        QVERIFY2(m.SpeedButtonLock->isEnabled() == c.lockEnabled, c.name);
        QVERIFY2(m.SpeedButtonLock->down() == c.lockDown, c.name);
        QVERIFY2(Shown(m.ScrollBar2) == c.fourViews && Shown(m.LabelSE) == c.fourViews, c.name);
        QVERIFY2(m.CheckBoxTwoSides->checked() == ((c.loadedB7 & 0x08) != 0), c.name);
        QVERIFY2(m.CheckBoxFlatLandRequired->checked() == ((c.loadedB7 & 0x04) != 0), c.name);
        QVERIFY2(m.CheckBoxRemap1->checked() == ((c.loadedB7 & 0x01) != 0), c.name);
        QVERIFY2(m.CheckBoxRemap2->checked() == ((c.loadedB7 & 0x40) != 0), c.name);
        // None of the cases ends with 0x80 in byte 7. Glass is the only one that starts with it,
        // and the sub type takes it away.
        QVERIFY2(!m.CheckBoxRemap3->checked(), c.name);
        // Glass walls cannot use remap colour 3.
        QVERIFY2(m.CheckBoxRemap3->isEnabled() == (c.subType != 1), c.name);
        QVERIFY2(!m.SpinEditNumFrames->isEnabled() && !m.SpeedButtonAnimSequence->isEnabled(), c.name);
        // The panel part enables the cursor list but does not show it.
        QVERIFY2(m.ComboBoxCursor->isEnabled() && m.ComboBoxCursor->isHidden(), c.name);
    }
}

void SceneryPanelsTest::wallSubTypeChosenByTheUserRewritesFramesAndImages()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, Wall(0x00));
    m.UpdateType3Interface();
    QCOMPARE(m.DATObject->NumImages, 2);
    m.SpeedButtonAnimSequence->setEnabled(true);
    m.SpeedButtonAnimSequence->setDown(true);

    QObject sender;
    m.ComboBoxType3SubType->setItemIndex(3);
    m.ComboBoxType3SubTypeChange(&sender);
    TDATObject& o = *m.DATObject;
    QCOMPARE(o.SubType, 3);
    QCOMPARE(m.SpinEditNumFrames->maxValue(), 9);
    QCOMPARE(m.SpinEditNumFrames->value(), 9);
    QCOMPARE(o.NumImages, 36);
    // The layout a door is read with: a closed frame, then eight opening
    // frames, so that the writer puts sloped images where the reader looks.
    QCOMPARE(o.NumFrames, 1);
    QCOMPARE(o.NumViews, 4);
    QCOMPARE(o.NumAnimFrames, 8);
    QCOMPARE(o.NumAnimViews, 4);
    QCOMPARE(int(RecordU8(o.Data, 7)), 0x04 | 0x10);
    QCOMPARE(m.ScrollBar3->max(), 8);
    QVERIFY(!m.SpeedButtonAnimSequence->down());
    QVERIFY(!m.SpeedButtonAnimSequence->isEnabled());

    // Back to a single-sided simple wall: four images are left, the door
    // bit goes and Flat Land Only stays.
    m.ComboBoxType3SubType->setItemIndex(0);
    m.ComboBoxType3SubTypeChange(&sender);
    QCOMPARE(o.SubType, 0);
    QCOMPARE(m.SpinEditNumFrames->value(), 1);
    QCOMPARE(o.NumImages, 4);
    QCOMPARE(o.NumFrames, 1);
    QCOMPARE(o.NumViews, 2);
    QCOMPARE(o.NumAnimFrames, 0);
    QCOMPARE(int(RecordU8(o.Data, 7)), 0x04);
    QVERIFY(!m.ScrollBar0->isEnabled());
}

// A door has four views, the other walls two: choosing the sub type shows
// the views it has and hides the others.
void SceneryPanelsTest::aWallTurnedIntoADoorShowsFourViews()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder wall(3);
    wall.TaggedImages(2 + 4);
    const auto bytes = wall.FileImage();
    // The wall goes through a real file and the fixture's open step instead of Load. The test
    // makes no panel call of its own, so opening alone must have hidden the third and fourth view.
    f.open(f.writeFile(QStringLiteral("WALL.DAT"), std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    QVERIFY(m.PaintBox2->isHidden() && m.PaintBox3->isHidden());

    m.ComboBoxType3SubType->setItemIndex(3);
    m.ComboBoxType3SubTypeChange(m.ComboBoxType3SubType);
    for (QWidget* control : {static_cast<QWidget*>(m.PaintBox2), static_cast<QWidget*>(m.PaintBox3),
                             static_cast<QWidget*>(m.ScrollBar3), static_cast<QWidget*>(m.LabelSE)})
        QVERIFY(!control->isHidden());
    QCOMPARE(m.Views[3].ImageIndex, 3);

    // Sub type 1, glass, has two views again. The second paint box must stay, and only the
    // controls of the other two views go.
    m.ComboBoxType3SubType->setItemIndex(1);
    m.ComboBoxType3SubTypeChange(m.ComboBoxType3SubType);
    for (QWidget* control : {static_cast<QWidget*>(m.PaintBox2), static_cast<QWidget*>(m.PaintBox3),
                             static_cast<QWidget*>(m.ScrollBar3), static_cast<QWidget*>(m.LabelSE)})
        QVERIFY(control->isHidden());
    QVERIFY(!m.PaintBox1->isHidden());
}

void SceneryPanelsTest::wallTwoSidesChangesTheFrameCount()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, Wall(0x00));
    m.UpdateType3Interface();
    QCOMPARE(m.DATObject->NumFrames, 1);
    QVERIFY(!m.CheckBoxTwoSides->checked());

    // Setting the box is enough to run its handler: the frame count and bit 0x08 of byte 7 change
    // at once, without a save.
    m.CheckBoxTwoSides->setChecked(true);
    QCOMPARE(m.DATObject->NumFrames, 2);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 7)), 0x08);
    QCOMPARE(m.CalculateType3NumFrames(0), 2);
    // The panel as the rebuild shows it then: two frames on both views.
    m.UpdateType3Interface();
    QCOMPARE(m.SpinEditNumFrames->value(), 2);
    QCOMPARE(m.ScrollBar1->max(), 1);
    QVERIFY(m.ScrollBar1->isEnabled());
    QVERIFY(m.SpeedButtonLock->isEnabled());
    QCOMPARE(m.DATObject->NumFrames, 2);

    m.CheckBoxTwoSides->setChecked(false);
    QCOMPARE(m.DATObject->NumFrames, 1);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 7)), 0x00);
}

void SceneryPanelsTest::wallSavesItsRemapBits()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // The four bits add up to 0xC5. Clearing remap 1 (0x01), remap 3 (0x80) and flat land (0x04)
    // leaves 0x40, the one box that is not touched.
    Load(m, Wall(0x01 | 0x40 | 0x80 | 0x04));
    m.UpdateType3Interface();
    QVERIFY(m.CheckBoxRemap3->checked());
    QVERIFY(m.CheckBoxFlatLandRequired->checked());
    m.CheckBoxRemap1->setChecked(false);
    m.CheckBoxRemap3->setChecked(false);
    m.CheckBoxFlatLandRequired->setChecked(false);
    m.CheckBoxScrolling->setChecked(false);
    platform::MemoryStream saved = Save(m, &TMainForm::SaveType3Properties);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 7)), 0x40);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 13)), 255);
    auto back = ReadBack(saved);
    QCOMPARE(int(back->Data[7]), 0x40);
    QCOMPARE(int(back->Data[13]), 255);
}

// A style the list cannot show, 40 or the 255 that stands for no scrolling, selects entry 17. The
// Scrolling box tells the two apart: it is clear only for 255.
void SceneryPanelsTest::bannerScrollStyle_data()
{
    QTest::addColumn<int>("b6");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("scrolling");
    QTest::newRow("no scrolling text") << 255 << 17 << false;
    QTest::newRow("style beyond the list") << 40 << 17 << true;
    QTest::newRow("classical banner") << 9 << 9 << true;
}

void SceneryPanelsTest::bannerScrollStyle()
{
    QFETCH(int, style);
    QFETCH(int, b6);
    QFETCH(bool, scrolling);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b(4);
    b.RecordByte(6, static_cast<std::uint8_t>(b6)).RecordByte(7, 0x01).RecordByte(8, 55).TaggedImages(8);
    Load(m, b);
    m.UpdateType4Interface();
    QCOMPARE(m.ComboBoxScrollStyle->itemIndex(), style);
    QVERIFY(Shown(m.ComboBoxScrollStyle));
    QCOMPARE(m.CheckBoxScrolling->checked(), scrolling);
    QVERIFY(m.CheckBoxRemap1->checked());
    // Byte 8 holds 55 and the field shows 5, unlike large scenery, where the stored 120 appears as
    // 120.
    QCOMPARE(m.SpinEditBuildCost->value(), 5);
    QCOMPARE(m.SpinEditClearance->value(), 4);
    QVERIFY(m.SpeedButtonLock->isEnabled());

    m.CheckBoxRemap1->setChecked(false);
    QObject sender;
    // Run once ahead of Save to learn which byte the handler stores for the chosen entry. The
    // check below then needs no assumption about how list entries map to stored styles.
    m.ComboBoxScrollStyleChange(&sender);
    const std::uint8_t styleStored = RecordU8(m.DATObject->Data, 6);
    Save(m, &TMainForm::SaveType4Properties);
    // The block leaves the style the common step stored unless there is no
    // scrolling text.
    QCOMPARE(int(RecordU8(m.DATObject->Data, 6)), scrolling ? styleStored : 255);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 7)), 0);
}

void SceneryPanelsTest::pathKeepsPiersAndShowsOneView()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.SpinEditNumFrames->setMaxValue(1); // as an object of one frame left it
    ObjectDataBuilder b(5);
    b.RecordByte(10, 0).RecordByte(11, 0x01 | 0x04).TaggedImages(187);
    Load(m, b);
    m.UpdateType5Interface();
    // The limit must be raised before the value is set. With the old maximum of 1, a value of 187
    // would be cut down to 1.
    QCOMPARE(m.SpinEditNumFrames->maxValue(), 187);
    QCOMPARE(m.SpinEditNumFrames->value(), 187);
    QCOMPARE(m.ComboBoxType5SubType->itemIndex(), 0);
    QVERIFY(Shown(m.ComboBoxType5SubType) && !m.ComboBoxType5SubType->isEnabled());
    QVERIFY(m.CheckBoxPiers->checked() && !m.CheckBoxPiers->isEnabled());
    QVERIFY(m.CheckBoxRestricted->checked());
    QVERIFY(!m.CheckBoxPathOverlay->checked());
    QVERIFY(m.SpinEditBuildCost->isHidden());
    QCOMPARE(m.SpinEditClearance->value(), 4);
    // A path has a single view, so the controls of the other views are hidden and only the first
    // scroll bar remains.
    for (QWidget* control : {static_cast<QWidget*>(m.ScrollBar1), static_cast<QWidget*>(m.ScrollBar3),
                             static_cast<QWidget*>(m.SpinButton5), static_cast<QWidget*>(m.LabelNW)})
        QVERIFY(control->isHidden());
    QVERIFY(Shown(m.ScrollBar0));

    m.CheckBoxPathOverlay->setChecked(true);
    m.CheckBoxRestricted->setChecked(false);
    platform::MemoryStream saved = Save(m, &TMainForm::SaveType5Properties);
    // Restricted (0x04) goes and the overlay bit (0x02) comes in. 0x01, the piers bit, has to
    // survive although its box is disabled, so the block must still write it.
    QCOMPARE(int(RecordU8(m.DATObject->Data, 11)), 0x01 | 0x02);
    auto back = ReadBack(saved);
    QCOMPARE(int(back->Data[11]), 0x01 | 0x02);
    QCOMPARE(back->NumImages, 187); // still the pier images
}

void SceneryPanelsTest::pathAdditionWaterAndSnowAreExclusive()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // The record has both bits, 0x10 for water and 0x20 for snow, which the two boxes cannot show
    // together. Snow wins when it is loaded.
    Load(m, PathAddition(3, 0x10 | 0x20));
    m.UpdateType6Interface();
    QVERIFY(m.CheckBoxJumpingSnow->checked());
    QVERIFY(!m.CheckBoxJumpingWater->checked());
    QVERIFY(Shown(m.CheckBoxJumpingWater) && Shown(m.CheckBoxJumpingSnow) && m.CheckBoxQTV->isHidden());
    Save(m, &TMainForm::SaveType6Properties);
    // 224 is 192, the word of a fountain without either effect, plus 0x20 for snow. The 0x10 for
    // water that came with the file is dropped.
    QCOMPARE(int(RecordU16(m.DATObject->Data, 6)), 224);

    m.CheckBoxJumpingWater->setChecked(true);
    QVERIFY(!m.CheckBoxJumpingSnow->checked());
    m.CheckBoxJumpingSnow->setChecked(true);
    QVERIFY(!m.CheckBoxJumpingWater->checked());
    // Clearing one box does not check the other, so a fountain with neither effect is possible.
    m.CheckBoxJumpingSnow->setChecked(false);
    QVERIFY(!m.CheckBoxJumpingWater->checked());
}

// Saving builds word 6 from the sub type and adds the options on top. Queue TV adds 256 to the
// lamp's 12 and gives 268, and water adds 16 to the fountain's 192 and gives 208. The cursor also
// depends on the sub type alone.
void SceneryPanelsTest::pathAdditionSavesCursorAndFlagsBySubType_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("queueTv");
    QTest::addColumn<bool>("water");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("word6");
    QTest::newRow("lamp") << 0 << 0x04 << false << false << 14 << 12;
    QTest::newRow("lamp with queue TV") << 0 << 0x04 << true << false << 14 << 268;
    QTest::newRow("litter bin") << 1 << 0 << false << false << 13 << 69;
    QTest::newRow("bench") << 2 << 0 << false << false << 11 << 198;
    QTest::newRow("water fountain") << 3 << 0 << false << true << 9 << 208;
    QTest::newRow("dry fountain") << 3 << 0x20 << false << false << 9 << 192;
}

void SceneryPanelsTest::pathAdditionSavesCursorAndFlagsBySubType()
{
    QFETCH(bool, queueTv);
    QFETCH(bool, water);
    QFETCH(int, cursor);
    QFETCH(int, word6);
    QFETCH(int, subType);
    QFETCH(int, flags);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = PathAddition(static_cast<std::uint8_t>(subType), static_cast<std::uint16_t>(flags));
    b.RecordByte(9, 3); // a cursor of another kind
    Load(m, b);
    m.UpdateType6Interface();
    QCOMPARE(m.ComboBoxCursor->itemIndex(), 3);
    QCOMPARE(m.ComboBoxType6SubType->itemIndex(), subType);
    QCOMPARE(m.CheckBoxQTV->isHidden(), subType != 0);
    m.CheckBoxQTV->setChecked(queueTv);
    // The last row loads with the snow bit set. Without this it would be saved as 224 and not as
    // 192.
    m.CheckBoxJumpingSnow->setChecked(false);
    m.CheckBoxJumpingWater->setChecked(water);
    Save(m, &TMainForm::SaveType6Properties);
    const auto& data = m.DATObject->Data;
    QCOMPARE(int(RecordU8(data, 8)), subType);
    QCOMPARE(int(RecordU8(data, 9)), cursor);
    QCOMPARE(int(RecordU16(data, 6)), word6);
}

// The queue TV bit alone would clear the bit that tells the reader a lamp
// has two frames; the lamp keeps it.
void SceneryPanelsTest::lampWithQueueTvKeepsItsSecondFrame()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, PathAddition(0, 0x04));
    QCOMPARE(m.DATObject->NumFrames, 2);
    m.UpdateType6Interface();
    m.CheckBoxQTV->setChecked(true);
    platform::MemoryStream saved = Save(m, &TMainForm::SaveType6Properties);
    auto back = ReadBack(saved);
    QCOMPARE(back->SubType, 0);
    QCOMPARE(back->NumFrames, 2);
    // Two frames of four views. If the frame bit were lost in saving, the reader would not arrive
    // at 8.
    QCOMPARE(back->NumImages, 8);
    QCOMPARE(int(RecordU16(back->Data, 6)), 268);

    // Opened again, the lamp shows Queue TV and two frames.
    saved.setPosition(0);
    m.DATObject->LoadFromStream(saved, 0);
    // Cleared so that the check below can pass only if the update sets the box from the object.
    m.CheckBoxQTV->setChecked(false);
    m.UpdateType6Interface();
    QVERIFY(m.CheckBoxQTV->checked());
    QCOMPARE(m.SpinEditNumFrames->value(), 2);
}

void SceneryPanelsTest::pathAdditionSubTypeChosenByTheUser()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, PathAddition(0, 0x04));
    m.UpdateType6Interface();
    QCOMPARE(m.DATObject->NumImages, 8);
    QVERIFY(m.SpeedButtonLock->isEnabled());

    QObject sender;
    m.ComboBoxType6SubType->setItemIndex(1);
    m.ComboBoxType6SubTypeChange(&sender);
    TDATObject& o = *m.DATObject;
    QCOMPARE(o.SubType, 1);
    QCOMPARE(m.SpinEditNumFrames->value(), 3);
    // Images are frames times four views: the lamp had 2 x 4 = 8, the litter bin has 3 x 4 = 12
    // and the fountain below 1 x 4 = 4.
    QCOMPARE(o.NumImages, 12);
    QCOMPARE(o.NumFrames, 3);
    QCOMPARE(m.ScrollBar2->max(), 2);
    QVERIFY(m.CheckBoxQTV->isHidden() && m.CheckBoxJumpingWater->isHidden());

    m.ComboBoxType6SubType->setItemIndex(3);
    m.ComboBoxType6SubTypeChange(&sender);
    QCOMPARE(o.SubType, 3);
    QCOMPARE(o.NumImages, 4);
    QCOMPARE(o.NumFrames, 1);
    QVERIFY(Shown(m.CheckBoxJumpingWater) && Shown(m.CheckBoxJumpingSnow));
    // With one frame there is nothing to scroll together, so the lock button is disabled.
    QVERIFY(!m.SpeedButtonLock->isEnabled());
    QVERIFY(!m.SpinEditNumFrames->isEnabled());
    Save(m, &TMainForm::SaveType6Properties);
    QCOMPARE(int(RecordU8(o.Data, 8)), 3);
    QCOMPARE(int(RecordU8(o.Data, 9)), 9);
}

// Both 200, beyond the list, and 255, no style stored, select entry 3. Unlike a banner, a park
// entrance loads with Scrolling checked even for 255, so 255 is saved only after the box is
// cleared by hand.
void SceneryPanelsTest::parkEntranceScrolling_data()
{
    QTest::addColumn<int>("b6");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("uncheck");
    QTest::newRow("style 10") << 10 << 10 << false;
    QTest::newRow("style 200") << 200 << 3 << false;
    QTest::newRow("no scrolling stored") << 255 << 3 << false;
    QTest::newRow("scrolling switched off") << 10 << 10 << true;
}

void SceneryPanelsTest::parkEntranceScrolling()
{
    QFETCH(int, b6);
    QFETCH(int, style);
    QFETCH(bool, uncheck);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b(8);
    b.RecordByte(6, static_cast<std::uint8_t>(b6)).TaggedImages(12);
    Load(m, b);
    // Cleared first, so that the checked box seen below must come from the update.
    m.CheckBoxScrolling->setChecked(false);
    m.UpdateType8Interface();
    QCOMPARE(m.ComboBoxScrollStyle->itemIndex(), style);
    QVERIFY(m.CheckBoxScrolling->checked());
    QVERIFY(Shown(m.CheckBoxScrolling));
    QCOMPARE(m.CheckBoxScrolling->x(), m.CheckBoxRotatable->x());

    if (uncheck)
        m.CheckBoxScrolling->setChecked(false);
    QObject sender;
    m.ComboBoxScrollStyleChange(&sender);
    const std::uint8_t styleStored = RecordU8(m.DATObject->Data, 6);
    Save(m, &TMainForm::SaveType8Properties);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 6)), uncheck ? 255 : styleStored);
}

void SceneryPanelsTest::parkEntranceLoadsHeightLockAndGrid()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b(8);
    b.RecordByte(7, 150).TaggedImages(12);
    Load(m, b);
    m.UpdateType8Interface();
    QCOMPARE(m.SpinEditScrollHeight->value(), 100);
    // Kept, whatever the field showed before; a change of the field stores it.
    QCOMPARE(int(RecordU8(m.DATObject->Data, 7)), 150);
    m.SpinEditScrollHeight->setValue(42);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 7)), 42);
    QVERIFY(Shown(m.SpinEditScrollHeight) && Shown(m.LabelScrollHeight));
    QVERIFY(m.SpeedButtonLock->isEnabled() && m.SpeedButtonLock->down());
    QCOMPARE(m.SpinEditClearance->value(), 12);
    QVERIFY(m.SpinEditBuildCost->isHidden());
    QCOMPARE(m.SpinEditNumFrames->value(), 2);
    QVERIFY(Shown(m.PanelPreview));
    TFormGrid& grid = *f.editor().FormGrid();
    QVERIFY(grid.LayoutGrid == m.DATObject->TileGrid);
    QCOMPARE(int(grid.LayoutGrid[9]), 255);
    QCOMPARE(grid.LastGridRow, 0);
    QCOMPARE(grid.LastGridCol, 2);
}

void SceneryPanelsTest::scenarioTextFlagAndTabs()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b(10);
    // Together the bytes form the word 0x0201. The box stands for the lowest bit only, and the
    // 0x02 in the high byte is there to show that switching it leaves the rest of the word alone.
    b.RecordByte(6, 0x01).RecordByte(7, 0x02);
    Load(m, b);
    m.UpdateType10Interface();
    QVERIFY(m.CheckBoxPennavale->checked());
    QVERIFY(Shown(m.CheckBoxPennavale));
    QVERIFY(m.SpinEditBuildCost->isHidden() && m.SpinEditNumFrames->isHidden() && m.LabelNumFrames->isHidden());
    QCOMPARE(platform::tagOf(m.TabSheetObjectDescription), 1);
    QCOMPARE(platform::tagOf(m.TabSheetObjectCapacity), 1);
    // Two sheets that other object types use for description and capacity serve here as title and
    // description, so their captions have to be replaced.
    QCOMPARE(m.PageControlText->tabSheetCaption(m.TabSheetObjectDescription), m.CaptionTitle);
    QCOMPARE(m.PageControlText->tabSheetCaption(m.TabSheetObjectCapacity), m.CaptionDescription);

    m.CheckBoxPennavale->setChecked(false);
    // The box writes straight to the record, so no save is needed before this check.
    QCOMPARE(int(RecordU16(m.DATObject->Data, 6)), 0x0200);
    m.CheckBoxPennavale->setChecked(true);
    QCOMPARE(int(RecordU16(m.DATObject->Data, 6)), 0x0201);
}

// QTEST_MAIN supplies main and the application object that widgets need before they can be
// created. The moc file is included after it because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(SceneryPanelsTest)
#include "test_window_scenery_panels.moc"
