#include "app/MainForm.h"
#include "app/PanelFields.h"

#include "platform/core/Cp1252.h"

#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace fields = objfiles::fields;

namespace {

// The list entry of ComboBoxVerticalReference for each VerticalReference.
int VerticalReferenceEntry(std::uint8_t reference)
{
    // Values 1 and 2 trade places in the list, so the start value 2 selects entry 1. An unknown
    // value gives -1, which selects nothing.
    switch (reference) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return -1;
    }
}

constexpr int MaxClearance = 31;

// A list's selection as the record stores it: no selection is 255.
std::uint8_t SelectionByte(const platform::ComboBox* list)
{
    return static_cast<std::uint8_t>(list->itemIndex());
}

void Show(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

void Enable(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

} // namespace

void TMainForm::UpdateInterface()
{
    objfiles::TDATObject& object = *DATObject;

    // Tool and page buttons. Playback stops with its button: a disabled
    // Animate button must not leave the timer running.
    SpeedButtonAnimate->setEnabled(false);
    SpeedButtonAnimate->setDown(false);
    Timer2->setEnabled(false);
    SpeedButtonAnimSequence->setDown(false);
    SpeedButtonAnimSequenceClick(this);
    SpeedButtonText->setDown(false);
    SpeedButtonTextClick(this);
    SpeedButtonLock->setDown(false);
    SpeedButtonLock->setEnabled(false);
    SpeedButtonSaveFile->setEnabled(true);
    Item(MenuItemFileSave)->setEnabled(true);

    ComboBoxVerticalReference->setItemIndex(VerticalReferenceEntry(VerticalReference));

    // Text page: the description and capacity tabs only for objects that
    // have those tables.
    const bool moreTables = object.NumStringTables > 1;
    // Never narrower than the views, which would show beside it.
    PageControlText->resize(moreTables ? std::max(600, ScrollBoxView->width()) : ScrollBoxView->width(),
                            PageControlText->height());
    PageControlText->setTabSheetVisible(TabSheetObjectDescription, moreTables);
    PageControlText->setTabSheetVisible(TabSheetObjectCapacity, moreTables);

    Enable({SpeedButtonDiamond, SpeedButtonTopBottomDiamond}, object.HasImages);

    // Neutral state of the per-type controls; the type's part shows and
    // fills its own.
    Show({PanelEditControls, SpinEditBuildCost, LabelBuildCost, LabelNumFrames, SpinEditNumFrames, SpeedButtonZoom1,
          SpeedButtonZoom2, SpeedButtonZoom3, SpinButton1, SpinButton2, SpinButton3, SpinButton5, SpinButton6,
          SpinButton7, ScrollBar1, ScrollBar2, ScrollBar3, EditCurrentFrame1, EditCurrentFrame2, EditCurrentFrame3,
          LabelNW, LabelNE, LabelSE},
         true);
    Show({SpinEditRefund, LabelRefund, LabelSubType, SpinEditClearance, LabelClearance, SpinEditScrollHeight,
          LabelScrollHeight, LabelSize, ComboBoxOccupation, ComboBoxType1SubType, ComboBoxType3SubType,
          ComboBoxType5SubType, ComboBoxType6SubType, ComboBoxCursor, ComboBoxScrollStyle, LabelScrollStyle,
          CheckBoxOffset, CheckBoxRotatable, CheckBoxStackable, CheckBoxFlatLandRequired, CheckBoxNoWalls,
          CheckBoxNoSupports, CheckBoxPaintSupports, CheckBoxRemap1, CheckBoxRemap2, CheckBoxRemap3,
          SpeedButtonRemap1Replace, SpeedButtonRemap2Replace, SpeedButtonRemap3Replace, CheckBoxTwoSides,
          CheckBoxScrolling, CheckBoxOpaque, CheckBoxJumpingWater, CheckBoxJumpingSnow, CheckBoxQTV,
          CheckBoxPhotgenic, CheckBox3Dtext, CheckBoxPathOverlay, CheckBoxPiers, CheckBoxRestricted,
          CheckBoxPennavale, PanelPreview},
         false);
    Show({CheckBoxCovered, ComboBoxShopType, ComboBoxShopItemCategory1, ComboBoxShopItemCategory2, ComboBoxShopItem1,
          ComboBoxShopItem2, LabelShopType, LabelShopItemCategory1, LabelShopItemCategory2, LabelShopItem1,
          LabelShopItem2, ComboBoxRideCore, LabelRideCore, ComboBoxRideCategory1, ComboBoxRideCategory2,
          LabelMenuCategory1, LabelMenuCategory2, EditExcitement, EditIntensity, EditNausea, ScrollBarExcitement,
          ScrollBarIntensity, ScrollBarNausea, LabelExcitement, LabelIntensity, LabelNausea, SpinEditNumPassengers,
          LabelNumPassengers},
         false);
    Enable({SpinEditBuildCost, SpinEditRefund, SpinEditClearance}, true);
    // Single-frame sub types disable the frame scroll bars; every other
    // object needs them to reach its frames.
    Enable({ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3}, true);
    // Shops and rides without remap colour 1 disable "Map 1"; the types
    // that offer it do not enable it themselves.
    CheckBoxRemap1->setEnabled(true);
    Enable({ComboBoxCursor, SpeedButtonGridLayout, SpeedButtonAnimSequence}, false);
    CheckBoxScrolling->move(CheckBoxNoSupports->x(), CheckBoxScrolling->y());

    platform::setTag(TabSheetObjectDescription, 0);
    platform::setTag(TabSheetObjectCapacity, 0);
    PageControlText->setTabSheetCaption(TabSheetObjectDescription, CaptionDescription);
    PageControlText->setTabSheetCaption(TabSheetObjectCapacity, CaptionCapacity);

    switch (object.ObjectType) {
    case objfiles::ShopOrRide:
        UpdateType0Interface();
        break;
    case objfiles::SmallScenery:
        UpdateType1Interface();
        break;
    case objfiles::LargeScenery:
        UpdateType2Interface();
        break;
    case objfiles::Wall:
        UpdateType3Interface();
        break;
    case objfiles::Banner:
        UpdateType4Interface();
        break;
    case objfiles::Path:
        UpdateType5Interface();
        break;
    case objfiles::PathAddition:
        UpdateType6Interface();
        break;
    case objfiles::ParkEntrance:
        UpdateType8Interface();
        break;
    case objfiles::ScenarioText:
        UpdateType10Interface();
        break;
    default:
        break;
    }

    // Common tail.
    Show({PanelEditControls, ScrollBoxView}, object.HasImages);
    platform::ScrollBar* const bars[] = {ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3};
    for (platform::ScrollBar* bar : bars)
        bar->setMax(SpinEditNumFrames->value() - 1);
    Enable({SpeedButtonPencil, SpeedButtonEraser, SpeedButtonDropper, SpeedButtonRemapSelected, SpeedButtonText,
            SpinButton0, SpinButton1, SpinButton2, SpinButton3, SpinButton4, SpinButton5, SpinButton6, SpinButton7,
            SpeedButtonZoom0, SpeedButtonZoom1, SpeedButtonZoom2, SpeedButtonZoom3},
           true);
    QLineEdit* const frameEdits[] = {EditCurrentFrame0, EditCurrentFrame1, EditCurrentFrame2, EditCurrentFrame3};
    for (int v = 0; v < 4; ++v)
        frameEdits[v]->setText(QString::number(bars[v]->position()));
    LabelCursor->setVisible(!ComboBoxCursor->isHidden());
    SpecialInfo();
}

void TMainForm::SpinEditBuildCostChange(QObject* sender)
{
    if (SpinEditBuildCost->value() < SpinEditBuildCost->minValue())
        SpinEditBuildCost->setValue(SpinEditBuildCost->minValue());
    const int price = SpinEditBuildCost->value();
    const panels::TCommonFields common = panels::CommonFields(DATObject->ObjectType);
    if (common.Price)
        panels::SetField(*this, *common.Price, static_cast<std::uint16_t>(price * common.PriceScale));
    // While a price is typed digit by digit the refund waits for the price
    // the user ends with.
    if (!SpinEditBuildCost->typing())
        SpinEditRefundChange(sender);
}

void TMainForm::SpinEditBuildCostCommit(QObject* sender)
{
    SpinEditRefundChange(sender);
}

void TMainForm::SpinEditRefundChange(QObject* sender)
{
    const int refund = SpinEditRefund->value();
    const int price = std::abs(SpinEditBuildCost->value());
    if (std::abs(refund) > price)
        SpinEditRefund->setValue(refund > 0 ? price : -price);
    const auto stored = static_cast<std::uint16_t>(static_cast<std::int16_t>(SpinEditRefund->value()));
    const panels::TCommonFields common = panels::CommonFields(DATObject->ObjectType);
    if (common.Refund)
        panels::SetField(*this, *common.Refund, stored);
}

void TMainForm::SpinEditClearanceChange(QObject* sender)
{
    if (SpinEditClearance->value() < 0)
        SpinEditClearance->setValue(0);
    if (SpinEditClearance->value() > MaxClearance)
        SpinEditClearance->setValue(MaxClearance);
    // A stored byte that already shows as this value stays as it is: the
    // field's change handler also runs when loading an object, and only when
    // the object before showed another clearance.
    const int clearance = SpinEditClearance->value();
    switch (DATObject->ObjectType) {
    case objfiles::SmallScenery: {
        const int stored = static_cast<int>(panels::Field(*this, fields::SmallSceneryClearance));
        if (stored / panels::ClearanceEighths != clearance)
            panels::SetField(*this, fields::SmallSceneryClearance,
                             static_cast<std::uint8_t>(clearance * panels::ClearanceEighths));
        break;
    }
    case objfiles::Wall:
        if (std::min<int>(static_cast<int>(panels::Field(*this, fields::WallClearance)), MaxClearance) != clearance)
            panels::SetField(*this, fields::WallClearance, static_cast<std::uint8_t>(clearance));
        break;
    default:
        break;
    }
}

void TMainForm::ComboBoxCursorChange(QObject* sender)
{
    const panels::TCommonFields common = panels::CommonFields(DATObject->ObjectType);
    if (common.Cursor)
        panels::SetField(*this, *common.Cursor, SelectionByte(ComboBoxCursor));
}

void TMainForm::ComboBoxScrollStyleChange(QObject* sender)
{
    const panels::TCommonFields common = panels::CommonFields(DATObject->ObjectType);
    if (common.ScrollStyle)
        panels::SetField(*this, *common.ScrollStyle, SelectionByte(ComboBoxScrollStyle));
}

void TMainForm::SpinEditNumFramesChange(QObject* sender)
{
    for (platform::ScrollBar* bar : {ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3})
        bar->setMax(SpinEditNumFrames->value() - 1);
    const std::int32_t needed = CalculateNumImages(DATObject->ObjectType, DATObject->SubType);
    for (std::int32_t i = DATObject->NumImages; i < needed; ++i)
        AddDummyImage(i);
    DATObject->NumImages = needed;
    // Animated small scenery: the frames after the static one animate, and
    // the sequence names none beyond them.
    if (DATObject->ObjectType == objfiles::SmallScenery && DATObject->SubType == 2) {
        DATObject->NumAnimFrames = std::max(SpinEditNumFrames->value() - 1, 0);
        views::ClampSequenceFrames(AnimSequence, DATObject->NumAnimFrames);
    }
    SpeedButtonAnimate->setEnabled(ScrollBar0->max() >= 2);
}

std::int32_t TMainForm::CalculateNumImages(std::int32_t objectType, std::int32_t subType)
{
    const objfiles::TDATObject& object = *DATObject;
    switch (objectType) {
    case objfiles::ShopOrRide:
        switch (subType) {
        case 0: {
            const auto rideType = static_cast<int>(objfiles::FieldValue(object.Data, fields::RideType));
            return objfiles::IsTwoFrameShop(rideType) ? 8 : 4;
        }
        case 2:
        case 3:
            return object.NumFrames * object.NumViews + object.NumAnimFrames * object.NumAnimViews;
        default:
            return 4;
        }
    case objfiles::SmallScenery: {
        // Animated: four views for every frame the field asks for.
        if (subType == 2)
            return SpinEditNumFrames->value() * 4;
        if (subType < 0 || subType >= static_cast<std::int32_t>(std::size(objfiles::SmallSceneryLayouts)))
            return 0;
        const objfiles::TImageLayout& layout = objfiles::SmallSceneryLayouts[subType];
        return layout.Frames * layout.Views + layout.AnimFrames * layout.AnimViews;
    }
    case objfiles::LargeScenery:
        return 4;
    case objfiles::Wall:
        switch (subType) {
        case 0:
            return objfiles::FieldSet(object.Data, fields::WallTwoSides) ? 4 : 2;
        case 1:
            return 8;
        case 2:
            return 32;
        case 3:
            return 36;
        default:
            return 4;
        }
    case objfiles::Banner:
        return 8;
    case objfiles::Path:
        // Piers add 19 images to either kind of path, as the reader counts
        // them; without them for the lattice path, loading would drop the
        // pier images and the saved file would announce images it lacks.
        if (subType == 0)
            return objfiles::FieldSet(object.Data, fields::PathPierImages) ? 187 : 168;
        if (subType == 1)
            return objfiles::FieldSet(object.Data, fields::PathPierImages) ? 165 : 146;
        return 0;
    case objfiles::PathAddition:
        // A lamp has one frame or two, as read or as the field says.
        if (subType == 0)
            return 4 * std::clamp(SpinEditNumFrames->value(), 1, 2);
        return subType == 1 ? 12 : subType == 2 ? 8 : 4;
    case objfiles::SceneryGroup:
    case objfiles::Water:
        return 4;
    case objfiles::ParkEntrance:
        return 8;
    case objfiles::ScenarioText:
        return 0;
    default:
        return objectType >= 11 && objectType <= 15 ? 4 : 0;
    }
}

void TMainForm::AddDummyImage(std::int32_t index)
{
    // The image table has no room beyond its last entry.
    if (index < 0 || index >= objfiles::MaxImages)
        return;
    DATObject->ClearImage(index);
}

void TMainForm::SpeedButtonTextClick(QObject* sender)
{
    // Sets both panels from their buttons, so one call brings the two into line whichever button
    // changed.
    PageControlText->setVisible(SpeedButtonText->down());
    PanelAnimSequence->setVisible(SpeedButtonAnimSequence->down());
}

void TMainForm::ButtonCopyLanguagesClick(QObject* sender)
{
    CommitPendingEdits();
    const int source = RadioGroupLanguages->itemIndex();
    // With no language selected the index is -1 and nothing is copied.
    if (source < 0 || source >= StringGrid1->rowCount())
        return;
    const auto copy = [source](platform::StringGrid* grid) {
        // The text is fetched once before the loop, which also writes the source row, there with
        // its own text.
        const QString text = grid->cells(1, source);
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setCells(1, row, text);
    };
    copy(StringGrid1);
    if (DATObject->NumStringTables > 1) {
        copy(StringGrid2);
        copy(StringGrid3);
    }
}

void TMainForm::StringGridTextRefused(QObject* sender)
{
    auto* grid = qobject_cast<platform::StringGrid*>(sender);
    if (grid == nullptr)
        return;
    const QRect cell = grid->visualItemRect(grid->currentItem());
    QToolTip::showText(grid->viewport()->mapToGlobal(cell.bottomLeft()), MsgTextNotInCodePage, grid->viewport(),
                       cell);
}

void TMainForm::SpeedButtonProtectedClick(QObject* sender)
{
    // Inverts each box separately, so a mixed selection stays mixed and a second click restores
    // it. The array starts out with null pointers and must be filled before this can run.
    for (platform::CheckBox* box : LockCheckBoxes)
        box->setChecked(!box->checked());
}

void TMainForm::SpecialInfo()
{
    // Column k: height, width, y offset, x offset of image first + k.
    QLineEdit* const edits[8][4] = {
        {Edit00, Edit01, Edit02, Edit03}, {Edit10, Edit11, Edit12, Edit13}, {Edit20, Edit21, Edit22, Edit23},
        {Edit30, Edit31, Edit32, Edit33}, {Edit40, Edit41, Edit42, Edit43}, {Edit50, Edit51, Edit52, Edit53},
        {Edit60, Edit61, Edit62, Edit63}, {Edit70, Edit71, Edit72, Edit73}};
    // The columns start at the image of view 0 for the current frame: if that is image 8, they
    // show images 8 to 15.
    const std::int32_t first = CalculateIndex(0, ScrollBar0->position());
    for (int k = 0; k < 8; ++k) {
        const std::int32_t image = first + k;
        // The bound is the size of the image table, not NumImages, so a column past the object's
        // last image still shows what the table holds there.
        if (image < 0 || image >= objfiles::MaxImages) {
            for (QLineEdit* edit : edits[k])
                edit->clear();
            continue;
        }
        const sprites::TImageEntry& entry = DATObject->Images[static_cast<std::size_t>(image)];
        edits[k][0]->setText(QString::number(entry.Height));
        edits[k][1]->setText(QString::number(entry.Width));
        edits[k][2]->setText(QString::number(entry.YOffset));
        edits[k][3]->setText(QString::number(entry.XOffset));
    }
}

void TMainForm::Button1Click(QObject* sender)
{
    // The fields are a copy taken at the time of the call; this refreshes them on demand.
    SpecialInfo();
}

void TMainForm::MenuItemType1HiddenFlags1Click(QObject* sender)
{
    platform::MenuItem* item = Item(MenuItemType1HiddenFlags1);
    // The check mark is flipped first because the box's visibility is read back from it.
    item->setChecked(!item->checked());
    GroupBoxType1HiddenFlags->setVisible(item->checked());
}

void TMainForm::MenuItemSprxoffsetsClick(QObject* sender)
{
    platform::MenuItem* item = Item(MenuItemSprxoffsets);
    item->setChecked(!item->checked());
    PanelDAToffsets->setVisible(item->checked());
}

// The fields every kind shares, the text page and the hidden commands.
void TMainForm::BindPropertyPanelHandlers()
{
    using platform::bind;
    SpeedButtonText->OnClick = bind(this, &TMainForm::SpeedButtonTextClick);
    BindMenuClick(MenuItemType1HiddenFlags1, &TMainForm::MenuItemType1HiddenFlags1Click);
    BindMenuClick(MenuItemSprxoffsets, &TMainForm::MenuItemSprxoffsetsClick);
    SpinEditBuildCost->OnChange = bind(this, &TMainForm::SpinEditBuildCostChange);
    SpinEditBuildCost->OnCommit = bind(this, &TMainForm::SpinEditBuildCostCommit);
    SpinEditRefund->OnChange = bind(this, &TMainForm::SpinEditRefundChange);
    SpinEditClearance->OnChange = bind(this, &TMainForm::SpinEditClearanceChange);
    SpinEditNumFrames->OnChange = bind(this, &TMainForm::SpinEditNumFramesChange);
    ComboBoxCursor->OnChange = bind(this, &TMainForm::ComboBoxCursorChange);
    ComboBoxScrollStyle->OnChange = bind(this, &TMainForm::ComboBoxScrollStyleChange);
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
}
