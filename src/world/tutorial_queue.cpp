/*
 * Runs a level's tutorial steps. After steps are added, BeginHeadStep applies the leading tuning
 * steps and prepares the head. Each Update moves the hint fade: when a fade-out ends it formats
 * the head text, and when a fade-in ends it marks the text shown. Update also pulses the spotlight
 * and eases the time factor toward 0 or 1. TryAction gates player actions, advancing when the
 * head's kind and parameters match. Advance drops the head and any skipped steps, applying tuning
 * as it goes, and holds the hint when the next step has the same text.
 */
#include "world/tutorial_queue.h"

#include <algorithm>
#include <cstring>

#include "base/services.h"
#include "game/formatting.h"
#include "game/player_profile.h"
#include "level/level.h"
#include "level/level_records.h"

namespace {

// Fade alpha moves by speed times dt: a fade-in takes 12.5 units of dt, and a fade-out takes half
// that.
constexpr float kFadeInSpeed = 0.08f;
constexpr float kFadeOutSpeed = -0.16f;
constexpr float kPulseSpeed = 0.1f;
// At 0.08 per unit of dt, the time factor goes from 1 to 0 in 12.5 units.
constexpr float kTimeFactorStep = 0.08f;
constexpr float kReadTimePerCharacter = 0.08f;
constexpr float kReadTimeExtra = 2.0f;
constexpr float kLeastReadTime = 4.0f;

// A parameter of a step matches when it is negative (any) or equal.
bool Matches(int32_t wanted, int32_t given) {
    // A wanted value of -1 matches any given value, while 4 matches only 4.
    return wanted < 0 || wanted == given;
}

std::string TextOf(const TutorialStep& step) {
    const char* text = step.GetText();
    // A null text reads as empty, so Advance treats a missing text and an empty one as the same.
    return text ? text : "";
}

}  // namespace

TutorialQueue::TutorialQueue(Level* level) : level_(level) {
    lines_.reserve(10);
    steps_.reserve(100);
}

TutorialQueue::~TutorialQueue() {
    Clear();
}

void TutorialQueue::Clear() {
    steps_.clear();
    lines_.clear();
    textScale_ = 1.0f;
    textShown_ = 0;
    fadeAlpha_ = 0.0f;
    fadeSpeed_ = 0.0f;
    slowTime_ = 0;
    timeFactor_ = 1.0f;
    readTime_ = 0.0f;
    pulse_ = 0.0f;
    pulseSpeed_ = kPulseSpeed;
}

void TutorialQueue::AddStep(std::unique_ptr<TutorialStep> step) {
    if (step) steps_.push_back(std::move(step));
}

float TutorialQueue::ReadingTime(const char* text) {
    const float length = text ? static_cast<float>(std::strlen(text)) : 0.0f;
    // 30 characters give 2.4 + 2 = 4.4, while 10 characters give 2.8, which is raised to the
    // minimum of 4.
    return std::max(length * kReadTimePerCharacter + kReadTimeExtra, kLeastReadTime);
}

int32_t TutorialQueue::SpeedMode() const {
    // With no level the speed reads as paused, so a leading pause step counts as done and is
    // skipped.
    return level_ ? level_->GetSpeedMode() : kSpeedPaused;
}

bool TutorialQueue::IsSkipped(const TutorialStep& step) const {
    switch (step.kind) {
        case kTutorialTuning: return true;
        case kTutorialPause: return SpeedMode() == kSpeedPaused;
        case kTutorialNormalSpeed: return SpeedMode() == kSpeedNormal;
        case kTutorialFastSpeed: return SpeedMode() == kSpeedFast;
        default: return false;
    }
}

void TutorialQueue::DropSkippedHeadSteps() {
    while (!steps_.empty() && IsSkipped(*steps_.front())) {
        // The tuning is applied before erase because erase destroys the step.
        if (steps_.front()->IsTuning() && level_) level_->ApplyTutorialTuning(steps_.front().get());
        steps_.erase(steps_.begin());
    }
}

