// Starting levels: every generated level, the HUD, the money of tutorial and later levels, review and free
// play, restarts, the path grid, stored objects on refused spots, the demand list and the shop classes.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "game/formatting.h"
#include "game/screen_factory.h"
#include "game/stored_sprite_ids.h"
#include "level/draw_phases.h"
#include "level/effect.h"
#include "level/level_start_support.h"
#include "level/level_test_access.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/tutorial_queue.h"

namespace {

// Shop points the street holds: every object's own and every installed covering's.
float StreetShopPoints(Level& level, const GameData& data) {
    // Adds each placed device's own points, walking every id from MinDeviceId to MaxDeviceId and
    // skipping ids FindDevice does not resolve, then the points of each tile's floor covering and
    // of each wall slot's covering.
    float points = 0.0f;
    for (int32_t id = level.MinDeviceId(); id <= level.MaxDeviceId(); ++id)
        if (const PlacedObject* placed = level.FindDevice(id)) points += placed->GetShopPointsAdded();
    // A covering type id that GetObjectType does not resolve adds nothing, so tiles and slots
    // without a covering leave the sum unchanged.
    const auto coveringPoints = [&](int32_t type) {
        const ObjectType* t = data.GetObjectType(type);
        return t ? static_cast<float>(t->shopPoints_) : 0.0f;
    };
    for (int32_t x = 0; x < level.GetColumns(); ++x)
        for (int32_t y = 0; y < level.GetRows(); ++y) {
            // Every in-range tile is taken to exist: the pointer is used without a check.
            const FloorTile* tile = level.TileAt(x, y);
            points += coveringPoints(tile->floorCovering_.typeId);
            for (const auto& slot : tile->wallSlots_) points += coveringPoints(slot->coveringType);
        }
    return points;
}

// Starts the same level object once per campaign level and then once per free play shop, so each
// start must also clear whatever the previous level left behind.
TEST_F(LevelStartTest, EveryGeneratedLevelStartsWithItsStreetStoredObjectsAndBriefing) {
    // `which` names the failing level in the trace, and `briefing` is the screen id expected on
    // top of the game's screen stack.
    const auto check = [&](const std::string& which, int32_t briefing) {
        SCOPED_TRACE(which);
        EXPECT_EQ(level_->GetState(), kLevelRunning);
        ASSERT_GT(level_->GetColumns() * level_->GetRows(), 0);
        EXPECT_EQ(level_->GetTileCount(), level_->GetColumns() * level_->GetRows());
        int32_t doorPairs = 0;
        // doorAnchor_ is added up as a count, so at least one door tile must carry an anchor.
        for (const FloorTile* door : level_->GetDoorTiles()) doorPairs += door->doorAnchor_;
        EXPECT_GE(doorPairs, 1);
        // No stored object of a generated level may be refused: the placed devices must match the
        // layout records' floor objects, devices and wall objects one for one.
        EXPECT_EQ(level_->GetDeviceCount(), StoredObjectCount());
        for (int32_t id = level_->MinDeviceId(); id <= level_->MaxDeviceId(); ++id)
            if (const PlacedObject* placed = level_->FindDevice(id)) {
                EXPECT_EQ(placed->built_, 1) << "type " << placed->typeId_;
                EXPECT_EQ(placed->GetShopPointsAdded(),
                          static_cast<float>(data_.GetObjectType(placed->typeId_)->shopPoints_));
            }
        // The level's points must equal the recount of devices and coverings, with the shown value
        // already caught up and no animation pending.
        EXPECT_FLOAT_EQ(level_->GetShopPoints(), StreetShopPoints(*level_, data_));
        EXPECT_FLOAT_EQ(level_->GetShownShopPoints(), level_->GetShopPoints());
        EXPECT_FLOAT_EQ(level_->GetShopPointsTarget(), level_->GetScenario()->shopPointsTarget_);
        EXPECT_EQ(level_->GetHudButtonCount(), 9);
        EXPECT_EQ(level_->GetEffectCount(), 0) << "the texts of the stored objects' charges are gone";
        // 25 entries; ShopClassBandsDoubleTheirThresholds checks that they run from {4, 4} down to
        // {0, 0}.
        EXPECT_EQ(level_->GetSubCellOrderCount(), 25);
        EXPECT_EQ(level_->GetTodaysArrivals().size(), level_->GetScenario()->arrivals_.size());
        EXPECT_EQ(TopScreen(), briefing);
        EXPECT_EQ(g_levelLoading, 0);
    };
    // A campaign level is chosen by levelCounter_, and g_currentLevel must follow it.
    for (size_t i = 0; i < mkdata::CampaignLevels().size(); ++i) {
        player_->levelCounter_ = static_cast<int32_t>(i);
        level_->Start();
        check("campaign " + std::to_string(i), kScreenStartLevel);
        EXPECT_EQ(g_currentLevel, static_cast<int32_t>(i));
    }
    // In free play the shop is chosen by freePlaySlot_ instead, and the briefing is another
    // screen.
    g_freePlayMode = 1;
    for (size_t i = 0; i < mkdata::FreePlayShops().size(); ++i) {
        player_->freePlaySlot_ = static_cast<int32_t>(i);
        level_->Start();
        check("free play " + std::to_string(i), kScreenStartFreePlay);
    }
}

// Checks the geometry, enabled flag, sprite ids and tooltip of each HUD button against a table in
// button-index order.
TEST_F(LevelStartTest, TheNineHudButtons) {
    struct Row {
        float x, y, width, height;
        int32_t enabled;
        int32_t* hover;
        int32_t* pressed;
        int32_t* disabled;
        int32_t tooltip;  // -1 none
    };
    // Tooltip ids 49 to 54 and 67 are the text lists the fixture loads as "tip <id>" plus "second
    // line"; -1 marks the two scroll buttons, which have none.
    const Row rows[] = {
        {13, 379, 56, 56, 0, &GetServices().sprites.menuDiscard01H, nullptr, &GetServices().sprites.menuDiscard01E, 49},
        {14, 444, 62, 62, 0, &GetServices().sprites.menuRotate01H, nullptr, &GetServices().sprites.menuRotate01E, 50},
        {14, 518, 68, 68, 1, &GetServices().sprites.menuHammer01H, nullptr, &GetServices().sprites.menuHammer01E, 51},
        {624, 447, 28, 30, 1, &GetServices().sprites.menuPause01H, &GetServices().sprites.menuPause01P, nullptr, 52},
        {650, 439, 44, 46, 1, &GetServices().sprites.menuPlay01H, &GetServices().sprites.menuPlay01P, nullptr, 53},
        {692, 447, 28, 30, 1, &GetServices().sprites.menuFastplay01H, &GetServices().sprites.menuFastplay01P, nullptr, 54},
        {96, 514, 20, 56, 1, &GetServices().sprites.menuPrev01H, nullptr, &GetServices().sprites.menuPrev01E, -1},
        {596, 514, 20, 56, 1, &GetServices().sprites.menuNext01H, nullptr, &GetServices().sprites.menuNext01E, -1},
        {733, 12, 56, 56, 1, &GetServices().sprites.menuExit01H, nullptr, &GetServices().sprites.menuExit01E, 67},
    };
    // Give every stored texture id a value of its own; put them back afterwards.
    struct Restore {
        // Each entry holds a sprite id's address and its old value; the destructor writes the
        // values back even when an ASSERT leaves the test early.
        std::vector<std::pair<int32_t*, int32_t>> ids;
        ~Restore() {
            for (const auto& [id, value] : ids) *id = value;
        }
    } saved;
    // Distinct values make a button wired to the wrong sprite fail. Each row has a hover id plus
    // one pressed or disabled id, so 18 ids get 500 to 517.
    int32_t next = 500;
    for (const Row& row : rows)
        for (int32_t* id : {row.hover, row.pressed, row.disabled})
            if (id) saved.ids.emplace_back(id, *id), *id = next++;
    // Start is expected to pick up this texture's index as the level background, checked at the
    // end.
    const int32_t background =
        World().textures.AddTexture("BackgroundTexture01", 0, -1, nullptr, 0, 800, 600, nullptr, 0, 0, 0, 0);
    player_->levelCounter_ = 3;
    level_->Start();
    ASSERT_EQ(level_->GetHudButtonCount(), 9);
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        const HudButton& button = *level_->GetHudButton(i);
        EXPECT_EQ(button.x, row.x);
        EXPECT_EQ(button.y, row.y);
        EXPECT_EQ(button.width, row.width);
        EXPECT_EQ(button.height, row.height);
        // The build menu sets the scroll buttons by the leaves of its open tab.
        if (i != 6 && i != 7) {
            EXPECT_EQ(button.enabled, row.enabled);
        }
        // No button has a normal texture; only hover, pressed and disabled are set.
        EXPECT_EQ(button.normalTexture, -1);
        EXPECT_EQ(button.hoverTexture, *row.hover);
        EXPECT_EQ(button.pressedTexture, row.pressed ? *row.pressed : -1);
        EXPECT_EQ(button.disabledTexture, row.disabled ? *row.disabled : -1);
        // A button without a tooltip has no lines and a zero delay; one with a tooltip has both
        // lines of its text list and a delay of 0.5.
        if (row.tooltip < 0) {
            EXPECT_TRUE(button.tooltipLines.empty());
            EXPECT_EQ(button.tooltipDelay, 0.0f);
        } else {
            EXPECT_EQ(button.tooltipLines,
                      (std::vector<std::string>{"tip " + std::to_string(row.tooltip), "second line"}));
            EXPECT_EQ(button.tooltipDelay, 0.5f);
        }
    }
    ASSERT_FALSE(level_->BuildMenuRoots().empty());
    EXPECT_EQ(level_->GetHudButton(6)->enabled, 0) << "the open tab shows its first leaves";
    // The next button is enabled only when the first root has more than 18 children, for example
    // 20 children enable it and 18 do not.
    EXPECT_EQ(level_->GetHudButton(7)->enabled, level_->BuildMenuRoots()[0]->GetChildCount() > 18 ? 1 : 0);
    EXPECT_EQ(level_->GetBackgroundTexture(), background);
}

