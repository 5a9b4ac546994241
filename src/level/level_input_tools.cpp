// What a left click does on the street: the three placement tools with their rotation, drag painting of
// coverings, the restock click, the selection of customers (with the wish-bubble shortcut) and objects, the
// sell tool; and the tool state kept while a menu screen covers the level.
#include "audio/sound_cue_table.h"
#include "base/cue_ids.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/floor_covering_family.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_input_codes.h"
#include "level/level_steps.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

using namespace level_input;

namespace {

constexpr float kHighlightOn = 1.0f;
// Pixels above the pointer at which the blocked warning text appears.
constexpr float kBlockedTextRise = 10.0f;

// Null when the game data service is absent or does not know the id; every tool click treats null
// as a type it cannot act on.
const ObjectType* KnownType(int32_t typeId) {
    return GetServices().gameData ? GetServices().gameData->GetObjectType(typeId) : nullptr;
}

// The selection sound's variant for each category; 0 for the others.
constexpr int32_t kSelectCueTags[kCategoryCount] = {
    0, 0, 0,  1, 2, 0,  0, 3,  9, 0,  0, 0,  0,  10, 0, 11, 12, 0, 8,
    4, 6, 13, 0, 0, 14, 0, 15, 0, 16, 0, 17, 18, 0,  0, 7,  19, 5, 0,
};

// Depth-first search of a build menu subtree for this exact node pointer; RestoreToolState uses it
// to test that a saved node still belongs to a current tree.
bool Contains(const BuildMenuNode* tree, const BuildMenuNode* node) {
    if (!tree) return false;
    if (tree == node) return true;
    for (int32_t i = 0; i < tree->GetChildCount(); ++i)
        if (Contains(tree->GetChild(i), node)) return true;
    return false;
}

}  // namespace

// ---- Common steps ----

int32_t LevelInputSteps::AskCancel(Level& level) {
    // The tutorial may wait for the panel-close action instead of a plain cancel, so asking for
    // the one it expects lets this cancel count as tutorial progress. Nonzero when allowed;
    // callers stop on 0.
    return level.TryAction(
        level.advice_.tutorial->IsExpecting(kActionClosePanel) ? kActionClosePanel : kActionCancel, -1, -1);
}

void LevelInputSteps::CancelTool(Level& level) {
    // A refused cancel keeps the tool held and plays no sound.
    if (!AskCancel(level)) return;
    g_playerActed = 0;
    PlayCursorCue(level, kCueMouseClear);
    level.ResetPlacement();
}

void LevelInputSteps::WarnBlocked(Level& level) {
    // Uses the last pointer position stored in tools_, raised by kBlockedTextRise, so a click at
    // (200, 300) shows the text at (200, 290).
    const D3DXVECTOR3 at(static_cast<float>(level.tools_.mouseX),
                         static_cast<float>(level.tools_.mouseY) - kBlockedTextRise, 0.0f);
    level.SpawnFadingText(at, GetServiceText(kTextBlocked), kWarningTextStyle);
}

// Sell mode holds no placement type, so all three tool types go to -1 and both selections are
// dropped; hoverFilter becomes 2, where ResetPlacement sets 0.
void LevelTools::EnterSellMode() {
    priceLabelAlpha = kPriceLabelDim;
    priceLabelValue = 0;
    priceLabelText.clear();
    sellTool = 1;
    wallToolType = floorToolType = deviceToolType = -1;
    hoverFilter = 2;
    selectedCustomer = -1;
    moving = 0;
    selectedDevice = -1;
}

void LevelInputSteps::RotateTool(Level& level, Tool tool, int32_t step) {
    int32_t type = -1;
    switch (tool) {
        case Tool::Device:
            // Adding 4 before the modulo keeps the result in 0..3 for a step of -1: rotation 0
            // with step -1 gives (0 - 1 + 4) % 4 = 3.
            level.tools_.deviceToolRotation = (level.tools_.deviceToolRotation + step + 4) % 4;
            type = level.tools_.deviceToolType;
            break;
        case Tool::Floor:
            level.tools_.floorToolRotation = (level.tools_.floorToolRotation + step + 4) % 4;
            type = level.tools_.floorToolType;
            break;
        case Tool::Wall:
            // Walls have two sides only, so any step flips 0 and 1 and the sign of step is
            // ignored.
            level.tools_.wallToolSide = 1 - level.tools_.wallToolSide;
            type = level.tools_.wallToolType;
            break;
    }
    // The rotate action is reported so the tutorial can follow it; its result is ignored, so the
    // turn happens even when the action is refused.
    level.TryAction(kActionRotate, type, -1);
    ++level.tools_.rotationCount;
    g_playerActed = 0;
    PlayCursorCue(level, kCueObjectRotate);
}

