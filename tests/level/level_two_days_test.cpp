// Two whole days of a level, run headless the way the player plays them: the level started as the game starts
// it, a seeded generator, a clock stepped by a fixed 40 ms a frame, and a scripted mouse going through the
// level's own handlers. On the first day the player opens a build-menu tab, picks an item, places it and
// sells another object with the sell tool; the day runs out to its result screen, whose continue starts the
// next day, which runs out too. The free-play shop and campaign level 3 are played so.
// The object under the sell tool is named to the level as its hover pass over the object's picture would.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/object_category.h"
#include "level/level_play_support.h"
#include "level/level_test_access.h"
#include "world/customer.h"

namespace {

constexpr int32_t kFrameLimit = 20000;  // a day lasts about 2200 frames at fast speed
constexpr int32_t kActionFrame = 25;    // the player acts one second into the first day
constexpr int32_t kResultScreens[] = {kScreenLostLevel, kScreenWinLevel, kScreenWinTutorialLevel,
                                      kScreenLostDayFreePlay};

// One object of the street: type, origin tile and orientation.
using ObjectKey = std::tuple<int32_t, int32_t, int32_t, int32_t>;

// What the player did on the first day.
struct Moves {
    int32_t openedTab = -1;
    int32_t pickedType = -1;
    int32_t placedDevice = -1;
    int32_t soldDevice = -1;
    int32_t soldType = -1;
};

// The state after two days, compared between two runs of one seed.
struct TwoDays {
    Moves moves;
    std::vector<int32_t> resultScreens;  // the screen ending each day
    float money = 0.0f;
    int32_t served = 0, gaveUp = 0;
    int32_t dayIndex = -1;
    std::vector<ObjectKey> objects;
    std::vector<std::string> names;  // every customer seen, in order of arrival
    auto Key() const {
        return std::tie(resultScreens, money, served, gaveUp, dayIndex, objects, names, moves.pickedType,
                        moves.soldType);
    }
};

class LevelTwoDaysTest : public LevelPlayTest {
protected:
    // Starts the free-play shop (`campaignLevel` < 0) or the campaign level afresh from `seed` and plays
    // two days.
    TwoDays Play(uint32_t seed, int32_t campaignLevel) {
        TwoDays result;
        g_freePlayMode = campaignLevel < 0 ? 1 : 0;
        g_freePlayRestart = campaignLevel < 0 ? 1 : 0;
        player_->freePlaySlot_ = 0;
        player_->levelCounter_ = std::max(campaignLevel, 0);
        SRand(seed);
        now_ = 1000;
        level_ = std::make_unique<Level>();
        level_->Start();
        EXPECT_EQ(TopScreen(), campaignLevel < 0 ? kScreenStartFreePlay : kScreenStartLevel);
        CloseScreens();  // the player closes the briefing
        GivePictures();
        LevelTestAccess(*level_).SetSpeedMode(kSpeedFast);

        std::set<int32_t> seen;
        for (int32_t day = 0; day < 2; ++day) {
            const std::optional<int32_t> screen =
                RunToResult(day == 0 ? &result.moves : nullptr, &seen, &result.names);
            if (testing::Test::HasFatalFailure()) return result;
            EXPECT_TRUE(screen.has_value()) << "day " << day << " never ended";
            result.resultScreens.push_back(screen.value_or(-1));
            if (day == 0) {
                CloseScreens();
                level_->NewDay();  // what the day-end screens' continue does
                EXPECT_EQ(level_->GetClock(), 0.0f);
                EXPECT_EQ(level_->GetTodaysArrivals().size(), level_->GetScenario()->arrivals_.size());
            }
        }
        result.money = level_->GetMoney();
        result.served = level_->GetCustomersServed();
        result.gaveUp = level_->GetCustomersGaveUp();
        result.dayIndex = level_->GetDayIndex();
        for (int32_t id = level_->MinDeviceId(); id <= level_->MaxDeviceId(); ++id)
            if (const PlacedObject* device = level_->FindDevice(id))
                result.objects.emplace_back(device->typeId_, device->tileX_, device->tileY_,
                                            device->orientation_);
        return result;
    }

private:
    static bool IsResultScreen(int32_t id) {
        return std::find(std::begin(kResultScreens), std::end(kResultScreens), id) !=
               std::end(kResultScreens);
    }