void TutorialQueue::PrepareHead() {
    if (steps_.empty()) return;
    const TutorialStep& head = *steps_.front();
    // Only text steps set a reading time; every head sets slowTime_ from its slowsTime flag.
    if (head.kind == kTutorialText) readTime_ = ReadingTime(head.GetText());
    slowTime_ = head.slowsTime;
}

void TutorialQueue::BeginHeadStep() {
    holdHint_ = 0;
    fadeAlpha_ = 0.0f;
    // With alpha already 0 and a negative speed, the next Update ends the fade-out at once,
    // formats the head text and starts the fade-in.
    fadeSpeed_ = kFadeOutSpeed;
    textShown_ = 0;
    slowTime_ = 0;
    readTime_ = 0.0f;
    // A run of tuning steps at the start is applied in order, as Advance does; a speed step at the start
    // stays, since the player has not chosen a speed yet.
    while (!steps_.empty() && steps_.front()->IsTuning()) {
        if (level_) level_->ApplyTutorialTuning(steps_.front().get());
        steps_.erase(steps_.begin());
    }
    PrepareHead();
}

void TutorialQueue::Advance() {
    holdHint_ = 0;
    // The current text fades out from its present alpha; the new head is only formatted when the
    // fade reaches 0.
    fadeSpeed_ = kFadeOutSpeed;
    textShown_ = 0;
    slowTime_ = 0;
    readTime_ = 0.0f;
    if (steps_.empty()) return;
    // This finds the step that will become the head once the skipped steps are dropped.
    const auto next = std::find_if(steps_.begin() + 1, steps_.end(),
                                   [this](const auto& step) { return !IsSkipped(*step); });
    // When the next shown text is identical, GetHintAlpha stays at 1 through the fade, so the box
    // does not blink out and back with the same words.
    if (next != steps_.end() && TextOf(**next) == TextOf(*steps_.front())) holdHint_ = 1;
    steps_.erase(steps_.begin());
    DropSkippedHeadSteps();
    PrepareHead();
}

void TutorialQueue::FormatHeadText() {
    if (steps_.empty()) return;
    fadeAlpha_ = 0.0f;
    fadeSpeed_ = kFadeInSpeed;
    lines_.clear();
    // The text is data, never a format: the first "%s" is replaced as it stands, other '%' stay.
    std::string text = TextOf(*steps_.front());
    // Only the first occurrence is replaced: "Hi %s, %s" keeps its second "%s".
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
        const PlayerProfile* player = Level::CurrentPlayer();
        const char* name = player ? player->name_.c_str() : GetServiceText(kNoPlayerNameText);
        text.replace(at, 2, name ? name : "");
    }
    // FitText refills lines_ and picks textScale_ so the text fits the hint box.
    FitText(text.c_str(), &lines_, &textScale_, kTextFont, kTextBoxWidth, kTextBoxHeight, kTextLargestScale);
}

void TutorialQueue::UpdatePulse(float dt) {
    const TutorialStep* head = GetHead();
    // Resetting means the next spotlight pulse starts from 0 and rising.
    if (!head || !head->spotlight) {
        pulse_ = 0.0f;
        pulseSpeed_ = kPulseSpeed;
        return;
    }
    // The pulse is a triangle wave between 0 and 1; at 0.1 per unit of dt, each rise takes 10
    // units.
    pulse_ += dt * pulseSpeed_;
    if (pulse_ >= 1.0f && pulseSpeed_ > 0.0f) {
        pulse_ = 1.0f;
        pulseSpeed_ = -pulseSpeed_;
    } else if (pulse_ <= 0.0f && pulseSpeed_ < 0.0f) {
        pulse_ = 0.0f;
        pulseSpeed_ = -pulseSpeed_;
    }
    if (level_)
        level_->QueueSpotlightIfTutorial(
            SpotlightCircle{head->spotlightX, head->spotlightY, head->spotlightRadius, pulse_});
}

