#include "EditorFixture.h"

#include "app/AboutBox.h"
#include "app/GetRowColDialog.h"
#include "app/NewObjectDialog.h"
#include "app/TextCatalogue.h"
#include "app/core/FileCommands.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <vector>

namespace {

// Selects the getter that Shown uses for a sample. Caption works out the control's class at run
// time; the other kinds each stand for one fixed class.
enum class Kind { Caption, Hint, ListEntry, RowName, SourceLanguage };

// One sampled text of the main window, in both languages.
struct Sample {
    // Held as QObject because menus, actions, labels, grids and tab sheets share no closer base;
    // Shown casts it back.
    QObject* control;
    // Must fit the control's real class, since the casts outside the Caption case are unchecked.
    Kind kind;
    // Both wordings are UTF-8 and go through QString::fromUtf8 before comparing, which the umlauts
    // need.
    const char* english;
    const char* german;
    // Entry or row number for ListEntry, RowName and SourceLanguage. Caption and Hint ignore it,
    // though a mismatch line still prints it, as 0.
    int index = 0;
};

using enum Kind;

// Texts sampled across the catalogue, the copies the switch makes, the
// type names of File > New, and controls that keep their designed English.
std::vector<Sample> Samples(TMainForm& m)
{
    // Built anew on each call because the pointers belong to the form passed in, and each test has
    // its own form. Where both wordings are equal, the sample checks that the switch leaves that
    // text as it is.
    return {
        {m.MenuItemFile, Caption, "File", "Datei"},
        {m.MenuItemFileOpen, Caption, "Open DAT...", "DAT Öffnen..."},
        {m.MenuItemFileSave, Caption, "Save", "Speichern"},
        {m.MenuItemFileExit, Caption, "Exit", "Beenden"},
        {m.MenuItemTransparentColor0, Caption, "\"0\"", "\"0\""},
        {m.MenuItemLanguage, Caption, "Language", "Sprache"},
        {m.MenuItemGerman, Caption, "German", "Deutsch"},
        {m.MenuItemBackGroundWhite, Caption, "White", "Weiß"},
        {m.EnableRemap1onimports, Caption, "Enable Remap 1 on image imports",
         "Ersetzende Farbe 1 bei Importen aktivieren"},
        {m.MenuItemHelpAbout, Caption, "About", "Über"},
        {m.PopUpImageEditPaste, Caption, "Paste", "Einfügen"},
        {m.AnimSequenceDelete, Caption, "Delete", "Löschen"},
        {m.SpeedButtonOpenFile2, Hint, "Open", "BMP Öffnen"},
        {m.SpeedButtonLock, Hint, "Lock all views to same frame", "In allen Ansichten selbe Animationssequenz zeigen"},
        {m.SpeedButtonRemap2Replace, Hint, "Replace with Remap Color 2", "Durch alternative Farbe #2 ersetzen"},
        {m.Shape3, Hint, "5 Pixel", "5 Pixel"},
        {m.PaintBoxRemap1, Hint, "Remap #1 palette", "Palette für alternative Farbe #1"},
        {m.SpeedButtonProtected, Caption, "Protected:", "Geschützt:"},
        {m.CheckBoxRemap3, Caption, "Map 3", "Alt Farbe 3"},
        {m.CheckBoxRemap3, Hint, "Make remappable color #3 available", "Alternative Farbe #3 aktivieren"},
        {m.LabelSW, Caption, "SW", "SW"},
        {m.LabelNE, Caption, "NE", "NO"},
        {m.LabelSE, Caption, "SE", "SO"},
        {m.EditCurrentFrame2, Hint, "Frame index for NE view", "Frame-Index für NO Ansicht"},
        {m.SpinButton5, Hint, "Left/Right", "links/rechts"},
        {m.ScrollBarZoom, Hint, "Adjust Zoom Factor (3 - 10)", "Zoomfaktor anpassen (3 - 10)"},
        {m.ButtonUpdatePreviews, Caption, "Update Previews", "Vorschau aktualisieren"},
        {m.LabelInterval, Caption, "Interval\n0 = continuous", "Intervall\n0 = durchgehend"},
        {m.TabSheetEdit, Caption, "Edit", "Bearbeiten"},
        {m.ButtonCopyLanguages, Caption, "Copy to All Other Languages", "Nach allen anderen Sprachen kopieren"},
        {m.LabelSubType, Caption, "SubType", "Objekttyp"},
        {m.LabelShopItemCategory2, Caption, "Item 2 Category", "Artikel 2 Kategorie"},
        {m.CheckBoxOffset, Caption, "Overlap", "Überlappend"},
        {m.CheckBoxPaintSupports, Hint, "This should only be set for objects which are \"support structures\"",
         "Sollte nur für Objekte benutzt werden, die als Stütze dienen"},
        {m.SpinEditRefund, Hint, "How much you get back when the object is bull dozed",
         "Wert des Objekts beim Abriss (bei einem negativen Wert kostet der Abriss Geld)"},
        {m.SpinEditScrollHeight, Hint, "Set the height of the object", "Höhe des Lauftextes"},
        // Lists of fixed order, by index.
        {m.ComboBoxCursor, ListEntry, "Up Down Arrow", "Pfeil hoch&runter", 3},
        {m.ComboBoxCursor, ListEntry, "Large Hand", "große Hand", 25},
        {m.ComboBoxScrollStyle, ListEntry, "Egyptian Banner", "Ägyptischer Banner", 11},
        {m.ComboBoxScrollStyle, ListEntry, "12: ?", "12: ?", 12},
        {m.ComboBoxScrollStyle, ListEntry, "Pennavale Entrance", "Pennavale Eingang", 36},
        {m.ComboBoxType1SubType, ListEntry, "1 View Anim", "einfache Anim", 7},
        {m.ComboBoxType3SubType, ListEntry, "Door", "Tür", 3},
        {m.ComboBoxType5SubType, ListEntry, "Poles", "Stangen", 1},
        {m.ComboBoxType6SubType, ListEntry, "Litter Bin", "Abfalleimer", 1},
        {m.ComboBoxOccupation, ListEntry, "Full Tile", "ganzes Feld", 4},
        {m.ComboBoxShopType, ListEntry, "First Aid", "Erste Hilfe", 6},
        {m.ComboBoxShopItemCategory1, ListEntry, "None", "Keiner", 0},
        {m.ComboBoxShopItemCategory2, ListEntry, "Souvenirs", "Andenken", 3},
        // Language rows, copied to the other grids and the source list.
        {m.StringGrid1, RowName, "British", "Britisch", 0},
        {m.StringGrid2, RowName, "Swedish", "Swedisch", 7},
        {m.StringGrid3, RowName, "Chinese", "Chinesisch", 10},
        {m.RadioGroupLanguages, SourceLanguage, "Portugese", "Portugiesisch", 11},
        // Copies of the first colour lock's and sub-type list's hints.
        {m.CheckBox2, Hint, "Prevent this color from being overdrawn", "verhindern, dass diese Farbe übermalt wird"},
        {m.CheckBox19, Hint, "Prevent this color from being overdrawn", "verhindern, dass diese Farbe übermalt wird"},
        {m.ComboBoxType3SubType, Hint, "Change the frame counts, etc. (CAUTION!)",
         "Framezahl etc. ändern (Vorsicht!)"},
        {m.ComboBoxType6SubType, Hint, "Change the frame counts, etc. (CAUTION!)",
         "Framezahl etc. ändern (Vorsicht!)"},
        // File > New from the type names, hidden items included.
        {m.MenuItemSingleTileScenery, Caption, "Small Scenery", "kleine Szenerie"},
        {m.MenuItemWallFence, Caption, "Wall/Fence", "Wand/Zaun"},
        {m.MenuItemSceneryGroup, Caption, "Scenery Group", "Szeneriegruppe"},
        {m.MenuItemScenarioDescription, Caption, "Scenario Text", "Szenariotext"},
        // Not in the catalogue: the designed English in both languages.
        {m.MenuItemShop, Caption, "Shop", "Shop"},
        {m.MenuItemAttraction, Caption, "Attraction", "Attraction"},
        {m.Open1, Caption, "Open BMP...", "Open BMP..."},
        {m.MenuItemSkewLeft, Caption, "Skew Left", "Skew Left"},
        {m.SpeedButtonRemap3Replace, Hint, "Replace with Remap Color 3", "Replace with Remap Color 3"},
        {m.Shape4, Hint, "9 pixel", "9 pixel"},
        {m.PaintBoxRemap3, Hint, "Remap #3 palette", "Remap #3 palette"},
        {m.LabelNumPassengers, Caption, "Capacity", "Capacity"},
        {m.CheckBoxCovered, Caption, "Covered", "Covered"},
        {m.ButtonAnimSequenceClear, Hint, "Erase the current sequence", "Erase the current sequence"},
        {m.StringGrid2, Hint, "Enter description to identify object within game.",
         "Enter description to identify object within game."},
        {m.RadioGroupLanguages, Caption, "Source Language", "Source Language"},
        {m.ComboBoxRideCategory2, ListEntry, "None", "None", 5},
    };
}

// What the control shows for the sample; menu items as the menu shows them.
QString Shown(TMainForm& m, const Sample& s)
{
    // Each case returns. Within Caption, qobject_cast gives null for a control of another class,
    // so the tests go on down the chain until one fits.
    switch (s.kind) {
    case Caption:
        if (auto* item = qobject_cast<platform::MenuItem*>(s.control))
            return item->action()->text();
        if (auto* action = qobject_cast<QAction*>(s.control))
            return action->text();
        // A QMenu has no text of its own as a menu entry; what the user sees is the text of its
        // menu action.
        if (auto* menu = qobject_cast<QMenu*>(s.control))
            return menu->menuAction()->text();
        if (auto* label = qobject_cast<QLabel*>(s.control))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(s.control))
            return button->text();
        if (auto* group = qobject_cast<platform::RadioGroup*>(s.control))
            return group->caption();
        // Whatever matched none of the classes above is taken for a tab sheet of PageControlText.
        // A Caption sample of a new control class needs its own branch before this line, or it
        // ends up here under an unchecked cast.
        return m.PageControlText->tabSheetCaption(static_cast<QWidget*>(s.control));
    case Hint:
        // Hints are read as tool tips of a widget, so a Hint sample must not name a menu item or
        // action.
        return static_cast<QWidget*>(s.control)->toolTip();
    case ListEntry:
        return static_cast<platform::ComboBox*>(s.control)->itemText(s.index);
    case RowName:
        // Column 0 holds the language names and the index is the row: index 7 is the row of
        // "Swedish".
        return static_cast<platform::StringGrid*>(s.control)->cells(0, s.index);
    case SourceLanguage:
        return static_cast<platform::RadioGroup*>(s.control)->itemText(s.index);
    }
    // Reached only for a value that is none of the enumerators.
    return {};
}

