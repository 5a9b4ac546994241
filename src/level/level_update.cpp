// The level's tick: the time of day, arrivals, the per-tick recounts, every object, customer, effect and
// build-menu root, the selection and HUD animation and the tooltips the HUD asks for.
#include <algorithm>
#include <cmath>

#include "base/cue_ids.h"
#include "base/frame_timing.h"
#include "base/services.h"
#include "base/text_format.h"
#include "base/text_table.h"
#include "base/utility.h"
#include "game/catalog_node.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "level/customer_arrival.h"
#include "level/draw_phases.h"
#include "level/goal_column.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "level/tooltip_request.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

namespace {

// Shared per-step rate for the clock, the focus angle, the default selection phases and the HUD
// tooltip timers. At normal speed and a time factor of 1, the clock moves 0.04 × 1.5 = 0.06 per
// step.
constexpr float kTimeRate = 0.04f;
constexpr float kNormalSpeed = 1.5f;
constexpr float kFastSpeed = 3.5f;
constexpr float kTwoPi = 6.2831855f;
// UpdateFocusPulse swings the focus pulse between -0.1 and 0.35.
constexpr float kFocusPulseTop = 0.35f;
constexpr float kFocusPulseBottom = -0.1f;
constexpr float kHighlightPulseTop = 0.6f;
// Fading out is twice as fast as fading in, and UpdateBlockingList also uses this rate to raise
// its fade.
constexpr float kTooltipFall = 0.16f;
constexpr float kTooltipRise = 0.08f;
constexpr float kShopFadeRate = 0.04f;
constexpr float kHintsFadeRate = 0.1f;
// A shop-points easing step at or below this size counts as stopped.
constexpr float kNegligible = 0.00001f;
constexpr float kSelectedCustomerWalkSpeed = 0.05f;
constexpr int32_t kSellButton = 2;
constexpr int32_t kPlayButton = 4;
constexpr int32_t kMenuButton = 8;
constexpr float kHudTooltipScale = 0.6f;
constexpr float kBarTooltipTitleScale = 0.75f;
// Every tooltip line is cut to 100 characters; Bounded's buffer holds one more byte for the
// terminator.
constexpr int32_t kTooltipLineLength = 100;
constexpr int32_t kTextShopClassPercent = 55;
constexpr int32_t kTextShopClassBody = 56;
constexpr int32_t kTextShopPointsMissing = 57;
constexpr int32_t kTextGoalListTitle = 224;
// Packs three 8-bit components, with 255 in the lowest byte, 230 next and 50 above. It colours
// both bar tooltips' title lines.
constexpr uint32_t kGold = 255u + 256u * 230u + 65536u * 50u;
const D3DXVECTOR3 kShopSignCentre{761.0f, 407.0f, 0.0f};  // the shop sign: x 723, y 383, 76 x 48
constexpr int32_t kShopClassBarX = 707, kShopClassBarY = 560;
// The goal list is anchored from the right, at the screen width minus the goal entry width.
constexpr int32_t kGoalListRight = kGoalEntryWidth, kGoalListY = kGoalColumnCentreY;
constexpr int32_t kTooltipFlagMenu = 1, kTooltipFlagGoals = 2;
// Spawn cell used when neither a spawn point nor a free floor tile can be found.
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
    // The clamp keeps the conversion defined, because turning a float outside the int range into
    // an int is undefined behaviour.
    return static_cast<int32_t>(std::clamp(value, -2.0e9f, 2.0e9f));
}

// Formats into a zeroed 101-byte buffer, so the result never exceeds one tooltip line; a null
// format gives an empty line.
std::string Bounded(const char* format, std::initializer_list<FormatArg> args) {
    char line[kTooltipLineLength + 1] = {};
    FormatText(line, sizeof line, format ? format : "", args);
    return line;
}

}  // namespace

// ---- Category maps and speed ----

// The clock's speed value: 1.5 at normal speed, 3.5 fast, 0 paused, times the tutorial's time factor.
float Level::GetSpeedValue() const {
    const float speed = day_.speedMode == kSpeedNormal ? kNormalSpeed
                        : day_.speedMode == kSpeedFast ? kFastSpeed
                                                       : 0.0f;
    return speed * GetTimeFactor();
}

// 1 while the tutorial's head step holds the clock.
int32_t Level::IsClockHeldByTutorial() const {
    // A missing tutorial never holds the clock.
    return advice_.tutorial && advice_.tutorial->IsBlockingTime() ? 1 : 0;
}

