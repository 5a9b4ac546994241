// The level's six input handlers: every event goes to the level's GUI panels first, then to the build
// menu, the HUD buttons and finally the street (level_input_tools.cpp).
#include <vector>

#include "audio/sound_cue_table.h"
#include "base/cue_ids.h"
#include "base/services.h"
#include "game/game.h"
#include "game/game_data.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/level.h"
#include "level/level_input_codes.h"
#include "world/build_menu_node.h"
#include "world/tutorial_queue.h"

using namespace level_input;

namespace {

constexpr uint16_t kKeySpace = 32;
constexpr float kIdleTipDelaySeen = 20.0f;
constexpr float kIdleTipDelayFirst = 30.0f;

// Offers an event to the level's panels in order; true when one took it. A missing panel is skipped.
template <class Handler>
bool OfferToPanels(const std::vector<int32_t>& panels, Handler handler) {
    GuiManager* gui = GetServices().gui;
    if (!gui) return false;
    for (int32_t index : panels)
        if (GuiControl* panel = gui->GetTopLevel(index); panel && handler(*panel)) return true;
    return false;
}

int32_t ScreenHeight() {
    return GetServices().clock.height;
}

}  // namespace

int32_t level_input::IsMaskOpaque(const char* name, int32_t x, int32_t y) {
    TextureManager* textures = GetServices().textures;
    Texture* texture = textures ? textures->GetTextureByName(name) : nullptr;
    return texture && texture->IsOpaqueAt(x, y) ? 1 : 0;
}

// ---- Shared steps ----

void Level::StoreMouse(int32_t x, int32_t y) {
    mouseX_ = x;
    mouseY_ = y;
}

void Level::ResetIdleTipDelay() {
    idleTipDelay_ = idleTipSeen_ ? kIdleTipDelaySeen : kIdleTipDelayFirst;
}

void Level::PlayCursorCue(int32_t cue) {
    PlayCueAt(cue, CursorPosition());
}

int32_t Level::IsWinning() const {
    return goalsMet_ && !g_reviewMode && !g_freePlayMode && tutorial_->GetStepCount() == 0 ? 1 : 0;
}

int32_t Level::OnInputBeforeStart() {
    return 0;
}

int32_t Level::IsOverHudPanel(int32_t x, int32_t y) const {
    const int32_t bottomTop = ScreenHeight() - kBottomPanelHeight;
    if (y >= bottomTop && IsMaskOpaque(kBottomPanelMask, x, y - bottomTop)) return 1;
    return y <= kTopPanelBottom && IsMaskOpaque(kTopPanelMask, x, y) ? 1 : 0;
}

// ---- HUD buttons ----

int32_t Level::HitsHudButton(int32_t index, int32_t x, int32_t y) {
    const HudButton* button = GetHudButton(index);
    if (!button) return 0;
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    if (px < button->x || px >= button->x + button->width || py < button->y ||
        py >= button->y + button->height)
        return 0;
    TextureManager* textures = GetServices().textures;
    Texture* mask = textures ? textures->GetTexture(button->hoverTexture) : nullptr;
    return mask && mask->IsOpaqueAt(static_cast<int32_t>(px - button->x),
                                    static_cast<int32_t>(py - button->y))
               ? 1
               : 0;
}

int32_t Level::IsHudButtonEnabled(int32_t index) {
    const HudButton* button = GetHudButton(index);
    return button && button->enabled ? 1 : 0;
}

// A left press on a HUD button: 1 when the point hits it (it then shows pressed, whatever the tutorial
// answers, and does its work when the click counts).
int32_t Level::PressHudButton(int32_t index, int32_t x, int32_t y) {
    HudButton* button = GetHudButton(index);
    if (!button || !HitsHudButton(index, x, y)) return 0;
    const bool listButton = index == kHudScrollUp || index == kHudScrollDown || index == kHudGameMenu;
    if (listButton && !button->shown) return 0;
    button->hovered = 1;
    button->tooltipWanted = 0;
    button->tooltipTimer = 0.0f;
    RunHudButton(index);
    return 1;
}

