#include "EditorFixture.h"

#include "objfiles/DatObject.h"
#include "tests/fixtures/ObjectDataBuilder.h"

#include <QLineEdit>
#include <QTest>

// The property panel of shops and static rides: shop types and items, ride
// core, menu categories, capacity, ratings and remap colours, loaded from
// objects read as the open command reads them and saved by the type's block
// of the save command.

using objfiles::RecordU32;
using objfiles::RecordU8;
using objtest::ObjectDataBuilder;

namespace {

// Record byte 12 holds the ride type, and bytes 448 and 449 the two shop items, where 255 means
// none. Callers chain further RecordByte calls on the result to replace these defaults before
// loading.
ObjectDataBuilder Ride(int rideType)
{
    ObjectDataBuilder b(0);
    b.RecordByte(12, static_cast<std::uint8_t>(rideType)).RecordByte(13, 255).RecordByte(14, 255);
    b.RecordByte(448, 255).RecordByte(449, 255); // a shop selling nothing
    b.VariableData({0, 0, 0, 0, 0});
    // Ride types 36 and 48 are the two shops expected to show two frames, and they get two images
    // more than the others.
    b.TaggedImages(rideType == 36 || rideType == 48 ? 9 : 7); // with the previews
    return b;
}

// Reads into the object the form already holds, so DATObject must not be null; the fixture's
// start-up has created one. The panel is not rebuilt here: callers do that next, before they look
// at any control.
void Load(TMainForm& m, const ObjectDataBuilder& b)
{
    platform::MemoryStream stream = b.Stream();
    m.DATObject->LoadFromStream(stream, 0);
}

// What the panel rebuild hides before the type's part runs.
void HideTypeControls(TMainForm& m)
{
    // The controls are of different classes, and a braced list in a range-for needs one element
    // type, hence the casts to QWidget*.
    for (QWidget* control : {static_cast<QWidget*>(m.CheckBoxRemap1), static_cast<QWidget*>(m.CheckBoxRemap2),
                             static_cast<QWidget*>(m.SpeedButtonRemap1Replace),
                             static_cast<QWidget*>(m.SpeedButtonRemap2Replace), static_cast<QWidget*>(m.PanelPreview)})
        control->hide();
}

// The stream is dropped on return. What the tests need is the side effect: the save carries the
// control values into DATObject->Data.
void Save(TMainForm& m)
{
    platform::MemoryStream stream;
    m.SaveType0Properties(stream);
}

// Lists the codes behind the entries, in list order. Comparing codes checks the contents of a list
// without depending on the item names.
QList<int> Codes(const platform::ComboBox* list)
{
    QList<int> codes;
    for (int i = 0; i < list->count(); ++i)
        codes << list->itemCode(i);
    return codes;
}

} // namespace

class RidePanelTest : public QObject {
    Q_OBJECT
private slots:
    void shopTypeSetsRideTypeClearanceFramesAndCategories();
    void shopItemsSelectTheirCategory_data();
    void shopItemsSelectTheirCategory();
    void choosingRestroomResetsBothItemsToNone();
    void categoryChangeRebuildsTheItemList();
    void souvenirFlag_data();
    void souvenirFlag();
    void souvenirMapOneFollowsTheFlag_data();
    void souvenirMapOneFollowsTheFlag();

    void ratingsShowTheModifiers();
    void savingARatingKeepsAnUnmovedBar_data();
    void savingARatingKeepsAnUnmovedBar();
    void ratingBarsFollowAnotherRideType();
    void capacity_data();
    void capacity();
    void menuCategories_data();
    void menuCategories();
    void remapBoxesByRideType_data();
    void remapBoxesByRideType();
    void remapBitOfARideWithoutRemapColours_data();
    void remapBitOfARideWithoutRemapColours();
    void rideCoreWritesTheRideType();
    void newRideShowsItsOneFrame_data();
    void newRideShowsItsOneFrame();
};

