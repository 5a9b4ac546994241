// The level's goals: the six goal kinds, their evaluation each tick with the met and failed levels and the
// pulse that the goal list shows, and the texts made from them for the briefing, the goal list and its
// tooltip.
#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "base/text_format.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_steps.h"

namespace {

constexpr float kLevelRate = 0.16f;
constexpr float kPulseSpeed = 0.08f;
constexpr float kStill = 0.00001f;
constexpr size_t kShortTextSize = 21;  // the goal list's texts: 20 characters
constexpr size_t kLineSize = 101;      // a briefing or tooltip line: 100 characters

// Texts of the goal lines.
constexpr int32_t kTextGoalLine = 225;
constexpr int32_t kTextGoalMet = 226;
constexpr int32_t kTextGoalFailed = 227;
constexpr int32_t kTextNoneGiveUp = 229;
constexpr int32_t kTextFewGiveUp = 228;
constexpr int32_t kTextShopPoints = 230;
constexpr int32_t kTextPlaced = 231;
constexpr int32_t kTextShopValue = 232;
constexpr int32_t kTextMoney = 233;
constexpr int32_t kTextSales = 234;
constexpr int32_t kTextProgressBase = 235;  // 235..240 by goal kind

constexpr uint32_t kWhite = 255u + 256u * 255u + 65536u * 255u;
constexpr uint32_t kGreen = 50u + 256u * 220u + 65536u * 50u;
constexpr uint32_t kRed = 255u + 256u * 40u + 65536u * 40u;

int32_t TruncToInt(float value) {
    return static_cast<int32_t>(std::clamp(value, -2.0e9f, 2.0e9f));
}

const ObjectType* TypeOf(int32_t id) {
    return GetServices().gameData ? GetServices().gameData->GetObjectType(id) : nullptr;
}

std::string Format(size_t size, const char* format, std::initializer_list<FormatArg> args) {
    if (!format) return std::string();
    std::string out(size, '\0');
    const int written = FormatText(out.data(), size, format, args);
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return out;
}

// The line of one goal as the briefing shows it: text 225 with the goal's number and its description.
std::string GoalLine(const LevelGoal& goal, int32_t number) {
    const int32_t c = std::max(goal.count, 0);
    std::string description;
    switch (goal.kind) {
        case kGoalGaveUp:
            description = c == 0 ? Format(kLineSize, GetServiceText(kTextNoneGiveUp), {})
                                 : Format(kLineSize, GetServiceText(kTextFewGiveUp), {c});
            break;
        case kGoalShopPoints:
            description = Format(kLineSize, GetServiceText(kTextShopPoints), {});
            break;
        case kGoalPlaced:
            // A goal naming a missing type gets no description of its own.
            if (const ObjectType* type = TypeOf(goal.objectType))
                description = Format(kLineSize, GetServiceText(kTextPlaced), {c, type->name_});
            break;
        case kGoalShopValue:
            description = Format(kLineSize, GetServiceText(kTextShopValue), {c});
            break;
        case kGoalMoney:
            description = Format(kLineSize, GetServiceText(kTextMoney), {c});
            break;
        case kGoalSales:
            description = Format(kLineSize, GetServiceText(kTextSales), {c});
            break;
        default:
            break;
    }
    return Format(kLineSize, GetServiceText(kTextGoalLine), {number, description});
}

bool HaveGoalLineTexts() {
    return GetServiceText(kTextGoalLine) && GetServiceText(kTextGoalMet) && GetServiceText(kTextGoalFailed);
}

}  // namespace

LevelGoal* Level::GetGoal(int32_t index) const {
    if (index < 0 || index >= GetGoalCount()) return nullptr;
    return scenario_.goals_[static_cast<size_t>(index)].get();
}

// The shop points as the bar and the goals show them: 0..100, 99 until the target is reached.
int32_t Level::GetShopPointsPercent() const {
    if (cash_.shownShopPoints >= cash_.shopPointsTarget) return 100;
    if (cash_.shopPointsTarget <= 0.0f) return 99;
    const float percent = std::ceil(cash_.shownShopPoints * 100.0f / cash_.shopPointsTarget);
    return percent >= 100.0f ? 99 : TruncToInt(percent);
}

// ---- Goal tests ----

