#include "EditorFixture.h"
#include "PanelObjects.h"

#include "objfiles/DatObject.h"

#include <QTest>

using objfiles::RecordU16;
using objfiles::RecordU8;
using objfiles::SetRecordU16;
using objfiles::SetRecordU8;
using paneltest::LoadObject;
using paneltest::SetObject;

// The frame of the property panel: its neutral state and common tail, the
// fields several types share, the frame and image counts, the text page and
// the small helpers around them.
class PropertyPanelTest : public QObject {
    Q_OBJECT
private slots:
    void rebuildStartsFromTheNeutralState();
    void rebuildSelectsTheVerticalReferenceEntry();
    // Qt Test calls a slot ending in _data to fill the table for the slot of the same name without
    // the ending. The two names must therefore change together.
    void frameScrollBarsServeEveryFrameAfterASimpleObject_data();
    void frameScrollBarsServeEveryFrameAfterASimpleObject();
    void mapOneIsOfferedAgainAfterAShopWithoutIt_data();
    void mapOneIsOfferedAgainAfterAShopWithoutIt();
    void textPageAndViewsFollowTheObject_data();
    void textPageAndViewsFollowTheObject();
    void priceIsStoredPerType_data();
    void priceIsStoredPerType();
    void typedPriceBelowOneIsRaisedAtOnce();
    void refundNeverExceedsThePrice_data();
    void refundNeverExceedsThePrice();
    void clearanceIsStoredPerType();
    void cursorAndScrollStyleAreStoredPerType_data();
    void cursorAndScrollStyleAreStoredPerType();
    void cursorLabelFollowsTheCursorList_data();
    void cursorLabelFollowsTheCursorList();
    void imageCountsFollowTypeAndSubType_data();
    void imageCountsFollowTypeAndSubType();
    void frameCountGrowsAndShrinksTheImages();
    void copyLanguagesFillsEveryRow_data();
    void copyLanguagesFillsEveryRow();
    void protectedInvertsTheColourLocks();
    void specialInfoShowsTheShownImageAndTheSevenAfterIt();
    void debugMenuItemsToggleTheirPanels();
};

