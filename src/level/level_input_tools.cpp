// What a left click does on the street: the three placement tools with their rotation, drag painting of
// coverings, the restock click, the selection of customers (with the wish-bubble shortcut) and objects, the
// sell tool; and the tool state kept while a menu screen covers the level.
#include "audio/sound_cue_table.h"
#include "base/cue_ids.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_input_codes.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

using namespace level_input;

namespace {

constexpr float kHighlightOn = 1.0f;
constexpr float kBlockedTextRise = 10.0f;

const ObjectType* KnownType(int32_t typeId) {
    return GetServices().gameData ? GetServices().gameData->GetObjectType(typeId) : nullptr;
}

// The floor types that come in three looks: the type itself and two variants.
struct FloorVariants {
    int32_t type, first, second;
};
constexpr FloorVariants kFloorVariants[] = {{23, 37, 38}, {31, 39, 40}, {32, 41, 42}};

// The selection sound's variant for each category; 0 for the others.
constexpr int32_t kSelectCueTags[kCategoryCount] = {
    0, 0, 0,  1, 2, 0,  0, 3,  9, 0,  0, 0,  0,  10, 0, 11, 12, 0, 8,
    4, 6, 13, 0, 0, 14, 0, 15, 0, 16, 0, 17, 18, 0,  0, 7,  19, 5, 0,
};

bool Contains(const BuildMenuNode* tree, const BuildMenuNode* node) {
    if (!tree) return false;
    if (tree == node) return true;
    for (int32_t i = 0; i < tree->GetChildCount(); ++i)
        if (Contains(tree->GetChild(i), node)) return true;
    return false;
}

}  // namespace

// ---- Common steps ----

int32_t Level::AskCancel() {
    return TryAction(tutorial_->IsExpecting(kActionClosePanel) ? kActionClosePanel : kActionCancel, -1, -1);
}

void Level::CancelTool() {
    if (!AskCancel()) return;
    g_playerActed = 0;
    PlayCursorCue(kCueMouseClear);
    ResetPlacement();
}

void Level::WarnBlocked() {
    const D3DXVECTOR3 at(static_cast<float>(mouseX_), static_cast<float>(mouseY_) - kBlockedTextRise, 0.0f);
    SpawnFadingText(at, GetServiceText(kTextBlocked), kWarningTextStyle);
}

void Level::EnterSellMode() {
    priceLabelAlpha_ = kPriceLabelDim;
    priceLabelValue_ = 0;
    priceLabelText_.clear();
    sellTool_ = 1;
    wallToolType_ = floorToolType_ = deviceToolType_ = -1;
    hoverFilter_ = 2;
    selectedCustomer_ = -1;
    moving_ = 0;
    selectedDevice_ = -1;
}

void Level::RotateTool(Tool tool, int32_t step) {
    int32_t type = -1;
    switch (tool) {
        case Tool::Device:
            deviceToolRotation_ = (deviceToolRotation_ + step + 4) % 4;
            type = deviceToolType_;
            break;
        case Tool::Floor:
            floorToolRotation_ = (floorToolRotation_ + step + 4) % 4;
            type = floorToolType_;
            break;
        case Tool::Wall:
            wallToolSide_ = 1 - wallToolSide_;
            type = wallToolType_;
            break;
    }
    TryAction(kActionRotate, type, -1);
    ++rotationCount_;
    g_playerActed = 0;
    PlayCursorCue(kCueObjectRotate);
}

// A tool's click on the rotate button only rotates: 1 when the point lies in the button's rectangle.
int32_t Level::OnRotateButton(Tool tool, int32_t x, int32_t y) {
    HudButton* button = GetHudButton(kHudRotate);
    if (!button) return 0;
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    if (px < button->x || px >= button->x + button->width || py < button->y ||
        py >= button->y + button->height)
        return 0;
    if (button->enabled && HitsHudButton(kHudRotate, x, y)) {
        button->hovered = 1;
        button->tooltipWanted = 0;
        button->tooltipTimer = 0.0f;
        RotateTool(tool, 1);
    }
    return 1;
}

// ---- Placement tools ----

