// The shop layout files (".qvn") of the campaign levels and the free-play shops, written with the game's
// own layout writer: a small shop of floor tiles behind a pavement, with a door pair on the street edge,
// walls at the back and the side, and a scenario that offers the catalogue of that level.
#pragma once

#include <cstdint>
#include <vector>

#include "game/objects_file.h"

namespace mkdata {

// The bytes of the layout of campaign level `levelIndex` (tutorials for the first levels).
std::vector<uint8_t> BuildCampaignLayout(const Catalog& catalog, int32_t levelIndex);
// The bytes of a free-play shop, which offers the whole catalogue and starts with a furnished shop.
std::vector<uint8_t> BuildFreePlayLayout(const Catalog& catalog, int32_t freeIndex);

}  // namespace mkdata
