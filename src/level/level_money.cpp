// Money, score and shop points: each a true value and a shown value that eases toward it, the floating
// texts and cues of a money change, and the customer factors that follow the shop class.
#include <algorithm>
#include <cmath>

#include "base/cue_ids.h"
#include "base/services.h"
#include "base/text_format.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "level/level.h"
#include "world/player_action.h"

namespace {

constexpr float kMoneyCap = 999999.0f;
constexpr float kNegligible = 0.00001f;
constexpr float kScoreTimerRate = 0.16f;
constexpr float kScoreTimerRest = 0.04f;
constexpr float kLargeTextScale = 0.75f;
constexpr float kSmallTextScale = 0.6f;
constexpr float kBaseFadeRate = -0.02f;
constexpr float kFadeRatePerLine = 0.04f;

// Texts of the money lines.
constexpr int32_t kTextGain = 43;
constexpr int32_t kTextIncome = 44;
constexpr int32_t kTextLoss = 45;

constexpr TextColour kGainColour{1.0f, 1.0f, 0.0f};
constexpr TextColour kLossColour{1.0f, 0.0f, 0.0f};

// A value as a whole number, kept within the int range.
int32_t TruncToInt(float value) {
    return static_cast<int32_t>(std::clamp(value, -2.0e9f, 2.0e9f));
}

float CapMoney(float money) {
    return money >= kMoneyCap ? kMoneyCap : money;
}

float FloorAtZero(float value) {
    return value <= 0.0f ? 0.0f : value;
}

// The three lines of a money text before they are made into an effect.
struct MoneyText {
    std::string lines[3];
    MultiLineTextSpec spec;
};

}  // namespace

void Level::SetStartMoney(float money) {
    money_ = shownMoney_ = moneySnapshot_ = CapMoney(money);
    moneyStep_ = 0.0f;
}

// ---- Score and shop points ----

void Level::ScoreChanged() {
    score_ = FloorAtZero(score_);
    scoreStep_ = (score_ - shownScore_) * kEasingRate;
}

int32_t Level::AddScore(float amount) {
    if (goalsMet_) return 0;
    score_ += amount;
    ScoreChanged();
    PlayCueAt(kCueIncScoreBar, kScorePoint);
    return 0;
}

int32_t Level::SubtractScore(float amount) {
    if (goalsMet_) return 0;
    PlayCueAt(kCueDecScoreBar, kScorePoint);
    score_ -= amount;
    ScoreChanged();
    return 0;
}

int32_t Level::AddShopPoints(float points) {
    shopPoints_ = FloorAtZero(shopPoints_ + points);
    shopPointsStep_ = (shopPoints_ - shownShopPoints_) * kEasingRate;
    return 0;
}

int32_t Level::SubtractShopPoints(float points) {
    shopPoints_ = FloorAtZero(shopPoints_ - points);
    shopPointsStep_ = (shopPoints_ - shownShopPoints_) * kEasingRate;
    return 0;
}

float Level::GetShopPointsMissing() const {
    const float missing = std::trunc(shopPointsTarget_ - shownShopPoints_);
    return missing < 0.0f ? 0.0f : missing;
}

// ---- Money ----

std::string Level::MoneyLine(float value, int32_t textId) const {
    const std::string digits = std::to_string(std::abs(TruncToInt(value)));
    const std::string grouped = FormatNumber(digits.c_str());
    const char* format = GetServiceText(textId);
    if (!format) return grouped;
    const std::string line = FormatText(format, {grouped});
    return line.empty() ? grouped : line;
}

int32_t Level::EarnMoney(float amount, float scoreShown, const D3DXVECTOR3& at, bool isIncome, bool showText,
                         int32_t pointsChange, int32_t line) {
    if (isIncome) dayIncome_ += amount;
    money_ = CapMoney(money_ + amount);
    SettleMoneyStep();
    TryAction(kActionMoneyChanged, TruncToInt(money_), -1);
    if (!showText) return 0;

    MoneyText text;
    const bool amountLine = std::fabs(amount) > kNegligible;
    if (amountLine) text.lines[0] = MoneyLine(RoundNearest(amount), isIncome ? kTextIncome : kTextGain);
    text.spec.negative[0] = amount < 0.0f;
    text.spec.colours[0] = kGainColour;
    const bool scoreLine = std::fabs(scoreShown) > kNegligible;
    if (pointsChange != 0)
        text.lines[1] = MoneyLine(static_cast<float>(pointsChange), pointsChange < 0 ? kTextLoss : kTextGain);
    text.spec.negative[1] = pointsChange < 0;
    text.spec.colours[1] = pointsChange < 0 ? kLossColour : kGainColour;
    if (scoreLine) {
        text.lines[2] = MoneyLine(RoundNearest(scoreShown), scoreShown >= 0.0f ? kTextGain : kTextLoss);
        PlayCueAt(scoreShown >= 0.0f ? kCueIncScore : kCueDecScore, at);
        g_playerActed = 0;
    }
    text.spec.negative[2] = scoreShown < 0.0f;
    text.spec.colours[2] = scoreShown < 0.0f ? kLossColour : kGainColour;
    if (isIncome && !scoreLine) {
        PlayCueAt(kCueMoney, at);
        g_playerActed = 0;
    }
    text.spec.scale = (scoreLine || (isIncome && amountLine)) ? kLargeTextScale : kSmallTextScale;
    text.spec.fadeRate = kBaseFadeRate - static_cast<float>(line) * kFadeRatePerLine;
    for (int32_t k = 0; k < 3; ++k) text.spec.lines[k] = text.lines[k].c_str();
    SpawnMultiLineText(at, text.spec);
    return 0;
}

