// The next day of a level: the objects restock without a sound, the clock goes back to 0, the day-end
// screen may open again and the scenario's arrival schedule is copied afresh. A campaign counts its days
// and keeps its running counts; a review starts every day with no money and fresh counts; free play only
// restarts the category statistics.
#include "game/game_data.h"
#include "level/customer_arrival.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/placed_object.h"

namespace {

constexpr int32_t kSilentRestock = 1;
constexpr int32_t kPlayerRestock = 0;

}  // namespace

int32_t Level::NewDay() {
    if (g_reviewMode) return NewDayReview();
    if (g_freePlayMode) return NewDayFreePlay();
    LevelStartSteps::BeginNextDay(*this);
    ++day_.dayIndex;
    LevelStartSteps::RebuildTodaysArrivals(*this);
    return 0;
}

int32_t Level::NewDayReview() {
    LevelStartSteps::BeginNextDay(*this);
    day_.customersGaveUp = day_.customersServed = day_.salesCount = 0;
    cash_.dayIncome = 0.0f;
    cash_.money = 0.0f;
    cash_.SettleMoneyStep();  // the shown money counts down to 0
    categories_.RestartCategoryStats();
    LevelStartSteps::RebuildTodaysArrivals(*this);
    return 0;
}

int32_t Level::NewDayFreePlay() {
    LevelStartSteps::BeginNextDay(*this);
    // The day-over screen counts the customers of its own day. The sales and the day income run on: the
    // shop's goals count them over all its days.
    day_.customersGaveUp = day_.customersServed = 0;
    categories_.RestartCategoryStats();
    LevelStartSteps::RebuildTodaysArrivals(*this);
    return 0;
}

void LevelStartSteps::BeginNextDay(Level& level) {
    for (const auto& placed : level.street_.placedObjects)
        placed->StartRestock(kSilentRestock, kPlayerRestock);
    g_dayTakings = 0.0f;
    level.outcome_.dayEndScreenAllowed = 1;
    level.day_.clock = 0.0f;
    level.cash_.highScoreCheckArmed = 0;
    // The customer of the day is chosen among the day's own served customers: the first of them always.
    level.day_.featuredCustomerType = -1;
    level.day_.featuredCustomerName.clear();
}

void LevelCategories::RestartCategoryStats() {
    for (CategoryStat& stat : categoryStats) {
        stat.value = 0.0f;
        // The band of an empty statistic is the first.
        if (stat.active) stat.count = 1;
    }
}

void LevelStartSteps::RebuildTodaysArrivals(Level& level) {
    level.day_.todaysArrivals.clear();
    for (const auto& entry : level.scenario_.arrivals_) {
        if (!entry) continue;
        auto arrival = std::make_unique<CustomerArrival>();
        arrival->wishCategory = entry->wishCategory;
        arrival->characterType = entry->characterType;
        arrival->time = entry->time;
        level.day_.todaysArrivals.push_back(std::move(arrival));
    }
}