// The goal kinds' tests; a kind above 5 is never met and never failed, a kind-2 goal of a missing type
// is never met.
int32_t Level::IsGoalMet(int32_t kind, int32_t objectType, int32_t count) const {
    switch (kind) {
        case kGoalGaveUp:
            return day_.customersGaveUp <= count ? 1 : 0;
        case kGoalShopPoints:
            return cash_.shownShopPoints >= cash_.shopPointsTarget ? 1 : 0;
        case kGoalPlaced: {
            const ObjectType* type = TypeOf(objectType);
            return type && type->placedCount_ >= count ? 1 : 0;
        }
        case kGoalShopValue:
            return cash_.shopValue >= count ? 1 : 0;
        case kGoalMoney:
            return cash_.money >= static_cast<float>(count) ? 1 : 0;
        case kGoalSales:
            return day_.salesCount >= count ? 1 : 0;
        default:
            return 0;
    }
}

int32_t Level::IsGoalFailed(int32_t kind, int32_t /*objectType*/, int32_t count) const {
    return kind == kGoalGaveUp && day_.customersGaveUp > count ? 1 : 0;
}

// The figure a goal of `kind` counts as the level stands now (the shown shop points for the shop-class
// goal); none for a placed-count goal whose type is unknown, or for a kind that counts nothing.
std::optional<int32_t> Level::GoalCurrentValue(int32_t kind, int32_t objectType) const {
    switch (kind) {
        case kGoalGaveUp:
            return day_.customersGaveUp;
        case kGoalShopPoints:
            return TruncToInt(cash_.shownShopPoints);
        case kGoalPlaced: {
            const ObjectType* type = TypeOf(objectType);
            if (!type) return std::nullopt;
            return type->placedCount_;
        }
        case kGoalShopValue:
            return cash_.shopValue;
        case kGoalMoney:
            return TruncToInt(cash_.money);
        case kGoalSales:
            return day_.salesCount;
        default:
            return std::nullopt;
    }
}

// 1 when goal `index`'s value differs from its last value, which then takes it.
int32_t Level::GoalValueChanged(int32_t index) {
    LevelGoal* goal = GetGoal(index);
    if (!goal) return 0;
    const std::optional<int32_t> value = GoalCurrentValue(goal->kind, goal->objectType);
    if (!value || *value == goal->lastValue) return 0;
    goal->lastValue = *value;
    return 1;
}

void LevelOutcomeSteps::RunGoalAnimation(Level& level, LevelGoal& goal, int32_t index, float dt,
                                         GoalTally& tally) {
    const float step = kLevelRate * dt;
    const auto startPulse = [&goal] {
        if (std::fabs(goal.pulseStep) < kStill) goal.pulseStep = kPulseSpeed;
    };
    if (!level.IsGoalMet(goal.kind, goal.objectType, goal.count)) {
        tally.allMet = 0;
        if (goal.metLevel > 0.0f) {
            startPulse();
            goal.metLevel -= step;
            if (goal.metLevel <= 0.0f) goal.metLevel = 0.0f, tally.changed = 1;
        }
    } else if (goal.kind != kGoalGaveUp || level.outcome_.goalsMet) {
        if (goal.metLevel <= 0.0f && std::fabs(goal.pulseStep) < kStill) {
            goal.pulseStep = kPulseSpeed;
            level.AnnounceGoal(1, index);
        }
        if (goal.metLevel < 1.0f) {
            goal.metLevel += step;
            if (goal.metLevel >= 1.0f) goal.metLevel = 1.0f, tally.changed = 1;
        }
    }
    if (level.IsGoalFailed(goal.kind, goal.objectType, goal.count)) {
        tally.anyFailed = 1;
        tally.allMet = 0;
        if (goal.failedLevel <= 0.0f && std::fabs(goal.pulseStep) < kStill) {
            level.AnnounceGoal(0, index);
            goal.pulseStep = kPulseSpeed;
        }
        if (goal.failedLevel < 1.0f) {
            goal.failedLevel += step;
            if (goal.failedLevel >= 1.0f) goal.failedLevel = 1.0f, tally.changed = 1;
        }
    } else if (goal.failedLevel > 0.0f) {
        startPulse();
        goal.failedLevel -= step;
        if (goal.failedLevel <= 0.0f) goal.failedLevel = 0.0f, tally.changed = 1;
    }
    goal.pulse += dt * goal.pulseStep;
    if (goal.pulse > 1.0f) {
        goal.pulse = 1.0f;
        goal.pulseStep = -kPulseSpeed;
    } else if (goal.pulse < 0.0f) {
        goal.pulse = 0.0f;
        goal.pulseStep = 0.0f;
    }
}

