// The level's tick: the time of day, arrivals, the per-tick recounts, every object, customer, effect and
// build-menu root, the selection and HUD animation and the tooltips the HUD asks for.
#include <algorithm>
#include <cmath>

#include "base/cue_ids.h"
#include "base/services.h"
#include "base/text_format.h"
#include "base/text_table.h"
#include "base/utility.h"
#include "game/catalog_node.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/customer_arrival.h"
#include "level/draw_phases.h"
#include "level/level.h"
#include "level/tooltip_request.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

namespace {

constexpr float kMaxStep = 1.5f;
constexpr float kMsPerStep = 40.0f;
constexpr float kTimeRate = 0.04f;
constexpr float kNormalSpeed = 1.5f;
constexpr float kFastSpeed = 3.5f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kFocusPulseTop = 0.35f;
constexpr float kFocusPulseBottom = -0.1f;
constexpr float kHighlightPulseTop = 0.6f;
constexpr float kTooltipFall = 0.16f;
constexpr float kTooltipRise = 0.08f;
constexpr float kShopFadeRate = 0.04f;
constexpr float kHintsFadeRate = 0.1f;
constexpr float kNegligible = 0.00001f;
constexpr float kSelectedCustomerWalkSpeed = 0.05f;
constexpr int32_t kSellButton = 2;
constexpr int32_t kPlayButton = 4;
constexpr int32_t kMenuButton = 8;
constexpr float kHudTooltipScale = 0.6f;
constexpr float kBarTooltipTitleScale = 0.75f;
constexpr int32_t kTooltipLineLength = 100;
constexpr int32_t kTextShopClassPercent = 55;
constexpr int32_t kTextShopClassBody = 56;
constexpr int32_t kTextShopPointsMissing = 57;
constexpr int32_t kTextGoalListTitle = 224;
constexpr uint32_t kGold = 255u + 256u * 230u + 65536u * 50u;
const D3DXVECTOR3 kShopSignCentre{761.0f, 407.0f, 0.0f};  // the shop sign: x 723, y 383, 76 x 48
constexpr int32_t kShopClassBarX = 707, kShopClassBarY = 560;
constexpr int32_t kGoalListRight = 116, kGoalListY = 239;
constexpr int32_t kTooltipFlagMenu = 1, kTooltipFlagGoals = 2;
constexpr int32_t kSpawnFallbackX = 8, kSpawnFallbackY = 6;

// Moves a value toward 0..1 by `step`, stopping at the ends.
float Rise(float value, float step) {
    return std::min(value + step, 1.0f);
}
float Fall(float value, float step) {
    return std::max(value - step, 0.0f);
}

// A pulse between `bottom` and `top` whose speed turns at the ends.
void Bounce(float& value, float& speed, float dt, float bottom, float top) {
    value += dt * speed;
    if (value >= top) {
        value = top;
        if (speed > 0.0f) speed = -speed;
    } else if (value <= bottom) {
        value = bottom;
        if (speed < 0.0f) speed = -speed;
    }
}

// A count shown or kept as an int: NaN gives 0, the rest is held inside the int range.
int32_t ToCount(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp(value, -2.0e9f, 2.0e9f));
}

std::string Bounded(const char* format, std::initializer_list<FormatArg> args) {
    char line[kTooltipLineLength + 1] = {};
    FormatText(line, sizeof line, format ? format : "", args);
    return line;
}

}  // namespace

// ---- Category maps and speed ----

float Level::GetSpeedValue() const {
    const float speed = speedMode_ == kSpeedNormal ? kNormalSpeed
                        : speedMode_ == kSpeedFast ? kFastSpeed
                                                   : 0.0f;
    return speed * GetTimeFactor();
}

int32_t Level::IsClockHeldByTutorial() const {
    return tutorial_ && tutorial_->IsBlockingTime() ? 1 : 0;
}

int32_t Level::IsDemandCategory(int32_t category) {
    switch (category) {
        case 8:
        case 13:
        case 20:
        case 24:
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 37:
            return 1;
        default:
            return 0;
    }
}