TEST_F(LevelStartTest, TutorialLevelsStartWithTheExactMoneyAndLaterOnesWithAKeptBonus) {
    AnswerRandom(32767);  // every draw at its top
    player_->levelCounter_ = 1;
    level_->Start();
    // On level 1 the money is exactly the scenario's start money, even though every draw is at its
    // top.
    const float tutorialMoney = static_cast<float>(level_->GetScenario()->startMoney_);
    EXPECT_EQ(level_->GetMoney(), tutorialMoney);
    EXPECT_EQ(level_->GetShownMoney(), tutorialMoney);
    EXPECT_EQ(level_->IsIdleTipsOn(), 0);
    EXPECT_EQ(level_->GetIdleTipDelay(), 0.0f);
    EXPECT_LT(g_startMoneyBonus, 0.0f) << "no bonus drawn on a tutorial level";

    player_->levelCounter_ = 3;
    level_->Start();
    const float startMoney = static_cast<float>(level_->GetScenario()->startMoney_);
    // The bonus is at most a tenth of the start money, rounded up: with start money 1234 the
    // ceiling is ceil(123.4) = 124, and the top draw gives all of it.
    const float ceiling = std::ceil(startMoney / 10.0f);
    const float bonus = level_->GetMoney() - startMoney;
    EXPECT_EQ(bonus, std::ceil(startMoney * 0.1f)) << "the top draw gives the whole tenth";
    EXPECT_GE(bonus, 0.0f);
    EXPECT_LE(bonus, ceiling);
    EXPECT_EQ(level_->IsIdleTipsOn(), 1);
    EXPECT_EQ(level_->GetIdleTipDelay(), 30.0f);

    // The draws now answer 0, but g_startMoneyBonus still holds the bonus of the previous start,
    // so the restart must reuse it rather than draw again.
    AnswerRandom(0);
    level_->Start();
    EXPECT_EQ(level_->GetMoney(), startMoney + bonus) << "a restart keeps the bonus";

    // A negative g_startMoneyBonus makes Start draw afresh; with every draw at 0 the bonus is 0.
    g_startMoneyBonus = -1.0f;  // the map's play button
    level_->Start();
    EXPECT_EQ(level_->GetMoney(), startMoney) << "the lowest draw gives no bonus";
}

