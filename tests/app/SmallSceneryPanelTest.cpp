#include "EditorFixture.h"
#include "PanelObjects.h"

#include "objfiles/DatObject.h"
#include "platform/core/MemoryStream.h"

#include <QTest>

using objfiles::RecordU16;
using objfiles::RecordU32;
using objfiles::RecordU8;
using objfiles::SetRecordU16;
using objfiles::SetRecordU32;
using objfiles::SetRecordU8;
using paneltest::LoadObject;
using paneltest::SetObject;

// The small-scenery part of the property panel: flags, occupation, sub
// types and the type's save block.
class SmallSceneryPanelTest : public QObject {
    Q_OBJECT
private slots:
    void loadingShowsTheFields();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added; QFETCH reads the columns by name.
    void loadingReadsTheAnimationWords_data();
    void loadingReadsTheAnimationWords();
    void loadsEveryFlagBox_data();
    void loadsEveryFlagBox();
    void noSupportsTurnsPaintSupportsOff();
    void boxesWriteTheirBitsForSmallSceneryOnly_data();
    void boxesWriteTheirBitsForSmallSceneryOnly();
    void flatLandOnlyForSmallSceneryAndWalls();
    void occupationIsPickedByPriority_data();
    void occupationIsPickedByPriority();
    void occupationSetsBitsAndMovesTheImages_data();
    void occupationSetsBitsAndMovesTheImages();
    void subTypeSetsFramesImagesBitsAndLock_data();
    void subTypeSetsFramesImagesBitsAndLock();
    void animatedOnFourImagesDoublesThemAndClampsTheSequence();
    void loadingKeepsTheCountsAndRewritesTheSubTypeBits_data();
    void loadingKeepsTheCountsAndRewritesTheSubTypeBits();
    void glassChecksBothRemapBoxesAndSaveTakesThemBack();
    void saveWritesTheAnimationWords_data();
    void saveWritesTheAnimationWords();
    void saveLeavesOtherSubTypesWithoutAnimationWords();
    void saveShiftsFullTileOffsetsForTheFileOnly_data();
    void saveShiftsFullTileOffsetsForTheFileOnly();
};

namespace {

// The bits that a change of sub type or a load rewrites as a group. 0x80 and 0x10000 are set by
// none of the sub types tested here, but they must still be cleared. Glass also sets 0x400 and
// 0x80000; those are the ordinary remap bits, so the tests add them to the mask where needed.
constexpr std::uint32_t SubTypeBits =
    0x10 | 0x20 | 0x40 | 0x80 | 0x200 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x200000;
// The four bits that together encode the occupation; the combo box entry depends on which of them
// are set.
constexpr std::uint32_t OccupationBits = 0x1 | 0x100 | 0x1000000 | 0x2000000;

// The flags are a 32-bit word at offset 6 of the record.
std::uint32_t Flags(const objfiles::TDATObject& o)
{
    return RecordU32(o.Data, 6);
}

// Looks a box up by its object name, which lets the data rows name boxes as text. A wrong name
// aborts the run with a message, so callers can use the result without a null check.
platform::CheckBox* Box(TMainForm& m, const QString& name)
{
    auto* box = m.findChild<platform::CheckBox*>(name);
    if (!box)
        qFatal("no check box %s", qPrintable(name));
    return box;
}

// The user picks a sub type from the list.
void ChooseSubType(TMainForm& m, int subType)
{
    m.ComboBoxType1SubType->setItemIndex(subType);
    // The change handler is called directly, after the new index is in place.
    m.ComboBoxType1SubTypeChange(m.ComboBoxType1SubType);
}

} // namespace

