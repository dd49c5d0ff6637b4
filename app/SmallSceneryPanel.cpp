#include "app/MainForm.h"

#include "app/PanelFields.h"
#include "app/core/FileCommands.h"
#include "views/ViewGeometry.h"

#include <algorithm>
#include <iterator>

using objfiles::FieldValue;

namespace {

namespace fields = objfiles::fields;

// A named bit of the flag word, as a bit of the word.
constexpr std::uint32_t Bits(const objfiles::TRecordField& field)
{
    return objfiles::MaskWithin(fields::SmallSceneryFlags, field);
}

// The occupation list's bits, and the bits that the sub types own.
constexpr std::uint32_t FullTile = Bits(fields::SmallSceneryFullTile);
constexpr std::uint32_t Diagonal = Bits(fields::SmallSceneryDiagonal);
constexpr std::uint32_t HalfTile = Bits(fields::SmallSceneryHalfTile);
constexpr std::uint32_t ThreeQuarterTile = Bits(fields::SmallSceneryThreeQuarterTile);
constexpr std::uint32_t OccupationBits = FullTile | Diagonal | HalfTile | ThreeQuarterTile;
constexpr std::uint32_t AnimatedBit = Bits(fields::SmallSceneryAnimated);
constexpr std::uint32_t SubTypeBits =
    AnimatedBit | Bits(fields::SmallSceneryGarden) | Bits(fields::SmallSceneryGardenSecond)
    | Bits(fields::SmallSceneryDraw2Dialog) | Bits(fields::SmallSceneryGlass) | Bits(fields::SmallSceneryFountain)
    | Bits(fields::SmallSceneryFountainX4) | Bits(fields::SmallSceneryClock) | Bits(fields::SmallSceneryOneView)
    | Bits(fields::SmallScenerySequence) | Bits(fields::SmallSceneryStaticStartsAnimation)
    | Bits(fields::SmallSceneryOwnFirstFrame);
constexpr std::uint32_t FlatLandOnly = Bits(fields::SmallSceneryFlatLandOnly);
constexpr std::uint32_t AnimData = Bits(fields::SmallScenerySequence);
constexpr std::uint32_t PaintSupports = Bits(fields::SmallSceneryPaintSupports);
constexpr std::uint32_t Remap1 = Bits(fields::SmallSceneryRemap1);
constexpr std::uint32_t Remap2 = Bits(fields::SmallSceneryRemap2);

constexpr int Animated = 2;
// Of animated small scenery: its animation follows the static frame, else
// the static frame is its first animation frame, else the animation starts
// again at the static frame, stored once.
constexpr std::uint32_t OwnFirstFrame = Bits(fields::SmallSceneryOwnFirstFrame);
constexpr std::uint32_t AnimationLayoutBits = Bits(fields::SmallSceneryStaticStartsAnimation) | OwnFirstFrame;

// The frame-count field of an animated object goes up to 33 frames, or to
// as many as the object already has: an opened object of more frames (the
// image table holds 64 of four views) keeps them all.
std::int32_t AnimatedFrameLimit(const objfiles::TDATObject& object)
{
    return std::max(33, std::min(object.NumImages / 4, objfiles::MaxImages / 4));
}

// Per sub type: the flag bits it sets.
constexpr std::uint32_t SubTypeFlags[8] = {
    0,                                                                         // Simple
    Bits(fields::SmallSceneryGlass) | Remap1 | Remap2,                         // Glass
    AnimatedBit | AnimData | OwnFirstFrame,                                    // Animated
    Bits(fields::SmallSceneryGarden) | Bits(fields::SmallSceneryGardenSecond), // Garden
    AnimatedBit | Bits(fields::SmallSceneryFountain),                          // Fountain
    AnimatedBit | Bits(fields::SmallSceneryFountainX4),                        // FountainX4
    AnimatedBit | Bits(fields::SmallSceneryClock),                             // Clock
    AnimatedBit | Bits(fields::SmallSceneryOneView),                           // 1 View Anim
};

// Per occupation entry: its bits, and the vertical reference list entry it
// selects.
struct Occupation {
    // Must stay within OccupationBits, since only those are cleared when another entry is chosen.
    std::uint32_t bits;
    // An index into the list, not a VerticalReference value; the list's change handler translates
    // it.
    int referenceEntry;
};
constexpr Occupation Occupations[5] = {
    {0, 3},                                      // 1/4 Tile: Quarter
    {FullTile | HalfTile, 2},                    // 1/2 Tile: Half
    {FullTile | Diagonal, 1},                    // Diagonal: Top_Full
    {FullTile | Diagonal | ThreeQuarterTile, 1}, // 3/4 Tile: Top_Full
    {FullTile, 1},                               // Full Tile: Top_Full
};

std::uint32_t Flags(const objfiles::TDATObject& object)
{
    return objfiles::FieldValue(object.Data, fields::SmallSceneryFlags);
}

void SetFlags(objfiles::TDATObject& object, std::uint32_t flags)
{
    objfiles::SetFieldValue(object.Data, fields::SmallSceneryFlags, flags);
}

// The mask may hold several bits; all of them are set or cleared together.
void SetFlag(objfiles::TDATObject& object, std::uint32_t mask, bool on)
{
    SetFlags(object, on ? Flags(object) | mask : Flags(object) & ~mask);
}

// Moves every image of the object down by dy rows.
std::uint32_t TagMask(const QObject* control)
{
    // A check box carries its flag mask as its tag, which lets one handler and one loop serve many
    // boxes.
    return static_cast<std::uint32_t>(platform::tagOf(control));
}

} // namespace