namespace {

// Looks a control up by its Qt object name, at any depth below the form. A missing name ends the
// whole run through qFatal with that name printed, so callers can use the result without a null
// check.
QWidget* Widget(TMainForm& m, const char* name)
{
    auto* w = m.findChild<QWidget*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Object names of the controls a rebuild must leave showing for a type without a part of its own.
// The test hides all of them first, so a control that the rebuild forgets makes it fail. An entry
// has to match the control's object name exactly.
const char* const NeutralShown[] = {
    "PanelEditControls", "SpinEditBuildCost", "LabelBuildCost", "LabelNumFrames", "SpinEditNumFrames",
    "SpeedButtonZoom1", "SpeedButtonZoom2", "SpeedButtonZoom3", "SpinButton1", "SpinButton2", "SpinButton3",
    "SpinButton5", "SpinButton6", "SpinButton7", "ScrollBar1", "ScrollBar2", "ScrollBar3", "EditCurrentFrame1",
    "EditCurrentFrame2", "EditCurrentFrame3", "LabelNW", "LabelNE", "LabelSE"};

// The counterpart of NeutralShown: these are shown before the rebuild and must be hidden after it.
// A control that only some types use belongs here, or a leftover from the previous object goes
// unnoticed.
const char* const NeutralHidden[] = {
    "SpinEditRefund", "LabelRefund", "LabelSubType", "SpinEditClearance", "LabelClearance", "SpinEditScrollHeight",
    "LabelScrollHeight", "LabelSize", "ComboBoxOccupation", "ComboBoxType1SubType", "ComboBoxType3SubType",
    "ComboBoxType5SubType", "ComboBoxType6SubType", "ComboBoxCursor", "ComboBoxScrollStyle", "LabelScrollStyle",
    "CheckBoxOffset", "CheckBoxRotatable", "CheckBoxStackable", "CheckBoxFlatLandRequired", "CheckBoxNoWalls",
    "CheckBoxNoSupports", "CheckBoxPaintSupports", "CheckBoxRemap1", "CheckBoxRemap2", "CheckBoxRemap3",
    "SpeedButtonRemap1Replace", "SpeedButtonRemap2Replace", "SpeedButtonRemap3Replace", "CheckBoxTwoSides",
    "CheckBoxScrolling", "CheckBoxOpaque", "CheckBoxJumpingWater", "CheckBoxJumpingSnow", "CheckBoxQTV",
    "CheckBoxPhotgenic", "CheckBox3Dtext", "CheckBoxPathOverlay", "CheckBoxPiers", "CheckBoxRestricted",
    "CheckBoxPennavale", "PanelPreview", "CheckBoxCovered", "ComboBoxShopType", "ComboBoxShopItemCategory1",
    "ComboBoxShopItemCategory2", "ComboBoxShopItem1", "ComboBoxShopItem2", "LabelShopType",
    "LabelShopItemCategory1", "LabelShopItemCategory2", "LabelShopItem1", "LabelShopItem2", "ComboBoxRideCore",
    "LabelRideCore", "ComboBoxRideCategory1", "ComboBoxRideCategory2", "LabelMenuCategory1", "LabelMenuCategory2",
    "EditExcitement", "EditIntensity", "EditNausea", "ScrollBarExcitement", "ScrollBarIntensity",
    "ScrollBarNausea", "LabelExcitement", "LabelIntensity", "LabelNausea", "SpinEditNumPassengers",
    "LabelNumPassengers", "LabelCursor"};

} // namespace

// A type without a part of its own (7) shows exactly the neutral state,
// whatever the object before it left behind.
void PropertyPanelTest::rebuildStartsFromTheNeutralState()
{
    EditorFixture f;
    TMainForm& m = f.form();
    SetObject(m, 7, 0, 4);
    // Leftovers of an earlier object.
    for (const char* name : NeutralShown)
        Widget(m, name)->setVisible(false);
    for (const char* name : NeutralHidden)
        Widget(m, name)->setVisible(true);
    // Each enabled state is set before the rebuild so that a wrong one would show. These must end
    // up disabled, except SpeedButtonText, which stays enabled.
    for (QWidget* w : {static_cast<QWidget*>(m.SpeedButtonText), static_cast<QWidget*>(m.SpeedButtonAnimate),
                       static_cast<QWidget*>(m.SpeedButtonLock), static_cast<QWidget*>(m.ComboBoxCursor),
                       static_cast<QWidget*>(m.SpeedButtonGridLayout),
                       static_cast<QWidget*>(m.SpeedButtonAnimSequence)})
        w->setEnabled(true);
    // The reverse group: all of these must be enabled again after the rebuild.
    for (QWidget* w : {static_cast<QWidget*>(m.SpinEditBuildCost), static_cast<QWidget*>(m.SpinEditRefund),
                       static_cast<QWidget*>(m.SpinEditClearance), static_cast<QWidget*>(m.SpeedButtonSaveFile),
                       static_cast<QWidget*>(m.SpeedButtonPencil), static_cast<QWidget*>(m.SpinButton6),
                       static_cast<QWidget*>(m.SpeedButtonZoom2)})
        w->setEnabled(false);
    m.Item(m.MenuItemFileSave)->setEnabled(false);
    // The text page is open, the animation timer is running and the lock button is down. The
    // rebuild has to end all three states, not just disable their buttons.
    m.SpeedButtonText->setDown(true);
    m.PageControlText->setVisible(true);
    m.SpeedButtonAnimate->setDown(true);
    m.Timer2->setEnabled(true);
    m.SpeedButtonLock->setDown(true);
    // The tags are set to 1 here and must be back at 0 afterwards, together with the default
    // captions of the two tabs.
    platform::setTag(m.TabSheetObjectDescription, 1);
    platform::setTag(m.TabSheetObjectCapacity, 1);
    // Moves the box 40 pixels to the right of CheckBoxRotatable. The rebuild must bring it back
    // into line with CheckBoxNoSupports.
    m.CheckBoxScrolling->move(m.CheckBoxRotatable->x() + 40, m.CheckBoxScrolling->y());
    // The field says 3 frames while the object has only 1. The scroll bars must follow the field,
    // so their maximum is checked as 3 - 1 = 2.
    m.SpinEditNumFrames->setMaxValue(5);
    m.SpinEditNumFrames->setValue(3);

    m.UpdateInterface();

    // isHidden() asks for the control's own state. isVisible() would also be false whenever a
    // parent is not on screen, and would then say nothing about the rebuild.
    for (const char* name : NeutralShown)
        QVERIFY2(!Widget(m, name)->isHidden(), name);
    for (const char* name : NeutralHidden)
        QVERIFY2(Widget(m, name)->isHidden(), name);
    QVERIFY(!m.SpeedButtonAnimate->isEnabled());
    QVERIFY(!m.SpeedButtonAnimate->down());
    QVERIFY(!m.Timer2->enabled());
    QVERIFY(!m.SpeedButtonText->down());
    QVERIFY(m.PageControlText->isHidden());
    QVERIFY(m.PanelAnimSequence->isHidden());
    QVERIFY(!m.SpeedButtonLock->down());
    QVERIFY(!m.SpeedButtonLock->isEnabled());
    QVERIFY(m.SpeedButtonSaveFile->isEnabled());
    QVERIFY(m.Item(m.MenuItemFileSave)->enabled());
    QVERIFY(!m.ComboBoxCursor->isEnabled());
    QVERIFY(!m.SpeedButtonGridLayout->isEnabled());
    QVERIFY(!m.SpeedButtonAnimSequence->isEnabled());
    QVERIFY(m.SpinEditBuildCost->isEnabled());
    // The refund and clearance fields are hidden at this point but must still be enabled:
    // visibility and enabled state are reset separately.
    QVERIFY(m.SpinEditRefund->isEnabled());
    QVERIFY(m.SpinEditClearance->isEnabled());
    QCOMPARE(m.CheckBoxScrolling->x(), m.CheckBoxNoSupports->x());
    QCOMPARE(platform::tagOf(m.TabSheetObjectDescription), 0);
    QCOMPARE(platform::tagOf(m.TabSheetObjectCapacity), 0);
    QCOMPARE(m.PageControlText->tabSheetCaption(m.TabSheetObjectDescription), m.CaptionDescription);
    QCOMPARE(m.PageControlText->tabSheetCaption(m.TabSheetObjectCapacity), m.CaptionCapacity);
    for (QWidget* w :
         {static_cast<QWidget*>(m.SpeedButtonPencil), static_cast<QWidget*>(m.SpeedButtonEraser),
          static_cast<QWidget*>(m.SpeedButtonDropper), static_cast<QWidget*>(m.SpeedButtonRemapSelected),
          static_cast<QWidget*>(m.SpeedButtonText), static_cast<QWidget*>(m.SpinButton0),
          static_cast<QWidget*>(m.SpinButton6), static_cast<QWidget*>(m.SpeedButtonZoom2)})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // The tail: frame scroll bars by the frame-count field, frame boxes by the bars.
    for (platform::ScrollBar* bar : {m.ScrollBar0, m.ScrollBar1, m.ScrollBar2, m.ScrollBar3})
        QCOMPARE(bar->max(), 2);
    QCOMPARE(m.EditCurrentFrame2->text(), QString::number(m.ScrollBar2->position()));
    QVERIFY(f.errors.isEmpty());
}

void PropertyPanelTest::rebuildSelectsTheVerticalReferenceEntry()
{
    EditorFixture f;
    TMainForm& m = f.form();
    SetObject(m, 7, 0, 4);
    // VerticalReference -> entry of "Center_Full", "Top_Full", "Half", "Quarter".
    const int entries[] = {0, 2, 1, 3};
    // Values 1 and 2 sit crosswise in the list: value 1 selects entry 2 and value 2 selects entry
    // 1. Using the value directly as the index would be right only for 0 and 3.
    for (int reference = 0; reference < 4; ++reference) {
        m.VerticalReference = static_cast<std::uint8_t>(reference);
        m.UpdateInterface();
        QCOMPARE(m.ComboBoxVerticalReference->itemIndex(), entries[reference]);
    }
    // Loading the list runs none of its handling: the images stay put.
    QCOMPARE(m.DATObject->Images[0].YOffset, std::int16_t(-10));
}

void PropertyPanelTest::frameScrollBarsServeEveryFrameAfterASimpleObject_data()
{
    QTest::addColumn<int>("before"); // kind code of the object shown first
    QTest::addColumn<int>("kind");   // kind code of the new object
    // Simple small scenery (the start-up object) and one-sided walls
    // disable the bars: they have a single frame.
    QTest::newRow("banner after small scenery") << 1 << 4;
    QTest::newRow("park entrance after small scenery") << 1 << 8;
    QTest::newRow("banner after a wall") << 3 << 4;
}

// A new banner or park entrance has two frames; its views must reach both.
void PropertyPanelTest::frameScrollBarsServeEveryFrameAfterASimpleObject()
{
    QFETCH(int, before);
    QFETCH(int, kind);
    EditorFixture f;
    TMainForm& m = f.form();
    m.CreateNewFile(static_cast<std::uint8_t>(before));
    // Confirms the starting point. If the first object left the bar enabled, the check after the
    // second one would prove nothing.
    QVERIFY(!m.ScrollBar0->isEnabled());
    m.CreateNewFile(static_cast<std::uint8_t>(kind));
    for (platform::ScrollBar* bar : {m.ScrollBar0, m.ScrollBar1, m.ScrollBar2, m.ScrollBar3}) {
        // Two frames give positions 0 and 1, so the maximum is 1. The enabled state is checked as
        // well, because a bar with the right range is of no use while it is still disabled.
        QCOMPARE(bar->max(), 1);
        QVERIFY2(bar->isEnabled(), qPrintable(bar->objectName()));
    }
}

void PropertyPanelTest::mapOneIsOfferedAgainAfterAShopWithoutIt_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("large scenery") << 2;
    QTest::newRow("wall") << 3;
    QTest::newRow("banner") << 4;
}