int32_t Level::GetServedGoodsCategory(int32_t category) {
    switch (category) {
        case 2:
            return 1;
        case 10:
            return 9;
        case 12:
            return 11;
        default:
            return -1;
    }
}

int32_t Level::GetPlacedCountOfCategory(int32_t category) const {
    if (category < 0 || category >= static_cast<int32_t>(placedCountsByCategory_.size())) return 0;
    return placedCountsByCategory_[static_cast<size_t>(category)];
}

int32_t Level::GetAvailableCountOfCategory(int32_t category) const {
    if (category < 0 || category >= static_cast<int32_t>(availableCountsByCategory_.size())) return 0;
    return availableCountsByCategory_[static_cast<size_t>(category)];
}

void Level::AppendArrival(std::unique_ptr<CustomerArrival> arrival) {
    if (arrival) todaysArrivals_.push_back(std::move(arrival));
}

// ---- The tick ----

void Level::Update(uint32_t now, IDirect3DDevice8* device) {
    spotlights_.clear();
    if (g_reviewMode)
        if (HudButton* sell = GetHudButton(kSellButton)) sell->enabled = 0;
    ClearTooltipRequests();
    moneySnapshot_ = money_;
    if (g_game && g_game->GetScreenCount() != 0) FreezeForScreens(now);
    const float dt = TickStep(now);
    tutorial_->Update(dt);
    UpdateFocusPulse(dt);

    const float speed = GetSpeedValue();
    const float hold = IsClockHeldByTutorial() ? 0.0f : 1.0f;
    const int32_t metBefore = goalsMet_;
    const int32_t failedBefore = static_cast<int32_t>(goalFailed_);
    int32_t goalsChanged = UpdateGoals(dt);
    int32_t dayOverNow = 0;
    if (clock_ >= dayEnd_) {
        clock_ = dayEnd_;
        dayOverNow = customers_.empty() && shopOpenFade_ <= 0.0f ? 1 : 0;
    }
    if (ApplyOutcomeChange(metBefore, failedBefore, dayOverNow)) goalsChanged = 1;
    const float increment = kTimeRate * speed * hold * dt;
    clock_ += increment;
    if (clock_ >= dayEnd_) clock_ = dayEnd_;
    CheckDayEnd();
    if (dayEndScreenAllowed_) UpdateWinAndLoseTimers(dt);
    UpdateIdleTip(dt);
    UpdateTabNotice(dt);
    UpdateAnnouncementTimers(dt);
    EaseScore(dt);
    const bool shopPointsMoving = std::fabs(shopPointsStep_) > kNegligible;
    const float shownBefore = EaseShopPoints(dt);
    ApplyShopClassChange(shownBefore, shownShopPoints_);
    if (shopPointsMoving) shopClassTooltipLines_.clear();
    if (goalsChanged) {
        goalTooltipLines_.clear();
        goalTooltipColours_.clear();
    }
    EaseMoney(dt);

    TakeArrival();
    AdvanceCategoryStats(increment);
    ResetCounts();
    UpdateDevicesAndCount(now, device);
    CountTiles();
    GatherCatalogBadges();
    for (const auto& root : buildMenuRoots_) root->Update(now);
    RearrangeAfterChange();
    UpdateCustomers(now);
    RefreshHover();
    UpdatePlacementPreview();
    catalogOpenFade_ = 0.0f;
    for (const auto& root : buildMenuRoots_)
        if (const BuildMenuNode* flashing = root->FindFlashing()) {
            catalogOpenFade_ = flashing->selectionFade_;
            break;
        }
    UpdateEffectList(secondEffects_, now, device);
    UpdateEffectList(effects_, now, device);
    UpdateBlockingList(dt);
    UpdateSelectionPhases(dt);
    UpdateToolHighlights(dt);
    UpdateHudButtons(dt);
    UpdateDrawPhases(g_drawPhases, dt);
    UpdateBarTooltips(dt);
    UpdateHintSwitch(dt);
    UpdateShopOpenFade(dt);
    ScheduleHints(dt);
    UpdateAdvisorAnimation(dt);
    if (hintsOn_ && tutorial_->GetStepCount() == 0) GenerateHints(dt);
    lastUpdateTime_ = now;
}