// Every sample that does not show its text, one line each.
QString Mismatches(TMainForm& m, bool german)
{
    // Collects instead of stopping at the first difference, so one failing run shows the full
    // extent of a broken switch.
    QStringList lines;
    for (const Sample& s : Samples(m)) {
        const QString expected = QString::fromUtf8(german ? s.german : s.english);
        const QString shown = Shown(m, s);
        // Had the German switch missed the file menu, the line would be the object name followed
        // by [0]: "File" instead of "Datei". The two texts go into one arg call, which fills both
        // places in a single pass; with separate calls a %4 inside the shown text would be taken
        // for a place marker.
        if (shown != expected)
            lines << QStringLiteral("%1[%2]: \"%3\" instead of \"%4\"")
                         .arg(s.control->objectName())
                         .arg(s.index)
                         .arg(shown, expected);
    }
    return lines.join('\n');
}

// Goes through the menu item's own action, so the connection from the item to the switch is tested
// as well as the switch itself.
void Choose(QAction* languageItem)
{
    languageItem->trigger();
}

} // namespace

// Qt Test runs each private slot as one test function. There is no init or cleanup slot, so a new
// test has to create its own EditorFixture as the others do.
class WindowStringsTest : public QObject {
    Q_OBJECT
private slots:
    void startsInEnglish();
    void switchesToGermanAndBack();
    void setsTheMessagesAndNameTables();
    void listsKeepTheirSelection();
    void shopItemListsAreRebuiltWithTheSameItems();
    void leavesTheWindowCaption();
    void captionsTheTextTabsByTheirTag();
    void anotherLanguageNumberRunsOnlyTheCommonPart();
    void aboutBoxShowsTheNotice();
    void newObjectDialogFollowsTheTypeNames();
    void sizeDialogIsTranslated();
};

