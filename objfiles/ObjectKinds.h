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

} // namespace objfiles
