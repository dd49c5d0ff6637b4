#include "app/core/NewObjects.h"

#include "views/ViewGeometry.h"

#include <algorithm>

namespace app {

using objfiles::TDATObject;
using objfiles::SetFieldValue;
namespace fields = objfiles::fields;

namespace {

// The first array of a new Ride-Static object's variable data.
constexpr std::array<std::uint8_t, 129> NewRideStaticData = {
    0x00,
    0x28, 0x28, 0xD8, 0x28, 0xDC, 0x00, 0x00, 0x00, //
    0xD8, 0xD8, 0xDC, 0x00, 0xDC, 0x00, 0x00, 0x00, //
    0xDC, 0x00, 0xDC, 0x00, 0xDC, 0x00, 0x00, 0x00, //
    0xD8, 0x28, 0xDC, 0x00, 0xDC, 0x00, 0x00, 0x00, //
    0x28, 0x28, 0x00, 0x24, 0x00, 0x24, 0x00, 0x00, //
    0x28, 0xD8, 0x28, 0x28, 0x00, 0x24, 0x00, 0x00, //
    0xD8, 0x28, 0x00, 0x24, 0x00, 0x24, 0x00, 0x00, //
    0x00, 0x24, 0x00, 0x24, 0x00, 0x24, 0x00, 0x00, //
    0x24, 0x00, 0x24, 0x00, 0x24, 0x00, 0x00, 0x00, //
    0x28, 0xD8, 0x24, 0x00, 0x24, 0x00, 0x00, 0x00, //
    0xD8, 0xD8, 0x28, 0xD8, 0x24, 0x00, 0x00, 0x00, //
    0x28, 0x28, 0x24, 0x00, 0x24, 0x00, 0x00, 0x00, //
    0x28, 0xD8, 0x00, 0xDC, 0x00, 0xDC, 0x00, 0x00, //
    0x00, 0xDC, 0x00, 0xDC, 0x00, 0xDC, 0x00, 0x00, //
    0xD8, 0xD8, 0x00, 0xDC, 0x00, 0xDC, 0x00, 0x00, //
    0xD8, 0x28, 0xD8, 0xD8, 0x00, 0xDC, 0x00, 0x00, //
};

void Fill(std::vector<std::uint8_t>& record, int first, int last, std::uint8_t value)
{
    std::fill(record.begin() + first, record.begin() + last + 1, value);
}

void SetLayout(TDATObject& object, int frames, int views)
{
    object.NumFrames = frames;
    object.NumViews = views;
}

void SetArea(TDATObject& object, int footprint, int rows, int cols)
{
    object.Footprint = footprint;
    object.TileRows = rows;
    object.TileCols = cols;
}

} // namespace

std::vector<std::uint8_t> NewRideRecord(bool rideStatic)
{
    std::vector<std::uint8_t> r(450, 0);
    SetFieldValue(r, fields::RideShopFlags, rideStatic ? 0x3400 : 0x3000);
    SetFieldValue(r, fields::RideType, rideStatic ? 49 : 32);
    Fill(r, 13, 14, 255);
    Fill(r, 15, 17, 1);
    Fill(r, 21, 24, 255);
    r[30] = 192;
    r[31] = 32;
    r[32] = 2;
    r[38] = 1;
    Fill(r, 40, 42, 1);
    r[45] = 4;
    SetFieldValue(r, fields::RideRemap2, rideStatic ? 1 : 0);
    r[47] = rideStatic ? 4 : 0;
    r[113] = 255;
    r[115] = 255;
    Fill(r, 119, 120, 1);
    r[121] = 6;
    Fill(r, 438, 445, 255);
    SetFieldValue(r, fields::RideMenuCategory1, rideStatic ? 1 : 5);
    SetFieldValue(r, fields::RideMenuCategory2, 255);
    SetFieldValue(r, fields::RideShopItem1, 255);
    SetFieldValue(r, fields::RideShopItem2, 255);
    return r;
}

std::vector<std::uint8_t> NewRideVariableData(bool rideStatic)
{
    // One 3-byte entry of zeros, then four arrays, each a length byte and
    // its bytes; a Ride-Static object fills the first array.
    std::vector<std::uint8_t> data = {1, 0, 0, 0};
    if (rideStatic) {
        data.push_back(static_cast<std::uint8_t>(NewRideStaticData.size()));
        data.insert(data.end(), NewRideStaticData.begin(), NewRideStaticData.end());
        data.insert(data.end(), {0, 0, 0});
    } else {
        data.insert(data.end(), {0, 0, 0, 0});
    }
    return data;
}

NewObjectSettings InitNewObject(TDATObject& object, std::uint8_t kindCode)
{
    object.Data.clear();
    object.ObjectType = kindCode & 15;
    object.SubType = kindCode >> 4;
    object.Header.Flags = static_cast<std::uint32_t>(object.ObjectType);
    object.Header.Name.fill(' ');
    object.Header.Checksum = 0;
    // A new object belongs to no scenery group, whatever the one before did.
    object.GroupRef = {};
    // Nor has it the tiles of a large scenery object read before it, nor
    // the unshown entries of an animation.
    object.ReadTiles = {};
    object.UnshownFrame.clear();
    // Nor a stored record to keep.
    object.StoredRecord.clear();
    object.OpenedRecord.clear();
    object.StoredSequence.clear();
    object.OpenedSequence.clear();

    NewObjectSettings settings;
    object.NumFrames = 1;
    object.NumViews = 4;
    object.NumAnimFrames = 0;
    object.NumAnimViews = 0;
    SetArea(object, 1, 1, 1);

    std::vector<std::uint8_t>& r = object.Data;
    switch (object.ObjectType) {
    case objfiles::ShopOrRide:
        if (object.SubType == 0 || object.SubType == 1) {
            const bool rideStatic = object.SubType == 1;
            r = NewRideRecord(rideStatic);
            object.NumStringTables = 3;
            const std::vector<std::uint8_t> variable = NewRideVariableData(rideStatic);
            object.ExtraData.clear();
            object.ExtraData.write(variable.data(), static_cast<std::int32_t>(variable.size()));
            if (rideStatic) {
                SetArea(object, 3, 3, 3);
                settings.verticalReference = 0;
                settings.rideFlag = true;
            }
        }
        break;
    case objfiles::SmallScenery:
        r.assign(28, 0);
        for (const auto& flag : {fields::SmallSceneryFullTile, fields::SmallSceneryRotatable,
                                 fields::SmallSceneryStackable})
            objfiles::SetFieldBits(r, flag, true);
        SetFieldValue(r, fields::SmallSceneryPrice, 1);
        object.NumStringTables = 1;
        break;
    case objfiles::LargeScenery:
        r.assign(26, 0);
        object.NumStringTables = 1;
        object.AutoWalls = true; // walls off its outer edges, as No Walls unchecked says
        break;
    case objfiles::Wall:
        r.assign(14, 0);
        SetFieldValue(r, fields::WallCursor, 15);
        SetFieldValue(r, fields::WallPrice, 10); // x 10
        SetFieldValue(r, fields::WallScrollMode, fields::NoScrollingText);
        object.NumStringTables = 1;
        SetLayout(object, 1, 2);
        break;
    case objfiles::Banner:
        r.assign(12, 0);
        SetFieldValue(r, fields::BannerScrollStyle, 20);
        SetFieldValue(r, fields::BannerPrice, 10); // x 10
        object.NumStringTables = 1;
        SetLayout(object, 2, 4);
        break;
    case objfiles::PathAddition:
        r.assign(14, 0);
        SetFieldValue(r, fields::PathAdditionFlags, 198);
        SetFieldValue(r, fields::PathAdditionCursor, 14);
        SetFieldValue(r, fields::PathAdditionPrice, 16); // x 10
        object.NumStringTables = 1;
        SetLayout(object, 2, 4);
        break;
    case objfiles::ParkEntrance:
        r.assign(8, 0);
        SetFieldValue(r, fields::ParkEntranceScrollStyle, 3);
        SetFieldValue(r, fields::ParkEntranceScrollHeight, 50);
        object.NumStringTables = 1;
        SetLayout(object, 2, 4);
        SetArea(object, 3, 1, 3);
        break;
    case objfiles::ScenarioText:
        r.assign(8, 0);
        object.NumStringTables = 3;
        SetLayout(object, 0, 0);
        break;
    default:
        break;
    }
    if (object.ObjectType != objfiles::ShopOrRide)
        object.SubType = 0;
    return settings;
}

void SetNewLargeSceneryArea(TDATObject& object, int rows, int cols)
{
    // The grid has room for 7 x 7 tiles. No rows or no columns is admitted:
    // such an object has no tiles, and only its previews are written.
    views::ClampValue(rows, 0, objfiles::MaxTileRows);
    views::ClampValue(cols, 0, objfiles::MaxTileCols);
    object.TileRows = rows;
    object.TileCols = cols;
    object.NumTiles = rows * cols;
    object.Footprint = std::max(rows, cols);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            object.TileGrid[static_cast<std::size_t>((row + 1) * 8 + col + 1)] = 15;
    object.Clearance = 1;
}

} // namespace app
