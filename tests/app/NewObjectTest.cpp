#include "EditorFixture.h"

#include "app/GetRowColDialog.h"
#include "app/GridWindow.h"
#include "app/NewObjectDialog.h"
#include "objfiles/Container.h"
#include "objfiles/DatObject.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "app/core/NewObjects.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

using platform::testing::clickButtonWithResult;
using platform::testing::onNextModal;

// The new command: File > New items, the New Object dialog and the size
// dialog of large scenery.
class NewObjectTest : public QObject {
    Q_OBJECT
private slots:
    void menuItemsCreateEveryEnabledKind_data();
    void menuItemsCreateEveryEnabledKind();
    void onlyTheEnabledKindsAreOffered();
    void captionsTakeTheTypeNamesInForce();
    void largeSceneryTakesItsSizeFromTheDialog();
    void sizeDialogAdmitsNoTilesAndAtMostSeven();
    void largeSceneryWithoutTiles_data();
    void largeSceneryWithoutTiles();
    void newObjectDialogOkAndCancel();
    void scenarioTextLeavesTheViewsAlone();
    void textsOfUnusedTablesStayTheGroupReferenceGoes();
    void framesAboveOnePressTheLockAndTheGridWindowCloses();
    void showsTheViewsOfTheNewObject();
};

namespace {

// Distinct type names show which entry a caption took.
void NameTheTypes(TMainForm& m)
{
    // A caption with [type11] can then only come from entry 11, whatever the language or wording
    // of the real names.
    for (std::size_t i = 0; i < m.ObjectTypeNames.size(); ++i)
        m.ObjectTypeNames[i] = QStringLiteral("type%1").arg(i);
}

// Answers the size dialog with rows and columns, then OK.
void AnswerSize(int rows, int cols)
{
    // Call this before the command that opens the dialog. The lambda runs later, after this
    // function has returned, so it takes rows and cols by value.
    onNextModal([rows, cols](QWidget* modal) {
        auto* dialog = qobject_cast<TFormGetRowCol*>(modal);
        QVERIFY(dialog);
        dialog->SpinEditRow->setValue(rows);
        dialog->SpinEditCol->setValue(cols);
        clickButtonWithResult(modal, platform::mrOk);
    });
}

// Clicks near the left edge at half height. A radio button reacts only around its indicator and
// caption, so a click in the centre, the default, can miss when the button is much wider than its
// text.
void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

} // namespace

void NewObjectTest::menuItemsCreateEveryEnabledKind_data()
{
    // Type and subType are what the new object must report, recordSize is the length of its Data
    // in bytes, and name is the index of the type name in the caption.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("recordSize");
    QTest::addColumn<int>("tables");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("name");
    QTest::newRow("shop") << "MenuItemShop" << 0 << 0 << 450 << 3 << 4 << 1 << 1 << 2 << 0;
    // The static ride shares type 0 with the shop and differs by sub type 1. Its caption takes
    // entry 11, while in the other rows the name index equals the type.
    QTest::newRow("ride static") << "MenuItemNonAnimated" << 0 << 1 << 450 << 3 << 4 << 3 << 3 << 0 << 11;
    QTest::newRow("small scenery") << "MenuItemSingleTileScenery" << 1 << 0 << 28 << 1 << 4 << 1 << 1 << 2 << 1;
    // The 2 by 2 tiles are the answer the test gives to the size dialog.
    QTest::newRow("large scenery") << "MenuItemLargeScenery" << 2 << 0 << 26 << 1 << 4 << 2 << 2 << 2 << 2;
    QTest::newRow("wall") << "MenuItemWallFence" << 3 << 0 << 14 << 1 << 2 << 1 << 1 << 2 << 3;
    QTest::newRow("banner") << "MenuItemBanner" << 4 << 0 << 12 << 1 << 8 << 1 << 1 << 2 << 4;
    QTest::newRow("path addition") << "MenuItemPathAddition" << 6 << 0 << 14 << 1 << 8 << 1 << 1 << 2 << 6;
    QTest::newRow("park entrance") << "MenuItemParkEntrance" << 8 << 0 << 8 << 1 << 8 << 1 << 3 << 2 << 8;
    QTest::newRow("scenario text") << "MenuItemScenarioDescription" << 10 << 0 << 8 << 3 << 0 << 1 << 1 << 2 << 10;
}