void SmallSceneryPanelTest::loadingShowsTheFields()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // The arguments after the form are the object type, the sub type and the number of images,
    // with the frame count as an optional last one. Type 1 is small scenery, 2 large scenery and 3
    // a wall.
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    SetRecordU16(o.Data, 12, 600);
    // The refund is a signed 16-bit value kept in an unsigned field, so it is cast on the way in
    // and cast back to int16_t before comparing.
    SetRecordU16(o.Data, 14, static_cast<std::uint16_t>(-700));
    // The clearance is stored in units of one eighth of what the panel shows: 40 in the record
    // appears as 5.
    SetRecordU8(o.Data, 10, 40);
    SetRecordU8(o.Data, 11, 8);
    LoadObject(m);
    // Out-of-range values go back clamped.
    QCOMPARE(m.SpinEditBuildCost->value(), 500);
    QCOMPARE(int(RecordU16(o.Data, 12)), 500);
    QCOMPARE(m.SpinEditRefund->value(), -500);
    QCOMPARE(int(std::int16_t(RecordU16(o.Data, 14))), -500);
    QCOMPARE(m.SpinEditClearance->value(), 5);
    QCOMPARE(m.ComboBoxCursor->itemIndex(), 8);
    QVERIFY(m.ComboBoxCursor->isEnabled());
    // isHidden reports the widget's own hidden state, so the check does not depend on the form
    // being on screen.
    for (QWidget* w :
         {static_cast<QWidget*>(m.SpinEditRefund), static_cast<QWidget*>(m.LabelRefund),
          static_cast<QWidget*>(m.CheckBoxRemap1), static_cast<QWidget*>(m.SpeedButtonRemap1Replace),
          static_cast<QWidget*>(m.CheckBoxRemap2), static_cast<QWidget*>(m.SpeedButtonRemap2Replace),
          static_cast<QWidget*>(m.SpinEditClearance), static_cast<QWidget*>(m.LabelClearance),
          static_cast<QWidget*>(m.ComboBoxCursor), static_cast<QWidget*>(m.LabelCursor),
          static_cast<QWidget*>(m.ComboBoxType1SubType), static_cast<QWidget*>(m.LabelSubType),
          static_cast<QWidget*>(m.ComboBoxOccupation), static_cast<QWidget*>(m.LabelSize),
          static_cast<QWidget*>(m.CheckBoxOffset), static_cast<QWidget*>(m.CheckBoxRotatable),
          static_cast<QWidget*>(m.CheckBoxStackable), static_cast<QWidget*>(m.CheckBoxFlatLandRequired),
          static_cast<QWidget*>(m.CheckBoxNoWalls), static_cast<QWidget*>(m.CheckBoxNoSupports),
          static_cast<QWidget*>(m.CheckBoxPaintSupports)})
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
    QVERIFY(m.LabelScrollStyle->isHidden());
    QVERIFY(m.CheckBoxRemap3->isHidden());
    // The simple sub type has a fixed single frame, so the frame count and both animation buttons
    // are off.
    QVERIFY(!m.SpinEditNumFrames->isEnabled());
    QVERIFY(!m.SpeedButtonAnimate->isEnabled());
    QVERIFY(!m.SpeedButtonAnimSequence->isEnabled());
    QCOMPARE(m.DATObject->NumImages, 4);

    // A cursor beyond the list selects nothing.
    SetRecordU8(o.Data, 11, 26);
    LoadObject(m);
    QCOMPARE(m.ComboBoxCursor->itemIndex(), -1);
    QVERIFY(f.errors.isEmpty());
}

void SmallSceneryPanelTest::loadingReadsTheAnimationWords_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("interval");
    // With 0x20 set, the interval is the part of the mask above the low six bits: 127 / 64 gives 1
    // and 511 / 64 gives 7. Without 0x20 the animation is continuous and the interval reads as 0,
    // even for 0x1C0, whose upper bits alone would give 7.
    QTest::newRow("interval 1") << 127 << 1;
    QTest::newRow("interval 7") << 511 << 7;
    QTest::newRow("continuous") << 15 << 0;
    QTest::newRow("interval bits without 0x20") << 0x1C0 << 0;
}

void SmallSceneryPanelTest::loadingReadsTheAnimationWords()
{
    QFETCH(int, mask);
    QFETCH(int, interval);
    EditorFixture f;
    TMainForm& m = f.form();
    // The field shows another interval before, so loading must change it.
    m.SpinEditIntermittentInterval->setValue(interval == 0 ? 5 : 0);
    // Twelve images at four per frame make the three frames expected below.
    objfiles::TDATObject& o = SetObject(m, 1, 2, 12, 3);
    SetRecordU32(o.Data, 6, 0x1 | 0x8000);
    // Offset 20 holds the frame delay and offset 22 the mask that carries the interval.
    SetRecordU16(o.Data, 20, 9);
    SetRecordU16(o.Data, 22, static_cast<std::uint16_t>(mask));
    LoadObject(m);
    QCOMPARE(m.SpinEditIntermittentInterval->value(), interval);
    QCOMPARE(m.SpinEditFrameDelay->value(), 9);
    QVERIFY(m.SpinEditNumFrames->isEnabled());
    // 33 is the upper limit for the animated sub type, the only one whose frame count can be
    // edited.
    QCOMPARE(m.SpinEditNumFrames->maxValue(), 33);
    QCOMPARE(m.SpinEditNumFrames->value(), 3);
    QVERIFY(m.SpeedButtonAnimate->isEnabled());
    QVERIFY(m.SpeedButtonAnimSequence->isEnabled());
}