void RidePanelTest::shopTypeSetsRideTypeClearanceFramesAndCategories()
{
    struct Case {
        // entry is the expected position in the shop type list and category the one that choosing
        // this type selects for both items. Ride type 36, for example, is entry 4 with clearance
        // 4, category 0 and two frames.
        int rideType, entry, clearance, category, frames;
        bool remap1;
    } cases[] = {
        {28, 0, 8, 1, 1, false}, {30, 1, 8, 2, 1, false}, {32, 2, 8, 3, 1, true}, {35, 3, 6, 3, 1, false},
        {36, 4, 4, 0, 2, false}, {45, 5, 4, 0, 1, false}, {48, 6, 6, 0, 2, false},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the controls of one shop type from deciding the result
        // of the next.
        EditorFixture f;
        TMainForm& m = f.form();
        m.CheckBoxRemap1->setChecked(true); // from an earlier object
        HideTypeControls(m);
        Load(m, Ride(c.rideType));
        m.UpdateType0Interface();
        // The cases run in a plain loop without data rows, so the ride type is passed as the
        // message that identifies a failing case.
        const QByteArray name = QByteArray::number(c.rideType);
        QVERIFY2(m.ComboBoxShopType->itemIndex() == c.entry, name);
        QVERIFY2(RecordU8(m.DATObject->Data, 12) == c.rideType, name);
        QVERIFY2(m.SpinEditClearance->value() == c.clearance, name);
        // The frame count of a shop follows from its type, so the field shows it but is disabled.
        // The lock button is enabled and pressed exactly when there are two frames.
        QVERIFY2(m.SpinEditNumFrames->value() == c.frames && !m.SpinEditNumFrames->isEnabled(), name);
        QVERIFY2(m.SpeedButtonLock->isEnabled() == (c.frames == 2), name);
        QVERIFY2(m.SpeedButtonLock->down() == (c.frames == 2), name);
        // "Map 1" is only for souvenirs, and where it cannot be used it is unchecked.
        QVERIFY2(m.CheckBoxRemap1->isEnabled() == c.remap1, name);
        QVERIFY2(m.CheckBoxRemap1->checked() == c.remap1, name);
        // isHidden() is tested rather than isVisible() because the form is not shown here: a child
        // of an unshown window is never visible, but it is hidden only if that was asked for.
        QVERIFY2(!m.CheckBoxRemap1->isHidden() && !m.ComboBoxShopType->isHidden(), name);
        QVERIFY2(m.SpinEditBuildCost->isHidden(), name);
        QVERIFY2(!m.PageControlText->tabSheetVisible(m.TabSheetObjectCapacity), name);
        QVERIFY2(m.PanelPreview->isHidden(), name);
        // Loading selected the categories of the stored items; choosing the
        // type selects the type's category for both.
        QVERIFY2(m.ComboBoxShopItemCategory1->itemIndex() == 0, name);
        QObject sender;
        // The handler is called with a plain QObject as its sender, standing for a change made by
        // the user.
        m.ComboBoxShopTypeChange(&sender);
        QVERIFY2(m.ComboBoxShopItemCategory1->itemIndex() == c.category, name);
        QVERIFY2(m.ComboBoxShopItemCategory2->itemIndex() == c.category, name);
        QVERIFY2(m.ComboBoxShopItem1->itemIndex() == 0 && m.ComboBoxShopItem2->itemIndex() == 0, name);
    }
}

void RidePanelTest::shopItemsSelectTheirCategory_data()
{
    QTest::addColumn<int>("rideType");
    QTest::addColumn<int>("item1");
    QTest::addColumn<int>("item2");
    QTest::addColumn<int>("category1");
    QTest::addColumn<int>("entry1");
    QTest::addColumn<int>("category2");
    QTest::addColumn<int>("entry2");
    QTest::addColumn<int>("saved1");
    QTest::addColumn<int>("saved2");
    // Items 7 and 52 are entries 1 and 19 of category 1, and both codes come back from the save
    // unchanged.
    QTest::newRow("food") << 28 << 7 << 52 << 1 << 1 << 1 << 19 << 7 << 52;
    // A stall of one type may hold items of other categories. Item 39 selects category 3, entry 6,
    // and item 5 selects category 2, entry 0, whatever the ride type's own category is.
    QTest::newRow("items of other categories") << 28 << 39 << 5 << 3 << 6 << 2 << 0 << 39 << 5;
    // Codes 3 and 200 belong to no category list, so the panel shows none for them and the save
    // replaces them with 255.
    QTest::newRow("items in no list") << 30 << 3 << 200 << 0 << 0 << 0 << 0 << 255 << 255;
    QTest::newRow("none") << 32 << 255 << 255 << 0 << 0 << 0 << 0 << 255 << 255;
}

