#pragma once

#include "app/InterfaceTexts.h"
#include "app/MainModule.h"
#include "app/core/ObjectFile.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/ScrollBox.h"
#include "platform/widgets/Shape.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/SpinButton.h"
#include "platform/widgets/SpinEdit.h"
#include "platform/widgets/StringGrid.h"
#include "platform/widgets/Timer.h"
#include "ui_MainForm.h"
#include "views/Background.h"
#include "views/ViewRender.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TAboutBox;
class TFormGetRowCol;
class TFormGrid;
class TFormNewObject;
class TViewpointForm;

// The other windows the main window works with. The program body creates
// them after the main window and hands them over.
struct TOtherForms {
    TViewpointForm* ViewpointForm = nullptr;
    TAboutBox* AboutBox = nullptr;
    TFormNewObject* FormNewObject = nullptr;
    TFormGrid* FormGrid = nullptr;
    TFormGetRowCol* FormGetRowCol = nullptr;
};

// The main window. Its components come from forms/MainForm.ui under their
// designed names; the state of its module is the MainModule base; the
// interface texts in force are the TInterfaceTexts base. Handlers are named
// after component and event, or after the command, and each concern lives in
// a source file of its own (named in the sections below).
class TMainForm : public platform::MainWindowForm,
                  public Ui::MainForm,
                  public MainModule,
                  public TInterfaceTexts {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void setOtherForms(const TOtherForms& forms) { Forms = forms; }
    TOtherForms Forms;

    // Components made in code rather than in the form.
    platform::Timer* Timer1 = nullptr; // outline blink
    platform::Timer* Timer2 = nullptr; // animation playback
    platform::OpenDialog* OpenDialog = nullptr;
    platform::SaveDialog* SaveDialog = nullptr;
    platform::PopupMenu* PopupMenuImageEdit = nullptr;
    platform::MenuItem* PopUpImageEditUndo = nullptr;
    platform::MenuItem* PopUpImageEditCut = nullptr;
    platform::MenuItem* PopUpImageEditCopy = nullptr;
    platform::MenuItem* PopUpImageEditPaste = nullptr;
    platform::MenuItem* PopUpImageEditDelete = nullptr;
    platform::MenuItem* MenuItemEditMirror = nullptr;
    platform::MenuItem* MenuItemSkewRight = nullptr;
    platform::MenuItem* MenuItemSkewLeft = nullptr;
    platform::MenuItem* MenuItemRemapWhole = nullptr;
    platform::PopupMenu* PopupMenuAnimSequence = nullptr;
    platform::MenuItem* AnimSequenceInsert = nullptr;
    platform::MenuItem* AnimSequenceDelete = nullptr;

    // The menu item behaviour (check marks, radio groups, Tag) of a menu
    // action of the form.
    static platform::MenuItem* Item(QAction* action) { return platform::MenuItem::of(action); }

    // --- Start-up, shut-down, exit and about (MainForm.cpp) ---
    void BindWindowHandlers();
    void FormCreate();
    void FormDestroy();
    void FileExit(QObject* sender);
    void HelpAbout(QObject* sender);

    // For tests: runs as each guarded start-up stage (1 to 11) begins; what
    // it throws fails that stage.
    static inline std::function<void(int stage)> StartUpStageProbe;

    // --- New objects (NewObject.cpp) ---
    void FileNew(QObject* sender);
    void CreateNewObjectClick(QObject* sender);
    void CreateNewFile(std::uint8_t kindCode);
private:
    void AskLargeScenerySize();
    // The object's type name in the interface language of the moment.
    QString TypeName() const;
public:

    // --- Opening files (FileOpen.cpp) ---
    // The new, open and save commands.
    void BindFileHandlers();
    void FileOpen(QObject* sender);
    // The open command on an object file once it is chosen, without its
    // message boxes: the window then shows the file's object unless the
    // outcome refuses it. The corpus tool opens files through it.
    app::OpenOutcome LoadObjectFile(const std::string& path);
    // The warning the open command shows for an object it cannot save.
    QString CannotBeSavedText(const app::OpenOutcome& outcome) const;
private:
    void OpenBitmapFile(const std::string& path);
    void OpenObjectFile(const std::string& path);
    // The window rebuilt for the object just opened; hasSequence: small
    // scenery whose record says it has an animation sequence.
    void ShowOpenedObject(const std::string& path, bool hasSequence);
public:

    // --- Saving files (FileSave.cpp) ---
    void FileSave(QObject* sender);
    void FileCreateAndSave();
    // The save's work but for the file: the controls into the model, the
    // model into `stream`. False for a kind the editor does not write.
    bool SerialiseForSave(platform::MemoryStream& stream);
    // The save command once the file is chosen and its checks are passed:
    // the header name, the save dialog's name, the file and the caption.
    void SaveObjectFile(const std::string& path);
private:
    // The checks of an existing file and of the naming rules; false after a refusal.
    bool MayWriteObjectFile(const std::string& path);
public:
    // Ends what the user is still typing, as leaving the control would: an
    // open text cell keeps its text, a number in the field that has the
    // focus is brought into its range (running its change handler).
    void CommitPendingEdits();

    // --- Property panel frame, common fields, text tables (PropertyPanel.cpp) ---
    void BindPropertyPanelHandlers();
    void UpdateInterface();
    void SpinEditBuildCostChange(QObject* sender);
    // A typed price is ended (Enter, leaving the field, a command): the
    // refund is limited by it.
    void SpinEditBuildCostCommit(QObject* sender);
    void SpinEditRefundChange(QObject* sender);
    void SpinEditClearanceChange(QObject* sender);
    void ComboBoxCursorChange(QObject* sender);
    void ComboBoxScrollStyleChange(QObject* sender);
    void SpinEditNumFramesChange(QObject* sender);
    std::int32_t CalculateNumImages(std::int32_t objectType, std::int32_t subType);
    void AddDummyImage(std::int32_t index);
    void SpeedButtonTextClick(QObject* sender);
    void ButtonCopyLanguagesClick(QObject* sender);
    // A text grid refused what was typed: the cell says why.
    void StringGridTextRefused(QObject* sender);
    void SpeedButtonProtectedClick(QObject* sender);
    void SpecialInfo();
    void Button1Click(QObject* sender);
    void MenuItemType1HiddenFlags1Click(QObject* sender);
    void MenuItemSprxoffsetsClick(QObject* sender);

    // --- Small scenery properties (SmallSceneryPanel.cpp) ---
    void BindSmallSceneryHandlers();
    void UpdateType1Interface();
    void UpdateType1CheckBoxes();
    void DetermineType1Occupation();
    void Type1CheckBoxParameterClick(QObject* sender);
    void CheckBoxNoSupportsClick(QObject* sender);
    void CheckBoxFlatLandRequiredClick(QObject* sender);
    void ComboBoxOccupationChange(QObject* sender);
    void ComboBoxVerticalReferenceChange(QObject* sender);
    void ComboBoxType1SubTypeChange(QObject* sender);
    std::int32_t CalculateNumFramesType1(std::int32_t subType);
    // The type-1 block of the save command: copies the remaining controls
    // into the record and ends by writing the object into the stream.
    void SaveType1Properties(platform::MemoryStream& stream);

    // --- Large scenery (LargeSceneryPanel.cpp) ---
    void UpdateType2Interface();
    void SaveType2Properties(platform::MemoryStream& stream);

    // --- Walls (WallPanel.cpp) ---
    void BindWallHandlers();
    void UpdateType3Interface();
    void ComboBoxType3SubTypeChange(QObject* sender);
    std::int32_t CalculateType3NumFrames(std::int32_t subType);
    void CheckBoxTwoSidesClick(QObject* sender);
    void SaveType3Properties(platform::MemoryStream& stream);

    // --- Banners (BannerPanel.cpp) ---
    void UpdateType4Interface();
    void SaveType4Properties(platform::MemoryStream& stream);

    // --- Paths (PathPanel.cpp) ---
    void UpdateType5Interface();
    void SaveType5Properties(platform::MemoryStream& stream);

    // --- Path additions (PathAdditionPanel.cpp) ---
    // Also the path's sub-type list.
    void BindPathAdditionHandlers();
    void UpdateType6Interface();
    void ComboBoxType6SubTypeChange(QObject* sender);
    std::int32_t CalculateType6NumFrames(std::int32_t subType);
    void CheckBoxJumpingWaterClick(QObject* sender);
    void CheckBoxJumpingSnowClick(QObject* sender);
    void SaveType6Properties(platform::MemoryStream& stream);

    // --- Park entrances (ParkEntrancePanel.cpp) ---
    void BindParkEntranceHandlers();
    void UpdateType8Interface();
    void SpinEditScrollHeightChange(QObject* sender);
    void SaveType8Properties(platform::MemoryStream& stream);

    // --- Scenario texts (ScenarioTextPanel.cpp) ---
    void BindScenarioTextHandlers();
    void UpdateType10Interface();
    void CheckBoxPennavaleClick(QObject* sender);

    // --- Layout grid button (GridWindow.cpp) ---
    void BindGridHandlers();
    void SpeedButtonGridLayoutClick(QObject* sender);

    // --- Shops and rides (RidePanel.cpp) ---
    void BindRidePanelHandlers();
    void UpdateType0Interface();
    void ComboBoxShopTypeChange(QObject* sender);
    void ComboBoxShopItemCategoryChange(platform::ComboBox* categoryList);
    void ComboBoxShopItemCategory1Change(QObject* sender);
    void ComboBoxShopItemCategory2Change(QObject* sender);
    void AddShopItem(platform::ComboBox* itemList, std::int32_t itemNumber);
    void SelectShopItem1(std::int32_t category, std::int32_t entry);
    void SelectShopItem2(std::int32_t category, std::int32_t entry);
    void ComboBoxShopItem1Change(QObject* sender);
    void ComboBoxShopItem2Change(QObject* sender);
    void ComboBoxRideCoreChange(QObject* sender);
    void SpinEditNumPassengersChange(QObject* sender);
    void ScrollBarExcitementChange(QObject* sender);
    void ScrollBarIntensityChange(QObject* sender);
    void ScrollBarNauseaChange(QObject* sender);
    void SaveType0Properties(platform::MemoryStream& stream);

    // --- Interface texts and language switch (Strings.cpp) ---
    void BindLanguageHandlers();
    void UpdateStrings(std::int32_t language);
    void SetLanguage(platform::MenuItem* item);
    void MenuItemChangeLanguageClick(QObject* sender);

    // --- Views: image index, write-back, frames, sizing (Views.cpp) ---
    void BindViewHandlers();
    std::int32_t CalculateIndex(std::int32_t view, std::int32_t frame);
    std::int32_t CalculateMultiTileLeftOffset(std::int32_t view);
    std::int32_t CalculateMultiTileBottomOffset(std::int32_t view);
    void DrawDAT(std::int32_t view, std::int32_t index);
    // The other shown views that show the image of `view` draw it again and
    // drop what they held of it.
    void ShowImageInOtherViews(std::int32_t view);
    // `view` and the other shown views that show its image; none when it is hidden.
    std::vector<int> ViewsShowingImageOf(std::int32_t view) const;
    views::ViewSettings ViewSettingsOf(std::int32_t view) const;
    void UpdateViewForFrameChange(std::int32_t view, std::int32_t oldFrame, std::int32_t newFrame);
    void ViewScrollBarChange(QObject* sender);
    void SetViewHeight();
    void SetViewWidth(std::int32_t rows, std::int32_t cols);
    // A view's paint box is shown (its own visibility, whatever its parents').
    bool ViewVisible(std::int32_t view) const;
    // Shows or hides the frame controls (scroll bar, zoom and move buttons,
    // frame box, direction label) of the views from firstView (at least 1) on.
    void SetViewFrameControlsVisible(std::int32_t firstView, bool visible);
    // An object that now has `count` views per frame, after a change of its
    // sub type: those views shown with their frame controls, the others
    // hidden and their zooms let go; every view drawn again from its image.
    void ShowViews(std::int32_t count);

    // --- Background and view painting (Painting.cpp) ---
    void BindPaintingHandlers();
    void ConstructGrassBackground(std::int32_t footprint, bool rideFlag);
    void PaintAView(std::int32_t view, platform::Bitmap& target, platform::Bitmap& source);
    void PaintView(std::int32_t view);
    void PaintBoxPaint(QObject* sender);
    void PaintImages();
    void FormPaint(QObject* sender);
    void FormResize(QObject* sender);
    void MenuItemBackGroundBlackClick(QObject* sender);
    void MenuItemBackGroundWhiteClick(QObject* sender);
    void MenuItemBackGroundGrassClick(QObject* sender);
    void MenuItemExtraTallSingleTileImagesClick(QObject* sender);
    void MenuItemRideBaseClick(QObject* sender);
    // The background the Options menu has checked.
    views::BackgroundColour BackgroundOption() const;

    // --- Outlines, zoom and previews (OutlinesZoomPreviews.cpp) ---
    void BindOutlineZoomPreviewHandlers();
    void DrawDiamonds();
    void Timer1Timer(QObject* sender);
    void SpeedButtonDiamondClick(QObject* sender);
    void SpeedButtonZoom0Click(QObject* sender);
    void MakeZoomImage(std::int32_t view);
    void ScrollBarZoomChange(QObject* sender);
    void PaintBoxZoomPaint(QObject* sender);
    void PaintBoxZoomMouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void PaintBoxZoomMouseMove(QObject* sender, platform::TShiftState shift, int x, int y);
    void PanelMagnifyResize(QObject* sender);
    void ErasePreview(std::int32_t index);
    void DrawPreview(std::int32_t index);
    void PaintPreviews();
    void PaintBoxPreview0Paint(QObject* sender);
    void PaintBoxPreview1Paint(QObject* sender);
    void PaintBoxPreview2Paint(QObject* sender);
    void PaintBoxPreview3Paint(QObject* sender);
    void ButtonUpdatePreviewsClick(QObject* sender);
    std::int32_t ZoomedView() const;
    platform::SpeedButton* ZoomButton(std::int32_t view) const;
    // Lets go of the zoom of every view from firstView on that is zoomed,
    // the highest first, as releasing its button does.
    void ReleaseZoomsFrom(std::int32_t firstView);

    // --- Palette panel and remap colours (PalettePanel.cpp) ---
    void BindPaletteHandlers();
    void DrawPaletteColors();
    void PaintColorBoxes();
    void DrawColorMarker(std::uint8_t color);
    void PaintBoxColorsPaint(QObject* sender);
    void PaintBoxColorsMouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void PaintBoxRemap1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void PaintBoxRemap2MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void PaintBoxRemap3MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void CheckBoxRemap1Click(QObject* sender);
    void CheckBoxRemap2Click(QObject* sender);
    void CheckBoxRemap3Click(QObject* sender);
    // Sets the three remap boxes to a loaded object's bits, each as stored:
    // their handlers show the palettes but neither tie Map 3 to Map 2 nor
    // write the record.
    void ShowStoredRemapBits(bool remap1, bool remap2, bool remap3);
    bool ShowingStoredRemapBits = false;

    // --- Drawing tools and colour locks (DrawingTools.cpp) ---
    void BindDrawingToolHandlers();
    bool IsColorLocked(std::int32_t ramp);
    void PaintAPixel(int x, int y, std::int32_t view);
    void ReMapAPixel(int x, int y, std::int32_t view, std::int32_t mode);
    void ToolAction(std::int32_t view, int x, int y);
    void PaintBox0MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void PaintBox0MouseMove(QObject* sender, platform::TShiftState shift, int x, int y);
    void SpeedButtonPencilClick(QObject* sender);
    void SpeedButtonEraserClick(QObject* sender);
    void SpeedButtonDropperClick(QObject* sender);
    void SpeedButtonRemap1ReplaceClick(QObject* sender);
    void SpeedButtonRemap2ReplaceClick(QObject* sender);
    void SpeedButtonRemap3ReplaceClick(QObject* sender);
    void SpeedButtonRemapSelectedClick(QObject* sender);
    void Shape1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void SetCursors();
    void MenuItemGraphicsCursorCrossHairClick(QObject* sender);
    void MenuItemGraphicsCursorToolSpecificClick(QObject* sender);
    void FormKeyDown(QObject* sender, int& key, platform::TShiftState shift);
    void FormKeyUp(QObject* sender, int& key, platform::TShiftState shift);

    // --- Image edit operations (ImageOps.cpp) ---
    void BindImageOpHandlers();
    void SpinButton0DownClick(QObject* sender);
    void SpinButton0UpClick(QObject* sender);
    void SpinButton4DownClick(QObject* sender);
    void SpinButton4UpClick(QObject* sender);
    void MenuItemEditMirrorClick(QObject* sender);
    void MenuItemSkewLeftClick(QObject* sender);
    void MenuItemSkewRightClick(QObject* sender);
    void MenuItemSkewClick(std::int32_t direction);
    void MenuItemRemapWholeClick(QObject* sender);

    // --- Image clipboard, undo and bitmap import (ImageClipboard.cpp) ---
    void BindClipboardHandlers();
    // Whether the object has an image that the tools, moves and pop-up commands can act on.
    bool HasImageToEdit() const;
    std::int32_t PopupView() const;
    std::int32_t PopupImage();
    void PopupMenuImageEditPopup(QObject* sender);
    void PopUpImageEditCopyClick(QObject* sender);
    void PopUpImageEditCutClick(QObject* sender);
    void PopUpImageEditPasteClick(QObject* sender);
    void PopUpImageEditDeleteClick(QObject* sender);
    void PopUpImageEditUndoClick(QObject* sender);
    // Returns whether it inserted the bitmap.
    // ownCopy: the editor's own copy coming back, whose index 0 alone is clear.
    bool InsertBitMapIntoView(platform::Bitmap& bitmap, std::int32_t view, bool allowRemap1, bool ownCopy = false);
    void MenuItemTransparentColor0Click(QObject* sender);
    void MenuItemTransparentColorUpperLeftPixelClick(QObject* sender);
    void EnableRemap1onimportsClick(QObject* sender);

    // --- Animation sequence editor and playback (AnimSequenceEditor.cpp) ---
    void BindAnimSequenceHandlers();
    std::int32_t NormalizeAnimSequenceLength();
    void SpeedButtonAnimSequenceClick(QObject* sender);
    void DrawGrid1DrawCell(QObject* sender, int col, int row, QRect rect, platform::TGridDrawState state);
    void DrawGrid1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void DrawGrid1ContextPopup(QObject* sender, QPoint mousePos, bool& handled);
    void PopupMenuAnimSequencePopup(QObject* sender);
    void AnimSequenceInsertClick(QObject* sender);
    void AnimSequenceDeleteClick(QObject* sender);
    void ButtonAnimSequenceClearClick(QObject* sender);
    void SpinEditFrameDelayChange(QObject* sender);
    void SpinEditIntermittentIntervalChange(QObject* sender);
    void SpeedButtonAnimateClick(QObject* sender);
    void Timer2Timer(QObject* sender);
    void SpeedButtonLockClick(QObject* sender);

private:
    void CreateCodeComponents();
    // Calls the concerns' binders above.
    void BindHandlers();
    // What the binders share: a handler for a control's mouse events, and a
    // menu item's click.
    using MouseDownMethod = void (TMainForm::*)(QObject*, platform::MouseButton, platform::TShiftState, int, int);
    using MouseMoveMethod = void (TMainForm::*)(QObject*, platform::TShiftState, int, int);
    platform::MouseEvent MouseDownHandler(MouseDownMethod method);
    platform::MouseMoveEvent MouseMoveHandler(MouseMoveMethod method);
    void BindMenuClick(QAction* action, void (TMainForm::*method)(QObject*));
};
