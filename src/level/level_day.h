// The day of a level: its clock and speed, today's arrival schedule and today's counts. `Level` holds it
// as `day_`; level_update.cpp runs the clock and level_new_day.cpp starts the next day.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CustomerArrival;

// Speed modes of the clock.
enum SpeedMode : int32_t {
    kSpeedPaused = 0,
    kSpeedNormal = 1,
    kSpeedFast = 2,
};

struct LevelDay {
    float clock = 0.0f;
    float dayEnd = 0.0f;
    int32_t dayIndex = 0;
    int32_t daysPerLevel = 0;
    int32_t speedMode = kSpeedPaused;
    uint32_t lastUpdateTime = 0;
    std::vector<std::unique_ptr<CustomerArrival>> todaysArrivals;
    int32_t salesCount = 0;
    int32_t customersServed = 0;
    int32_t customersGaveUp = 0;
    // The customer type the briefing introduces, and its name.
    int32_t featuredCustomerType = -1;
    std::string featuredCustomerName;

    // How far the clock has run through the day, 0..1.
    float DayFraction() const;
    // The step units since the last tick (0 on the first), capped.
    float TickStep(uint32_t now) const;
};