// The wheel turns every tool that holds a type, while the rotate button is enabled.
void LevelInputSteps::RotateHeldTools(Level& level, int32_t step) {
    if (!IsHudButtonEnabled(level, kHudRotate)) return;
    const Tool tools[] = {Tool::Device, Tool::Wall, Tool::Floor};
    for (Tool tool : tools) {
        const int32_t type = tool == Tool::Device ? level.tools_.deviceToolType
                             : tool == Tool::Wall ? level.tools_.wallToolType
                                                  : level.tools_.floorToolType;
        if (type < 0) continue;
        RotateTool(level, tool, step);
        // Rerunning the hover with the same pointer position recomputes the aim for the new
        // rotation.
        level.OnMouseMove(level.tools_.mouseX, level.tools_.mouseY, 0, 0);
    }
}

// A tool's click on the rotate button only rotates: 1 when the point lies in the button's rectangle.
int32_t LevelInputSteps::OnRotateButton(Level& level, Tool tool, int32_t x, int32_t y) {
    HudButton* button = level.GetHudButton(kHudRotate);
    if (!button) return 0;
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // A point inside the button's rectangle is claimed even when the button is disabled or the
    // finer hit test fails, so the click never falls through to a placement under the button.
    if (px < button->x || px >= button->x + button->width || py < button->y ||
        py >= button->y + button->height)
        return 0;
    // Only an enabled button with a real hit rotates, by one clockwise step, and its tooltip state
    // is reset.
    if (button->enabled && HitsHudButton(level, kHudRotate, x, y)) {
        button->hovered = 1;
        button->tooltipWanted = 0;
        button->tooltipTimer = 0.0f;
        RotateTool(level, tool, 1);
    }
    return 1;
}

// ---- Placement tools ----

int32_t LevelInputSteps::ClickDeviceTool(Level& level, int32_t x, int32_t y) {
    // Returns 0 only when no device tool is held, so the caller tries the next handler; every
    // other path, an unknown type included, consumes the click.
    if (level.tools_.deviceToolType < 0) return 0;
    const ObjectType* type = KnownType(level.tools_.deviceToolType);
    if (!type || OnRotateButton(level, Tool::Device, x, y)) return 1;
    // The tile is read after aiming so that it reflects this aim.
    const int32_t aimed = LevelHoverSteps::AimDeviceTool(level, type);
    const TilePos target = level.tools_.deviceToolTile;
    // A failed aim drops the tool through CancelTool; a blocked aim keeps the tool and only warns.
    if (!aimed) {
        CancelTool(level);
    } else if (level.tools_.AimIsBlocked()) {
        WarnBlocked(level);
    } else if (level.TryAction(kActionPlaceDevice, level.tools_.deviceToolType, -1)) {
        level.tools_.placedOnPress = 1;
        level.PlaceDevice(target.x, target.y, level.tools_.deviceToolType);
        level.tools_.moving = 0;
        // A device is placed once per selection: the type is dropped and the placement reset,
        // unlike coverings, which stay held.
        level.tools_.deviceToolType = -1;
        g_playerActed = 0;
        PlayCursorCue(level, kCueObjectBuy);
        level.ResetPlacement();
    }
    return 1;
}