// Saves the shop of level 3, then starts a review of it while the player's levelCounter_ points
// elsewhere.
TEST_F(LevelStartTest, AReviewShowsNoMoneyAndRunsAtNormalSpeed) {
    player_->levelCounter_ = 3;
    level_->Start();
    const int32_t devices = level_->GetDeviceCount();
    // A return value of 0 is taken as a successful save.
    ASSERT_EQ(level_->SaveCampaignShop(), 0);

    g_reviewMode = 1;
    player_->reviewLevel_ = 3;
    // levelCounter_ 5 shows that a review follows reviewLevel_, not the player's progress.
    player_->levelCounter_ = 5;
    level_->Start();
    EXPECT_EQ(g_currentLevel, 3);
    EXPECT_EQ(level_->GetDeviceCount(), devices) << "the saved shop";
    EXPECT_EQ(level_->GetMoney(), 0.0f);
    EXPECT_EQ(level_->GetShownMoney(), 0.0f);
    EXPECT_EQ(level_->GetSpeedMode(), kSpeedNormal);
    EXPECT_EQ(level_->IsIdleTipsOn(), 0);
    EXPECT_EQ(TopScreen(), kScreenStartViewLevel);
    // A review runs no tutorial steps.
    EXPECT_EQ(level_->GetTutorial().GetStepCount(), 0);
}