void SmallSceneryPanelTest::loadsEveryFlagBox_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("none") << 0 << 0 << QStringList{};
    QTest::newRow("Overlap") << 0x2 << 0 << QStringList{"CheckBoxOffset"};
    QTest::newRow("Rotatable") << 0x8 << 0 << QStringList{"CheckBoxRotatable"};
    QTest::newRow("Stackable") << 0x20000 << 0 << QStringList{"CheckBoxStackable"};
    QTest::newRow("Flat Land Only") << 0x4 << 0 << QStringList{"CheckBoxFlatLandRequired"};
    QTest::newRow("Map 1") << 0x400 << 0 << QStringList{"CheckBoxRemap1"};
    QTest::newRow("Map 2") << 0x80000 << 0 << QStringList{"CheckBoxRemap2"};
    QTest::newRow("No Supports") << 0x100000 << 0 << QStringList{"CheckBoxNoSupports"};
    QTest::newRow("Paint Supports") << 0x4000000 << 0 << QStringList{"CheckBoxPaintSupports"};
    QTest::newRow("No Walls") << 0x40000 << 0 << QStringList{"CheckBoxNoWalls"};
    QTest::newRow("Small Cog") << 0x400000 << 0 << QStringList{"CheckBoxSmallCog"};
    QTest::newRow("Unknown") << 0x800000 << 0 << QStringList{"CheckBoxUnknown"};
    QTest::newRow("Pole") << 0x8000000 << 0 << QStringList{"CheckBoxPole"};
    // The bits of the sub types follow the object's sub type, whatever the
    // word held; only an animation whose static frame is its first frame,
    // stored once, keeps that layout (no Dialog Frames).
    QTest::newRow("animated") << 0x80 << 2 << QStringList{"CheckBoxAnimation", "CheckBoxAnimData"};
    QTest::newRow("animated from its static frame")
        << 0x10000 << 2 << QStringList{"CheckBoxAnimation", "CheckBoxAnimData", "CheckBoxDraw2Main"};
    QTest::newRow("fountain") << 0x10000 << 4 << QStringList{"CheckBoxAnimation"};
    QTest::newRow("garden") << (0x10 | 0x8000 | 0x200000 | 0x80) << 3 << QStringList{};
    QTest::newRow("glass") << 0 << 1 << QStringList{"CheckBoxRemap1", "CheckBoxRemap2"};
}

void SmallSceneryPanelTest::loadsEveryFlagBox()
{
    QFETCH(int, flags);
    QFETCH(int, subType);
    QFETCH(QStringList, checked);
    const QString names[] = {
        "CheckBoxOffset",      "CheckBoxRotatable", "CheckBoxStackable",    "CheckBoxFlatLandRequired",
        "CheckBoxAnimData",    "CheckBoxRemap1",    "CheckBoxRemap2",       "CheckBoxNoSupports",
        "CheckBoxPaintSupports", "CheckBoxAnimation", "CheckBoxDraw2Dialog", "CheckBoxDraw2Main",
        "CheckBoxDialogFrames", "CheckBoxNoWalls",  "CheckBoxSmallCog",     "CheckBoxUnknown",
        "CheckBoxPole"};
    EditorFixture f;
    TMainForm& m = f.form();
    const int images[] = {4, 8, 8, 12, 20, 40, 116, 16};
    const int frames[] = {1, 2, 2, 3, 17, 34, 110, 16};
    objfiles::TDATObject& o = SetObject(m, 1, subType, images[subType], frames[subType]);
    // Every box starts in the other state, disabled.
    for (const QString& name : names) {
        Box(m, name)->setChecked(!checked.contains(name));
        Box(m, name)->setEnabled(false);
    }
    SetRecordU32(o.Data, 6, 0x1 | static_cast<std::uint32_t>(flags));
    LoadObject(m);
    for (const QString& name : names) {
        QCOMPARE(Box(m, name)->checked(), checked.contains(name));
        // Paint Supports without supports: its own test.
        if (name != "CheckBoxPaintSupports" || !m.CheckBoxNoSupports->checked())
            QVERIFY2(Box(m, name)->isEnabled(), qPrintable(name));
        QCOMPARE((Flags(o) & static_cast<std::uint32_t>(platform::tagOf(Box(m, name)))) != 0,
                 checked.contains(name));
    }
}