int32_t LevelInputSteps::ClickWallTool(Level& level, int32_t x, int32_t y) {
    if (level.tools_.wallToolType < 0) return 0;
    const ObjectType* type = KnownType(level.tools_.wallToolType);
    if (!type || OnRotateButton(level, Tool::Wall, x, y)) return 1;
    if (!LevelHoverSteps::AimWallTool(level, type)) {
        CancelTool(level);
        return 1;
    }
    if (level.tools_.AimIsBlocked()) {
        WarnBlocked(level);
        return 1;
    }
    const int32_t typeId = level.tools_.wallToolType;
    // Wall items that are not coverings follow the device path: the action is asked once and the
    // tool is dropped after one try, even if PlaceWallItem returned -1.
    if (!type->wallCovering_) {
        if (!level.TryAction(kActionPlaceWallItem, typeId, -1)) return 1;
        level.tools_.placedOnPress = 1;
        if (level.PlaceWallItem(level.tools_.wallToolTile.x, level.tools_.wallToolTile.y, typeId) != -1) {
            g_playerActed = 0;
            PlayCursorCue(level, kCueObjectBuy);
        }
        level.tools_.moving = 0;
        level.tools_.wallToolType = -1;
        level.ResetPlacement();
        return 1;
    }
    // Coverings skip TryAction here; while the tutorial has steps, they are placed only when it
    // expects a wall item placement.
    if (level.advice_.tutorial->GetStepCount() > 0 &&
        !level.advice_.tutorial->IsExpecting(kActionPlaceWallItem))
        return 1;
    level.tools_.placedOnPress = 1;
    if (level.PlaceWallItem(level.tools_.wallToolTile.x, level.tools_.wallToolTile.y, typeId) != -1) {
        g_playerActed = 0;
        PlayCursorCue(level, kCueBeautyBuy);
    }
    level.tools_.moving = 0;
    // A covering stays held for further clicks and drags until money falls below its price.
    if (level.cash_.money < static_cast<float>(type->price_)) {
        level.tools_.wallToolType = -1;
        level.ResetPlacement();
    }
    // Once no wall slot is left unbuilt, the placement action is reported, and during a tutorial
    // the tool is then dropped.
    if (!level.HasUnbuiltWallSlot()) {
        level.TryAction(kActionPlaceWallItem, level.tools_.wallToolType, -1);
        if (level.advice_.tutorial->GetStepCount() > 0) level.ResetPlacement();
    }
    return 1;
}

// Places the floor type or, for the types with three looks, one of its variants by one draw.
int32_t LevelInputSteps::PlaceFloorVariant(Level& level, const TilePos& at, int32_t typeId) {
    // Types without an entry in kFloorCoveringLooks are placed as given. For a listed type, a draw
    // of 1 gives its first look, 2 its second, and any other value the type itself.
    int32_t placed = typeId;
    for (const FloorCoveringLooks& v : kFloorCoveringLooks)
        if (v.type == typeId) {
            const int32_t draw = RandomInt(3);
            placed = draw == 1 ? v.first : draw == 2 ? v.second : typeId;
        }
    return level.PlaceFloorItem(at.x, at.y, placed);
}

int32_t LevelInputSteps::ClickFloorTool(Level& level, int32_t x, int32_t y) {
    // As with devices, 0 means no floor tool is held, and every other path consumes the click.
    if (level.tools_.floorToolType < 0) return 0;
    const ObjectType* type = KnownType(level.tools_.floorToolType);
    if (!type || OnRotateButton(level, Tool::Floor, x, y)) return 1;
    if (!LevelHoverSteps::AimFloorTool(level, type)) {
        CancelTool(level);
    } else if (level.tools_.AimIsBlocked()) {
        WarnBlocked(level);
    } else if (level.TryAction(kActionPlaceFloorItem, level.tools_.floorToolType, -1)) {
        level.tools_.placedOnPress = 1;
        if (PlaceFloorVariant(level, level.tools_.floorToolTile, level.tools_.floorToolType) != -1) {
            g_playerActed = 0;
            PlayCursorCue(level, type->floorCovering_ ? kCueBeautyBuy : kCueObjectBuy);
        }
        level.tools_.moving = 0;
        // Non-covering floor items are dropped after one placement; coverings stay held for drag
        // painting until money runs short.
        if (!type->floorCovering_ || level.cash_.money < static_cast<float>(type->price_)) {
            level.tools_.floorToolType = -1;
            level.ResetPlacement();
        }
    }
    return 1;
}