void RidePanelTest::shopItemsSelectTheirCategory()
{
    QFETCH(int, rideType);
    QFETCH(int, item1);
    QFETCH(int, item2);
    QFETCH(int, category1);
    QFETCH(int, entry1);
    QFETCH(int, category2);
    QFETCH(int, entry2);
    QFETCH(int, saved1);
    QFETCH(int, saved2);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = Ride(rideType);
    b.RecordByte(448, static_cast<std::uint8_t>(item1)).RecordByte(449, static_cast<std::uint8_t>(item2));
    Load(m, b);
    m.UpdateType0Interface();
    QCOMPARE(m.ComboBoxShopItemCategory1->itemIndex(), category1);
    QCOMPARE(m.ComboBoxShopItem1->itemIndex(), entry1);
    QCOMPARE(m.ComboBoxShopItemCategory2->itemIndex(), category2);
    QCOMPARE(m.ComboBoxShopItem2->itemIndex(), entry2);
    // ShopItemNames is indexed by item code except for none: its code is 255 but its text stands
    // at index 53, so that case needs a check of its own.
    if (saved1 == 255)
        QCOMPARE(m.ComboBoxShopItem1->currentText(), m.ShopItemNames[53]); // "None"
    else
        QCOMPARE(m.ComboBoxShopItem1->currentText(), m.ShopItemNames[static_cast<std::size_t>(saved1)]);
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 448)), saved1);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 449)), saved2);
}

void RidePanelTest::choosingRestroomResetsBothItemsToNone()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = Ride(28);
    // Two real items are stored first, so that the 255 found after the save must come from the
    // change of type.
    b.RecordByte(448, 7).RecordByte(449, 8);
    Load(m, b);
    m.UpdateType0Interface();

    QObject sender;
    // Entry 4 is ride type 36. Its category holds the single code 255, so both item lists shrink
    // to that one entry and the stored 7 and 8 are given up.
    m.ComboBoxShopType->setItemIndex(4);
    m.ComboBoxShopTypeChange(&sender);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 12)), 36);
    QCOMPARE(m.SpinEditNumFrames->value(), 2);
    QVERIFY(m.SpeedButtonLock->down() && m.SpeedButtonLock->isEnabled());
    for (platform::ComboBox* items : {m.ComboBoxShopItem1, m.ComboBoxShopItem2}) {
        QCOMPARE(Codes(items), QList<int>{255});
        QCOMPARE(items->itemIndex(), 0);
    }
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 448)), 255);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 449)), 255);

    // And back to one frame: the lock is released and disabled.
    m.ComboBoxShopType->setItemIndex(1);
    // Entry 1 is ride type 30, which selects category 2 for both items. This also shows that the
    // lists fill again after having held none alone.
    m.ComboBoxShopTypeChange(&sender);
    QCOMPARE(m.SpinEditNumFrames->value(), 1);
    QVERIFY(!m.SpeedButtonLock->down() && !m.SpeedButtonLock->isEnabled());
    QCOMPARE(m.ComboBoxShopItem2->itemCode(0), 5); // the first drink
}

void RidePanelTest::categoryChangeRebuildsTheItemList()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = Ride(28);
    // Item 6 is the first entry of its category, which lets the check on the second list below
    // read code 0 and expect 6.
    b.RecordByte(449, 6);
    Load(m, b);
    m.UpdateType0Interface();
    QObject sender;
    m.ComboBoxShopItemCategory1->setItemIndex(2);
    m.ComboBoxShopItemCategory1Change(&sender);
    // The whole code list is compared, so a leftover entry from the previous category would fail
    // as well as a missing one.
    QCOMPARE(Codes(m.ComboBoxShopItem1), (QList<int>{5, 22, 25, 36, 37, 44, 45, 46}));
    QCOMPARE(m.ComboBoxShopItem1->itemIndex(), 0);
    QCOMPARE(m.ComboBoxShopItem2->itemCode(0), 6); // the other list is left alone
    // A category list without a selection takes "none".
    m.ComboBoxShopItemCategory2->setItemIndex(-1);
    // Index -1 means no selection. The handler must turn it into category 0 before it rebuilds the
    // items, since there is no list that belongs to -1.
    m.ComboBoxShopItemCategory2Change(&sender);
    QCOMPARE(m.ComboBoxShopItemCategory2->itemIndex(), 0);
    QCOMPARE(Codes(m.ComboBoxShopItem2), QList<int>{255});
}