// No Supports loaded: Paint Supports goes off with its bit. Checked by hand:
// Paint Supports is only disabled.
void SmallSceneryPanelTest::noSupportsTurnsPaintSupportsOff()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    SetRecordU32(o.Data, 6, 0x1 | 0x100000 | 0x4000000);
    LoadObject(m);
    QVERIFY(m.CheckBoxNoSupports->checked());
    QVERIFY(!m.CheckBoxPaintSupports->checked());
    QVERIFY(!m.CheckBoxPaintSupports->isEnabled());
    QCOMPARE(Flags(o), std::uint32_t(0x1 | 0x100000));

    // Unchecking No Supports enables Paint Supports again but does not restore the bit that
    // loading removed, so the word is 0x1 alone.
    m.CheckBoxNoSupports->setChecked(false);
    QCOMPARE(Flags(o), std::uint32_t(0x1));
    QVERIFY(m.CheckBoxPaintSupports->isEnabled());
    // Paint Supports goes on first this time, while it is still enabled. Its bit must then survive
    // No Supports being checked.
    m.CheckBoxPaintSupports->setChecked(true);
    m.CheckBoxNoSupports->setChecked(true);
    QVERIFY(m.CheckBoxPaintSupports->checked());
    QVERIFY(!m.CheckBoxPaintSupports->isEnabled());
    QCOMPARE(Flags(o), std::uint32_t(0x1 | 0x100000 | 0x4000000));
}

void SmallSceneryPanelTest::boxesWriteTheirBitsForSmallSceneryOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("mask");
    // Flat Land Only is missing here because walls use that box too; it has its own test below.
    const std::pair<const char*, int> boxes[] = {
        {"CheckBoxOffset", 0x2},          {"CheckBoxRotatable", 0x8},     {"CheckBoxStackable", 0x20000},
        {"CheckBoxNoWalls", 0x40000},     {"CheckBoxPaintSupports", 0x4000000}, {"CheckBoxAnimation", 0x10},
        {"CheckBoxDraw2Dialog", 0x80},    {"CheckBoxDraw2Main", 0x10000}, {"CheckBoxDialogFrames", 0x200000},
        {"CheckBoxSmallCog", 0x400000},   {"CheckBoxUnknown", 0x800000},  {"CheckBoxPole", 0x8000000},
        {"CheckBoxNoSupports", 0x100000}};
    for (const auto& [name, mask] : boxes)
        QTest::newRow(name) << QString::fromLatin1(name) << mask;
}

void SmallSceneryPanelTest::boxesWriteTheirBitsForSmallSceneryOnly()
{
    QFETCH(QString, box);
    QFETCH(int, mask);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    SetRecordU32(o.Data, 6, 0x1);
    LoadObject(m);
    // Changing the check state is enough to update the record; no handler is called by hand.
    Box(m, box)->setChecked(true);
    QCOMPARE(Flags(o), 0x1 | static_cast<std::uint32_t>(mask));
    Box(m, box)->setChecked(false);
    QCOMPARE(Flags(o), std::uint32_t(0x1));

    // Large scenery shares some of these boxes; they write nothing there.
    objfiles::TDATObject& large = SetObject(m, 2, 0, 4);
    Box(m, box)->setChecked(true);
    Box(m, box)->setChecked(false);
    QVERIFY(std::all_of(large.Data.begin(), large.Data.end(), [](std::uint8_t b) { return b == 0; }));
}

void SmallSceneryPanelTest::flatLandOnlyForSmallSceneryAndWalls()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    SetRecordU32(o.Data, 6, 0x1);
    LoadObject(m);
    m.CheckBoxFlatLandRequired->setChecked(true);
    QCOMPARE(Flags(o), std::uint32_t(0x1 | 0x4));
    m.CheckBoxFlatLandRequired->setChecked(false);
    QCOMPARE(Flags(o), std::uint32_t(0x1));

    objfiles::TDATObject& wall = SetObject(m, 3, 0, 2);
    // Walls keep their flags in the byte at offset 7, where flat land is 0x4. Starting from 0x41
    // shows that the other bits stay: 0x41 becomes 0x45 and then 0x41 again.
    SetRecordU8(wall.Data, 7, 0x41);
    m.CheckBoxFlatLandRequired->setChecked(true);
    QCOMPARE(int(RecordU8(wall.Data, 7)), 0x45);
    m.CheckBoxFlatLandRequired->setChecked(false);
    QCOMPARE(int(RecordU8(wall.Data, 7)), 0x41);

    objfiles::TDATObject& large = SetObject(m, 2, 0, 4);
    m.CheckBoxFlatLandRequired->setChecked(true);
    QVERIFY(std::all_of(large.Data.begin(), large.Data.end(), [](std::uint8_t b) { return b == 0; }));
}

