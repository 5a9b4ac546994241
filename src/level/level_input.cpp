// The level's six input handlers: every event goes to the level's GUI panels first, then to the build
// menu, the HUD buttons and finally the street (level_input_tools.cpp).
#include <algorithm>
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
#include "level/level_steps.h"
#include "world/build_menu_node.h"
#include "world/tutorial_queue.h"

using namespace level_input;

namespace {

// Key code that OnKeyDown compares against. Any other key that no panel took does nothing.
constexpr uint16_t kKeySpace = 32;
// These are the two delays ResetIdleTipDelay picks between: the shorter once idleTipSeen is set,
// the longer before that.
constexpr float kIdleTipDelaySeen = 20.0f;
constexpr float kIdleTipDelayFirst = 30.0f;

// Offers an event to the level's panels in order; true when one took it. A missing panel is skipped.
template <class Handler>
bool OfferToPanels(const std::vector<int32_t>& panels, Handler handler) {
    // With no GUI manager, no panel can take the event, so every handler goes on to its own steps.
    GuiManager* gui = GetServices().gui;
    if (!gui) return false;
    // Panels are tried in the order of hudPanels, and the first one whose handler returns true
    // ends the walk. An earlier panel therefore shadows later ones at the same point.
    for (int32_t index : panels)
        if (GuiControl* panel = gui->GetTopLevel(index); panel && handler(*panel)) return true;
    return false;
}

// The bottom panel's top edge is derived from this height. For example, a 768-high screen with a
// 120-high panel puts that edge at 648.
int32_t ScreenHeight() {
    return GetServices().clock.height;
}

}  // namespace

int32_t level_input::IsMaskOpaque(const char* name, int32_t x, int32_t y) {
    TextureManager* textures = GetServices().textures;
    // A missing texture manager or texture counts as transparent, so the point is treated as off
    // the mask.
    Texture* texture = textures ? textures->GetTextureByName(name) : nullptr;
    return texture && texture->IsOpaqueAt(x, y) ? 1 : 0;
}

// ---- Shared steps ----

void LevelTools::StoreMouse(int32_t x, int32_t y, int32_t onPanel) {
    // onPanel tells whether a GUI panel took the pointer at this position. IsPointerOnHud treats
    // that exact position as HUD.
    mouseX = x;
    mouseY = y;
    mouseOnPanel = onPanel;
}

bool LevelTools::AimIsBlocked() const {
    // The aim is blocked when the list holds any id other than the selected device. An empty list,
    // or one holding only the selected device, leaves it free. Mouse handlers clear the list on
    // each event.
    return std::any_of(blockingList.begin(), blockingList.end(),
                       [&](int32_t id) { return id != selectedDevice; });
}

void LevelOutcome::ResetIdleTipDelay() {
    // For example, with idleTipSeen set the delay restarts at 20, otherwise at 30. Each press that
    // something handled calls this, so tips wait for a fresh stretch without input.
    idleTipDelay = idleTipSeen ? kIdleTipDelaySeen : kIdleTipDelayFirst;
}

void LevelInputSteps::PlayCursorCue(Level& level, int32_t cue) {
    level.PlayCueAt(cue, level.CursorPosition());
}

int32_t LevelInputSteps::IsWinning(const Level& level) {
    // A win needs goals met, neither review nor free-play mode, and an empty tutorial queue. While
    // it holds, OnMouseDown and OnMouseUp drop their events.
    return level.outcome_.goalsMet && !g_reviewMode && !g_freePlayMode &&
                   level.advice_.tutorial->GetStepCount() == 0
               ? 1
               : 0;
}

// What the handlers do before the level has started: nothing. Returns 0.
int32_t Level::OnInputBeforeStart() {
    // OnMouseDown calls this when the level isn't running and ignores the result.
    return 0;
}