// One tick of the goals: met and failed levels, pulses, bursts, the goals-met and goal-failed flags.
// Returns 1 when something the goal list shows changed.
int32_t Level::UpdateGoals(float dt) {
    GoalTally tally;
    for (int32_t i = 0; i < GetGoalCount(); ++i) {
        if (!tally.changed && GoalValueChanged(i)) tally.changed = 1;
        LevelOutcomeSteps::RunGoalAnimation(*this, *GetGoal(i), i, dt, tally);
    }
    outcome_.goalsMet = tally.allMet;
    outcome_.goalFailed = tally.anyFailed ? 1.0f : 0.0f;
    return tally.changed;
}

// The goal list's texts (at most 20 characters); empty for none.
std::string Level::GoalProgressText(int32_t kind, int32_t objectType, int32_t count) const {
    if (kind == kGoalShopPoints) return Format(kShortTextSize, "%i%%", {GetShopPointsPercent()});
    const std::optional<int32_t> value = GoalCurrentValue(kind, objectType);
    if (!value) return std::string();
    return Format(kShortTextSize, "%i", {std::min(*value, count)});
}

std::string Level::GoalTargetText(int32_t kind, int32_t objectType, int32_t count) const {
    if (kind < 0 || kind > kLastGoalKind) return std::string();
    if (kind == kGoalShopPoints) return Format(kShortTextSize, "100%%", {});
    if (kind == kGoalPlaced && !TypeOf(objectType)) return std::string();
    return Format(kShortTextSize, "%i", {count});
}

// The briefing's goal lines, the last goal first as goal 1; empty when a needed text is missing.
std::vector<std::string> Level::BuildGoalTexts() const {
    std::vector<std::string> lines;
    if (!HaveGoalLineTexts()) return lines;
    const int32_t n = GetGoalCount();
    for (int32_t i = n - 1; i >= 0; --i) lines.push_back(GoalLine(*GetGoal(i), n - i));
    return lines;
}

// The goal list tooltip's lines, three per goal; one colour per line is appended when given.
std::vector<std::string> Level::BuildGoalSummaryLines(std::vector<uint32_t>* colours) const {
    std::vector<std::string> lines;
    if (!HaveGoalLineTexts()) return lines;
    const auto add = [&](std::string line, uint32_t colour) {
        if (line.size() > kLineSize - 1) line.resize(kLineSize - 1);
        lines.push_back(std::move(line));
        if (colours) colours->push_back(colour);
    };
    const int32_t n = GetGoalCount();
    for (int32_t i = n - 1; i >= 0; --i) {
        const LevelGoal& goal = *GetGoal(i);
        add(i == n - 1 ? std::string() : std::string(TooltipSeparatorLine()), kWhite);
        const bool met = goal.metLevel >= 1.0f;
        const bool failed = !met && goal.failedLevel >= 1.0f;
        add(GoalLine(goal, n - i), met ? kGreen : failed ? kRed : kWhite);
        if (met) {
            add(Format(kLineSize, "%s", {GetServiceText(kTextGoalMet)}), kGreen);
            continue;
        }
        if (failed) {
            add(Format(kLineSize, "%s", {GetServiceText(kTextGoalFailed)}), kRed);
            continue;
        }
        const char* format = goal.kind >= 0 && goal.kind <= kLastGoalKind
                                 ? GetServiceText(kTextProgressBase + goal.kind)
                                 : nullptr;
        const int32_t c = goal.count;
        std::string progress;
        switch (goal.kind) {
            case kGoalGaveUp:
                progress = Format(kLineSize, format, {std::min(day_.customersGaveUp, c)});
                break;
            case kGoalShopPoints:
                progress = Format(kLineSize, format, {GetShopPointsPercent()});
                break;
            case kGoalPlaced:
                if (const ObjectType* type = TypeOf(goal.objectType))
                    progress = Format(kLineSize, format, {std::min(type->placedCount_, c), type->name_});
                break;
            case kGoalShopValue:
                progress = Format(kLineSize, format, {std::min(cash_.shopValue, c)});
                break;
            case kGoalMoney:
                progress = Format(kLineSize, format, {std::min(TruncToInt(cash_.money), c)});
                break;
            case kGoalSales:
                progress = Format(kLineSize, format, {std::min(day_.salesCount, c)});
                break;
            default:
                break;
        }
        add(std::move(progress), kWhite);
    }
    return lines;
}
