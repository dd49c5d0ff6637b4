#include "app/MainForm.h"

#include "app/AboutBox.h"
#include "app/ShopBackground.h"
#include "app/Strings.h"
#include "platform/core/Messages.h"
#include "platform/core/Registry.h"
#include "platform/widgets/Cursors.h"
#include "sprites/GamePalette.h"
#include "views/Background.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <algorithm>

namespace {

// The palette is attached at creation, so bitmaps made through this helper share one set of
// colours. The placeholders made directly as Bitmap(1, 1) do not get it.
platform::Bitmap GameBitmap(int width, int height)
{
    return platform::Bitmap(width, height, sprites::CreateGamePalette());
}

// Registers a tool cursor from the resources, with its hot spot from the
// list that comes with the images.
void RegisterToolCursor(int id, const QString& name)
{
    // Stays at the top left corner when the list cannot be opened or has no line for this name.
    QPoint hotSpot(0, 0);
    QFile list(QStringLiteral(":/cursors/cursors.txt"));
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&list);
        while (!in.atEnd()) {
            // A usable line has exactly three fields, so "pencil 2 14" would give the hot spot (2,
            // 14); skipping empty parts allows more than one space between fields. The loop does
            // not stop at a match, so the last matching line wins, and toInt turns a field that is
            // no number into 0.
            const QStringList fields = in.readLine().split(' ', Qt::SkipEmptyParts);
            if (fields.size() == 3 && fields[0] == name)
                hotSpot = QPoint(fields[1].toInt(), fields[2].toInt());
        }
    }
    platform::registerCursor(id, QStringLiteral(":/cursors/%1.png").arg(name), hotSpot);
}

// Runs one guarded stage of the start-up; false when it failed, after the
// stage text was shown.
bool Stage(int stage, QString& stageText, const QString& text, const std::function<void()>& work)
{
    // The text is stored before the work starts, because the catch block reads it back through
    // this reference. The callers pass MsgInitError, which therefore changes with each stage.
    stageText = text;
    try {
        // The probe runs inside the try, so an exception it throws counts as a failure of that
        // stage. When no probe is set, the work starts directly.
        if (TMainForm::StartUpStageProbe)
            TMainForm::StartUpStageProbe(stage);
        work();
        return true;
    } catch (...) {
        // The exception ends here whatever its type; the false result then makes the && chain in
        // FormCreate skip the later stages.
        platform::ShowMessage(stageText.toStdString());
        return false;
    }
}

// Puts a control at another control's left and top.
void PlaceAt(QWidget* control, const QWidget* at)
{
    // Only the position is copied, the size stays. Positions are relative to the parent widget, so
    // the two controls coincide only when they share a parent.
    control->move(at->x(), at->y());
}

} // namespace

// The resources live in this static library; registering them from code
// that is sure to be linked keeps them in every program that uses it.
static void InitEditorResources()
{
    // Q_INIT_RESOURCE must be used outside a namespace, which is why this function is static and
    // stands below the anonymous namespace.
    Q_INIT_RESOURCE(brindle);
}

