// The next day of a level: the objects restock without a sound, the clock goes back to 0, the day-end
// screen may open again and the scenario's arrival schedule is copied afresh. A campaign counts its days
// and keeps its running counts; a review starts every day with no money and fresh counts; free play only
// restarts the category statistics.
#include "game/game_data.h"
#include "level/customer_arrival.h"
#include "level/level.h"
#include "world/placed_object.h"

namespace {

constexpr int32_t kSilentRestock = 1;
constexpr int32_t kPlayerRestock = 0;

}  // namespace

int32_t Level::NewDay() {
    if (g_reviewMode) return NewDayReview();
    if (g_freePlayMode) return NewDayFreePlay();
    BeginNextDay();
    ++dayIndex_;
    RebuildTodaysArrivals();
    return 0;
}

int32_t Level::NewDayReview() {
    BeginNextDay();
    customersGaveUp_ = customersServed_ = salesCount_ = 0;
    dayIncome_ = 0.0f;
    money_ = 0.0f;
    SettleMoneyStep();  // the shown money counts down to 0
    RestartCategoryStats();
    RebuildTodaysArrivals();
    return 0;
}

int32_t Level::NewDayFreePlay() {
    BeginNextDay();
    RestartCategoryStats();
    RebuildTodaysArrivals();
    return 0;
}

void Level::BeginNextDay() {
    for (const auto& placed : placedObjects_) placed->StartRestock(kSilentRestock, kPlayerRestock);
    g_dayTakings = 0.0f;
    dayEndScreenAllowed_ = 1;
    clock_ = 0.0f;
    highScoreCheckArmed_ = 0;
}

void Level::RestartCategoryStats() {
    for (CategoryStat& stat : categoryStats_) {
        stat.value = 0.0f;
        // The band of an empty statistic is the first.
        if (stat.active) stat.count = 1;
    }
}

void Level::RebuildTodaysArrivals() {
    todaysArrivals_.clear();
    for (const auto& entry : scenario_.arrivals_) {
        if (!entry) continue;
        auto arrival = std::make_unique<CustomerArrival>();
        arrival->wishCategory = entry->wishCategory;
        arrival->characterType = entry->characterType;
        arrival->time = entry->time;
        todaysArrivals_.push_back(std::move(arrival));
    }
}