float Level::TickStep(uint32_t now) const {
    if (lastUpdateTime_ == 0) return 0.0f;
    return std::min(static_cast<float>(now - lastUpdateTime_) / kMsPerStep, kMaxStep);
}

void Level::FreezeForScreens(uint32_t now) {
    lastUpdateTime_ = now;
    for (const auto& customer : customers_) customer->lastUpdateTime_ = now;
    for (const auto& device : placedObjects_) device->lastUpdateTime_ = now;
    for (const auto& effect : effects_) effect->lastUpdate_ = now;
    for (const auto& effect : secondEffects_) effect->lastUpdate_ = now;
    for (const auto& root : buildMenuRoots_) root->lastUpdateTime_ = now;
}

void Level::UpdateFocusPulse(float dt) {
    focusPulse_ += dt * focusPulseSpeed_;
    if (focusPulse_ >= kFocusPulseTop && focusPulseSpeed_ > 0.0f) {
        focusPulse_ = kFocusPulseTop;
        focusPulseSpeed_ = -focusPulseSpeed_;
    } else if (focusPulse_ <= kFocusPulseBottom && focusPulseSpeed_ < 0.0f) {
        focusPulse_ = kFocusPulseBottom;
        focusPulseSpeed_ = -focusPulseSpeed_;
    }
    focusAngle_ += kTimeRate * dt;
    if (focusAngle_ > kTwoPi) focusAngle_ -= kTwoPi;
}

// ---- Arrivals and counts ----

void Level::TakeArrival() {
    if (todaysArrivals_.empty() || todaysArrivals_.front()->time > clock_) return;
    const CustomerArrival arrival = *todaysArrivals_.front();
    const FloorTile* tile = RandomSpawnPoint();
    if (!tile) tile = RandomFreeFloorTile();
    const int32_t x = tile ? tile->x_ : kSpawnFallbackX;
    const int32_t y = tile ? tile->y_ : kSpawnFallbackY;
    auto customer = std::make_unique<Customer>(arrival.characterType, x, y);
    customer->SetWish(arrival.wishCategory);
    AppendCustomer(std::move(customer));
    todaysArrivals_.erase(todaysArrivals_.begin());
}

void Level::AdvanceCategoryStats(float increment) {
    const float step = scenario_.saturationStep_ > 0.0f ? scenario_.saturationStep_ : 120.0f;
    for (CategoryStat& stat : categoryStats_) {
        if (!stat.active) continue;
        stat.value += increment;
        stat.count = ToCount(std::floor(stat.value / step)) + 1;
    }
}

void Level::ResetCounts() {
    std::fill(placedCountsByCategory_.begin(), placedCountsByCategory_.end(), 0);
    std::fill(availableCountsByCategory_.begin(), availableCountsByCategory_.end(), 0);
    if (GetServices().gameData)
        for (int32_t i = 0; i < GetServices().gameData->GetObjectTypeCount(); ++i)
            GetServices().gameData->GetObjectType(i)->placedCount_ = 0;
    for (const auto& device : placedObjects_) device->approachingCount_ = 0;
    for (const auto& customer : customers_) customer->AnnounceToTarget();
}

void Level::UpdateDevicesAndCount(uint32_t now, IDirect3DDevice8* /*device*/) {
    shopValue_ = 0;
    for (size_t i = 0; i < placedObjects_.size(); ++i) {
        PlacedObject& device = *placedObjects_[i];
        device.Update(now, static_cast<int32_t>(i));
        ObjectType* type = GetServices().gameData ? GetServices().gameData->GetObjectType(device.typeId_) : nullptr;
        if (!type) continue;
        shopValue_ += type->price_;
        ++type->placedCount_;
        const int32_t category = type->category_;
        if (category >= 0 && category < static_cast<int32_t>(placedCountsByCategory_.size()))
            ++placedCountsByCategory_[static_cast<size_t>(category)];
        if (!device.IsUnavailable() && category >= 0 &&
            category < static_cast<int32_t>(availableCountsByCategory_.size()))
            ++availableCountsByCategory_[static_cast<size_t>(category)];
    }
}