// The free play save lives in the saves folder under the player's name and slot, here "ann" and 0.
TEST_F(LevelStartTest, FreePlayContinuesTheSavedShopUnlessRestartedFromTheBaseLayout) {
    g_freePlayMode = 1;
    player_->freePlaySlot_ = 0;
    const std::string save = "saves/ann_free_0.qvn";
    ASSERT_FALSE(Exists(save));
    level_->Start();
    EXPECT_TRUE(Exists(save)) << "the base layout becomes the player's shop";
    const int32_t base = level_->GetDeviceCount();
    EXPECT_EQ(level_->GetMoney(), static_cast<float>(level_->GetScenario()->startMoney_));
    EXPECT_EQ(level_->IsIdleTipsOn(), 1);
    EXPECT_EQ(TopScreen(), kScreenStartFreePlay);

    // Finds the first tile in column-then-row order whose deviceId_ is not -1; both loop
    // conditions stop as soon as one is found.
    int32_t sold = -1;
    for (int32_t x = 0; x < level_->GetColumns() && sold < 0; ++x)
        for (int32_t y = 0; y < level_->GetRows() && sold < 0; ++y) sold = level_->TileAt(x, y)->deviceId_;
    ASSERT_GE(sold, 0);
    // A positive result from RemoveDevice is taken as the device being sold.
    ASSERT_GT(level_->RemoveDevice(sold, false, nullptr), 0);
    ASSERT_EQ(level_->SaveFreePlayShop(), 0);
    level_->Start();
    EXPECT_EQ(level_->GetDeviceCount(), base - 1) << "the saved shop";

    // The restart flag makes Start load the base layout and clear the flag, and that fresh shop
    // replaces the save, so the next plain start loads the base count again.
    g_freePlayRestart = 1;
    level_->Start();
    EXPECT_EQ(level_->GetDeviceCount(), base) << "the base layout";
    EXPECT_EQ(g_freePlayRestart, 0);
    level_->Start();
    EXPECT_EQ(level_->GetDeviceCount(), base) << "the fresh shop was saved over the old one";
}