int32_t Level::ClickDeviceTool(int32_t x, int32_t y) {
    if (deviceToolType_ < 0) return 0;
    const ObjectType* type = KnownType(deviceToolType_);
    if (!type || OnRotateButton(Tool::Device, x, y)) return 1;
    cursorPoints_[kDeviceToolPoint] =
        D3DXVECTOR3(static_cast<float>(mouseX_), static_cast<float>(mouseY_), 0.0f);
    TilePos target = ScreenToTile(cursorPoints_[kDeviceToolPoint]);
    if (type->serviceSlots_ >= 0 && deviceToolRotation_ == 1) target = NeighbourCoords(0, target.x, target.y);
    if (type->serviceSlots_ >= 0 && deviceToolRotation_ == 0) target = NeighbourCoords(3, target.x, target.y);
    deviceToolTile_ = target;
    deviceToolTarget_ = CanPlaceDevice(target.x, target.y, type);
    if (!deviceToolTarget_) {
        CancelTool();
    } else if (!blockingListShown_.empty()) {
        WarnBlocked();
    } else if (TryAction(kActionPlaceDevice, deviceToolType_, -1)) {
        placedOnPress_ = 1;
        PlaceDevice(target.x, target.y, deviceToolType_);
        moving_ = 0;
        deviceToolType_ = -1;
        g_playerActed = 0;
        PlayCursorCue(kCueObjectBuy);
        ResetPlacement();
    }
    return 1;
}

int32_t Level::ClickWallTool(int32_t x, int32_t y) {
    if (wallToolType_ < 0) return 0;
    const ObjectType* type = KnownType(wallToolType_);
    if (!type || OnRotateButton(Tool::Wall, x, y)) return 1;
    cursorPoints_[kWallToolPoint] =
        D3DXVECTOR3(static_cast<float>(mouseX_), static_cast<float>(mouseY_), 0.0f);
    wallToolTile_ = PickTile(cursorPoints_[kWallToolPoint]);
    wallToolTarget_ = CanPlace(wallToolTile_.x, wallToolTile_.y, type);
    if (!wallToolTarget_) {
        CancelTool();
        return 1;
    }
    if (!blockingListShown_.empty()) {
        WarnBlocked();
        return 1;
    }
    const int32_t typeId = wallToolType_;
    if (!type->wallCovering_) {
        if (!TryAction(kActionPlaceWallItem, typeId, -1)) return 1;
        placedOnPress_ = 1;
        if (PlaceWallItem(wallToolTile_.x, wallToolTile_.y, typeId) != -1) {
            g_playerActed = 0;
            PlayCursorCue(kCueObjectBuy);
        }
        moving_ = 0;
        wallToolType_ = -1;
        ResetPlacement();
        return 1;
    }
    if (tutorial_->GetStepCount() > 0 && !tutorial_->IsExpecting(kActionPlaceWallItem)) return 1;
    placedOnPress_ = 1;
    if (PlaceWallItem(wallToolTile_.x, wallToolTile_.y, typeId) != -1) {
        g_playerActed = 0;
        PlayCursorCue(kCueBeautyBuy);
    }
    moving_ = 0;
    if (money_ < static_cast<float>(type->price_)) {
        wallToolType_ = -1;
        ResetPlacement();
    }
    if (!HasUnbuiltWallSlot()) {
        TryAction(kActionPlaceWallItem, wallToolType_, -1);
        if (tutorial_->GetStepCount() > 0) ResetPlacement();
    }
    return 1;
}

// Places the floor type or, for the types with three looks, one of its variants by one draw.
int32_t Level::PlaceFloorVariant(const TilePos& at, int32_t typeId) {
    int32_t placed = typeId;
    for (const FloorVariants& v : kFloorVariants)
        if (v.type == typeId) {
            const int32_t draw = RandomInt(3);
            placed = draw == 1 ? v.first : draw == 2 ? v.second : typeId;
        }
    return PlaceFloorItem(at.x, at.y, placed);
}