int32_t Level::SpendMoney(float amount, float scoreShown, const D3DXVECTOR3& at, int32_t refund,
                          int32_t pointsChange, int32_t line) {
    money_ = CapMoney(money_ - amount);
    SettleMoneyStep();

    MoneyText text;
    const float net = RoundNearest(static_cast<float>(refund) - amount);
    if (net != 0.0f) text.lines[0] = MoneyLine(net, net < 0.0f ? kTextLoss : kTextGain);
    text.spec.negative[0] = net < 0.0f;
    text.spec.colours[0] = net < 0.0f ? kLossColour : kGainColour;
    if (pointsChange != 0)
        text.lines[1] = MoneyLine(static_cast<float>(pointsChange), pointsChange < 0 ? kTextLoss : kTextGain);
    text.spec.negative[1] = pointsChange < 0;
    text.spec.colours[1] = pointsChange < 0 ? kLossColour : kGainColour;
    const bool scoreLine = std::fabs(scoreShown) > kNegligible;
    if (scoreLine) {
        text.lines[2] = MoneyLine(RoundNearest(scoreShown), scoreShown >= 0.0f ? kTextGain : kTextLoss);
        PlayCueAt(scoreShown >= 0.0f ? kCueIncScore : kCueDecScore, at);
        g_playerActed = 0;
    }
    text.spec.negative[2] = scoreShown < 0.0f;
    text.spec.colours[2] = scoreShown < 0.0f ? kLossColour : kGainColour;
    text.spec.scale = scoreLine ? kLargeTextScale : kSmallTextScale;
    text.spec.fadeRate = kBaseFadeRate - static_cast<float>(line) * kFadeRatePerLine;
    for (int32_t k = 0; k < 3; ++k) text.spec.lines[k] = text.lines[k].c_str();
    SpawnMultiLineText(at, text.spec);
    return 0;
}

// ---- Easing ----

void Level::EaseScore(float dt) {
    shownScore_ += dt * scoreStep_;
    if (scoreStep_ > 0.0f) {
        scoreTimer_ += kScoreTimerRate * dt;
        if (scoreTimer_ < 0.0f) scoreTimer_ += kScoreTimerRate * dt;
        scoreTimer_ = std::min(scoreTimer_, 1.0f);
        if (shownScore_ >= score_) shownScore_ = score_, scoreStep_ = 0.0f;
    } else if (scoreStep_ < 0.0f) {
        scoreTimer_ -= kScoreTimerRate * dt;
        if (scoreTimer_ > 0.0f) scoreTimer_ -= kScoreTimerRate * dt;
        if (scoreTimer_ <= -1.0f) scoreTimer_ = -1.0f;
        if (shownScore_ <= score_) shownScore_ = score_, scoreStep_ = 0.0f;
    } else if (scoreTimer_ > 0.0f) {
        scoreTimer_ = std::max(scoreTimer_ - kScoreTimerRest * dt, 0.0f);
    } else if (scoreTimer_ < 0.0f) {
        scoreTimer_ = std::min(scoreTimer_ + kScoreTimerRest * dt, 0.0f);
    }
}

namespace {

// Moves a shown value by one step and settles it on the true value once it reaches or passes it.
void EaseShown(float& shown, float& step, float target, float dt) {
    shown += dt * step;
    if ((shown >= target && step >= 0.0f) || (shown <= target && step <= 0.0f)) {
        shown = target;
        step = 0.0f;
    }
}

}  // namespace

float Level::EaseShopPoints(float dt) {
    const float before = shownShopPoints_;
    const bool moving = std::fabs(shopPointsStep_) > kNegligible;
    EaseShown(shownShopPoints_, shopPointsStep_, shopPoints_, dt);
    if (moving) {
        customerSpeedFactor_ = ShopClassSpeedFactor();
        spendFactor_ = ShopClassSpendFactor();
    }
    return before;
}

void Level::EaseMoney(float dt) {
    EaseShown(shownMoney_, moneyStep_, money_, dt);
}

// ---- Shop class ----

float Level::ShopClassLookup(float ShopClassThreshold::*value) const {
    // Without bands the customers keep their plain pace and spending.
    if (shopClassTable_.empty()) return 1.0f;
    const float x = std::min(shopPointsTarget_, shownShopPoints_);
    const size_t count = shopClassTable_.size();
    size_t k = count;
    for (size_t i = 1; i < count; ++i)
        if (shopClassTable_[i]->threshold > x) {
            k = i - 1;
            break;
        }
    if (k == count) return (*shopClassTable_.back()).*value;
    const ShopClassThreshold& low = *shopClassTable_[k];
    const ShopClassThreshold& high = *shopClassTable_[k + 1];
    const float d = high.threshold - low.threshold;
    const float t = d > kNegligible ? (x - low.threshold) / d : 1.0f;
    return low.*value + (high.*value - low.*value) * t;
}

float Level::ShopClassSpeedFactor() const {
    return ShopClassLookup(&ShopClassThreshold::speedFactor);
}

float Level::ShopClassSpendFactor() const {
    return ShopClassLookup(&ShopClassThreshold::spendFactor);
}