// 1 for the impulse categories.
int32_t Level::IsDemandCategory(int32_t category) {
    return GroupOfWish(category) == WishGroup::kImpulse ? 1 : 0;
}

// The goods category that a fitting category serves, -1 for none.
int32_t Level::GetServedGoodsCategory(int32_t category) {
    switch (category) {
        case kCategoryFittingRoom:
            return kCategoryClothes;
        case kCategoryShoeFitting:
            return kCategoryShoes;
        case kCategoryMirrorFitting:
            return kCategoryHats;
        default:
            return -1;
    }
}

int32_t Level::GetPlacedCountOfCategory(int32_t category) const {
    // A category outside the table, such as the -1 from GetServedGoodsCategory, counts 0. The
    // table is rebuilt every tick by ResetCounts and UpdateDevicesAndCount.
    if (category < 0 || category >= static_cast<int32_t>(categories_.placedCountsByCategory.size())) return 0;
    return categories_.placedCountsByCategory[static_cast<size_t>(category)];
}

// Unlike the placed counts, these leave out devices that report themselves unavailable.
int32_t Level::GetAvailableCountOfCategory(int32_t category) const {
    if (category < 0 || category >= static_cast<int32_t>(categories_.availableCountsByCategory.size()))
        return 0;
    return categories_.availableCountsByCategory[static_cast<size_t>(category)];
}

// Appends an entry to today's arrivals (the new day builds the list; tests append directly).
void Level::AppendArrival(std::unique_ptr<CustomerArrival> arrival) {
    // A null arrival is ignored. TakeArrival looks only at the front entry, so an entry appended
    // out of time order waits until every entry ahead of it is due.
    if (arrival) day_.todaysArrivals.push_back(std::move(arrival));
}

// ---- The tick ----

void Level::Update(uint32_t now, IDirect3DDevice8* device) {
    // Spotlights and tooltip requests are gathered afresh each tick, so only what this tick asks
    // for is drawn.
    advice_.spotlights.clear();
    // Review mode turns the sell button off again on every tick.
    if (g_reviewMode)
        if (HudButton* sell = GetHudButton(kSellButton)) sell->enabled = 0;
    ClearTooltipRequests();
    cash_.moneySnapshot = cash_.money;
    // Setting every timestamp to now makes the next step start from this moment, so time spent
    // under another screen is not fed into the simulation.
    if (g_game && g_game->GetScreenCount() != 0) LevelTickSteps::FreezeForScreens(*this, now);
    const float dt = day_.TickStep(now);
    advice_.tutorial->Update(dt);
    advice_.UpdateFocusPulse(dt);

    // Filled with the clock's advance for this tick; UpdateStreet uses it to grow the category
    // stats.
    float increment = 0.0f;
    const int32_t goalsChanged = LevelTickSteps::AdvanceClockAndGoals(*this, dt, &increment);
    LevelTickSteps::EaseFigures(*this, dt, goalsChanged);
    LevelTickSteps::UpdateStreet(*this, now, device, increment);
    LevelTickSteps::UpdateHudAndGuidance(*this, dt);
    // Stored last, so the next tick's step is measured from this tick's time.
    day_.lastUpdateTime = now;
}

// The goals against the day so far, then the clock forward by the tick (held by the tutorial, scaled by
// the speed) and the day's end and outcome timers. 1 when a goal changed; the clock's advance goes into
// `increment`.
int32_t LevelTickSteps::AdvanceClockAndGoals(Level& level, float dt, float* increment) {
    LevelDay& day = level.day_;
    LevelOutcome& outcome = level.outcome_;
    const float speed = level.GetSpeedValue();
    const float hold = level.IsClockHeldByTutorial() ? 0.0f : 1.0f;
    // The goal state is read before UpdateGoals so ApplyOutcomeChange can compare old against new.
    const int32_t metBefore = outcome.goalsMet;
    const int32_t failedBefore = static_cast<int32_t>(outcome.goalFailed);
    int32_t goalsChanged = level.UpdateGoals(dt);
    int32_t dayOverNow = 0;
    // The day counts as over only once the clock sits at the end, no customer is left and the shop
    // sign has faded shut. This check uses the clock before this tick's advance.
    if (day.clock >= day.dayEnd) {
        day.clock = day.dayEnd;
        dayOverNow = level.street_.customers.empty() && level.hud_.shopOpenFade <= 0.0f ? 1 : 0;
    }
    if (level.ApplyOutcomeChange(metBefore, failedBefore, dayOverNow)) goalsChanged = 1;
    *increment = kTimeRate * speed * hold * dt;
    day.clock += *increment;
    if (day.clock >= day.dayEnd) day.clock = day.dayEnd;
    level.CheckDayEnd();
    if (outcome.dayEndScreenAllowed) level.UpdateWinAndLoseTimers(dt);
    level.UpdateIdleTip(dt);
    level.UpdateTabNotice(dt);
    level.UpdateAnnouncementTimers(dt);
    return goalsChanged;
}

