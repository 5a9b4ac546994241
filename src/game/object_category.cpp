/*
 * Maps a customer's wish, which is an object category, to the group that decides how the customer
 * pursues it.
 */
#include "game/object_category.h"

WishGroup GroupOfWish(int32_t wish) {
    switch (wish) {
        case kCategoryNone:
            return WishGroup::kNone;
        case kCategoryClothes:
        case kCategoryShoes:
        case kCategoryHats:
        case kCategoryFashion:
        case kCategorySunglasses:
        case kCategoryOutdoorGear:
            return WishGroup::kTryOn;
        case kCategoryFittingRoom:
        case kCategoryShoeFitting:
        case kCategoryMirrorFitting:
            return WishGroup::kFitting;
        case kCategoryCashDesk:
            return WishGroup::kCheckout;
        case kCategorySoda:
        case kCategoryCoffee:
        case kCategoryTelevision:
        case kCategoryStereo:
        case kCategoryJukeBox:
        case kCategoryGum:
        case kCategoryWaterCooler:
        case kCategoryIceCream:
        case kCategoryGames:
        case kCategoryMagazines:
            return WishGroup::kImpulse;
        case kCategoryBooks:
        case kCategoryToys:
        case kCategorySports:
        case kCategoryJewels:
        case kCategorySuitcases:
        case kCategoryRecords:
        case kCategoryClocks:
        case kCategoryBicycles:
            return WishGroup::kDirect;
        case kCategoryFlowers:
        case kCategoryStatue:
        case kCategorySmallFountain:
        case kCategoryTree:
        case kCategoryDecoration:
        case kCategoryPictureStand:
        case kCategoryAquarium:
        case kCategoryFountain:
        case kCategorySeat:
            return WishGroup::kDecor;
        default:
            return WishGroup::kLeaving;
    }
}