int32_t LevelInputSteps::IsOverHudPanel(int32_t x, int32_t y) {
    // The bottom mask is sampled relative to the panel's top edge, while the top mask uses screen
    // coordinates. For example, with the edge at 648, a point at y=700 samples mask row 52.
    const int32_t bottomTop = ScreenHeight() - kBottomPanelHeight;
    if (y >= bottomTop && IsMaskOpaque(kBottomPanelMask, x, y - bottomTop)) return 1;
    return y <= kTopPanelBottom && IsMaskOpaque(kTopPanelMask, x, y) ? 1 : 0;
}

int32_t LevelInputSteps::IsPointerOnHud(Level& level, int32_t x, int32_t y) {
    if (IsOverHudPanel(x, y)) return 1;
    // A point exactly where a GUI panel last took the pointer counts as HUD, even outside every
    // mask.
    if (level.tools_.mouseOnPanel && x == level.tools_.mouseX && y == level.tools_.mouseY) return 1;
    if (!g_reviewMode && !g_freePlayMode && level.HitTestGoalList(x, y)) return 1;
    for (int32_t index = 0; index < level.GetHudButtonCount(); ++index)
        if (HitsHudButton(level, index, x, y)) return 1;
    // A selection panel exists only while a device or customer is selected, or in review mode,
    // which also switches its mask.
    const bool selection =
        level.tools_.selectedDevice >= 0 || level.tools_.selectedCustomer >= 0 || g_reviewMode;
    const char* mask = g_reviewMode ? kReviewSelectionPanelMask : kSelectionPanelMask;
    return selection && kSelectionPanelRect.Contains(x, y) &&
                   IsMaskOpaque(mask, x - kSelectionPanelRect.left, y - kSelectionPanelRect.top)
               ? 1
               : 0;
}

// ---- HUD buttons ----

int32_t LevelInputSteps::HitsHudButton(Level& level, int32_t index, int32_t x, int32_t y) {
    const HudButton* button = level.GetHudButton(index);
    if (!button) return 0;
    // Bounds are compared as floats because button geometry is float. Right and bottom edges are
    // exclusive, so x=10 with width 40 covers 10 to 49.
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    if (px < button->x || px >= button->x + button->width || py < button->y ||
        py >= button->y + button->height)
        return 0;
    TextureManager* textures = GetServices().textures;
    // The hover texture doubles as the hit mask, so transparent corners inside the rectangle don't
    // hit.
    Texture* mask = textures ? textures->GetTexture(button->hoverTexture) : nullptr;
    return mask && mask->IsOpaqueAt(static_cast<int32_t>(px - button->x),
                                    static_cast<int32_t>(py - button->y))
               ? 1
               : 0;
}

int32_t LevelInputSteps::IsHudButtonEnabled(Level& level, int32_t index) {
    const HudButton* button = level.GetHudButton(index);
    return button && button->enabled ? 1 : 0;
}

// A left press on a HUD button: 1 when the point hits it (it then shows pressed, whatever the tutorial
// answers, and does its work when the click counts).
int32_t LevelInputSteps::PressHudButton(Level& level, int32_t index, int32_t x, int32_t y) {
    HudButton* button = level.GetHudButton(index);
    if (!button || !HitsHudButton(level, index, x, y)) return 0;
    // The scroll and game-menu buttons can be hidden, and a hidden one takes no press even when
    // hit. The other buttons are pressable whatever their shown flag.
    const bool listButton = index == kHudScrollUp || index == kHudScrollDown || index == kHudGameMenu;
    if (listButton && !button->shown) return 0;
    // The button shows pressed and its tooltip resets even when RunHudButton then does nothing
    // because the button is disabled or TryAction refuses.
    button->hovered = 1;
    button->tooltipWanted = 0;
    button->tooltipTimer = 0.0f;
    RunHudButton(level, index);
    return 1;
}

