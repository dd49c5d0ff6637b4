#pragma once

// The fixed tables behind the shop and ride panel: shop types, the items
// each item category offers, the three static rides and their base ratings,
// with the conversions between a rating modifier and its bar. No windows.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace app {

// One entry of the shop type list and what choosing it sets.
struct TShopType {
    std::uint8_t RideType;
    std::int32_t Clearance; // raises the top outline only; stored nowhere
    std::int32_t ItemCategory; // for both item lists
    std::int32_t Frames;
    bool Remap1; // whether "Map 1" may be used
};

constexpr int NumShopTypes = 7;
extern const std::array<TShopType, NumShopTypes> ShopTypes;

// The list entry of a shop of this ride type; 0 for any other ride type.
int ShopTypeEntry(int rideType);
// The shop type of a list entry; entry 0 for no selection or any other index.
const TShopType& ShopTypeOf(int entry);

// Item categories: 0 none, 1 food, 2 drinks, 3 souvenirs.
constexpr int NumShopItemCategories = 4;
constexpr std::uint8_t NoShopItem = 255;
// The item numbers a category offers, in list order; category 0's single
// "none" entry for any index outside 0-3.
std::span<const std::uint8_t> ShopItemsOf(int category);
// The category and list position of an item number; false (category 0,
// position 0) for a number no list holds.
bool FindShopItem(int item, int& category, int& position);
// The index into the shop item names of an item number: 53 ("None") for
// every number above 53.
int ShopItemNameIndex(int item);
// Whether the shop's flag word gets bit 0x80000 on saving: a souvenir stall
// that sells none of the items with colours of their own (balloon,
// souvenir, umbrella, hat, T-shirt) and does not use "Map 1".
bool ShopFlag80000(int rideType, int item1, int item2, bool remap1Checked);

// The three static rides the editor handles, in the order of the ride core list.
constexpr std::array<std::uint8_t, 3> RideCoreTypes{39, 49, 71};
// The list entry of a ride type; -1 for any other.
int RideCoreEntry(int rideType);

// Base excitement, intensity and nausea in hundredths, by ride type.
constexpr int NumRideTypes = 91;
extern const std::array<std::array<std::int32_t, 3>, NumRideTypes> RideRatings;
// 0 for a ride type beyond the table.
std::int32_t RideRating(int rideType, int rating);

// A rating bar: the base rating and the rating a modifier gives, and the
// modifier a bar position stands for (modifiers 0-75 span the bar).
struct TRatingBar {
    std::int32_t Min;
    std::int32_t Max;
    std::int32_t Position; // not yet held within Min..Max
};
TRatingBar RatingBarFor(std::int32_t base, std::int32_t modifier);
std::uint8_t ModifierFromBar(std::int32_t min, std::int32_t max, std::int32_t position);
// The modifier a save stores for a bar of this base: the stored modifier
// while the bar stands where opening put it (its position held within the
// bar), so that an unchanged save keeps it; otherwise the bar's, as
// ModifierFromBar gives it.
std::uint8_t ModifierToStore(std::int32_t base, std::uint8_t stored, std::int32_t min, std::int32_t max,
                             std::int32_t position);

// "3.50" for 350 hundredths, "5.05" for 505, "0.00" for 0.
std::string RatingText(std::int32_t hundredths);

} // namespace app