int32_t Level::ClickFloorTool(int32_t x, int32_t y) {
    if (floorToolType_ < 0) return 0;
    const ObjectType* type = KnownType(floorToolType_);
    if (!type || OnRotateButton(Tool::Floor, x, y)) return 1;
    cursorPoints_[kFloorToolPoint] =
        D3DXVECTOR3(static_cast<float>(mouseX_), static_cast<float>(mouseY_), 0.0f);
    floorToolTile_ = ScreenToTile(cursorPoints_[kFloorToolPoint]);
    floorToolTarget_ = CanPlaceFloorItem(floorToolTile_.x, floorToolTile_.y, type);
    if (!floorToolTarget_) {
        CancelTool();
    } else if (!blockingListShown_.empty()) {
        WarnBlocked();
    } else if (TryAction(kActionPlaceFloorItem, floorToolType_, -1)) {
        placedOnPress_ = 1;
        if (PlaceFloorVariant(floorToolTile_, floorToolType_) != -1) {
            g_playerActed = 0;
            PlayCursorCue(type->floorCovering_ ? kCueBeautyBuy : kCueObjectBuy);
        }
        moving_ = 0;
        if (!type->floorCovering_ || money_ < static_cast<float>(type->price_)) {
            floorToolType_ = -1;
            ResetPlacement();
        }
    }
    return 1;
}

// Drag painting with a covering after a placement by the press; no action is asked.
int32_t Level::DragPaint(int32_t handled) {
    const ObjectType* wall = KnownType(wallToolType_);
    if (!handled && wall && wall->wallCovering_) {
        if (money_ < static_cast<float>(wall->price_)) {
            wallToolType_ = -1;
            ResetPlacement();
        } else {
            cursorPoints_[kWallToolPoint] =
                D3DXVECTOR3(static_cast<float>(mouseX_), static_cast<float>(mouseY_), 0.0f);
            wallToolTile_ = PickTile(cursorPoints_[kWallToolPoint]);
            wallToolTarget_ = CanPlace(wallToolTile_.x, wallToolTile_.y, wall);
            if (wallToolTarget_ && PlaceWallItem(wallToolTile_.x, wallToolTile_.y, wallToolType_) != -1) {
                g_playerActed = 0;
                PlayCursorCue(kCueBeautyBuy);
            }
            if (tutorial_->IsExpecting(kActionPlaceWallItem) && !HasUnbuiltWallSlot()) {
                TryAction(kActionPlaceWallItem, wallToolType_, -1);
                ResetPlacement();
            }
        }
    }
    if (!handled && wallToolType_ >= 0) handled = 1;
    const ObjectType* floor = KnownType(floorToolType_);
    if (!handled && floor && floor->floorCovering_) {
        if (money_ < static_cast<float>(floor->price_)) {
            floorToolType_ = -1;
            ResetPlacement();
        } else {
            cursorPoints_[kFloorToolPoint] =
                D3DXVECTOR3(static_cast<float>(mouseX_), static_cast<float>(mouseY_), 0.0f);
            floorToolTile_ = ScreenToTile(cursorPoints_[kFloorToolPoint]);
            floorToolTarget_ = CanPlaceFloorItem(floorToolTile_.x, floorToolTile_.y, floor);
            if (floorToolTarget_ && PlaceFloorVariant(floorToolTile_, floorToolType_) != -1) {
                g_playerActed = 0;
                PlayCursorCue(kCueBeautyBuy);
            }
        }
    }
    if (!handled && floorToolType_ >= 0) handled = 1;
    return handled;
}

// ---- Restock, customers and objects ----

int32_t Level::ClickRestock() {
    if (sellTool_) return 0;
    PlacedObject* device = FindDevice(hoveredDevice_);
    if (!device || device->restocking_ || !device->outOfStock_) return 0;
    const bool gated = IsTutorialExpecting(kActionOutOfStock) || IsTutorialExpecting(kActionRestock);
    const int32_t allowed = TryAction(kActionRestock, device->typeId_, -1);
    if (gated && !allowed) return 0;
    g_playerActed = 0;
    device->StartRestock(0, 0);
    return 1;
}

