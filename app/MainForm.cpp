#include "app/MainForm.h"

#include "app/AboutBox.h"
#include "app/ShopBackground.h"
#include "app/Strings.h"
#include "platform/core/Cp1252.h"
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

platform::Bitmap GameBitmap(int width, int height)
{
    return platform::Bitmap(width, height, sprites::CreateGamePalette());
}

// Registers a tool cursor from the resources, with its hot spot from the
// list that comes with the images.
void RegisterToolCursor(int id, const QString& name)
{
    QPoint hotSpot(0, 0);
    QFile list(QStringLiteral(":/cursors/cursors.txt"));
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&list);
        while (!in.atEnd()) {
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
    stageText = text;
    try {
        if (TMainForm::StartUpStageProbe)
            TMainForm::StartUpStageProbe(stage);
        work();
        return true;
    } catch (...) {
        platform::ShowMessage(stageText.toStdString());
        return false;
    }
}

// Puts a control at another control's left and top.
void PlaceAt(QWidget* control, const QWidget* at)
{
    control->move(at->x(), at->y());
}

} // namespace

// The resources live in this static library; registering them from code
// that is sure to be linked keeps them in every program that uses it.
static void InitEditorResources()
{
    Q_INIT_RESOURCE(brindle);
}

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

void TMainForm::CreateCodeComponents()
{
    Timer1 = new platform::Timer(this);
    Timer1->setInterval(0);
    platform::setTag(Timer1, 0);
    Timer2 = new platform::Timer(this);
    Timer2->setEnabled(false);
    Timer2->setInterval(100);

    OpenDialog = new platform::OpenDialog(this);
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
        if (!platform::MenuItem::of(action) && !action->isSeparator() && !action->menu())
            new platform::MenuItem(action);
    }
    for (QMenu* menu : findChildren<QMenu*>()) {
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
    for (const auto& [action, group] : radioItems) {
        Item(action)->setRadioItem(true);
        Item(action)->setGroupIndex(group);
    }
    // The debug menu is never shown.
    MenuItemDebug->menuAction()->setVisible(false);
}