void TutorialQueue::Update(float dt) {
    fadeAlpha_ += dt * fadeSpeed_;
    // Reaching full alpha while fading in is the only place textShown_ becomes 1, and TryAction
    // needs it.
    if (fadeAlpha_ >= 1.0f && fadeSpeed_ > 0.0f) {
        fadeAlpha_ = 1.0f;
        fadeSpeed_ = 0.0f;
        textShown_ = 1;
    } else if (fadeAlpha_ <= 0.0f && fadeSpeed_ < 0.0f) {
        fadeAlpha_ = 0.0f;
        fadeSpeed_ = 0.0f;
        FormatHeadText();
    }
    if (steps_.empty()) {
        pulse_ = 0.0f;
        pulseSpeed_ = kPulseSpeed;
        slowTime_ = 0;
    } else {
        // Nothing counts the reading time down: a text step waits for the player's action.
        if (steps_.front()->kind == kTutorialText && textShown_ && readTime_ <= 0.0f) Advance();
        UpdatePulse(dt);
    }
    // The factor is clamped to 0..1 and moves back toward 1 whenever the head does not slow time.
    if (slowTime_)
        timeFactor_ = std::max(0.0f, timeFactor_ - kTimeFactorStep * dt);
    else
        timeFactor_ = std::min(1.0f, timeFactor_ + kTimeFactorStep * dt);
}

bool TutorialQueue::Completes(const TutorialStep& head, int32_t action, int32_t p1, int32_t p2) const {
    switch (head.kind) {
        // A text step completes only once its hint has fully faded in.
        case kTutorialText: return fadeAlpha_ >= 1.0f;
        case kTutorialTuning: return false;
        // The p1 argument carries the money: a param of 500 is met by 500 or 600, but not by 499.
        case kTutorialMoney: return p1 >= head.param;
        case kTutorialTwoParams:
            return Matches(head.param, p1) && Matches(head.SecondParam(), p2);
        default: (void)action; return Matches(head.param, p1);
    }
}

int32_t TutorialQueue::TryAction(int32_t action, int32_t p1, int32_t p2) {
    if (steps_.empty()) return 1;
    // Until the head text has fully faded in, every action is refused, even the one the head waits
    // for.
    if (!textShown_) return 0;
    const TutorialStep& head = *steps_.front();
    // Step kinds use the same numbers as the player action codes, so the kind is compared with the
    // action directly.
    if (head.kind == action) {
        if (!Completes(head, action, p1, p2)) return 0;
        Advance();
        return 1;
    }
    // Other actions are refused except speed buttons the head permits. Pause needs holdsClock.
    // Normal speed needs holdsClock or allowsSpeed. Fast speed needs allowsSpeed.
    const bool passes = (action == kTutorialPause && head.holdsClock) ||
                        (action == kTutorialNormalSpeed && (head.holdsClock || head.allowsSpeed)) ||
                        (action == kTutorialFastSpeed && head.allowsSpeed);
    return passes ? 1 : 0;
}

int32_t TutorialQueue::IsHeadKind(int32_t kind) const {
    return !steps_.empty() && steps_.front()->kind == kind ? 1 : 0;
}

int32_t TutorialQueue::IsExpecting(int32_t kind) const {
    return textShown_ && IsHeadKind(kind) ? 1 : 0;
}

int32_t TutorialQueue::IsExpectingParams(int32_t kind, int32_t p1, int32_t p2) const {
    if (!IsExpecting(kind)) return 0;
    const TutorialStep& head = *steps_.front();
    // The comparison is exact here, so a negative param is not a wildcard as it is in Completes.
    if (head.param != p1) return 0;
    if (kind == kTutorialTwoParams && head.SecondParam() != p2) return 0;
    return 1;
}

int32_t TutorialQueue::HasStepOfKind(int32_t kind) const {
    // The whole queue is scanned, the head included.
    return std::any_of(steps_.begin(), steps_.end(), [kind](const auto& s) { return s->kind == kind; }) ? 1 : 0;
}

int32_t TutorialQueue::IsBlockingTime() const {
    const TutorialStep* head = GetHead();
    return head && (head->holdsClock || head->kind == kTutorialPause) ? 1 : 0;
}