// The resources come first because the cursors are read from them. setupUi creates the controls
// that the next steps use, CreateCodeComponents adds timers, dialogs and menus, and BindHandlers
// needs both groups. FormCreate is last, so the handlers are already attached when it changes
// controls and starts the new file.
TMainForm::TMainForm(QWidget* parent) : platform::MainWindowForm(parent)
{
    InitEditorResources();
    setupUi(this);
    CreateCodeComponents();
    BindHandlers();
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

// Passing the form as parent follows Qt's ownership rule: the parent deletes these objects, so the
// raw pointers kept in the members need no delete in FormDestroy.
void TMainForm::CreateCodeComponents()
{
    Timer1 = new platform::Timer(this);
    Timer1->setInterval(0);
    platform::setTag(Timer1, 0);
    Timer2 = new platform::Timer(this);
    // Timer2 starts switched off, because the object and its animation sequence do not exist yet.
    Timer2->setEnabled(false);
    Timer2->setInterval(100);

    OpenDialog = new platform::OpenDialog(this);
    // The order of the two entries matters: FileOpen selects entry 1 for objects and entry 2 for
    // bitmaps through setFilterIndex.
    OpenDialog->setFilter(QStringLiteral("Scenery Object|*.dat|Image file|*.bmp"));
    OpenDialog->setOptions(platform::ofFileMustExist | platform::ofPathMustExist | platform::ofHideReadOnly);
    SaveDialog = new platform::SaveDialog(this);
    SaveDialog->setFilter(QStringLiteral("Scenery Object|*.dat|Image file|*.bmp"));

    PopupMenuImageEdit = new platform::PopupMenu(this);
    PopUpImageEditUndo = PopupMenuImageEdit->addItem(QStringLiteral("Undo"));
    PopUpImageEditCut = PopupMenuImageEdit->addItem(QStringLiteral("Cut"));
    PopUpImageEditCopy = PopupMenuImageEdit->addItem(QStringLiteral("Copy"));
    PopUpImageEditPaste = PopupMenuImageEdit->addItem(QStringLiteral("Paste"));
    PopUpImageEditDelete = PopupMenuImageEdit->addItem(QStringLiteral("Delete"));
    PopupMenuImageEdit->addSeparator();
    MenuItemEditMirror = PopupMenuImageEdit->addItem(QStringLiteral("Mirror"));
    MenuItemSkewRight = PopupMenuImageEdit->addItem(QStringLiteral("Skew Right"));
    MenuItemSkewLeft = PopupMenuImageEdit->addItem(QStringLiteral("Skew Left"));
    MenuItemRemapWhole = PopupMenuImageEdit->addItem(QStringLiteral("Remap All"));
    MenuItemRemapWhole->setEnabled(false);
    for (platform::MenuItem* item :
         {PopUpImageEditUndo, PopUpImageEditCut, PopUpImageEditCopy, PopUpImageEditPaste, PopUpImageEditDelete,
          MenuItemEditMirror, MenuItemSkewRight, MenuItemSkewLeft, MenuItemRemapWhole})
        item->action()->setObjectName(item->caption().remove(' ').prepend(QStringLiteral("PopupItem")));
    // The names follow the members, not the captions: the item shown as "Remap All" is found as
    // MenuItemRemapWhole. A lookup by object name therefore does not depend on the wording of the
    // menu.
    PopUpImageEditUndo->action()->setObjectName(QStringLiteral("PopUpImageEditUndo"));
    PopUpImageEditCut->action()->setObjectName(QStringLiteral("PopUpImageEditCut"));
    PopUpImageEditCopy->action()->setObjectName(QStringLiteral("PopUpImageEditCopy"));
    PopUpImageEditPaste->action()->setObjectName(QStringLiteral("PopUpImageEditPaste"));
    PopUpImageEditDelete->action()->setObjectName(QStringLiteral("PopUpImageEditDelete"));
    MenuItemEditMirror->action()->setObjectName(QStringLiteral("MenuItemEditMirror"));
    MenuItemSkewRight->action()->setObjectName(QStringLiteral("MenuItemSkewRight"));
    MenuItemSkewLeft->action()->setObjectName(QStringLiteral("MenuItemSkewLeft"));
    MenuItemRemapWhole->action()->setObjectName(QStringLiteral("MenuItemRemapWhole"));

    PopupMenuAnimSequence = new platform::PopupMenu(this);
    AnimSequenceInsert = PopupMenuAnimSequence->addItem(QStringLiteral("Insert"));
    AnimSequenceDelete = PopupMenuAnimSequence->addItem(QStringLiteral("Delete"));
    AnimSequenceInsert->action()->setObjectName(QStringLiteral("AnimSequenceInsert"));
    AnimSequenceDelete->action()->setObjectName(QStringLiteral("AnimSequenceDelete"));

    // Every menu action of the form gets its menu item behaviour.
    for (QAction* action : findChildren<QAction*>()) {
        // Items of the two pop-up menus already have their MenuItem and must not get a second one.
        // Separators cannot be clicked, and an action that opens a submenu is left to the next
        // loop.
        if (!platform::MenuItem::of(action) && !action->isSeparator() && !action->menu())
            new platform::MenuItem(action);
    }
    for (QMenu* menu : findChildren<QMenu*>()) {
        // A submenu is covered through its QMenu, whose menuAction is its entry in the parent
        // menu. The two pop-up menus are left out because they open on their own and not from such
        // an entry.
        if (menu != PopupMenuImageEdit && menu != PopupMenuAnimSequence && !platform::MenuItem::of(menu->menuAction()))
            new platform::MenuItem(menu);
    }
    // Radio groups of the Options menu: each group takes the check mark
    // from its other members.
    const std::pair<QAction*, int> radioItems[] = {
        {MenuItemGraphicsCursorCrossHair, 1}, {MenuItemGraphicsCursorToolSpecific, 1},
        {MenuItemTransparentColor0, 2},       {MenuItemTransparentColorUpperLeftPixel, 2},
        {MenuItemEnglish, 3},                 {MenuItemGerman, 3},
        {MenuItemBackGroundBlack, 4},         {MenuItemBackGroundWhite, 4},
        {MenuItemBackGroundGrass, 4},
    };
    // Item(action) relies on the MenuItem objects attached by the loops above, so this has to
    // follow them. The group number keeps the sets apart: checking German clears English, both in
    // group 3, and leaves the cursor choice in group 1 alone.
    for (const auto& [action, group] : radioItems) {
        Item(action)->setRadioItem(true);
        Item(action)->setGroupIndex(group);
    }
    // The debug menu is never shown.
    MenuItemDebug->menuAction()->setVisible(false);
}

platform::MouseEvent TMainForm::MouseDownHandler(MouseDownMethod method)
{
    return [this, method](QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y) {
        (this->*method)(sender, button, shift, x, y);
    };
}

platform::MouseMoveEvent TMainForm::MouseMoveHandler(MouseMoveMethod method)
{
    return [this, method](QObject* sender, platform::TShiftState shift, int x, int y) {
        (this->*method)(sender, shift, x, y);
    };
}

void TMainForm::BindMenuClick(QAction* action, void (TMainForm::*method)(QObject*))
{
    Item(action)->OnClick = platform::bind(this, method);
}

// Each concern binds its own controls; every event is bound once.
void TMainForm::BindHandlers()
{
    BindPaintingHandlers();
    BindDrawingToolHandlers();
    BindFileHandlers();
    BindOutlineZoomPreviewHandlers();
    BindGridHandlers();
    BindPropertyPanelHandlers();
    BindAnimSequenceHandlers();
    BindWindowHandlers();
    BindLanguageHandlers();
    BindClipboardHandlers();
    BindSmallSceneryHandlers();
    BindWallHandlers();
    BindPathAdditionHandlers();
    BindParkEntranceHandlers();
    BindScenarioTextHandlers();
    BindRidePanelHandlers();
    BindViewHandlers();
    BindImageOpHandlers();
    BindPaletteHandlers();
}

// Runs once, from the constructor. The order of the layout lines matters: many of them read
// positions that earlier lines have just set, so moving a line up can place a control by outdated
// coordinates. The stages come after the layout because some of them size bitmaps and panels from
// the controls.
void TMainForm::FormCreate()
{
    // Defaults.
    PanelEditControls->setBevelOuter(0);
    SingleTileViewHeight = 170;
    DrawGrid1->setColWidth(0, 24);
    // Stage 3 creates the view bitmaps with this height, so it must be set before the stages
    // start.
    ViewHeight = 312;
    BmpFileName.clear();
    DatFileName.clear();
    LockBusy = false;
    // Stage 10 fills the interface texts for this language.
    CurrentLanguage = 0;

    // Controls that are never visible together share positions.
    for (QWidget* list : {static_cast<QWidget*>(ComboBoxType3SubType), static_cast<QWidget*>(ComboBoxType5SubType),
                          static_cast<QWidget*>(ComboBoxType6SubType), static_cast<QWidget*>(ComboBoxShopType),
                          static_cast<QWidget*>(ComboBoxRideCore)})
        PlaceAt(list, ComboBoxType1SubType);
    // The shop lists run to the right with gaps of 5: a shop type list at x 10 and 100 wide puts
    // the first category list at x 115. The second category and item form a row 40 lower. The loop
    // above must already have moved ComboBoxShopType, since the whole block is measured from it.
    ComboBoxShopItemCategory1->move(ComboBoxShopType->x() + ComboBoxShopType->width() + 5, ComboBoxShopType->y());
    ComboBoxShopItem1->move(ComboBoxShopItemCategory1->x() + ComboBoxShopItemCategory1->width() + 5,
                            ComboBoxShopType->y());
    ComboBoxShopItemCategory2->move(ComboBoxShopType->x() + ComboBoxShopType->width() + 5,
                                    ComboBoxShopType->y() + 40);
    ComboBoxShopItem2->move(ComboBoxShopItem1->x(), ComboBoxShopItemCategory2->y());
    // More than two controls can share a place: ComboBoxRideCategory2 and ComboBoxScrollStyle both
    // sit on ComboBoxCursor, so only one of the three may be visible at a time.
    PlaceAt(ComboBoxRideCategory1, ComboBoxOccupation);
    PlaceAt(ComboBoxRideCategory2, ComboBoxCursor);
    PlaceAt(ComboBoxScrollStyle, ComboBoxCursor);
    PlaceAt(EditExcitement, SpinEditRefund);
    PlaceAt(EditIntensity, SpinEditClearance);
    PlaceAt(SpinEditScrollHeight, SpinEditClearance);
    // EditIntensity lies exactly on SpinEditClearance, so EditNausea is shifted right by 58 to
    // stand beside it in the same row.
    EditNausea->move(SpinEditClearance->x() + 58, SpinEditClearance->y());
    const std::pair<QWidget*, QLineEdit*> ratings[] = {
        {ScrollBarExcitement, EditExcitement}, {ScrollBarIntensity, EditIntensity}, {ScrollBarNausea, EditNausea}};
    // Measured from the edit fields, which must have been moved by now: a field at (100, 200) gets
    // its bar at (95, 220) and, in the next loop, its label at (100, 186).
    for (const auto& [bar, edit] : ratings)
        bar->move(edit->x() - 5, edit->y() + 20);
    const std::pair<QWidget*, QWidget*> ratingLabels[] = {
        {LabelExcitement, EditExcitement}, {LabelIntensity, EditIntensity}, {LabelNausea, EditNausea}};
    for (const auto& [label, edit] : ratingLabels)
        label->move(edit->x(), edit->y() - 14);
    const std::pair<QWidget*, QWidget*> listLabels[] = {
        {LabelRideCore, ComboBoxRideCore},
        {LabelShopType, ComboBoxShopType},
        {LabelShopItemCategory1, ComboBoxShopItemCategory1},
        {LabelShopItem1, ComboBoxShopItem1},
        {LabelShopItemCategory2, ComboBoxShopItemCategory2},
        {LabelShopItem2, ComboBoxShopItem2},
        {LabelMenuCategory1, ComboBoxRideCategory1},
        {LabelMenuCategory2, ComboBoxRideCategory2},
    };
    // The labels are placed once, 14 above their lists. They do not follow a list that is moved
    // later, so this loop has to stay behind the moves above.
    for (const auto& [label, list] : listLabels)
        label->move(list->x(), list->y() - 14);
    // Each of these two labels changes only one coordinate: the first keeps its y, the second its
    // x.
    LabelScrollStyle->move(ComboBoxScrollStyle->x() + 20, LabelScrollStyle->y());
    LabelScrollHeight->move(LabelScrollHeight->x(), LabelClearance->y());
    PlaceAt(SpinEditNumPassengers, SpinEditBuildCost);
    PlaceAt(LabelNumPassengers, LabelBuildCost);
    // The boxes of one list land on a single place together with the box that gives the position,
    // so at most one from each such group can be shown at a time.
    for (QWidget* box : {CheckBoxTwoSides, CheckBoxPiers, CheckBoxJumpingSnow, CheckBox3Dtext, CheckBoxPennavale})
        PlaceAt(box, CheckBoxStackable);
    for (QWidget* box : {CheckBoxPathOverlay, CheckBoxJumpingWater, CheckBoxPhotgenic})
        PlaceAt(box, CheckBoxRotatable);
    for (QWidget* box : {CheckBoxRestricted, CheckBoxQTV})
        PlaceAt(box, CheckBoxFlatLandRequired);
    PlaceAt(CheckBoxScrolling, CheckBoxNoSupports);
    PlaceAt(CheckBoxOpaque, CheckBoxNoWalls);
    PlaceAt(CheckBoxCovered, CheckBoxOffset);
    ComboBoxShopItemCategory1->setItemIndex(0);
    ComboBoxShopItemCategory2->setItemIndex(0);
    PanelShowDrawColor->setBevelOuter(0);
    // The entries stand in the order of their numbers, so the box numbered N has index N - 1 and
    // CheckBox19 is the last, at index 18.
    LockCheckBoxes = {CheckBox1,  CheckBox2,  CheckBox3,  CheckBox4,  CheckBox5,  CheckBox6,  CheckBox7,
                      CheckBox8,  CheckBox9,  CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14,
                      CheckBox15, CheckBox16, CheckBox17, CheckBox18, CheckBox19};
    CheckBox19->move(PaintBoxRemap1->x(), CheckBox19->y());

    // Set outside the stages, so the clipboard counts as empty even when stage 1 fails.
    ViewClipBoard.Valid = false;

    // The guarded stages: a failing stage shows its text and ends start-up,
    // leaving the window as far as it was built.
    const bool started =
        Stage(1, MsgInitError, QStringLiteral("Error occured during \"ViewClipBoard.BitMap\" creation"),
              [&] {
                  // One pixel serves as a placeholder while Valid is false.
                  ViewClipBoard.BitMap = platform::Bitmap(1, 1);
                  PanelControls->resize(352, PanelControls->height());
                  AnimSequence.clear();
              })
        && Stage(2, MsgInitError, QStringLiteral("Error occured during Cursor creation"),
                 [&] {
                     // The cursors are registered before SetCursors runs below. The name serves
                     // twice: it selects the image, such as pencil.png, and the line with the hot
                     // spot in the list.
                     RegisterToolCursor(6, QStringLiteral("eraser"));
                     RegisterToolCursor(7, QStringLiteral("pencil"));
                     RegisterToolCursor(8, QStringLiteral("dropper"));
                     RegisterToolCursor(9, QStringLiteral("remap"));
                     // Tool, colour and pen size get their start values before SetCursors is
                     // called, so it does not run on unset members.
                     DrawTool = 0;
                     DrawColor = 21;
                     PenSize = 1;
                     SetCursors();
                     setWidth(360);
                     setMinWidth(360);
                     // The height the form has at this point becomes its lower limit, so the user
                     // can make the window taller but not shorter than it was built.
                     setMinHeight(height());
                     setCaption(QStringLiteral("Brindle"));
                     platform::PaintBox* boxes[] = {PaintBox0, PaintBox1, PaintBox2, PaintBox3};
                     platform::ScrollBar* bars[] = {ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3};
                     QLineEdit* edits[] = {EditCurrentFrame0, EditCurrentFrame1, EditCurrentFrame2,
                                           EditCurrentFrame3};
                     // Gathers the controls of view v in one record, so that later code can loop
                     // over the views by index instead of naming four controls. The records only
                     // borrow these pointers; the controls belong to the form.
                     for (int v = 0; v < 4; ++v) {
                         Views[v].PaintBox = boxes[v];
                         Views[v].ScrollBar = bars[v];
                         Views[v].Frame = bars[v]->position();
                         Views[v].FrameEdit = edits[v];
                     }
                 })
        && Stage(3, MsgInitError, QStringLiteral("Error occured during \"Undo\" or \"View\" bitmap creation"),
                 [&] {
                     for (int v = 0; v < 4; ++v) {
                         // The four previews take the size of the first preview box, and the view
                         // bitmaps below take the width of PaintBox0, so the boxes of a group are
                         // expected to be equally large.
                         PreviewBitMaps[v] = GameBitmap(PaintBoxPreview0->width(), PaintBoxPreview0->height());
                         // There is nothing to undo yet: the bitmap is a placeholder, and
                         // Available set to false says that it holds no image.
                         UndoRecords[v].BitMap = platform::Bitmap(1, 1);
                         UndoRecords[v].Available = false;
                         Views[v].BitMap = GameBitmap(PaintBox0->width(), ViewHeight);
                         Views[v].Changed = false;
                         Views[v].ImageIndex = 0;
                     }
                 })
        && Stage(4, MsgInitError, QStringLiteral("Error occured during GrassTileBitMap creation"),
                 [&] {
                     CompositeBitMap = GameBitmap(64, 200);
                     // The tile bitmap has to exist before stage 5, which draws into it.
                     GrassTileBitMap = GameBitmap(64, 32);
                 })
        && Stage(5, MsgInitError, QStringLiteral("Error occured during BackGroundBitMap creation"),
                 [&] {
                     BackGroundBitMap = GameBitmap(1, 1);
                     // The tile is drawn before the grass background is constructed. The arguments
                     // 1 and false stand for a footprint of one and no ride base, the two values
                     // ShowOpenedObject takes from a loaded object.
                     views::DrawGrassTile(GrassTileBitMap);
                     ConstructGrassBackground(1, false);
                 })
        && Stage(6, MsgInitError, QStringLiteral("Error occured during ZoomBitMap creation"),
                 [&] {
                     ZoomBitMap = GameBitmap(PaintBoxZoom->width(), PaintBoxZoom->height());
                     // The current folder is the fallback. It stays in force when the registry key
                     // cannot be opened, and GamePath is then left as it was.
                     DatFolder = QDir::currentPath().toStdString();
                     platform::Registry registry;
                     if (registry.openKeyReadOnly("Software\\Vantorix\\Kestrova Setup")) {
                         GamePath = registry.readString("Path");
                         // The stored path is handled in Windows form: C:\Game becomes
                         // C:\Game\objdata, and windowsPathToNative then turns it into a path for
                         // the running platform. The conversion needs the registry's prefix, so it
                         // is done while the registry object is still at hand.
                         DatFolder = platform::windowsPathToNative(GamePath + "\\objdata", registry.prefix());
                         registry.closeKey();
                     }
                     // Comes after the registry lookup, so both dialogs start in the folder
                     // finally chosen. BmpFolder begins as the same folder and changes on its own
                     // once a bitmap is opened.
                     OpenDialog->setInitialDir(QString::fromStdString(DatFolder));
                     SaveDialog->setInitialDir(QString::fromStdString(DatFolder));
                     BmpFolder = DatFolder;
                     // OpenObjectFile loads into this stream without testing the pointer, so it
                     // must exist before a file can be opened.
                     DATStream = std::make_unique<platform::MemoryStream>();
                 })
        && Stage(7, MsgInitError, QStringLiteral("Error occured during ColorMap creation"),
                 [&] {
                     // The colour map and the three remap palettes take the size of the boxes that
                     // show them, and they are created before DrawPaletteColors is called.
                     ColorMap = GameBitmap(PaintBoxColors->width(), PaintBoxColors->height());
                     RemapPalette1 = GameBitmap(PaintBoxRemap1->width(), PaintBoxRemap1->height());
                     RemapPalette2 = GameBitmap(PaintBoxRemap2->width(), PaintBoxRemap2->height());
                     RemapPalette3 = GameBitmap(PaintBoxRemap3->width(), PaintBoxRemap3->height());
                     DrawPaletteColors();
                     // The text pages start at the same corner as the view area, so they cover it
                     // when they are shown.
                     PageControlText->move(ScrollBoxView->x(), ScrollBoxView->y());
                     PageControlText->resize(600, 288);
                     const std::pair<platform::StringGrid*, QWidget*> grids[] = {
                         {StringGrid1, TabSheetObjectName},
                         {StringGrid2, TabSheetObjectDescription},
                         {StringGrid3, TabSheetObjectCapacity}};
                     for (const auto& [grid, sheet] : grids) {
                         grid->resize(sheet->width() - 4, sheet->height() - grid->y() - 2);
                         // The second column takes what the first leaves of the viewport: a
                         // viewport of 580 with a first column of 120 gives 460.
                         grid->setColumnWidth(1, grid->viewport()->width() - grid->columnWidth(0));
                     }
                     RadioGroupLanguages->resize(RadioGroupLanguages->width(),
                                                 TabSheetEdit->height() - RadioGroupLanguages->y() - 4);
                     // Saving copies LanguageCodes[r] into the text slot of row r, so the codes
                     // are reset before stage 9 creates the first object.
                     objfiles::ResetLanguageCodes();
                     PanelAnimSequence->setGeometry(SpeedBar->x(), 35, SpeedBar->width(), 400);
                     // The height is read back from the panel, so the lines below follow when the
                     // 400 above changes. With 400, the controls stand at y 376 and their labels
                     // at 373, and the grid ends at 374, just above the controls.
                     const int panelHeight = PanelAnimSequence->height();
                     // A braced list in a range-based for needs one element type, and these
                     // controls are not all of one class, hence the casts to QWidget.
                     for (QWidget* control : {static_cast<QWidget*>(SpinEditIntermittentInterval),
                                              static_cast<QWidget*>(SpinEditFrameDelay),
                                              static_cast<QWidget*>(ButtonAnimSequenceClear)})
                         control->move(control->x(), panelHeight - 24);
                     for (QWidget* label : {LabelFrameDelay, LabelInterval})
                         label->move(label->x(), panelHeight - 27);
                     DrawGrid1->resize(PanelAnimSequence->width() - 6, panelHeight - DrawGrid1->y() - 26);
                 })
        && Stage(8, MsgInitError, QStringLiteral("Error occured during DATObject creation"),
                 [&] {
                     DATObject = std::make_unique<objfiles::TDATObject>();
                     // The shop background is put into the object at once, so it is there before
                     // CreateNewFile runs in the next stage.
                     DATObject->ShopBackground = LoadShopBackground();
                 })
        && Stage(9, MsgInitError, QStringLiteral("Error occured during \"CreateNewFile\""), [&] { CreateNewFile(1); })
        && Stage(10, MsgInitError, QStringLiteral("Error occured during \"UpdateStrings\""),
                 [&] { UpdateStrings(CurrentLanguage); })
        && Stage(11, MsgInitError, QStringLiteral("Error during interface initialization!\""), [&] {
               // The same order as after opening a file: width, then height, then the interface.
               // The object must exist by now, and the view starts with one row and one column.
               SetViewWidth(1, 1);
               SetViewHeight();
               UpdateInterface();
           });
    // Index 1 is the name of the object type that stage 9 created. Stage 10 fills the names, so
    // this caption can be built only when the whole chain has succeeded; after a later failure the
    // plain caption from stage 2 remains.
    if (started)
        setCaption(QStringLiteral("Brindle: [") + ObjectTypeNames[1] + QStringLiteral("]"));
}

void TMainForm::FormDestroy()
{
    DATStream.reset();
    for (int v = 0; v < 4; ++v) {
        Views[v].BitMap = platform::Bitmap();
        UndoRecords[v].BitMap = platform::Bitmap();
        PreviewBitMaps[v] = platform::Bitmap();
    }
    CompositeBitMap = platform::Bitmap();
    ColorMap = platform::Bitmap();
    RemapPalette1 = platform::Bitmap();
    RemapPalette2 = platform::Bitmap();
    ZoomBitMap = platform::Bitmap();
    DATObject.reset();
    IncomingObject.reset();
}

// Closing the window does not delete the object, which TEditor holds in a unique_ptr until the
// editor itself is destroyed.
void TMainForm::FileExit(QObject* sender)
{
    close();
}

// Forms is filled by setOtherForms, which TEditor calls after this window's constructor has
// finished, so the about box is not available during start-up.
void TMainForm::HelpAbout(QObject* sender)
{
    Forms.AboutBox->showModal();
}

void TMainForm::BindWindowHandlers()
{
    using platform::bind;
    SpeedButtonHelp->OnClick = bind(this, &TMainForm::HelpAbout);
    SpeedButtonExit->OnClick = bind(this, &TMainForm::FileExit);
    BindMenuClick(MenuItemFileExit, &TMainForm::FileExit);
    BindMenuClick(MenuItemHelpAbout, &TMainForm::HelpAbout);
}
