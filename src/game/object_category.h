// The shop categories that the game names: every object type has a category 0..37, and the level keeps
// 38-entry tables indexed by it. The others are plain numbers of the catalogue.
#pragma once

#include <cstdint>

enum ObjectCategory : int32_t {
    kCategoryNone = 0,
    kCategoryFittingRoom = 2,     // where clothes and fashion are tried on
    kCategoryCashDesk = 3,        // where every purchase ends
    kCategoryShoeFitting = 10,    // where shoes are tried on
    kCategoryMirrorFitting = 12,  // where hats and other wearables are tried on
    kCategoryDecoration = 14,     // floor and wall items, placed with the floor and wall tools
};

constexpr int32_t kObjectCategoryCount = 38;
