// The reset at the head of every start: a level object may still hold a previous run (a restart from a
// result screen), so everything it owns goes and its fields take the values of a new level again. The HUD
// panels, the street texture, the background, the advisor's pulse and angle, the hint switching, the
// selection phases and the mouse position carry over; the layout records, today's arrivals and the demand
// list stay until the start replaces them. The shared blink and wobbles of the drawing start afresh: their
// speeds are random draws, so phases left by an earlier level would shift every later draw of this one and
// a seed would no longer give the same day.
#include "base/services.h"
#include "base/utility.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/advisor_hint.h"
#include "level/catalog_badge.h"
#include "level/catalog_icon_draw.h"
#include "level/customer_arrival.h"
#include "level/draw_phases.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "level/tile_size.h"
#include "level/tooltip_request.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

namespace {

constexpr float kRotateHintInterval = 60.0f;
constexpr float kPriceLabelDimAlpha = 0.5f;
constexpr int32_t kStartDaysPerLevel = 7;
constexpr float kStartDayEnd = 600.0f;

}  // namespace

void LevelStartSteps::ResetForStart(Level& level, int32_t idleTipsOn, float idleTipDelay) {
    g_dayTakings = 0.0f;
    g_drawPhases = DrawPhases{};
    ResetOwnedEntities(level);
    ResetStateFields(level);
    level.state_ = kLevelRunning;
    level.outcome_.idleTipsOn = idleTipsOn;
    level.outcome_.idleTipDelay = idleTipDelay;
    if (GetServices().gameData)
        for (int32_t i = 0; i < GetServices().gameData->GetObjectTypeCount(); ++i)
            if (ObjectType* type = GetServices().gameData->GetObjectType(i)) type->placedCount_ = 0;
    level.advice_.advisor.idleTimer = static_cast<float>(1.0 + RandomFloat(1.0f));
}

void LevelStartSteps::ResetOwnedEntities(Level& level) {
    level.day_.featuredCustomerName.clear();
    level.tools_.priceLabelText.clear();
    level.street_.layoutPath.clear();
    level.advice_.currentHint.reset();
    level.advice_.hints.clear();
    level.advice_.hintTextLines.clear();
    level.hud_.goalTooltipLines.clear();
    level.hud_.shopClassTooltipLines.clear();
    level.hud_.goalTooltipColours.clear();
    level.advice_.spotlights.clear();
    level.hud_.hudButtons.clear();
    level.hud_.catalogBadges.clear();
    level.hud_.tooltipRequests.clear();
    level.hud_.iconDraws.clear();
    level.hud_.buildMenuRoots.clear();
    level.fx_.effects.clear();
    level.fx_.secondEffects.clear();
    level.street_.customers.clear();
    level.street_.placedObjects.clear();
    level.cash_.shopClassTable.clear();
    level.street_.wallTiles.clear();
    level.street_.doorTiles.clear();
    level.street_.drawList.clear();
    level.street_.tiles.clear();
    level.street_.columns = level.street_.rows = 0;
    level.FreePathMaps();
    level.FreeCustomerIdMap();
    level.FreeDeviceIdMap();
    level.street_.deviceIdMap = IdMap{};
    level.street_.customerIdMap = IdMap{};
    level.street_.walkableSubCells.clear();
    level.street_.pathCells.clear();
    level.street_.pathGridWidth = level.street_.pathGridHeight = 0;
    level.street_.subCellOrder.clear();
    level.tools_.blockingList.clear();
    level.tools_.blockingListShown.clear();
    level.categories_.unlockedCategories.clear();
    level.advice_.shownHint = std::make_unique<AdvisorHint>();
    level.categories_.categoryStats.assign(kCategoryCount, CategoryStat{});
    level.categories_.placedCountsByCategory.assign(kCategoryCount, 0);
    level.categories_.availableCountsByCategory.assign(kCategoryCount, 0);
    level.advice_.tutorial->Clear();
}

void LevelStartSteps::ResetStateFields(Level& level) {
    ResetCountersAndTimers(level);
    ResetPlacementAndClock(level);
    ResetGridGeometry(level);
    ResetScoreAndMoney(level);
    ResetToolsAndSelection(level);
    ResetAdviceAndGoals(level);
}

// Day counters and idle timers.
void LevelStartSteps::ResetCountersAndTimers(Level& level) {
    level.street_.freeFloorTiles = level.cash_.shopValue = 0;
    level.advice_.rotateHintTimer = kRotateHintInterval;
    level.tools_.rotationCount = level.day_.salesCount = 0;
    level.cash_.dayIncome = level.outcome_.winTimer = level.outcome_.goalFailed = level.outcome_.loseTimer =
        0.0f;
    level.outcome_.idleTipShowTimer = 0.0f;
    level.outcome_.idleTipSeen = 0;
    level.outcome_.idleTipFade = level.outcome_.idleTipPulse = 0.0f;
    level.outcome_.idleTipPulseSpeed = 0.08f;
    level.outcome_.tabNoticePending = 1;
    level.outcome_.tabNoticeDelay = 0.0f;
    level.hud_.catalogLocked = level.advice_.tutorialStepCount = 0;
    level.hud_.shopOpenFade = 0.0f;
}