int32_t Level::ClickCustomers(int32_t handled) {
    if (handled) return 1;
    Customer* hovered = FindCustomer(hoveredCustomer_);
    if (hoveredCustomer_ < 0) {
        if (selectedCustomer_ < 0) return 0;
        if (!AskCancel()) return 1;
        if (hoveredDevice_ < 0) {
            g_playerActed = 0;
            PlayCursorCue(kCueMouseClear);
        }
        selectedCustomer_ = -1;
        return 0;
    }
    Customer* candidate = FindCustomer(hoverCustomerCandidate_);
    const bool toolHeld = deviceToolType_ >= 0 || wallToolType_ >= 0 || floorToolType_ >= 0;
    if (!sellTool_ && !toolHeld && candidate && candidate->showBubble_ && ClickWishBubble(*candidate))
        return 1;
    if (!hovered || !TryAction(kActionSelectCustomer, hovered->characterType_, -1)) return 1;
    moving_ = 0;
    selectedDevice_ = -1;
    selectedCustomer_ = hovered->id_;
    hovered->highlightPulse_ = kHighlightOn;
    const CharacterType* character =
        GetServices().gameData ? GetServices().gameData->GetCharacterType(hovered->characterType_) : nullptr;
    const int32_t cue = character && character->sex_ == 0 ? kCueCustomerSelectMale : kCueCustomerSelectFemale;
    if (SoundCueTable* cues = GetServices().cues)
        cues->PlayCue(cue, hovered->position_.x, hovered->position_.y, hovered->position_.z, 0,
                      hovered->voice_, 0);
    g_playerActed = 0;
    return 1;
}

// The wish bubble's shortcut: restock what the customer waits for, or take the wanted type into the
// object tool. 1 when it handled the click.
int32_t Level::ClickWishBubble(Customer& candidate) {
    const int32_t wanted = candidate.ResolveWantedType();
    const ObjectType* type = KnownType(wanted);
    if (!type) return 0;
    const int32_t category = type->category_;
    int32_t kind = -1, needsRestock = 0;
    float progress = 0.0f;
    const bool cellUse = IsCellUseCategory(category) != 0;
    if (HasPlacedObjectOfCategory(category)) {
        if (!cellUse)
            FindCategoryProgress(category, &kind, &progress, &needsRestock);
        else
            FindCategoryProgressAt(candidate.tileX_, candidate.tileY_, wanted, category, &kind, &progress);
    }
    if (needsRestock) {
        g_playerActed = 0;
        RestockEmptyOfCategory(category);
        PlayCursorCue(kCueObjectReload2);
        return 1;
    }
    if (kind >= 0) return 1;
    if (static_cast<float>(type->price_) > money_) return 0;
    if (!g_reviewMode && TryAction(kActionUseWishBubble, candidate.characterType_, -1)) {
        SelectDeviceTool(wanted);
        g_playerActed = 0;
        PlayCursorCue(kCueObjectIconClick);
        SetDefaultColor(type->colour_[0], type->colour_[1], type->colour_[2]);
    }
    return 1;
}

int32_t Level::ClickDevices() {
    if (hoveredDevice_ < 0) {
        if (!AskCancel()) return 1;
        if (sellTool_) {
            g_playerActed = 0;
            PlayCursorCue(kCueMouseClear);
            ResetPlacement();
        } else if (selectedDevice_ >= 0) {
            g_playerActed = 0;
            PlayCursorCue(kCueMouseClear);
        }
        moving_ = 0;
        selectedDevice_ = -1;
        return 0;
    }
    PlacedObject* device = FindDevice(hoveredDevice_);
    if (!sellTool_) {
        if (device && TryAction(kActionSelectDevice, device->typeId_, -1)) {
            g_playerActed = 0;
            PlaySelectCue(device);
            selectedCustomer_ = -1;
            selectedDevice_ = device->id_;
            device->highlight_ = kHighlightOn;
        }
        return 1;
    }
    if (device && TryAction(kActionSellDevice, device->typeId_, -1)) {
        if (const ObjectType* type = device->GetType()) {
            int32_t removed = 0;
            if (!type->IsDecoration())
                removed = RemoveDevice(device->id_, true, nullptr);
            else if (type->IsFloorItem())
                removed = RemoveFloorObject(device->id_, true, nullptr);
            else
                removed = RemoveWallObject(device->id_, true, nullptr);
            if (removed > 0) {
                g_playerActed = 0;
                PlayCursorCue(kCueObjectSell1);
            }
        }
        hoveredDevice_ = -1;
        moving_ = 0;
        selectedDevice_ = -1;
    }
    priceLabelValue_ = 0;
    priceLabelText_.clear();
    return 1;
}

