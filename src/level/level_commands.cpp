// The player's commands that are not clicks on the street: the tutorial gate every player action passes,
// the buttons of the device and customer selection panels, the tutorial's continue button, and the refresh
// of those panels from the level's selection.
#include <algorithm>
#include <iterator>

#include "base/cue_ids.h"
#include "base/services.h"
#include "game/formatting.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/game_panel_ids.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/screen_factory.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/advisor_hint.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/player_action.h"
#include "world/tutorial_queue.h"

namespace {

// Actions that are refused silently: the ones nobody sees the player do (goals met, stock running out or
// refilled, the customers' doings, money earned), the text confirmation and the tool rotation; and the codes
// 0 and 2, which nothing asks.
constexpr int32_t kSilentRefusals[] = {
    0,
    kActionGoalsReached,
    2,
    kActionConfirmText,
    kActionRotate,
    kActionOutOfStock,
    kActionRestock,
    kActionCustomerArrived,
    kActionServiceBegun,
    kActionServiceDone,
    kActionCustomerServed,
    kActionCustomerGaveUp,
    kActionBubbleShown,
    kActionMoneyChanged,
};

constexpr int32_t kTextActionRefused = 84;
constexpr float kWarningRise = 10.0f;
constexpr int32_t kSellToolButton = 2;
constexpr int32_t kLeastDevicesToBrowse = 2;

bool WarnsWhenRefused(int32_t action) {
    return std::find(std::begin(kSilentRefusals), std::end(kSilentRefusals), action) ==
           std::end(kSilentRefusals);
}

void SetEnabled(GuiControl* control, bool enabled) {
    if (control) control->SetEnabled(enabled ? 1 : 0);
}

void SetVisible(GuiControl* control, bool visible) {
    if (control) control->SetVisible(visible ? 1 : 0);
}

}  // namespace

// ---- Tutorial gate ----

// 1 when the tutorial lets the action happen (an empty queue allows everything).
int32_t Level::TryAction(int32_t action, int32_t param1, int32_t param2) {
    const int32_t allowed = advice_.tutorial ? advice_.tutorial->TryAction(action, param1, param2) : 1;
    if (!allowed && WarnsWhenRefused(action)) {
        const D3DXVECTOR3 at(static_cast<float>(tools_.mouseX),
                             static_cast<float>(tools_.mouseY) - kWarningRise, 0.0f);
        SpawnFadingText(at, GetServiceText(kTextActionRefused), kWarningTextStyle);
    }
    return allowed;
}

// 1 when any step of the tutorial queue, not only the head, is of that kind.
int32_t Level::IsTutorialExpecting(int32_t kind) const {
    return advice_.tutorial ? advice_.tutorial->HasStepOfKind(kind) : 0;
}

// The tutorial's continue button: acknowledges a text step at the head once (one click sound).
int32_t Level::ConfirmTutorialStep() {
    if (!advice_.tutorial || !advice_.tutorial->IsExpecting(kActionConfirmText)) return 0;
    if (TryAction(kActionConfirmText, -1, -1)) LevelInputSteps::ClickCueIfActed(*this);
    return 0;
}

int32_t Level::IsPanelButtonHinted(int32_t hintIndex) const {
    if (!advice_.tutorial) return 0;
    const TutorialQueue& tutorial = *advice_.tutorial;
    const PlacedObject* device = street_.FindDeviceById(tools_.selectedDevice);
    const int32_t deviceType = device ? device->typeId_ : -1;
    auto deviceExpects = [&](int32_t action) {
        return device && tutorial.IsExpectingParams(action, deviceType, -1);
    };
    switch (hintIndex) {
        case kPanelTagClose:
            return tutorial.IsExpectingParams(kActionClosePanel, -1, -1);
        case kPanelTagInfo: {
            if (deviceExpects(kActionDeviceInfo)) return 1;
            const Customer* customer = street_.FindCustomerById(tools_.selectedCustomer);
            // A step for any customer hints the button as well as one for the selected customer's type.
            return customer && (tutorial.IsExpectingParams(kActionCustomerInfo, customer->characterType_, -1) ||
                                tutorial.IsExpectingParams(kActionCustomerInfo, -1, -1));
        }
        case kPanelTagSell:
            return deviceExpects(kActionSellDevice) ? 1 : 0;
        case kPanelTagMove:
            return tutorial.IsExpectingParams(kActionMoveDevice, -1, -1);
        case kPanelTagRestock:
            return deviceExpects(kActionRestock) ? 1 : 0;
        default:
            return 0;
    }
}