// A food stall has no remap colour 1 and disables "Map 1"; the next object
// that shows the box must let the user set it.
void PropertyPanelTest::mapOneIsOfferedAgainAfterAShopWithoutIt()
{
    QFETCH(int, type);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& shop = SetObject(m, 0, 0, 4);
    // Byte 12 of a shop's record holds the ride type, and 28 is the stall that has no remap colour
    // 1.
    SetRecordU8(shop.Data, 12, 28);
    LoadObject(m);
    QVERIFY(!m.CheckBoxRemap1->isEnabled());
    // Refills the same TDATObject, so `shop` now refers to the new object and the 28 is gone with
    // the old record. What can survive is the state of the controls, which is what this test is
    // about. A wall gets 2 images, the count for a one-sided wall.
    SetObject(m, type, 0, type == 3 ? 2 : 4);
    LoadObject(m);
    QVERIFY(!m.CheckBoxRemap1->isHidden());
    QVERIFY(m.CheckBoxRemap1->isEnabled());
}

void PropertyPanelTest::textPageAndViewsFollowTheObject_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("images");
    QTest::newRow("one table, images") << 7 << 4;
    QTest::newRow("three tables, no images") << 10 << 0;
}

void PropertyPanelTest::textPageAndViewsFollowTheObject()
{
    QFETCH(int, type);
    QFETCH(int, images);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, type, 0, images);
    // Both areas start opposite to the expected result, so the rebuild has to switch them in
    // either case.
    m.PanelEditControls->setVisible(!o.HasImages);
    m.ScrollBoxView->setVisible(!o.HasImages);
    m.UpdateInterface();
    // SetObject gives type 7 one string table and type 10 three. The description and capacity tabs
    // belong to the second and third table, so they show only in the second row.
    const bool tables = o.NumStringTables > 1;
    QCOMPARE(m.PageControlText->width(), tables ? 600 : m.ScrollBoxView->width());
    QCOMPARE(m.PageControlText->tabSheetVisible(m.TabSheetObjectDescription), tables);
    QCOMPARE(m.PageControlText->tabSheetVisible(m.TabSheetObjectCapacity), tables);
    QVERIFY(m.PageControlText->tabSheetVisible(m.TabSheetObjectName));
    QCOMPARE(!m.PanelEditControls->isHidden(), o.HasImages);
    QCOMPARE(!m.ScrollBoxView->isHidden(), o.HasImages);
    QCOMPARE(m.SpeedButtonDiamond->isEnabled(), o.HasImages);
    QCOMPARE(m.SpeedButtonTopBottomDiamond->isEnabled(), o.HasImages);
}

