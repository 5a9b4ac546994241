// What an empty level answers to the briefings until the tooltip boxes arrive.
#include "level/level.h"

int32_t Level::DrawCharacterTypeTooltip(IDirect3DDevice8* /*device*/, const CharacterType* /*type*/,
                                        int32_t /*titleFont*/, int32_t /*bodyFont*/, int32_t /*x*/,
                                        int32_t /*y*/, float /*alpha*/, float /*titleScale*/,
                                        float /*bodyScale*/, float /*animationPosition*/) {
    return 0;
}