void Level::CountTiles() {
    freeFloorTiles_ = 0;
    for (const auto& tile : tiles_) {
        shopValue_ += tile->GetInstalledValue();
        if (tile->kind_ == kTileFloor && tile->deviceId_ < 0 && tile->frontDeviceIds_.empty() &&
            !tile->entrance_)
            ++freeFloorTiles_;
    }
}

void Level::GatherCatalogBadges() {
    flaggedCatalogId_ = -1;
    ClearCatalogBadges();
    for (const auto& root : buildMenuRoots_) {
        if (!root->opened_) continue;
        flaggedCatalogId_ = root->GetHoveredItemKey();
        for (int32_t i = 0; i < root->GetChildCount(); ++i) {
            const BuildMenuNode* child = root->GetChild(i);
            if (!child || !(child->groupFade_ > 0.0f)) continue;
            const CatalogNode* node = GetServices().gameData ? GetServices().gameData->FindCatalogNode(child->catalogId_) : nullptr;
            if (node) RaiseCatalogBadge(node->key_, child->groupFade_);
        }
    }
}

void Level::RearrangeAfterChange() {
    if (!objectsChanged_) return;
    FreePathMaps();
    objectsChanged_ = 0;
    for (const auto& tile : tiles_) {
        tile->frontDeviceIds_.clear();
        tile->ClearObjectIds();
    }
    for (const auto& device : placedObjects_) {
        device->RegisterOnFrontTiles();
        device->ArrangeQueue();
        device->UpdateCategoryStats();
    }
    for (const auto& customer : customers_) customer->LeaveObjectFootprint();
}

void Level::UpdateCustomers(uint32_t now) {
    size_t i = 0;
    while (i < customers_.size()) {
        customers_[i]->Update(now);
        if (customers_[i]->removeMe_) {
            customers_.erase(customers_.begin() + static_cast<std::ptrdiff_t>(i));
            FreeCustomerIdMap();
        } else {
            ++i;
        }
    }
}

// ---- Selection, tools and the HUD ----

void Level::UpdateBlockingList(float dt) {
    std::vector<int32_t> unique;
    for (int32_t id : blockingList_)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    blockingList_ = std::move(unique);
    size_t count = 0;
    if (!blockingList_.empty()) {
        blockingListShown_.clear();
        for (int32_t id : blockingList_)
            if (id != selectedDevice_) blockingListShown_.push_back(id);
        count = blockingListShown_.size();
    }
    if (count >= 1) {
        deviceTooltipFade_ = Rise(deviceTooltipFade_, kTooltipFall * dt);
        return;
    }
    deviceTooltipFade_ -= kTooltipFall * dt;
    if (deviceTooltipFade_ < 0.0f) {
        deviceTooltipFade_ = 0.0f;
        blockingListShown_.clear();
    }
}

void Level::UpdateSelectionPhases(float dt) {
    const PlacedObject* selected = FindDevice(selectedDevice_);
    const ObjectType* type = selected ? selected->GetType() : nullptr;
    if (type) {
        if (type->category_ == 36) {
            animationPhaseA_ += 0.02f * dt;
        } else if (type->category_ == 4) {
            animationPhaseA_ += 0.007f * dt;
        } else {
            animationPhaseA_ += kTimeRate * dt;
            animationPhaseB_ += kTimeRate * dt;
        }
        if (animationPhaseA_ > 1.0f) animationPhaseA_ -= 1.0f;
        if (animationPhaseB_ >= 1.0f) animationPhaseB_ -= 1.0f;
    }
    const Customer* customer = FindCustomer(selectedCustomer_);
    if (customer) {
        selectedCustomerPhase_ += kSelectedCustomerWalkSpeed * customer->pace_ * dt;
        if (selectedCustomerPhase_ >= 1.0f) selectedCustomerPhase_ -= 1.0f;
    }
    if (selectedDevice_ >= 0 || selectedCustomer_ >= 0) RefreshSelectionPanels();
}