// ---- Predicates ----

// Predicates of the tutorial and the device counts (0 or 1).
// At least one available (built, stocked) device of the category; 0 outside 0..37.
int32_t Level::HasAvailableDeviceOfCategory(int32_t category) const {
    if (category < 0 || category >= kCategoryCount) return 0;
    return categories_.availableCountsByCategory[static_cast<size_t>(category)] > 0 ? 1 : 0;
}

// A device of the category still under construction: for a cell-use category, one usable from tile
// (x, y) (0 when the tile does not exist); else anywhere.
int32_t Level::HasDeviceOfCategoryNear(int32_t category, int32_t x, int32_t y) const {
    auto unbuiltOfCategory = [category](const PlacedObject* device) {
        if (!device || device->built_ != 0) return false;  // the cheap test first: most objects are built
        const ObjectType* type = device->GetType();
        return type && type->category_ == category;
    };
    if (IsCellUseCategory(category)) {
        const FloorTile* tile = TileAt(x, y);
        if (!tile) return 0;
        for (int32_t id : tile->usableObjectIds_)
            if (unbuiltOfCategory(street_.FindDeviceById(id))) return 1;
        return 0;
    }
    for (const auto& device : street_.placedObjects)
        if (unbuiltOfCategory(device.get())) return 1;
    return 0;
}

// The head step places with tool 0 (device), 1 (floor) or 2 (wall).
int32_t Level::IsToolHinted(int32_t tool) const {
    constexpr int32_t kPlacements[] = {kActionPlaceDevice, kActionPlaceFloorItem, kActionPlaceWallItem};
    if (!advice_.tutorial || tool < 0 || tool >= static_cast<int32_t>(std::size(kPlacements))) return 0;
    return advice_.tutorial->IsHeadKind(kPlacements[tool]);
}

// The head waits for the wish bubble of that character type, or for any wish bubble.
int32_t Level::IsTutorialWaitingForCustomer(int32_t characterType) const {
    if (!advice_.tutorial) return 0;
    return advice_.tutorial->IsExpectingParams(kActionUseWishBubble, characterType, -1) ||
                   advice_.tutorial->IsHeadKind(kActionUseWishBubble)
               ? 1
               : 0;
}

// The head waits for a customer of that character type to be selected.
int32_t Level::IsTutorialWaitingForItem(int32_t /*ignored*/, int32_t characterType) const {
    return advice_.tutorial ? advice_.tutorial->IsExpectingParams(kActionSelectCustomer, characterType, -1)
                            : 0;
}

// HUD buttons 0..5 blink for the tutorial's cancel, rotate, sell-tool and speed steps; the sell tool also
// for the advisor's hint to sell.
int32_t Level::IsHudButtonHinted(int32_t index) const {
    // The step each of HUD buttons 0..5 answers: cancel, rotate, sell tool, pause, normal and fast speed.
    constexpr int32_t kSteps[] = {kActionCancel, kActionRotate,      kActionSellTool,
                                  kActionPause,  kActionNormalSpeed, kActionFastSpeed};
    if (index < 0 || index >= static_cast<int32_t>(std::size(kSteps))) return 0;
    const AdvisorHint* hint = advice_.HintBoxHint();
    if (index == kSellToolButton && hint && hint->type == kHintSellToAfford) return 1;
    return advice_.tutorial ? advice_.tutorial->IsExpectingParams(kSteps[index], -1, -1) : 0;
}

// The tutorial and advisor ask for a tab or an item; 0 until they arrive.
int32_t Level::IsCatalogTabHinted(int32_t tab) const {
    const AdvisorHint* hint = advice_.HintBoxHint();
    if (tab == kDecorationTab && hint && hint->type == kHintDecoration) return 1;
    return advice_.tutorial ? advice_.tutorial->IsExpectingParams(kActionOpenTab, tab, -1) : 0;
}

