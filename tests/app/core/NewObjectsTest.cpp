#include "app/core/NewObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using objfiles::TDATObject;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::unique_ptr<TDATObject> NewModel()
{
    return std::make_unique<TDATObject>();
}

} // namespace

TEST(NewObjects, EveryKindGetsItsLayoutAndRecord)
{
    struct Case {
        std::uint8_t code;
        int type, subType, recordSize, tables, frames, views, footprint, rows, cols, reference;
        bool rideFlag;
    } cases[] = {
        {0, 0, 0, 450, 3, 1, 4, 1, 1, 1, 2, false},  // shop
        {16, 0, 1, 450, 3, 1, 4, 3, 3, 3, 0, true},  // Ride-Static
        {1, 1, 0, 28, 1, 1, 4, 1, 1, 1, 2, false},   // small scenery
        {2, 2, 0, 26, 1, 1, 4, 1, 1, 1, 2, false},   // large scenery, before its size
        {3, 3, 0, 14, 1, 1, 2, 1, 1, 1, 2, false},   // wall
        {4, 4, 0, 12, 1, 2, 4, 1, 1, 1, 2, false},   // banner
        {6, 6, 0, 14, 1, 2, 4, 1, 1, 1, 2, false},   // path addition
        {8, 8, 0, 8, 1, 2, 4, 3, 1, 3, 2, false},    // park entrance
        {10, 10, 0, 8, 3, 0, 0, 1, 1, 1, 2, false},  // scenario text
        {0x31, 1, 0, 28, 1, 1, 4, 1, 1, 1, 2, false}, // a sub type means nothing to other types
    };
    for (const Case& c : cases) {
        auto o = NewModel();
        o->NumAnimFrames = 5;
        o->NumAnimViews = 2;
        o->Header.Checksum = 77;
        const app::NewObjectSettings s = app::InitNewObject(*o, c.code);
        SCOPED_TRACE(int(c.code));
        EXPECT_EQ(o->ObjectType, c.type);
        EXPECT_EQ(o->SubType, c.subType);
        EXPECT_EQ(o->Header.Flags, static_cast<std::uint32_t>(c.type));
        EXPECT_EQ(std::string(o->Header.Name.data(), 8), "        ");
        EXPECT_EQ(o->Header.Checksum, 0u);
        EXPECT_EQ(static_cast<int>(o->Data.size()), c.recordSize);
        EXPECT_EQ(o->NumStringTables, c.tables);
        EXPECT_EQ(o->NumFrames, c.frames);
        EXPECT_EQ(o->NumViews, c.views);
        EXPECT_EQ(o->NumAnimFrames, 0);
        EXPECT_EQ(o->NumAnimViews, 0);
        EXPECT_EQ(o->Footprint, c.footprint);
        EXPECT_EQ(o->TileRows, c.rows);
        EXPECT_EQ(o->TileCols, c.cols);
        EXPECT_EQ(s.verticalReference, c.reference);
        EXPECT_EQ(s.rideFlag, c.rideFlag);
    }
}

TEST(NewObjects, SceneryRecordsHoldTheirDefaults)
{
    struct Case {
        std::uint8_t code;
        Bytes record;
    } cases[] = {
        {1, {0, 0, 0, 0, 0, 0, 0x09, 0x00, 0x02, 0x00, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, Bytes(26, 0)},
        {3, {0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 10, 0, 0, 255}},
        {4, {0, 0, 0, 0, 0, 0, 20, 0, 10, 0, 0, 0}},
        {6, {0, 0, 0, 0, 0, 0, 198, 0, 0, 14, 16, 0, 0, 0}},
        {8, {0, 0, 0, 0, 0, 0, 3, 50}},
        {10, Bytes(8, 0)},
    };
    for (const Case& c : cases) {
        auto o = NewModel();
        o->Data.assign(450, 0xAB);
        app::InitNewObject(*o, c.code);
        EXPECT_EQ(o->Data, c.record) << int(c.code);
    }
}

TEST(NewObjects, ShopAndRideStaticRecordsAndVariableData)
{
    const Bytes shop = app::NewRideRecord(false);
    const Bytes ride = app::NewRideRecord(true);
    ASSERT_EQ(shop.size(), 450u);
    // The two differ only where the Ride-Static column says.
    std::vector<int> differing;
    for (int i = 0; i < 450; ++i)
        if (shop[static_cast<std::size_t>(i)] != ride[static_cast<std::size_t>(i)])
            differing.push_back(i);
    EXPECT_EQ(differing, (std::vector<int>{9, 12, 46, 47, 446}));
    EXPECT_EQ((Bytes{ride[9], ride[12], ride[46], ride[47], ride[446]}), (Bytes{0x34, 49, 1, 4, 1}));
    // Every byte of the shop's record, as runs of first, last, value.
    const int runs[][3] = {{0, 8, 0},      {9, 9, 0x30},   {10, 11, 0},    {12, 12, 32},   {13, 14, 255},
                           {15, 17, 1},    {18, 20, 0},    {21, 24, 255},  {25, 29, 0},    {30, 30, 192},
                           {31, 31, 32},   {32, 32, 2},    {33, 37, 0},    {38, 38, 1},    {39, 39, 0},
                           {40, 42, 1},    {43, 44, 0},    {45, 45, 4},    {46, 112, 0},   {113, 113, 255},
                           {114, 114, 0},  {115, 115, 255}, {116, 118, 0}, {119, 120, 1},  {121, 121, 6},
                           {122, 437, 0},  {438, 445, 255}, {446, 446, 5}, {447, 449, 255}};
    Bytes expected;
    for (const auto& run : runs)
        expected.insert(expected.end(), static_cast<std::size_t>(run[1] - run[0] + 1),
                        static_cast<std::uint8_t>(run[2]));
    EXPECT_EQ(shop, expected);

    EXPECT_EQ(app::NewRideVariableData(false), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    const Bytes data = app::NewRideVariableData(true);
    ASSERT_EQ(data.size(), 137u);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 6), (Bytes{1, 0, 0, 0, 129, 0x00}));
    EXPECT_EQ(Bytes(data.begin() + 6, data.begin() + 14), (Bytes{0x28, 0x28, 0xD8, 0x28, 0xDC, 0, 0, 0}));
    EXPECT_EQ(Bytes(data.begin() + 126, data.begin() + 134), (Bytes{0xD8, 0x28, 0xD8, 0xD8, 0, 0xDC, 0, 0}));
    EXPECT_EQ(Bytes(data.end() - 3, data.end()), (Bytes{0, 0, 0}));
}