    // Runs frames until a result screen opens; notices on the way are closed as the player closes them.
    std::optional<int32_t> RunToResult(Moves* moves, std::set<int32_t>* seen,
                                       std::vector<std::string>* names) {
        for (int32_t frame = 0; frame < kFrameLimit; ++frame) {
            if (game_->GetScreenCount() > 0) {
                if (IsResultScreen(TopScreen())) return TopScreen();
                CloseScreens();
            }
            if (moves && frame == kActionFrame) {
                PlayTheMoves(*moves);
                if (testing::Test::HasFatalFailure()) return std::nullopt;
            }
            Frame();
            for (int32_t k = 0; k < level_->GetCustomerCount(); ++k) {
                const Customer& c = *level_->GetCustomer(k);
                if (seen->insert(c.id_).second) names->push_back(c.name_);
            }
        }
        return std::nullopt;
    }

    // A device the player can afford among the visible icons of `root`; null when there is none.
    BuildMenuNode* AffordableDeviceLeaf(BuildMenuNode& root) {
        for (int32_t i = 0; i < root.GetChildCount(); ++i) {
            BuildMenuNode* leaf = root.GetChild(i);
            const ObjectType* type = leaf ? leaf->GetOfferedType() : nullptr;
            if (leaf && leaf->visible_ && type && type->serviceSlots_ >= 0 && !type->colourable_ &&
                !type->IsDecoration() && static_cast<float>(type->price_) <= level_->GetMoney())
                return leaf;
        }
        return nullptr;
    }

    void PlayTheMoves(Moves& moves) {
        // Open a tab: the first enabled one that offers an affordable device, a closed one before the open
        // one.
        auto& roots = level_->BuildMenuRoots();
        BuildMenuNode* chosen = nullptr;
        for (int pass = 0; pass < 2 && !chosen; ++pass)
            for (auto& root : roots) {
                if (!root->enabled_ || (pass == 0) == (root->opened_ != 0)) continue;
                root->LayoutChildren();
                if (AffordableDeviceLeaf(*root)) {
                    chosen = root.get();
                    break;
                }
            }
        ASSERT_NE(chosen, nullptr) << "no tab offers a device";
        moves.openedTab = chosen->tabIndex_;
        ClickTab(*chosen);
        ASSERT_EQ(chosen->opened_, 1);
        for (auto& root : roots)
            if (root.get() != chosen) {
                EXPECT_EQ(root->opened_, 0) << "tab " << root->tabIndex_;
            }

        // Pick the item.
        BuildMenuNode* leaf = AffordableDeviceLeaf(*chosen);
        ASSERT_NE(leaf, nullptr);
        const ObjectType* type = leaf->GetOfferedType();
        ClickIcon(*leaf);
        moves.pickedType = level_->GetDeviceToolType();
        ASSERT_GE(moves.pickedType, 0) << "the icon gave no tool";
        ASSERT_EQ(data_.GetObjectType(moves.pickedType), type);

        // Place it on the first tile of the street where it fits.
        const float money = level_->GetMoney();
        const int32_t before = DeviceCount();
        moves.placedDevice = PlaceHeldDevice();
        EXPECT_EQ(level_->GetDeviceToolType(), -1) << "the tool is let go after placing";
        ASSERT_EQ(DeviceCount(), before + 1) << "the item was placed";
        ASSERT_NE(level_->FindDevice(moves.placedDevice), nullptr);
        EXPECT_EQ(level_->FindDevice(moves.placedDevice)->typeId_, moves.pickedType);
        EXPECT_FLOAT_EQ(level_->GetMoney(), money - static_cast<float>(type->price_));

        // Sell another goods device with the sell tool (a second copy of the item when the shop has no
        // other): the HUD's hammer, then the object.
        moves.soldDevice = OtherGoodsDevice(moves.placedDevice);
        if (moves.soldDevice < 0) {
            ClickIcon(*leaf);
            moves.soldDevice = moves.placedDevice;
            moves.placedDevice = PlaceHeldDevice();
            ASSERT_GE(moves.placedDevice, 0) << "a second copy was placed";
        }
        ASSERT_GE(moves.soldDevice, 0);
        moves.soldType = level_->FindDevice(moves.soldDevice)->typeId_;
        const int32_t beforeSale = DeviceCount();
        ClickHudButton(level_input::kHudSell);
        ASSERT_EQ(level_->IsSellToolActive(), 1);
        ASSERT_GE(moves.soldDevice, 0);
        const D3DXVECTOR3 at = level_->TileToWorld(level_->FindDevice(moves.soldDevice)->tileX_,
                                                   level_->FindDevice(moves.soldDevice)->tileY_);
        level_->OnMouseMove(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
        // The frame's hover pass with the pointer there, and its answer over the object's picture (the
        // headless level has no pictures to find it by).
        level_->RefreshHover();
        level_->SetHoveredDevice(moves.soldDevice);
        level_->OnMouseDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), level_input::kLeftButton);
        level_->OnMouseUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), level_input::kLeftButton);
        EXPECT_EQ(level_->FindDevice(moves.soldDevice), nullptr) << "sold";
        EXPECT_EQ(DeviceCount(), beforeSale - 1);
    }

    // A device selling goods, other than `except`; -1 when there is none.
    int32_t OtherGoodsDevice(int32_t except) {
        for (int32_t id = level_->MinDeviceId(); id <= level_->MaxDeviceId(); ++id) {
            const PlacedObject* device = level_->FindDevice(id);
            const ObjectType* type = device ? device->GetType() : nullptr;
            if (type && id != except && type->category_ != kCategoryCashDesk &&
                type->category_ != kCategoryFittingRoom && !type->IsDecoration())
                return id;
        }
        return -1;
    }
};