int32_t Level::IsCatalogItemHinted(int32_t typeId) const {
    if (const AdvisorHint* hint = advice_.HintBoxHint()) {
        switch (hint->type) {
            case kHintUpgrade:
                if (!hint->ids.empty() && hint->ids.front() == typeId) return 1;
                break;
            case kHintMissingGoods:
            case kHintMissingCellUse:
            case kHintImpulse:
            case kHintMissingCategory:
            case kHintSellToAfford:
                if (hint->target == typeId) return 1;
                break;
            case kHintSecondDevice: {
                const PlacedObject* device = street_.FindDeviceById(hint->target);
                if (device && device->typeId_ == typeId) return 1;
                break;
            }
            default:
                break;
        }
    }
    if (!advice_.tutorial) return 0;
    return advice_.tutorial->IsExpectingParams(kActionPickItem, typeId, -1) ||
                   advice_.tutorial->IsExpectingParams(kActionPickColouredItem, typeId, -1)
               ? 1
               : 0;
}

// ---- Commands ----

int32_t LevelInputSteps::TryDeselect(Level& level) {
    const bool panelStep = level.advice_.tutorial && level.advice_.tutorial->IsExpecting(kActionClosePanel);
    if (!level.TryAction(panelStep ? kActionClosePanel : kActionCancel, -1, -1)) return 0;
    g_playerActed = 0;
    level.PlayCueAt(kCueMouseClear, level.CursorPosition());
    return 1;
}

// The selection panels' commands. Each asks the tutorial first and does nothing when refused (the
// previous and next buttons ask nothing). Each returns 0.
int32_t Level::DeselectCustomer() {
    if (!LevelInputSteps::TryDeselect(*this)) return 0;
    tools_.selectedCustomer = -1;
    RefreshSelectionPanels();
    return 0;
}

int32_t Level::DeselectDevice() {
    if (!LevelInputSteps::TryDeselect(*this)) return 0;
    tools_.moving = 0;
    tools_.selectedDevice = -1;
    RefreshSelectionPanels();
    tools_.wallToolType = tools_.floorToolType = tools_.deviceToolType = -1;
    return 0;
}

int32_t Level::OpenCustomerInfo() {
    const Customer* customer = street_.FindCustomerById(tools_.selectedCustomer);
    if (TryAction(kActionCustomerInfo, customer ? customer->characterType_ : -1, -1) && g_game)
        g_game->PushScreen(kScreenInfo, nullptr);
    return 0;
}

int32_t Level::OpenDeviceInfo() {
    const PlacedObject* device = street_.FindDeviceById(tools_.selectedDevice);
    if (TryAction(kActionDeviceInfo, device ? device->typeId_ : -1, -1) && g_game)
        g_game->PushScreen(kScreenInfo, nullptr);
    return 0;
}

int32_t Level::SellSelectedDevice() {
    const PlacedObject* device = street_.FindDeviceById(tools_.selectedDevice);
    if (!device || !TryAction(kActionSellDevice, device->typeId_, -1)) return 0;
    if (const ObjectType* type = device->GetType()) {
        const int32_t id = device->id_;
        int32_t refund = 0;
        if (!type->IsDecoration())
            refund = RemoveDevice(id, true, nullptr);
        else if (type->IsFloorItem())
            refund = RemoveFloorObject(id, true, nullptr);
        else
            refund = RemoveWallObject(id, true, nullptr);
        if (refund > 0) {
            g_playerActed = 0;
            PlayCueAt(kCueObjectSell1, CursorPosition());
        }
    }
    tools_.wallToolType = tools_.floorToolType = tools_.deviceToolType = -1;
    tools_.moving = 0;
    tools_.selectedDevice = -1;
    RefreshSelectionPanels();
    return 0;
}

int32_t Level::MoveSelectedDevice() {
    if (!TryAction(kActionMoveDevice, -1, -1)) return 0;
    const PlacedObject* device = street_.FindDeviceById(tools_.selectedDevice);
    const ObjectType* type = device ? device->GetType() : nullptr;
    if (device && type) {
        // Choosing a tool clears the selection; the moved device takes it back.
        if (!type->IsDecoration()) {
            SelectDeviceTool(device->typeId_);
            tools_.deviceToolRotation = device->orientation_;
        } else if (type->IsFloorItem()) {
            SelectFloorTool(device->typeId_);
            tools_.floorToolRotation = device->orientation_;
        } else {
            SelectWallTool(device->typeId_);
            tools_.wallToolSide = device->orientation_;
        }
        SetDefaultColor(device->red_, device->green_, device->blue_);
        tools_.selectedDevice = device->id_;
        tools_.moving = 1;
    }
    if (HudButton* sellTool = GetHudButton(kSellToolButton)) {
        sellTool->enabled = 0;
        sellTool->hovered = 0;
    }
    return 0;
}