void PropertyPanelTest::priceIsStoredPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("set");
    // `set` is what goes into the field, `shown` what the field holds after limiting, and `stored`
    // the 16-bit word at `offset` in the record.
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("offset"); // -1: no record field
    QTest::addColumn<int>("stored");
    // The x 10 types show the stored word div 10: 55 shows 5, 7000 shows 700.
    QTest::newRow("wall 55") << 3 << 55 / 10 << 5 << 10 << 50;
    // 700 goes in, is cut to the upper limit of 500 and is stored times 10, as 5000.
    QTest::newRow("wall 7000") << 3 << 7000 / 10 << 500 << 10 << 5000;
    QTest::newRow("banner 55") << 4 << 55 / 10 << 5 << 8 << 50;
    QTest::newRow("banner 7000") << 4 << 7000 / 10 << 500 << 8 << 5000;
    QTest::newRow("path addition 55") << 6 << 55 / 10 << 5 << 10 << 50;
    QTest::newRow("path addition 7000") << 6 << 7000 / 10 << 500 << 10 << 5000;
    // Scenery stores the price without the factor 10, so the limited 500 is also the stored word.
    QTest::newRow("large scenery 40000") << 2 << 40000 << 500 << 8 << 500;
    QTest::newRow("small scenery 0") << 1 << 0 << 1 << 12 << 1;
    // Zero and negative prices are both raised to the lower limit of 1.
    QTest::newRow("small scenery -7") << 1 << -7 << 1 << 12 << 1;
    QTest::newRow("small scenery 320") << 1 << 320 << 320 << 12 << 320;
    // Paths and park entrances have no price in their record. The field keeps the 20, but no byte
    // may change.
    QTest::newRow("path") << 5 << 20 << 20 << -1 << 0;
    QTest::newRow("park entrance") << 8 << 20 << 20 << -1 << 0;
}

// The field as a loader sets it, then the handler as the save runs it.
void PropertyPanelTest::priceIsStoredPerType()
{
    QFETCH(int, type);
    QFETCH(int, set);
    QFETCH(int, shown);
    QFETCH(int, offset);
    QFETCH(int, stored);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, type, 0, 4);
    m.SpinEditBuildCost->setValue(set);
    // The handler is called directly with a plain QObject as sender, so it must not depend on the
    // sender being the price field.
    QObject sender;
    m.SpinEditBuildCostChange(&sender);
    QCOMPARE(m.SpinEditBuildCost->value(), shown);
    // SetObject zeroed the record, so any byte other than 0 would be a price written to a type
    // that has no field for it.
    if (offset < 0)
        QVERIFY(std::all_of(o.Data.begin(), o.Data.end(), [](std::uint8_t b) { return b == 0; }));
    else
        QCOMPARE(int(RecordU16(o.Data, offset)), stored);
}

void PropertyPanelTest::typedPriceBelowOneIsRaisedAtOnce()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
    m.SpinEditBuildCost->setValue(40);
    // With the old text selected, the typed 0 replaces the 40. Without the selection it would be
    // added to the existing digits.
    m.SpinEditBuildCost->lineEdit()->selectAll();
    QTest::keyClicks(m.SpinEditBuildCost->lineEdit(), QStringLiteral("0"));
    // No Enter is sent and the focus does not move, so the limit must act on the keystroke itself.
    QCOMPARE(m.SpinEditBuildCost->text(), QStringLiteral("1"));
    QCOMPARE(int(RecordU16(o.Data, 12)), 1);
}

