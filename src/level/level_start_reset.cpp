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

void Level::ResetForStart(int32_t idleTipsOn, float idleTipDelay) {
    g_dayTakings = 0.0f;
    g_drawPhases = DrawPhases{};
    ResetOwnedEntities();
    ResetStateFields();
    state_ = kLevelRunning;
    idleTipsOn_ = idleTipsOn;
    idleTipDelay_ = idleTipDelay;
    if (GetServices().gameData)
        for (int32_t i = 0; i < GetServices().gameData->GetObjectTypeCount(); ++i)
            if (ObjectType* type = GetServices().gameData->GetObjectType(i)) type->placedCount_ = 0;
    advisor_.idleTimer = static_cast<float>(1.0 + RandomFloat(1.0f));
}

void Level::ResetOwnedEntities() {
    featuredCustomerName_.clear();
    priceLabelText_.clear();
    layoutPath_.clear();
    currentHint_.reset();
    hints_.clear();
    hintTextLines_.clear();
    goalTooltipLines_.clear();
    shopClassTooltipLines_.clear();
    goalTooltipColours_.clear();
    spotlights_.clear();
    hudButtons_.clear();
    catalogBadges_.clear();
    tooltipRequests_.clear();
    iconDraws_.clear();
    buildMenuRoots_.clear();
    effects_.clear();
    secondEffects_.clear();
    customers_.clear();
    placedObjects_.clear();
    shopClassTable_.clear();
    wallTiles_.clear();
    doorTiles_.clear();
    drawList_.clear();
    tiles_.clear();
    columns_ = rows_ = 0;
    FreePathMaps();
    FreeCustomerIdMap();
    FreeDeviceIdMap();
    deviceIdMap_ = IdMap{};
    customerIdMap_ = IdMap{};
    walkableSubCells_.clear();
    pathCells_.clear();
    pathGridWidth_ = pathGridHeight_ = 0;
    subCellOrder_.clear();
    blockingList_.clear();
    blockingListShown_.clear();
    unlockedCategories_.clear();
    shownHint_ = std::make_unique<AdvisorHint>();
    categoryStats_.assign(kCategoryCount, CategoryStat{});
    placedCountsByCategory_.assign(kCategoryCount, 0);
    availableCountsByCategory_.assign(kCategoryCount, 0);
    tutorial_->Clear();
}

void Level::ResetStateFields() {
    // Day counters and idle timers.
    freeFloorTiles_ = shopValue_ = 0;
    rotateHintTimer_ = kRotateHintInterval;
    rotationCount_ = salesCount_ = 0;
    dayIncome_ = winTimer_ = goalFailed_ = loseTimer_ = 0.0f;
    idleTipShowTimer_ = 0.0f;
    idleTipSeen_ = 0;
    idleTipFade_ = idleTipPulse_ = 0.0f;
    idleTipPulseSpeed_ = 0.08f;
    tabNoticePending_ = 1;
    tabNoticeDelay_ = 0.0f;
    catalogLocked_ = tutorialStepCount_ = 0;
    shopOpenFade_ = 0.0f;

    // Placement, shop class and the clock.
    moving_ = placedOnPress_ = 0;
    deviceTooltipFade_ = 0.0f;
    customerSpeedFactor_ = spendFactor_ = 1.0f;
    scoreTarget_ = 100.0f;
    highScoreTarget_ = 200.0f;
    highScoreCheckArmed_ = 1;
    clock_ = 0.0f;
    dayEnd_ = kStartDayEnd;
    dayIndex_ = 0;
    daysPerLevel_ = kStartDaysPerLevel;
    priceLabelAlpha_ = kPriceLabelDimAlpha;
    priceLabelValue_ = sellTool_ = customersServed_ = customersGaveUp_ = previewShown_ = 0;
    deviceToolTile_ = floorToolTile_ = wallToolTile_ = TilePos{};
    deviceToolTarget_ = floorToolTarget_ = wallToolTarget_ = 0;
    paintR_ = paintG_ = paintB_ = 1.0f;
    defaultR_ = defaultG_ = defaultB_ = 1.0f;
    floorToolRotation_ = wallToolSide_ = deviceToolRotation_ = 0;
    objectsChanged_ = 0;
    catalogOpenFade_ = 0.0f;

    // Grid geometry.
    gridOrigin_ = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    tileWidth_ = 58.0f;
    tileHeight_ = 36.0f;
    halfTileWidth_ = tileWidth_ / 2.0f;
    halfTileHeight_ = tileHeight_ / 2.0f;
    subCellWidth_ = tileWidth_ / static_cast<float>(g_subCellsPerTile);
    subCellHeight_ = tileHeight_ / static_cast<float>(g_subCellsPerTile);
    halfSubCellWidth_ = halfTileWidth_ / static_cast<float>(g_subCellsPerTile);
    halfSubCellHeight_ = halfTileHeight_ / static_cast<float>(g_subCellsPerTile);
    lastUpdateTime_ = 0;

    // Score, shop points and money.
    shownScore_ = score_ = scoreStep_ = scoreTimer_ = 0.0f;
    shopPointsTarget_ = 10000.0f;
    shownShopPoints_ = shopPoints_ = shopPointsStep_ = 0.0f;
    shownMoney_ = 0.0f;
    money_ = moneySnapshot_ = 1000.0f;
    moneyStep_ = 80.0f;

    // Tools, hover and selection.
    wallToolType_ = floorToolType_ = deviceToolType_ = -1;
    hoverCandidate_ = hoveredDevice_ = hoveredCustomer_ = -1;
    selectedCustomer_ = selectedDevice_ = hoverCustomerCandidate_ = -1;
    hoverFilter_ = previewDone_ = 0;
    for (D3DXVECTOR3& point : cursorPoints_)
        point = D3DXVECTOR3(static_cast<float>(mouseX_), static_cast<float>(mouseY_), 0.0f);
    speedMode_ = kSpeedPaused;

    // Advisor and hints.
    advisor_ = AdvisorBox{};
    hintTextScale_ = 1.0f;
    flaggedCatalogId_ = -1;
    hintsOn_ = 1;
    hintsFade_ = 0.0f;
    highlightFloorObjects_ = highlightWallObjects_ = highlightWallCoverings_ = 0;
    highlightFloorCoverings_ = highlightDevices_ = 0;
    highlightPulse_ = 0.0f;
    highlightPulseSpeed_ = 0.04f;
    focusCircleAlpha_ = 0.0f;
    focusCircleCentre_ = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    focusCircleRadius_ = 0.0f;
    for (float& timer : signTimers_) timer = 0.0f;
    dayEndScreenAllowed_ = 1;
    savedTools_ = SavedToolState{};
    featuredCustomerType_ = -1;
    goalsMet_ = 0;
    fireworkTimer_ = 0.0f;
    fireworkCount_ = 0;
    hint12Timer_ = 45.0f;
    for (int32_t& part : dailyCostParts_) part = 0;
}
