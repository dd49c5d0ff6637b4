#pragma once

#include "objfiles/DatObject.h"

#include <array>
#include <cstdint>
#include <vector>

// The objects the new command builds: fixed per-kind defaults. A kind code
// holds the object type in bits 0-3 and a ride's sub type in bits 4-7.
namespace app {

// What a new object leaves to the window besides the object model.
struct NewObjectSettings {
    std::uint8_t verticalReference = 2;
    bool rideFlag = false; // the ride base goes under the background
};

// The 450-byte fixed record of a new shop, or of a new Ride-Static object.
std::vector<std::uint8_t> NewRideRecord(bool rideStatic);

// The variable data of a new shop (8 bytes) or Ride-Static object (137 bytes).
std::vector<std::uint8_t> NewRideVariableData(bool rideStatic);

// Makes `object` a new object of the kind: type and sub type (sub type 0 for
// every type but shops and rides), a header of that type with a blank name,
// the kind's fixed record, string-table count, image layout, footprint and
// tile area, no scenery group, and for shops and rides their variable data;
// large scenery walls off its outer edges. Nothing else is reset: texts,
// images and other types' variable data keep what they held. Large scenery gets a 1 x 1 area here; its size comes
// from SetNewLargeSceneryArea. Kinds that cannot be created get the common
// layout (1 frame of 4 views on one tile) and no record.
NewObjectSettings InitNewObject(objfiles::TDATObject& object, std::uint8_t kindCode);

// The tile area of a new large scenery object: rows x cols tiles (each
// brought into 1..7), the larger as footprint, those tiles' quadrant masks
// full (15), clearance 1. The other grid cells keep their bytes.
void SetNewLargeSceneryArea(objfiles::TDATObject& object, int rows, int cols);

} // namespace app
