// The scenario of a level: everything that makes one level different from another apart from its street —
// goals, start money, day length, the arrival schedule, which object and character types it offers, how
// much each category is in demand, the customer tuning values, the build-menu contents, the background
// pictures, the tutorial and the title texts. It is read from and written to the block at the end of a
// shop layout file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/character_type.h"
#include "level/customer_arrival.h"
#include "level/scenario_records.h"
#include "world/tutorial_step.h"

class ByteReader;
class ByteWriter;

// The twelve customer tuning values, in scenario order, as the customer logic reads them.
extern float ImpulseSearchTime;            // 1: time allowed to find an object for an impulse or arrival wish
extern float TryOnChanceFactor;            // 2
extern float SecondWishChanceFactor;       // 3
extern float RejectChanceFactor;           // 4
extern float WanderChanceFactor;           // 5
extern float ShopClassMoodStep;            // 6: mood change per shop-class step, fraction of the maximum
extern float ServiceStartMoodStep;         // 7: mood rise when service begins, fraction of the maximum
extern float WalkMoodLossFactor;           // 8
extern float SearchMoodLossFactor;         // 9: searching a category the level has not flagged
extern float FlaggedSearchMoodLossFactor;  // 10
extern float QueueMoodLossFactor;          // 11
extern float ImpulseCostFactor;            // 12: an impulse is taken while cost x this <= its value

// Positions of the tuning values (value n at index n - 1).
enum TuningIndex : int32_t {
    kTuneImpulseSearchTime = 0,
    kTuneTryOn,
    kTuneSecondWish,
    kTuneReject,
    kTuneWander,
    kTuneShopClassMood,
    kTuneServiceStartMood,
    kTuneWalkMoodLoss,
    kTuneSearchMoodLoss,
    kTuneFlaggedSearchMoodLoss,
    kTuneQueueMoodLoss,
    kTuneImpulseCost,
    kTuningCount,
};

class LevelScenario {
public:
    static constexpr float kDefaultNoveltyTime = 10.0f;
    static constexpr std::array<float, kTuningCount> kDefaultTuning = {20.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.33f,
                                                                       0.1f,  1.0f, 1.0f, 1.0f, 1.0f, 1.2f};

    LevelScenario();
    virtual ~LevelScenario();
    LevelScenario(const LevelScenario&) = delete;
    LevelScenario& operator=(const LevelScenario&) = delete;

    // The weight of the i-th entry, whatever category it names; 1.0 outside the list.
    float GetCategoryWeight(int32_t i) const;
    float GetNoveltyTime() const { return noveltyTime_; }
    // Null while there is none.
    const char* GetTitle() const { return title_.empty() ? nullptr : title_.c_str(); }
    const char* GetDescription() const { return description_.empty() ? nullptr : description_.c_str(); }
    // A null or empty text removes it; a text stops at its first NUL byte.
    void SetTitle(const char* text) { title_ = text ? text : ""; }
    void SetDescription(const char* text) { description_ = text ? text : ""; }
    // Whether the briefing marks a character type as new (ids past the end of the list count as new).
    bool IsCharacterNew(int32_t type) const;

    // Writes the scenario block. E_FAIL without a writer.
    HRESULT Save(ByteWriter* writer) const;
    // Replaces the contents with the block read; a block that ends early leaves what it did not reach
    // empty or at its defaults. Nothing is ever made for entries past the end of the bytes. E_FAIL (and
    // nothing changed) without a reader.
    HRESULT Load(ByteReader* reader);
    // Copies the twelve tuning values into their globals.
    void ApplyTuningGlobals() const;

    std::vector<std::unique_ptr<TutorialStep>> tutorialSteps_;
    std::vector<std::unique_ptr<LevelGoal>> goals_;
    int32_t scoreTarget_ = 8000;
    int32_t highScoreTarget_ = 10000;
    int32_t startMoney_ = 1000;
    float dayLength_ = 600.0f;
    int32_t spareInt_ = 60;
    float spareFloat_ = 0.5f;
    int32_t catalogueLocked_ = 0;
    std::array<float, kTuningCount> tuning_ = kDefaultTuning;
    float shopPointsTarget_ = 1000.0f;
    float noveltyTime_ = kDefaultNoveltyTime;
    float saturationStep_ = 120.0f;
    std::vector<std::unique_ptr<CustomerArrival>> arrivals_;
    std::vector<CategoryWeight> categoryWeights_;
    std::vector<int32_t> objectAvailability_;     // by object type id: non-zero offers the type
    std::vector<int32_t> characterAvailability_;  // by character type id: non-zero lets it come
    std::vector<int32_t> spareInts_;
    std::vector<int32_t> newCharacterFlags_;
    std::vector<std::unique_ptr<LevelIdList>> buildMenuLists_;  // entry k: the children shown under root k
    std::vector<std::unique_ptr<BackgroundPiece>> backgroundPieces_;

private:
    void Clear();
    void ReadScalars(ByteReader& reader);
    void WriteScalars(ByteWriter& writer) const;
    std::string title_;
    std::string description_;
};