void TMainForm::UpdateType1Interface()
{
    objfiles::TDATObject& object = *DATObject;

    // The refund is read before the price handler can store the old field.
    const auto refund = static_cast<std::int16_t>(FieldValue(object.Data, fields::SmallSceneryRefund));
    SpinEditBuildCost->setValue(static_cast<std::int16_t>(FieldValue(object.Data, fields::SmallSceneryPrice)));
    SpinEditRefund->setValue(refund);

    for (QWidget* control : {static_cast<QWidget*>(SpinEditRefund), static_cast<QWidget*>(LabelRefund),
                             static_cast<QWidget*>(CheckBoxRemap1), static_cast<QWidget*>(SpeedButtonRemap1Replace),
                             static_cast<QWidget*>(CheckBoxRemap2), static_cast<QWidget*>(SpeedButtonRemap2Replace)})
        control->setVisible(true);

    SpinEditClearance->setValue(static_cast<int>(FieldValue(object.Data, fields::SmallSceneryClearance))
                                / panels::ClearanceEighths);
    SpinEditClearance->setVisible(true);
    LabelClearance->setVisible(true);

    ComboBoxCursor->setEnabled(true);
    ComboBoxCursor->setVisible(true);
    ComboBoxCursor->setItemIndex(static_cast<int>(FieldValue(object.Data, fields::SmallSceneryCursor)));

    for (QWidget* control :
         {static_cast<QWidget*>(ComboBoxType1SubType), static_cast<QWidget*>(LabelSubType),
          static_cast<QWidget*>(ComboBoxOccupation), static_cast<QWidget*>(LabelSize),
          static_cast<QWidget*>(CheckBoxOffset), static_cast<QWidget*>(CheckBoxRotatable),
          static_cast<QWidget*>(CheckBoxStackable), static_cast<QWidget*>(CheckBoxFlatLandRequired),
          static_cast<QWidget*>(CheckBoxNoWalls), static_cast<QWidget*>(CheckBoxNoSupports),
          static_cast<QWidget*>(CheckBoxPaintSupports)})
        control->setVisible(true);
    LabelScrollStyle->setVisible(false);

    DetermineType1Occupation();

    // The selection equals SubType, so the handler keeps the frame and image
    // counts and only rewrites the sub type's bits.
    ComboBoxType1SubType->setItemIndex(object.SubType);
    ComboBoxType1SubTypeChange(this);

    SpeedButtonAnimSequence->setEnabled((Flags(object) & AnimData) != 0);
    SpeedButtonAnimate->setEnabled(object.SubType != 0 && object.SubType != 1 && object.SubType != 3);

    if (object.SubType == Animated) {
        SpinEditNumFrames->setEnabled(true);
        SpinEditNumFrames->setMaxValue(AnimatedFrameLimit(object));
        SpinEditNumFrames->setValue(CalculateNumFramesType1(Animated));
    } else {
        const std::int32_t frames = CalculateNumFramesType1(object.SubType);
        SpinEditNumFrames->setEnabled(false);
        SpinEditNumFrames->setMaxValue(frames);
        SpinEditNumFrames->setValue(frames);
    }

    if (object.SubType == Animated) {
        const auto mask = static_cast<std::uint16_t>(FieldValue(object.Data, fields::SmallSceneryAnimationMask));
        SpinEditIntermittentInterval->setValue(views::IntervalOfAnimationMask(mask));
        SpinEditFrameDelay->setValue(static_cast<int>(FieldValue(object.Data, fields::SmallSceneryFrameDelay)));
    }

    NormalizeAnimSequenceLength();
    UpdateType1CheckBoxes();
}

