// What the catalogue queries and the wish choices read from the running level.
//
// The level itself belongs to the level simulation; it implements this view. Only the purchase-completion
// table needs no level, so it is a plain function here that the level can share.
#pragma once

#include <cstdint>

class LevelView {
public:
    virtual ~LevelView() = default;
    // Money as copied at the start of the level's last update.
    virtual float GetMoneySnapshot() const = 0;
    // Free floor capacity of the shop.
    virtual int32_t GetFreeFloorArea() const = 0;
    // Weight of the scenario's category-weight list at this position; 1.0 outside the list.
    virtual float GetCategoryWeight(int32_t category) const = 0;
    // Non-zero when the category is unlocked; 0 outside 0..37.
    virtual int32_t IsCategoryUnlocked(int32_t category) const = 0;
    // 1 when some placed device has an object type of this category.
    virtual int32_t HasDeviceOfCategory(int32_t category) const = 0;
};

// The category of the device that completes a purchase of `category`: goods tried on go to their fitting
// (clothes and fashion to the fitting room, shoes to the shoe fitting, hats, sunglasses and outdoor gear to
// the mirror), a fitting or goods taken straight into the bag to the cash desk; any other -> -1.
int32_t CheckoutCategoryOf(int32_t category);