// Placement, shop class and the clock.
void LevelStartSteps::ResetPlacementAndClock(Level& level) {
    level.tools_.moving = level.tools_.placedOnPress = 0;
    level.tools_.deviceTooltipFade = 0.0f;
    level.cash_.customerSpeedFactor = level.cash_.spendFactor = 1.0f;
    level.cash_.scoreTarget = 100.0f;
    level.cash_.highScoreTarget = 200.0f;
    level.cash_.highScoreCheckArmed = 1;
    level.day_.clock = 0.0f;
    level.day_.dayEnd = kStartDayEnd;
    level.day_.dayIndex = 0;
    level.day_.daysPerLevel = kStartDaysPerLevel;
    level.tools_.priceLabelAlpha = kPriceLabelDimAlpha;
    level.tools_.priceLabelValue = level.tools_.sellTool = level.day_.customersServed =
        level.day_.customersGaveUp = level.tools_.previewShown = 0;
    level.tools_.deviceToolTile = level.tools_.floorToolTile = level.tools_.wallToolTile = TilePos{};
    level.tools_.deviceToolTarget = level.tools_.floorToolTarget = level.tools_.wallToolTarget = 0;
    level.tools_.paintR = level.tools_.paintG = level.tools_.paintB = 1.0f;
    level.tools_.defaultR = level.tools_.defaultG = level.tools_.defaultB = 1.0f;
    level.tools_.floorToolRotation = level.tools_.wallToolSide = level.tools_.deviceToolRotation = 0;
    level.street_.objectsChanged = 0;
    level.hud_.catalogOpenFade = 0.0f;
}

// The grid's geometry.
void LevelStartSteps::ResetGridGeometry(Level& level) {
    level.street_.gridOrigin = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    level.street_.tileWidth = kTileWidth;
    level.street_.tileHeight = kTileHeight;
    level.street_.DeriveCellSizes();
    level.day_.lastUpdateTime = 0;
}

// Score, shop points and money.
void LevelStartSteps::ResetScoreAndMoney(Level& level) {
    level.cash_.shownScore = level.cash_.score = level.cash_.scoreStep = level.cash_.scoreTimer = 0.0f;
    level.cash_.shopPointsTarget = LevelCash::kFirstShopPointsTarget;
    level.cash_.shownShopPoints = level.cash_.shopPoints = level.cash_.shopPointsStep = 0.0f;
    level.cash_.shownMoney = 0.0f;
    level.cash_.money = level.cash_.moneySnapshot = LevelCash::kFirstMoney;
    level.cash_.moneyStep = LevelCash::kFirstMoneyStep;
}

// Tools, hover and selection.
void LevelStartSteps::ResetToolsAndSelection(Level& level) {
    level.tools_.wallToolType = level.tools_.floorToolType = level.tools_.deviceToolType = -1;
    level.tools_.hoverCandidate = level.tools_.hoveredDevice = level.tools_.hoveredCustomer = -1;
    level.tools_.selectedCustomer = level.tools_.selectedDevice = level.tools_.hoverCustomerCandidate = -1;
    level.tools_.hoverFilter = level.tools_.previewDone = 0;
    for (D3DXVECTOR3& point : level.tools_.cursorPoints) point = level.tools_.MousePoint();
    level.day_.speedMode = kSpeedPaused;
}

// The advisor and hints, the highlights, the goals' signs and fireworks, and what else a level leaves behind
// (saved tools, the featured customer, the daily costs).
void LevelStartSteps::ResetAdviceAndGoals(Level& level) {
    level.advice_.advisor = AdvisorBox{};
    level.advice_.hintTextScale = 1.0f;
    level.hud_.flaggedCatalogId = -1;
    level.advice_.hintsOn = 1;
    level.advice_.hintsFade = 0.0f;
    level.advice_.highlightFloorObjects = level.advice_.highlightWallObjects =
        level.advice_.highlightWallCoverings = 0;
    level.advice_.highlightFloorCoverings = level.advice_.highlightDevices = 0;
    level.advice_.highlightPulse = 0.0f;
    level.advice_.highlightPulseSpeed = 0.04f;
    level.advice_.focusCircleAlpha = 0.0f;
    level.advice_.focusCircleCentre = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    level.advice_.focusCircleRadius = 0.0f;
    for (float& timer : level.outcome_.signTimers) timer = 0.0f;
    level.outcome_.dayEndScreenAllowed = 1;
    level.tools_.savedTools = SavedToolState{};
    level.day_.featuredCustomerType = -1;
    level.outcome_.goalsMet = 0;
    level.outcome_.fireworkTimer = 0.0f;
    level.outcome_.fireworkCount = 0;
    level.advice_.hint12Timer = 45.0f;
    for (int32_t& part : level.cash_.dailyCostParts) part = 0;
}