void SmallSceneryPanelTest::occupationIsPickedByPriority_data()
{
    // The first match decides: 0x1 clear gives entry 0, then 0x1000000 gives 1, 0x2000000 gives 3,
    // 0x100 gives 2, and 0x1 alone gives 4. Three-quarter must come before diagonal because it is
    // written with 0x100 as well and would otherwise load as diagonal.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("entry");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("0x1 clear wins") << (0x100 | 0x1000000 | 0x2000000) << 0;
    QTest::newRow("1/2 before 3/4") << (0x1 | 0x1000000 | 0x2000000) << 1;
    QTest::newRow("3/4 before diagonal") << (0x1 | 0x100 | 0x2000000) << 3;
    QTest::newRow("diagonal") << (0x1 | 0x100) << 2;
    QTest::newRow("full") << 0x1 << 4;
}

void SmallSceneryPanelTest::occupationIsPickedByPriority()
{
    QFETCH(int, flags);
    QFETCH(int, entry);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    SetRecordU32(o.Data, 6, static_cast<std::uint32_t>(flags));
    LoadObject(m);
    QCOMPARE(m.ComboBoxOccupation->itemIndex(), entry);
    // Loading writes no occupation bits.
    QCOMPARE(Flags(o) & OccupationBits, static_cast<std::uint32_t>(flags));
}

void SmallSceneryPanelTest::occupationSetsBitsAndMovesTheImages_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("reference");
    // The list shows the vertical references in another order than their stored numbers: reference
    // 1 is list entry 2 and reference 2 is list entry 1.
    QTest::addColumn<int>("listEntry");
    QTest::addColumn<int>("shift"); // from Top_Full (base 32)
    QTest::newRow("1/4 Tile") << 0 << 0 << 3 << 3 << -16;
    QTest::newRow("1/2 Tile") << 1 << (0x1 | 0x1000000) << 1 << 2 << -4;
    QTest::newRow("Diagonal") << 2 << (0x1 | 0x100) << 2 << 1 << 0;
    QTest::newRow("3/4 Tile") << 3 << (0x1 | 0x100 | 0x2000000) << 2 << 1 << 0;
    QTest::newRow("Full Tile") << 4 << 0x1 << 2 << 1 << 0;
}

void SmallSceneryPanelTest::occupationSetsBitsAndMovesTheImages()
{
    QFETCH(int, entry);
    QFETCH(int, bits);
    QFETCH(int, reference);
    QFETCH(int, listEntry);
    QFETCH(int, shift);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    // All occupation bits are set at the start, so each row must clear those its choice does not
    // use. 0x2 belongs to another box and has to stay.
    SetRecordU32(o.Data, 6, OccupationBits | 0x2);
    // The expected shifts are measured from reference 2, so it must be in place before the
    // occupation changes.
    m.VerticalReference = 2;
    LoadObject(m);
    o.Images[4].YOffset = 50; // beyond the object's images
    m.ComboBoxOccupation->setItemIndex(entry);
    m.ComboBoxOccupationChange(m.ComboBoxOccupation);
    QCOMPARE(Flags(o), static_cast<std::uint32_t>(bits) | 0x2);
    QCOMPARE(int(m.VerticalReference), reference);
    QCOMPARE(m.ComboBoxVerticalReference->itemIndex(), listEntry);
    // Image i starts at -10 - i. For the quarter tile the shift of -16 takes image 0 from -10 to
    // -26 and image 3 from -13 to -29.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(o.Images[i].YOffset), -10 - i + shift);
    QCOMPARE(o.Images[4].YOffset, std::int16_t(50));

    // Back to full tile: the images return to where they were drawn.
    m.ComboBoxOccupation->setItemIndex(4);
    // The move depends on the old and the new reference, so it can be undone without drift: -26
    // goes back to -10. In the full tile row nothing moves either time.
    m.ComboBoxOccupationChange(m.ComboBoxOccupation);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(o.Images[i].YOffset), -10 - i);
}