// The shown score, shop points and money ease toward their values; a tooltip whose figures moved is
// built again.
void LevelTickSteps::EaseFigures(Level& level, float dt, int32_t goalsChanged) {
    LevelCash& cash = level.cash_;
    level.EaseScore(dt);
    // Read before EaseShopPoints runs, so it reflects the step the easing had at the start of this
    // tick.
    const bool shopPointsMoving = std::fabs(cash.shopPointsStep) > kNegligible;
    const float shownBefore = level.EaseShopPoints(dt);
    level.ApplyShopClassChange(shownBefore, cash.shownShopPoints);
    // Clearing the lines makes UpdateBarTooltips build them again the next time the tooltip shows.
    if (shopPointsMoving) level.hud_.shopClassTooltipLines.clear();
    if (goalsChanged) {
        level.hud_.goalTooltipLines.clear();
        level.hud_.goalTooltipColours.clear();
    }
    level.EaseMoney(dt);
}

// What stands and moves on the street: arrivals, the category figures, the devices and tiles, the build
// menu, the customers, the hover and placement preview, and the effects.
void LevelTickSteps::UpdateStreet(Level& level, uint32_t now, IDirect3DDevice8* device, float increment) {
    TakeArrival(level);
    AdvanceCategoryStats(level, increment);
    ResetCounts(level);
    // This resets the shop value to 0 before adding device prices, so CountTiles must run after it
    // or the tile values would be wiped.
    UpdateDevicesAndCount(level, now, device);
    CountTiles(level);
    GatherCatalogBadges(level);
    for (const auto& root : level.hud_.buildMenuRoots) root->Update(now);
    // Runs after the devices update and before the customers move, so customers see this tick's
    // layout.
    RearrangeAfterChange(level);
    UpdateCustomers(level, now);
    level.RefreshHover();
    level.UpdatePlacementPreview();
    // The catalog fade comes from the first flashing node across all roots and is 0 when none
    // flashes.
    level.hud_.catalogOpenFade = 0.0f;
    for (const auto& root : level.hud_.buildMenuRoots)
        if (const BuildMenuNode* flashing = root->FindFlashing()) {
            level.hud_.catalogOpenFade = flashing->selectionFade_;
            break;
        }
    UpdateEffectList(level.fx_.secondEffects, now, device);
    UpdateEffectList(level.fx_.effects, now, device);
}

// The HUD's phases and tooltips, the shop sign, and the advisor with its hints.
void LevelTickSteps::UpdateHudAndGuidance(Level& level, float dt) {
    UpdateBlockingList(level, dt);
    UpdateSelectionPhases(level, dt);
    UpdateToolHighlights(level, dt);
    UpdateHudButtons(level, dt);
    UpdateDrawPhases(g_drawPhases, dt);
    UpdateBarTooltips(level, dt);
    UpdateHintSwitch(level, dt);
    UpdateShopOpenFade(level, dt);
    level.ScheduleHints(dt);
    level.UpdateAdvisorAnimation(dt);
    // Hints are generated only while they are switched on and the tutorial has no steps left.
    if (level.advice_.hintsOn && level.advice_.tutorial->GetStepCount() == 0) level.GenerateHints(dt);
}

float LevelDay::TickStep(uint32_t now) const {
    return StepsSince(now, lastUpdateTime);
}

void LevelTickSteps::FreezeForScreens(Level& level, uint32_t now) {
    level.day_.lastUpdateTime = now;
    for (const auto& customer : level.street_.customers) customer->lastUpdateTime_ = now;
    for (const auto& device : level.street_.placedObjects) device->lastUpdateTime_ = now;
    for (const auto& effect : level.fx_.effects) effect->lastUpdate_ = now;
    for (const auto& effect : level.fx_.secondEffects) effect->lastUpdate_ = now;
    for (const auto& root : level.hud_.buildMenuRoots) root->lastUpdateTime_ = now;
}

