// The scenario of a level: its goals, money, day length, arrivals and the weights of the categories.
//
// Only the category weights and the novelty time are here so far; the rest of the scenario arrives with the
// layout file.
#pragma once

#include <cstdint>
#include <vector>

#include "game/character_type.h"

class LevelScenario {
public:
    LevelScenario() { categoryWeights_.reserve(100); }
    virtual ~LevelScenario() = default;

    // The weight of the i-th entry, whatever category it names; 1.0 outside the list.
    float GetCategoryWeight(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= categoryWeights_.size()) return 1.0f;
        return categoryWeights_[static_cast<size_t>(i)].weight_;
    }

    // How long a new object counts as new.
    static constexpr float kDefaultNoveltyTime = 10.0f;
    float GetNoveltyTime() const { return noveltyTime_; }

    std::vector<CategoryWeight> categoryWeights_;
    float noveltyTime_ = kDefaultNoveltyTime;
};