void NewObjectTest::menuItemsCreateEveryEnabledKind()
{
    QFETCH(QString, item);
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(int, recordSize);
    QFETCH(int, tables);
    QFETCH(int, images);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, reference);
    QFETCH(int, name);

    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTypes(m);
    m.DATStream->writeU8(1);
    m.VerticalReference = 3;
    if (type == 2)
        AnswerSize(2, 2);
    QAction* action = m.findChild<QAction*>(item);
    QVERIFY(action);
    action->trigger();

    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(platform::testing::pendingModalActions(), 0);
    const objfiles::TDATObject& o = *m.DATObject;
    QCOMPARE(o.ObjectType, type);
    QCOMPARE(o.SubType, subType);
    QCOMPARE(static_cast<int>(o.Data.size()), recordSize);
    QCOMPARE(o.NumStringTables, tables);
    QCOMPARE(o.NumImages, images);
    QCOMPARE(o.HasImages, images > 0);
    QCOMPARE(o.TileRows, rows);
    QCOMPARE(o.TileCols, cols);
    QCOMPARE(int(m.VerticalReference), reference);
    QCOMPARE(m.DATStream->size(), 0);
    QCOMPARE(m.caption(), QStringLiteral("Brindle: [type%1]").arg(name));
    // Filling the panel runs its handlers; the record keeps the kind's
    // defaults all the same.
    auto fresh = std::make_unique<objfiles::TDATObject>();
    app::InitNewObject(*fresh, static_cast<std::uint8_t>(type | subType << 4));
    QVERIFY(o.Data == fresh->Data);
    if (type == 0)
        QVERIFY(o.ExtraData.bytes() == fresh->ExtraData.bytes());
    for (int i = 0; i < images; ++i) {
        const sprites::TImageEntry& e = o.Images[static_cast<std::size_t>(i)];
        QCOMPARE(e.Flags, sprites::CompactedRows);
        QCOMPARE(e.Width, std::int16_t(1));
        QCOMPARE(e.Height, std::int16_t(1));
        QCOMPARE(e.XOffset, std::int16_t(0));
        QCOMPARE(e.YOffset, std::int16_t(0));
    }
    const int views = o.NumFrames > 0 ? o.NumViews : o.NumAnimViews;
    for (int v = 0; v < 4; ++v) {
        const TViewRecord& view = m.Views[static_cast<std::size_t>(v)];
        QCOMPARE(view.BitMap.width(), (rows + cols) * 32);
        if (images > 0 && v < views) {
            QVERIFY(view.Changed);
            QCOMPARE(view.ImageIndex, v);
            QCOMPARE(view.Frame, 0);
            QCOMPARE(view.ScrollBar->position(), 0);
        }
    }
    for (int r = 0; r < 12; ++r) {
        QCOMPARE(m.StringGrid1->cells(1, r), QStringLiteral(" "));
        if (tables > 1)
            QCOMPARE(m.StringGrid3->cells(1, r), QStringLiteral(" "));
    }
}

void NewObjectTest::onlyTheEnabledKindsAreOffered()
{
    EditorFixture f;
    TMainForm& m = f.form();
    const std::pair<QAction*, bool> items[] = {
        {m.MenuItemNonAnimated, true},       {m.MenuItemAnimated, false},  {m.MenuItemTower, false},
        {m.MenuItemTracked, false},          {m.MenuItemShop, true},       {m.MenuItemSingleTileScenery, true},
        {m.MenuItemLargeScenery, true},      {m.MenuItemWallFence, true},  {m.MenuItemBanner, true},
        {m.MenuItemPath, false},             {m.MenuItemPathAddition, true}, {m.MenuItemSceneryGroup, false},
        {m.MenuItemParkEntrance, true},      {m.MenuItemWater, false},     {m.MenuItemScenarioDescription, true},
    };
    for (const auto& [action, enabled] : items)
        QVERIFY2(action->isEnabled() == enabled, qPrintable(action->objectName()));
    // These two kinds are hidden besides being disabled.
    QVERIFY(!m.MenuItemSceneryGroup->isVisible());
    QVERIFY(!m.MenuItemWater->isVisible());
}

