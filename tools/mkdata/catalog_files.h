// The placeholder catalogue of objects.dat: shop object types, customer types, the build-catalogue tabs
// and the name and phrase tables, written with the game's own record writers.
//
// Object types are known by their position, and the floor tool treats some positions specially: it lays
// the coverings of kFloorCoveringLooks (game/floor_covering_family.h) as variants of one another. The list
// keeps plain floor coverings at all of those places.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/object_category.h"
#include "game/objects_file.h"
#include "mkdata/data_set.h"

namespace mkdata {

// Shop categories of the object types, 0..37.
inline constexpr int32_t kCategoryCount = kObjectCategoryCount;
inline constexpr int32_t kCashDeskCategory = kCategoryCashDesk;
inline constexpr int32_t kDecorCategory = kCategoryDecoration;  // floor and wall items

// Positions of the character types that are women (sex 1); the rest are men.
bool IsFemaleCharacter(int32_t characterIndex);

// The whole catalogue, in file order. Record readers resolve sprite names when the file is read; the
// catalogue built here holds the names only.
Catalog BuildCatalog();

// The footprint (width, depth) in tiles of the catalogue's object type whose sprite base is `base`
// ("store_boot01"); false for a base no type has.
bool FootprintOf(std::string_view base, int* width, int* depth);

// A short English name of a category, for phrases and thoughts.
const char* CategoryWord(int32_t category);

// Adds objects.dat.
void AddCatalogFile(DataSet& data);

}  // namespace mkdata