TEST(NewObjects, OnlyWhatTheKindNamesIsReset)
{
    // Texts, another type's variable data and the tile count stay as the
    // previous object left them; its scenery group does not, which a save
    // would write into the new object.
    auto o = NewModel();
    o->StringTables[16].Text = "kept";
    o->GroupRef.Flags = 0x12;
    o->GroupRef.Name = {'S', 'C', 'G', 'T', 'R', 'E', 'E', 'S'};
    o->NumTiles = 9;
    const std::uint8_t extra[] = {7, 7, 7};
    o->ExtraData.write(extra, 3);
    app::InitNewObject(*o, 1);
    EXPECT_EQ(o->StringTables[16].Text, "kept");
    EXPECT_EQ(o->GroupRef, objfiles::TDATHeader());
    EXPECT_EQ(o->NumTiles, 9);
    EXPECT_EQ(o->ExtraData.size(), 3);

    // A shop's variable data is rewritten from the start.
    app::InitNewObject(*o, 0);
    EXPECT_EQ(o->ExtraData.bytes(), app::NewRideVariableData(false));
}

TEST(NewObjects, LargeSceneryAreaFromRowsAndColumns)
{
    auto o = NewModel();
    o->TileGrid.fill(0xEE);
    app::InitNewObject(*o, 2);
    app::SetNewLargeSceneryArea(*o, 3, 5);
    EXPECT_EQ(o->TileRows, 3);
    EXPECT_EQ(o->TileCols, 5);
    EXPECT_EQ(o->NumTiles, 15);
    EXPECT_EQ(o->Footprint, 5);
    EXPECT_EQ(o->Clearance, 1);
    for (int i = 0; i < 64; ++i) {
        const int row = i / 8, col = i % 8;
        const bool tile = row >= 1 && row <= 3 && col >= 1 && col <= 5;
        EXPECT_EQ(o->TileGrid[static_cast<std::size_t>(i)], tile ? 15 : 0xEE) << i;
    }
}

TEST(NewObjects, LargeSceneryAreaStaysWithinNoneToSevenTiles)
{
    // No rows or no columns gives an object without tiles; more than 7
    // would leave the grid.
    struct Case {
        int rows, cols, wantRows, wantCols;
    } cases[] = {{0, 0, 0, 0}, {0, 4, 0, 4}, {9, 2, 7, 2}, {-3, 8, 0, 7}, {7, 7, 7, 7}};
    for (const Case& c : cases) {
        auto o = NewModel();
        o->TileGrid.fill(0xEE);
        app::SetNewLargeSceneryArea(*o, c.rows, c.cols);
        EXPECT_EQ(o->TileRows, c.wantRows) << c.rows;
        EXPECT_EQ(o->TileCols, c.wantCols) << c.cols;
        EXPECT_EQ(o->NumTiles, c.wantRows * c.wantCols);
        EXPECT_EQ(o->Footprint, std::max(c.wantRows, c.wantCols));
        EXPECT_EQ(std::count(o->TileGrid.begin(), o->TileGrid.end(), 15), o->NumTiles);
    }
}