// Unlike Bounce, the pulse is clamped only while it moves outward, so a pulse already past an end
// and heading back is left alone.
void LevelAdvice::UpdateFocusPulse(float dt) {
    focusPulse += dt * focusPulseSpeed;
    if (focusPulse >= kFocusPulseTop && focusPulseSpeed > 0.0f) {
        focusPulse = kFocusPulseTop;
        focusPulseSpeed = -focusPulseSpeed;
    } else if (focusPulse <= kFocusPulseBottom && focusPulseSpeed < 0.0f) {
        focusPulse = kFocusPulseBottom;
        focusPulseSpeed = -focusPulseSpeed;
    }
    focusAngle += kTimeRate * dt;
    // One subtraction is enough because the angle grows by only 0.04 × dt per tick.
    if (focusAngle > kTwoPi) focusAngle -= kTwoPi;
}

// ---- Arrivals and counts ----

void LevelTickSteps::TakeArrival(Level& level) {
    // At most one customer arrives per tick, even when several arrivals are already due.
    if (level.day_.todaysArrivals.empty() || level.day_.todaysArrivals.front()->time > level.day_.clock)
        return;
    // Copied first because erasing the front entry below destroys the object it points to.
    const CustomerArrival arrival = *level.day_.todaysArrivals.front();
    const FloorTile* tile = level.RandomSpawnPoint();
    if (!tile) tile = level.RandomFreeFloorTile();
    const int32_t x = tile ? tile->x_ : kSpawnFallbackX;
    const int32_t y = tile ? tile->y_ : kSpawnFallbackY;
    auto customer = std::make_unique<Customer>(arrival.characterType, x, y);
    customer->SetWish(arrival.wishCategory);
    level.AppendCustomer(std::move(customer));
    level.day_.todaysArrivals.erase(level.day_.todaysArrivals.begin());
}

void LevelTickSteps::AdvanceCategoryStats(Level& level, float increment) {
    // A scenario step of 0 or less falls back to 120.
    const float step = level.scenario_.saturationStep_ > 0.0f ? level.scenario_.saturationStep_ : 120.0f;
    for (CategoryStat& stat : level.categories_.categoryStats) {
        if (!stat.active) continue;
        stat.value += increment;
        // The count starts at 1. For example, a value of 250 with step 120 gives floor(2.08) = 2,
        // so the count is 3.
        stat.count = ToCount(std::floor(stat.value / step)) + 1;
    }
}

void LevelTickSteps::ResetCounts(Level& level) {
    std::fill(level.categories_.placedCountsByCategory.begin(),
              level.categories_.placedCountsByCategory.end(), 0);
    std::fill(level.categories_.availableCountsByCategory.begin(),
              level.categories_.availableCountsByCategory.end(), 0);
    if (GetServices().gameData)
        for (int32_t i = 0; i < GetServices().gameData->GetObjectTypeCount(); ++i)
            GetServices().gameData->GetObjectType(i)->placedCount_ = 0;
    // Zeroed just before each customer's AnnounceToTarget call, so whatever those calls add starts
    // from zero on every tick.
    for (const auto& device : level.street_.placedObjects) device->approachingCount_ = 0;
    for (const auto& customer : level.street_.customers) customer->AnnounceToTarget();
}

void LevelTickSteps::UpdateDevicesAndCount(Level& level, uint32_t now, IDirect3DDevice8* /*device*/) {
    level.cash_.shopValue = 0;
    for (size_t i = 0; i < level.street_.placedObjects.size(); ++i) {
        PlacedObject& device = *level.street_.placedObjects[i];
        // The device's list index goes with the update call.
        device.Update(now, static_cast<int32_t>(i));
        ObjectType* type =
            GetServices().gameData ? GetServices().gameData->GetObjectType(device.typeId_) : nullptr;
        // A device whose type cannot be found adds neither value nor counts.
        if (!type) continue;
        level.cash_.shopValue += type->price_;
        ++type->placedCount_;
        const int32_t category = type->category_;
        if (category >= 0 && category < static_cast<int32_t>(level.categories_.placedCountsByCategory.size()))
            ++level.categories_.placedCountsByCategory[static_cast<size_t>(category)];
        if (!device.IsUnavailable() && category >= 0 &&
            category < static_cast<int32_t>(level.categories_.availableCountsByCategory.size()))
            ++level.categories_.availableCountsByCategory[static_cast<size_t>(category)];
    }
}

