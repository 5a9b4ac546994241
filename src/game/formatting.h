// Number grouping, text fitting, the shop-category sets and the game's constant screen positions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/object_type.h"

// Groups the digits of a displayed number with the separator of g_numberFormat (0 none, 1 ".", 2 ",",
// other a blank); a leading minus sign stays in front of the groups. A null text gives "".
std::string FormatNumber(const char* digits);

// Breaks a text into lines and chooses a scale so that the block has about the shape of the box.
// Returns 0; with a null text, lines or scale nothing is written.
int32_t FitText(const char* text, std::vector<std::string>* lines, float* scale, int32_t font, float boxWidth,
                float boxHeight, float maxScale);

int32_t IsCellUseCategory(int32_t category);
int32_t IsFootprintCategory(int32_t category);
int32_t IsUnlockTriggerCategory(int32_t category);

// Counts the thresholds of a row that a value reaches, in order, times 20 (0..100).
int32_t RateValue(float value, int32_t row);

// Constant positions of the game's screens and effects.
extern const D3DXVECTOR3 kCustomerAnchorOffsets1[4];
extern const D3DXVECTOR3 kCustomerAnchorOffsets2[4];
extern const D3DXVECTOR3 kScorePoint;
extern const float kCoinArcAngle;
extern const D3DXVECTOR3 kBuildMenuAnchor;
extern const D3DXVECTOR3 kHudButtonPositions[2];
struct OutlinePoint {
    int32_t x, y;
};
extern const OutlinePoint kOutlinePoints[30];