void RidePanelTest::souvenirFlag_data()
{
    QTest::addColumn<int>("rideType");
    QTest::addColumn<int>("item1");
    QTest::addColumn<int>("item2");
    QTest::addColumn<bool>("remap1");
    QTest::addColumn<bool>("flag");
    // The flag is kept for ride type 32 when neither item is 18 and Map 1 is unchecked. Every row
    // starts with the flag stored, so the rows that expect false show that the save clears it.
    QTest::newRow("map and sunglasses") << 32 << 2 << 39 << false << true;
    QTest::newRow("hat first") << 32 << 18 << 39 << false << false;
    QTest::newRow("hat second") << 32 << 2 << 18 << false << false;
    QTest::newRow("with Map 1") << 32 << 2 << 39 << true << false;
    QTest::newRow("food stall") << 28 << 6 << 7 << false << false;
}

void RidePanelTest::souvenirFlag()
{
    QFETCH(int, rideType);
    QFETCH(int, item1);
    QFETCH(int, item2);
    QFETCH(bool, remap1);
    QFETCH(bool, flag);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = Ride(rideType);
    // Bit 0x80000 stored, and another flag that must survive.
    b.RecordByte(8, 0x01).RecordByte(10, 0x08);
    b.RecordByte(448, static_cast<std::uint8_t>(item1)).RecordByte(449, static_cast<std::uint8_t>(item2));
    Load(m, b);
    m.UpdateType0Interface();
    // Set after the rebuild, because the rebuild may change this box itself: for a food stall it
    // unchecks it.
    m.CheckBoxRemap1->setChecked(remap1);
    Save(m);
    // The four bytes are read as one little-endian number, so 0x08 in byte 10 is 0x80000. The 0x01
    // in byte 8 must remain whether or not the other flag is cleared.
    QCOMPARE(RecordU32(m.DATObject->Data, 8), std::uint32_t(0x01) | (flag ? 0x80000u : 0u));
}

void RidePanelTest::souvenirMapOneFollowsTheFlag_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("checkedBefore"); // as the object before left the box
    QTest::newRow("flag set, box checked before") << true << true;
    QTest::newRow("flag set, box clear before") << true << false;
    QTest::newRow("flag clear, box checked before") << false << true;
    QTest::newRow("flag clear, box clear before") << false << false;
}

// A souvenir stall selling no remappable item shows "Map 1" as its flag
// says, so that saving it unchanged writes the flag back, whatever object
// was shown before.
void RidePanelTest::souvenirMapOneFollowsTheFlag()
{
    QFETCH(bool, flag);
    QFETCH(bool, checkedBefore);
    EditorFixture f;
    TMainForm& m = f.form();
    m.CheckBoxRemap1->setChecked(checkedBefore);
    ObjectDataBuilder b = Ride(32);
    b.RecordByte(10, flag ? 0x08 : 0).RecordByte(448, 2).RecordByte(449, 39);
    Load(m, b);
    m.UpdateType0Interface();
    QCOMPARE(m.CheckBoxRemap1->checked(), !flag);
    Save(m);
    QCOMPARE(RecordU32(m.DATObject->Data, 8) & 0x80000u, flag ? 0x80000u : 0u);
}