void Level::RunHudButton(int32_t index) {
    HudButton* button = GetHudButton(index);
    switch (index) {
        case kHudCancel:
            if (button->enabled) CancelTool();
            break;
        case kHudSell:
            if (button->enabled && TryAction(kActionSellTool, -1, -1)) {
                g_playerActed = 0;
                PlayCursorCue(kCueObjectSell2);
                EnterSellMode();
            }
            break;
        case kHudPause:
            if (TryAction(kActionPause, -1, -1)) {
                g_playerActed = 0;
                PlayCursorCue(kCueTimeStop);
                speedMode_ = kSpeedPaused;
                idleTipsOn_ = 1;
            }
            break;
        case kHudRun:
        case kHudFast:
            if (TryAction(index == kHudRun ? kActionNormalSpeed : kActionFastSpeed, -1, -1)) {
                g_playerActed = 0;
                PlayCursorCue(index == kHudRun ? kCueTimeStart : kCueTimeFast);
                speedMode_ = index == kHudRun ? kSpeedNormal : kSpeedFast;
            }
            break;
        case kHudScrollUp:
        case kHudScrollDown:
            if (!button->enabled) break;
            for (const auto& root : buildMenuRoots_) {
                if (!root) continue;
                if (index == kHudScrollUp)
                    root->ScrollUp();
                else
                    root->ScrollDown();
            }
            break;
        case kHudGameMenu:
            if (button->enabled && g_game) g_game->PushScreen(kInGameMenuScreen, nullptr);
            break;
        default:
            break;
    }
}

// ---- Build menu ----

int32_t Level::HitsBackPanel(BuildMenuNode& root, int32_t x, int32_t y) const {
    if (!kBackPanelRect.Contains(x, y)) return 0;
    TextureManager* textures = GetServices().textures;
    Texture* panel = textures ? textures->GetTexture(root.backPanelTexture_) : nullptr;
    return panel && panel->IsOpaqueAt(x - kBackPanelRect.left, y - kBackPanelRect.top) ? 1 : 0;
}

// 1 when the build menu took the press (the event ends).
int32_t Level::BuildMenuMouseDown(int32_t x, int32_t y, int32_t button, int32_t* backPanelHit) {
    for (const auto& root : buildMenuRoots_)
        if (root && root->FindSelected()) {
            root->OnClick(x, y, button);
            OnMouseMove(x, y, 0, 0);
            return 1;
        }
    StoreMouse(x, y);
    for (const auto& root : buildMenuRoots_) {
        if (!root || !root->opened_) continue;
        if (root->OnClick(x, y, button)) {
            ResetIdleTipDelay();
            return 1;
        }
        if (HitsBackPanel(*root, x, y)) {
            *backPanelHit = 1;
            return 0;
        }
    }
    for (const auto& root : buildMenuRoots_)
        if (root && !root->opened_ && root->OnClick(x, y, button)) {
            ResetIdleTipDelay();
            return 1;
        }
    return 0;
}

int32_t Level::BuildMenuMouseMove(int32_t x, int32_t y, int32_t* overPanel) {
    for (const auto& root : buildMenuRoots_)
        if (root && root->FindSelected()) {
            root->OnMouseMove(x, y);
            return 1;
        }
    StoreMouse(x, y);
    int32_t handled = 0;
    for (const auto& root : buildMenuRoots_) {
        if (!root || !root->opened_) continue;
        if (root->OnMouseMove(x, y)) {
            handled = 1;
            continue;
        }
        if (HitsBackPanel(*root, x, y)) {
            root->tabHovered_ = 0;
            root->hovered_ = 1;
            *overPanel = 1;
            break;
        }
    }
    if (handled || *overPanel) return handled;
    for (const auto& root : buildMenuRoots_)
        if (root && !root->opened_ && root->OnMouseMove(x, y)) handled = 1;
    return handled;
}

// ---- The handlers ----

