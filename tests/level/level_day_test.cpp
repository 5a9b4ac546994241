// A whole day of the generated free-play shop, run headless: the level started as the game starts it, a
// seeded generator, and a clock stepped by a fixed 40 ms a frame until the day-end screen comes up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/character_type.h"
#include "game/object_category.h"
#include "level/level_start_support.h"
#include "level/level_test_access.h"
#include "world/customer.h"
#include "world/tile_sub_cell.h"

namespace {

constexpr uint32_t kFrameMs = 40;
constexpr int32_t kFrameLimit = 20000;  // the day lasts about 2200 frames at fast speed
constexpr int32_t kTrailFrames = 25;

// What a customer showed while it was on the street.
struct Visit {
    int32_t characterType = -1;
    std::string name;
    bool served = false;
    bool gaveUp = false;
    bool operator==(const Visit&) const = default;
};

// The end of a day, compared between two runs of one seed.
struct DayResult {
    int32_t frames = 0;
    int32_t arrivals = 0;
    std::vector<int32_t> notices;  // screens opened during the day
    int32_t served = 0;
    int32_t gaveUp = 0;
    float money = 0.0f;
    float takings = 0.0f;
    int32_t featuredType = -1;
    std::string featuredName;
    // By id (counted from the day's first customer: ids go on from the previous level), name and type.
    std::map<std::tuple<int32_t, std::string, int32_t>, Visit> visits;
    std::map<int32_t, int32_t> usesByCategory;
    std::vector<std::string> trail;  // every customer's name, place and mood, every kTrailFrames frames
    auto Key() const {
        return std::tie(frames, arrivals, notices, served, gaveUp, money, takings, featuredType,
                        featuredName);
    }
};

// Where a customer stands and how it fares at a frame.
std::string TrailEntry(int32_t frame, int32_t id, const Customer& c) {
    std::string entry = std::to_string(frame) + " #" + std::to_string(id) + " " + c.name_;
    entry += " at " + std::to_string(c.position_.x) + "," + std::to_string(c.position_.y);
    entry += " tile " + std::to_string(c.tileX_) + "," + std::to_string(c.tileY_);
    return entry + " wish " + std::to_string(c.wish_) + " mood " + std::to_string(c.mood_);
}

class LevelDayTest : public LevelStartTest {
protected:
    void TearDown() override {
        g_dayTakings = 0.0f;
        LevelStartTest::TearDown();
    }

    // Every id a sub-cell holds names a living customer standing in that sub-cell, and every customer on a
    // tile stands in its sub-cell's list.
    void ExpectOccupancyAgrees(int32_t frame) {
        for (int32_t x = 0; x < level_->GetColumns(); ++x)
            for (int32_t y = 0; y < level_->GetRows(); ++y) {
                const FloorTile* tile = level_->TileAt(x, y);
                if (!tile) continue;
                for (int32_t i = 0; i < g_subCellsPerTile; ++i)
                    for (int32_t j = 0; j < g_subCellsPerTile; ++j)
                        for (int32_t id : tile->GetSubCell(i, j)->customerIds) {
                            const Customer* c = level_->FindCustomer(id);
                            ASSERT_NE(c, nullptr) << "frame " << frame << ": id " << id << " stays behind";
                            ASSERT_EQ(std::make_tuple(c->tileX_, c->tileY_, c->subI_, c->subJ_),
                                      std::make_tuple(x, y, i, j))
                                << "frame " << frame << ": id " << id;
                        }
            }
    }