void RidePanelTest::ratingsShowTheModifiers()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = Ride(39);
    // Bytes 434, 435 and 436 hold the excitement, intensity and nausea modifiers.
    b.RecordByte(434, 10).RecordByte(435, 0).RecordByte(436, 100);
    Load(m, b);
    m.UpdateType0Interface();
    // The bar counts in hundredths and starts at the ride type's base rating: 350 is 3.50.
    // Modifier 10 raises it by 27 to 377, shown as 3.77, while modifier 0 leaves intensity at its
    // base of 240.
    QCOMPARE(m.ScrollBarExcitement->min(), 350);
    QCOMPARE(m.ScrollBarExcitement->max(), 554);
    QCOMPARE(m.ScrollBarExcitement->position(), 377);
    QCOMPARE(m.EditExcitement->text(), QStringLiteral("3.77"));
    QCOMPARE(m.ScrollBarIntensity->position(), 240);
    QCOMPARE(m.EditIntensity->text(), QStringLiteral("2.40"));
    // Modifier 100 lies beyond the bar: it stands at its end.
    QCOMPARE(m.ScrollBarNausea->max(), 221);
    QCOMPARE(m.ScrollBarNausea->position(), 221);
    QCOMPARE(m.EditNausea->text(), QStringLiteral("2.21"));
    QVERIFY(!m.ScrollBarExcitement->isHidden() && !m.ComboBoxRideCore->isHidden());
    QVERIFY(!m.PanelPreview->isHidden()); // a footprint of 3 x 3

    // Moving the bar must refresh the text at once, without a rebuild of the panel or a save.
    m.ScrollBarIntensity->setPosition(300);
    QCOMPARE(m.EditIntensity->text(), QStringLiteral("3.00"));
}

void RidePanelTest::savingARatingKeepsAnUnmovedBar_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("moves"); // positions the bar is moved to, in turn
    QTest::addColumn<int>("saved");
    // The cinema's excitement: base 3.50, a bar of 350-554; modifier 10
    // shows at 377, which on the bar stands for 9.
    QTest::newRow("10, unmoved") << 10 << QList<int>{} << 10;
    QTest::newRow("10, moved") << 10 << QList<int>{400} << 18;
    // One step below 377 counts as a move, so the modifier is worked out from the position and
    // becomes 9.
    QTest::newRow("10, moved down a step") << 10 << QList<int>{376} << 9;
    // Going to 400 and back to 377 saves 10, not the 9 that the position stands for. What counts
    // is where the bar ends up compared with where it was first shown, not whether it was touched.
    QTest::newRow("10, moved and back") << 10 << QList<int>{400, 377} << 10;
    QTest::newRow("0, unmoved") << 0 << QList<int>{} << 0;
    QTest::newRow("75, unmoved") << 75 << QList<int>{} << 75;
    // 100 shows at the bar's end; unmoved, the file keeps what it had.
    QTest::newRow("100, unmoved") << 100 << QList<int>{} << 100;
    // Once the bar is moved, its position replaces the stored value, even one beyond the bar's
    // range: 500 gives 55.
    QTest::newRow("100, moved") << 100 << QList<int>{500} << 55;
}

// The trip to the bar and back truncates twice: a bar the user left alone
// keeps the stored modifier, so that a save does not wear it down.
void RidePanelTest::savingARatingKeepsAnUnmovedBar()
{
    QFETCH(int, stored);
    QFETCH(QList<int>, moves);
    QFETCH(int, saved);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = Ride(39);
    b.RecordByte(434, static_cast<std::uint8_t>(stored));
    Load(m, b);
    m.UpdateType0Interface();
    for (int position : moves)
        m.ScrollBarExcitement->setPosition(position);
    // Three saves in a row must give the same byte. A modifier that was truncated again by each
    // save would drift downwards here.
    for (int save = 0; save < 3; ++save) {
        Save(m);
        QCOMPARE(int(RecordU8(m.DATObject->Data, 434)), saved);
    }
    // Reopened, it stays.
    Load(m, b.RecordByte(434, static_cast<std::uint8_t>(saved)));
    // The rebuild places the bar afresh from the saved modifier, so this covers the next round of
    // opening and saving as well.
    m.UpdateType0Interface();
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 434)), saved);
}