void PropertyPanelTest::refundNeverExceedsThePrice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("refund");
    QTest::addColumn<int>("limited");
    // The price in the test is 20, so refunds are held to the range -20 to 20. The rows with 0 and
    // -12 lie inside it and must pass unchanged.
    QTest::newRow("small -30") << 1 << 14 << -30 << -20;
    QTest::newRow("small 30") << 1 << 14 << 30 << 20;
    QTest::newRow("small 0") << 1 << 14 << 0 << 0;
    QTest::newRow("small -12") << 1 << 14 << -12 << -12;
    QTest::newRow("large -30") << 2 << 10 << -30 << -20;
    QTest::newRow("large 30") << 2 << 10 << 30 << 20;
}

void PropertyPanelTest::refundNeverExceedsThePrice()
{
    QFETCH(int, type);
    QFETCH(int, offset);
    QFETCH(int, refund);
    QFETCH(int, limited);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, type, 0, 4);
    // The price has to be set before the refund, because the refund is limited by the price in
    // force at that moment.
    m.SpinEditBuildCost->setValue(20);
    m.SpinEditRefund->setValue(refund);
    QCOMPARE(m.SpinEditRefund->value(), limited);
    // The refund is signed but RecordU16 reads an unsigned word: -20 comes back as 65516. The cast
    // to int16_t restores the sign.
    QCOMPARE(int(std::int16_t(RecordU16(o.Data, offset))), limited);
    // Lowering the price limits the refund at once.
    m.SpinEditBuildCost->setValue(5);
    // The same two-sided limit with a price of 5: 20 becomes 5, -12 becomes -5 and 0 stays 0.
    const int expected = limited > 5 ? 5 : limited < -5 ? -5 : limited;
    QCOMPARE(m.SpinEditRefund->value(), expected);
    QCOMPARE(int(std::int16_t(RecordU16(o.Data, offset))), expected);
}

void PropertyPanelTest::clearanceIsStoredPerType()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // Small scenery stores eighths: 255 shows 31. Loading keeps the byte,
    // whether or not the field showed 31 before.
    for (int before : {0, 31}) {
        m.SpinEditClearance->setValue(before);
        objfiles::TDATObject& o = SetObject(m, 1, 0, 4);
        SetRecordU8(o.Data, 10, 255);
        LoadObject(m);
        QCOMPARE(m.SpinEditClearance->value(), 31);
        QCOMPARE(int(RecordU8(o.Data, 10)), 255);
    }
    // A clearance the user sets is stored in eighths, also on the way back.
    objfiles::TDATObject& o = *m.DATObject;
    m.SpinEditClearance->setValue(5);
    QCOMPARE(int(RecordU8(o.Data, 10)), 40);
    m.SpinEditClearance->setValue(31);
    QCOMPARE(int(RecordU8(o.Data, 10)), 248);

    // A wall stores the value itself; a byte above 31 stays until the user
    // changes the field.
    m.SpinEditClearance->setValue(0);
    objfiles::TDATObject& wall = SetObject(m, 3, 0, 2);
    SetRecordU8(wall.Data, 8, 40);
    LoadObject(m);
    QCOMPARE(m.SpinEditClearance->value(), 31);
    QCOMPARE(int(RecordU8(wall.Data, 8)), 40);
    m.SpinEditClearance->setValue(7);
    QCOMPARE(int(RecordU8(wall.Data, 8)), 7);
    objfiles::TDATObject& banner = SetObject(m, 4, 0, 8);
    m.SpinEditClearance->setValue(4);
    QVERIFY(std::all_of(banner.Data.begin(), banner.Data.end(), [](std::uint8_t b) { return b == 0; }));
}

void PropertyPanelTest::cursorAndScrollStyleAreStoredPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cursorOffset"); // -1: not stored
    QTest::addColumn<int>("styleOffset");  // -1: not stored
    QTest::newRow("small scenery") << 1 << 11 << -1;
    QTest::newRow("large scenery") << 2 << 6 << -1;
    QTest::newRow("wall") << 3 << 6 << -1;
    // Byte 6 is the cursor in walls and large scenery, but the scroll style in banners and park
    // entrances. A handler that ignored the type would overwrite the other setting.
    QTest::newRow("banner") << 4 << -1 << 6;
    QTest::newRow("path") << 5 << -1 << -1;
    QTest::newRow("path addition") << 6 << 9 << -1;
    QTest::newRow("park entrance") << 8 << -1 << 6;
}