void Level::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    if (IsWinning()) return;
    g_playerActed = 1;
    blockingList_.clear();
    for (const auto& hud : hudButtons_) hud->hovered = 0;
    if (state_ != kLevelRunning) {
        OnInputBeforeStart();
        ResetIdleTipDelay();
        return;
    }
    previewDone_ = 0;
    if (OfferToPanels(hudPanels_, [&](GuiControl& p) { return p.OnMouseDown(x, y, button) != nullptr; })) {
        StoreMouse(x, y);
        ResetIdleTipDelay();
        return;
    }
    if (tutorial_->IsExpecting(kActionConfirmText) && TryAction(kActionConfirmText, -1, -1)) {
        StoreMouse(x, y);
        if (g_playerActed) {
            g_playerActed = 0;
            PlayCursorCue(kCueCommonClick);
        }
        ResetIdleTipDelay();
        return;
    }
    int32_t backPanelHit = 0;
    if (selectedCustomer_ < 0 && selectedDevice_ < 0 && !g_reviewMode) {
        if (BuildMenuMouseDown(x, y, button, &backPanelHit)) return;
    } else {
        StoreMouse(x, y);
        const char* mask = g_reviewMode ? kReviewSelectionPanelMask : kSelectionPanelMask;
        if (button == kLeftButton && kSelectionPanelRect.Contains(x, y) &&
            IsMaskOpaque(mask, x - kSelectionPanelRect.left, y - kSelectionPanelRect.top)) {
            if (g_playerActed) {
                g_playerActed = 0;
                PlayCursorCue(kCueCommonClick);
            }
            return;
        }
    }

    int32_t handled = 0;
    if (button != kLeftButton) {
        if (IsHudButtonEnabled(kHudRotate)) {
            const Tool tools[] = {Tool::Device, Tool::Wall, Tool::Floor};
            const int32_t types[] = {deviceToolType_, wallToolType_, floorToolType_};
            for (size_t i = 0; i < 3; ++i)
                if (GetServices().gameData && GetServices().gameData->GetObjectType(types[i])) RotateTool(tools[i], 1);
        }
    } else {
        if (hintsOn_ && tutorial_->GetStepCount() == 0 && kPortraitRect.Contains(x, y) &&
            IsMaskOpaque(kPortraitMask, x - kPortraitRect.left, y - kPortraitRect.top)) {
            ResetIdleTipDelay();
            SelectNextHint();
        }
        handled = ClickHud(x, y, backPanelHit);
        if (!handled) handled = ClickDeviceTool(x, y);
        if (!handled) handled = ClickWallTool(x, y);
        if (!handled) handled = ClickFloorTool(x, y);
        if (ClickRestock()) handled = 1;
        handled = ClickCustomers(handled);
        if (!handled) handled = ClickDevices();
    }
    if (handled) ResetIdleTipDelay();
    if (g_playerActed) {
        g_playerActed = 0;
        PlayCursorCue(kCueCommonClick);
    }
    RefreshSelectionPanels();
}

// The HUD part of a left click: 1 when a button or a HUD panel took it.
int32_t Level::ClickHud(int32_t x, int32_t y, int32_t backPanelHit) {
    const bool nothingSelected = selectedDevice_ < 0 && selectedCustomer_ < 0;
    if (PressHudButton(kHudGameMenu, x, y)) return 1;
    if (nothingSelected && (PressHudButton(kHudScrollUp, x, y) || PressHudButton(kHudScrollDown, x, y)))
        return 1;
    if (backPanelHit) return 1;
    for (int32_t index : {kHudPause, kHudRun, kHudFast, kHudCancel, kHudSell})
        if (PressHudButton(index, x, y)) return 1;
    const bool toolHeld = deviceToolType_ >= 0 || wallToolType_ >= 0 || floorToolType_ >= 0;
    const bool onRotate = toolHeld && IsHudButtonEnabled(kHudRotate) && HitsHudButton(kHudRotate, x, y);
    int32_t handled = 0;
    const int32_t bottomTop = ScreenHeight() - kBottomPanelHeight;
    if (y >= bottomTop && IsMaskOpaque(kBottomPanelMask, x, y - bottomTop)) handled = onRotate ? 0 : 1;
    if (!g_reviewMode && !g_freePlayMode && HitTestGoalList(x, y)) handled = 1;
    if (!handled && y <= kTopPanelBottom && IsMaskOpaque(kTopPanelMask, x, y)) handled = onRotate ? 0 : 1;
    return handled;
}