// Drag painting with a covering after a placement by the press; no action is asked.
int32_t LevelInputSteps::DragPaint(Level& level, int32_t handled) {
    // handled is nonzero when an earlier handler took the event. The wall covering is tried first,
    // and any held wall tool then marks the event handled, so the floor covering paints only when
    // no wall tool is held, or when the wall tool was just dropped for lack of money.
    const ObjectType* wall = KnownType(level.tools_.wallToolType);
    if (!handled && wall && wall->wallCovering_) {
        // Running short of money ends the drag by dropping the tool instead of placing.
        if (level.cash_.money < static_cast<float>(wall->price_)) {
            level.tools_.wallToolType = -1;
            level.ResetPlacement();
        } else {
            if (LevelHoverSteps::AimWallTool(level, wall) &&
                level.PlaceWallItem(level.tools_.wallToolTile.x, level.tools_.wallToolTile.y,
                                    level.tools_.wallToolType) != -1) {
                g_playerActed = 0;
                PlayCursorCue(level, kCueBeautyBuy);
            }
            // In the tutorial, filling the last wall slot reports the placement and drops the
            // tool.
            if (level.advice_.tutorial->IsExpecting(kActionPlaceWallItem) && !level.HasUnbuiltWallSlot()) {
                level.TryAction(kActionPlaceWallItem, level.tools_.wallToolType, -1);
                level.ResetPlacement();
            }
        }
    }
    if (!handled && level.tools_.wallToolType >= 0) handled = 1;
    const ObjectType* floor = KnownType(level.tools_.floorToolType);
    if (!handled && floor && floor->floorCovering_) {
        if (level.cash_.money < static_cast<float>(floor->price_)) {
            level.tools_.floorToolType = -1;
            level.ResetPlacement();
        } else {
            if (LevelHoverSteps::AimFloorTool(level, floor) &&
                PlaceFloorVariant(level, level.tools_.floorToolTile, level.tools_.floorToolType) != -1) {
                g_playerActed = 0;
                PlayCursorCue(level, kCueBeautyBuy);
            }
        }
    }
    if (!handled && level.tools_.floorToolType >= 0) handled = 1;
    return handled;
}

// ---- Restock, customers and objects ----

int32_t LevelInputSteps::ClickRestock(Level& level) {
    if (level.tools_.sellTool) return 0;
    PlacedObject* device = level.FindDevice(level.tools_.hoveredDevice);
    // Only a hovered device that is out of stock and not already restocking is restocked, and
    // never in sell mode.
    if (!device || device->restocking_ || !device->outOfStock_) return 0;
    const bool gated =
        level.IsTutorialExpecting(kActionOutOfStock) || level.IsTutorialExpecting(kActionRestock);
    const int32_t allowed = level.TryAction(kActionRestock, device->typeId_, -1);
    // A refusal stops the restock only while the tutorial waits for an out-of-stock or restock
    // action; otherwise the restock proceeds whatever TryAction answers.
    if (gated && !allowed) return 0;
    g_playerActed = 0;
    device->StartRestock(0, 0);
    return 1;
}

int32_t LevelInputSteps::ClickCustomers(Level& level, int32_t handled) {
    // An event already taken by an earlier handler is passed on as handled.
    if (handled) return 1;
    Customer* hovered = level.FindCustomer(level.tools_.hoveredCustomer);
    // With no customer hovered, a selected customer is deselected after an allowed cancel, and 0
    // is returned so device handling still runs; a refused cancel keeps the selection and consumes
    // the click.
    if (level.tools_.hoveredCustomer < 0) {
        if (level.tools_.selectedCustomer < 0) return 0;
        if (!AskCancel(level)) return 1;
        // The clear sound plays only when no device is hovered.
        if (level.tools_.hoveredDevice < 0) {
            g_playerActed = 0;
            PlayCursorCue(level, kCueMouseClear);
        }
        level.tools_.selectedCustomer = -1;
        return 0;
    }
    Customer* candidate = level.FindCustomer(level.tools_.hoverCustomerCandidate);
    const bool toolHeld =
        level.tools_.deviceToolType >= 0 || level.tools_.wallToolType >= 0 || level.tools_.floorToolType >= 0;
    // The wish-bubble shortcut applies only with no tool held and no sell mode, and only for the
    // hover candidate showing its bubble; when it declines, the click goes on to select the
    // hovered customer.
    if (!level.tools_.sellTool && !toolHeld && candidate && candidate->showBubble_ &&
        ClickWishBubble(level, *candidate))
        return 1;
    // A refused or missing selection still consumes the click.
    if (!hovered || !level.TryAction(kActionSelectCustomer, hovered->characterType_, -1)) return 1;
    level.tools_.moving = 0;
    level.tools_.selectedDevice = -1;
    level.tools_.selectedCustomer = hovered->id_;
    hovered->highlightPulse_ = kHighlightOn;
    const CharacterType* character =
        GetServices().gameData ? GetServices().gameData->GetCharacterType(hovered->characterType_) : nullptr;
    // Sex 0 picks the male cue; any other value, or an unknown character type, picks the female
    // cue.
    const int32_t cue = character && character->sex_ == 0 ? kCueCustomerSelectMale : kCueCustomerSelectFemale;
    if (SoundCueTable* cues = GetServices().cues)
        cues->PlayCue(cue, hovered->position_.x, hovered->position_.y, hovered->position_.z, 0,
                      hovered->voice_, 0);
    g_playerActed = 0;
    return 1;
}