void TMainForm::UpdateType1CheckBoxes()
{
    // CheckBoxNoSupports has to come before CheckBoxPaintSupports, because the loop decides about
    // the latter from the state the former has just been given.
    platform::CheckBox* const boxes[] = {
        CheckBoxOffset,      CheckBoxRotatable,   CheckBoxStackable,  CheckBoxFlatLandRequired, CheckBoxAnimData,
        CheckBoxRemap1,      CheckBoxRemap2,      CheckBoxNoSupports, CheckBoxPaintSupports,    CheckBoxAnimation,
        CheckBoxDraw2Dialog, CheckBoxDraw2Main,   CheckBoxDialogFrames, CheckBoxNoWalls,        CheckBoxSmallCog,
        CheckBoxUnknown,     CheckBoxPole};
    for (platform::CheckBox* box : boxes) {
        // Without supports there is nothing to paint.
        if (box == CheckBoxPaintSupports && CheckBoxNoSupports->checked()) {
            SetFlag(*DATObject, PaintSupports, false);
            box->setChecked(false);
            box->setEnabled(false);
            continue;
        }
        // Each box reads the word afresh: the handlers of the boxes before
        // it may have changed it.
        box->setChecked((Flags(*DATObject) & TagMask(box)) != 0);
        box->setEnabled(true);
    }
}

void TMainForm::DetermineType1Occupation()
{
    const std::uint32_t flags = Flags(*DATObject);
    int entry = 4;
    if ((flags & FullTile) == 0)
        entry = 0;
    else if ((flags & HalfTile) != 0)
        entry = 1;
    else if ((flags & ThreeQuarterTile) != 0)
        entry = 3;
    else if ((flags & Diagonal) != 0)
        entry = 2;
    ComboBoxOccupation->setItemIndex(entry);
}

void TMainForm::Type1CheckBoxParameterClick(QObject* sender)
{
    // Some of these boxes are shared with other types, which keep their own
    // meaning for them.
    if (DATObject->ObjectType != objfiles::SmallScenery)
        return;
    const auto* box = qobject_cast<const platform::CheckBox*>(sender);
    if (!box)
        return;
    SetFlag(*DATObject, TagMask(box), box->checked());
}

void TMainForm::CheckBoxNoSupportsClick(QObject* sender)
{
    Type1CheckBoxParameterClick(sender);
    CheckBoxPaintSupports->setEnabled(!CheckBoxNoSupports->checked());
}

void TMainForm::CheckBoxFlatLandRequiredClick(QObject* sender)
{
    const bool on = CheckBoxFlatLandRequired->checked();
    if (DATObject->ObjectType == objfiles::SmallScenery)
        SetFlag(*DATObject, FlatLandOnly, on);
    else if (DATObject->ObjectType == objfiles::Wall)
        objfiles::SetFieldBits(DATObject->Data, fields::WallFlatLandOnly, on);
}

void TMainForm::ComboBoxOccupationChange(QObject* sender)
{
    const int entry = ComboBoxOccupation->itemIndex();
    if (entry < 0 || entry >= 5)
        return;
    // The whole group is replaced, so going from 3/4 Tile to Full Tile removes 0x100 and 0x2000000
    // and keeps 0x1.
    SetFlags(*DATObject, (Flags(*DATObject) & ~OccupationBits) | Occupations[entry].bits);
    ComboBoxVerticalReference->setItemIndex(Occupations[entry].referenceEntry);
    ComboBoxVerticalReferenceChange(sender);
}

void TMainForm::ComboBoxVerticalReferenceChange(QObject* sender)
{
    // List entry -> VerticalReference.
    static constexpr std::uint8_t references[4] = {0, 2, 1, 3};
    const int entry = ComboBoxVerticalReference->itemIndex();
    if (entry < 0 || entry >= 4)
        return;
    const std::int32_t oldBase = views::ReferenceBase(VerticalReference);
    VerticalReference = references[entry];
    const std::int32_t newBase = views::ReferenceBase(VerticalReference);
    // The images stay where they were drawn.
    app::ShiftImageYOffsets(*DATObject, newBase - oldBase);
}

