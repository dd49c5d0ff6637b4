#include "app/Strings.h"

#include "app/AboutBox.h"
#include "app/GetRowColDialog.h"
#include "app/MainForm.h"
#include "app/NewObjectDialog.h"
#include "app/TextCatalogue.h"

#include <QAbstractButton>
#include <QLabel>

#include <vector>

namespace {

// What a catalogue entry sets on its control.
enum class What {
    // The text shown on the control itself. Menu entries, labels, buttons and tab sheets each
    // store it differently, so SetCaption picks the setter from the control's run-time type.
    Caption,
    // The tool tip. Apply casts the control to QWidget without a check, so menu entries, which are
    // actions, must not be given this kind.
    Hint,
    ListEntry, // the list entry at `index`, replaced in place
    RowName,   // column 0 of the text grid's row `index`
};

// One entry sets one text on one control. A control with both a caption and a tool tip therefore
// has two entries, as CheckBoxRemap1 does with "Map 1" and "Make remappable color #1 available".
struct Entry {
    // Held as QObject because the tables mix widgets with menus and actions, which share no closer
    // base class. The kind in `what` decides what it is cast back to, so the two must agree.
    QObject* control;
    What what;
    // English comes first and German second; InLanguage picks between them by this order. Swapping
    // the two strings of an entry would show it in the wrong language without any error.
    TextPair text;
    // Counts from 0 and is read for ListEntry and RowName only. Caption and Hint entries leave it
    // out and get 0, which Apply ignores.
    int index = 0;
};

// The main window's controls that the language switch re-texts, with both
// texts. Controls not named here keep their designed English texts.
std::vector<Entry> ControlTexts(TMainForm& f)
{
    using enum What;
    // The table is built anew on each call from the form's current pointers, so the controls named
    // here must have been created before the language is set. Some entries also serve as the
    // source for other controls: UpdateStrings copies the hint of CheckBox1 to the lock check
    // boxes and the hint of ComboBoxType1SubType to the other sub type lists. Removing either
    // entry would leave the whole group without a translation.
    return {
        // Main menu.
        {f.MenuItemFile, Caption, {"File", "Datei"}},
        {f.MenuItemFileNew, Caption, {"New", "Neu"}},
        {f.MenuItemFileOpen, Caption, {"Open DAT...", "DAT Öffnen..."}},
        {f.MenuItemFileSave, Caption, {"Save", "Speichern"}},
        {f.MenuItemFileExit, Caption, {"Exit", "Beenden"}},
        {f.MenuItemOptions, Caption, {"Options", "Einstellungen"}},
        {f.MenuItemGraphicsCursor, Caption, {"Graphics cursor", "Zeichencursor"}},
        {f.MenuItemGraphicsCursorCrossHair, Caption, {"Cross-hair", "Fadenkreuz"}},
        {f.MenuItemGraphicsCursorToolSpecific, Caption, {"Tool Specific", "je nach Tool"}},
        {f.MenuItemTransparentColor, Caption, {"Transparent Color for imports", "Transparente Farbe beim Import"}},
        {f.MenuItemTransparentColor0, Caption, {"\"0\"", "\"0\""}},
        {f.MenuItemTransparentColorUpperLeftPixel, Caption, {"Upper left pixel", "Pixel oben links"}},
        {f.MenuItemLanguage, Caption, {"Language", "Sprache"}},
        {f.MenuItemEnglish, Caption, {"English", "Englisch"}},
        {f.MenuItemGerman, Caption, {"German", "Deutsch"}},
        {f.MenuItemBackGroundColor, Caption, {"Background color", "Hintergrundfarbe"}},
        {f.MenuItemBackGroundBlack, Caption, {"Black", "Schwarz"}},
        {f.MenuItemBackGroundWhite, Caption, {"White", "Weiß"}},
        {f.MenuItemBackGroundGrass, Caption, {"Grass", "Gras"}},
        {f.MenuItemExtraTallSingleTileImages, Caption,
         {"Extra tall single tile images", "Extra große Einzelteil Bilder"}},
        {f.EnableRemap1onimports, Caption,
         {"Enable Remap 1 on image imports", "Ersetzende Farbe 1 bei Importen aktivieren"}},
        {f.MenuItemHelp, Caption, {"Help", "Hilfe"}},
        {f.MenuItemHelpAbout, Caption, {"About", "Über"}},

        // Pop-up menus of the views and of the animation sequence grid.
        {f.PopUpImageEditUndo, Caption, {"Undo", "Rückgängig"}},
        {f.PopUpImageEditCut, Caption, {"Cut", "Ausschneiden"}},
        {f.PopUpImageEditCopy, Caption, {"Copy", "Kopieren"}},
        {f.PopUpImageEditPaste, Caption, {"Paste", "Einfügen"}},
        {f.PopUpImageEditDelete, Caption, {"Delete", "Löschen"}},
        {f.MenuItemEditMirror, Caption, {"Mirror", "Spiegeln"}},
        {f.AnimSequenceInsert, Caption, {"Insert", "Einfügen"}},
        {f.AnimSequenceDelete, Caption, {"Delete", "Löschen"}},

        // Tool bar.
        {f.SpeedButtonNew, Hint, {"New", "Neu"}},
        {f.SpeedButtonOpenFile, Hint, {"Open", "DAT Öffnen"}},
        {f.SpeedButtonOpenFile2, Hint, {"Open", "BMP Öffnen"}},
        {f.SpeedButtonSaveFile, Hint, {"Save", "Speichern"}},
        {f.SpeedButtonDiamond, Hint, {"Base Outline", "Grundfläche"}},
        {f.SpeedButtonTopBottomDiamond, Hint, {"Base and Top Outline", "Höhenmarkierung"}},
        {f.SpeedButtonText, Hint, {"Description", "Beschreibung"}},
        {f.SpeedButtonAnimSequence, Hint, {"Edit Animation Sequence", "Animationssequenzen bearbeiten"}},
        {f.SpeedButtonAnimate, Hint, {"Animate", "Animationsvorschau"}},
        {f.SpeedButtonLock, Hint,
         {"Lock all views to same frame", "In allen Ansichten selbe Animationssequenz zeigen"}},
        {f.SpeedButtonHelp, Hint, {"About", "Über"}},
        {f.SpeedButtonExit, Hint, {"Exit", "Beenden"}},

        // Drawing tools, palette and colour locks.
        {f.SpeedButtonPencil, Hint, {"Draw", "Stift"}},
        {f.SpeedButtonEraser, Hint, {"Erase", "Radiergummi"}},
        {f.SpeedButtonDropper, Hint, {"Get Color", "Farb-Pipette"}},
        {f.SpeedButtonRemap1Replace, Hint, {"Replace with Remap Color 1", "Durch alternative Farbe #1 ersetzen"}},
        {f.SpeedButtonRemap2Replace, Hint, {"Replace with Remap Color 2", "Durch alternative Farbe #2 ersetzen"}},
        {f.SpeedButtonRemapSelected, Hint, {"Remap with selected color", "Durch ausgewählte Farbe ersetzen"}},
        {f.Shape1, Hint, {"1 Pixel", "1 Pixel"}},
        {f.Shape2, Hint, {"3 Pixel", "3 Pixel"}},
        {f.Shape3, Hint, {"5 Pixel", "5 Pixel"}},
        {f.ShapeEditColor, Hint, {"Current Color for drawing", "Momentane Zeichenfarbe"}},
        {f.PaintBoxColors, Hint, {"Main color palette", "Farbpalette"}},
        {f.PaintBoxRemap1, Hint, {"Remap #1 palette", "Palette für alternative Farbe #1"}},
        {f.PaintBoxRemap2, Hint, {"Remap #2 palette", "Palette für alternative Farbe #2"}},
        {f.SpeedButtonProtected, Caption, {"Protected:", "Geschützt:"}},
        {f.CheckBox1, Hint,
         {"Prevent this color from being overdrawn", "verhindern, dass diese Farbe übermalt wird"}},
        {f.CheckBoxRemap1, Caption, {"Map 1", "Alt Farbe 1"}},
        {f.CheckBoxRemap1, Hint, {"Make remappable color #1 available", "Alternative Farbe #1 aktivieren"}},
        {f.CheckBoxRemap2, Caption, {"Map 2", "Alt Farbe 2"}},
        {f.CheckBoxRemap2, Hint, {"Make remappable color #2 available", "Alternative Farbe #2 aktivieren"}},
        {f.CheckBoxRemap3, Caption, {"Map 3", "Alt Farbe 3"}},
        {f.CheckBoxRemap3, Hint, {"Make remappable color #3 available", "Alternative Farbe #3 aktivieren"}},

        // Views, zoom and previews.
        {f.LabelSW, Caption, {"SW", "SW"}},
        {f.LabelNW, Caption, {"NW", "NW"}},
        {f.LabelNE, Caption, {"NE", "NO"}},
        {f.LabelSE, Caption, {"SE", "SO"}},
        {f.EditCurrentFrame0, Hint, {"Frame index for SW view", "Frame-Index für SW Ansicht"}},
        {f.EditCurrentFrame1, Hint, {"Frame index for NW view", "Frame-Index für NW Ansicht"}},
        {f.EditCurrentFrame2, Hint, {"Frame index for NE view", "Frame-Index für NO Ansicht"}},
        {f.EditCurrentFrame3, Hint, {"Frame index for SE view", "Frame-Index für SO Ansicht"}},
        {f.SpinButton0, Hint, {"Up/Down", "hoch/runter"}},
        {f.SpinButton1, Hint, {"Up/Down", "hoch/runter"}},
        {f.SpinButton2, Hint, {"Up/Down", "hoch/runter"}},
        {f.SpinButton3, Hint, {"Up/Down", "hoch/runter"}},
        {f.SpinButton4, Hint, {"Left/Right", "links/rechts"}},
        {f.SpinButton5, Hint, {"Left/Right", "links/rechts"}},
        {f.SpinButton6, Hint, {"Left/Right", "links/rechts"}},
        {f.SpinButton7, Hint, {"Left/Right", "links/rechts"}},
        {f.SpeedButtonZoom0, Hint, {"Zoom", "Zoom"}},
        {f.SpeedButtonZoom1, Hint, {"Zoom", "Zoom"}},
        {f.SpeedButtonZoom2, Hint, {"Zoom", "Zoom"}},
        {f.SpeedButtonZoom3, Hint, {"Zoom", "Zoom"}},
        {f.ScrollBarZoom, Hint, {"Adjust Zoom Factor (3 - 10)", "Zoomfaktor anpassen (3 - 10)"}},
        {f.EditZoomFactor, Hint, {"Zoom Factor", "Zoomfaktor"}},
        {f.ButtonUpdatePreviews, Caption, {"Update Previews", "Vorschau aktualisieren"}},

        // Animation sequence panel and text pages.
        {f.LabelAnimationSequenceEditor, Caption, {"Animation Sequence Editor", "Animationssequenz Editor"}},
        {f.LabelFrameDelay, Caption, {"Frame Delay", "Verzögerung"}},
        {f.LabelInterval, Caption, {"Interval\n0 = continuous", "Intervall\n0 = durchgehend"}},
        {f.ButtonAnimSequenceClear, Caption, {"Clear", "Leeren"}},
        {f.DrawGrid1, Hint,
         {"Left click to select frame to display at each step in sequence. Right click to insert/delete steps",
          "Linksklick um den Frame für den jeweiligen Sequenzschritt zu setzen, Rechtsklick zum "
          "erstellen/löschen eines Schrittes."}},
        {f.TabSheetObjectName, Caption, {"Name", "Name"}},
        {f.TabSheetEdit, Caption, {"Edit", "Bearbeiten"}},
        {f.ButtonCopyLanguages, Caption, {"Copy to All Other Languages", "Nach allen anderen Sprachen kopieren"}},

        // Property panel labels.
        {f.LabelSubType, Caption, {"SubType", "Objekttyp"}},
        {f.LabelSize, Caption, {"Size", "Größe"}},
        {f.LabelCursor, Caption, {"Cursor", "Objektcursor"}},
        {f.LabelNumFrames, Caption, {"# Frames", "# Frames"}},
        {f.LabelBuildCost, Caption, {"Build Cost", "Kosten"}},
        {f.LabelRefund, Caption, {"Refund", "Wert"}},
        {f.LabelClearance, Caption, {"Clearance", "Höhe"}},
        {f.LabelScrollStyle, Caption, {"Scroll Style", "Lauftext-Typ"}},
        {f.LabelScrollHeight, Caption, {"Scroll Height", "Lauftext Höhe"}},
        {f.LabelShopType, Caption, {"Shop Type", "Laden-Typ"}},
        {f.LabelShopItem1, Caption, {"Shop Item 1", "Artikel 1"}},
        {f.LabelShopItem2, Caption, {"Shop Item 2", "Artikel 2"}},
        {f.LabelShopItemCategory1, Caption, {"Item 1 Category", "Artikel 1 Kategorie"}},
        {f.LabelShopItemCategory2, Caption, {"Item 2 Category", "Artikel 2 Kategorie"}},

        // Property panel check boxes.
        {f.CheckBoxRotatable, Caption, {"Rotatable", "Drehbar"}},
        {f.CheckBoxRotatable, Hint,
         {"Check this to enable the user to control the view direction when placing the object",
          "Das Objekt kann vor dem Bau gedreht werden"}},
        {f.CheckBoxStackable, Caption, {"Stackable", "Stapelbar"}},
        {f.CheckBoxStackable, Hint,
         {"Set this to enable the object to be stacked (also - can build on water)",
          "Das Objekt kann gestapelt und auf Wasser gebaut werden"}},
        {f.CheckBoxFlatLandRequired, Caption, {"Flat Land Only", "Flachland"}},
        {f.CheckBoxFlatLandRequired, Hint,
         {"If this item is checked, the object can only be built on a flat tile",
          "Das Objekt benötigt ebenen Baugrund"}},
        {f.CheckBoxNoWalls, Caption, {"No Walls", "keine Wände"}},
        {f.CheckBoxNoWalls, Hint,
         {"Set this to prohibit building walls around the object - most useful for roofs",
          "Um das Objekt können keine Mauern gebaut werden (nützlich für Dächer)"}},
        {f.CheckBoxNoSupports, Caption, {"No Supports", "Keine Stützen"}},
        {f.CheckBoxNoSupports, Hint,
         {"If set, the game will not draw supports under the object (usefull for building components, etc.)",
          "Unter dem Objekt werden keine Stützen gebaut (nützlich für Gebäudeteile)"}},
        {f.CheckBoxPaintSupports, Caption, {"Paint Supports", "Stützenfarbe"}},
        {f.CheckBoxPaintSupports, Hint,
         {"This should only be set for objects which are \"support structures\"",
          "Sollte nur für Objekte benutzt werden, die als Stütze dienen"}},
        {f.CheckBoxOffset, Caption, {"Overlap", "Überlappend"}},
        {f.CheckBoxOffset, Hint,
         {"Priority drawing - use for objects which extend to the very edge of the tile",
          "für Objekte die die die Flächenbegrenzung überschreiten"}},
        {f.CheckBoxTwoSides, Caption, {"Two Sides", "zweiseitig"}},
        {f.CheckBoxTwoSides, Hint,
         {"Set this to indicate that there is a distinct front and back for this object",
          "Wenn das Objekt eine verschiedene Vorder- und Rückseite hat"}},
        {f.CheckBoxOpaque, Caption, {"Opaque", "undurchsichtig"}},
        {f.CheckBoxOpaque, Hint,
         {"Set this flag to block the view through the wall", "man kann nicht durch die Wand hindurchsehen"}},
        {f.CheckBoxQTV, Caption, {"Queue TV", "Warteschlange TV"}},
        {f.CheckBoxQTV, Hint,
         {"Set this flag to enable placing the object on queues",
          "Objekt kann auch auf Warteschlangen plaziert werden"}},
        {f.CheckBoxJumpingWater, Caption, {"Water", "Wasser"}},
        {f.CheckBoxJumpingWater, Hint,
         {"Set this flag for jumping water animations", "Spritzendes-Wasser-Animationen"}},
        {f.CheckBoxJumpingSnow, Caption, {"Snow", "Schnee"}},
        {f.CheckBoxJumpingSnow, Hint,
         {"Set this flag for jumping snow animations", "Wirbelnder-Schnee-Animationen"}},
        {f.CheckBoxScrolling, Caption, {"Scrolling", "Scrollen"}},
        {f.CheckBoxScrolling, Hint,
         {"Set this parameter to allow scrolling text on the sign.", "Text auf diesem Schild wird gerollt."}},
        {f.CheckBoxPhotgenic, Caption, {"Photogenic", "fotogen"}},
        {f.CheckBoxPhotgenic, Hint,
         {"Guests will photograph this object", "Gäste werden dieses Objekt photographieren"}},
        {f.CheckBoxPathOverlay, Caption, {"Overlay Bridges", "Auf Brücken"}},
        {f.CheckBoxPathOverlay, Hint,
         {"Draw path on top of bridge support structures", "Weg auf Brückenstützen anzeigen"}},
        {f.CheckBoxPiers, Caption, {"Piers", "Brückenpfeiler"}},
        {f.CheckBoxPiers, Hint, {"Draw piers at base of support poles", "Brückenpfeiler am Boden der Stützen"}},
        {f.CheckBoxRestricted, Caption, {"Restricted", "nur im Editor"}},
        {f.CheckBoxRestricted, Hint, {"Only available in scenario editor", "Nur im Szenario Editor verfügbar"}},
        {f.CheckBox3Dtext, Caption, {"3D Text", "3D Text"}},
        {f.CheckBoxPennavale, Caption, {"Pennavale", "Pennavale"}},

        // Property panel fields.
        {f.ComboBoxType1SubType, Hint,
         {"Change the frame counts, etc. (CAUTION!)", "Framezahl etc. ändern (Vorsicht!)"}},
        {f.ComboBoxOccupation, Hint,
         {"Modify the tile space occupied by this object", "Fläche, die das Objekt benötigt"}},
        {f.ComboBoxCursor, Hint,
         {"Select the cursor to use with the object", "Curser wählen, der beim Bauen des Objekts angezeigt wird"}},
        {f.SpinEditNumFrames, Hint, {"Modify the number of animation frames", "Anzahl der Animationsframes"}},
        {f.SpinEditBuildCost, Hint, {"Set the price for the object", "Baukosten"}},
        {f.SpinEditRefund, Hint,
         {"How much you get back when the object is bull dozed",
          "Wert des Objekts beim Abriss (bei einem negativen Wert kostet der Abriss Geld)"}},
        {f.SpinEditClearance, Hint, {"Set the height of the object", "Höhe des Objekts"}},
        {f.SpinEditScrollHeight, Hint, {"Set the height of the object", "Höhe des Lauftextes"}},
    };
}

// The entries of the lists whose index is, or maps to, a number stored in
// the object; translation replaces them in place, so order and length stay.
std::vector<Entry> ListTexts(TMainForm& f)
{
    using enum What;
    // The last number of each entry is a position in that one list, not a code shared between
    // lists: "Fountain" is entry 4 of ComboBoxType1SubType but entry 3 of ComboBoxType6SubType.
    // Gaps are allowed, as in the scroll styles, where 3 is followed by 7 and the entries between
    // keep their text. An entry moved to another index would rename a different stored value, so
    // new texts must follow the order in which the list was filled.
    return {
        // Scroll styles: the others read "<index>: ?" in both languages.
        {f.ComboBoxScrollStyle, ListEntry, {"Standard Entrance", "Normaler Eingang"}, 3},
        {f.ComboBoxScrollStyle, ListEntry, {"Jungle Banner", "Dschungel Banner"}, 7},
        {f.ComboBoxScrollStyle, ListEntry, {"Classical Banner", "Klassischer Banner"}, 9},
        {f.ComboBoxScrollStyle, ListEntry, {"Egyptian Banner", "Ägyptischer Banner"}, 11},
        {f.ComboBoxScrollStyle, ListEntry, {"Wooden Banner", "Hölzerner Banner"}, 13},
        {f.ComboBoxScrollStyle, ListEntry, {"Jurassic Banner", "Jurassic Banner"}, 15},
        {f.ComboBoxScrollStyle, ListEntry, {"Standard Banner", "Normaler Banner"}, 17},
        {f.ComboBoxScrollStyle, ListEntry, {"Pagoda Banner", "Pagode Banner"}, 24},
        {f.ComboBoxScrollStyle, ListEntry, {"Snow Banner", "Schnee Banner"}, 26},
        {f.ComboBoxScrollStyle, ListEntry, {"Space Banner", "Weltraum Banner"}, 28},
        {f.ComboBoxScrollStyle, ListEntry, {"Two Tile Scrolling Sign", "2-Felder Schild"}, 30},
        {f.ComboBoxScrollStyle, ListEntry, {"Tallcrest Entrance", "Tallcrest Eingang"}, 32},
        {f.ComboBoxScrollStyle, ListEntry, {"Scrolling Text Wall", "Lauftextwand"}, 34},
        {f.ComboBoxScrollStyle, ListEntry, {"Pennavale Entrance", "Pennavale Eingang"}, 36},

        // Cursors.
        {f.ComboBoxCursor, ListEntry, {"Regular Arrow", "normaler Pfeil"}, 0},
        {f.ComboBoxCursor, ListEntry, {"None", "keiner"}, 1},
        {f.ComboBoxCursor, ListEntry, {"Up Arrow", "Pfeil hoch"}, 2},
        {f.ComboBoxCursor, ListEntry, {"Up Down Arrow", "Pfeil hoch&runter"}, 3},
        {f.ComboBoxCursor, ListEntry, {"Hand", "Hand"}, 4},
        {f.ComboBoxCursor, ListEntry, {"ZZZZZ", "ZZZZZ"}, 5},
        {f.ComboBoxCursor, ListEntry, {"Diagonal Down Right", "Diagonal rechtsunten"}, 6},
        {f.ComboBoxCursor, ListEntry, {"Pincers", "Zange"}, 7},
        {f.ComboBoxCursor, ListEntry, {"Tree", "Baum"}, 8},
        {f.ComboBoxCursor, ListEntry, {"Fountain", "Fontäne"}, 9},
        {f.ComboBoxCursor, ListEntry, {"Statue", "Statue"}, 10},
        {f.ComboBoxCursor, ListEntry, {"Bench", "Bank"}, 11},
        {f.ComboBoxCursor, ListEntry, {"Crosshair", "Fadenkreuz"}, 12},
        {f.ComboBoxCursor, ListEntry, {"Litter bin", "Abfalleimer"}, 13},
        {f.ComboBoxCursor, ListEntry, {"Lamp", "Laterne"}, 14},
        {f.ComboBoxCursor, ListEntry, {"Fence", "Zaun"}, 15},
        {f.ComboBoxCursor, ListEntry, {"Garden", "Garten"}, 16},
        {f.ComboBoxCursor, ListEntry, {"Path", "Weg"}, 17},
        {f.ComboBoxCursor, ListEntry, {"Shovel", "Schaufel"}, 18},
        {f.ComboBoxCursor, ListEntry, {"Water", "Wasser"}, 19},
        {f.ComboBoxCursor, ListEntry, {"House", "Haus"}, 20},
        {f.ComboBoxCursor, ListEntry, {"Volcano", "Vulkan"}, 21},
        {f.ComboBoxCursor, ListEntry, {"Footprints", "Fußspuren"}, 22},
        {f.ComboBoxCursor, ListEntry, {"Paintbrush", "Pinsel"}, 23},
        {f.ComboBoxCursor, ListEntry, {"Sign", "Schild"}, 24},
        {f.ComboBoxCursor, ListEntry, {"Large Hand", "große Hand"}, 25},

        // Sub types.
        {f.ComboBoxType1SubType, ListEntry, {"Simple", "Einfach"}, 0},
        {f.ComboBoxType1SubType, ListEntry, {"Glass", "Glas"}, 1},
        {f.ComboBoxType1SubType, ListEntry, {"Animated", "Animiert"}, 2},
        {f.ComboBoxType1SubType, ListEntry, {"Garden", "Garten"}, 3},
        {f.ComboBoxType1SubType, ListEntry, {"Fountain", "Fontäne"}, 4},
        {f.ComboBoxType1SubType, ListEntry, {"FountainX4", "FontäneX4"}, 5},
        {f.ComboBoxType1SubType, ListEntry, {"Clock", "Uhr"}, 6},
        {f.ComboBoxType1SubType, ListEntry, {"1 View Anim", "einfache Anim"}, 7},
        {f.ComboBoxType3SubType, ListEntry, {"Simple", "Einfach"}, 0},
        {f.ComboBoxType3SubType, ListEntry, {"Glass", "Glas"}, 1},
        {f.ComboBoxType3SubType, ListEntry, {"Animated", "Animiert"}, 2},
        {f.ComboBoxType3SubType, ListEntry, {"Door", "Tür"}, 3},
        {f.ComboBoxType5SubType, ListEntry, {"Lattice", "Gitter"}, 0},
        {f.ComboBoxType5SubType, ListEntry, {"Poles", "Stangen"}, 1},
        {f.ComboBoxType6SubType, ListEntry, {"Lamp", "Laterne"}, 0},
        {f.ComboBoxType6SubType, ListEntry, {"Litter Bin", "Abfalleimer"}, 1},
        {f.ComboBoxType6SubType, ListEntry, {"Bench", "Bank"}, 2},
        {f.ComboBoxType6SubType, ListEntry, {"Fountain", "Fontäne"}, 3},

        // Occupation.
        {f.ComboBoxOccupation, ListEntry, {"1/4 Tile", "1/4 Feld"}, 0},
        {f.ComboBoxOccupation, ListEntry, {"1/2 Tile", "1/2 Feld"}, 1},
        {f.ComboBoxOccupation, ListEntry, {"Diagonal", "Diagonal"}, 2},
        {f.ComboBoxOccupation, ListEntry, {"3/4 Tile", "3/4 Feld"}, 3},
        {f.ComboBoxOccupation, ListEntry, {"Full Tile", "ganzes Feld"}, 4},

        // Shop types.
        {f.ComboBoxShopType, ListEntry, {"Food", "Speisen"}, 0},
        {f.ComboBoxShopType, ListEntry, {"Drinks", "Getränke"}, 1},
        {f.ComboBoxShopType, ListEntry, {"Souvenir", "Andenken"}, 2},
        {f.ComboBoxShopType, ListEntry, {"Info Kiosk", "Information"}, 3},
        {f.ComboBoxShopType, ListEntry, {"Restroom", "Toilette"}, 4},
        {f.ComboBoxShopType, ListEntry, {"Cash Machine", "Geldautomat"}, 5},
        {f.ComboBoxShopType, ListEntry, {"First Aid", "Erste Hilfe"}, 6},

        // Shop item categories; the second list copies the first.
        {f.ComboBoxShopItemCategory1, ListEntry, {"None", "Keiner"}, 0},
        {f.ComboBoxShopItemCategory1, ListEntry, {"Food", "Speisen"}, 1},
        {f.ComboBoxShopItemCategory1, ListEntry, {"Drinks", "Getränke"}, 2},
        {f.ComboBoxShopItemCategory1, ListEntry, {"Souvenirs", "Andenken"}, 3},

        // Text languages: row r holds the texts of language code
        // LanguageCodes[r]; the other grids and the source list copy them.
        {f.StringGrid1, RowName, {"British", "Britisch"}, 0},
        {f.StringGrid1, RowName, {"American", "Amerikanisch"}, 1},
        {f.StringGrid1, RowName, {"French", "Französisch"}, 2},
        {f.StringGrid1, RowName, {"German", "Deutsch"}, 3},
        {f.StringGrid1, RowName, {"Spanish", "Spanisch"}, 4},
        {f.StringGrid1, RowName, {"Italian", "Italienisch"}, 5},
        {f.StringGrid1, RowName, {"Dutch", "Holländisch"}, 6},
        {f.StringGrid1, RowName, {"Swedish", "Swedisch"}, 7},
        {f.StringGrid1, RowName, {"Korean", "Koreanisch"}, 8},
        {f.StringGrid1, RowName, {"Chinese", "Chinesisch"}, 9},
        {f.StringGrid1, RowName, {"Chinese", "Chinesisch"}, 10},
        {f.StringGrid1, RowName, {"Portugese", "Portugiesisch"}, 11},
    };
}

// A tab sheet's page control, or nullptr for any other widget.
platform::PageControl* PagesOf(QWidget* widget)
{
    // A tab sheet sits in the tab widget's page stack.
    QWidget* stack = widget->parentWidget();
    // The widget's grandparent is the candidate, since Qt puts the stack between page and tab
    // widget. A widget without a parent gives a null stack, and a grandparent of another class
    // gives a null cast; both end as nullptr.
    auto* pages = stack ? qobject_cast<platform::PageControl*>(stack->parentWidget()) : nullptr;
    // Being two levels below a page control is not enough, because the tab widget can hold other
    // children too. indexOf returns -1 for a widget that is not one of its pages, and such a
    // widget is refused here.
    return pages && pages->indexOf(widget) >= 0 ? pages : nullptr;
}

// Tries the control's possible classes in turn and uses the setter of the first that matches. A
// null pointer, or a control that matches no branch, passes through all the casts and nothing is
// changed, so a new kind of control needs a branch of its own before a Caption entry for it has
// any effect.
void SetCaption(QObject* control, const QString& text)
{
    // The order of the tests matters. MenuItem comes before QAction, so an object that is both is
    // captioned directly and not looked up through Item. A menu has no caption setter of this
    // kind, so its text goes to the action that represents it. The general QWidget test is last
    // and is narrowed to tab sheets, whose caption is kept by the page control and not by the
    // sheet.
    if (auto* item = qobject_cast<platform::MenuItem*>(control))
        item->setCaption(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        TMainForm::Item(action)->setCaption(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        TMainForm::Item(menu->menuAction())->setCaption(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* widget = qobject_cast<QWidget*>(control); widget && PagesOf(widget))
        PagesOf(widget)->setTabSheetCaption(widget, text);
}

// Writes one table entry in the given language. The static casts below trust the entry: ListEntry
// needs a platform::ComboBox, RowName a platform::StringGrid and Hint a widget. A mismatch is not
// detected at run time, unlike in SetCaption, which tests the class first.
void Apply(const Entry& entry, std::int32_t language)
{
    // The text is chosen once for all four kinds. UpdateStrings calls this only after
    // IsInterfaceLanguage has accepted the language, so a value outside the interface languages
    // does not get here.
    const QString text = InLanguage(entry.text, language);
    switch (entry.what) {
    case What::Caption:
        SetCaption(entry.control, text);
        break;
    case What::Hint:
        static_cast<QWidget*>(entry.control)->setToolTip(text);
        break;
    // Only the text at this position is replaced; the number of entries stays the same. The
    // ComboBoxShopType entry {"Restroom", "Toilette"} with index 4 renames the fifth line of the
    // list, and index 4 goes on meaning the same shop type in both languages.
    case What::ListEntry:
        static_cast<platform::ComboBox*>(entry.control)->setItemText(entry.index, text);
        break;
    // The cell arguments are column first, then row. Column 0 holds the language names, so the
    // texts in the other columns are not touched.
    case What::RowName:
        static_cast<platform::StringGrid*>(entry.control)->setCells(0, entry.index, text);
        break;
    }
}

} // namespace

// Works in four steps whose order must be kept: remember the selections, write the table texts,
// copy shared texts to the controls that borrow them, and restore the selections. When the
// language is not an interface language, only the table step is skipped; the rest still runs and
// works with the texts already present.
void TMainForm::UpdateStrings(std::int32_t language)
{
    // Replacing a list entry drops the list's selection; these put it back.
    platform::ComboBox* const retexted[] = {
        ComboBoxCursor,       ComboBoxOccupation,   ComboBoxType1SubType,
        ComboBoxType3SubType, ComboBoxType5SubType, ComboBoxType6SubType,
        ComboBoxScrollStyle,  ComboBoxShopType,     ComboBoxShopItemCategory1,
        ComboBoxShopItemCategory2,
    };
    // Runs parallel to `retexted`: selected[i] belongs to retexted[i]. All indices are read before
    // the first list entry is replaced, as afterwards they could no longer be recovered.
    std::vector<int> selected;
    for (const platform::ComboBox* list : retexted)
        selected.push_back(list->itemIndex());
    // The two item lists are saved separately because they are not re-texted in place. The
    // category handlers called below rebuild them, so their selections can only go back after
    // those calls.
    const int shopItem1 = ComboBoxShopItem1->itemIndex();
    const int shopItem2 = ComboBoxShopItem2->itemIndex();

    // For any other language value the controls keep the texts they have. This test also protects
    // InLanguage, which has just two texts to choose from.
    if (IsInterfaceLanguage(language)) {
        SetInterfaceTexts(*this, language);
        for (const Entry& entry : ControlTexts(*this))
            Apply(entry, language);
        for (const Entry& entry : ListTexts(*this))
            Apply(entry, language);
    }

    // Every lock check box shows the same hint, so the table names just CheckBox1 and the others
    // take it from there. This has to follow the loop over ControlTexts, or they would get the
    // hint of the previous language.
    for (platform::CheckBox* box : LockCheckBoxes)
        box->setToolTip(CheckBox1->toolTip());
    // The limit of 4 matches the four category entries in ListTexts, indices 0 to 3. A category
    // added there needs a higher limit here, or the second list would keep its old text for it.
    // The copy also has to come before the selections are restored, since it replaces entries of a
    // list whose selection is being kept.
    for (int i = 0; i < 4; ++i)
        ComboBoxShopItemCategory2->setItemText(i, ComboBoxShopItemCategory1->itemText(i));

    // Restoring a selection runs no handler, so the object stays untouched.
    for (std::size_t i = 0; i < std::size(retexted); ++i)
        retexted[i]->setItemIndex(selected[i]);
    // The item lists are rebuilt with the new names; within a category the
    // items keep their order, so the same index names the same item.
    ComboBoxShopItemCategory1Change(this);
    // Both handlers are called by hand because restoring a selection does not trigger them. They
    // run after the category selections are back in place, so each item list is rebuilt for the
    // category that was selected before the switch.
    ComboBoxShopItemCategory2Change(this);
    // These come last on purpose: the rebuild above discards the selection. If item 2 of a
    // category was chosen, index 2 is chosen again and now shows the name in the new language.
    ComboBoxShopItem1->setItemIndex(shopItem1);
    ComboBoxShopItem2->setItemIndex(shopItem2);

    // The table gives the sub type hint to ComboBoxType1SubType alone. The other three lists
    // borrow it here, after the table has been applied.
    for (QWidget* list : {ComboBoxType3SubType, ComboBoxType5SubType, ComboBoxType6SubType})
        list->setToolTip(ComboBoxType1SubType->toolTip());

    // The numbers are indices into ObjectTypeNames, not positions in the menu.
    // UpdateNewObjectStrings uses the same indices for its radio buttons, such as 5 for
    // MenuItemPath and RadioButtonPath, so menu and dialog show the same name for a type. Index 0
    // has no menu item in this table, though the dialog has a button for it.
    const std::pair<QAction*, int> newItems[] = {
        {MenuItemSingleTileScenery, 1}, {MenuItemLargeScenery, 2}, {MenuItemWallFence, 3},
        {MenuItemBanner, 4},            {MenuItemPath, 5},         {MenuItemPathAddition, 6},
        {MenuItemSceneryGroup, 7},      {MenuItemParkEntrance, 8}, {MenuItemWater, 9},
        {MenuItemScenarioDescription, 10},
    };
    // The names are read from the form's own ObjectTypeNames, so this must stay behind the
    // SetInterfaceTexts call above.
    for (const auto& [item, type] : newItems)
        Item(item)->setCaption(ObjectTypeNames[type]);

    // The twelve rows are those named by the RowName entries, 0 to 11. Names are copied by row
    // number and must not be used to look up a row: rows 9 and 10 are both called "Chinese".
    for (int row = 0; row < 12; ++row) {
        const QString name = StringGrid1->cells(0, row);
        StringGrid2->setCells(0, row, name);
        StringGrid3->setCells(0, row, name);
        RadioGroupLanguages->setItemText(row, name);
    }

    // The text page's middle tabs: Tag 1 marks a scenario text.
    const bool titled = platform::tagOf(TabSheetObjectDescription) != 0;
    // These captions depend on the tag as well as on the language, which is why the sheets are
    // missing from ControlTexts. The tag is only read here, so a language switch keeps the current
    // kind of page.
    PageControlText->setTabSheetCaption(TabSheetObjectDescription, titled ? CaptionTitle : CaptionDescription);
    const bool described = platform::tagOf(TabSheetObjectCapacity) != 0;
    // With both tags at 1 the two tabs read title and description; with both at 0 they read
    // description and capacity. The same description caption can thus appear on either sheet,
    // depending on what is being edited.
    PageControlText->setTabSheetCaption(TabSheetObjectCapacity, described ? CaptionDescription : CaptionCapacity);
}

// Makes the language of a menu item current and re-texts all that exists. The item's tag is the
// language number, so a language item needs a correct tag before it is passed in.
void TMainForm::SetLanguage(platform::MenuItem* item)
{
    // Stored before any text is written, and the stored value is what the calls below receive, so
    // the main window and the dialogs cannot end up in different languages.
    CurrentLanguage = platform::tagOf(item);
    // The two language items are radio items of one group.
    item->setChecked(true);
    // The main window goes first because the new object dialog takes its type names from this
    // form; the other way round it could show names of the previous language.
    UpdateStrings(CurrentLanguage);
    // The dialogs are optional: a null pointer means there is nothing to re-text. A dialog created
    // after this call is not reached by it and needs its own update call with CurrentLanguage.
    if (Forms.AboutBox)
        UpdateAboutBoxStrings(*Forms.AboutBox, CurrentLanguage);
    // The form is passed a second time as the TInterfaceTexts that supplies the type names, so the
    // dialog needs no table of its own.
    if (Forms.FormNewObject)
        UpdateNewObjectStrings(*Forms.FormNewObject, *this, CurrentLanguage);
    if (Forms.FormGetRowCol)
        UpdateGetRowColStrings(*Forms.FormGetRowCol, CurrentLanguage);
}

// Handler shared by the language items; which language was meant follows from the sender alone. A
// sender that is not a platform::MenuItem, null included, casts to nullptr and the language stays
// as it is.
void TMainForm::MenuItemChangeLanguageClick(QObject* sender)
{
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        SetLanguage(item);
}

void UpdateAboutBoxStrings(TAboutBox& aboutBox, std::int32_t language)
{
    // The memo has to be empty before the loop, which appends to whatever it finds. Without this,
    // each language switch would add another notice below the old one.
    aboutBox.Memo1->clear();
    aboutBox.Memo1->setPlainText(QString());
    // Every pass reads the text so far and writes it back with one more piece, so the pieces
    // appear in list order. Nothing is put between them, so any line break has to be part of a
    // piece.
    for (const QString& piece : AboutNoticePieces(language))
        aboutBox.Memo1->setPlainText(aboutBox.Memo1->toPlainText() + piece);
}

void UpdateNewObjectStrings(TFormNewObject& dialog, const TInterfaceTexts& texts, std::int32_t language)
{
    // Only the label depends on this test, since its two texts are given right here. The buttons
    // below take ready names from `texts` and are set for any language value.
    if (IsInterfaceLanguage(language))
        dialog.LabelNewObjectSelect->setText(
            InLanguage({"Select an Object Type", "Wählen Sie einen Objekttyp aus"}, language));
    // Each number is the index of the button's name in ObjectTypeNames. The gaps at 7 and 9 are
    // types that have a menu item in UpdateStrings but no button in this table, so the indices
    // must not be renumbered to run on.
    const std::pair<platform::RadioButton*, int> buttons[] = {
        {dialog.RadioButtonShop, 0},         {dialog.RadioButtonSmallScenery, 1},
        {dialog.RadioButtonLargeScenery, 2}, {dialog.RadioButtonWallFence, 3},
        {dialog.RadioButtonBanner, 4},       {dialog.RadioButtonPath, 5},
        {dialog.RadioButtonPathAddition, 6}, {dialog.RadioButtonParkEntrance, 8},
        {dialog.RadioButtonScenarioText, 10},
    };
    for (const auto& [button, type] : buttons)
        button->setCaption(texts.ObjectTypeNames[type]);
}

void UpdateGetRowColStrings(TFormGetRowCol& dialog, std::int32_t language)
{
    // All three texts come from pairs with just two languages, so for any other value the dialog
    // is left entirely as it is, not partly translated.
    if (!IsInterfaceLanguage(language))
        return;
    dialog.setCaption(InLanguage({"Specify Size", "Geben Sie Größe an"}, language));
    dialog.LabelNumRows->setText(InLanguage({"Number of Rows", "Anzahl Reihen"}, language));
    dialog.LabelNumCols->setText(InLanguage({"Number of Columns", "Anzahl Spalten"}, language));
}

void TMainForm::BindLanguageHandlers()
{
    BindMenuClick(MenuItemEnglish, &TMainForm::MenuItemChangeLanguageClick);
    BindMenuClick(MenuItemGerman, &TMainForm::MenuItemChangeLanguageClick);
}
