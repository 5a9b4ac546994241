// The numbers the level's input shares between its files: the player actions it reports to the tutorial,
// the roles of the HUD buttons and the screen regions its clicks test.
#pragma once

#include <cstdint>

#include "world/player_action.h"

namespace level_input {

// The level's nine HUD buttons.
enum HudRole : int32_t {
    kHudCancel = 0,
    kHudRotate = 1,
    kHudSell = 2,
    kHudPause = 3,
    kHudRun = 4,
    kHudFast = 5,
    kHudScrollUp = 6,
    kHudScrollDown = 7,
    kHudGameMenu = 8,
};

constexpr int32_t kLeftButton = 0;
constexpr int32_t kTextBlocked = 46;
constexpr int32_t kInGameMenuScreen = 6;
constexpr float kPriceLabelDim = 0.5f;

// A rectangle of screen pixels: the lower bounds included, the upper ones not.
struct ScreenRect {
    int32_t left, top, right, bottom;
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};
constexpr ScreenRect kPortraitRect{14, 14, 94, 106};
constexpr ScreenRect kBackPanelRect{91, 489, 623, 599};
constexpr ScreenRect kSelectionPanelRect{66, 436, 630, 600};
constexpr ScreenRect kShopClassRect{638, 560, 776, 590};
constexpr int32_t kBottomPanelHeight = 240;
constexpr int32_t kTopPanelBottom = 118;  // included

constexpr const char* kPortraitMask = "menu_tutor_panel01.bmp";
constexpr const char* kSelectionPanelMask = "menu_sel_panel01.bmp";
constexpr const char* kReviewSelectionPanelMask = "menu_sel_panel01_for_review.bmp";
constexpr const char* kBottomPanelMask = "menu_panel01.bmp";
constexpr const char* kTopPanelMask = "menu_panel02.bmp";

// 1 when the named texture exists and its pixel at (x, y) is opaque.
int32_t IsMaskOpaque(const char* name, int32_t x, int32_t y);

}  // namespace level_input