// Changes every piece of run state it can reach after a first start, then starts again and expects
// each to be back at its start value.
TEST_F(LevelStartTest, ARestartLeavesNothingOfTheFirstRun) {
    player_->levelCounter_ = 3;
    level_->Start();
    const int32_t devices = level_->GetDeviceCount();
    const float money = level_->GetMoney();
    for (int32_t id = level_->MinDeviceId(); id <= level_->MaxDeviceId(); ++id)
        if (PlacedObject* placed = level_->FindDevice(id)) placed->hinted_ = 1;
    level_->AppendCustomer(std::make_unique<Customer>());
    level_->AddEffect(new Effect(1.0f, 2.0f, 0.0f, 10.0f, false));
    level_->AddSecondEffect(new Effect(1.0f, 2.0f, 0.0f, 10.0f, false));
    level_->AddHudButton();
    level_->SetSelectedDevice(level_->MinDeviceId());
    // LevelTestAccess reaches the clock, which has no public setter.
    LevelTestAccess(*level_).SetClock(300.0f);
    // Money spent during the run must not survive: the restart gives back the first start's money,
    // bonus included.
    level_->SpendMoney(50.0f, 0.0f, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0, 0, 0);
    level_->AddScore(70.0f);
    level_->SelectDeviceTool(level_->FindDevice(level_->MinDeviceId())->typeId_);
    g_drawPhases = DrawPhases{0.5f, 1, {0.9f, 0.1f}, {0.07f, -0.06f}};  // the wobbles' speeds were drawn
    // Each start pushes exactly one briefing screen, so the count after the restart is this one
    // plus one.
    const int32_t screens = game_->GetScreenCount();

    level_->Start();
    EXPECT_EQ(level_->GetDeviceCount(), devices);
    for (int32_t id = level_->MinDeviceId(); id <= level_->MaxDeviceId(); ++id)
        if (const PlacedObject* placed = level_->FindDevice(id)) {
            EXPECT_EQ(placed->hinted_, 0);
        }
    EXPECT_EQ(level_->GetCustomerCount(), 0);
    EXPECT_EQ(level_->GetEffectCount(), 0);
    EXPECT_EQ(level_->GetHudButtonCount(), 9);
    EXPECT_EQ(level_->GetHintCount(), 0);
    EXPECT_EQ(level_->GetSelectedDeviceId(), -1);
    EXPECT_EQ(level_->GetDeviceToolType(), -1);
    EXPECT_EQ(level_->GetClock(), 0.0f);
    EXPECT_EQ(level_->GetScore(), 0.0f);
    EXPECT_EQ(level_->GetMoney(), money);
    EXPECT_EQ(level_->GetShopPoints(), StreetShopPoints(*level_, data_)) << "no points counted twice";
    EXPECT_EQ(level_->GetDaysPerLevel(), 7);
    EXPECT_EQ(game_->GetScreenCount(), screens + 1) << "one briefing per start";
    // A default-built DrawPhases is the reference for the shared draw phases after the restart.
    const DrawPhases fresh;
    EXPECT_EQ(
        std::make_tuple(g_drawPhases.blinkPhase, g_drawPhases.blinkOn, g_drawPhases.wobble[0],
                        g_drawPhases.wobble[1], g_drawPhases.wobbleSpeed[0], g_drawPhases.wobbleSpeed[1]),
        std::make_tuple(fresh.blinkPhase, fresh.blinkOn, fresh.wobble[0], fresh.wobble[1],
                        fresh.wobbleSpeed[0], fresh.wobbleSpeed[1]))
        << "the shared wobbles start afresh, so the first run's draws do not shift this one's";
}

