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

// The three lines of a money text before they are made into an effect: the money, the shop points change
// and the score shown. A line left empty is not drawn, but still carries its sign and colour.
struct MoneyText {
    std::string lines[3];
    MultiLineTextSpec spec;

    void SetLine(int32_t k, std::string text, bool negative, const TextColour& colour) {
        lines[k] = std::move(text);
        spec.negative[k] = negative;
        spec.colours[k] = colour;
    }
    void SetPointsLine(int32_t pointsChange) {
        const bool loss = pointsChange < 0;
        SetLine(1,
                pointsChange != 0 ? MoneyLine(static_cast<float>(pointsChange), loss ? kTextLoss : kTextGain)
                                  : std::string(),
                loss, loss ? kLossColour : kGainColour);
    }
    // True when the score shown is large enough for a line of its own.
    bool SetScoreLine(float scoreShown) {
        const bool shown = std::fabs(scoreShown) > kNegligible;
        const bool loss = scoreShown < 0.0f;
        SetLine(2, shown ? MoneyLine(RoundNearest(scoreShown), loss ? kTextLoss : kTextGain) : std::string(),
                loss, loss ? kLossColour : kGainColour);
        return shown;
    }
    const MultiLineTextSpec& Finish(bool large, int32_t line) {
        spec.scale = large ? kLargeTextScale : kSmallTextScale;
        spec.fadeRate = kBaseFadeRate - static_cast<float>(line) * kFadeRatePerLine;
        for (int32_t k = 0; k < 3; ++k) spec.lines[k] = lines[k].c_str();
        return spec;
    }
};

}  // namespace

// Money, its shown value and the snapshot all become `money` (what a start does).
void Level::SetStartMoney(float money) {
    cash_.money = cash_.shownMoney = cash_.moneySnapshot = CapMoney(money);
    cash_.moneyStep = 0.0f;
}

// ---- Score and shop points ----

void LevelCash::ScoreChanged() {
    score = FloorAtZero(score);
    scoreStep = (score - shownScore) * kEasingRate;
}

// Nothing while the goals are met. Return 0.
int32_t Level::AddScore(float amount) {
    if (outcome_.goalsMet) return 0;
    cash_.score += amount;
    cash_.ScoreChanged();
    PlayCueAt(kCueIncScoreBar, kScorePoint);
    return 0;
}

int32_t Level::SubtractScore(float amount) {
    if (outcome_.goalsMet) return 0;
    PlayCueAt(kCueDecScoreBar, kScorePoint);
    cash_.score -= amount;
    cash_.ScoreChanged();
    return 0;
}

// Floored at 0. Return 0.
int32_t Level::AddShopPoints(float points) {
    cash_.shopPoints = FloorAtZero(cash_.shopPoints + points);
    cash_.shopPointsStep = (cash_.shopPoints - cash_.shownShopPoints) * LevelCash::kEasingRate;
    return 0;
}

int32_t Level::SubtractShopPoints(float points) {
    cash_.shopPoints = FloorAtZero(cash_.shopPoints - points);
    cash_.shopPointsStep = (cash_.shopPoints - cash_.shownShopPoints) * LevelCash::kEasingRate;
    return 0;
}

float Level::GetShopPointsMissing() const {
    const float missing = std::trunc(cash_.shopPointsTarget - cash_.shownShopPoints);
    return missing < 0.0f ? 0.0f : missing;
}

// ---- Money ----

std::string MoneyLine(float value, int32_t textId) {
    const std::string digits = std::to_string(std::abs(TruncToInt(value)));
    const std::string grouped = FormatNumber(digits.c_str());
    const char* format = GetServiceText(textId);
    if (!format) return grouped;
    const std::string line = FormatText(format, {grouped});
    return line.empty() ? grouped : line;
}

// Money += amount (capped at 999999), with the rising text of the amount, the points change and the
// score shown when `showText` is set. Returns 0.
int32_t Level::EarnMoney(float amount, float scoreShown, const D3DXVECTOR3& at, bool isIncome, bool showText,
                         int32_t pointsChange, int32_t line) {
    if (isIncome) cash_.dayIncome += amount;
    cash_.money = CapMoney(cash_.money + amount);
    cash_.SettleMoneyStep();
    TryAction(kActionMoneyChanged, TruncToInt(cash_.money), -1);
    if (!showText) return 0;

    MoneyText text;
    const bool amountLine = std::fabs(amount) > kNegligible;
    text.SetLine(
        0, amountLine ? MoneyLine(RoundNearest(amount), isIncome ? kTextIncome : kTextGain) : std::string(),
        amount < 0.0f, kGainColour);
    text.SetPointsLine(pointsChange);
    const bool scoreLine = text.SetScoreLine(scoreShown);
    if (scoreLine) {
        PlayCueAt(scoreShown >= 0.0f ? kCueIncScore : kCueDecScore, at);
        g_playerActed = 0;
    }
    if (isIncome && !scoreLine) {
        PlayCueAt(kCueMoney, at);
        g_playerActed = 0;
    }
    SpawnMultiLineText(at, text.Finish(scoreLine || (isIncome && amountLine), line));
    return 0;
}