int32_t LevelInputSteps::SelectNeighbourDevice(Level& level, int32_t step) {
    const int32_t count = level.GetDeviceCount();
    const int32_t index =
        level.tools_.selectedDevice >= 0 ? level.DeviceIndexOf(level.tools_.selectedDevice) : -1;
    if (index < 0 || count == 0) return 0;
    const PlacedObject* next =
        level.street_.placedObjects[static_cast<size_t>((index + step + count) % count)].get();
    level.tools_.selectedDevice = next->id_;
    level.PlaySelectCue(next);
    return 0;
}

int32_t Level::SelectPreviousDevice() {
    return LevelInputSteps::SelectNeighbourDevice(*this, -1);
}

int32_t Level::SelectNextDevice() {
    return LevelInputSteps::SelectNeighbourDevice(*this, 1);
}

int32_t Level::RestockSelectedDevice() {
    PlacedObject* device = tools_.selectedDevice >= 0 ? FindDevice(tools_.selectedDevice) : nullptr;
    if (device) {
        // Without a stock step in the tutorial the restock goes ahead; the tutorial still hears of it.
        const bool gated = IsTutorialExpecting(kActionOutOfStock) || IsTutorialExpecting(kActionRestock);
        const bool allowed = TryAction(kActionRestock, device->typeId_, -1) || !gated;
        if (allowed && !device->restocking_) {
            device->StartRestock(0, 0);
            g_playerActed = 0;
        }
    }
    RefreshSelectionPanels();
    return 0;
}

// ---- Panels ----

// Shows the device or customer panel of the selection and enables its buttons; a missing panel or
// button is skipped. Returns 0.
int32_t Level::RefreshSelectionPanels() {
    GuiManager* gui = GetServices().gui;
    const GuiControl* top = gui ? gui->GetTopLevel(g_gamePanel01Index) : nullptr;
    if (!top) return 0;

    if (GuiControl* panel = top->FindChild(game_panel::kDevicePanel)) {
        const PlacedObject* device = street_.FindDeviceById(tools_.selectedDevice);
        SetVisible(panel, tools_.selectedDevice >= 0);
        if (tools_.selectedDevice >= 0) {
            const bool browsable = GetDeviceCount() >= kLeastDevicesToBrowse;
            SetEnabled(top->FindChild(game_panel::kDeviceNext), browsable);
            SetEnabled(top->FindChild(game_panel::kDevicePrevious), browsable);
        }
        if (const ObjectType* type = device ? device->GetType() : nullptr) {
            const bool review = g_reviewMode != 0;
            GuiControl* restock = top->FindChild(game_panel::kDeviceRestock);
            const bool stocked = type->stockSize_ > 0;
            SetVisible(restock, stocked);
            if (stocked)
                SetEnabled(restock, device->stock_ < type->stockSize_ && !device->restocking_ && !review);
            SetEnabled(top->FindChild(game_panel::kDeviceMove), !review);
            const bool lastCashDesk = type->category_ == kCategoryCashDesk && CountCheckoutDevices() <= 1;
            SetEnabled(top->FindChild(game_panel::kDeviceSell), !review && !lastCashDesk);
        }
    }
    SetVisible(top->FindChild(game_panel::kCustomerPanel), tools_.selectedCustomer >= 0);
    return 0;
}

const PlacedObject* LevelStreet::FindDeviceById(int32_t id) const {
    if (id < 0) return nullptr;
    for (const auto& device : placedObjects)
        if (device && device->id_ == id) return device.get();
    return nullptr;
}

const Customer* LevelStreet::FindCustomerById(int32_t id) const {
    if (id < 0) return nullptr;
    for (const auto& customer : customers)
        if (customer && customer->id_ == id) return customer.get();
    return nullptr;
}

const AdvisorHint* LevelAdvice::HintBoxHint() const {
    return advisor.talkLevel > 0.0f ? shownHint.get() : nullptr;
}