// The wish bubble's shortcut: restock what the customer waits for, or take the wanted type into the
// object tool. 1 when it handled the click.
int32_t LevelInputSteps::ClickWishBubble(Level& level, Customer& candidate) {
    // Returns 0 when the wanted type is unknown or costs more than the money held, so the caller
    // selects the customer instead.
    const int32_t wanted = candidate.ResolveWantedType();
    const ObjectType* type = KnownType(wanted);
    if (!type) return 0;
    const int32_t category = type->category_;
    int32_t kind = -1, needsRestock = 0;
    float progress = 0.0f;
    const bool cellUse = IsCellUseCategory(category) != 0;
    // Cell-use categories look up progress at the customer's own tile, the others across the whole
    // category, and only the latter can report needsRestock.
    if (level.HasPlacedObjectOfCategory(category)) {
        if (!cellUse)
            level.FindCategoryProgress(category, &kind, &progress, &needsRestock);
        else
            level.FindCategoryProgressAt(candidate.tileX_, candidate.tileY_, wanted, category, &kind,
                                         &progress);
    }
    if (needsRestock) {
        g_playerActed = 0;
        level.RestockEmptyOfCategory(category);
        PlayCursorCue(level, kCueObjectReload2);
        return 1;
    }
    // A found kind consumes the click with nothing else done.
    if (kind >= 0) return 1;
    // Money equal to the price is enough; only a price strictly above it declines.
    if (static_cast<float>(type->price_) > level.cash_.money) return 0;
    // In review mode, or when the tutorial refuses, the click is consumed but no tool is taken.
    if (!g_reviewMode && level.TryAction(kActionUseWishBubble, candidate.characterType_, -1)) {
        level.SelectDeviceTool(wanted);
        g_playerActed = 0;
        PlayCursorCue(level, kCueObjectIconClick);
        level.SetDefaultColor(type->colour_[0], type->colour_[1], type->colour_[2]);
    }
    return 1;
}

int32_t LevelInputSteps::ClickDevices(Level& level) {
    // With nothing hovered, an allowed cancel leaves sell mode or deselects the selected device,
    // each with the clear sound; it returns 0 so the caller can continue.
    if (level.tools_.hoveredDevice < 0) {
        if (!AskCancel(level)) return 1;
        if (level.tools_.sellTool) {
            g_playerActed = 0;
            PlayCursorCue(level, kCueMouseClear);
            level.ResetPlacement();
        } else if (level.tools_.selectedDevice >= 0) {
            g_playerActed = 0;
            PlayCursorCue(level, kCueMouseClear);
        }
        level.tools_.moving = 0;
        level.tools_.selectedDevice = -1;
        return 0;
    }
    PlacedObject* device = level.FindDevice(level.tools_.hoveredDevice);
    // Without the sell tool, a hovered device is selected, which drops any selected customer; a
    // refusal still consumes the click.
    if (!level.tools_.sellTool) {
        if (device && level.TryAction(kActionSelectDevice, device->typeId_, -1)) {
            g_playerActed = 0;
            level.PlaySelectCue(device);
            level.tools_.selectedCustomer = -1;
            level.tools_.selectedDevice = device->id_;
            device->highlight_ = kHighlightOn;
        }
        return 1;
    }
    if (device && level.TryAction(kActionSellDevice, device->typeId_, -1)) {
        if (const ObjectType* type = device->GetType()) {
            int32_t removed = 0;
            // Removal goes by the type: non-decorations as devices, decorations as floor or wall
            // objects by where they go; the sound needs a positive count.
            if (!type->IsDecoration())
                removed = level.RemoveDevice(device->id_, true, nullptr);
            else if (type->IsFloorItem())
                removed = level.RemoveFloorObject(device->id_, true, nullptr);
            else
                removed = level.RemoveWallObject(device->id_, true, nullptr);
            if (removed > 0) {
                g_playerActed = 0;
                PlayCursorCue(level, kCueObjectSell1);
            }
        }
        // After an allowed sale, hover and selection are cleared even when nothing was removed.
        level.tools_.hoveredDevice = -1;
        level.tools_.moving = 0;
        level.tools_.selectedDevice = -1;
    }
    // In sell mode the price label is cleared on every click on a hovered device, allowed or not.
    level.tools_.priceLabelValue = 0;
    level.tools_.priceLabelText.clear();
    return 1;
}

