#include "app/core/ShopAndRideTables.h"

#include <gtest/gtest.h>

#include <set>

using namespace app;

TEST(ShopTypes, EntryOfEachShopRideTypeAndFoodStallForAnyOther)
{
    const std::pair<int, int> cases[] = {{28, 0}, {30, 1}, {32, 2}, {35, 3}, {36, 4}, {45, 5},
                                         {48, 6}, {39, 0}, {0, 0},  {255, 0}};
    for (const auto& [rideType, entry] : cases)
        EXPECT_EQ(ShopTypeEntry(rideType), entry) << "ride type " << rideType;
    EXPECT_EQ(ShopTypeOf(-1).RideType, 28);
    EXPECT_EQ(ShopTypeOf(7).RideType, 28);
    // Restroom and first aid are the two-frame shops; only souvenirs use "Map 1".
    for (int entry = 0; entry < NumShopTypes; ++entry) {
        EXPECT_EQ(ShopTypeOf(entry).Frames, entry == 4 || entry == 6 ? 2 : 1) << entry;
        EXPECT_EQ(ShopTypeOf(entry).Remap1, entry == 2) << entry;
    }
}

// Every item number 0-53 is either in exactly one category list or one of
// the numbers that cannot be chosen.
TEST(ShopItems, ListsCoverTheNamedItemsOnce)
{
    const std::set<int> unlisted = {3, 10, 11, 12, 14, 23, 26, 27, 28, 29, 30, 31, 32, 33, 34, 49, 50, 51, 53};
    std::multiset<int> listed;
    for (int category = 1; category < NumShopItemCategories; ++category) {
        for (std::uint8_t item : ShopItemsOf(category))
            listed.insert(item);
    }
    for (int item = 0; item <= 53; ++item)
        EXPECT_EQ(listed.count(item), unlisted.count(item) ? 0u : 1u) << "item " << item;
    ASSERT_EQ(ShopItemsOf(0).size(), 1u);
    EXPECT_EQ(ShopItemsOf(0)[0], NoShopItem);
    ASSERT_EQ(ShopItemsOf(7).size(), 1u);
    EXPECT_EQ(ShopItemsOf(-1)[0], NoShopItem);
}

TEST(ShopItems, FindGivesCategoryAndListPosition)
{
    struct Case {
        int item;
        bool found;
        int category;
        int position;
    };
    const Case cases[] = {{6, true, 1, 0}, {52, true, 1, 19}, {46, true, 2, 7}, {39, true, 3, 6},
                          {255, true, 0, 0}, {3, false, 0, 0}, {200, false, 0, 0}};
    for (const Case& c : cases) {
        int category = -1;
        int position = -1;
        EXPECT_EQ(FindShopItem(c.item, category, position), c.found) << c.item;
        EXPECT_EQ(category, c.category) << c.item;
        EXPECT_EQ(position, c.position) << c.item;
    }
    EXPECT_EQ(ShopItemNameIndex(7), 7);
    EXPECT_EQ(ShopItemNameIndex(54), 53);
    EXPECT_EQ(ShopItemNameIndex(255), 53);
}

TEST(ShopItems, Flag80000OnlyForSouvenirStallsWithoutColouredItems)
{
    EXPECT_TRUE(ShopFlag80000(32, 2, 39, false));
    EXPECT_TRUE(ShopFlag80000(32, 255, 255, false));
    EXPECT_FALSE(ShopFlag80000(32, 2, 39, true));
    for (int coloured : {0, 1, 4, 18, 20}) {
        EXPECT_FALSE(ShopFlag80000(32, coloured, 39, false)) << coloured;
        EXPECT_FALSE(ShopFlag80000(32, 2, coloured, false)) << coloured;
    }
    EXPECT_FALSE(ShopFlag80000(28, 6, 7, false));
}

TEST(RideRatings, OnlyTheThreeStaticRidesHaveRatings)
{
    EXPECT_EQ(RideRatings[39], (std::array<std::int32_t, 3>{350, 240, 140}));
    EXPECT_EQ(RideRatings[49], (std::array<std::int32_t, 3>{210, 30, 0}));
    EXPECT_EQ(RideRatings[71], (std::array<std::int32_t, 3>{215, 62, 34}));
    for (int rideType = 0; rideType < NumRideTypes; ++rideType) {
        if (rideType != 39 && rideType != 49 && rideType != 71) {
            EXPECT_EQ(RideRatings[rideType], (std::array<std::int32_t, 3>{})) << rideType;
        }
    }
    EXPECT_EQ(RideRating(91, 0), 0);
    EXPECT_EQ(RideRating(39, 3), 0);
    EXPECT_EQ(RideCoreEntry(49), 1);
    EXPECT_EQ(RideCoreEntry(28), -1);
}

TEST(RideRatings, BarAndModifierConversionsTruncate)
{
    // Excitement of the 3D cinema with modifier 10: 3.77 on a bar of 3.50-5.54,
    // which stands for modifier 9.
    const TRatingBar bar = RatingBarFor(350, 10);
    EXPECT_EQ(bar.Min, 350);
    EXPECT_EQ(bar.Max, 554);
    EXPECT_EQ(bar.Position, 377);
    EXPECT_EQ(ModifierFromBar(bar.Min, bar.Max, bar.Position), 9);
    // The ends of the bar are exact.
    EXPECT_EQ(ModifierFromBar(350, 554, RatingBarFor(350, 0).Position), 0);
    EXPECT_EQ(ModifierFromBar(350, 554, RatingBarFor(350, 75).Position), 75);
    // A modifier beyond 75 lies past the bar's end; anything past it saves as 75.
    EXPECT_GT(RatingBarFor(350, 100).Position, 554);
    EXPECT_EQ(ModifierFromBar(350, 554, 623), 75);
    // The circus has no nausea: an empty bar saves modifier 0.
    const TRatingBar none = RatingBarFor(0, 40);
    EXPECT_EQ(none.Min, 0);
    EXPECT_EQ(none.Max, 0);
    EXPECT_EQ(ModifierFromBar(none.Min, none.Max, none.Position), 0);
}

TEST(RideRatings, TextHasTwoDecimals)
{
    const std::pair<int, const char*> cases[] = {{350, "3.50"}, {505, "5.05"}, {0, "0.00"}, {377, "3.77"},
                                                 {1234, "12.34"}, {9, "0.09"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(RatingText(value), text) << value;
}
