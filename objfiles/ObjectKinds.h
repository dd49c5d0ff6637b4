#pragma once

// What an object file holds for each object type (the low four bits of the
// header's first byte) after its header: the fixed record, the string
// tables, a scenery-group reference and an image section. The reader, the
// writer and the tools take the layout from here.

#include <cstddef>
#include <cstdint>
#include <span>

namespace objfiles {

// A field of the fixed record: `Size` bytes (1, 2 or 4, little-endian) at
// `Offset`, of which the field is the bits of `Mask`.
struct TRecordField {
    const char* Name;
    int Offset;
    int Size;
    std::uint32_t Mask;
};

// The record fields that decide how an object is read and written.
namespace fields {

// Shops and rides: the ride type is the last of these three bytes other
// than 255; reading folds it into the first.
inline constexpr TRecordField RideType{"ride type", 12, 1, 0xFF};
inline constexpr TRecordField RideType2{"second ride type", 13, 1, 0xFF};
inline constexpr TRecordField RideType3{"third ride type", 14, 1, 0xFF};
inline constexpr TRecordField RideTypes[3] = {RideType, RideType2, RideType3};

// Small scenery: the sub type comes from bits of the flag word at byte 6.
inline constexpr TRecordField SmallSceneryFlags{"flags", 6, 4, 0xFFFFFFFF};
inline constexpr TRecordField SmallSceneryAnimated{"animated", 6, 1, 0x10};
inline constexpr TRecordField SmallSceneryGarden{"garden", 6, 1, 0x20};
inline constexpr TRecordField SmallSceneryGlass{"glass", 7, 1, 0x02};
inline constexpr TRecordField SmallSceneryFountain{"fountain", 7, 1, 0x08};
inline constexpr TRecordField SmallSceneryFountainX4{"fountain x 4", 7, 1, 0x10};
inline constexpr TRecordField SmallSceneryClock{"clock", 7, 1, 0x20};
inline constexpr TRecordField SmallSceneryOneView{"one-view animation", 7, 1, 0x40};
inline constexpr TRecordField SmallScenerySequence{"animation sequence", 7, 1, 0x80};
// Of an animated one: the static frame is the first animation frame, behind
// four entries that no frame shows; the animation follows the static frame.
inline constexpr TRecordField SmallSceneryStaticStartsAnimation{"static frame starts the animation", 8, 1, 0x01};
inline constexpr TRecordField SmallSceneryOwnFirstFrame{"animation after the static frame", 8, 1, 0x20};

// Large scenery.
inline constexpr TRecordField LargeScenery3DText{"3D text", 7, 1, 0x04};

// Walls.
inline constexpr TRecordField WallGlass{"glass", 7, 1, 0x02};
inline constexpr TRecordField WallFlatLandOnly{"flat land only", 7, 1, 0x04};
inline constexpr TRecordField WallTwoSides{"two sides", 7, 1, 0x08};
inline constexpr TRecordField WallDoor{"door", 7, 1, 0x10};
inline constexpr TRecordField WallAnimation{"animation", 9, 1, 0xF0};

// Paths.
inline constexpr TRecordField PathSubType{"sub type", 10, 1, 0xFF};
inline constexpr TRecordField PathPierImages{"pier images", 11, 1, 0x01};

// Path additions.
inline constexpr TRecordField PathAdditionTwoFrames{"two frames", 6, 1, 0x04};
inline constexpr TRecordField PathAdditionSubType{"sub type", 8, 1, 0xFF};

// Each kind's fields, for the kinds table.
inline constexpr TRecordField RideFields[] = {RideType, RideType2, RideType3};
inline constexpr TRecordField SmallSceneryFields[] = {
    SmallSceneryFlags,    SmallSceneryAnimated, SmallSceneryGarden,
    SmallSceneryGlass,    SmallSceneryFountain, SmallSceneryFountainX4,
    SmallSceneryClock,    SmallSceneryOneView,  SmallScenerySequence,
    SmallSceneryStaticStartsAnimation,          SmallSceneryOwnFirstFrame};
inline constexpr TRecordField LargeSceneryFields[] = {LargeScenery3DText};
inline constexpr TRecordField WallFields[] = {WallGlass, WallFlatLandOnly, WallTwoSides, WallDoor, WallAnimation};
inline constexpr TRecordField PathFields[] = {PathSubType, PathPierImages};
inline constexpr TRecordField PathAdditionFields[] = {PathAdditionTwoFrames, PathAdditionSubType};

} // namespace fields

struct TObjectKind {
    int RecordSize;   // bytes of the fixed record
    int StringTables; // 3 for shops, rides and scenario texts
    bool GroupRef;    // a scenery-group reference follows the texts
    bool Images;      // the object data ends with an image section
    std::span<const TRecordField> Fields{};
};

inline constexpr TObjectKind ObjectKinds[] = {
    {450, 3, false, true, fields::RideFields},         // 0 shop or ride
    {28, 1, true, true, fields::SmallSceneryFields},   // 1 small scenery
    {26, 1, true, true, fields::LargeSceneryFields},   // 2 large scenery
    {14, 1, true, true, fields::WallFields},           // 3 wall
    {12, 1, true, true},                               // 4 banner
    {14, 1, false, true, fields::PathFields},          // 5 path
    {14, 1, true, true, fields::PathAdditionFields},   // 6 path addition
    {270, 1, false, true},                             // 7 scenery group
    {8, 1, false, true},                               // 8 park entrance
    {16, 1, false, true},                              // 9 water
    {8, 3, false, false},                              // 10 scenario text
};

// Types 11-15 name no kind: no record, one table, a reference, no images.
constexpr TObjectKind ObjectKindOf(int type)
{
    return type >= 0 && type <= 10 ? ObjectKinds[type] : TObjectKind{0, 1, true, false};
}

// The field's bits where they stand (not shifted down), or 0 where the
// field lies outside the record.
template <typename Record> constexpr std::uint32_t FieldValue(const Record& record, const TRecordField& field)
{
    if (field.Offset < 0 || field.Size < 0 || static_cast<std::size_t>(field.Offset + field.Size) > record.size())
        return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < field.Size && i < 4; ++i)
        value |= std::uint32_t{record[static_cast<std::size_t>(field.Offset + i)]} << (8 * i);
    return value & field.Mask;
}