void TMainForm::ComboBoxType1SubTypeChange(QObject* sender)
{
    objfiles::TDATObject& object = *DATObject;
    const int selection = ComboBoxType1SubType->itemIndex();
    std::uint32_t flags = Flags(object);
    // Another sub type's bits part a first animation frame from the static
    // frame it shared: it keeps showing what it showed.
    if (selection != object.SubType && objfiles::SharesStaticFrame(object))
        for (int v = 0; v < 4; ++v)
            object.CopyImage(4 + v, v);

    if (selection != object.SubType) {
        const std::int32_t frames = CalculateNumFramesType1(selection);
        SpinEditNumFrames->setMaxValue(selection == Animated ? AnimatedFrameLimit(object) : frames);
        SpinEditNumFrames->setValue(frames);
        const std::int32_t needed = CalculateNumImages(1, selection);
        if (object.NumImages > needed) {
            object.NumImages = needed;
        } else if (object.NumImages < needed) {
            for (std::int32_t i = object.NumImages; i < needed; ++i)
                AddDummyImage(i);
            object.NumImages = needed;
        }
    }

    // An animation whose static frame is also its first animation frame,
    // stored once, keeps that layout while the object stays animated: with
    // the bit of a first frame of its own, an unedited save would move its
    // frames.
    const bool sharedLayout = selection == Animated && object.SubType == Animated && (flags & OwnFirstFrame) == 0;
    const std::uint32_t layout = flags & AnimationLayoutBits;
    flags &= ~SubTypeBits;
    if (selection >= 0 && selection < 8)
        flags |= SubTypeFlags[selection];
    if (sharedLayout)
        flags = (flags & ~AnimationLayoutBits) | layout;

    platform::ScrollBar* const bars[] = {ScrollBar0, ScrollBar1, ScrollBar2, ScrollBar3};
    for (int v = 0; v < 4; ++v) {
        bars[v]->setPosition(0);
        Views[static_cast<std::size_t>(v)].ImageIndex = selection == 7 ? 0 : v;
        Views[static_cast<std::size_t>(v)].Frame = 0;
        bars[v]->setEnabled(selection != 0);
    }
    const bool lockPressed = selection >= 4 && selection <= 7;
    if (lockPressed)
        SpeedButtonLock->setDown(true);
    SpeedButtonLock->setEnabled(selection >= 1 && selection <= 3);

    if (selection == Animated) {
        if (object.NumImages == 4)
            SpinEditNumFrames->setValue(2);
        SpeedButtonAnimSequence->setEnabled(true);
        AnimStep = 0;
    }

    const bool chosen = selection != object.SubType;
    object.SubType = selection;
    SpinEditNumFramesChange(sender);
    // A kind the user chooses brings its own frames and views, which the
    // views, the move buttons and the save go by.
    if (chosen && selection >= 0 && selection < 8) {
        objfiles::TImageLayout layout = objfiles::SmallSceneryLayouts[selection];
        if (selection == Animated)
            layout.AnimFrames = std::max(SpinEditNumFrames->value() - 1, 0);
        object.SetImageLayout(layout);
        ShowViews(selection == 7 ? 1 : 4);
    }

    if (selection == Animated) {
        // The frame-count handler above has kept the sequence's steps
        // within the animation frames.
        SpinEditNumFrames->setEnabled(true);
        AnimStep = 0;
    } else {
        SpinEditNumFrames->setEnabled(false);
    }

    SpeedButtonAnimSequence->setDown(false);
    SetFlags(object, flags);
    UpdateType1CheckBoxes();
}

// The frames of a sub type's layout; an animated object has the frames it
// holds, up to what the field admits.
std::int32_t TMainForm::CalculateNumFramesType1(std::int32_t subType)
{
    if (subType == Animated)
        return std::min(DATObject->NumImages / 4, AnimatedFrameLimit(*DATObject));
    if (subType < 0 || subType >= static_cast<std::int32_t>(std::size(objfiles::SmallSceneryLayouts)))
        return 0;
    const objfiles::TImageLayout& layout = objfiles::SmallSceneryLayouts[subType];
    return layout.Frames + layout.AnimFrames;
}

void TMainForm::SaveType1Properties(platform::MemoryStream& stream)
{
    objfiles::TDATObject& object = *DATObject;
    SetFlag(object, Remap1, CheckBoxRemap1->checked());
    SetFlag(object, Remap2, CheckBoxRemap2->checked());
    SpinEditIntermittentIntervalChange(this);
    views::SaveAnimationWords(object, AnimSequence, SpinEditIntermittentInterval->value(), SpinEditFrameDelay->value());

    app::SaveAtFileHeight(object, VerticalReference, stream);
}

void TMainForm::BindSmallSceneryHandlers()
{
    using platform::bind;
    ComboBoxOccupation->OnChange = bind(this, &TMainForm::ComboBoxOccupationChange);
    ComboBoxVerticalReference->OnChange = bind(this, &TMainForm::ComboBoxVerticalReferenceChange);
    ComboBoxType1SubType->OnChange = bind(this, &TMainForm::ComboBoxType1SubTypeChange);
    for (platform::CheckBox* box : {CheckBoxOffset, CheckBoxRotatable, CheckBoxStackable, CheckBoxNoWalls,
                                    CheckBoxPaintSupports, CheckBoxAnimation, CheckBoxDraw2Dialog, CheckBoxDraw2Main,
                                    CheckBoxDialogFrames, CheckBoxSmallCog, CheckBoxUnknown, CheckBoxPole})
        box->OnClick = bind(this, &TMainForm::Type1CheckBoxParameterClick);
    CheckBoxNoSupports->OnClick = bind(this, &TMainForm::CheckBoxNoSupportsClick);
    // Walls share the box.
    CheckBoxFlatLandRequired->OnClick = bind(this, &TMainForm::CheckBoxFlatLandRequiredClick);
}
