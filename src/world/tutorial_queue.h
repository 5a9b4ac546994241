// The tutorial of a running level: the queue of steps copied from the scenario, head first. The head step
// says what the player is to do next; the queue allows or refuses every player action reported to it,
// advances when the head's action arrives, shows the head text in the hint box, can slow the game to a
// halt, hold the clock and point a pulsing spotlight. Tuning steps are applied as they reach the head.
//
// An empty queue allows everything and lets the time factor return to 1.0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/tutorial_step.h"

class Level;

class TutorialQueue {
public:
    // The hint box the head text is fitted into.
    static constexpr int32_t kTextFont = 2;
    static constexpr float kTextBoxWidth = 578.0f;
    static constexpr float kTextBoxHeight = 92.0f;
    static constexpr float kTextLargestScale = 0.75f;
    // Shown for "%s" when there is no current player.
    static constexpr int32_t kNoPlayerNameText = 11;

    // The level whose tuning, speed mode and spotlights the queue uses; may be null in tests of the rules.
    explicit TutorialQueue(Level* level = nullptr);
    virtual ~TutorialQueue();
    TutorialQueue(const TutorialQueue&) = delete;
    TutorialQueue& operator=(const TutorialQueue&) = delete;

    void Clear();
    // Takes the step; it joins the end of the queue.
    void AddStep(std::unique_ptr<TutorialStep> step);
    void BeginHeadStep();
    void Advance();
    void FormatHeadText();
    void Update(float dt);
    // 1 allowed, 0 refused.
    int32_t TryAction(int32_t action, int32_t p1, int32_t p2);

    int32_t IsHeadKind(int32_t kind) const;
    int32_t IsExpecting(int32_t kind) const;
    int32_t IsExpectingParams(int32_t kind, int32_t p1, int32_t p2) const;
    int32_t HasStepOfKind(int32_t kind) const;
    int32_t IsBlockingTime() const;
    int32_t GetStepCount() const { return static_cast<int32_t>(steps_.size()); }
    float GetHintAlpha() const { return holdHint_ ? 1.0f : fadeAlpha_; }
    // Factor on the pace of the clock, the placed objects and the customers.
    float GetTimeFactor() const { return timeFactor_; }
    const TutorialStep* GetHead() const { return steps_.empty() ? nullptr : steps_.front().get(); }
    const std::vector<std::string>& GetLines() const { return lines_; }
    float GetTextScale() const { return textScale_; }
    bool IsTextShown() const { return textShown_ != 0; }
    bool IsHoldingHint() const { return holdHint_ != 0; }
    float GetReadTime() const { return readTime_; }
    float GetPulse() const { return pulse_; }

    // The reading time of a text step: 0.08 a character plus 2, at least 4.
    static float ReadingTime(const char* text);

private:
    // Whether a step is passed over as it reaches the head (tuning steps, and speed steps whose speed is
    // already set).
    bool IsSkipped(const TutorialStep& step) const;
    // Drops the skipped steps at the head, applying tuning steps in order.
    void DropSkippedHeadSteps();
    void PrepareHead();
    bool Completes(const TutorialStep& head, int32_t action, int32_t p1, int32_t p2) const;
    void UpdatePulse(float dt);
    int32_t SpeedMode() const;

    Level* level_;
    int32_t holdHint_ = 0;
    float textScale_ = 1.0f;
    int32_t textShown_ = 0;
    float fadeAlpha_ = 0.0f;
    float fadeSpeed_ = 0.0f;
    std::vector<std::string> lines_;
    float pulse_ = 0.0f;
    float pulseSpeed_ = 0.1f;
    float timeFactor_ = 1.0f;
    int32_t slowTime_ = 0;
    float readTime_ = 0.0f;
    std::vector<std::unique_ptr<TutorialStep>> steps_;
};