void Level::UpdateToolHighlights(float dt) {
    highlightFloorObjects_ = highlightFloorCoverings_ = highlightWallObjects_ = 0;
    highlightWallCoverings_ = highlightDevices_ = 0;
    const ObjectType* floor = GetServices().gameData ? GetServices().gameData->GetObjectType(floorToolType_) : nullptr;
    const ObjectType* wall = GetServices().gameData ? GetServices().gameData->GetObjectType(wallToolType_) : nullptr;
    if (floor) (floor->floorCovering_ == 0 ? highlightFloorObjects_ : highlightFloorCoverings_) = 1;
    if (wall) (wall->wallCovering_ == 0 ? highlightWallObjects_ : highlightWallCoverings_) = 1;
    if (deviceToolType_ >= 0) highlightDevices_ = 1;
    if (!(highlightFloorObjects_ || highlightFloorCoverings_ || highlightWallObjects_ ||
          highlightWallCoverings_ || highlightDevices_)) {
        highlightPulse_ = 0.0f;
        return;
    }
    Bounce(highlightPulse_, highlightPulseSpeed_, dt, 0.0f, kHighlightPulseTop);
}

void Level::UpdateHudButtons(float dt) {
    for (int32_t i = 0; i < GetHudButtonCount(); ++i) {
        HudButton& button = *hudButtons_[static_cast<size_t>(i)];
        if (i != BuildMenuNode::kScrollBackButton && i != BuildMenuNode::kScrollOnButton)
            button.hinted = IsHudButtonHinted(i);
        if (!button.hinted) {
            button.glowAlpha = i == kPlayButton ? idleTipFade_ * idleTipPulse_ : 0.0f;
            if (button.glowAlpha > 0.0f) button.hinted = 1;
        } else {
            Bounce(button.glowAlpha, button.glowStep, dt, 0.0f, 1.0f);
        }
        if (!button.tooltipWanted) {
            button.tooltipTimer = 0.0f;
            button.tooltipAlpha = Fall(button.tooltipAlpha, kTooltipFall * dt);
        } else {
            button.tooltipTimer += kTimeRate * dt;
            if (button.tooltipTimer < button.tooltipDelay) {
                button.tooltipAlpha = Fall(button.tooltipAlpha, kTooltipFall * dt);
            } else {
                button.tooltipX = static_cast<float>(mouseX_);
                button.tooltipY = static_cast<float>(mouseY_);
                button.tooltipTimer = button.tooltipDelay;
                button.tooltipAlpha = Rise(button.tooltipAlpha, kTooltipRise * dt);
            }
        }
        if (button.tooltipAlpha > 0.0f && !button.tooltipLines.empty())
            AddTooltipRequest(&button.tooltipLines, 0, static_cast<int32_t>(button.tooltipX),
                              static_cast<int32_t>(button.tooltipY), button.tooltipAlpha, kHudTooltipScale,
                              255, 255, 255, -1.0f, i == kMenuButton ? kTooltipFlagMenu : 0, -1, nullptr);
    }
}

void Level::UpdateBarTooltips(float dt) {
    shopClassTooltipAlpha_ = shopClassTooltipHover_ ? Rise(shopClassTooltipAlpha_, kTooltipRise * dt)
                                                    : Fall(shopClassTooltipAlpha_, kTooltipFall * dt);
    goalTooltipAlpha_ = goalTooltipHover_ ? Rise(goalTooltipAlpha_, kTooltipRise * dt)
                                          : Fall(goalTooltipAlpha_, kTooltipFall * dt);
    static const std::vector<uint32_t> kGoldList = {kGold};
    if (shopClassTooltipAlpha_ > 0.0f) {
        if (shopClassTooltipLines_.empty()) BuildShopClassTooltip();
        AddTooltipRequest(&shopClassTooltipLines_, 0, kShopClassBarX, kShopClassBarY, shopClassTooltipAlpha_,
                          kHudTooltipScale, 255, 255, 255, kBarTooltipTitleScale, 0, -1, &kGoldList);
    }
    if (goalTooltipAlpha_ > 0.0f) {
        if (goalTooltipLines_.empty()) BuildGoalTooltip();
        if (!g_freePlayMode && !g_reviewMode)
            AddTooltipRequest(&goalTooltipLines_, 0, GetServices().clock.width - kGoalListRight, kGoalListY,
                              goalTooltipAlpha_, kHudTooltipScale, 255, 255, 255, kBarTooltipTitleScale,
                              kTooltipFlagGoals, -1, &goalTooltipColours_);
    }
}