void NewObjectTest::captionsTakeTheTypeNamesInForce()
{
    // The names are left as the form has them here. Both commands run in one window, so the second
    // caption must replace the first.
    EditorFixture f;
    TMainForm& m = f.form();
    m.MenuItemShop->trigger();
    QCOMPARE(m.caption(), QStringLiteral("Brindle: [Shop]"));
    m.MenuItemNonAnimated->trigger();
    QCOMPARE(m.caption(), QStringLiteral("Brindle: [Ride-Static]"));
}

// Three rows and five columns: 15 tiles on a footprint of 5, views 256
// pixels wide, the grid cells of those tiles full.
void NewObjectTest::largeSceneryTakesItsSizeFromTheDialog()
{
    EditorFixture f;
    TMainForm& m = f.form();
    objfiles::TDATObject& o = *m.DATObject;
    // 0xEE marks the cells beforehand, so a cell that creation does not write can be told from one
    // that it fills.
    o.TileGrid.fill(0xEE);
    AnswerSize(3, 5);
    m.CreateNewFile(2);
    QCOMPARE(o.NumTiles, 15);
    // The footprint is the larger of rows and columns, max(3, 5) = 5, while the view width follows
    // their sum, (3 + 5) * 32 = 256.
    QCOMPARE(o.Footprint, 5);
    QCOMPARE(o.Clearance, 1);
    QVERIFY(o.UsesViewImages());
    for (const TViewRecord& view : m.Views)
        QCOMPARE(view.BitMap.width(), 256);
    for (int i = 0; i < 64; ++i) {
        // The 64 cells form 8 rows of 8, and the tiles start at row 1, column 1. With 3 by 5 tiles
        // the first full cell is 1 * 8 + 1 = 9 and the last 3 * 8 + 5 = 29; row 0 and column 0
        // keep the marker.
        const bool tile = i / 8 >= 1 && i / 8 <= 3 && i % 8 >= 1 && i % 8 <= 5;
        QCOMPARE(int(o.TileGrid[static_cast<std::size_t>(i)]), tile ? 15 : 0xEE);
    }

    // The dialog keeps its values, however it is closed.
    platform::testing::pressEscape();
    m.CreateNewFile(2);
    QCOMPARE(o.TileRows, 3);
    QCOMPARE(o.TileCols, 5);
}

void NewObjectTest::sizeDialogAdmitsNoTilesAndAtMostSeven()
{
    EditorFixture f;
    TMainForm& m = f.form();
    TFormGetRowCol& dialog = *f.editor().FormGetRowCol();
    // Zero is a permitted size, which is why objects without tiles have a test of their own below.
    QCOMPARE(dialog.SpinEditRow->minValue(), 0);
    QCOMPARE(dialog.SpinEditCol->minValue(), 0);
    QCOMPARE(dialog.SpinEditRow->maxValue(), 7);
    QCOMPARE(dialog.SpinEditCol->maxValue(), 7);
    QCOMPARE(dialog.SpinEditRow->value(), 2);
    QCOMPARE(dialog.SpinEditCol->value(), 2);

    // Typed numbers beyond the range, confirmed with Enter.
    onNextModal([](QWidget* modal) {
        // The text goes straight into the line edits, past setValue, so the range has to be
        // applied when the dialog closes: 9 becomes 7 and -1 becomes 0.
        auto* d = qobject_cast<TFormGetRowCol*>(modal);
        QVERIFY(d);
        d->SpinEditRow->lineEdit()->setText(QStringLiteral("9"));
        d->SpinEditCol->lineEdit()->setText(QStringLiteral("-1"));
        platform::testing::pressKey(modal, Qt::Key_Return);
    });
    m.CreateNewFile(2);
    QCOMPARE(m.DATObject->TileRows, 7);
    QCOMPARE(m.DATObject->TileCols, 0);
    // 7 rows of 0 columns make no tiles, yet the footprint is still max(7, 0) = 7.
    QCOMPARE(m.DATObject->NumTiles, 0);
    QCOMPARE(m.DATObject->Footprint, 7);
}

