// The stored sprite ids under the names the game's drawing code has always used for them, and the bag lookup.
//
// The ids themselves are one table in the services object (base/stored_sprite_ids.h, GetServices().sprites);
// the names below are references into it, bound once: the services object never moves.
#pragma once

#include <cstdint>

#include "base/services.h"
#include "game/env_texture_names.h"

// The menu background, "back01.jpg": the first entry of the background row.
inline int32_t& g_backgroundTexture = GetServices().sprites.back[0];
// Entry i: the texture of g_envTextureNames[i].
inline SpriteIdTable<kEnvTextureNameCount>& g_envTextureIds = GetServices().sprites.envTexture;
// 0 until registered, then the name table's count.
inline int32_t& g_envTextureCount = GetServices().sprites.envTextureCount;

// Shopping bags, 4 x 4: entry bag * 4 + direction, bags 01..04, directions in the order ru, rd, ld, lu.
inline constexpr int kBagCount = 4;
inline constexpr int kBagDirectionCount = 4;
inline int32_t BagSpriteId(int bag, int direction) {
    if (bag < 0 || bag >= kBagCount || direction < 0 || direction >= kBagDirectionCount) return -1;
    return GetServices().sprites.bag[bag * kBagDirectionCount + direction];
}
