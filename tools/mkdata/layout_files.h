// The shop layout files (".qvn") of the campaign levels and the free-play shops, written with the game's
// own layout writer: a small shop of floor tiles behind a pavement, with a door pair on the street edge,
// walls at the back and the side, and a scenario that offers the catalogue of that level.
#pragma once

#include <cstdint>
#include <vector>

#include "game/objects_file.h"

namespace mkdata {

// The shop in diamond steps from its front corner: a along the up-left axis (0 the pavement row its door
// opens on, 1..kShopDepth the floor, then the back wall), b along the up-right axis (0..kShopWidth - 1,
// then the side wall). The door pair stands at a = 1 on the front-right side, which faces the road.
inline constexpr int32_t kShopDepth = 6;
inline constexpr int32_t kShopWidth = 7;

// What a career level (a campaign level after the lessons) asks and offers.
struct CareerLevel {
    int32_t customers;  // arrivals, spread over the day
    int32_t startMoney;
    int32_t railType;    // the clothes rail its placed-object goal names
    int32_t shopPoints;  // the shop-class target
    int32_t shopValue;   // the goals' figures
    int32_t money;
    int32_t sales;
    const char* description;  // the briefing's words about the street
};

// The career level at campaign level `levelIndex`; null for a lesson or past the campaign.
const CareerLevel* CareerLevelAt(int32_t levelIndex);
// The object types campaign level `levelIndex` offers, one flag per catalogue type: a lesson offers the
// catalogue up to its level, a career level its cash desk, fitting room and rails and the decoration up to
// its level, and an index past the campaign (free play) everything.
std::vector<int32_t> OfferedObjectTypes(const Catalog& catalog, int32_t levelIndex);
// The character types that come to campaign level `levelIndex`, one flag per catalogue type: at a career
// level just the ones who come for clothes.
std::vector<int32_t> OfferedCharacterTypes(const Catalog& catalog, int32_t levelIndex);

// The bytes of the layout of campaign level `levelIndex` (tutorials for the first levels).
std::vector<uint8_t> BuildCampaignLayout(const Catalog& catalog, int32_t levelIndex);
// The bytes of a free-play shop, which offers the whole catalogue and starts with a furnished shop.
std::vector<uint8_t> BuildFreePlayLayout(const Catalog& catalog, int32_t freeIndex);

}  // namespace mkdata