void RidePanelTest::ratingBarsFollowAnotherRideType()
{
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder circus = Ride(49);
    circus.RecordByte(436, 40);
    Load(m, circus);
    m.UpdateType0Interface();
    // The circus has a nausea base of 0, so every modifier would show as 0.00 and the range is a
    // single point. The position cannot give 40 back, which is why the save has to keep the stored
    // byte.
    QCOMPARE(m.ScrollBarNausea->min(), 0);
    QCOMPARE(m.ScrollBarNausea->max(), 0);
    QCOMPARE(m.EditNausea->text(), QStringLiteral("0.00"));
    // A bar that cannot move keeps the stored modifier.
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 436)), 40);

    // Another ride core rebuilds the bars on its base ratings, and the
    // stored modifiers go through them unchanged.
    ObjectDataBuilder cinema = Ride(39);
    // Three different modifiers, so that values swapped between the bars would show up in the
    // checks.
    cinema.RecordByte(434, 10).RecordByte(435, 33).RecordByte(436, 61);
    Load(m, cinema);
    m.UpdateType0Interface();
    QObject sender;
    m.ComboBoxRideCore->setItemIndex(2);
    // Entry 2 is ride type 71, whose excitement starts at 215 instead of the cinema's 350. The
    // handler moves the bars by rebuilding them, and that must not count as a move by the user.
    m.ComboBoxRideCoreChange(&sender);
    QCOMPARE(m.ScrollBarExcitement->min(), 215);
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 12)), 71);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 434)), 10);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 435)), 33);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 436)), 61);

    // Bars whose whole range moves up past the old maximum.
    Load(m, Ride(39));
    // The new minimum and maximum must both arrive whole. If a new limit were held against the old
    // range, the bar would end up with the wrong ends or the wrong position.
    m.UpdateType0Interface();
    QCOMPARE(m.ScrollBarIntensity->min(), 240);
    QCOMPARE(m.ScrollBarIntensity->max(), 380);
    QCOMPARE(m.ScrollBarIntensity->position(), 240);
    QCOMPARE(m.ScrollBarNausea->min(), 140);
    QCOMPARE(m.EditNausea->text(), QStringLiteral("1.40"));
    // And back down below the old minimum.
    Load(m, Ride(49));
    m.UpdateType0Interface();
    // Here the whole range of 30 to 47 lies below the former minimum of 240, the opposite case to
    // the one above.
    QCOMPARE(m.ScrollBarIntensity->min(), 30);
    QCOMPARE(m.ScrollBarIntensity->max(), 47);
    QCOMPARE(m.EditIntensity->text(), QStringLiteral("0.30"));
}

void RidePanelTest::capacity_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("saved");
    // The low seven bits are the capacity: 200 & 0x7F is 72, which the field limits to 32, and the
    // save then stores 32.
    QTest::newRow("200 masks to 72, held at 32") << 200 << 32 << 32;
    // Zero is shown as stored, but the save writes at least 1, so the byte changes without any
    // edit by the user.
    QTest::newRow("none saves as one") << 0 << 0 << 1;
    // 0x85 & 0x7F is 5. The high bit is not put back by the save.
    QTest::newRow("high bit dropped") << 0x85 << 5 << 5;
}

void RidePanelTest::capacity()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(int, saved);
    EditorFixture f;
    TMainForm& m = f.form();
    // 17 matches none of the expected values, so a rebuild that left the field alone would fail in
    // every row.
    m.SpinEditNumPassengers->setValue(17); // from an earlier object
    ObjectDataBuilder b = Ride(71);
    b.RecordByte(37, static_cast<std::uint8_t>(stored));
    Load(m, b);
    m.UpdateType0Interface();
    QCOMPARE(m.SpinEditNumPassengers->value(), shown);
    QVERIFY(!m.SpinEditNumPassengers->isHidden());
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 37)), saved);
}

void RidePanelTest::menuCategories_data()
{
    QTest::addColumn<int>("b446");
    QTest::addColumn<int>("b447");
    QTest::addColumn<int>("entry1");
    QTest::addColumn<int>("entry2");
    QTest::addColumn<int>("saved446");
    QTest::addColumn<int>("saved447");
    // The two bytes treat bad values differently: 7 in the first becomes entry 0 and is saved as
    // 0, while 255 in the second is entry 5, which stands for none and is saved as 255.
    QTest::newRow("out of range and none") << 7 << 255 << 0 << 5 << 0 << 255;
    QTest::newRow("thrill and gentle") << 3 << 1 << 3 << 1 << 3 << 1;
    // 6 is past the end of the second list, so it is taken as none and the save writes 255 in its
    // place.
    QTest::newRow("second beyond the list") << 4 << 6 << 4 << 5 << 4 << 255;
}

