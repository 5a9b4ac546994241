// The two colour palettes of shop objects: a muted one for floor coverings and a bright one for the rest.
#pragma once

#include <cstdint>

struct PaletteColour {
    float r, g, b;
};

constexpr int32_t kMutedPaletteSize = 8;
constexpr int32_t kBrightPaletteSize = 28;

extern const PaletteColour kMutedPalette[kMutedPaletteSize];
extern const PaletteColour kBrightPalette[kBrightPaletteSize];

// The palette index kept in range of its palette (muted for floor coverings, bright otherwise).
int32_t ClampPaletteIndex(int32_t index, bool floorCovering);
// The colour of a type with this floor-covering flag and colour index (clamped).
PaletteColour PaletteColourFor(int32_t index, bool floorCovering);