void LevelTickSteps::CountTiles(Level& level) {
    level.street_.freeFloorTiles = 0;
    for (const auto& tile : level.street_.tiles) {
        level.cash_.shopValue += tile->GetInstalledValue();
        // A floor tile is free only with no device on it, no device facing it and no entrance. The
        // facing ids are those set by the last rearrangement.
        if (tile->kind_ == kTileFloor && tile->deviceId_ < 0 && tile->frontDeviceIds_.empty() &&
            !tile->entrance_)
            ++level.street_.freeFloorTiles;
    }
}

void LevelTickSteps::GatherCatalogBadges(Level& level) {
    // Stays -1 when no root is open; with several open roots, the last open root's hovered key
    // wins.
    level.hud_.flaggedCatalogId = -1;
    level.ClearCatalogBadges();
    for (const auto& root : level.hud_.buildMenuRoots) {
        if (!root->opened_) continue;
        level.hud_.flaggedCatalogId = root->GetHoveredItemKey();
        for (int32_t i = 0; i < root->GetChildCount(); ++i) {
            const BuildMenuNode* child = root->GetChild(i);
            // Written as a negated comparison so that a NaN fade is skipped too.
            if (!child || !(child->groupFade_ > 0.0f)) continue;
            const CatalogNode* node =
                GetServices().gameData ? GetServices().gameData->FindCatalogNode(child->catalogId_) : nullptr;
            if (node) level.RaiseCatalogBadge(node->key_, child->groupFade_);
        }
    }
}

void LevelTickSteps::RearrangeAfterChange(Level& level) {
    if (!level.street_.objectsChanged) return;
    // The path maps are freed so no path worked out for the old layout survives the rearrangement.
    level.FreePathMaps();
    level.street_.objectsChanged = 0;
    // Tile links are cleared before the devices register again, so removed devices leave no ids
    // behind.
    for (const auto& tile : level.street_.tiles) {
        tile->frontDeviceIds_.clear();
        tile->ClearObjectIds();
    }
    for (const auto& device : level.street_.placedObjects) {
        device->RegisterOnFrontTiles();
        device->ArrangeQueue();
        device->UpdateCategoryStats();
    }
    for (const auto& customer : level.street_.customers) customer->LeaveObjectFootprint();
}

void LevelTickSteps::UpdateCustomers(Level& level, uint32_t now) {
    size_t i = 0;
    // An index loop is used because removal shifts the later customers down; the index is not
    // advanced after an erase.
    while (i < level.street_.customers.size()) {
        level.street_.customers[i]->Update(now);
        if (level.street_.customers[i]->removeMe_) {
            level.street_.customers.erase(level.street_.customers.begin() + static_cast<std::ptrdiff_t>(i));
            // The customer id map is dropped after each removal, since the positions it reflects
            // have changed.
            level.FreeCustomerIdMap();
        } else {
            ++i;
        }
    }
}

// ---- Selection, tools and the HUD ----

void LevelTickSteps::UpdateBlockingList(Level& level, float dt) {
    // Removes duplicate ids while keeping first-seen order.
    std::vector<int32_t> unique;
    for (int32_t id : level.tools_.blockingList)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    level.tools_.blockingList = std::move(unique);
    size_t count = 0;
    // The shown list is rebuilt only while the blocking list has entries. Once the list empties,
    // the tooltip fades out with its last contents, which are cleared only when the fade reaches
    // 0.
    if (!level.tools_.blockingList.empty()) {
        level.tools_.blockingListShown.clear();
        for (int32_t id : level.tools_.blockingList)
            if (id != level.tools_.selectedDevice) level.tools_.blockingListShown.push_back(id);
        count = level.tools_.blockingListShown.size();
    }
    if (count >= 1) {
        level.tools_.deviceTooltipFade = Rise(level.tools_.deviceTooltipFade, kTooltipFall * dt);
        return;
    }
    level.tools_.deviceTooltipFade -= kTooltipFall * dt;
    if (level.tools_.deviceTooltipFade < 0.0f) {
        level.tools_.deviceTooltipFade = 0.0f;
        level.tools_.blockingListShown.clear();
    }
}