// Money -= amount (it may go below 0), always with its text: the refund minus the amount, the points
// change and the score shown. Returns 0.
int32_t Level::SpendMoney(float amount, float scoreShown, const D3DXVECTOR3& at, int32_t refund,
                          int32_t pointsChange, int32_t line) {
    cash_.money = CapMoney(cash_.money - amount);
    cash_.SettleMoneyStep();

    MoneyText text;
    const float net = RoundNearest(static_cast<float>(refund) - amount);
    text.SetLine(0, net != 0.0f ? MoneyLine(net, net < 0.0f ? kTextLoss : kTextGain) : std::string(),
                 net < 0.0f, net < 0.0f ? kLossColour : kGainColour);
    text.SetPointsLine(pointsChange);
    const bool scoreLine = text.SetScoreLine(scoreShown);
    if (scoreLine) {
        PlayCueAt(scoreShown >= 0.0f ? kCueIncScore : kCueDecScore, at);
        g_playerActed = 0;
    }
    SpawnMultiLineText(at, text.Finish(scoreLine, line));
    return 0;
}

// ---- Easing ----

// The tick's easing of the shown values by one frame step. EaseShopPoints answers the shown shop points
// as they stood before, for the shop-class change.
void Level::EaseScore(float dt) {
    cash_.shownScore += dt * cash_.scoreStep;
    if (cash_.scoreStep > 0.0f) {
        cash_.scoreTimer += kScoreTimerRate * dt;
        if (cash_.scoreTimer < 0.0f) cash_.scoreTimer += kScoreTimerRate * dt;
        cash_.scoreTimer = std::min(cash_.scoreTimer, 1.0f);
        if (cash_.shownScore >= cash_.score) cash_.shownScore = cash_.score, cash_.scoreStep = 0.0f;
    } else if (cash_.scoreStep < 0.0f) {
        cash_.scoreTimer -= kScoreTimerRate * dt;
        if (cash_.scoreTimer > 0.0f) cash_.scoreTimer -= kScoreTimerRate * dt;
        if (cash_.scoreTimer <= -1.0f) cash_.scoreTimer = -1.0f;
        if (cash_.shownScore <= cash_.score) cash_.shownScore = cash_.score, cash_.scoreStep = 0.0f;
    } else if (cash_.scoreTimer > 0.0f) {
        cash_.scoreTimer = std::max(cash_.scoreTimer - kScoreTimerRest * dt, 0.0f);
    } else if (cash_.scoreTimer < 0.0f) {
        cash_.scoreTimer = std::min(cash_.scoreTimer + kScoreTimerRest * dt, 0.0f);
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
    const float before = cash_.shownShopPoints;
    const bool moving = std::fabs(cash_.shopPointsStep) > kNegligible;
    EaseShown(cash_.shownShopPoints, cash_.shopPointsStep, cash_.shopPoints, dt);
    if (moving) {
        cash_.customerSpeedFactor = ShopClassSpeedFactor();
        cash_.spendFactor = ShopClassSpendFactor();
    }
    return before;
}

void Level::EaseMoney(float dt) {
    EaseShown(cash_.shownMoney, cash_.moneyStep, cash_.money, dt);
}

// ---- Shop class ----

float LevelCash::ShopClassLookup(float ShopClassThreshold::*value) const {
    // Without bands the customers keep their plain pace and spending.
    if (shopClassTable.empty()) return 1.0f;
    const float x = std::min(shopPointsTarget, shownShopPoints);
    const size_t count = shopClassTable.size();
    size_t k = count;
    for (size_t i = 1; i < count; ++i)
        if (shopClassTable[i]->threshold > x) {
            k = i - 1;
            break;
        }
    if (k == count) return (*shopClassTable.back()).*value;
    const ShopClassThreshold& low = *shopClassTable[k];
    const ShopClassThreshold& high = *shopClassTable[k + 1];
    const float d = high.threshold - low.threshold;
    const float t = d > kNegligible ? (x - low.threshold) / d : 1.0f;
    return low.*value + (high.*value - low.*value) * t;
}

float Level::ShopClassSpeedFactor() const {
    return cash_.ShopClassLookup(&ShopClassThreshold::speedFactor);
}

float Level::ShopClassSpendFactor() const {
    return cash_.ShopClassLookup(&ShopClassThreshold::spendFactor);
}