void SmallSceneryPanelTest::subTypeSetsFramesImagesBitsAndLock_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("fromImages");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("lockDown");
    QTest::addColumn<bool>("lockEnabled");
    // Simple only disables the lock; the press of the Clock's load stays.
    QTest::newRow("Clock to Simple") << 6 << 116 << 0 << 1 << 4 << 0 << true << false;
    QTest::newRow("Glass") << 0 << 4 << 1 << 2 << 8 << (0x200 | 0x400 | 0x80000) << false << true;
    QTest::newRow("Garden to Animated") << 3 << 12 << 2 << 3 << 12 << (0x10 | 0x8000 | 0x200000) << false << true;
    QTest::newRow("Garden") << 0 << 4 << 3 << 3 << 12 << (0x20 | 0x40) << false << true;
    QTest::newRow("Fountain") << 0 << 4 << 4 << 17 << 20 << (0x10 | 0x800) << true << false;
    QTest::newRow("FountainX4") << 0 << 4 << 5 << 34 << 40 << (0x10 | 0x1000) << true << false;
    QTest::newRow("Clock") << 0 << 4 << 6 << 110 << 116 << (0x10 | 0x2000) << true << false;
    QTest::newRow("1 View Anim") << 0 << 4 << 7 << 16 << 16 << (0x10 | 0x4000) << true << false;
}

void SmallSceneryPanelTest::subTypeSetsFramesImagesBitsAndLock()
{
    QFETCH(int, from);
    QFETCH(int, fromImages);
    QFETCH(int, to);
    QFETCH(int, frames);
    QFETCH(int, images);
    QFETCH(int, bits);
    QFETCH(bool, lockDown);
    QFETCH(bool, lockEnabled);
    EditorFixture f;
    TMainForm& m = f.form();
    const int fromFrames[] = {1, 2, fromImages / 4, 3, 17, 34, 110, 16};
    objfiles::TDATObject& o = SetObject(m, 1, from, fromImages, fromFrames[from]);
    // Stale bits of other sub types, and bits that are no sub type's.
    SetRecordU32(o.Data, 6, 0x1 | 0x2 | 0x80 | 0x10000 | 0x4000);
    LoadObject(m);
    const sprites::TImageEntry first = o.Images[0];
    m.ScrollBar2->setPosition(m.ScrollBar2->max());

    ChooseSubType(m, to);

    QCOMPARE(o.SubType, to);
    QCOMPARE(m.SpinEditNumFrames->value(), frames);
    QCOMPARE(m.SpinEditNumFrames->maxValue(), to == 2 ? 33 : frames);
    QCOMPARE(m.SpinEditNumFrames->isEnabled(), to == 2);
    QCOMPARE(o.NumImages, images);
    for (int i = fromImages; i < images; ++i)
        QVERIFY2(paneltest::Dummy(o, i), qPrintable(QString::number(i)));
    QVERIFY(o.Images[0] == first);
    QCOMPARE(Flags(o) & (SubTypeBits | 0x400 | 0x80000), static_cast<std::uint32_t>(bits));
    QCOMPARE(Flags(o) & 0x3, std::uint32_t(0x3));
    platform::ScrollBar* const bars[] = {m.ScrollBar0, m.ScrollBar1, m.ScrollBar2, m.ScrollBar3};
    for (int v = 0; v < 4; ++v) {
        QCOMPARE(bars[v]->max(), frames - 1);
        QCOMPARE(bars[v]->position(), 0);
        QCOMPARE(bars[v]->isEnabled(), to != 0);
        QCOMPARE(m.Views[v].ImageIndex, to == 7 ? 0 : v);
        QCOMPARE(m.Views[v].Frame, 0);
    }
    QCOMPARE(m.SpeedButtonLock->down(), lockDown);
    QCOMPARE(m.SpeedButtonLock->isEnabled(), lockEnabled);
    QCOMPARE(m.SpeedButtonAnimate->isEnabled(), frames >= 3);
    QVERIFY(!m.SpeedButtonAnimSequence->down());
    // The boxes show the rewritten word.
    QCOMPARE(m.CheckBoxAnimation->checked(), (bits & 0x10) != 0);
    QVERIFY(!m.CheckBoxDraw2Dialog->checked());
}

