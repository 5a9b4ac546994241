// The column of goals a campaign level shows at the screen's right edge: one entry a goal, stacked about
// the middle of the band between the top panel and the HUD. The data tool keeps its street clear of it.
#pragma once

#include <cstdint>

constexpr int32_t kGoalEntryWidth = 116;
constexpr int32_t kGoalEntryHeight = 56;
constexpr int32_t kGoalColumnCentreY = 100 + 278 / 2;  // y 239