void RidePanelTest::menuCategories()
{
    QFETCH(int, b446);
    QFETCH(int, b447);
    QFETCH(int, entry1);
    QFETCH(int, entry2);
    QFETCH(int, saved446);
    QFETCH(int, saved447);
    EditorFixture f;
    TMainForm& m = f.form();
    ObjectDataBuilder b = Ride(49);
    b.RecordByte(446, static_cast<std::uint8_t>(b446)).RecordByte(447, static_cast<std::uint8_t>(b447));
    Load(m, b);
    m.UpdateType0Interface();
    QCOMPARE(m.ComboBoxRideCategory1->itemIndex(), entry1);
    QCOMPARE(m.ComboBoxRideCategory2->itemIndex(), entry2);
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 446)), saved446);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 447)), saved447);
}

void RidePanelTest::remapBoxesByRideType_data()
{
    QTest::addColumn<int>("rideType");
    QTest::addColumn<int>("b46");
    QTest::addColumn<bool>("remap1Enabled");
    QTest::addColumn<bool>("remap1Checked");
    QTest::addColumn<bool>("remap2Shown");
    QTest::addColumn<bool>("remap2Checked");
    QTest::addColumn<int>("saved46");
    // Bit 0x01 of byte 46 marks the second remap colour. Without it Map 2 stays hidden and
    // unchecked, and the 0x80 stored beside it must come through the save.
    QTest::newRow("cinema with one colour") << 39 << 0x80 << true << true << false << false << 0x80;
    QTest::newRow("circus with two colours") << 49 << 0x81 << true << true << true << true << 0x81;
    // The crooked house keeps the boxes as they were (Map 1 checked, Map 2
    // not), and its remap bit as stored.
    QTest::newRow("crooked house") << 71 << 0x01 << false << true << false << false << 0x01;
}

void RidePanelTest::remapBoxesByRideType()
{
    QFETCH(int, rideType);
    QFETCH(int, b46);
    QFETCH(bool, remap1Enabled);
    QFETCH(bool, remap1Checked);
    QFETCH(bool, remap2Shown);
    QFETCH(bool, remap2Checked);
    QFETCH(int, saved46);
    EditorFixture f;
    TMainForm& m = f.form();
    // Known states are set before the rebuild. The crooked house row relies on them, since it
    // expects both boxes to be left as they were.
    m.CheckBoxRemap1->setChecked(true);
    m.CheckBoxRemap2->setChecked(false);
    HideTypeControls(m);
    ObjectDataBuilder b = Ride(rideType);
    b.RecordByte(46, static_cast<std::uint8_t>(b46));
    Load(m, b);
    m.UpdateType0Interface();
    QCOMPARE(m.CheckBoxRemap1->isEnabled(), remap1Enabled);
    QCOMPARE(m.CheckBoxRemap1->checked(), remap1Checked);
    // Map 1 is shown exactly when it is enabled. HideTypeControls hid it beforehand, so being
    // visible again is the work of the rebuild.
    QCOMPARE(m.CheckBoxRemap1->isHidden(), !remap1Enabled);
    QCOMPARE(m.CheckBoxRemap2->isHidden(), !remap2Shown);
    QCOMPARE(m.SpeedButtonRemap2Replace->isHidden(), !remap2Shown);
    QCOMPARE(m.CheckBoxRemap2->checked(), remap2Checked);
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 46)), saved46);
}

void RidePanelTest::remapBitOfARideWithoutRemapColours_data()
{
    QTest::addColumn<int>("before46"); // of the cinema opened first
    QTest::addColumn<int>("stored46"); // of the crooked house opened next
    // The first row leaves Map 2 checked while the file lacks the bit; the second leaves it
    // unchecked while the file has it. A save that followed the box would get both wrong.
    QTest::newRow("after a ride with both colours, without the bit") << 0x01 << 0x00;
    QTest::newRow("after a ride with one colour, with the bit") << 0x00 << 0x81;
    QTest::newRow("after a ride with both colours, with the bit") << 0x01 << 0x01;
}