void TMainForm::BindHandlers()
{
    using platform::bind;
    const auto mouseDown = [this](void (TMainForm::*method)(QObject*, platform::MouseButton, platform::TShiftState,
                                                           int, int)) -> platform::MouseEvent {
        return [this, method](QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x,
                              int y) { (this->*method)(sender, button, shift, x, y); };
    };
    const auto mouseMove = [this](void (TMainForm::*method)(QObject*, platform::TShiftState, int, int))
        -> platform::MouseMoveEvent {
        return [this, method](QObject* sender, platform::TShiftState shift, int x, int y) {
            (this->*method)(sender, shift, x, y);
        };
    };
    const auto click = [this](QAction* action, void (TMainForm::*method)(QObject*)) {
        Item(action)->OnClick = platform::bind(this, method);
    };

    // The window.
    OnPaint = bind(this, &TMainForm::FormPaint);
    OnResize = bind(this, &TMainForm::FormResize);
    OnKeyDown = [this](QObject* sender, int& key, platform::TShiftState shift) { FormKeyDown(sender, key, shift); };
    OnKeyUp = [this](QObject* sender, int& key, platform::TShiftState shift) { FormKeyUp(sender, key, shift); };

    // Tool bar.
    SpeedButtonNew->OnClick = bind(this, &TMainForm::FileNew);
    SpeedButtonOpenFile->OnClick = bind(this, &TMainForm::FileOpen);
    SpeedButtonOpenFile2->OnClick = bind(this, &TMainForm::FileOpen);
    SpeedButtonSaveFile->OnClick = bind(this, &TMainForm::FileSave);
    SpeedButtonDiamond->OnClick = bind(this, &TMainForm::SpeedButtonDiamondClick);
    SpeedButtonTopBottomDiamond->OnClick = bind(this, &TMainForm::SpeedButtonDiamondClick);
    SpeedButtonGridLayout->OnClick = bind(this, &TMainForm::SpeedButtonGridLayoutClick);
    SpeedButtonText->OnClick = bind(this, &TMainForm::SpeedButtonTextClick);
    SpeedButtonAnimSequence->OnClick = bind(this, &TMainForm::SpeedButtonAnimSequenceClick);
    SpeedButtonAnimate->OnClick = bind(this, &TMainForm::SpeedButtonAnimateClick);
    SpeedButtonLock->OnClick = bind(this, &TMainForm::SpeedButtonLockClick);
    SpeedButtonHelp->OnClick = bind(this, &TMainForm::HelpAbout);
    SpeedButtonExit->OnClick = bind(this, &TMainForm::FileExit);

    // Main menu.
    for (QAction* action : {MenuItemNonAnimated, MenuItemAnimated, MenuItemTower, MenuItemTracked, MenuItemShop,
                            MenuItemSingleTileScenery, MenuItemLargeScenery, MenuItemWallFence, MenuItemBanner,
                            MenuItemPath, MenuItemPathAddition, MenuItemSceneryGroup, MenuItemParkEntrance,
                            MenuItemWater, MenuItemScenarioDescription})
        click(action, &TMainForm::CreateNewObjectClick);
    click(MenuItemFileOpen, &TMainForm::FileOpen);
    click(Open1, &TMainForm::FileOpen);
    click(MenuItemFileSave, &TMainForm::FileSave);
    click(MenuItemFileExit, &TMainForm::FileExit);
    click(MenuItemGraphicsCursorCrossHair, &TMainForm::MenuItemGraphicsCursorCrossHairClick);
    click(MenuItemGraphicsCursorToolSpecific, &TMainForm::MenuItemGraphicsCursorToolSpecificClick);
    click(MenuItemTransparentColor0, &TMainForm::MenuItemTransparentColor0Click);
    click(MenuItemTransparentColorUpperLeftPixel, &TMainForm::MenuItemTransparentColorUpperLeftPixelClick);
    click(MenuItemEnglish, &TMainForm::MenuItemChangeLanguageClick);
    click(MenuItemGerman, &TMainForm::MenuItemChangeLanguageClick);
    click(MenuItemBackGroundBlack, &TMainForm::MenuItemBackGroundBlackClick);
    click(MenuItemBackGroundWhite, &TMainForm::MenuItemBackGroundWhiteClick);
    click(MenuItemBackGroundGrass, &TMainForm::MenuItemBackGroundGrassClick);
    click(MenuItemExtraTallSingleTileImages, &TMainForm::MenuItemExtraTallSingleTileImagesClick);
    click(EnableRemap1onimports, &TMainForm::EnableRemap1onimportsClick);
    click(MenuItemRideBase, &TMainForm::MenuItemRideBaseClick);
    click(MenuItemHelpAbout, &TMainForm::HelpAbout);
    click(MenuItemType1HiddenFlags1, &TMainForm::MenuItemType1HiddenFlags1Click);
    click(MenuItemSprxoffsets, &TMainForm::MenuItemSprxoffsetsClick);

    // Property panel.
    SpinEditBuildCost->OnChange = bind(this, &TMainForm::SpinEditBuildCostChange);
    SpinEditBuildCost->OnCommit = bind(this, &TMainForm::SpinEditBuildCostCommit);
    SpinEditRefund->OnChange = bind(this, &TMainForm::SpinEditRefundChange);
    SpinEditClearance->OnChange = bind(this, &TMainForm::SpinEditClearanceChange);
    SpinEditNumFrames->OnChange = bind(this, &TMainForm::SpinEditNumFramesChange);
    SpinEditScrollHeight->OnChange = bind(this, &TMainForm::SpinEditScrollHeightChange);
    SpinEditNumPassengers->OnChange = bind(this, &TMainForm::SpinEditNumPassengersChange);
    ComboBoxCursor->OnChange = bind(this, &TMainForm::ComboBoxCursorChange);
    ComboBoxScrollStyle->OnChange = bind(this, &TMainForm::ComboBoxScrollStyleChange);
    ComboBoxOccupation->OnChange = bind(this, &TMainForm::ComboBoxOccupationChange);
    ComboBoxVerticalReference->OnChange = bind(this, &TMainForm::ComboBoxVerticalReferenceChange);
    ComboBoxType1SubType->OnChange = bind(this, &TMainForm::ComboBoxType1SubTypeChange);
    ComboBoxType3SubType->OnChange = bind(this, &TMainForm::ComboBoxType3SubTypeChange);
    ComboBoxType5SubType->OnChange = bind(this, &TMainForm::ComboBoxType6SubTypeChange);
    ComboBoxType6SubType->OnChange = bind(this, &TMainForm::ComboBoxType6SubTypeChange);
    ComboBoxShopType->OnChange = bind(this, &TMainForm::ComboBoxShopTypeChange);
    ComboBoxShopItemCategory1->OnChange = bind(this, &TMainForm::ComboBoxShopItemCategory1Change);
    ComboBoxShopItemCategory2->OnChange = bind(this, &TMainForm::ComboBoxShopItemCategory2Change);
    ComboBoxShopItem1->OnChange = bind(this, &TMainForm::ComboBoxShopItem1Change);
    ComboBoxShopItem2->OnChange = bind(this, &TMainForm::ComboBoxShopItem2Change);
    ComboBoxRideCore->OnChange = bind(this, &TMainForm::ComboBoxRideCoreChange);
    ScrollBarExcitement->OnChange = bind(this, &TMainForm::ScrollBarExcitementChange);
    ScrollBarIntensity->OnChange = bind(this, &TMainForm::ScrollBarIntensityChange);
    ScrollBarNausea->OnChange = bind(this, &TMainForm::ScrollBarNauseaChange);
    for (platform::CheckBox* box : {CheckBoxOffset, CheckBoxRotatable, CheckBoxStackable, CheckBoxNoWalls,
                                    CheckBoxPaintSupports, CheckBoxAnimation, CheckBoxDraw2Dialog, CheckBoxDraw2Main,
                                    CheckBoxDialogFrames, CheckBoxSmallCog, CheckBoxUnknown, CheckBoxPole})
        box->OnClick = bind(this, &TMainForm::Type1CheckBoxParameterClick);
    CheckBoxNoSupports->OnClick = bind(this, &TMainForm::CheckBoxNoSupportsClick);
    CheckBoxFlatLandRequired->OnClick = bind(this, &TMainForm::CheckBoxFlatLandRequiredClick);
    CheckBoxTwoSides->OnClick = bind(this, &TMainForm::CheckBoxTwoSidesClick);
    CheckBoxJumpingWater->OnClick = bind(this, &TMainForm::CheckBoxJumpingWaterClick);
    CheckBoxJumpingSnow->OnClick = bind(this, &TMainForm::CheckBoxJumpingSnowClick);
    CheckBoxPennavale->OnClick = bind(this, &TMainForm::CheckBoxPennavaleClick);
    CheckBoxRemap1->OnClick = bind(this, &TMainForm::CheckBoxRemap1Click);
    CheckBoxRemap2->OnClick = bind(this, &TMainForm::CheckBoxRemap2Click);
    CheckBoxRemap3->OnClick = bind(this, &TMainForm::CheckBoxRemap3Click);
    ButtonCopyLanguages->OnClick = bind(this, &TMainForm::ButtonCopyLanguagesClick);
    // What the grids show is what the object file can hold.
    for (platform::StringGrid* grid : {StringGrid1, StringGrid2, StringGrid3}) {
        grid->AcceptsText = [](const QString& text) {
            const QList<uint> characters = text.toUcs4();
            return std::all_of(characters.begin(), characters.end(),
                               [](uint c) { return platform::cp1252Holds(static_cast<char32_t>(c)); });
        };
        grid->OnTextRefused = bind(this, &TMainForm::StringGridTextRefused);
    }
    SpeedButtonProtected->OnClick = bind(this, &TMainForm::SpeedButtonProtectedClick);
    Button1->OnClick = bind(this, &TMainForm::Button1Click);

    // Views.
    for (platform::PaintBox* box : {PaintBox0, PaintBox1, PaintBox2, PaintBox3}) {
        box->OnPaint = bind(this, &TMainForm::PaintBoxPaint);
        box->OnMouseDown = mouseDown(&TMainForm::PaintBox0MouseDown);
        box->OnMouseMove = mouseMove(&TMainForm::PaintBox0MouseMove);
        platform::attachPopupMenu(box, PopupMenuImageEdit);
    }
    for (platform::ScrollBar* bar : {ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3})
        bar->OnChange = bind(this, &TMainForm::ViewScrollBarChange);
    for (platform::SpinButton* button : {SpinButton0, SpinButton1, SpinButton2, SpinButton3}) {
        button->OnDownClick = bind(this, &TMainForm::SpinButton0DownClick);
        button->OnUpClick = bind(this, &TMainForm::SpinButton0UpClick);
    }
    for (platform::SpinButton* button : {SpinButton4, SpinButton5, SpinButton6, SpinButton7}) {
        button->OnDownClick = bind(this, &TMainForm::SpinButton4DownClick);
        button->OnUpClick = bind(this, &TMainForm::SpinButton4UpClick);
    }
    for (platform::SpeedButton* button : {SpeedButtonZoom0, SpeedButtonZoom1, SpeedButtonZoom2, SpeedButtonZoom3})
        button->OnClick = bind(this, &TMainForm::SpeedButtonZoom0Click);

    // Zoom and previews.
    PaintBoxZoom->OnPaint = bind(this, &TMainForm::PaintBoxZoomPaint);
    // At factor 10 the zoom box is up to 4480 x 5000, mostly scrolled away.
    PaintBoxZoom->setPaintsOnScreenPartOnly(true);
    PaintBoxZoom->OnMouseDown = mouseDown(&TMainForm::PaintBoxZoomMouseDown);
    PaintBoxZoom->OnMouseMove = mouseMove(&TMainForm::PaintBoxZoomMouseMove);
    platform::attachPopupMenu(PaintBoxZoom, PopupMenuImageEdit);
    ScrollBarZoom->OnChange = bind(this, &TMainForm::ScrollBarZoomChange);
    PanelMagnify->OnResize = bind(this, &TMainForm::PanelMagnifyResize);
    PaintBoxPreview0->OnPaint = bind(this, &TMainForm::PaintBoxPreview0Paint);
    PaintBoxPreview1->OnPaint = bind(this, &TMainForm::PaintBoxPreview1Paint);
    PaintBoxPreview2->OnPaint = bind(this, &TMainForm::PaintBoxPreview2Paint);
    PaintBoxPreview3->OnPaint = bind(this, &TMainForm::PaintBoxPreview3Paint);
    ButtonUpdatePreviews->OnClick = bind(this, &TMainForm::ButtonUpdatePreviewsClick);
    Timer1->OnTimer = bind(this, &TMainForm::Timer1Timer);

    // Palette and tools.
    for (platform::PaintBox* box : {PaintBoxColors, PaintBoxRemap1, PaintBoxRemap2, PaintBoxRemap3})
        box->OnPaint = bind(this, &TMainForm::PaintBoxColorsPaint);
    PaintBoxColors->OnMouseDown = mouseDown(&TMainForm::PaintBoxColorsMouseDown);
    PaintBoxRemap1->OnMouseDown = mouseDown(&TMainForm::PaintBoxRemap1MouseDown);
    PaintBoxRemap2->OnMouseDown = mouseDown(&TMainForm::PaintBoxRemap2MouseDown);
    PaintBoxRemap3->OnMouseDown = mouseDown(&TMainForm::PaintBoxRemap3MouseDown);
    SpeedButtonPencil->OnClick = bind(this, &TMainForm::SpeedButtonPencilClick);
    SpeedButtonEraser->OnClick = bind(this, &TMainForm::SpeedButtonEraserClick);
    SpeedButtonDropper->OnClick = bind(this, &TMainForm::SpeedButtonDropperClick);
    SpeedButtonRemap1Replace->OnClick = bind(this, &TMainForm::SpeedButtonRemap1ReplaceClick);
    SpeedButtonRemap2Replace->OnClick = bind(this, &TMainForm::SpeedButtonRemap2ReplaceClick);
    SpeedButtonRemap3Replace->OnClick = bind(this, &TMainForm::SpeedButtonRemap3ReplaceClick);
    SpeedButtonRemapSelected->OnClick = bind(this, &TMainForm::SpeedButtonRemapSelectedClick);
    for (platform::Shape* shape : {Shape1, Shape2, Shape3, Shape4})
        shape->OnMouseDown = mouseDown(&TMainForm::Shape1MouseDown);

    // Image pop-up menu.
    PopupMenuImageEdit->OnPopup = bind(this, &TMainForm::PopupMenuImageEditPopup);
    PopUpImageEditUndo->OnClick = bind(this, &TMainForm::PopUpImageEditUndoClick);
    PopUpImageEditCut->OnClick = bind(this, &TMainForm::PopUpImageEditCutClick);
    PopUpImageEditCopy->OnClick = bind(this, &TMainForm::PopUpImageEditCopyClick);
    PopUpImageEditPaste->OnClick = bind(this, &TMainForm::PopUpImageEditPasteClick);
    PopUpImageEditDelete->OnClick = bind(this, &TMainForm::PopUpImageEditDeleteClick);
    MenuItemEditMirror->OnClick = bind(this, &TMainForm::MenuItemEditMirrorClick);
    MenuItemSkewRight->OnClick = bind(this, &TMainForm::MenuItemSkewRightClick);
    MenuItemSkewLeft->OnClick = bind(this, &TMainForm::MenuItemSkewLeftClick);
    MenuItemRemapWhole->OnClick = bind(this, &TMainForm::MenuItemRemapWholeClick);

    // Animation sequence.
    DrawGrid1->OnDrawCell = [this](QObject* sender, int col, int row, QRect rect, platform::TGridDrawState state) {
        DrawGrid1DrawCell(sender, col, row, rect, state);
    };
    DrawGrid1->OnMouseDown = mouseDown(&TMainForm::DrawGrid1MouseDown);
    platform::attachPopupMenu(DrawGrid1, PopupMenuAnimSequence,
                              [this](QObject* sender, QPoint mousePos, bool& handled) {
                                  DrawGrid1ContextPopup(sender, mousePos, handled);
                              });
    PopupMenuAnimSequence->OnPopup = bind(this, &TMainForm::PopupMenuAnimSequencePopup);
    AnimSequenceInsert->OnClick = bind(this, &TMainForm::AnimSequenceInsertClick);
    AnimSequenceDelete->OnClick = bind(this, &TMainForm::AnimSequenceDeleteClick);
    ButtonAnimSequenceClear->OnClick = bind(this, &TMainForm::ButtonAnimSequenceClearClick);
    SpinEditFrameDelay->OnChange = bind(this, &TMainForm::SpinEditFrameDelayChange);
    SpinEditIntermittentInterval->OnChange = bind(this, &TMainForm::SpinEditIntermittentIntervalChange);
    Timer2->OnTimer = bind(this, &TMainForm::Timer2Timer);
}