// The selection sound of a device, its variant by the category of its type; nothing for null.
void Level::PlaySelectCue(const PlacedObject* device) const {
    const ObjectType* type = device ? KnownType(device->typeId_) : nullptr;
    if (!type) return;
    const int32_t category = type->category_;
    // Categories outside 0..kCategoryCount-1 use variant 0.
    const int32_t tag =
        category >= 0 && category < kCategoryCount ? kSelectCueTags[static_cast<size_t>(category)] : 0;
    if (SoundCueTable* cues = GetServices().cues)
        cues->PlayCue(kCueSelectDevice, device->position_.x, device->position_.y, device->position_.z, -1,
                      tag, 1);
}

// ---- Rotation by the wheel, tool state and reset ----

void Level::RotateToolClockwise() {
    LevelInputSteps::RotateHeldTools(*this, 1);
}

void Level::RotateToolCounterClockwise() {
    LevelInputSteps::RotateHeldTools(*this, -1);
}

void Level::SaveToolState() {
    // The first root with a selected node supplies it; the node is deselected and its pointer
    // kept, so no node stays selected while the screen covers the level.
    BuildMenuNode* open = nullptr;
    for (const auto& root : hud_.buildMenuRoots)
        if (root && (open = root->FindSelected())) break;
    if (open) open->selected_ = 0;
    tools_.savedTools.openNode = open;
    tools_.savedTools.sellTool = tools_.sellTool;
    tools_.savedTools.deviceType = tools_.deviceToolType;
    tools_.savedTools.floorType = tools_.floorToolType;
    tools_.savedTools.wallType = tools_.wallToolType;
    tools_.savedTools.hoverFilter = tools_.hoverFilter;
    tools_.savedTools.moving = tools_.moving;
    // The saves must come first, because ResetPlacement sets all these fields to their idle
    // values.
    ResetPlacement();
    // The notice of what stands in the way belongs to the object put aside: left up, it would hang in the
    // screen's corner under the menu (the level's pointer is moved away and its tick stops) and refuse the
    // first placement after it.
    tools_.blockingList.clear();
    tools_.blockingListShown.clear();
    tools_.deviceTooltipFade = 0.0f;
    // So do the tooltips showing as the screen opens: the menu button's, hovered by the click that opens
    // the menu, or the goal list's under a result screen. The stopped tick no longer fades them, and they
    // would stand under the screen's window, cut by it, until it closes.
    for (const auto& hud : hud_.hudButtons) hud->tooltipAlpha = 0.0f;
    hud_.shopClassTooltipAlpha = 0.0f;
    hud_.goalTooltipAlpha = 0.0f;
}

void Level::RestoreToolState() {
    // The build menu may have been made afresh while the screen was open: only a node still in it returns.
    for (const auto& root : hud_.buildMenuRoots)
        if (tools_.savedTools.openNode && Contains(root.get(), tools_.savedTools.openNode)) {
            tools_.savedTools.openNode->selected_ = 1;
            break;
        }
    tools_.sellTool = tools_.savedTools.sellTool;
    tools_.deviceToolType = tools_.savedTools.deviceType;
    tools_.floorToolType = tools_.savedTools.floorType;
    tools_.wallToolType = tools_.savedTools.wallType;
    tools_.hoverFilter = tools_.savedTools.hoverFilter;
    tools_.moving = tools_.savedTools.moving;
    // Clearing the saved state keeps an old node pointer from being restored by a later call.
    tools_.savedTools = SavedToolState{};
}

// Filled by the input work: drops the tools and the selection.
int32_t Level::ResetPlacement() {
    tools_.blockingList.clear();
    // Cancel and rotate are disabled and sell enabled, which is the HUD with no tool held; buttons
    // that are missing are skipped. Always returns 0.
    for (int32_t index : {kHudCancel, kHudRotate, kHudSell})
        if (HudButton* button = GetHudButton(index)) {
            button->enabled = index == kHudSell ? 1 : 0;
            button->hovered = 0;
        }
    tools_.priceLabelAlpha = kPriceLabelDim;
    tools_.priceLabelValue = 0;
    tools_.priceLabelText.clear();
    tools_.sellTool = 0;
    tools_.wallToolType = tools_.floorToolType = tools_.deviceToolType = -1;
    tools_.hoverFilter = 0;
    tools_.moving = 0;
    return 0;
}