// A ride type without remap colours disables Map 1 and leaves both boxes as
// the ride before left them: the save keeps the bit the file has.
void RidePanelTest::remapBitOfARideWithoutRemapColours()
{
    QFETCH(int, before46);
    QFETCH(int, stored46);
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, Ride(39).RecordByte(46, static_cast<std::uint8_t>(before46)));
    // The full rebuild is used here rather than the type 0 part alone, so the hiding of controls
    // between two objects takes place without HideTypeControls.
    m.UpdateInterface();
    QCOMPARE(m.CheckBoxRemap2->checked(), (before46 & 0x01) != 0);
    Load(m, Ride(71).RecordByte(46, static_cast<std::uint8_t>(stored46)));
    m.UpdateInterface();
    QVERIFY(!m.CheckBoxRemap1->isEnabled());
    QVERIFY(m.CheckBoxRemap1->checked());
    // Confirms that the box still shows the earlier ride's state. Without that the final check on
    // byte 46 would prove nothing.
    QCOMPARE(m.CheckBoxRemap2->checked(), (before46 & 0x01) != 0);
    Save(m);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 46)), stored46);
}

void RidePanelTest::rideCoreWritesTheRideType()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Load(m, Ride(49));
    m.UpdateType0Interface();
    QCOMPARE(m.ComboBoxRideCore->count(), 3);
    // RideTypeNames is indexed by ride type, not by the position in the list: entry 2 carries the
    // name at index 71.
    QCOMPARE(m.ComboBoxRideCore->itemText(2), m.RideTypeNames[71]);
    QCOMPARE(m.ComboBoxRideCore->itemIndex(), 1);

    QObject sender;
    m.ComboBoxRideCore->setItemIndex(2);
    m.ComboBoxRideCoreChange(&sender);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 12)), 71);
    // Byte 37 is read without a Save in between, so the field's change handler must write it into
    // the record directly.
    m.SpinEditNumPassengers->setValue(20);
    QCOMPARE(int(RecordU8(m.DATObject->Data, 37)), 20); // stored at once

    // A ride type the list does not hold shows and becomes the circus.
    m.DATObject->Data[12] = 80;
    m.UpdateType0Interface();
    QCOMPARE(m.ComboBoxRideCore->itemIndex(), 1);
    // Rebuilding the panel is not read-only: an unlisted ride type is replaced in the record as
    // well as in the list, here 80 by 49.
    QCOMPARE(int(RecordU8(m.DATObject->Data, 12)), 49);
}

void RidePanelTest::newRideShowsItsOneFrame_data()
{
    QTest::addColumn<int>("subType"); // of the small scenery shown before
    QTest::newRow("after a fountain of 17 frames") << 4;
    QTest::newRow("after an animated object") << 2;
}

// The frame-count field belongs to the object shown: a flat ride has one
// frame, whatever the object before it left in the field.
void RidePanelTest::newRideShowsItsOneFrame()
{
    QFETCH(int, subType);
    EditorFixture f;
    TMainForm& m = f.form();
    m.ComboBoxType1SubType->setItemIndex(subType);
    // The handler sets the frame count for the chosen sub-type, giving the field a value above 1
    // for the new ride to replace.
    m.ComboBoxType1SubTypeChange(m.ComboBoxType1SubType);
    // Guards the premise of the test: if the field already stood at 1, the check after
    // CreateNewFile would pass without showing anything.
    QVERIFY(m.SpinEditNumFrames->value() > 1);
    m.CreateNewFile(16);
    QCOMPARE(m.SpinEditNumFrames->value(), 1);
    QVERIFY(!m.SpinEditNumFrames->isEnabled());
    // With one frame there is nothing to scroll to, so the bar's range must shrink to 0 along with
    // the field, and the lock must be released.
    QCOMPARE(m.ScrollBar0->max(), 0);
    QVERIFY(!m.SpeedButtonLock->down());
    QCOMPARE(m.DATObject->NumImages, 4);
}

// QTEST_MAIN supplies main() with an application object, which widgets need. The class with
// Q_OBJECT is defined in this source file, so the generated moc code has to be included after it.
QTEST_MAIN(RidePanelTest)
#include "test_window_ride_panel.moc"