void NewObjectTest::largeSceneryWithoutTiles_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("no rows") << 0 << 3;
    QTest::newRow("no columns") << 2 << 0;
    QTest::newRow("neither") << 0 << 0;
}

// An object without tiles: its views are as wide as its rows and columns
// say, drawing on them harms nothing, and its file holds only the previews.
void NewObjectTest::largeSceneryWithoutTiles()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    EditorFixture f;
    TMainForm& m = f.form();
    // The window must be on screen for the mouse click on the paint box below.
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    AnswerSize(rows, cols);
    m.MenuItemLargeScenery->trigger();
    const objfiles::TDATObject& o = *m.DATObject;
    QCOMPARE(o.NumTiles, 0);
    // Without rows, 0 by 3 still has a footprint of 3 and views 96 pixels wide. With neither, both
    // are 0 and the view bitmaps have no columns at all.
    QCOMPARE(o.Footprint, std::max(rows, cols));
    QCOMPARE(o.NumImages, 4);
    for (const TViewRecord& view : m.Views)
        QCOMPARE(view.BitMap.width(), (rows + cols) * 32);

    // Clicking a view, zooming it and renewing the previews all work on the view bitmaps. For the
    // 0 by 0 object the point at x = 10 lies outside its bitmap.
    QTest::mouseClick(m.PaintBox0, Qt::LeftButton, {}, QPoint(10, 100));
    m.ZoomButton(0)->click();
    m.ButtonUpdatePreviewsClick(m.ButtonUpdatePreviews);
    f.save(f.path(QStringLiteral("NOTILES.DAT")));
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(m.caption(), QStringLiteral("Brindle [Large Scenery] - NOTILES.DAT"));

    platform::MemoryStream file{f.readFile(f.path(QStringLiteral("NOTILES.DAT")))};
    QVERIFY(file.size() > 21);
    // The stream must be decoded before LoadFromStream can read it. A separate object takes the
    // result, so the checks see the file and not the form's state.
    objfiles::DecodeDATStream(file);
    auto saved = std::make_unique<objfiles::TDATObject>();
    saved->LoadFromStream(file, 0);
    QCOMPARE(saved->ObjectType, 2);
    QCOMPARE(saved->NumTiles, 0);
    QCOMPARE(saved->NumImages, 4); // the four previews
}

void NewObjectTest::newObjectDialogOkAndCancel()
{
    // One dialog serves all the rounds below, so each starts with the choice that the round before
    // left.
    EditorFixture f;
    TMainForm& m = f.form();
    NameTheTypes(m);
    TFormNewObject& dialog = *f.editor().FormNewObject();
    QVERIFY(dialog.RadioButtonSmallScenery->isChecked());
    QVERIFY(!dialog.RadioButtonPath->isEnabled());
    QVERIFY(!dialog.ComboBox1->isEnabled());

    // Shop, OK.
    onNextModal([&dialog](QWidget* modal) {
        Click(dialog.RadioButtonShop);
        clickButtonWithResult(modal, platform::mrOk);
    });
    // FileNew returns only when the dialog has closed, so its effects can be checked directly
    // afterwards.
    m.FileNew(&m);
    QCOMPARE(m.DATObject->ObjectType, 0);
    QCOMPARE(platform::tagOf(&dialog), 0);

    // Banner, Cancel: nothing is created and the dialog shows the shop again.
    m.setCaption(QStringLiteral("unchanged"));
    // The caption set above is one that no command produces; finding it unchanged shows that
    // nothing was created.
    onNextModal([&dialog](QWidget* modal) {
        Click(dialog.RadioButtonBanner);
        clickButtonWithResult(modal, platform::mrCancel);
    });
    m.FileNew(&m);
    QCOMPARE(m.caption(), QStringLiteral("unchanged"));
    QCOMPARE(m.DATObject->ObjectType, 0);
    QVERIFY(dialog.RadioButtonShop->isChecked());

    // OK at once creates the kind shown.
    m.CreateNewFile(1);
    // Small scenery, type 1, was just created without the dialog. Type 0 after this round can
    // therefore only come from the shop that the dialog still shows.
    onNextModal([](QWidget* modal) { clickButtonWithResult(modal, platform::mrOk); });
    m.FileNew(&m);
    QCOMPARE(m.DATObject->ObjectType, 0);
    QCOMPARE(m.DATObject->SubType, 0);

    // Attraction selects the static flat ride; Escape creates nothing.
    onNextModal([&dialog](QWidget* modal) {
        Click(dialog.RadioButtonAttraction);
        clickButtonWithResult(modal, platform::mrOk);
    });
    m.FileNew(&m);
    QCOMPARE(m.DATObject->SubType, 1);
    QCOMPARE(m.caption(), QStringLiteral("Brindle: [type11]"));
    m.setCaption(QStringLiteral("unchanged"));
    platform::testing::pressEscape();
    m.FileNew(&m);
    QCOMPARE(m.caption(), QStringLiteral("unchanged"));
    QCOMPARE(platform::testing::pendingModalActions(), 0);
}