void SmallSceneryPanelTest::animatedOnFourImagesDoublesThemAndClampsTheSequence()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    SetRecordU32(o.Data, 6, 0x1);
    LoadObject(m);
    const std::uint8_t steps[] = {0, 3, 1, 5, 255, 7};
    for (int i = 0; i < 6; ++i)
        m.AnimSequence.set(i, steps[i]);
    m.AnimStep = 5;

    ChooseSubType(m, 2);

    QCOMPARE(m.SpinEditNumFrames->value(), 2);
    QCOMPARE(o.NumImages, 8);
    for (int i = 4; i < 8; ++i)
        QVERIFY(paneltest::Dummy(o, i));
    for (platform::ScrollBar* bar : {m.ScrollBar0, m.ScrollBar1, m.ScrollBar2, m.ScrollBar3})
        QCOMPARE(bar->max(), 1);
    QVERIFY(!m.SpeedButtonAnimate->isEnabled());
    QVERIFY(m.SpeedButtonAnimSequence->isEnabled());
    QCOMPARE(m.AnimStep, 0);
    // Two frames: the static one and one animation frame, the only one a
    // step can name (step value 0, shown as frame 1).
    const std::uint8_t clamped[] = {0, 0, 0, 0, 255, 7};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(m.AnimSequence[i], clamped[i]);
}

void SmallSceneryPanelTest::loadingKeepsTheCountsAndRewritesTheSubTypeBits_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("animate");
    // Five frames on 20 images: loading has to take the counts from the object and not reset them
    // as a choice from the list may do.
    QTest::newRow("animated") << 2 << 20 << 5 << (0x10 | 0x8000 | 0x200000) << true;
    QTest::newRow("glass") << 1 << 8 << 2 << (0x200 | 0x400 | 0x80000) << false;
    // Garden has three frames, yet loading leaves Animate disabled; choosing Garden from the list
    // enables it.
    QTest::newRow("garden") << 3 << 12 << 3 << (0x20 | 0x40) << false;
    QTest::newRow("fountain") << 4 << 20 << 17 << (0x10 | 0x800) << true;
}

void SmallSceneryPanelTest::loadingKeepsTheCountsAndRewritesTheSubTypeBits()
{
    QFETCH(int, subType);
    QFETCH(int, images);
    QFETCH(int, frames);
    QFETCH(int, bits);
    QFETCH(bool, animate);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, subType, images, frames);
    // 0x8000 and 0x200000 are right for the animated row only and stale in the others; 0x80 and
    // 0x10000 are stale in every row.
    SetRecordU32(o.Data, 6, 0x1 | 0x80 | 0x10000 | 0x8000 | 0x200000);
    LoadObject(m);
    QCOMPARE(o.NumImages, images);
    QCOMPARE(m.SpinEditNumFrames->value(), frames);
    QCOMPARE(Flags(o) & (SubTypeBits | 0x400 | 0x80000), static_cast<std::uint32_t>(bits));
    QCOMPARE(m.SpeedButtonAnimate->isEnabled(), animate);
    QCOMPARE(m.SpeedButtonAnimSequence->isEnabled(), subType == 2);
    QCOMPARE(m.ScrollBar0->max(), frames - 1);
}

void SmallSceneryPanelTest::glassChecksBothRemapBoxesAndSaveTakesThemBack()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    SetRecordU32(o.Data, 6, 0x1);
    LoadObject(m);
    ChooseSubType(m, 1);
    QVERIFY(m.CheckBoxRemap1->checked());
    QVERIFY(m.CheckBoxRemap2->checked());
    // Glass checks both boxes only at the moment it is chosen. A box cleared afterwards stays
    // cleared through the save, so just 0x80000 is left.
    m.CheckBoxRemap1->setChecked(false);
    platform::MemoryStream stream;
    m.SaveType1Properties(stream);
    QCOMPARE(Flags(o) & (0x400 | 0x80000), std::uint32_t(0x80000));
}

void SmallSceneryPanelTest::saveWritesTheAnimationWords_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("mask");
    // A continuous animation stores steps - 1, so 16 steps give 15 and 128 give 127. With an
    // interval n the mask is n * 64 + 63 whatever the number of steps: 3 gives 255 and 1 gives
    // 127.
    QTest::newRow("continuous, 16 steps") << 16 << 0 << 15;
    QTest::newRow("interval 3") << 16 << 3 << 255;
    QTest::newRow("interval 1, 5 steps") << 5 << 1 << 127;
    QTest::newRow("continuous, 128 steps") << 128 << 0 << 127;
}