// Chooses no language first, so this compares the texts as the form comes up, before any switch
// has set them.
void WindowStringsTest::startsInEnglish()
{
    EditorFixture f;
    TMainForm& m = f.form();
    QCOMPARE(m.CurrentLanguage, 0);
    // Both marks are looked at, because the current language is shown by exactly one of the two
    // items being checked.
    QVERIFY(TMainForm::Item(m.MenuItemEnglish)->checked());
    QVERIFY(!TMainForm::Item(m.MenuItemGerman)->checked());
    const QString wrong = Mismatches(m, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Runs the whole sample table in both directions. A text that has a German wording in the switch
// but no English one passes the first half and fails the second.
void WindowStringsTest::switchesToGermanAndBack()
{
    EditorFixture f;
    TMainForm& m = f.form();
    Choose(m.MenuItemGerman);
    QCOMPARE(m.CurrentLanguage, 1);
    QVERIFY(TMainForm::Item(m.MenuItemGerman)->checked());
    QVERIFY(!TMainForm::Item(m.MenuItemEnglish)->checked());
    QString wrong = Mismatches(m, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The switch must not have reported an error on the way; wrong texts alone would not reveal
    // that.
    QVERIFY(f.errors.isEmpty());

    // From here the English texts come from the switch and no longer from the state at start-up.
    Choose(m.MenuItemEnglish);
    QCOMPARE(m.CurrentLanguage, 0);
    QVERIFY(TMainForm::Item(m.MenuItemEnglish)->checked());
    QVERIFY(!TMainForm::Item(m.MenuItemGerman)->checked());
    wrong = Mismatches(m, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void WindowStringsTest::setsTheMessagesAndNameTables()
{
    EditorFixture f;
    TMainForm& m = f.form();
    const auto emptyNames = [](const auto& table) {
        return std::count_if(table.begin(), table.end(), [](const QString& name) { return name.isEmpty(); });
    };
    struct Expected {
        const QString* text;
        const char* english;
        const char* german;
    };
    const Expected expected[] = {
        {&m.MsgFileExists, " already exists.\nDo you want to replace it?", " existiert bereits.\nÜberschreiben?"},
        {&m.MsgFileExtension, "File extension must be \".dat\"", "Dateiendung muss \".dat\" sein"},
        {&m.MsgRideNotSupported, " This is a \"Ride\" object and cannot be handled by this version of the editor",
         " Dies ist eine Attraktion und kann mit dieser Version des Editors nicht bearbeitet werden"},
        {&m.MsgTypeNotSupported, " This file holds an object of type %1, a kind this version of the editor cannot handle",
         " Diese Datei enthält ein Objekt vom Typ %1, das diese Version des Editors nicht bearbeiten kann"},
        {&m.MsgCannotBeSaved, "This object opens, but it cannot be saved as it is:",
         "Dieses Objekt lässt sich öffnen, aber so nicht speichern:"},
        {&m.CaptionCapacity, "Capacity", "Kapazität"},
        {&m.CaptionTitle, "Title", "Titel"},
        {&m.ObjectTypeNames[2], "Large Scenery", "große Szenerie"},
        {&m.ObjectTypeNames[14], "Ride-Tracked", "Ride-Tracked"},
        {&m.ShopItemNames[36], "Hot Chocolate", "Heiße Schokolade"},
        {&m.ShopItemNames[53], "None", "nichts"},
        {&m.RideTypeNames[48], "Fisrt Aid", "Fisrt Aid"},
        {&m.RideTypeNames[90], "LIM", "LIM"},
    };
    for (const bool german : {false, true}) {
        if (german)
            Choose(m.MenuItemGerman);
        for (const Expected& e : expected)
            QCOMPARE(*e.text, QString::fromUtf8(german ? e.german : e.english));
        // Types 11-15 are refused with a text that names the type.
        for (int type = 11; type <= 15; ++type) {
            const QString refusal = RefusalText(m, app::OpenVerdict::Unknown, type);
            QVERIFY2(!refusal.trimmed().isEmpty(), qPrintable(QString::number(type)));
            QVERIFY2(refusal.contains(QStringLiteral(" %1,").arg(type)), qPrintable(refusal));
        }
        QCOMPARE(m.MsgSequenceDelete.count('\n'), 2);
        QCOMPARE(emptyNames(m.ShopItemNames), 18);
        QVERIFY(m.ShopItemNames[3].isEmpty() && m.ShopItemNames[51].isEmpty());
        QCOMPARE(emptyNames(m.RideTypeNames), 12);
        QVERIFY(m.RideTypeNames[29].isEmpty() && m.RideTypeNames[89].isEmpty());
        QCOMPARE(emptyNames(m.ObjectTypeNames), 0);
        QCOMPARE(m.MsgInitError, german ? QStringLiteral("Fehler bei der Initialisierung")
                                        : QStringLiteral("Error during interface initialization!\""));
    }
    // The English text, once the catalogue sets it after start-up.
    Choose(m.MenuItemEnglish);
    QCOMPARE(m.MsgInitError, QStringLiteral("Error occured during initialization"));
}

// Replacing entries would drop the selections; the switch keeps them, with
// the lists' lengths and orders, and touches no object through a handler.
void WindowStringsTest::listsKeepTheirSelection()
{
    EditorFixture f;
    TMainForm& m = f.form();
    struct Selection {
        // The expected state after the switch: the same index, the same number of entries, and the
        // German text at that index. An index of -1 means no selection, and the text is then
        // empty.
        platform::ComboBox* list;
        int index;
        int count;
        const char* german;
    };
    const Selection selections[] = {
        {m.ComboBoxCursor, 13, 26, "Abfalleimer"},    {m.ComboBoxOccupation, 2, 5, "Diagonal"},
        {m.ComboBoxType1SubType, 5, 8, "FontäneX4"},  {m.ComboBoxType3SubType, 3, 4, "Tür"},
        {m.ComboBoxType5SubType, -1, 2, ""},          {m.ComboBoxType6SubType, 2, 4, "Bank"},
        {m.ComboBoxScrollStyle, 30, 38, "2-Felder Schild"}, {m.ComboBoxShopType, 4, 7, "Toilette"},
        {m.ComboBoxShopItemCategory1, 2, 4, "Getränke"}, {m.ComboBoxShopItemCategory2, 3, 4, "Andenken"},
    };
    // Selections are made before the record is copied below, so anything they might change in the
    // object is already in the copy and the final comparison concerns the switch alone.
    for (const Selection& s : selections)
        s.list->setItemIndex(s.index);
    m.RadioGroupLanguages->setItemIndex(4);
    const std::vector<std::uint8_t> record = m.DATObject->Data;

    for (int pass = 0; pass < 2; ++pass) { // choosing German while in German changes nothing
        Choose(m.MenuItemGerman);
        for (const Selection& s : selections) {
            QCOMPARE(s.list->count(), s.count);
            QCOMPARE(s.list->itemIndex(), s.index);
            QCOMPARE(s.list->currentText(), QString::fromUtf8(s.german));
        }
        QCOMPARE(m.RadioGroupLanguages->itemIndex(), 4);
        QCOMPARE(m.RadioGroupLanguages->count(), 12);
    }
    // The index is still the same, so the text must follow it: entry 13 of the cursor list reads
    // "Abfalleimer" in German and "Litter bin" here.
    Choose(m.MenuItemEnglish);
    QCOMPARE(m.ComboBoxCursor->currentText(), QStringLiteral("Litter bin"));
    QCOMPARE(m.ComboBoxShopType->currentText(), QStringLiteral("Restroom"));
    // Compares the object's bytes after three switches, two to German and one to English. A change
    // handler that wrote a selection back into the object would show up here.
    QVERIFY(m.DATObject->Data == record);
}

void WindowStringsTest::shopItemListsAreRebuiltWithTheSameItems()
{
    EditorFixture f;
    TMainForm& m = f.form();
    m.ComboBoxShopItemCategory1->setItemIndex(2); // drinks
    m.ComboBoxShopItemCategory1Change(&m);
    // The lists are this test's prerequisite: without them it fails, it does not skip.
    QVERIFY2(m.ComboBoxShopItem1->count() > 0, "the shop item lists are not built");
    m.ComboBoxShopItem1->setItemIndex(3); // item 36
    // A category list without a selection gets its first entry: no item.
    m.ComboBoxShopItemCategory2->setItemIndex(-1);
    m.ComboBoxShopItem2->clear();

    Choose(m.MenuItemGerman);
    QCOMPARE(m.ComboBoxShopItemCategory1->itemIndex(), 2);
    QCOMPARE(m.ComboBoxShopItem1->count(), 8);
    QCOMPARE(m.ComboBoxShopItem1->itemIndex(), 3);
    QCOMPARE(m.ComboBoxShopItem1->currentText(), QStringLiteral("Heiße Schokolade"));
    QCOMPARE(m.ComboBoxShopItem1->selectedCode(), 36);
    QCOMPARE(m.ComboBoxShopItemCategory2->itemIndex(), 0);
    QCOMPARE(m.ComboBoxShopItemCategory2->currentText(), QStringLiteral("Keiner"));
    QCOMPARE(m.ComboBoxShopItem2->count(), 1);
    QCOMPARE(m.ComboBoxShopItem2->itemText(0), QStringLiteral("nichts"));
    QCOMPARE(m.ComboBoxShopItem2->itemIndex(), -1);

    Choose(m.MenuItemEnglish);
    QCOMPARE(m.ComboBoxShopItem1->currentText(), QStringLiteral("Hot Chocolate"));
    QCOMPARE(m.ComboBoxShopItem2->itemText(0), QStringLiteral("None"));
}

// The caption names the type in the language of the last new, open or save.
void WindowStringsTest::leavesTheWindowCaption()
{
    EditorFixture f;
    TMainForm& m = f.form();
    QCOMPARE(m.caption(), QStringLiteral("Brindle: [Small Scenery]"));
    Choose(m.MenuItemGerman);
    QCOMPARE(m.caption(), QStringLiteral("Brindle: [Small Scenery]"));
    // Shows that the switch did take place. Without this line the test would also pass if choosing
    // German had no effect at all.
    QCOMPARE(m.ObjectTypeNames[1], QStringLiteral("kleine Szenerie"));
}

// Tag 1 marks the tabs of a scenario text: title and description.
void WindowStringsTest::captionsTheTextTabsByTheirTag()
{
    EditorFixture f;
    TMainForm& m = f.form();
    // Reads both captions anew on each call, so the same expression can be compared after every
    // step.
    const auto tabs = [&m] {
        return QStringList{m.PageControlText->tabSheetCaption(m.TabSheetObjectDescription),
                           m.PageControlText->tabSheetCaption(m.TabSheetObjectCapacity)};
    };
    QCOMPARE(tabs(), (QStringList{"Description", "Capacity"}));
    Choose(m.MenuItemGerman);
    QCOMPARE(tabs(), (QStringList{"Beschreibung", "Kapazität"}));

    // Tags are set directly, without opening an object; the captions are then expected to change
    // with the next switch.
    platform::setTag(m.TabSheetObjectDescription, 1);
    platform::setTag(m.TabSheetObjectCapacity, 1);
    // German is already the current language, yet the captions must be worked out again from the
    // tags. A switch that returned early for an unchanged language would leave "Beschreibung" and
    // "Kapazität" here.
    Choose(m.MenuItemGerman);
    QCOMPARE(tabs(), (QStringList{"Titel", "Beschreibung"}));
    Choose(m.MenuItemEnglish);
    QCOMPARE(tabs(), (QStringList{"Title", "Description"}));
}

// Language 2: no language block, but the copies of the common part run.
void WindowStringsTest::anotherLanguageNumberRunsOnlyTheCommonPart()
{
    EditorFixture f;
    TMainForm& m = f.form();
    TAboutBox& about = *f.editor().AboutBox();
    TFormNewObject& newObject = *f.editor().FormNewObject();
    TFormGetRowCol& size = *f.editor().FormGetRowCol();
    // Starts from German, so a text that the switch leaves alone can be told from one that fell
    // back to English.
    Choose(m.MenuItemGerman);
    // The placeholder hints sit on two copy targets. They can disappear only if the copying step
    // runs for language 2 too.
    m.CheckBox7->setToolTip(QStringLiteral("stale"));
    m.ComboBoxType5SubType->setToolTip(QStringLiteral("stale"));
    m.ComboBoxScrollStyle->setItemIndex(9);
    newObject.RadioButtonShop->setCaption(QStringLiteral("stale"));

    // Declared after the fixture and so destroyed before the form that is passed to it.
    platform::MenuItem other(QStringLiteral("Other"), &m);
    // The tag is the language number; SetLanguage takes it from the item it is given.
    platform::setTag(&other, 2);
    // Called directly because this item was made by the test and no menu leads from it to the
    // handler.
    m.SetLanguage(&other);
    QCOMPARE(m.CurrentLanguage, 2);
    QCOMPARE(m.MenuItemFile->title(), QStringLiteral("Datei"));
    QCOMPARE(m.MsgFileExists, QStringLiteral(" existiert bereits.\nÜberschreiben?"));
    // Compared with CheckBox1, the source of the copy, so the check holds whatever the hint says.
    QCOMPARE(m.CheckBox7->toolTip(), m.CheckBox1->toolTip());
    QCOMPARE(m.ComboBoxType5SubType->toolTip(), QStringLiteral("Framezahl etc. ändern (Vorsicht!)"));
    QCOMPARE(m.ComboBoxScrollStyle->itemIndex(), 9);
    // The notice differs from the other texts: it does not stay German but ends up empty when the
    // language has none.
    QVERIFY(about.Memo1->toPlainText().isEmpty());
    QCOMPARE(newObject.LabelNewObjectSelect->text(), QStringLiteral("Wählen Sie einen Objekttyp aus"));
    // The caption comes back from the type names, which are still German, while the label above
    // was never touched.
    QCOMPARE(newObject.RadioButtonShop->caption(), QStringLiteral("Laden"));
    QCOMPARE(size.caption(), QStringLiteral("Geben Sie Größe an"));
}

// Checks the structure and some key words of the notice, so the wording around them may change
// without breaking the test.
void WindowStringsTest::aboutBoxShowsTheNotice()
{
    EditorFixture f;
    TMainForm& m = f.form();
    QPlainTextEdit* memo = f.editor().AboutBox()->Memo1;
    // Two paragraphs, one running line each, an empty line between them.
    QStringList lines = memo->toPlainText().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].isEmpty());
    QVERIFY(lines[0].contains(QStringLiteral("Kestrova")) && lines[0].contains(QStringLiteral("Orvana")));
    QVERIFY(lines[2].contains(QStringLiteral("\"OBJDATA\"")) && lines[2].contains(QStringLiteral("\"advanced\"")));

    Choose(m.MenuItemGerman);
    lines = memo->toPlainText().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].contains(QStringLiteral("Orvana")));
    // The quoted mode name is part of the translated text, so it changes with the language.
    QVERIFY(lines[2].contains(QStringLiteral("\"Fortgeschrittene\"")));

    Choose(m.MenuItemEnglish);
    // value(2) gives an empty string if there are fewer than three lines, so the check fails
    // cleanly instead of reading past the list.
    QVERIFY(memo->toPlainText().split('\n').value(2).contains(QStringLiteral("\"advanced\"")));
}

void WindowStringsTest::newObjectDialogFollowsTheTypeNames()
{
    EditorFixture f;
    TMainForm& m = f.form();
    TFormNewObject& d = *f.editor().FormNewObject();
    // Pairs each button with its index into ObjectTypeNames. The numbers have gaps, so they cannot
    // be derived from the order of the buttons.
    const std::pair<platform::RadioButton*, int> buttons[] = {
        {d.RadioButtonShop, 0},         {d.RadioButtonSmallScenery, 1}, {d.RadioButtonLargeScenery, 2},
        {d.RadioButtonWallFence, 3},    {d.RadioButtonBanner, 4},       {d.RadioButtonPath, 5},
        {d.RadioButtonPathAddition, 6}, {d.RadioButtonParkEntrance, 8}, {d.RadioButtonScenarioText, 10},
    };
    for (const bool german : {false, true}) {
        if (german)
            Choose(m.MenuItemGerman);
        QCOMPARE(d.LabelNewObjectSelect->text(),
                 german ? QStringLiteral("Wählen Sie einen Objekttyp aus") : QStringLiteral("Select an Object Type"));
        // Compared with the name table, not with literals: the dialog has to show the same words
        // as the rest of the program.
        for (const auto& [button, type] : buttons)
            QCOMPARE(button->caption(), m.ObjectTypeNames[type]);
        // These two texts are expected in English in both passes.
        QCOMPARE(d.RadioButtonAttraction->caption(), QStringLiteral("Attraction..."));
        QCOMPARE(d.caption(), QStringLiteral("New Object"));
    }
    // One literal German caption, because the loop compares captions with the table and would also
    // pass if both had stayed English.
    QCOMPARE(d.RadioButtonParkEntrance->caption(), QStringLiteral("Parktor"));
}

void WindowStringsTest::sizeDialogIsTranslated()
{
    EditorFixture f;
    TMainForm& m = f.form();
    TFormGetRowCol& d = *f.editor().FormGetRowCol();
    // A lambda, so that the three texts are read again after each switch.
    const auto texts = [&d] { return QStringList{d.caption(), d.LabelNumRows->text(), d.LabelNumCols->text()}; };
    const QStringList english{"Specify Size", "Number of Rows", "Number of Columns"};
    QCOMPARE(texts(), english);
    Choose(m.MenuItemGerman);
    QCOMPARE(texts(), (QStringList{QStringLiteral("Geben Sie Größe an"), "Anzahl Reihen", "Anzahl Spalten"}));
    Choose(m.MenuItemEnglish);
    QCOMPARE(texts(), english);
}

// Supplies main with a Qt application object, which widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(WindowStringsTest)
#include "test_window_strings.moc"