void LevelTickSteps::UpdateSelectionPhases(Level& level, float dt) {
    const PlacedObject* selected = level.FindDevice(level.tools_.selectedDevice);
    const ObjectType* type = selected ? selected->GetType() : nullptr;
    if (type) {
        // Seats and flowers advance only phase A, and more slowly; every other type advances both
        // phases at 0.04 per step.
        if (type->category_ == kCategorySeat) {
            level.tools_.animationPhaseA += 0.02f * dt;
        } else if (type->category_ == kCategoryFlowers) {
            level.tools_.animationPhaseA += 0.007f * dt;
        } else {
            level.tools_.animationPhaseA += kTimeRate * dt;
            level.tools_.animationPhaseB += kTimeRate * dt;
        }
        if (level.tools_.animationPhaseA > 1.0f) level.tools_.animationPhaseA -= 1.0f;
        if (level.tools_.animationPhaseB >= 1.0f) level.tools_.animationPhaseB -= 1.0f;
    }
    const Customer* customer = level.FindCustomer(level.tools_.selectedCustomer);
    if (customer) {
        // Scaled by the customer's pace. For example, pace 2 and dt 1 move the phase 0.1, a full
        // cycle in 10 steps.
        level.tools_.selectedCustomerPhase += kSelectedCustomerWalkSpeed * customer->pace_ * dt;
        if (level.tools_.selectedCustomerPhase >= 1.0f) level.tools_.selectedCustomerPhase -= 1.0f;
    }
    // Panels refresh whenever an id is selected, even if the lookup above found nothing.
    if (level.tools_.selectedDevice >= 0 || level.tools_.selectedCustomer >= 0)
        level.RefreshSelectionPanels();
}

void LevelTickSteps::UpdateToolHighlights(Level& level, float dt) {
    level.advice_.highlightFloorObjects = level.advice_.highlightFloorCoverings =
        level.advice_.highlightWallObjects = 0;
    level.advice_.highlightWallCoverings = level.advice_.highlightDevices = 0;
    const ObjectType* floor =
        GetServices().gameData ? GetServices().gameData->GetObjectType(level.tools_.floorToolType) : nullptr;
    const ObjectType* wall =
        GetServices().gameData ? GetServices().gameData->GetObjectType(level.tools_.wallToolType) : nullptr;
    // A type whose covering flag is 0 lights the object highlight; any other value lights the
    // covering highlight.
    if (floor)
        (floor->floorCovering_ == 0 ? level.advice_.highlightFloorObjects
                                    : level.advice_.highlightFloorCoverings) = 1;
    if (wall)
        (wall->wallCovering_ == 0 ? level.advice_.highlightWallObjects
                                  : level.advice_.highlightWallCoverings) = 1;
    if (level.tools_.deviceToolType >= 0) level.advice_.highlightDevices = 1;
    if (!(level.advice_.highlightFloorObjects || level.advice_.highlightFloorCoverings ||
          level.advice_.highlightWallObjects || level.advice_.highlightWallCoverings ||
          level.advice_.highlightDevices)) {
        // With no tool active, the pulse restarts from 0 the next time a tool is chosen.
        level.advice_.highlightPulse = 0.0f;
        return;
    }
    Bounce(level.advice_.highlightPulse, level.advice_.highlightPulseSpeed, dt, 0.0f, kHighlightPulseTop);
}