// A 3 by 2 street gives a 4 by 3 path grid. Each tile's u_ and v_ name its path cell,
// PathCellToTile maps that cell back, and a kTileNone tile maps to the default TilePos.
TEST_F(LevelStartTest, APathGridCellPerTileAndDoorsOpenOnTheirMiddles) {
    ShopLayout layout = FloorStreet(3, 2);
    RecordAt(layout, 1, 1).kind = kTileDoor;
    RecordAt(layout, 0, 0).kind = kTileNone;
    StartOwnLevel(layout, LevelScenario());
    const int32_t w = level_->GetPathGridWidth(), h = level_->GetPathGridHeight();
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 2; ++y) {
            const FloorTile* tile = level_->TileAt(x, y);
            const TilePos expected = tile->kind_ == kTileNone ? TilePos{} : TilePos{x, y};
            EXPECT_EQ(level_->PathCellToTile(tile->u_, tile->v_), expected) << x << "," << y;
        }
    // The walkable map is one row-major array n sub-cells per tile wide and high: sub-cell (i, j)
    // of the tile at path cell (u, v) lies at (i + u*n) + (j + v*n) * (w*n).
    const int32_t n = g_subCellsPerTile;
    const auto blocked = [&](int32_t x, int32_t y, int32_t i, int32_t j) {
        const FloorTile* tile = level_->TileAt(x, y);
        return level_->GetWalkableSubCellMap()[(i + tile->u_ * n) + (j + tile->v_ * n) * (w * n)];
    };
    struct Cell {
        int32_t i, j;
        uint8_t blocked;
    };
    // Sub-cells of the door tile at (1, 1), with 1 marking a blocked sub-cell and 0 a walkable
    // one.
    for (const Cell& c : {Cell{0, 2, 0}, Cell{2, 0, 0}, Cell{0, 0, 1}, Cell{0, 1, 1}, Cell{3, 0, 1},
                          Cell{1, 1, 0}, Cell{4, 4, 0}})
        EXPECT_EQ(blocked(1, 1, c.i, c.j), c.blocked) << "door sub-cell " << c.i << "," << c.j;
    // A plain floor tile is fully walkable, while a tile without a kind is blocked.
    EXPECT_EQ(blocked(2, 0, 0, 0), 0) << "shop floor";
    EXPECT_EQ(blocked(0, 0, 2, 2), 1) << "no tile";
}

TEST_F(LevelStartTest, StoredObjectsStandOnlyWherePlacementAllowsAndCoveringsKeepTheirPoints) {
    // A 1 by 1 device with shop points, so its points show in the level's total and its one tile
    // decides where it may stand.
    const int32_t device = FindType([](const ObjectType& t) {
        return !t.IsDecoration() && !t.IsFloorItem() && t.width_ == 1 && t.depth_ == 1 &&
               t.serviceSlots_ >= 0 && t.shopPoints_ > 0;
    });
    const int32_t covering =
        FindType([](const ObjectType& t) { return t.floorCovering_ != 0 && t.shopPoints_ > 0; });
    ASSERT_GE(device, 0);
    ASSERT_GE(covering, 0);
    ShopLayout layout = FloorStreet(4, 6);
    RecordAt(layout, 1, 3).deviceType = device;  // fits, its front tile (2, 4) on the floor
    RecordAt(layout, 3, 2).kind = kTileNone;
    RecordAt(layout, 3, 2).deviceType = device;                      // no floor under it
    RecordAt(layout, 0, 5).deviceType = device;                      // its front tile lies off the street
    // One past the last catalogue index, so no type has this id.
    RecordAt(layout, 2, 2).deviceType = data_.GetObjectTypeCount();  // no such type
    RecordAt(layout, 2, 1).floorCovering.typeId = covering;
    LevelScenario scenario;
    StartOwnLevel(layout, scenario);

    // Of the four device records only the one at (1, 3) is placed; the others are dropped without
    // failing the start.
    ASSERT_EQ(level_->GetDeviceCount(), 1);
    const PlacedObject* placed = level_->FindDevice(level_->TileAt(1, 3)->deviceId_);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->built_, 1);
    EXPECT_EQ(level_->TileAt(3, 2)->deviceId_, -1);
    EXPECT_EQ(level_->TileAt(0, 5)->deviceId_, -1);
    // Only the placed device and the covering count; refused records add no points.
    EXPECT_EQ(level_->GetShopPoints(), static_cast<float>(data_.GetObjectType(device)->shopPoints_ +
                                                          data_.GetObjectType(covering)->shopPoints_));
    // The default scenario's start money stays untouched by the stored shop.
    EXPECT_EQ(level_->GetMoney(), static_cast<float>(scenario.startMoney_))
        << "what the stored shop cost is not charged";
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 6; ++y)
            EXPECT_EQ(level_->TileAt(x, y)->placementHighlight_, 0) << "no preview left";
}