void PropertyPanelTest::cursorAndScrollStyleAreStoredPerType()
{
    QFETCH(int, type);
    QFETCH(int, cursorOffset);
    QFETCH(int, styleOffset);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, type, 0, 4);
    QObject sender;
    // Checks one byte, or, for offset -1, that the whole record is still zero. A failed check
    // returns only from the lambda: the test is marked as failed but carries on with the next
    // step.
    const auto storedAt = [&](int offset, int expected) {
        if (offset >= 0)
            QCOMPARE(int(RecordU8(o.Data, offset)), expected);
        else
            QVERIFY(std::all_of(o.Data.begin(), o.Data.end(), [](std::uint8_t b) { return b == 0; }));
    };
    m.ComboBoxCursor->setItemIndex(7);
    m.ComboBoxCursorChange(&sender);
    storedAt(cursorOffset, 7);
    // An index beyond the list selects nothing, which is stored as 255.
    m.ComboBoxCursor->setItemIndex(26);
    QCOMPARE(m.ComboBoxCursor->itemIndex(), -1);
    m.ComboBoxCursorChange(&sender);
    storedAt(cursorOffset, 255);
    // Clears the 255 just stored. For types without a scroll style the checks below expect an
    // all-zero record, and the cursor byte would make them fail.
    if (cursorOffset >= 0)
        SetRecordU8(o.Data, cursorOffset, 0);

    m.ComboBoxScrollStyle->setItemIndex(17);
    m.ComboBoxScrollStyleChange(&sender);
    storedAt(styleOffset, 17);
    // No selection is index -1, and its low byte is 255.
    m.ComboBoxScrollStyle->setItemIndex(-1);
    m.ComboBoxScrollStyleChange(&sender);
    storedAt(styleOffset, 255);
}

void PropertyPanelTest::cursorLabelFollowsTheCursorList_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("images");
    QTest::addColumn<bool>("shown");
    QTest::newRow("small scenery") << 1 << 4 << true;
    QTest::newRow("large scenery") << 2 << 4 << true;
    // Walls and path additions load the list but keep it hidden.
    QTest::newRow("wall") << 3 << 2 << false;
    QTest::newRow("path addition") << 6 << 8 << false;
    QTest::newRow("banner") << 4 << 8 << false;
}

void PropertyPanelTest::cursorLabelFollowsTheCursorList()
{
    QFETCH(int, type);
    QFETCH(int, images);
    QFETCH(bool, shown);
    EditorFixture f;
    TMainForm& m = f.form();
    // The label starts in the wrong state, so the rebuild must set it for each type.
    m.LabelCursor->setVisible(!shown);
    // Four views per frame: 8 images make 2 frames and 4 images make 1. The wall has only 2
    // images, where the division would give 0, so its single frame is passed directly.
    SetObject(m, type, 0, images, type == 3 ? 1 : images / 4);
    LoadObject(m);
    QCOMPARE(!m.ComboBoxCursor->isHidden(), shown);
    QCOMPARE(!m.LabelCursor->isHidden(), shown);
    for (platform::ScrollBar* bar : {m.ScrollBar0, m.ScrollBar1, m.ScrollBar2, m.ScrollBar3})
        QCOMPARE(bar->max(), m.SpinEditNumFrames->value() - 1);
}

void PropertyPanelTest::imageCountsFollowTypeAndSubType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("recordOffset"); // byte set to recordValue first, -1 none
    QTest::addColumn<int>("recordValue");
    QTest::addColumn<int>("images");
    QTest::newRow("shop, ride type 36") << 0 << 0 << 12 << 36 << 8;
    QTest::newRow("shop, ride type 48") << 0 << 0 << 12 << 48 << 8;
    QTest::newRow("shop, ride type 30") << 0 << 0 << 12 << 30 << 4;
    QTest::newRow("static ride") << 0 << 1 << -1 << 0 << 4;
    // Uses the counts set in the test: 3 frames with 4 views plus 5 animation frames with 2 views,
    // 12 + 10 = 22 images.
    QTest::newRow("ride sub type 2") << 0 << 2 << -1 << 0 << 3 * 4 + 5 * 2;
    QTest::newRow("ride sub type 3") << 0 << 3 << -1 << 0 << 3 * 4 + 5 * 2;
    QTest::newRow("ride sub type 4") << 0 << 4 << -1 << 0 << 4;
    // Indexed by sub type. Sub type 2 is written as 6 * 4 because it takes its frames from the
    // frame-count field, which the test sets to 6, and not from the object's NumFrames of 3.
    const int small[] = {4, 8, 6 * 4, 12, 20, 40, 116, 16, 0};
    for (int s = 0; s < 9; ++s)
        QTest::addRow("small scenery %d", s) << 1 << s << -1 << 0 << small[s];
    QTest::newRow("large scenery") << 2 << 5 << -1 << 0 << 4;
    // Only bit 0x08 of byte 7 may decide. 0xF7 has every bit but that one and still counts as
    // one-sided, with 2 images; 0x08 alone makes it 4.
    QTest::newRow("wall one-sided") << 3 << 0 << 7 << 0xF7 << 2;
    QTest::newRow("wall two-sided") << 3 << 0 << 7 << 0x08 << 4;
    QTest::newRow("wall glass") << 3 << 1 << -1 << 0 << 8;
    QTest::newRow("wall animated") << 3 << 2 << -1 << 0 << 32;
    QTest::newRow("door") << 3 << 3 << -1 << 0 << 36;
    QTest::newRow("wall sub type 4") << 3 << 4 << -1 << 0 << 4;
    QTest::newRow("banner") << 4 << 0 << -1 << 0 << 8;
    QTest::newRow("path 0") << 5 << 0 << -1 << 0 << 168;
    // Bit 0x01 of byte 11 adds 19 images: 168 becomes 187 here, and 146 becomes 165 for sub type
    // 1. The row with 0xFE shows that the other bits add nothing.
    QTest::newRow("path 0 with piers") << 5 << 0 << 11 << 0x01 << 187;
    QTest::newRow("path 1 with bit") << 5 << 1 << 11 << 0x01 << 165;
    QTest::newRow("path 1 without bit") << 5 << 1 << 11 << 0xFE << 146;
    QTest::newRow("path 2") << 5 << 2 << -1 << 0 << 0;
    QTest::newRow("lamp") << 6 << 0 << -1 << 0 << 8;
    QTest::newRow("litter bin") << 6 << 1 << -1 << 0 << 12;
    QTest::newRow("bench") << 6 << 2 << -1 << 0 << 8;
    QTest::newRow("fountain") << 6 << 3 << -1 << 0 << 4;
    QTest::newRow("scenery group") << 7 << 0 << -1 << 0 << 4;
    QTest::newRow("park entrance") << 8 << 0 << -1 << 0 << 8;
    QTest::newRow("water") << 9 << 0 << -1 << 0 << 4;
    QTest::newRow("scenario text") << 10 << 0 << -1 << 0 << 0;
    // A type above 10, the highest that RecordSizeOf knows, gets 4 images.
    QTest::newRow("type 13") << 13 << 0 << -1 << 0 << 4;
}

