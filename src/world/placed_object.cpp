#include "world/placed_object.h"

#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"

PlacedObject::PlacedObject(int32_t typeId, int32_t tileX, int32_t tileY, int32_t orientation, float r,
                           float g, float b)
    : red_(r), green_(g), blue_(b), orientation_(orientation), typeId_(typeId), tileX_(tileX), tileY_(tileY) {
    const ObjectType* type = g_gameData ? g_gameData->GetObjectType(typeId) : nullptr;
    if (type) {
        const bool odd = orientation % 2 != 0;
        width_ = odd ? type->depth_ : type->width_;
        depth_ = odd ? type->width_ : type->depth_;
    }
    if (Level* level = Level::Current()) position_ = level->TileToWorld(tileX, tileY);
}
