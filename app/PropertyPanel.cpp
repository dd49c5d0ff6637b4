#include "app/MainForm.h"

#include <QToolTip>

#include <algorithm>
#include <cstdlib>

using objfiles::RecordU8;
using objfiles::SetRecordU16;
using objfiles::SetRecordU8;

namespace {

// The list entry of ComboBoxVerticalReference for each VerticalReference.
int VerticalReferenceEntry(std::uint8_t reference)
{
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
    case 0:
        UpdateType0Interface();
        break;
    case 1:
        UpdateType1Interface();
        break;
    case 2:
        UpdateType2Interface();
        break;
    case 3:
        UpdateType3Interface();
        break;
    case 4:
        UpdateType4Interface();
        break;
    case 5:
        UpdateType5Interface();
        break;
    case 6:
        UpdateType6Interface();
        break;
    case 8:
        UpdateType8Interface();
        break;
    case 10:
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
    std::vector<std::uint8_t>& record = DATObject->Data;
    switch (DATObject->ObjectType) {
    case 1:
        SetRecordU16(record, 12, static_cast<std::uint16_t>(price));
        break;
    case 2:
        SetRecordU16(record, 8, static_cast<std::uint16_t>(price));
        break;
    case 4:
        SetRecordU16(record, 8, static_cast<std::uint16_t>(price * 10));
        break;
    case 3:
    case 6:
        SetRecordU16(record, 10, static_cast<std::uint16_t>(price * 10));
        break;
    default:
        break;
    }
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
    switch (DATObject->ObjectType) {
    case 1:
        SetRecordU16(DATObject->Data, 14, stored);
        break;
    case 2:
        SetRecordU16(DATObject->Data, 10, stored);
        break;
    default:
        break;
    }
}

void TMainForm::SpinEditClearanceChange(QObject* sender)
{
    if (SpinEditClearance->value() < 0)
        SpinEditClearance->setValue(0);
    if (SpinEditClearance->value() > 31)
        SpinEditClearance->setValue(31);
    // A stored byte that already shows as this value stays as it is: the
    // field's change handler also runs when loading an object, and only when
    // the object before showed another clearance.
    const int clearance = SpinEditClearance->value();
    std::vector<std::uint8_t>& record = DATObject->Data;
    switch (DATObject->ObjectType) {
    case 1:
        if (RecordU8(record, 10) / 8 != clearance)
            SetRecordU8(record, 10, static_cast<std::uint8_t>(clearance * 8));
        break;
    case 3:
        if (std::min(RecordU8(record, 8), std::uint8_t{31}) != clearance)
            SetRecordU8(record, 8, static_cast<std::uint8_t>(clearance));
        break;
    default:
        break;
    }
}

void TMainForm::ComboBoxCursorChange(QObject* sender)
{
    const std::uint8_t cursor = SelectionByte(ComboBoxCursor);
    switch (DATObject->ObjectType) {
    case 1:
        SetRecordU8(DATObject->Data, 11, cursor);
        break;
    case 2:
    case 3:
        SetRecordU8(DATObject->Data, 6, cursor);
        break;
    case 6:
        SetRecordU8(DATObject->Data, 9, cursor);
        break;
    default:
        break;
    }
}

void TMainForm::ComboBoxScrollStyleChange(QObject* sender)
{
    if (DATObject->ObjectType == 4 || DATObject->ObjectType == 8)
        SetRecordU8(DATObject->Data, 6, SelectionByte(ComboBoxScrollStyle));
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
    if (DATObject->ObjectType == 1 && DATObject->SubType == 2) {
        DATObject->NumAnimFrames = std::max(SpinEditNumFrames->value() - 1, 0);
        views::ClampSequenceFrames(AnimSequence, DATObject->NumAnimFrames);
    }
    SpeedButtonAnimate->setEnabled(ScrollBar0->max() >= 2);
}

std::int32_t TMainForm::CalculateNumImages(std::int32_t objectType, std::int32_t subType)
{
    const objfiles::TDATObject& object = *DATObject;
    switch (objectType) {
    case 0:
        switch (subType) {
        case 0: {
            const std::uint8_t rideType = RecordU8(object.Data, 12);
            return rideType == 36 || rideType == 48 ? 8 : 4;
        }
        case 2:
        case 3:
            return object.NumFrames * object.NumViews + object.NumAnimFrames * object.NumAnimViews;
        default:
            return 4;
        }
    case 1: {
        static constexpr std::int32_t images[] = {4, 8, 0, 12, 20, 40, 116, 16};
        if (subType == 2)
            return SpinEditNumFrames->value() * 4;
        return subType >= 0 && subType <= 7 ? images[subType] : 0;
    }
    case 2:
        return 4;
    case 3:
        switch (subType) {
        case 0:
            return (RecordU8(object.Data, 7) & 0x08) != 0 ? 4 : 2;
        case 1:
            return 8;
        case 2:
            return 32;
        case 3:
            return 36;
        default:
            return 4;
        }
    case 4:
        return 8;
    case 5:
        // Piers add 19 images to either kind of path, as the reader counts
        // them; without them for the lattice path, loading would drop the
        // pier images and the saved file would announce images it lacks.
        if (subType == 0)
            return (RecordU8(object.Data, 11) & 0x01) != 0 ? 187 : 168;
        if (subType == 1)
            return (RecordU8(object.Data, 11) & 0x01) != 0 ? 165 : 146;
        return 0;
    case 6:
        // A lamp has one frame or two, as read or as the field says.
        if (subType == 0)
            return 4 * std::clamp(SpinEditNumFrames->value(), 1, 2);
        return subType == 1 ? 12 : subType == 2 ? 8 : 4;
    case 7:
    case 9:
        return 4;
    case 8:
        return 8;
    case 10:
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
    PageControlText->setVisible(SpeedButtonText->down());
    PanelAnimSequence->setVisible(SpeedButtonAnimSequence->down());
}

void TMainForm::ButtonCopyLanguagesClick(QObject* sender)
{
    CommitPendingEdits();
    const int source = RadioGroupLanguages->itemIndex();
    if (source < 0 || source >= StringGrid1->rowCount())
        return;
    const auto copy = [source](platform::StringGrid* grid) {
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
    const std::int32_t first = CalculateIndex(0, ScrollBar0->position());
    for (int k = 0; k < 8; ++k) {
        const std::int32_t image = first + k;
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
    SpecialInfo();
}

void TMainForm::MenuItemType1HiddenFlags1Click(QObject* sender)
{
    platform::MenuItem* item = Item(MenuItemType1HiddenFlags1);
    item->setChecked(!item->checked());
    GroupBoxType1HiddenFlags->setVisible(item->checked());
}

void TMainForm::MenuItemSprxoffsetsClick(QObject* sender)
{
    platform::MenuItem* item = Item(MenuItemSprxoffsets);
    item->setChecked(!item->checked());
    PanelDAToffsets->setVisible(item->checked());
}
