#include "app/core/ShopAndRideTables.h"

#include <algorithm>
#include <cstdlib>

namespace app {

const std::array<TShopType, NumShopTypes> ShopTypes{{
    {28, 8, 1, 1, false}, // food stall
    {30, 8, 2, 1, false}, // drinks stall
    {32, 8, 3, 1, true},  // souvenir stall
    {35, 6, 3, 1, false}, // information kiosk
    {36, 4, 0, 2, false}, // restroom
    {45, 4, 0, 1, false}, // cash machine
    {48, 6, 0, 2, false}, // first aid
}};

int ShopTypeEntry(int rideType)
{
    for (int i = 0; i < NumShopTypes; ++i) {
        if (ShopTypes[i].RideType == rideType)
            return i;
    }
    return 0;
}

const TShopType& ShopTypeOf(int entry)
{
    return ShopTypes[entry >= 0 && entry < NumShopTypes ? entry : 0];
}

namespace {

constexpr std::uint8_t NoItems[] = {NoShopItem};
constexpr std::uint8_t FoodItems[] = {6, 7, 8, 9, 13, 15, 16, 17, 19, 21, 24, 35, 38, 40, 41, 42, 43, 47, 48, 52};
constexpr std::uint8_t DrinkItems[] = {5, 22, 25, 36, 37, 44, 45, 46};
constexpr std::uint8_t SouvenirItems[] = {0, 1, 2, 4, 18, 20, 39};

// Souvenirs that come in colours of their own.
constexpr std::uint8_t ColouredItems[] = {0, 1, 4, 18, 20};

} // namespace

std::span<const std::uint8_t> ShopItemsOf(int category)
{
    switch (category) {
    case 1:
        return FoodItems;
    case 2:
        return DrinkItems;
    case 3:
        return SouvenirItems;
    default:
        return NoItems;
    }
}

bool FindShopItem(int item, int& category, int& position)
{
    for (int c = 0; c < NumShopItemCategories; ++c) {
        const auto items = ShopItemsOf(c);
        const auto found = std::find(items.begin(), items.end(), item);
        if (found != items.end()) {
            category = c;
            position = static_cast<int>(found - items.begin());
            return true;
        }
    }
    category = 0;
    position = 0;
    return false;
}

int ShopItemNameIndex(int item)
{
    return item > 53 ? 53 : std::max(item, 0);
}

bool ShopFlag80000(int rideType, int item1, int item2, bool remap1Checked)
{
    const auto coloured = [](int item) {
        return std::find(std::begin(ColouredItems), std::end(ColouredItems), item) != std::end(ColouredItems);
    };
    return rideType == 32 && !coloured(item1) && !coloured(item2) && !remap1Checked;
}

int RideCoreEntry(int rideType)
{
    for (int i = 0; i < static_cast<int>(RideCoreTypes.size()); ++i) {
        if (RideCoreTypes[i] == rideType)
            return i;
    }
    return -1;
}

namespace {

std::array<std::array<std::int32_t, 3>, NumRideTypes> MakeRideRatings()
{
    std::array<std::array<std::int32_t, 3>, NumRideTypes> table{};
    table[39] = {350, 240, 140}; // 3D cinema
    table[49] = {210, 30, 0};    // circus
    table[71] = {215, 62, 34};   // crooked house
    return table;
}

} // namespace

const std::array<std::array<std::int32_t, 3>, NumRideTypes> RideRatings = MakeRideRatings();

std::int32_t RideRating(int rideType, int rating)
{
    if (rideType < 0 || rideType >= NumRideTypes || rating < 0 || rating > 2)
        return 0;
    return RideRatings[rideType][rating];
}

// A modifier m raises the base B by m x 0.78 % of it; modifier 75 gives
// the top of the bar (5850 = 75 x 78). Both conversions truncate, so a
// modifier does not always survive the trip to the bar and back: most lose
// one step, which is why a save keeps the stored one if the bar was not moved.
TRatingBar RatingBarFor(std::int32_t base, std::int32_t modifier)
{
    return {base, base + (base * 5850) / 10000, base + (modifier * 78 * base) / 10000};
}

std::uint8_t ModifierFromBar(std::int32_t min, std::int32_t max, std::int32_t position)
{
    if (min == max)
        return 0;
    const std::int32_t modifier = ((position - min) * 75) / (max - min);
    return static_cast<std::uint8_t>(std::clamp(modifier, 0, 75));
}

std::uint8_t ModifierToStore(std::int32_t base, std::uint8_t stored, std::int32_t min, std::int32_t max,
                             std::int32_t position)
{
    const TRatingBar opened = RatingBarFor(base, stored);
    if (opened.Min <= opened.Max && position == std::clamp(opened.Position, opened.Min, opened.Max))
        return stored;
    return ModifierFromBar(min, max, position);
}

std::string RatingText(std::int32_t hundredths)
{
    const std::int32_t magnitude = std::abs(hundredths);
    const std::int32_t cents = magnitude % 100;
    return (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + (cents < 10 ? ".0" : ".") +
           std::to_string(cents);
}

} // namespace app