template <typename Record> constexpr bool FieldSet(const Record& record, const TRecordField& field)
{
    return FieldValue(record, field) != 0;
}

// Record fields that hold one number over several bytes. A save that keeps
// the stored bytes of the fields the user left alone keeps or replaces such
// a field whole: half of one number and half of another is neither.
namespace fields {
inline constexpr TRecordField RideTypeBytes{"ride types", 12, 3, 0xFFFFFF}; // read as one: the last other than 255
inline constexpr TRecordField SmallSceneryPrice{"price", 12, 2, 0xFFFF};
inline constexpr TRecordField SmallSceneryRefund{"refund", 14, 2, 0xFFFF};
inline constexpr TRecordField SmallSceneryFrameDelay{"frame delay", 20, 2, 0xFFFF};
inline constexpr TRecordField SmallSceneryAnimationMask{"animation mask", 22, 2, 0xFFFF};
inline constexpr TRecordField SmallScenerySequenceLength{"sequence length", 24, 2, 0xFFFF};
inline constexpr TRecordField LargeSceneryPrice{"price", 8, 2, 0xFFFF};
inline constexpr TRecordField LargeSceneryRefund{"refund", 10, 2, 0xFFFF};
inline constexpr TRecordField LargeSceneryBytes12{"bytes 12-15", 12, 4, 0xFFFFFFFF};
inline constexpr TRecordField WallPrice{"price", 10, 2, 0xFFFF};
inline constexpr TRecordField BannerPrice{"price", 8, 2, 0xFFFF};
inline constexpr TRecordField PathAdditionPrice{"price", 10, 2, 0xFFFF};

inline constexpr TRecordField RideNumbers[] = {RideTypeBytes};
inline constexpr TRecordField SmallSceneryNumbers[] = {SmallSceneryPrice, SmallSceneryRefund, SmallSceneryFrameDelay,
                                                       SmallSceneryAnimationMask, SmallScenerySequenceLength};
inline constexpr TRecordField LargeSceneryNumbers[] = {LargeSceneryPrice, LargeSceneryRefund, LargeSceneryBytes12};
inline constexpr TRecordField WallNumbers[] = {WallPrice};
inline constexpr TRecordField BannerNumbers[] = {BannerPrice};
inline constexpr TRecordField PathAdditionNumbers[] = {PathAdditionPrice};
} // namespace fields

// The several-byte numbers of an object type's record.
inline constexpr std::span<const TRecordField> NumberFieldsByType[] = {
    fields::RideNumbers, fields::SmallSceneryNumbers, fields::LargeSceneryNumbers, fields::WallNumbers,
    fields::BannerNumbers, {}, fields::PathAdditionNumbers, {}, {}, {}, {}};

constexpr std::span<const TRecordField> NumberFieldsOf(int type)
{
    return type >= 0 && type <= 10 ? NumberFieldsByType[type] : std::span<const TRecordField>{};
}

// Shops of these ride types have two frames and one preview; the others one
// frame and three previews.
constexpr bool IsTwoFrameShop(int rideType)
{
    return rideType == 36 || rideType == 48;
}

// How the images of an object form frames: `Frames` static frames of
// `Views` images each, then `AnimFrames` animation frames of `AnimViews`.
struct TImageLayout {
    int Frames, Views, AnimFrames, AnimViews;
};

// Small scenery by sub type. Animated (2) takes its animation frames from
// its image count.
inline constexpr TImageLayout SmallSceneryLayouts[8] = {
    {1, 4, 0, 0},   // 0 simple
    {2, 4, 0, 0},   // 1 glass
    {1, 4, 0, 4},   // 2 animated
    {3, 4, 0, 0},   // 3 garden
    {1, 4, 16, 1},  // 4 fountain
    {2, 4, 32, 1},  // 5 fountain x 4
    {2, 4, 108, 1}, // 6 clock
    {0, 0, 16, 1},  // 7 one-view animation
};

// Walls by sub type. A two-sided simple wall has two frames.
inline constexpr TImageLayout WallLayouts[4] = {
    {1, 2, 0, 0}, // 0 simple
    {2, 2, 0, 0}, // 1 glass
    {0, 0, 8, 2}, // 2 animated
    {1, 4, 8, 4}, // 3 door: a closed frame, then the opening
};

// Simple and glass walls store four sloped images after a flat frame unless
// they are for flat land only; animated walls and doors never do (a door's
// images after its closed frame are its opening, whatever its flags).
constexpr bool WallHasSlopedImages(int subType)
{
    return subType == 0 || subType == 1;
}

// The kinds the writer writes whole: shops (sub type 0) and static rides (1)
// of type 0, and types 1-6, 8 and 10. Other rides, scenery groups, water and
// types 11-15 would lose their images or their variable data.
constexpr bool WriterHandles(int type, int subType)
{
    if (type == 0)
        return subType == 0 || subType == 1;
    return type >= 1 && type <= 10 && type != 7 && type != 9;
}

} // namespace objfiles
