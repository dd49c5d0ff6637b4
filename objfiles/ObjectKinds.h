#pragma once

// What an object file holds for each object type (the low four bits of the
// header's first byte) after its header: the fixed record, the string
// tables, a scenery-group reference and an image section. The reader, the
// writer and the tools take the layout from here.

#include <cstddef>
#include <cstdint>
#include <span>

namespace objfiles {

// The object types: the low four bits of the header's first byte. Types
// 11-15 name no kind.
enum ObjectType : std::int32_t {
    ShopOrRide = 0,
    SmallScenery = 1,
    LargeScenery = 2,
    Wall = 3,
    Banner = 4,
    Path = 5,
    PathAddition = 6,
    SceneryGroup = 7,
    ParkEntrance = 8,
    Water = 9,
    ScenarioText = 10,
};

// A field of the fixed record: `Size` bytes (1, 2 or 4, little-endian) at
// `Offset`, of which the field is the bits of `Mask`.
struct TRecordField {
    const char* Name;
    int Offset;
    int Size;
    std::uint32_t Mask;
};

// The record fields that the reader, the writer and the property panels
// read and write.
namespace fields {

// Shops and rides: the ride type is the last of these three bytes other
// than 255; reading folds it into the first.
inline constexpr TRecordField RideType{"ride type", 12, 1, 0xFF};
inline constexpr TRecordField RideType2{"second ride type", 13, 1, 0xFF};
inline constexpr TRecordField RideType3{"third ride type", 14, 1, 0xFF};
inline constexpr TRecordField RideTypes[3] = {RideType, RideType2, RideType3};
inline constexpr TRecordField RideShopFlags{"shop flags", 8, 4, 0xFFFFFFFF};
// Set unless the shop's first remap colour is in use.
inline constexpr TRecordField RideShopNoRemap1{"shop without remap 1", 8, 4, 0x80000};
inline constexpr TRecordField RideCovered{"covered", 9, 1, 0x04};
inline constexpr TRecordField RideCapacity{"capacity", 37, 1, 0xFF};
inline constexpr TRecordField RidePassengers{"passengers", 37, 1, 0x7F};
inline constexpr TRecordField RideRemap2{"remap 2", 46, 1, 0x01};
inline constexpr TRecordField RideExcitement{"excitement modifier", 434, 1, 0xFF};
inline constexpr TRecordField RideIntensity{"intensity modifier", 435, 1, 0xFF};
inline constexpr TRecordField RideNausea{"nausea modifier", 436, 1, 0xFF};
inline constexpr TRecordField RideModifiers[3] = {RideExcitement, RideIntensity, RideNausea};
inline constexpr TRecordField RideMenuCategory1{"menu category 1", 446, 1, 0xFF};
inline constexpr TRecordField RideMenuCategory2{"menu category 2", 447, 1, 0xFF};
inline constexpr TRecordField RideShopItem1{"shop item 1", 448, 1, 0xFF};
inline constexpr TRecordField RideShopItem2{"shop item 2", 449, 1, 0xFF};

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
// More bits of the flag word, as bits of the word: the occupation (full,
// diagonal, half and three-quarter tile), the boxes of the panel and those
// that opening drops.
inline constexpr TRecordField SmallSceneryFullTile{"full tile", 6, 4, 0x1};
inline constexpr TRecordField SmallSceneryOverlap{"overlap", 6, 4, 0x2};
inline constexpr TRecordField SmallSceneryFlatLandOnly{"flat land only", 6, 4, 0x4};
inline constexpr TRecordField SmallSceneryRotatable{"rotatable", 6, 4, 0x8};
inline constexpr TRecordField SmallSceneryGardenSecond{"garden, second bit", 6, 4, 0x40};
inline constexpr TRecordField SmallSceneryDraw2Dialog{"draw 2 dialog", 6, 4, 0x80};
inline constexpr TRecordField SmallSceneryDiagonal{"diagonal", 6, 4, 0x100};
inline constexpr TRecordField SmallSceneryRemap1{"remap 1", 6, 4, 0x400};
inline constexpr TRecordField SmallSceneryStackable{"stackable", 6, 4, 0x20000};
inline constexpr TRecordField SmallSceneryRemap2{"remap 2", 6, 4, 0x80000};
inline constexpr TRecordField SmallScenerySmallCog{"small cog", 6, 4, 0x400000};
inline constexpr TRecordField SmallSceneryUnknown{"unknown", 6, 4, 0x800000};
inline constexpr TRecordField SmallSceneryHalfTile{"half tile", 6, 4, 0x1000000};
inline constexpr TRecordField SmallSceneryThreeQuarterTile{"three-quarter tile", 6, 4, 0x2000000};
inline constexpr TRecordField SmallSceneryPaintSupports{"paint supports", 6, 4, 0x4000000};
inline constexpr TRecordField SmallSceneryPole{"pole", 6, 4, 0x8000000};
// Stored as eight times the clearance the panel shows.
inline constexpr TRecordField SmallSceneryClearance{"clearance", 10, 1, 0xFF};
inline constexpr TRecordField SmallSceneryCursor{"cursor", 11, 1, 0xFF};
inline constexpr TRecordField SmallSceneryPrice{"price", 12, 2, 0xFFFF};
inline constexpr TRecordField SmallSceneryRefund{"refund", 14, 2, 0xFFFF};
inline constexpr TRecordField SmallSceneryFrameDelay{"frame delay", 20, 2, 0xFFFF};
inline constexpr TRecordField SmallSceneryAnimationMask{"animation mask", 22, 2, 0xFFFF};

// Large scenery.
inline constexpr TRecordField LargeSceneryCursor{"cursor", 6, 1, 0xFF};
inline constexpr TRecordField LargeSceneryRemap1{"remap 1", 7, 1, 0x01};
inline constexpr TRecordField LargeSceneryRemap2{"remap 2", 7, 1, 0x02};
inline constexpr TRecordField LargeScenery3DText{"3D text", 7, 1, 0x04};
inline constexpr TRecordField LargeSceneryScrolling{"scrolling", 7, 1, 0x08};
inline constexpr TRecordField LargeSceneryPhotogenic{"photogenic", 7, 1, 0x10};
inline constexpr TRecordField LargeSceneryPrice{"price", 8, 2, 0xFFFF};
inline constexpr TRecordField LargeSceneryRefund{"refund", 10, 2, 0xFFFF};
// Where the game keeps its tile list once loaded; a file holds 0.
inline constexpr TRecordField LargeSceneryTileList{"tile list", 12, 4, 0xFFFFFFFF};
inline constexpr TRecordField LargeSceneryScrollMode{"scroll mode", 17, 1, 0xFF};

// Walls.
inline constexpr TRecordField WallCursor{"cursor", 6, 1, 0xFF};
inline constexpr TRecordField WallRemap1{"remap 1", 7, 1, 0x01};
inline constexpr TRecordField WallGlass{"glass", 7, 1, 0x02};
inline constexpr TRecordField WallFlatLandOnly{"flat land only", 7, 1, 0x04};
inline constexpr TRecordField WallTwoSides{"two sides", 7, 1, 0x08};
inline constexpr TRecordField WallDoor{"door", 7, 1, 0x10};
inline constexpr TRecordField WallRemap2{"remap 2", 7, 1, 0x40};
inline constexpr TRecordField WallRemap3{"remap 3", 7, 1, 0x80};
inline constexpr TRecordField WallClearance{"clearance", 8, 1, 0xFF};
// An opaque wall has none of these bits; the panel marks a see-through one
// with the highest of them.
inline constexpr TRecordField WallTransparency{"transparency", 9, 1, 0x0F};
inline constexpr TRecordField WallSeeThrough{"see-through", 9, 1, 0x08};
inline constexpr TRecordField WallAnimation{"animation", 9, 1, 0xF0};
inline constexpr TRecordField WallAnimated{"animated", 9, 1, 0x10};
// Stored as ten times the price the panel shows.
inline constexpr TRecordField WallPrice{"price", 10, 2, 0xFFFF};
inline constexpr TRecordField WallScrollMode{"scroll mode", 13, 1, 0xFF};

// Banners.
inline constexpr TRecordField BannerScrollStyle{"scroll style", 6, 1, 0xFF};
inline constexpr TRecordField BannerRemap1{"remap 1", 7, 1, 0x01};
inline constexpr TRecordField BannerPrice{"price", 8, 2, 0xFFFF};

// Paths.
inline constexpr TRecordField PathSubType{"sub type", 10, 1, 0xFF};
inline constexpr TRecordField PathSupports{"supports", 10, 1, 0x01};
inline constexpr TRecordField PathPierImages{"pier images", 11, 1, 0x01};
inline constexpr TRecordField PathOverlay{"overlay bridges", 11, 1, 0x02};
inline constexpr TRecordField PathRestricted{"restricted", 11, 1, 0x04};

// Path additions.
inline constexpr TRecordField PathAdditionFlags{"flags", 6, 2, 0xFFFF};
inline constexpr TRecordField PathAdditionTwoFrames{"two frames", 6, 1, 0x04};
inline constexpr TRecordField PathAdditionJumpingWater{"jumping water", 6, 1, 0x10};
inline constexpr TRecordField PathAdditionJumpingSnow{"jumping snow", 6, 1, 0x20};
inline constexpr TRecordField PathAdditionQueueTV{"queue TV", 6, 2, 0x100};
inline constexpr TRecordField PathAdditionSubType{"sub type", 8, 1, 0xFF};
inline constexpr TRecordField PathAdditionCursor{"cursor", 9, 1, 0xFF};
inline constexpr TRecordField PathAdditionPrice{"price", 10, 2, 0xFFFF};

// Park entrances.
inline constexpr TRecordField ParkEntranceScrollStyle{"scroll style", 6, 1, 0xFF};
inline constexpr TRecordField ParkEntranceScrollHeight{"scroll height", 7, 1, 0xFF};

// Scenario texts.
inline constexpr TRecordField ScenarioPennavale{"Pennavale", 6, 2, 0x0001};

// A scroll style or scroll mode of this value shows no scrolling text; a
// wall that scrolls gets the mode the editor writes.
inline constexpr std::uint8_t NoScrollingText = 255;
inline constexpr std::uint8_t WallScrollingText = 34;

// Each kind's fields, for the kinds table.
inline constexpr TRecordField RideFields[] = {
    RideType,          RideType2,         RideType3,     RideShopFlags, RideShopNoRemap1,
    RideCovered,       RideCapacity,      RidePassengers, RideRemap2,   RideExcitement,
    RideIntensity,     RideNausea,        RideMenuCategory1, RideMenuCategory2, RideShopItem1,
    RideShopItem2};
inline constexpr TRecordField SmallSceneryFields[] = {
    SmallSceneryFlags,    SmallSceneryAnimated, SmallSceneryGarden,
    SmallSceneryGlass,    SmallSceneryFountain, SmallSceneryFountainX4,
    SmallSceneryClock,    SmallSceneryOneView,  SmallScenerySequence,
    SmallSceneryStaticStartsAnimation,          SmallSceneryOwnFirstFrame,
    SmallSceneryFullTile, SmallSceneryOverlap,  SmallSceneryFlatLandOnly, SmallSceneryRotatable,
    SmallSceneryGardenSecond, SmallSceneryDraw2Dialog, SmallSceneryDiagonal,
    SmallSceneryRemap1,   SmallSceneryStackable, SmallSceneryRemap2,  SmallScenerySmallCog,
    SmallSceneryUnknown,  SmallSceneryHalfTile, SmallSceneryThreeQuarterTile,
    SmallSceneryPaintSupports, SmallSceneryPole,
    SmallSceneryClearance, SmallSceneryCursor,  SmallSceneryPrice,
    SmallSceneryRefund,   SmallSceneryFrameDelay, SmallSceneryAnimationMask};
inline constexpr TRecordField LargeSceneryFields[] = {
    LargeSceneryCursor,     LargeSceneryRemap1, LargeSceneryRemap2, LargeScenery3DText,
    LargeSceneryScrolling,  LargeSceneryPhotogenic, LargeSceneryPrice, LargeSceneryRefund,
    LargeSceneryTileList,   LargeSceneryScrollMode};
inline constexpr TRecordField WallFields[] = {
    WallCursor,    WallRemap1,   WallGlass,        WallFlatLandOnly, WallTwoSides,  WallDoor,
    WallRemap2,    WallRemap3,   WallClearance,    WallTransparency, WallSeeThrough, WallAnimation,
    WallAnimated,  WallPrice,    WallScrollMode};
inline constexpr TRecordField BannerFields[] = {BannerScrollStyle, BannerRemap1, BannerPrice};
inline constexpr TRecordField PathFields[] = {PathSubType, PathSupports, PathPierImages, PathOverlay, PathRestricted};
inline constexpr TRecordField PathAdditionFields[] = {
    PathAdditionFlags,   PathAdditionTwoFrames, PathAdditionJumpingWater, PathAdditionJumpingSnow,
    PathAdditionQueueTV, PathAdditionSubType,   PathAdditionCursor,       PathAdditionPrice};
inline constexpr TRecordField ParkEntranceFields[] = {ParkEntranceScrollStyle, ParkEntranceScrollHeight};
inline constexpr TRecordField ScenarioTextFields[] = {ScenarioPennavale};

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
    {12, 1, true, true, fields::BannerFields},         // 4 banner
    {14, 1, false, true, fields::PathFields},          // 5 path
    {14, 1, true, true, fields::PathAdditionFields},   // 6 path addition
    {270, 1, false, true},                             // 7 scenery group
    {8, 1, false, true, fields::ParkEntranceFields},   // 8 park entrance
    {16, 1, false, true},                              // 9 water
    {8, 3, false, false, fields::ScenarioTextFields},  // 10 scenario text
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

// The field's mask as bits of `word`, a wider field that holds it (the
// small-scenery flag word and its named bits).
constexpr std::uint32_t MaskWithin(const TRecordField& word, const TRecordField& field)
{
    return field.Mask << (8 * (field.Offset - word.Offset));
}

// Stores the bits of `value` that the field holds (where they stand, not
// shifted up) and keeps the record's other bits; a field outside the record
// is left alone.
template <typename Record> constexpr void SetFieldValue(Record& record, const TRecordField& field, std::uint32_t value)
{
    if (field.Offset < 0 || field.Size < 0 || static_cast<std::size_t>(field.Offset + field.Size) > record.size())
        return;
    for (int i = 0; i < field.Size && i < 4; ++i) {
        auto& byte = record[static_cast<std::size_t>(field.Offset + i)];
        const auto mask = static_cast<std::uint8_t>(field.Mask >> (8 * i));
        const auto bits = static_cast<std::uint8_t>(value >> (8 * i));
        byte = static_cast<std::uint8_t>((byte & ~mask) | (bits & mask));
    }
}

// Sets or clears every bit of the field.
template <typename Record> constexpr void SetFieldBits(Record& record, const TRecordField& field, bool on)
{
    SetFieldValue(record, field, on ? field.Mask : 0);
}

// Record fields that hold one number over several bytes. A save that keeps
// the stored bytes of the fields the user left alone keeps or replaces such
// a field whole: half of one number and half of another is neither.
namespace fields {
inline constexpr TRecordField RideTypeBytes{"ride types", 12, 3, 0xFFFFFF}; // read as one: the last other than 255
inline constexpr TRecordField SmallScenerySequenceLength{"sequence length", 24, 2, 0xFFFF};

inline constexpr TRecordField RideNumbers[] = {RideTypeBytes};
inline constexpr TRecordField SmallSceneryNumbers[] = {SmallSceneryPrice, SmallSceneryRefund, SmallSceneryFrameDelay,
                                                       SmallSceneryAnimationMask, SmallScenerySequenceLength};
inline constexpr TRecordField LargeSceneryNumbers[] = {LargeSceneryPrice, LargeSceneryRefund, LargeSceneryTileList};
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