void Level::PlaySelectCue(const PlacedObject* device) const {
    const ObjectType* type = device ? KnownType(device->typeId_) : nullptr;
    if (!type) return;
    const int32_t category = type->category_;
    const int32_t tag =
        category >= 0 && category < kCategoryCount ? kSelectCueTags[static_cast<size_t>(category)] : 0;
    if (SoundCueTable* cues = GetServices().cues)
        cues->PlayCue(kCueSelectDevice, device->position_.x, device->position_.y, device->position_.z, -1,
                      tag, 1);
}

// ---- Rotation by the wheel, tool state and reset ----

void Level::RotateToolClockwise() {
    if (!IsHudButtonEnabled(kHudRotate)) return;
    const Tool tools[] = {Tool::Device, Tool::Wall, Tool::Floor};
    for (Tool tool : tools) {
        const int32_t type = tool == Tool::Device ? deviceToolType_
                             : tool == Tool::Wall ? wallToolType_
                                                  : floorToolType_;
        if (type < 0) continue;
        RotateTool(tool, 1);
        OnMouseMove(mouseX_, mouseY_, 0, 0);
    }
}

void Level::RotateToolCounterClockwise() {
    if (!IsHudButtonEnabled(kHudRotate)) return;
    const Tool tools[] = {Tool::Device, Tool::Wall, Tool::Floor};
    for (Tool tool : tools) {
        const int32_t type = tool == Tool::Device ? deviceToolType_
                             : tool == Tool::Wall ? wallToolType_
                                                  : floorToolType_;
        if (type < 0) continue;
        RotateTool(tool, -1);
        OnMouseMove(mouseX_, mouseY_, 0, 0);
    }
}

void Level::SaveToolState() {
    BuildMenuNode* open = nullptr;
    for (const auto& root : buildMenuRoots_)
        if (root && (open = root->FindSelected())) break;
    if (open) open->selected_ = 0;
    savedTools_.openNode = open;
    savedTools_.sellTool = sellTool_;
    savedTools_.deviceType = deviceToolType_;
    savedTools_.floorType = floorToolType_;
    savedTools_.wallType = wallToolType_;
    savedTools_.hoverFilter = hoverFilter_;
    savedTools_.moving = moving_;
    ResetPlacement();
}

void Level::RestoreToolState() {
    // The build menu may have been made afresh while the screen was open: only a node still in it returns.
    for (const auto& root : buildMenuRoots_)
        if (savedTools_.openNode && Contains(root.get(), savedTools_.openNode)) {
            savedTools_.openNode->selected_ = 1;
            break;
        }
    sellTool_ = savedTools_.sellTool;
    deviceToolType_ = savedTools_.deviceType;
    floorToolType_ = savedTools_.floorType;
    wallToolType_ = savedTools_.wallType;
    hoverFilter_ = savedTools_.hoverFilter;
    moving_ = savedTools_.moving;
    savedTools_ = SavedToolState{};
}

int32_t Level::ResetPlacement() {
    blockingList_.clear();
    for (int32_t index : {kHudCancel, kHudRotate, kHudSell})
        if (HudButton* button = GetHudButton(index)) {
            button->enabled = index == kHudSell ? 1 : 0;
            button->hovered = 0;
        }
    priceLabelAlpha_ = kPriceLabelDim;
    priceLabelValue_ = 0;
    priceLabelText_.clear();
    sellTool_ = 0;
    wallToolType_ = floorToolType_ = deviceToolType_ = -1;
    hoverFilter_ = 0;
    moving_ = 0;
    return 0;
}
