// One step of a level's tutorial: the player action it waits for, its hint text and what the level does
// while it is the head step (slowing time, holding the clock, a pulsing spotlight). A step of the tuning
// kind carries new customer tuning values instead and is applied as soon as it reaches the head.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

class ByteReader;
class ByteWriter;

// Player-action codes a tutorial step treats specially.
enum TutorialAction : int32_t {
    kTutorialText = 3,          // the player has read the hint text
    kTutorialPause = 12,        // the speed buttons: stop, normal, fast
    kTutorialNormalSpeed = 13,
    kTutorialFastSpeed = 14,
    kTutorialTwoParams = 28,    // waits for two parameters (the second one in spotlightX)
    kTutorialTuning = 33,       // carries tuning values; no action completes it
    kTutorialMoney = 34,        // the money has reached the step's amount
};

class TutorialStep {
public:
    // Bytes of the record after its text: kind plus eight words, or kind plus ten for a tuning step.
    static constexpr size_t kActionBodyBytes = 4 + 32;
    static constexpr size_t kTuningBodyBytes = 4 + 40;
    // The least bytes a record can take (an empty text).
    static constexpr size_t kLeastRecordBytes = 4 + kActionBodyBytes;
    // The customer tuning values are factors, fractions and a time the customer logic multiplies its
    // chances, mood steps and waits by: a file's value reads inside [0, this], and NaN as the value the
    // field held.
    static constexpr float kMaxTuningValue = 1000.0f;

    TutorialStep() = default;
    virtual ~TutorialStep() = default;
    TutorialStep(const TutorialStep&) = delete;
    TutorialStep& operator=(const TutorialStep&) = delete;

    // A copy of every field; a missing or empty text becomes " ".
    std::unique_ptr<TutorialStep> Clone() const;
    // Replaces the text and reads the record; fields the record does not hold keep their values. E_FAIL
    // without a reader.
    HRESULT Read(ByteReader* reader);
    // E_FAIL without a writer.
    HRESULT Write(ByteWriter* writer) const;

    // Null while there is no text.
    const char* GetText() const { return hasText_ ? text_.c_str() : nullptr; }
    // A null text removes it; text stops at its first NUL byte.
    void SetText(const char* text);
    bool IsTuning() const { return kind == kTutorialTuning; }
    // The second parameter a kind-28 step waits for: spotlightX truncated (a value beyond the int range
    // or not a number reads as its nearest int, or 0).
    int32_t SecondParam() const;

    float tuneWander = 1.0f;
    float tuneWalkMoodLoss = 1.0f;
    float tuneSearchMoodLoss = 1.0f;
    float tuneQueueMoodLoss = 1.0f;
    float tuneImpulseCost = 1.2f;
    float tuneSecondWish = 1.0f;
    float tuneReject = 1.0f;
    int32_t catalogueLocked = 0;
    float tuneTryOn = 1.0f;
    float tuneFlaggedSearchMoodLoss = 1.0f;
    int32_t kind = 0;
    int32_t param = -1;  // negative: any
    int32_t slowsTime = 0;
    int32_t holdsClock = 0;
    int32_t allowsSpeed = 0;
    int32_t spotlight = 0;
    float spotlightRadius = 0.0f;
    float spotlightX = 0.0f;  // kind 28: also the second parameter (truncated; negative = any)
    float spotlightY = 0.0f;

private:
    std::string text_;
    bool hasText_ = false;
};