void Level::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    if (IsWinning()) return;
    blockingList_.clear();
    if (button == kLeftButton) {
        if (placedOnPress_ && tutorial_->GetStepCount() > 0 && !tutorial_->IsExpecting(kActionPlaceWallItem))
            ResetPlacement();
        placedOnPress_ = 0;
    }
    if (state_ != kLevelRunning) return;
    previewDone_ = 0;
    if (OfferToPanels(hudPanels_, [&](GuiControl& p) { return p.OnMouseUp(x, y, button) != nullptr; }))
        StoreMouse(x, y);
}

void Level::OnMouseMove(int32_t x, int32_t y, int32_t /*dx*/, int32_t /*dy*/) {
    blockingList_.clear();
    for (const auto& hud : hudButtons_) hud->hovered = 0;
    for (const auto& root : buildMenuRoots_)
        if (root) root->hovered_ = 0;
    SetGoalTooltipHover(!g_reviewMode && !g_freePlayMode && HitTestGoalList(x, y) ? 1 : 0);
    SetShopClassTooltipHover(kShopClassRect.Contains(x, y) ? 1 : 0);
    previewDone_ = 0;
    int32_t handled = 0, overPanel = 0;
    if (OfferToPanels(hudPanels_, [&](GuiControl& p) { return p.OnMouseMove(x, y) != nullptr; })) {
        handled = 1;
        StoreMouse(x, y);
    }
    if (!handled && state_ != kLevelRunning) handled = 1;
    if (!handled && selectedDevice_ < 0 && selectedCustomer_ < 0 && !g_reviewMode)
        handled = BuildMenuMouseMove(x, y, &overPanel);
    if (!handled && !overPanel) StoreMouse(x, y);
    handled = HoverHudButtons(x, y, handled, overPanel);
    if (placedOnPress_) handled = DragPaint(handled);
    for (const auto& root : buildMenuRoots_)
        if (root && !root->hovered_) {
            root->tabHoverTimer_ = 0.0f;
            root->tabHovered_ = 0;
        }
    for (const auto& hud : hudButtons_)
        if (!hud->hovered) {
            hud->tooltipWanted = 0;
            hud->tooltipTimer = 0.0f;
        }
    priceLabelAlpha_ = kPriceLabelDim;
    if (!handled && sellTool_) priceLabelAlpha_ = IsOverHudPanel(mouseX_, mouseY_) ? kPriceLabelDim : 1.0f;
}

int32_t Level::HoverHudButtons(int32_t x, int32_t y, int32_t handled, int32_t overPanel) {
    const bool nothingSelected = selectedDevice_ < 0 && selectedCustomer_ < 0;
    HudButton* hit = nullptr;
    auto listed = [&](int32_t index) {
        HudButton* button = GetHudButton(index);
        return button && button->shown && button->enabled && HitsHudButton(index, x, y) ? button : nullptr;
    };
    hit = listed(kHudGameMenu);
    if (!hit && nothingSelected) hit = listed(kHudScrollUp);
    if (!hit && nothingSelected) hit = listed(kHudScrollDown);
    if (!hit && !handled) handled = overPanel;
    for (int32_t index : {kHudPause, kHudRun, kHudFast, kHudSell, kHudCancel, kHudRotate}) {
        if (hit) break;
        if (HitsHudButton(index, x, y)) hit = GetHudButton(index);
    }
    if (!hit) return handled;
    hit->hovered = 1;
    hit->tooltipWanted = 1;
    return 1;
}

void Level::OnKeyDown(uint16_t key) {
    if (OfferToPanels(hudPanels_, [&](GuiControl& p) { return p.OnKeyDown(key) != nullptr; })) return;
    if (key != kKeySpace) return;
    if (speedMode_ == kSpeedPaused) {
        if (TryAction(kActionNormalSpeed, -1, -1)) speedMode_ = kSpeedNormal;
    } else if (TryAction(kActionPause, -1, -1)) {
        speedMode_ = kSpeedPaused;
        idleTipsOn_ = 1;
    }
}

void Level::OnKeyUp(uint16_t key) {
    OfferToPanels(hudPanels_, [&](GuiControl& p) { return p.OnKeyUp(key) != nullptr; });
}

void Level::OnChar(uint8_t character) {
    OfferToPanels(hudPanels_, [&](GuiControl& p) { return p.OnChar(character) != nullptr; });
}
