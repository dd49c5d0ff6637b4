#pragma once

// What an object file holds for each object type (the low four bits of the
// header's first byte) after its header: the fixed record, the string
// tables, a scenery-group reference and an image section. The reader, the
// writer and the tools take the layout from here.

namespace objfiles {

struct TObjectKind {
    int RecordSize;   // bytes of the fixed record
    int StringTables; // 3 for shops, rides and scenario texts
    bool GroupRef;    // a scenery-group reference follows the texts
    bool Images;      // the object data ends with an image section
};

inline constexpr TObjectKind ObjectKinds[] = {
    {450, 3, false, true}, // 0 shop or ride
    {28, 1, true, true},   // 1 small scenery
    {26, 1, true, true},   // 2 large scenery
    {14, 1, true, true},   // 3 wall
    {12, 1, true, true},   // 4 banner
    {14, 1, false, true},  // 5 path
    {14, 1, true, true},   // 6 path addition
    {270, 1, false, true}, // 7 scenery group
    {8, 1, false, true},   // 8 park entrance
    {16, 1, false, true},  // 9 water
    {8, 3, false, false},  // 10 scenario text
};

// Types 11-15 name no kind: no record, one table, a reference, no images.
constexpr TObjectKind ObjectKindOf(int type)
{
    return type >= 0 && type <= 10 ? ObjectKinds[type] : TObjectKind{0, 1, true, false};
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