    // Starts the free-play shop afresh from `seed` and runs it until the day-end screen shows.
    DayResult RunDay(uint32_t seed) {
        DayResult result;
        g_freePlayMode = 1;
        g_freePlayRestart = 1;
        player_->freePlaySlot_ = 0;
        SRand(seed);
        level_ = std::make_unique<Level>();
        level_->Start();
        EXPECT_EQ(TopScreen(), kScreenStartFreePlay);
        game_.reset();  // the player closes the start screen: a game with no screen open
        game_ = std::make_unique<Game>();
        LevelTestAccess(*level_).SetSpeedMode(kSpeedFast);
        EXPECT_FALSE(level_->GetTodaysArrivals().empty());

        result.arrivals = static_cast<int32_t>(level_->GetTodaysArrivals().size());
        uint32_t now = 1000;
        int32_t firstId = -1;
        for (; result.frames < kFrameLimit && TopScreen() != kScreenLostDayFreePlay; ++result.frames) {
            if (game_->GetScreenCount() > 0) {  // a notice: the player closes it
                result.notices.push_back(TopScreen());
                game_.reset();
                game_ = std::make_unique<Game>();
            }
            level_->Update(now += kFrameMs, nullptr);
            for (int32_t k = 0; k < level_->GetCustomerCount(); ++k) {
                const Customer& c = *level_->GetCustomer(k);
                if (firstId < 0) firstId = c.id_;
                const int32_t id = c.id_ - firstId;
                Visit& visit = result.visits[{id, c.name_, c.characterType_}];
                visit.characterType = c.characterType_;
                visit.name = c.name_;
                visit.served = visit.served || c.finished_ != 0;
                visit.gaveUp = visit.gaveUp || c.gaveUp_ != 0;
                if (result.frames % kTrailFrames == 0)
                    result.trail.push_back(TrailEntry(result.frames, id, c));
            }
            ExpectOccupancyAgrees(result.frames);
            if (testing::Test::HasFatalFailure()) return result;
        }
        result.served = level_->GetCustomersServed();
        result.gaveUp = level_->GetCustomersGaveUp();
        result.money = level_->GetMoney();
        result.takings = g_dayTakings;
        result.featuredType = level_->GetFeaturedCustomerType();
        result.featuredName = level_->GetFeaturedCustomerName() ? level_->GetFeaturedCustomerName() : "";
        for (int32_t id = level_->MinDeviceId(); id <= level_->MaxDeviceId(); ++id)
            if (const PlacedObject* device = level_->FindDevice(id))
                if (const ObjectType* type = device->GetType())
                    result.usesByCategory[type->category_] += device->useCount_;
        return result;
    }
};

TEST_F(LevelDayTest, AFreePlayDayServesItsCustomersAndEndsWithTheStreetEmpty) {
    const float startMoney = static_cast<float>(3000);
    const DayResult day = RunDay(11);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_LT(day.frames, kFrameLimit) << "the day never ended";
    EXPECT_EQ(TopScreen(), kScreenLostDayFreePlay);
    EXPECT_EQ(level_->GetCustomerCount(), 0);
    EXPECT_EQ(level_->GetClock(), level_->GetDayEnd());

    const int32_t arrivals = day.arrivals;
    EXPECT_EQ(day.notices, std::vector<int32_t>{kScreenEnableTabs}) << "the tab notice of a new shop";
    EXPECT_EQ(static_cast<int32_t>(day.visits.size()), arrivals) << "every arrival came in";
    int32_t served = 0, gaveUp = 0;
    for (const auto& [key, visit] : day.visits) {
        SCOPED_TRACE(visit.name);
        EXPECT_NE(visit.served, visit.gaveUp) << "a customer leaves either served or given up";
        served += visit.served ? 1 : 0;
        gaveUp += visit.gaveUp ? 1 : 0;
        EXPECT_FALSE(visit.name.empty());
    }
    EXPECT_EQ(day.served, served);
    EXPECT_EQ(day.gaveUp, gaveUp);
    EXPECT_GT(day.served, arrivals / 2) << "the shop has what its customers wish for";

    // Every kind of sale happened: shelves, rails, the fitting room, the soda machine and the cash desk.
    constexpr int32_t kClothes = 1, kSoda = 8, kBooks = 15;
    for (const int32_t category :
         {int32_t{kCategoryCashDesk}, int32_t{kCategoryFittingRoom}, kClothes, kSoda, kBooks})
        EXPECT_GT(day.usesByCategory.count(category) ? day.usesByCategory.at(category) : 0, 0)
            << "category " << category;
    EXPECT_GT(day.takings, 0.0f);
    EXPECT_NEAR(day.money, startMoney + day.takings, 0.5f) << "nothing was bought or sold by the player";

    ASSERT_GE(day.featuredType, 0);
    bool featuredServed = false;
    for (const auto& [key, visit] : day.visits)
        featuredServed = featuredServed || (visit.served && visit.name == day.featuredName &&
                                            visit.characterType == day.featuredType);
    EXPECT_TRUE(featuredServed) << day.featuredName;
}

// A level owes nothing to the one played before it: the second start from the same seed plays the very
// same day, customer by customer.
TEST_F(LevelDayTest, TheSameSeedGivesTheSameDay) {
    const DayResult day = RunDay(11);
    ASSERT_FALSE(HasFatalFailure());
    TearDown();
    SetUp();
    const DayResult again = RunDay(11);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(day.served, 0);
    EXPECT_EQ(again.Key(), day.Key());
    EXPECT_TRUE(again.visits == day.visits) << "the same customers, served or given up alike";
    EXPECT_EQ(again.usesByCategory, day.usesByCategory);
    ASSERT_EQ(again.trail.size(), day.trail.size());
    for (size_t i = 0; i < day.trail.size(); ++i) ASSERT_EQ(again.trail[i], day.trail[i]) << "entry " << i;
}

}  // namespace
