// The small records of a level scenario: a goal, the contents of one build-menu root and one picture of
// the background texture.
#pragma once

#include <cstdint>
#include <vector>

// What a goal asks for.
enum GoalKind : int32_t {
    kGoalGaveUp = 0,  // at most `count` customers give up
    kGoalShopPoints = 1,
    kGoalPlaced = 2,  // `count` objects of the goal's object type stand in the shop
    kGoalShopValue = 3,
    kGoalMoney = 4,
    kGoalSales = 5,
};
constexpr int32_t kLastGoalKind = kGoalSales;

class LevelGoal {
public:
    LevelGoal() = default;
    virtual ~LevelGoal() = default;

    // What the goal list shows, run by the level's goal evaluation.
    float pulseStep = 0.0f;    // signed speed of the pulse; 0 while no pulse runs
    float pulse = 0.0f;        // 0..1, rises and falls once when a level starts to change
    float metLevel = 0.0f;     // 0..1, how far the goal shows as met
    float failedLevel = 0.0f;  // 0..1, how far the goal shows as failed
    int32_t lastValue = 0;     // the goal's value at the last check
    int32_t kind = 0;          // a GoalKind
    int32_t objectType = -1;   // the object type a kGoalPlaced goal names
    int32_t count = 0;
};

// The indices, in display order, of the catalogue children that the build menu shows under one root.
class LevelIdList {
public:
    LevelIdList() { ids.reserve(10); }
    virtual ~LevelIdList() = default;

    std::vector<int32_t> ids;
};

class BackgroundPiece {
public:
    BackgroundPiece() = default;
    virtual ~BackgroundPiece() = default;

    int32_t picture = -1;  // index into the environment pictures; others draw nothing
    int32_t x = 0;         // centre in the 800 x 600 background texture
    int32_t y = 0;
};
