// What the level knows per goods category: today's statistics, the demand order the start builds, the
// counts of placed and available objects the tick recounts, and which categories the level unlocks.
// `Level` holds it as `categories_`.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/level_records.h"

struct LevelCategories {
    std::vector<CategoryStat> categoryStats;
    std::vector<std::unique_ptr<CategoryDemand>> categoryDemand;
    std::vector<int32_t> categoryCounters;
    std::vector<int32_t> placedCountsByCategory;
    std::vector<int32_t> availableCountsByCategory;
    std::vector<int32_t> unlockedCategories;

    // The placed objects of the category (0 outside the categories).
    int32_t PlacedInCategory(int32_t category) const;
    bool IsLaterDemandCategory(int32_t category, int32_t after) const;
    // Today's statistics back to 0, the active ones in their first band again.
    void RestartCategoryStats();
};