void LevelTickSteps::UpdateHudButtons(Level& level, float dt) {
    for (int32_t i = 0; i < level.GetHudButtonCount(); ++i) {
        HudButton& button = *level.hud_.hudButtons[static_cast<size_t>(i)];
        // The two scroll buttons keep whatever hinted flag they already have.
        if (i != BuildMenuNode::kScrollBackButton && i != BuildMenuNode::kScrollOnButton)
            button.hinted = level.IsHudButtonHinted(i);
        if (!button.hinted) {
            // An unhinted play button glows with the idle tip's fade times its pulse. A positive
            // glow marks it hinted, so from the next tick it bounces like any other hinted button.
            button.glowAlpha =
                i == kPlayButton ? level.outcome_.idleTipFade * level.outcome_.idleTipPulse : 0.0f;
            if (button.glowAlpha > 0.0f) button.hinted = 1;
        } else {
            Bounce(button.glowAlpha, button.glowStep, dt, 0.0f, 1.0f);
        }
        if (!button.tooltipWanted) {
            button.tooltipTimer = 0.0f;
            button.tooltipAlpha = Fall(button.tooltipAlpha, kTooltipFall * dt);
        } else {
            // The delay is counted in clock-rate units. For example, a delay of 1 at dt 1 takes 25
            // steps before the tooltip starts rising.
            button.tooltipTimer += kTimeRate * dt;
            if (button.tooltipTimer < button.tooltipDelay) {
                button.tooltipAlpha = Fall(button.tooltipAlpha, kTooltipFall * dt);
            } else {
                button.tooltipX = static_cast<float>(level.tools_.mouseX);
                button.tooltipY = static_cast<float>(level.tools_.mouseY);
                // Once the delay has passed, the timer is held at it and the tooltip follows the
                // mouse.
                button.tooltipTimer = button.tooltipDelay;
                button.tooltipAlpha = Rise(button.tooltipAlpha, kTooltipRise * dt);
            }
        }
        // A request is made only while the tooltip is visible and has text; the menu button's
        // request carries the menu flag.
        if (button.tooltipAlpha > 0.0f && !button.tooltipLines.empty())
            level.AddTooltipRequest(&button.tooltipLines, 0, static_cast<int32_t>(button.tooltipX),
                                    static_cast<int32_t>(button.tooltipY), button.tooltipAlpha,
                                    kHudTooltipScale, 255, 255, 255, -1.0f,
                                    i == kMenuButton ? kTooltipFlagMenu : 0, -1, nullptr);
    }
}

void LevelTickSteps::UpdateBarTooltips(Level& level, float dt) {
    // At these rates a full tooltip fades out in 6.25 steps and fades in over 12.5 steps.
    level.hud_.shopClassTooltipAlpha = level.hud_.shopClassTooltipHover
                                           ? Rise(level.hud_.shopClassTooltipAlpha, kTooltipRise * dt)
                                           : Fall(level.hud_.shopClassTooltipAlpha, kTooltipFall * dt);
    level.hud_.goalTooltipAlpha = level.hud_.goalTooltipHover
                                      ? Rise(level.hud_.goalTooltipAlpha, kTooltipRise * dt)
                                      : Fall(level.hud_.goalTooltipAlpha, kTooltipFall * dt);
    // The shop-class tooltip has a single colour entry, used for its title.
    static const std::vector<uint32_t> kGoldList = {kGold};
    if (level.hud_.shopClassTooltipAlpha > 0.0f) {
        if (level.hud_.shopClassTooltipLines.empty()) BuildShopClassTooltip(level);
        level.AddTooltipRequest(&level.hud_.shopClassTooltipLines, 0, kShopClassBarX, kShopClassBarY,
                                level.hud_.shopClassTooltipAlpha, kHudTooltipScale, 255, 255, 255,
                                kBarTooltipTitleScale, 0, -1, &kGoldList);
    }
    if (level.hud_.goalTooltipAlpha > 0.0f) {
        if (level.hud_.goalTooltipLines.empty()) BuildGoalTooltip(level);
        // The goal tooltip is still built in free-play and review modes but is never requested
        // there.
        if (!g_freePlayMode && !g_reviewMode)
            level.AddTooltipRequest(
                &level.hud_.goalTooltipLines, 0, GetServices().clock.width - kGoalListRight, kGoalListY,
                level.hud_.goalTooltipAlpha, kHudTooltipScale, 255, 255, 255, kBarTooltipTitleScale,
                kTooltipFlagGoals, -1, &level.hud_.goalTooltipColours);
    }
}