void LevelInputSteps::RunHudButton(Level& level, int32_t index) {
    HudButton* button = level.GetHudButton(index);
    // Pause, Run and Fast ask only TryAction and ignore enabled. Cancel, Scroll and the game menu
    // check only enabled. Sell needs both.
    switch (index) {
        case kHudCancel:
            if (button->enabled) CancelTool(level);
            break;
        case kHudSell:
            if (button->enabled && level.TryAction(kActionSellTool, -1, -1)) {
                // Clearing g_playerActed stops ClickCueIfActed from adding a common click on top
                // of this button's own cue.
                g_playerActed = 0;
                PlayCursorCue(level, kCueObjectSell2);
                level.tools_.EnterSellMode();
            }
            break;
        case kHudPause:
            if (level.TryAction(kActionPause, -1, -1)) {
                g_playerActed = 0;
                PlayCursorCue(level, kCueTimeStop);
                level.day_.speedMode = kSpeedPaused;
                // Pausing turns idle tips on. The space-key pause in OnKeyDown does the same.
                level.outcome_.idleTipsOn = 1;
            }
            break;
        case kHudRun:
        case kHudFast:
            // Each ternary picks by index. For example, kHudFast asks kActionFastSpeed, plays
            // kCueTimeFast and sets kSpeedFast.
            if (level.TryAction(index == kHudRun ? kActionNormalSpeed : kActionFastSpeed, -1, -1)) {
                g_playerActed = 0;
                PlayCursorCue(level, index == kHudRun ? kCueTimeStart : kCueTimeFast);
                level.day_.speedMode = index == kHudRun ? kSpeedNormal : kSpeedFast;
            }
            break;
        case kHudScrollUp:
        case kHudScrollDown:
            if (!button->enabled) break;
            // All roots scroll together; null roots are skipped.
            for (const auto& root : level.hud_.buildMenuRoots) {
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

int32_t LevelInputSteps::HitsBackPanel(BuildMenuNode& root, int32_t x, int32_t y) {
    // A cheap rectangle test rejects the point before the texture lookup. The root's own
    // back-panel texture then decides by its opacity at rect-relative coordinates.
    if (!kBackPanelRect.Contains(x, y)) return 0;
    TextureManager* textures = GetServices().textures;
    Texture* panel = textures ? textures->GetTexture(root.backPanelTexture_) : nullptr;
    return panel && panel->IsOpaqueAt(x - kBackPanelRect.left, y - kBackPanelRect.top) ? 1 : 0;
}

// 1 when the build menu took the press (the event ends).
int32_t LevelInputSteps::BuildMenuMouseDown(Level& level, int32_t x, int32_t y, int32_t button,
                                            int32_t* backPanelHit) {
    // A root with a selected node captures the press: it gets the click wherever it lands, a
    // zero-delta move then refreshes hover, and the event ends.
    for (const auto& root : level.hud_.buildMenuRoots)
        if (root && root->FindSelected()) {
            root->OnClick(x, y, button);
            level.OnMouseMove(x, y, 0, 0);
            return 1;
        }
    level.tools_.StoreMouse(x, y);
    // Opened roots are tried before closed ones, so an open menu covers the tabs beneath it.
    for (const auto& root : level.hud_.buildMenuRoots) {
        if (!root || !root->opened_) continue;
        if (root->OnClick(x, y, button)) {
            level.outcome_.ResetIdleTipDelay();
            return 1;
        }
        // The press stops here but returns 0. OnMouseDown then goes on to LeftClick, where
        // ClickHud reports the back-panel hit as handled, so it doesn't reach the tools or the
        // street.
        if (HitsBackPanel(*root, x, y)) {
            *backPanelHit = 1;
            return 0;
        }
    }
    // Closed roots see the press only when no opened root took it or was hit on its back panel.
    for (const auto& root : level.hud_.buildMenuRoots)
        if (root && !root->opened_ && root->OnClick(x, y, button)) {
            level.outcome_.ResetIdleTipDelay();
            return 1;
        }
    return 0;
}

int32_t LevelInputSteps::BuildMenuMouseMove(Level& level, int32_t x, int32_t y, int32_t* overPanel) {
    // A root with a selected node captures the move just as it captures presses.
    for (const auto& root : level.hud_.buildMenuRoots)
        if (root && root->FindSelected()) {
            root->OnMouseMove(x, y);
            return 1;
        }
    level.tools_.StoreMouse(x, y);
    int32_t handled = 0;
    for (const auto& root : level.hud_.buildMenuRoots) {
        if (!root || !root->opened_) continue;
        // Taking the move doesn't end the loop, so later opened roots still see it and update
        // their hover.
        if (root->OnMouseMove(x, y)) {
            handled = 1;
            continue;
        }
        if (HitsBackPanel(*root, x, y)) {
            // Setting hovered_ keeps OnMouseMove's later loop from resetting tabHoverTimer_. The
            // tab itself is shown unhovered.
            root->tabHovered_ = 0;
            root->hovered_ = 1;
            *overPanel = 1;
            break;
        }
    }
    // After a back-panel hit this returns handled, which is still 0. The caller reads overPanel
    // separately.
    if (handled || *overPanel) return handled;
    for (const auto& root : level.hud_.buildMenuRoots)
        if (root && !root->opened_ && root->OnMouseMove(x, y)) handled = 1;
    return handled;
}

// ---- The handlers ----

void Level::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    if (LevelInputSteps::IsWinning(*this)) return;
    g_playerActed = 1;
    // Each press starts with no blockers and no hovered HUD button. PressHudButton re-marks the
    // one it hits.
    tools_.blockingList.clear();
    for (const auto& hud : hud_.hudButtons) hud->hovered = 0;
    // Before the level runs, a press only restarts the idle-tip delay.
    if (state_ != kLevelRunning) {
        OnInputBeforeStart();
        outcome_.ResetIdleTipDelay();
        return;
    }
    tools_.previewDone = 0;
    if (OfferToPanels(hud_.hudPanels,
                      [&](GuiControl& p) { return p.OnMouseDown(x, y, button) != nullptr; })) {
        // The pointer is recorded as on a panel, which IsPointerOnHud honours for this exact
        // position.
        tools_.StoreMouse(x, y, 1);
        outcome_.ResetIdleTipDelay();
        return;
    }
    // While the tutorial waits for text confirmation, a press anywhere confirms it and ends the
    // event, provided TryAction accepts.
    if (advice_.tutorial->IsExpecting(kActionConfirmText) && TryAction(kActionConfirmText, -1, -1)) {
        tools_.StoreMouse(x, y);
        LevelInputSteps::ClickCueIfActed(*this);
        outcome_.ResetIdleTipDelay();
        return;
    }
    int32_t backPanelHit = 0;
    // The build menu answers only when nothing is selected and review mode is off. Otherwise the
    // selection panel stands in its place.
    if (tools_.selectedCustomer < 0 && tools_.selectedDevice < 0 && !g_reviewMode) {
        if (LevelInputSteps::BuildMenuMouseDown(*this, x, y, button, &backPanelHit)) return;
    } else {
        tools_.StoreMouse(x, y);
        if (LevelInputSteps::PressSelectionPanel(*this, x, y, button)) return;
    }

    // Any button other than left rotates held tools, which never counts as handled and so never
    // restarts the idle-tip delay.
    const int32_t handled = button == kLeftButton ? LevelInputSteps::LeftClick(*this, x, y, backPanelHit)
                                                  : LevelInputSteps::RotateHeldTypes(*this);
    if (handled) outcome_.ResetIdleTipDelay();
    LevelInputSteps::ClickCueIfActed(*this);
    // Selection panels are refreshed after each press that gets this far, handled or not.
    RefreshSelectionPanels();
}

// A press that did something no cue of its own answered clicks.
void LevelInputSteps::ClickCueIfActed(Level& level) {
    // OnMouseDown sets the flag at the start of each press, and steps with their own cue clear it,
    // so a press plays at most one click from here.
    if (!g_playerActed) return;
    g_playerActed = 0;
    PlayCursorCue(level, kCueCommonClick);
}

// A left press on the opaque part of the selection panel ends there: 1 when it did.
int32_t LevelInputSteps::PressSelectionPanel(Level& level, int32_t x, int32_t y, int32_t button) {
    const char* mask = g_reviewMode ? kReviewSelectionPanelMask : kSelectionPanelMask;
    // Only left presses are consumed by the selection panel. Others fall through to
    // RotateHeldTypes.
    if (button != kLeftButton || !kSelectionPanelRect.Contains(x, y) ||
        !IsMaskOpaque(mask, x - kSelectionPanelRect.left, y - kSelectionPanelRect.top))
        return 0;
    ClickCueIfActed(level);
    return 1;
}

// Any other button turns each tool whose type is in the catalogue, while the rotate button is enabled;
// it never counts as handled.
int32_t LevelInputSteps::RotateHeldTypes(Level& level) {
    if (!IsHudButtonEnabled(level, kHudRotate)) return 0;
    // Tools and their held types are paired by position in these two arrays.
    const Tool tools[] = {Tool::Device, Tool::Wall, Tool::Floor};
    const int32_t types[] = {level.tools_.deviceToolType, level.tools_.wallToolType,
                             level.tools_.floorToolType};
    // A tool turns by one step only when gameData exists and finds its held type.
    for (size_t i = 0; i < 3; ++i)
        if (GetServices().gameData && GetServices().gameData->GetObjectType(types[i]))
            RotateTool(level, tools[i], 1);
    return 0;
}

// A left click goes to the advisor's portrait, the HUD, the held tool, the restock, the customers and the
// devices in turn; 1 when one of them took it.
int32_t LevelInputSteps::LeftClick(Level& level, int32_t x, int32_t y, int32_t backPanelHit) {
    // The hover is worked out once a frame, before the events: a press that comes with a move (a fast
    // hand, a touch screen, a pointer warped by a script) would otherwise pick or sell what lay under
    // the pointer's previous position.
    if (!level.tools_.HoverIsAtMouse()) level.RefreshHover();
    // The portrait selects the next hint only while hints are on and the tutorial queue is empty.
    // It doesn't set handled, so the click still runs down the chain.
    if (level.advice_.hintsOn && level.advice_.tutorial->GetStepCount() == 0 &&
        kPortraitRect.Contains(x, y) &&
        IsMaskOpaque(kPortraitMask, x - kPortraitRect.left, y - kPortraitRect.top)) {
        level.outcome_.ResetIdleTipDelay();
        level.SelectNextHint();
    }
    // The held tools are tried in the order device, wall, floor, each only when nothing before it
    // took the click.
    int32_t handled = ClickHud(level, x, y, backPanelHit);
    if (!handled) handled = ClickDeviceTool(level, x, y);
    if (!handled) handled = ClickWallTool(level, x, y);
    if (!handled) handled = ClickFloorTool(level, x, y);
    // Restock is tried whatever came before and sets handled when it acts.
    if (ClickRestock(level)) handled = 1;
    // ClickCustomers receives the current result and returns the new one. Devices are tried only
    // when it is still 0.
    handled = ClickCustomers(level, handled);
    if (!handled) handled = ClickDevices(level);
    return handled;
}

// The HUD part of a left click: 1 when a button or a HUD panel took it.
int32_t LevelInputSteps::ClickHud(Level& level, int32_t x, int32_t y, int32_t backPanelHit) {
    const bool nothingSelected = level.tools_.selectedDevice < 0 && level.tools_.selectedCustomer < 0;
    if (PressHudButton(level, kHudGameMenu, x, y)) return 1;
    // Scroll buttons answer only with nothing selected, matching when the build menu handles
    // presses.
    if (nothingSelected &&
        (PressHudButton(level, kHudScrollUp, x, y) || PressHudButton(level, kHudScrollDown, x, y)))
        return 1;
    // A back-panel hit ends the search as handled before Pause, Run, Fast, Cancel or Sell are
    // tried.
    if (backPanelHit) return 1;
    for (int32_t index : {kHudPause, kHudRun, kHudFast, kHudCancel, kHudSell})
        if (PressHudButton(level, index, x, y)) return 1;
    const bool toolHeld =
        level.tools_.deviceToolType >= 0 || level.tools_.wallToolType >= 0 || level.tools_.floorToolType >= 0;
    // Rotate is never pressed here. While a tool is held and rotate is enabled, a point on it
    // isn't claimed by the panels, so it falls through to the tool clicks.
    const bool onRotate =
        toolHeld && IsHudButtonEnabled(level, kHudRotate) && HitsHudButton(level, kHudRotate, x, y);
    int32_t handled = 0;
    const int32_t bottomTop = ScreenHeight() - kBottomPanelHeight;
    if (y >= bottomTop && IsMaskOpaque(kBottomPanelMask, x, y - bottomTop)) handled = onRotate ? 0 : 1;
    // A goal-list hit counts as handled even over the rotate button.
    if (!g_reviewMode && !g_freePlayMode && level.HitTestGoalList(x, y)) handled = 1;
    if (!handled && y <= kTopPanelBottom && IsMaskOpaque(kTopPanelMask, x, y)) handled = onRotate ? 0 : 1;
    return handled;
}

void Level::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    if (LevelInputSteps::IsWinning(*this)) return;
    tools_.blockingList.clear();
    if (button == kLeftButton) {
        // A placement made on press is undone at release while tutorial steps remain, unless the
        // tutorial expects a wall-item placement. placedOnPress is cleared on each left release,
        // before the running check.
        if (tools_.placedOnPress && advice_.tutorial->GetStepCount() > 0 &&
            !advice_.tutorial->IsExpecting(kActionPlaceWallItem))
            ResetPlacement();
        tools_.placedOnPress = 0;
    }
    if (state_ != kLevelRunning) return;
    tools_.previewDone = 0;
    // A release records the pointer only when a panel took it, and without the on-panel flag.
    if (OfferToPanels(hud_.hudPanels, [&](GuiControl& p) { return p.OnMouseUp(x, y, button) != nullptr; }))
        tools_.StoreMouse(x, y);
}

void Level::OnMouseMove(int32_t x, int32_t y, int32_t /*dx*/, int32_t /*dy*/) {
    // Hover flags are cleared first and rebuilt by the steps below, so anything not marked again
    // loses its hover.
    tools_.blockingList.clear();
    for (const auto& hud : hud_.hudButtons) hud->hovered = 0;
    for (const auto& root : hud_.buildMenuRoots)
        if (root) root->hovered_ = 0;
    // Both tooltip hovers come from the raw point, before any panel sees the move, so panels over
    // those areas don't suppress them.
    SetGoalTooltipHover(!g_reviewMode && !g_freePlayMode && HitTestGoalList(x, y) ? 1 : 0);
    SetShopClassTooltipHover(kShopClassRect.Contains(x, y) ? 1 : 0);
    tools_.previewDone = 0;
    int32_t handled = 0, overPanel = 0;
    if (OfferToPanels(hud_.hudPanels, [&](GuiControl& p) { return p.OnMouseMove(x, y) != nullptr; })) {
        handled = 1;
        tools_.StoreMouse(x, y, 1);
    }
    // Before the level runs, the move counts as handled, which skips the build menu and leaves the
    // price label dim. HUD buttons still hover.
    if (!handled && state_ != kLevelRunning) handled = 1;
    if (!handled && tools_.selectedDevice < 0 && tools_.selectedCustomer < 0 && !g_reviewMode)
        handled = LevelInputSteps::BuildMenuMouseMove(*this, x, y, &overPanel);
    // The street position is stored only when nothing took the move and it isn't over a back
    // panel.
    if (!handled && !overPanel) tools_.StoreMouse(x, y);
    handled = LevelInputSteps::HoverHudButtons(*this, x, y, handled, overPanel);
    if (tools_.placedOnPress) handled = LevelInputSteps::DragPaint(*this, handled);
    // Roots that no step marked hovered restart their tab hover. Unhovered HUD buttons likewise
    // drop any pending tooltip.
    for (const auto& root : hud_.buildMenuRoots)
        if (root && !root->hovered_) {
            root->tabHoverTimer_ = 0.0f;
            root->tabHovered_ = 0;
        }
    for (const auto& hud : hud_.hudButtons)
        if (!hud->hovered) {
            hud->tooltipWanted = 0;
            hud->tooltipTimer = 0.0f;
        }
    // The price label stays dim unless the sell tool is active, the move is unhandled, and the
    // stored pointer isn't over a HUD panel.
    tools_.priceLabelAlpha = kPriceLabelDim;
    if (!handled && tools_.sellTool)
        tools_.priceLabelAlpha =
            LevelInputSteps::IsOverHudPanel(tools_.mouseX, tools_.mouseY) ? kPriceLabelDim : 1.0f;
}

int32_t LevelInputSteps::HoverHudButtons(Level& level, int32_t x, int32_t y, int32_t handled,
                                         int32_t overPanel) {
    const bool nothingSelected = level.tools_.selectedDevice < 0 && level.tools_.selectedCustomer < 0;
    HudButton* hit = nullptr;
    // The game-menu and scroll buttons hover only when shown and enabled.
    auto listed = [&](int32_t index) {
        HudButton* button = level.GetHudButton(index);
        return button && button->shown && button->enabled && HitsHudButton(level, index, x, y) ? button
                                                                                               : nullptr;
    };
    hit = listed(kHudGameMenu);
    if (!hit && nothingSelected) hit = listed(kHudScrollUp);
    if (!hit && nothingSelected) hit = listed(kHudScrollDown);
    // When none of those is hit, a back-panel hover counts as handled.
    if (!hit && !handled) handled = overPanel;
    // These buttons are hit-tested without checking shown or enabled, so even a disabled one
    // hovers and asks for its tooltip.
    for (int32_t index : {kHudPause, kHudRun, kHudFast, kHudSell, kHudCancel, kHudRotate}) {
        if (hit) break;
        if (HitsHudButton(level, index, x, y)) hit = level.GetHudButton(index);
    }
    // A hovered button always makes the move handled.
    if (!hit) return handled;
    hit->hovered = 1;
    hit->tooltipWanted = 1;
    return 1;
}

void Level::OnKeyDown(uint16_t key) {
    // Panels get keys first, and a panel that takes the key stops the space toggle.
    if (OfferToPanels(hud_.hudPanels, [&](GuiControl& p) { return p.OnKeyDown(key) != nullptr; })) return;
    if (key != kKeySpace) return;
    // Space toggles the pause. Unlike the HUD buttons, it plays no cue and leaves g_playerActed
    // alone.
    if (day_.speedMode == kSpeedPaused) {
        if (TryAction(kActionNormalSpeed, -1, -1)) day_.speedMode = kSpeedNormal;
    } else if (TryAction(kActionPause, -1, -1)) {
        day_.speedMode = kSpeedPaused;
        outcome_.idleTipsOn = 1;
    }
}

void Level::OnKeyUp(uint16_t key) {
    // Key-ups and characters go only to the panels, and the result is ignored.
    OfferToPanels(hud_.hudPanels, [&](GuiControl& p) { return p.OnKeyUp(key) != nullptr; });
}

void Level::OnChar(uint8_t character) {
    OfferToPanels(hud_.hudPanels, [&](GuiControl& p) { return p.OnChar(character) != nullptr; });
}
