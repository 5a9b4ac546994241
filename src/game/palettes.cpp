/*
 * Holds the two fixed colour palettes as 0–1 float colours and maps a colour index to one of them.
 * The floor-covering flag picks the palette, and the index is clamped to that palette's bounds
 * first, so every int32 index yields one of its colours.
 */
#include "game/palettes.h"

namespace {
// Scales each 0–255 channel to 0–1, so 255 gives 1.0 and 128 gives about 0.502.
constexpr PaletteColour Level(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}
}  // namespace

const PaletteColour kMutedPalette[kMutedPaletteSize] = {
    Level(160, 160, 160), Level(165, 126, 79), Level(142, 132, 74),  Level(80, 136, 80),
    Level(82, 125, 141),  Level(91, 107, 133), Level(137, 104, 136), Level(160, 102, 88),
};

const PaletteColour kBrightPalette[kBrightPaletteSize] = {
    Level(254, 106, 72), Level(255, 171, 71), Level(254, 231, 101), Level(57, 222, 57),  Level(104, 213, 255),
    Level(34, 116, 253), Level(199, 75, 197), Level(255, 0, 0),     Level(255, 120, 0),  Level(255, 216, 0),
    Level(3, 178, 3),    Level(0, 184, 254),  Level(0, 94, 185),    Level(155, 38, 153), Level(179, 1, 1),
    Level(196, 92, 0),   Level(195, 156, 0),  Level(1, 141, 1),     Level(1, 129, 171),  Level(1, 64, 142),
    Level(113, 20, 111), Level(112, 0, 0),    Level(144, 68, 0),    Level(162, 114, 0),  Level(0, 114, 0),
    Level(2, 92, 122),   Level(1, 50, 117),   Level(84, 14, 83),
};

int32_t ClampPaletteIndex(int32_t index, bool floorCovering) {
    // The bound depends on the palette: index 30 gives 27 for the bright palette, and 9 gives 7
    // for the muted one.
    int32_t last = (floorCovering ? kMutedPaletteSize : kBrightPaletteSize) - 1;
    // Every negative index, however large, reads as the first colour.
    if (index < 0) return 0;
    return index > last ? last : index;
}

PaletteColour PaletteColourFor(int32_t index, bool floorCovering) {
    // Clamping first keeps the array access below in bounds for every input.
    int32_t i = ClampPaletteIndex(index, floorCovering);
    return floorCovering ? kMutedPalette[i] : kBrightPalette[i];
}
