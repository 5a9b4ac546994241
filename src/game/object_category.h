// The shop categories: every object type has a category 0..37, and the level keeps 38-entry tables indexed by
// it. A customer's wish is a category too, and the categories fall into groups by how a customer pursues
// them (`WishGroup`); the catalogue's questions about categories are asked of those groups.
#pragma once

#include <cstdint>

enum ObjectCategory : int32_t {
    kCategoryNone = 0,  // no wish: the customer wanders
    kCategoryClothes = 1,
    kCategoryFittingRoom = 2,  // where clothes and fashion are tried on
    kCategoryCashDesk = 3,     // where every purchase ends
    kCategoryFlowers = 4,
    kCategoryStatue = 5,
    kCategorySmallFountain = 6,
    kCategoryTree = 7,
    kCategorySoda = 8,
    kCategoryShoes = 9,
    kCategoryShoeFitting = 10,  // where shoes are tried on
    kCategoryHats = 11,
    kCategoryMirrorFitting = 12,  // where hats and other wearables are tried on
    kCategoryCoffee = 13,
    kCategoryDecoration = 14,  // floor and wall items, placed with the floor and wall tools
    kCategoryBooks = 15,
    kCategoryToys = 16,
    kCategoryFashion = 17,
    kCategorySports = 18,
    kCategoryPictureStand = 19,
    kCategoryTelevision = 20,
    kCategorySunglasses = 21,
    kCategoryAquarium = 22,
    kCategoryFountain = 23,
    kCategoryStereo = 24,
    kCategoryJewels = 25,
    kCategorySuitcases = 26,
    kCategoryRecords = 27,
    kCategoryClocks = 28,
    kCategoryOutdoorGear = 29,
    kCategoryBicycles = 30,
    kCategoryJukeBox = 31,
    kCategoryGum = 32,
    kCategoryWaterCooler = 33,
    kCategoryIceCream = 34,
    kCategoryGames = 35,
    kCategorySeat = 36,
    kCategoryMagazines = 37,
};

constexpr int32_t kObjectCategoryCount = 38;

// The wish of a customer that heads for the door; kCategoryNone is the wish of one that wanders.
constexpr int32_t kWishLeaving = -1;

// How a customer pursues a wish of an object category.
enum class WishGroup : int32_t {
    kNone,      // 0: wander, then the next wish or leave
    kTryOn,     // take an item, then maybe try it on
    kFitting,   // try the item on; keep it or bring it back
    kCheckout,  // pay the basket and leave
    kImpulse,   // use the object on the way for a fee, then resume the earlier wish
    kDirect,    // take an item straight into the bag
    kDecor,     // never pursued
    kLeaving,   // -1 and anything outside the categories
};
WishGroup GroupOfWish(int32_t wish);

// Categories whose objects animate one section of their sprite at a time; a still picture of one shows its
// first section alone.
constexpr bool HasAnimatedSection(int32_t category) {
    return category == kCategorySunglasses || category == kCategoryBicycles || category == kCategoryJukeBox ||
           category == kCategoryGum;
}

// The animation position of an object's still picture: a fitting room is shown half-way through its
// animation, every other object at its end.
constexpr float StillFrameOf(int32_t category) {
    return category == kCategoryFittingRoom ? 0.5f : 1.0f;
}