TEST_F(LevelStartTest, TheDemandListPutsTheHeavierCategoriesFirstAndKeepsIndexOrderOtherwise) {
    LevelScenario scenario;
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        CategoryWeight weight;
        weight.category_ = c;
        // Categories 9 and 15 weigh twice as much as every other category.
        weight.weight_ = (c == 9 || c == 15) ? 2.0f : 1.0f;
        scenario.categoryWeights_.push_back(weight);
    }
    // Every catalogue type is made available, so no category stays locked for lack of types.
    scenario.objectAvailability_.assign(static_cast<size_t>(data_.GetObjectTypeCount()), 1);
    StartOwnLevel(FloorStreet(2, 2), scenario);
    ASSERT_EQ(level_->IsCategoryUnlocked(9), 1);
    ASSERT_EQ(level_->IsCategoryUnlocked(15), 1);

    const auto& demand = level_->GetCategoryDemand();
    ASSERT_GE(demand.size(), 3u);
    EXPECT_EQ(demand[0]->category, 9);
    EXPECT_EQ(demand[1]->category, 15);
    EXPECT_EQ(demand[0]->weight, 2.0f);
    // From the third entry on, all weights are 1 and categories ascend, so equal weights keep
    // index order.
    for (size_t i = 2; i < demand.size(); ++i) {
        EXPECT_EQ(demand[i]->weight, 1.0f);
        if (i > 2) {
            EXPECT_LT(demand[i - 1]->category, demand[i]->category) << "index order";
        }
    }
    for (const auto& entry : demand) {
        // Categories 2, 3, 10 and 12 never enter the demand list.
        for (int32_t never : {2, 3, 10, 12}) EXPECT_NE(entry->category, never);
        EXPECT_EQ(IsFootprintCategory(entry->category), 1);
        // Checkout category 3 is stored as -1; both sides map -1 back to 3 before comparing.
        EXPECT_NE(entry->checkoutCategory, 3) << "the cash desk is stored as none";
        EXPECT_EQ(entry->checkoutCategory == -1 ? 3 : entry->checkoutCategory,
                  level_->GetCheckoutCategory(entry->category) == -1
                      ? 3
                      : level_->GetCheckoutCategory(entry->category));
    }
    // Every category counter starts at 0, one per category.
    EXPECT_EQ(level_->GetCategoryCounters(), std::vector<int32_t>(kCategoryCount, 0));
}

// Band k above 0 has threshold 100 * 2^(k-1), speed 1 + 0.1k and spend 1 / (1 + 0.03k): band 5
// gives 1600, 1.5 and 1/1.15.
TEST_F(LevelStartTest, ShopClassBandsDoubleTheirThresholds) {
    player_->levelCounter_ = 3;
    level_->Start();
    const auto& bands = level_->ShopClassTable();
    ASSERT_EQ(bands.size(), 11u);
    struct Band {
        size_t k;
        float threshold, speed, spend;
    };
    for (const Band& b : {Band{0, 0.0f, 1.0f, 1.0f}, Band{1, 100.0f, 1.1f, 1.0f / 1.03f},
                          Band{5, 1600.0f, 1.5f, 1.0f / 1.15f}, Band{10, 51200.0f, 2.0f, 1.0f / 1.3f}}) {
        EXPECT_EQ(bands[b.k]->threshold, b.threshold) << b.k;
        EXPECT_NEAR(bands[b.k]->speedFactor, b.speed, 1e-5) << b.k;
        EXPECT_NEAR(bands[b.k]->spendFactor, b.spend, 1e-5) << b.k;
    }
    // The sub-cell order starts at {4, 4}, steps to {4, 3} and ends at {0, 0}.
    EXPECT_EQ(level_->GetSubCellOrderEntry(0), (GridPoint{4, 4}));
    EXPECT_EQ(level_->GetSubCellOrderEntry(1), (GridPoint{4, 3}));
    EXPECT_EQ(level_->GetSubCellOrderEntry(24), (GridPoint{0, 0}));
}