// A scenario text has no images: the views keep their pixels and marks.
void NewObjectTest::scenarioTextLeavesTheViewsAlone()
{
    EditorFixture f;
    TMainForm& m = f.form();
    TViewRecord& view = m.Views[1];
    // These values differ from what a kind with images would leave: view 1 would become changed
    // and show image 1.
    view.BitMap.setIndex(3, 3, 9);
    view.Changed = false;
    view.ImageIndex = 5;
    m.CreateNewFile(10);
    QCOMPARE(m.DATObject->NumImages, 0);
    QVERIFY(!m.DATObject->HasImages);
    QCOMPARE(int(view.BitMap.index(3, 3)), 9);
    QVERIFY(!view.Changed);
    QCOMPARE(view.ImageIndex, 5);
}

void NewObjectTest::textsOfUnusedTablesStayTheGroupReferenceGoes()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.StringGrid2->setCells(1, 4, QStringLiteral("description"));
    m.DATObject->GroupRef.Flags = 0x21;
    m.AnimSequence.set(0, 3);
    m.AnimStep = 7;
    m.CreateNewFile(1);
    QCOMPARE(m.StringGrid2->cells(1, 4), QStringLiteral("description"));
    // Saved, the new object must not join the group of the object before.
    QVERIFY(m.DATObject->GroupRef == objfiles::TDATHeader());
    QCOMPARE(m.ComboBoxOccupation->itemIndex(), 4);
    QVERIFY(m.AnimSequence == views::AnimSequence());
    QCOMPARE(m.AnimStep, 0);
    m.CreateNewFile(0);
    QCOMPARE(m.StringGrid2->cells(1, 4), QStringLiteral(" "));
}

void NewObjectTest::framesAboveOnePressTheLockAndTheGridWindowCloses()
{
    EditorFixture f;
    TMainForm& m = f.form();
    TFormGrid& grid = *f.editor().FormGrid();
    grid.show();
    m.SpeedButtonGridLayout->setDown(true);
    m.SpeedButtonLock->setDown(false);
    // The limit goes up first, so that the 2 set next cannot be cut to a lower maximum.
    m.SpinEditNumFrames->setMaxValue(8);
    m.SpinEditNumFrames->setValue(2); // a banner has two frames
    m.CreateNewFile(4);
    QVERIFY(!grid.isVisible());
    QVERIFY(m.SpeedButtonLock->down());
}

// Opening a wall or a path hides the views it does not have; a new object
// shows the views it has.
void NewObjectTest::showsTheViewsOfTheNewObject()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // As a wall leaves them.
    m.PaintBox2->hide();
    m.PaintBox3->hide();
    m.CreateNewFile(1);
    // The window itself is never shown here, so isVisible() would be false throughout;
    // isVisibleTo() asks only whether the paint box is hidden within its parent.
    for (const TViewRecord& view : m.Views)
        QVERIFY2(view.PaintBox->isVisibleTo(view.PaintBox->parentWidget()), qPrintable(view.PaintBox->objectName()));
}

// QTEST_MAIN supplies main(). The .moc include after it is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(NewObjectTest)
#include "NewObjectTest.moc"