void LevelTickSteps::BuildShopClassTooltip(Level& level) {
    int32_t percent = 100;
    // A target of 0 or less shows 100%. Otherwise the percentage is rounded up but capped at 99
    // until the target is reached: 99.5 of 100 rounds up to 100 and is then shown as 99, while 150
    // of 100 shows 100.
    if (level.cash_.shopPointsTarget > 0.0f) {
        percent = ToCount(std::ceil(level.cash_.shownShopPoints * 100.0f / level.cash_.shopPointsTarget));
        if (percent > 99) percent = 100;
        if (level.cash_.shownShopPoints < level.cash_.shopPointsTarget) percent = std::min(percent, 99);
    }
    level.hud_.shopClassTooltipLines.push_back(Bounded(GetServiceText(kTextShopClassPercent), {percent}));
    level.hud_.shopClassTooltipLines.emplace_back();
    const TextTable* texts = GetServices().texts;
    const std::vector<std::string>* body = texts ? texts->GetTextStrings(kTextShopClassBody) : nullptr;
    if (body)
        for (const std::string& line : *body)
            level.hud_.shopClassTooltipLines.push_back(line.substr(0, kTooltipLineLength));
    const float missing = level.GetShopPointsMissing();
    if (missing > 0.0f) {
        // The blank separator goes in only when body text came before the missing-points line.
        if (body && !body->empty()) level.hud_.shopClassTooltipLines.emplace_back();
        level.hud_.shopClassTooltipLines.push_back(
            Bounded(GetServiceText(kTextShopPointsMissing), {ToCount(missing)}));
    }
}

void LevelTickSteps::BuildGoalTooltip(Level& level) {
    // The colour list starts with gold for the title, and the summary builder is given the same
    // list for the lines it adds.
    level.hud_.goalTooltipColours.clear();
    const char* title = GetServiceText(kTextGoalListTitle);
    level.hud_.goalTooltipLines.push_back(std::string(title ? title : "").substr(0, kTooltipLineLength));
    level.hud_.goalTooltipColours.push_back(kGold);
    for (const std::string& line : level.BuildGoalSummaryLines(&level.hud_.goalTooltipColours))
        level.hud_.goalTooltipLines.push_back(line.substr(0, kTooltipLineLength));
}

void LevelTickSteps::UpdateHintSwitch(Level& level, float dt) {
    // Once the tutorial's steps are gone and its hint has faded, the step count resets. If hints
    // are off, they are enabled and a fade starts from 0.
    if (level.advice_.tutorialStepCount > 0 && level.advice_.tutorial->GetStepCount() == 0 &&
        level.advice_.tutorial->GetHintAlpha() <= 0.0f) {
        level.advice_.tutorialStepCount = 0;
        if (!level.advice_.hintsOn) {
            level.EnableHints(1);
            level.advice_.hintsSwitching = 1;
            level.advice_.hintsFade = 0.0f;
        }
    }
    // State 1 raises the fade by 0.1 per step and state 2 lowers it. At the end each calls
    // EnableHints and returns to 0; for example, 0 to 1 takes 10 steps at dt 1.
    if (level.advice_.hintsSwitching == 1) {
        level.advice_.hintsFade += kHintsFadeRate * dt;
        if (level.advice_.hintsFade >= 1.0f) {
            level.EnableHints(0);
            level.advice_.hintsFade = 1.0f;
            level.advice_.hintsSwitching = 0;
        }
    } else if (level.advice_.hintsSwitching == 2) {
        level.advice_.hintsFade -= kHintsFadeRate * dt;
        if (level.advice_.hintsFade <= 0.0f) {
            level.EnableHints(1);
            level.advice_.hintsFade = 0.0f;
            level.advice_.hintsSwitching = 0;
        }
    }
}

void LevelTickSteps::UpdateShopOpenFade(Level& level, float dt) {
    const float before = level.hud_.shopOpenFade;
    // The shop counts as closed at or before the clock's start and at the day's end.
    // AdvanceClockAndGoals waits for this fade to reach 0 before it ends the day.
    if (level.day_.clock <= 0.0f || level.day_.clock >= level.day_.dayEnd) {
        level.hud_.shopOpenFade -= kShopFadeRate * dt;
        if (level.hud_.shopOpenFade <= 0.0f) {
            level.hud_.shopOpenFade = 0.0f;
            // The close cue plays only on the tick the fade reaches 0, not on every tick it stays
            // there. At 0.04 per step a full fade takes 25 steps.
            if (before > 0.0f) {
                g_playerActed = 0;
                level.PlayCueAt(kCueShopClose, kShopSignCentre);
            }
        }
        return;
    }
    level.hud_.shopOpenFade += kShopFadeRate * dt;
    if (level.hud_.shopOpenFade >= 1.0f) {
        level.hud_.shopOpenFade = 1.0f;
        // Likewise, the open cue plays once, on the tick the fade first reaches 1.
        if (before < 1.0f) {
            g_playerActed = 0;
            level.PlayCueAt(kCueShopOpen, kShopSignCentre);
        }
    }
}