void Level::BuildShopClassTooltip() {
    int32_t percent = 100;
    if (shopPointsTarget_ > 0.0f) {
        percent = ToCount(std::ceil(shownShopPoints_ * 100.0f / shopPointsTarget_));
        if (percent > 99) percent = 100;
        if (shownShopPoints_ < shopPointsTarget_) percent = std::min(percent, 99);
    }
    shopClassTooltipLines_.push_back(Bounded(GetServiceText(kTextShopClassPercent), {percent}));
    shopClassTooltipLines_.emplace_back();
    const TextTable* texts = GetServices().texts;
    const std::vector<std::string>* body = texts ? texts->GetTextStrings(kTextShopClassBody) : nullptr;
    if (body)
        for (const std::string& line : *body)
            shopClassTooltipLines_.push_back(line.substr(0, kTooltipLineLength));
    const float missing = GetShopPointsMissing();
    if (missing > 0.0f) {
        if (body && !body->empty()) shopClassTooltipLines_.emplace_back();
        shopClassTooltipLines_.push_back(Bounded(GetServiceText(kTextShopPointsMissing), {ToCount(missing)}));
    }
}

void Level::BuildGoalTooltip() {
    goalTooltipColours_.clear();
    const char* title = GetServiceText(kTextGoalListTitle);
    goalTooltipLines_.push_back(std::string(title ? title : "").substr(0, kTooltipLineLength));
    goalTooltipColours_.push_back(kGold);
    for (const std::string& line : BuildGoalSummaryLines(&goalTooltipColours_))
        goalTooltipLines_.push_back(line.substr(0, kTooltipLineLength));
}

void Level::UpdateHintSwitch(float dt) {
    if (tutorialStepCount_ > 0 && tutorial_->GetStepCount() == 0 && tutorial_->GetHintAlpha() <= 0.0f) {
        tutorialStepCount_ = 0;
        if (!hintsOn_) {
            EnableHints(1);
            hintsSwitching_ = 1;
            hintsFade_ = 0.0f;
        }
    }
    if (hintsSwitching_ == 1) {
        hintsFade_ += kHintsFadeRate * dt;
        if (hintsFade_ >= 1.0f) {
            EnableHints(0);
            hintsFade_ = 1.0f;
            hintsSwitching_ = 0;
        }
    } else if (hintsSwitching_ == 2) {
        hintsFade_ -= kHintsFadeRate * dt;
        if (hintsFade_ <= 0.0f) {
            EnableHints(1);
            hintsFade_ = 0.0f;
            hintsSwitching_ = 0;
        }
    }
}

void Level::UpdateShopOpenFade(float dt) {
    const float before = shopOpenFade_;
    if (clock_ <= 0.0f || clock_ >= dayEnd_) {
        shopOpenFade_ -= kShopFadeRate * dt;
        if (shopOpenFade_ <= 0.0f) {
            shopOpenFade_ = 0.0f;
            if (before > 0.0f) {
                g_playerActed = 0;
                PlayCueAt(kCueShopClose, kShopSignCentre);
            }
        }
        return;
    }
    shopOpenFade_ += kShopFadeRate * dt;
    if (shopOpenFade_ >= 1.0f) {
        shopOpenFade_ = 1.0f;
        if (before < 1.0f) {
            g_playerActed = 0;
            PlayCueAt(kCueShopOpen, kShopSignCentre);
        }
    }
}