void TMainForm::FormCreate()
{
    // Defaults.
    PanelEditControls->setBevelOuter(0);
    SingleTileViewHeight = 170;
    DrawGrid1->setColWidth(0, 24);
    ViewHeight = 312;
    BmpFileName.clear();
    DatFileName.clear();
    LockBusy = false;
    CurrentLanguage = 0;

    // Controls that are never visible together share positions.
    for (QWidget* list : {static_cast<QWidget*>(ComboBoxType3SubType), static_cast<QWidget*>(ComboBoxType5SubType),
                          static_cast<QWidget*>(ComboBoxType6SubType), static_cast<QWidget*>(ComboBoxShopType),
                          static_cast<QWidget*>(ComboBoxRideCore)})
        PlaceAt(list, ComboBoxType1SubType);
    ComboBoxShopItemCategory1->move(ComboBoxShopType->x() + ComboBoxShopType->width() + 5, ComboBoxShopType->y());
    ComboBoxShopItem1->move(ComboBoxShopItemCategory1->x() + ComboBoxShopItemCategory1->width() + 5,
                            ComboBoxShopType->y());
    ComboBoxShopItemCategory2->move(ComboBoxShopType->x() + ComboBoxShopType->width() + 5,
                                    ComboBoxShopType->y() + 40);
    ComboBoxShopItem2->move(ComboBoxShopItem1->x(), ComboBoxShopItemCategory2->y());
    PlaceAt(ComboBoxRideCategory1, ComboBoxOccupation);
    PlaceAt(ComboBoxRideCategory2, ComboBoxCursor);
    PlaceAt(ComboBoxScrollStyle, ComboBoxCursor);
    PlaceAt(EditExcitement, SpinEditRefund);
    PlaceAt(EditIntensity, SpinEditClearance);
    PlaceAt(SpinEditScrollHeight, SpinEditClearance);
    EditNausea->move(SpinEditClearance->x() + 58, SpinEditClearance->y());
    const std::pair<QWidget*, QLineEdit*> ratings[] = {
        {ScrollBarExcitement, EditExcitement}, {ScrollBarIntensity, EditIntensity}, {ScrollBarNausea, EditNausea}};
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
    for (const auto& [label, list] : listLabels)
        label->move(list->x(), list->y() - 14);
    LabelScrollStyle->move(ComboBoxScrollStyle->x() + 20, LabelScrollStyle->y());
    LabelScrollHeight->move(LabelScrollHeight->x(), LabelClearance->y());
    PlaceAt(SpinEditNumPassengers, SpinEditBuildCost);
    PlaceAt(LabelNumPassengers, LabelBuildCost);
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
    LockCheckBoxes = {CheckBox1,  CheckBox2,  CheckBox3,  CheckBox4,  CheckBox5,  CheckBox6,  CheckBox7,
                      CheckBox8,  CheckBox9,  CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14,
                      CheckBox15, CheckBox16, CheckBox17, CheckBox18, CheckBox19};
    CheckBox19->move(PaintBoxRemap1->x(), CheckBox19->y());

    ViewClipBoard.Valid = false;

    // The guarded stages: a failing stage shows its text and ends start-up,
    // leaving the window as far as it was built.
    const bool started =
        Stage(1, MsgInitError, QStringLiteral("Error occured during \"ViewClipBoard.BitMap\" creation"),
              [&] {
                  ViewClipBoard.BitMap = platform::Bitmap(1, 1);
                  PanelControls->resize(352, PanelControls->height());
                  AnimSequence.clear();
              })
        && Stage(2, MsgInitError, QStringLiteral("Error occured during Cursor creation"),
                 [&] {
                     RegisterToolCursor(6, QStringLiteral("eraser"));
                     RegisterToolCursor(7, QStringLiteral("pencil"));
                     RegisterToolCursor(8, QStringLiteral("dropper"));
                     RegisterToolCursor(9, QStringLiteral("remap"));
                     DrawTool = 0;
                     DrawColor = 21;
                     PenSize = 1;
                     SetCursors();
                     setWidth(360);
                     setMinWidth(360);
                     setMinHeight(height());
                     setCaption(QStringLiteral("Brindle"));
                     platform::PaintBox* boxes[] = {PaintBox0, PaintBox1, PaintBox2, PaintBox3};
                     platform::ScrollBar* bars[] = {ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3};
                     QLineEdit* edits[] = {EditCurrentFrame0, EditCurrentFrame1, EditCurrentFrame2,
                                           EditCurrentFrame3};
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
                         PreviewBitMaps[v] = GameBitmap(PaintBoxPreview0->width(), PaintBoxPreview0->height());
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
                     GrassTileBitMap = GameBitmap(64, 32);
                 })
        && Stage(5, MsgInitError, QStringLiteral("Error occured during BackGroundBitMap creation"),
                 [&] {
                     BackGroundBitMap = GameBitmap(1, 1);
                     views::DrawGrassTile(GrassTileBitMap);
                     ConstructGrassBackground(1, false);
                 })
        && Stage(6, MsgInitError, QStringLiteral("Error occured during ZoomBitMap creation"),
                 [&] {
                     ZoomBitMap = GameBitmap(PaintBoxZoom->width(), PaintBoxZoom->height());
                     DatFolder = QDir::currentPath().toStdString();
                     platform::Registry registry;
                     if (registry.openKeyReadOnly("Software\\Vantorix\\Kestrova Setup")) {
                         GamePath = registry.readString("Path");
                         DatFolder = platform::windowsPathToNative(GamePath + "\\objdata", registry.prefix());
                         registry.closeKey();
                     }
                     OpenDialog->setInitialDir(QString::fromStdString(DatFolder));
                     SaveDialog->setInitialDir(QString::fromStdString(DatFolder));
                     BmpFolder = DatFolder;
                     DATStream = std::make_unique<platform::MemoryStream>();
                 })
        && Stage(7, MsgInitError, QStringLiteral("Error occured during ColorMap creation"),
                 [&] {
                     ColorMap = GameBitmap(PaintBoxColors->width(), PaintBoxColors->height());
                     RemapPalette1 = GameBitmap(PaintBoxRemap1->width(), PaintBoxRemap1->height());
                     RemapPalette2 = GameBitmap(PaintBoxRemap2->width(), PaintBoxRemap2->height());
                     RemapPalette3 = GameBitmap(PaintBoxRemap3->width(), PaintBoxRemap3->height());
                     DrawPaletteColors();
                     PageControlText->move(ScrollBoxView->x(), ScrollBoxView->y());
                     PageControlText->resize(600, 288);
                     const std::pair<platform::StringGrid*, QWidget*> grids[] = {
                         {StringGrid1, TabSheetObjectName},
                         {StringGrid2, TabSheetObjectDescription},
                         {StringGrid3, TabSheetObjectCapacity}};
                     for (const auto& [grid, sheet] : grids) {
                         grid->resize(sheet->width() - 4, sheet->height() - grid->y() - 2);
                         grid->setColumnWidth(1, grid->viewport()->width() - grid->columnWidth(0));
                     }
                     RadioGroupLanguages->resize(RadioGroupLanguages->width(),
                                                 TabSheetEdit->height() - RadioGroupLanguages->y() - 4);
                     objfiles::ResetLanguageCodes();
                     PanelAnimSequence->setGeometry(SpeedBar->x(), 35, SpeedBar->width(), 400);
                     const int panelHeight = PanelAnimSequence->height();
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
                     DATObject->ShopBackground = LoadShopBackground();
                 })
        && Stage(9, MsgInitError, QStringLiteral("Error occured during \"CreateNewFile\""), [&] { CreateNewFile(1); })
        && Stage(10, MsgInitError, QStringLiteral("Error occured during \"UpdateStrings\""),
                 [&] { UpdateStrings(CurrentLanguage); })
        && Stage(11, MsgInitError, QStringLiteral("Error during interface initialization!\""), [&] {
               SetViewWidth(1, 1);
               SetViewHeight();
               UpdateInterface();
           });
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

void TMainForm::FileExit(QObject* sender)
{
    close();
}

void TMainForm::HelpAbout(QObject* sender)
{
    Forms.AboutBox->showModal();
}