// Level 999 has no layout, yet the level still runs with an empty street, the nine HUD buttons and
// the campaign briefing.
TEST_F(LevelStartTest, UnknownLevelsAndAMissingPlayerStartAnEmptyStreetWithItsBriefing) {
    player_->levelCounter_ = 999;
    level_->Start();
    EXPECT_EQ(level_->GetState(), kLevelRunning);
    EXPECT_EQ(level_->GetTileCount(), 0);
    EXPECT_EQ(level_->GetDeviceCount(), 0);
    EXPECT_EQ(level_->GetHudButtonCount(), 9);
    EXPECT_EQ(TopScreen(), kScreenStartLevel);

    // The player's hint and tab notice flags are copied into the level; with hints off their fade
    // stands at 1.
    player_->hints_ = 0;
    player_->tabsNotice_ = 0;
    level_->Start();
    EXPECT_EQ(level_->AreHintsOn(), 0);
    EXPECT_EQ(level_->IsTabNoticePending(), 0);
    EXPECT_EQ(level_->GetHintsFade(), 1.0f);

    // With no current player the level falls back to hints on, a fade of 0 and a pending tab
    // notice, loads the base layout, and writes no save.
    players_.SelectPlayer(-1);
    g_freePlayMode = 1;
    g_currentLevel = 0;
    level_->Start();
    EXPECT_EQ(level_->AreHintsOn(), 1);
    EXPECT_EQ(level_->GetHintsFade(), 0.0f);
    EXPECT_EQ(level_->IsTabNoticePending(), 1) << "nobody's flag to copy";
    EXPECT_GT(level_->GetTileCount(), 0) << "the base layout";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "saves/ann_free_0.qvn")) << "nobody to save for";
}

// Counts calls of the background texture's fill callback.
int g_backgroundFills = 0;
// Given to AddTexture as the fill callback; 0 is the success HRESULT.
HRESULT CountBackgroundFill(Texture* /*texture*/) {
    ++g_backgroundFills;
    return 0;
}

TEST_F(LevelStartTest, TheBackgroundIsDrawnAgainOnlyForAnotherLevelOrMode) {
    const int32_t index = World().textures.AddTexture("BackgroundTexture01", 0, -1, nullptr, 0, 800, 600,
                                                      &CountBackgroundFill, 0, 0, 0, 0);
    ASSERT_NE(World().textures.GetTexture(index)->GetD3DTexture(), nullptr);
    // Reset after the texture is made so that only fills caused by Start are counted.
    g_backgroundFills = 0;
    // Sets levelCounter_ and freePlaySlot_ to the same number, so one argument picks the level in
    // either mode, and returns the fills made by that one start.
    const auto fillsOfStart = [&](int32_t level, int32_t freePlay) {
        const int before = g_backgroundFills;
        g_freePlayMode = freePlay;
        player_->levelCounter_ = player_->freePlaySlot_ = level;
        level_->Start();
        return g_backgroundFills - before;
    };
    // Only a change of level or mode refills the background; a new Level object remembers nothing
    // and fills again.
    EXPECT_EQ(fillsOfStart(3, 0), 1) << "the first start of a level object";
    EXPECT_EQ(fillsOfStart(3, 0), 0) << "a restart";
    EXPECT_EQ(fillsOfStart(4, 0), 1);
    EXPECT_EQ(fillsOfStart(4, 1), 1) << "free play";
    level_ = std::make_unique<Level>();
    EXPECT_EQ(fillsOfStart(4, 1), 1) << "a new level object";
    EXPECT_EQ(level_->GetBackgroundTexture(), index);
}

}  // namespace