void SmallSceneryPanelTest::saveWritesTheAnimationWords()
{
    QFETCH(int, steps);
    QFETCH(int, interval);
    QFETCH(int, mask);
    EditorFixture f;
    TMainForm& m = f.form();
    // Sixteen images make four frames, so the steps i % 4 written below are all valid frame
    // numbers.
    objfiles::TDATObject& o = SetObject(m, 1, 2, 16, 4);
    SetRecordU32(o.Data, 6, 0x1 | 0x8000);
    LoadObject(m);
    for (int i = 0; i < steps; ++i)
        m.AnimSequence.set(i, static_cast<std::uint8_t>(i % 4));
    // The end mark goes right after the last step and is not counted in the step number.
    m.AnimSequence.set(steps, 255);
    m.SpinEditIntermittentInterval->setValue(interval);
    m.SpinEditFrameDelay->setValue(6);

    platform::MemoryStream stream;
    m.SaveType1Properties(stream);

    QCOMPARE(int(RecordU16(o.Data, 20)), 6);
    QCOMPARE(int(RecordU16(o.Data, 22)), mask);
    // Offset 24 holds the number of steps without the end mark, while the extra data is one byte
    // longer because it includes the mark.
    QCOMPARE(int(RecordU16(o.Data, 24)), steps);
    const std::vector<std::uint8_t>& sequence = o.ExtraData.bytes();
    QCOMPARE(int(sequence.size()), steps + 1);
    for (int i = 0; i < steps; ++i)
        QCOMPARE(int(sequence[i]), i % 4);
    QCOMPARE(int(sequence.back()), 255);
    // The record goes into the stream after the 16-byte header.
    QVERIFY(stream.size() > 16 + 28);
    const std::vector<std::uint8_t> record(stream.data() + 16, stream.data() + 16 + 28);
    QCOMPARE(int(RecordU16(record, 22)), mask);
    QCOMPARE(int(RecordU16(record, 24)), steps);
}

void SmallSceneryPanelTest::saveLeavesOtherSubTypesWithoutAnimationWords()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 4, 20, 17);
    SetRecordU32(o.Data, 6, 0x1);
    LoadObject(m);
    // The words are filled in after loading, so it must be the save that clears them. The fountain
    // moves too, but only the animated sub type keeps delay, mask and step count in the record.
    SetRecordU16(o.Data, 20, 3);
    SetRecordU16(o.Data, 22, 63);
    SetRecordU16(o.Data, 24, 2);
    platform::MemoryStream stream;
    m.SaveType1Properties(stream);
    QCOMPARE(int(RecordU16(o.Data, 20)), 0);
    QCOMPARE(int(RecordU16(o.Data, 22)), 0);
    QCOMPARE(int(RecordU16(o.Data, 24)), 0);
}

void SmallSceneryPanelTest::saveShiftsFullTileOffsetsForTheFileOnly_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("fileShift");
    // Only a full tile without the overlap flag 0x2 is shifted in the file; a quarter tile is
    // written with its offsets unchanged.
    QTest::newRow("full tile") << 0x1 << 2 << -16;
    QTest::newRow("full tile with overlap") << (0x1 | 0x2) << 2 << 0;
    QTest::newRow("quarter tile") << 0 << 3 << 0;
}

void SmallSceneryPanelTest::saveShiftsFullTileOffsetsForTheFileOnly()
{
    QFETCH(int, flags);
    QFETCH(int, reference);
    QFETCH(int, fileShift);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    SetRecordU32(o.Data, 6, static_cast<std::uint32_t>(flags));
    // The reference is set to match the occupation in the flags before the object is loaded.
    m.VerticalReference = static_cast<std::uint8_t>(reference);
    LoadObject(m);
    platform::MemoryStream stream;
    m.SaveType1Properties(stream);

    // Reading the stream back into a second object gives the offsets as the file holds them, apart
    // from those in the editor.
    auto written = std::make_unique<objfiles::TDATObject>();
    written->LoadFromStream(stream, 0);
    QCOMPARE(written->NumImages, 4);
    for (int i = 0; i < 4; ++i) {
        // For the full tile, image 0 is written as -26 while the object in memory stays at -10. If
        // the shift stayed in memory, each further save would move the images again.
        QCOMPARE(int(written->Images[i].YOffset), -10 - i + fileShift);
        QCOMPARE(int(o.Images[i].YOffset), -10 - i);
    }
}

// Supplies main, which runs the private slots of the class. The moc file is included after it
// because a class with Q_OBJECT declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(SmallSceneryPanelTest)
#include "SmallSceneryPanelTest.moc"