void PropertyPanelTest::imageCountsFollowTypeAndSubType()
{
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(int, recordOffset);
    QFETCH(int, recordValue);
    QFETCH(int, images);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 7, 0, 4);
    // The object itself stays type 7; the type and sub type under test are passed as arguments. 64
    // zero bytes cover the offsets used in the table, 7, 11 and 12, and leave every flag off
    // unless a row sets it.
    o.Data.assign(64, 0);
    if (recordOffset >= 0)
        SetRecordU8(o.Data, recordOffset, static_cast<std::uint8_t>(recordValue));
    o.NumFrames = 3;
    o.NumViews = 4;
    o.NumAnimFrames = 5;
    o.NumAnimViews = 2;
    // The field's 6 differs from the object's 3 frames, so the result shows which of the two was
    // used. The maximum goes first so that 6 lies within it.
    m.SpinEditNumFrames->setMaxValue(33);
    m.SpinEditNumFrames->setValue(6);
    QCOMPARE(m.CalculateNumImages(type, subType), images);
}

// An animated small scenery object whose frame count the user changes.
void PropertyPanelTest::frameCountGrowsAndShrinksTheImages()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 2, 8, 2);
    LoadObject(m);
    // A copy, not a reference, so that it still holds the old entry when the image table is
    // changed below.
    const sprites::TImageEntry fifth = o.Images[5];
    m.SpinEditNumFrames->setValue(4);
    // 4 frames with 4 views make 16 images. Entries 0 to 7 come from SetObject and must be kept; 8
    // to 15 are new and must be 1 x 1 dummies.
    QCOMPARE(o.NumImages, 16);
    for (int i = 8; i < 16; ++i)
        QVERIFY2(paneltest::Dummy(o, i), qPrintable(QString::number(i)));
    QVERIFY(o.Images[5] == fifth);
    for (platform::ScrollBar* bar : {m.ScrollBar0, m.ScrollBar1, m.ScrollBar2, m.ScrollBar3})
        QCOMPARE(bar->max(), 3);
    QVERIFY(m.SpeedButtonAnimate->isEnabled());

    // Fewer frames: the count shrinks, the entries beyond it stay.
    o.Images[9].Width = 7;
    m.SpinEditNumFrames->setValue(2);
    QCOMPARE(o.NumImages, 8);
    QCOMPARE(o.Images[9].Width, std::int16_t(7));
    QCOMPARE(m.ScrollBar0->max(), 1);
    // The animate button is off with 2 frames and on with 3 or 4, so the change from 2 to 3 below
    // must enable it again.
    QVERIFY(!m.SpeedButtonAnimate->isEnabled());
    m.SpinEditNumFrames->setValue(3);
    QVERIFY(m.SpeedButtonAnimate->isEnabled());
}

void PropertyPanelTest::copyLanguagesFillsEveryRow_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("one table") << 1;
    QTest::newRow("three tables") << 10;
}

void PropertyPanelTest::copyLanguagesFillsEveryRow()
{
    QFETCH(int, type);
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, type, 0, 4);
    // In each grid, column 0 names the language and column 1 holds its text. Every cell gets its
    // own text, so a copy from the wrong row or grid shows up.
    platform::StringGrid* const grids[] = {m.StringGrid1, m.StringGrid2, m.StringGrid3};
    for (int g = 0; g < 3; ++g) {
        for (int r = 0; r < 12; ++r) {
            grids[g]->setCells(0, r, QStringLiteral("language %1").arg(r));
            grids[g]->setCells(1, r, QStringLiteral("grid %1 row %2").arg(g).arg(r));
        }
    }
    // A marker in the model that shows whether the button writes to the string tables.
    o.StringTables[0].Text = "kept";
    // Row 3 is the source that the button copies to the other rows.
    m.RadioGroupLanguages->setItemIndex(3);
    m.ButtonCopyLanguagesClick(m.ButtonCopyLanguages);
    for (int g = 0; g < 3; ++g) {
        // With a single table only the first grid is filled from row 3. The other two must keep
        // their own rows, and the language names in column 0 stay in all grids.
        const bool copied = g == 0 || o.NumStringTables > 1;
        for (int r = 0; r < 12; ++r) {
            QCOMPARE(grids[g]->cells(0, r), QStringLiteral("language %1").arg(r));
            QCOMPARE(grids[g]->cells(1, r), QStringLiteral("grid %1 row %2").arg(g).arg(copied ? 3 : r));
        }
    }
    // The tables change only when the object is saved.
    QCOMPARE(o.StringTables[0].Text, std::string("kept"));
}