struct TwoDayCase {
    const char* label;
    int32_t campaignLevel;  // -1: the free-play shop
    std::vector<int32_t> resultScreens;
    int32_t dayIndex;  // free play counts no days
    bool dayRunsOut;   // false: the level is lost during the day, with customers still on the street
};

class TwoDaysOf : public LevelTwoDaysTest, public ::testing::WithParamInterface<TwoDayCase> {};

TEST_P(TwoDaysOf, RunsBothDaysToTheirResultScreensWithThePlayersMoves) {
    const TwoDayCase& c = GetParam();
    const TwoDays run = Play(11, c.campaignLevel);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.resultScreens, c.resultScreens);
    EXPECT_EQ(run.dayIndex, c.dayIndex);
    EXPECT_GT(run.served, 0);
    EXPECT_FALSE(run.names.empty());
    for (const std::string& name : run.names) EXPECT_FALSE(name.empty());
    const auto has = [&](int32_t type) {
        return std::any_of(run.objects.begin(), run.objects.end(),
                           [&](const ObjectKey& o) { return std::get<0>(o) == type; });
    };
    EXPECT_TRUE(has(run.moves.pickedType)) << "the placed item stays for the second day";
    EXPECT_EQ(level_->FindDevice(run.moves.soldDevice), nullptr);
    if (c.dayRunsOut) {
        EXPECT_EQ(level_->GetCustomerCount(), 0);
        EXPECT_EQ(level_->GetClock(), level_->GetDayEnd());
    } else {
        EXPECT_LT(level_->GetClock(), level_->GetDayEnd());
    }
}

// A second run of one seed in the same process replays the first: money, counts, objects and names.
TEST_P(TwoDaysOf, TheSameSeedAndMovesGiveTheSameTwoDays) {
    const TwoDays first = Play(11, GetParam().campaignLevel);
    ASSERT_FALSE(HasFatalFailure());
    TearDown();
    SetUp();
    const TwoDays second = Play(11, GetParam().campaignLevel);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(second.resultScreens, first.resultScreens);
    EXPECT_EQ(second.money, first.money);
    EXPECT_EQ(std::tie(second.served, second.gaveUp, second.dayIndex),
              std::tie(first.served, first.gaveUp, first.dayIndex));
    EXPECT_EQ(second.objects, first.objects);
    EXPECT_EQ(second.names, first.names);
    EXPECT_EQ(second.Key(), first.Key());
}

// Campaign level 3 is lost on both days by its limit of customers given up; the run starts the new day
// after it all the same, so that both days are played.
INSTANTIATE_TEST_SUITE_P(Shops, TwoDaysOf,
                         ::testing::Values(TwoDayCase{.label = "free_play",
                                                      .campaignLevel = -1,
                                                      .resultScreens = {kScreenLostDayFreePlay,
                                                                        kScreenLostDayFreePlay},
                                                      .dayIndex = 0,
                                                      .dayRunsOut = true},
                                           TwoDayCase{.label = "campaign_level_3",
                                                      .campaignLevel = 3,
                                                      .resultScreens = {kScreenLostLevel, kScreenLostLevel},
                                                      .dayIndex = 1,
                                                      .dayRunsOut = false}),
                         [](const auto& p) { return std::string(p.param.label); });

}  // namespace