void PropertyPanelTest::protectedInvertsTheColourLocks()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // Checks boxes 0, 3, 6 and so on up to 18, 7 of the 19. With a mixed pattern, a button that
    // merely set or cleared all of them would fail.
    for (int i = 0; i < 19; ++i)
        m.LockCheckBoxes[i]->setChecked(i % 3 == 0);
    m.SpeedButtonProtectedClick(m.SpeedButtonProtected);
    for (int i = 0; i < 19; ++i)
        QCOMPARE(m.LockCheckBoxes[i]->checked(), i % 3 != 0);
}

void PropertyPanelTest::specialInfoShowsTheShownImageAndTheSevenAfterIt()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = SetObject(m, 1, 7, 16, 16);
    // Fills the whole image table, not just the object's 16 images, because the columns can reach
    // past them. Each value depends on the index and the field: image 5 has height 6, width 10, y
    // offset -5 and x offset -95. A text therefore tells which image and which field it came from.
    for (int i = 0; i < objfiles::MaxImages; ++i) {
        o.Images[i].Height = static_cast<std::int16_t>(i + 1);
        o.Images[i].Width = static_cast<std::int16_t>(2 * i);
        o.Images[i].YOffset = static_cast<std::int16_t>(-i);
        o.Images[i].XOffset = static_cast<std::int16_t>(i - 100);
    }
    // One row per shown image, with its height, width, y offset and x offset in that order.
    // check() relies on this order.
    const QLineEdit* const edits[8][4] = {
        {m.Edit00, m.Edit01, m.Edit02, m.Edit03}, {m.Edit10, m.Edit11, m.Edit12, m.Edit13},
        {m.Edit20, m.Edit21, m.Edit22, m.Edit23}, {m.Edit30, m.Edit31, m.Edit32, m.Edit33},
        {m.Edit40, m.Edit41, m.Edit42, m.Edit43}, {m.Edit50, m.Edit51, m.Edit52, m.Edit53},
        {m.Edit60, m.Edit61, m.Edit62, m.Edit63}, {m.Edit70, m.Edit71, m.Edit72, m.Edit73}};
    // Works out the first index anew on each call, from view 0 and the current position of the
    // bar, so the same check serves both positions.
    const auto check = [&] {
        const int first = m.CalculateIndex(0, m.ScrollBar0->position());
        for (int k = 0; k < 8; ++k) {
            const int i = first + k;
            const bool inTable = i >= 0 && i < objfiles::MaxImages;
            QCOMPARE(edits[k][0]->text(), inTable ? QString::number(i + 1) : QString());
            QCOMPARE(edits[k][1]->text(), inTable ? QString::number(2 * i) : QString());
            QCOMPARE(edits[k][2]->text(), inTable ? QString::number(-i) : QString());
            QCOMPARE(edits[k][3]->text(), inTable ? QString::number(i - 100) : QString());
        }
    };
    // Widens the bar's range far beyond the object's 16 frames, so that position 252 can be set
    // below.
    m.ScrollBar0->setParams(0, 255, 0);
    m.SpecialInfo();
    check();
    // Near the end of the image table the columns beyond it stay empty.
    m.ScrollBar0->setPosition(252);
    // This time the refresh comes through the button's handler instead of a direct call to
    // SpecialInfo.
    m.Button1Click(m.Button1);
    check();
}

void PropertyPanelTest::debugMenuItemsToggleTheirPanels()
{
    EditorFixture f;
    TMainForm& m = f.form();
    const std::pair<QAction*, QWidget*> items[] = {{m.MenuItemType1HiddenFlags1, m.GroupBoxType1HiddenFlags},
                                                   {m.MenuItemSprxoffsets, m.PanelDAToffsets}};
    // Triggers each item twice, once to show its panel and once to hide it. The check mark must
    // agree with the panel after both.
    for (const auto& [action, panel] : items) {
        QVERIFY(panel->isHidden());
        action->trigger();
        QVERIFY(m.Item(action)->checked());
        QVERIFY(!panel->isHidden());
        action->trigger();
        QVERIFY(!m.Item(action)->checked());
        QVERIFY(panel->isHidden());
    }
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// declared in this .cpp, so the moc code has to be included here, after the declaration, or the
// test would not link.
QTEST_MAIN(PropertyPanelTest)
#include "PropertyPanelTest.moc"
