// The advisor's hints: the pending queue ordered by priority, the due test of each hint type, the choice of
// the hint on display with its text and display time, the portrait click and the switch that turns the
// hints off and on.
#include <algorithm>
#include <array>
#include <cstring>

#include "base/services.h"
#include "base/text_format.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "graphics/font_manager.h"
#include "level/advisor_hint.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/customer.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

namespace {

// Starting values a new hint takes from its type. A larger priority puts a hint nearer the front
// of the pending queue. The delay is counted down by ScheduleHints before the hint may be shown.
struct HintDefaults {
    float delay;
    int32_t priority;
};
// By hint type 1..12 (entry 0 unused).
constexpr std::array<HintDefaults, 13> kHintDefaults{{{0.0f, 0},
                                                      {5.0f, 7},
                                                      {0.0f, 8},
                                                      {5.0f, 4},
                                                      {10.0f, 3},
                                                      {10.0f, 1},
                                                      {5.0f, 2},
                                                      {10.0f, 0},
                                                      {5.0f, 5},
                                                      {5.0f, 6},
                                                      {0.0f, 11},
                                                      {2.0f, 11},
                                                      {1.0f, 10}}};

// The text id for a hint type is this base plus the type, so type 3 reads text 70. Types from
// kHintFiller upwards use kTextFiller instead.
constexpr int32_t kTextHintBase = 67;  // + type
constexpr int32_t kTextSecondDeviceNoUpgrade = 77;
constexpr int32_t kTextFiller = 78;  // then the rotation and goals hints
constexpr int32_t kTextEllipsis = 82;
constexpr int32_t kTextSeparator = 83;
constexpr size_t kNamesShown = 3;

// ScheduleHints takes kSecond * dt from a delay or a remaining time on each tick. With dt = 1 that
// is 25 ticks per unit.
constexpr float kSecond = 0.04f;
// These speed up only the pending delays, together with GetTimeFactor. The shown hint's remaining
// time ignores the game speed.
constexpr float kNormalSpeed = 1.5f, kFastSpeed = 3.5f;
constexpr float kDecorationMoney = 500.0f;
constexpr int32_t kTopShopClass = 3;
constexpr float kFollowUpDelayGoods = 5.0f, kFollowUpDelayCellUse = 20.0f;
// A portrait click cuts the shown hint short only after half a unit of it has passed.
constexpr float kPortraitDismissAfter = 2.0f / 4.0f;

constexpr int32_t kHintFont = kFont06;
constexpr float kHintBoxWidth = 578.0f, kHintBoxHeight = 58.0f, kHintScale = 0.75f;
// Display time is max(chars * 0.08 + 2, 4). For example, 30 characters give 4.4 and 20 characters
// give 3.6, which is raised to 4.
constexpr float kSecondsPerCharacter = 0.08f, kHintBaseTime = 2.0f, kHintLeastTime = 4.0f;

// Tutorial steps that point at a device type.
constexpr int32_t kStepPlaceDevice = 4, kStepRestockDevice = 16, kStepUseDevice = 22;

// Null when there is no gameData or the id is unknown, so every caller tests the result.
const ObjectType* TypeOf(int32_t id) {
    return GetServices().gameData ? GetServices().gameData->GetObjectType(id) : nullptr;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// A new pending hint of that type with its delay and priority, placed before the first of lower
// priority; null for a type outside 1..12.
AdvisorHint* Level::CreateHint(int32_t type) {
    // Types below kHintRestock or above kHintGoals have no row in kHintDefaults, so they are
    // turned away before the table is indexed.
    if (type < kHintRestock || type > kHintGoals) return nullptr;
    auto hint = std::make_unique<AdvisorHint>();
    hint->type = type;
    hint->delay = kHintDefaults[static_cast<size_t>(type)].delay;
    hint->priority = kHintDefaults[static_cast<size_t>(type)].priority;
    AdvisorHint* made = hint.get();
    // The search is for a strictly lower priority, so a hint joins after those of equal priority.
    // For example, priorities [8,5,5,3] plus a new 5 become [8,5,5,5,3].
    const auto lower = std::find_if(advice_.hints.begin(), advice_.hints.end(),
                                    [made](const auto& h) { return h->priority < made->priority; });
    advice_.hints.insert(lower, std::move(hint));
    // The object stays owned by advice_.hints. Callers use this pointer to set target or ids after
    // the delay and priority are filled in.
    return made;
}

AdvisorHint* Level::GetPendingHint(int32_t i) const {
    return i >= 0 && i < GetHintCount() ? advice_.hints[static_cast<size_t>(i)].get() : nullptr;
}

// A negative target matches any target.
AdvisorHint* Level::FindPendingHint(int32_t type, int32_t target) {
    for (const auto& hint : advice_.hints)
        if (hint->type == type && (target < 0 || hint->target == target)) return hint.get();
    return nullptr;
}

// The hint on display is searched before the pending queue.
AdvisorHint* Level::FindHint(int32_t type, int32_t target) {
    if (advice_.currentHint && advice_.currentHint->type == type &&
        (target < 0 || advice_.currentHint->target == target))
        return advice_.currentHint.get();
    return FindPendingHint(type, target);
}

int32_t Level::IsHintDue(AdvisorHint* hint) {
    // In review mode only the filler hint can be due.
    if (!hint || (g_reviewMode && hint->type != kHintFiller)) return 0;
    const ObjectType* target = TypeOf(hint->target);
    // missing is false when the target type can't be resolved, so the hints that need it stay
    // silent then.
    const bool missing = target && !HasPlacedObjectOfCategory(target->category_);
    const auto price = [](const ObjectType* t) { return static_cast<float>(t->price_); };
    switch (hint->type) {
        // Due only if every listed device exists, isn't restocking and has no stock left. An empty
        // list is never due.
        case kHintRestock:
            if (hint->ids.empty()) return 0;
            for (int32_t id : hint->ids) {
                const PlacedObject* device = FindDevice(id);
                if (!device || device->restocking_ || device->stock_ >= 1) return 0;
            }
            return 1;
        case kHintMissingGoods:
            return !hint->ids.empty() && missing ? 1 : 0;
        case kHintMissingCellUse:
            if (hint->ids.empty() || !missing) return 0;
            return std::any_of(hint->ids.begin(), hint->ids.end(),
                               [this](int32_t id) { return FindCustomer(id); })
                       ? 1
                       : 0;
        // Due only when the type the game data picks for the missing category in this level is the
        // hint's own target.
        case kHintImpulse:
            return !hint->ids.empty() && missing && GetServices().gameData &&
                           GetServices().gameData->PickTypeIndexForCategory(target->category_,
                                                                            g_currentLevel) == hint->target
                       ? 1
                       : 0;
        case kHintDecoration:
            return GetShopClass() < kTopShopClass && IsShopPointsGoalOpen() &&
                           cash_.money > kDecorationMoney && !IsCatalogTabLocked(kDecorationTab)
                       ? 1
                       : 0;
        // Due when this is the only placed device of its type, at least two are queued at it, and
        // the money is strictly above its price.
        case kHintSecondDevice: {
            const PlacedObject* device = FindDevice(hint->target);
            const ObjectType* type = device ? TypeOf(device->typeId_) : nullptr;
            return type && type->placedCount_ <= 1 && device->GetQueueLength() >= 2 &&
                           cash_.money > price(type)
                       ? 1
                       : 0;
        }
        case kHintUpgrade: {
            const ObjectType* first = hint->ids.empty() ? nullptr : TypeOf(hint->ids.front());
            return first && first->placedCount_ <= 0 && cash_.money > price(first) ? 1 : 0;
        }
        // This case and kHintSellToAfford split on the same price: the first is due when the money
        // covers the price, the second when it doesn't.
        case kHintMissingCategory:
            return missing && cash_.money >= price(target) ? 1 : 0;
        case kHintSellToAfford:
            if (!missing || cash_.money >= price(target)) return 0;
            // This edits the hint itself: types with nothing placed are dropped from ids for good.
            // The hint stays due only while something is left to sell.
            std::erase_if(hint->ids, [](int32_t id) {
                const ObjectType* type = TypeOf(id);
                return !type || type->placedCount_ < 1;
            });
            return hint->ids.empty() ? 0 : 1;
        // IsHintActive skips fillers, so this test can't recurse into itself.
        case kHintFiller:
            return advice_.hints.empty() || !IsHintActive() ? 1 : 0;
        case kHintRotate:
            return tools_.rotationCount <= 0 ? 1 : 0;
        case kHintGoals:
            return outcome_.goalsMet ? 0 : 1;
        default:
            return 0;
    }
}

// Only pending non-filler hints count, not the one on display. The call can also prune a
// kHintSellToAfford hint's ids.
int32_t Level::IsHintActive() {
    for (size_t i = 0; i < advice_.hints.size(); ++i) {
        AdvisorHint* hint = advice_.hints[i].get();
        if (hint->type != kHintFiller && IsHintDue(hint)) return 1;
    }
    return 0;
}

// One tick of the hint queue. Returns 0.
int32_t Level::ScheduleHints(float dt) {
    float factor = day_.speedMode == kSpeedNormal ? kNormalSpeed
                   : day_.speedMode == kSpeedFast ? kFastSpeed
                                                  : 1.0f;
    factor *= GetTimeFactor();

    // The hint that ran out is kept until after the queue loop. Its follow-up is then created
    // without shifting the indices being walked.
    std::unique_ptr<AdvisorHint> ended;
    if (advice_.currentHint) {
        // The hint on display counts down only while it stays due. Once it is no longer due it is
        // dropped at once, and no follow-up is made.
        if (IsHintDue(advice_.currentHint.get())) {
            advice_.currentHint->remaining -= kSecond * dt;
            if (advice_.currentHint->remaining <= 0.0f) {
                ended = std::move(advice_.currentHint);
                advice_.shownHintValid = 0;
            } else if (advice_.shownHintValid) {
                // While the copy is valid it is refreshed each tick, so readers of shownHint see
                // the current remaining time.
                advice_.shownHint->CopyShownFrom(*advice_.currentHint);
            }
        } else {
            advice_.currentHint.reset();
            advice_.shownHintValid = 0;
        }
    }

    // Erasing at i moves the next hint into slot i, so i is advanced only when nothing was
    // removed.
    for (size_t i = 0; i < advice_.hints.size();) {
        AdvisorHint& hint = *advice_.hints[i];
        hint.delay -= kSecond * factor * dt;
        // A hint whose delay has run out but is no longer due is thrown away, not kept waiting.
        if (hint.delay <= 0.0f) {
            hint.delay = 0.0f;
            if (!IsHintDue(&hint)) {
                advice_.hints.erase(advice_.hints.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // A hint is promoted only when the box is empty and the advisor has stopped talking.
            // Because currentHint is set here, only the first ready hint in priority order is
            // promoted per tick. The rest wait with a delay of 0.
            if (!advice_.currentHint && advice_.advisor.talkLevel <= 0.0f) {
                advice_.currentHint = std::move(advice_.hints[i]);
                advice_.hints.erase(advice_.hints.begin() + static_cast<std::ptrdiff_t>(i));
                if (advice_.currentHint->type == kHintDecoration) ++advice_.advisor.dayPartBand;
                BuildHintText();
                continue;
            }
        }
        ++i;
    }

    // A goods or cell-use hint that ran its full time is queued again for the same target, after a
    // delay of 5 or 20.
    if (ended && (ended->type == kHintMissingGoods || ended->type == kHintMissingCellUse)) {
        if (AdvisorHint* again = CreateHint(ended->type)) {
            again->target = ended->target;
            again->delay = ended->type == kHintMissingGoods ? kFollowUpDelayGoods : kFollowUpDelayCellUse;
        }
    }
    return 0;
}

// Joins at most three names with text 83. When devices is true, ids are device ids mapped to their
// types; ids that don't resolve are skipped. With more than three ids, text 82 is appended after
// the three names, even if some of those were skipped.
std::string LevelHintSteps::HintNames(Level& level, const std::vector<int32_t>& ids, bool devices) {
    const char* separator = GetServiceText(kTextSeparator);
    std::string names;
    for (size_t k = 0; k < ids.size() && k < kNamesShown; ++k) {
        int32_t typeId = ids[k];
        if (devices) {
            const PlacedObject* device = level.FindDevice(ids[k]);
            typeId = device ? device->typeId_ : -1;
        }
        const ObjectType* type = TypeOf(typeId);
        if (!type) continue;
        if (!names.empty() && separator) names += separator;
        names += type->name_;
    }
    if (ids.size() > kNamesShown && !names.empty())
        if (const char* ellipsis = GetServiceText(kTextEllipsis)) names += ellipsis;
    return names;
}

// Text, lines and display time of the current hint. Returns 0.
int32_t Level::BuildHintText() {
    if (!advice_.currentHint) return 0;
    AdvisorHint& hint = *advice_.currentHint;
    // The shown copy is refreshed from the new hint before its text is known.
    advice_.shownHintValid = 1;
    advice_.shownHint->CopyShownFrom(hint);
    advice_.hintTextLines.clear();
    advice_.hintTextScale = kHintScale;

    int32_t baseId = kTextHintBase + hint.type;
    if (hint.type >= kHintFiller) baseId = kTextFiller + (hint.type - kHintFiller);
    const PlacedObject* device = hint.type == kHintSecondDevice ? FindDevice(hint.target) : nullptr;
    const ObjectType* deviceType = device ? TypeOf(device->typeId_) : nullptr;
    // The second-device hint falls back to text 77 when there is no upgrade type or the money
    // doesn't exceed its price.
    if (hint.type == kHintSecondDevice) {
        int32_t dearest = -1;
        const int32_t upgrade = device && GetServices().gameData
                                    ? GetServices().gameData->FindUpgradeTypes(device->typeId_, &dearest)
                                    : -1;
        const ObjectType* better = TypeOf(upgrade);
        if (!better || static_cast<float>(better->price_) >= cash_.money) baseId = kTextSecondDeviceNoUpgrade;
    }
    const char* base = GetServiceText(baseId);
    const ObjectType* target = TypeOf(hint.target);

    std::string text;
    switch (hint.type) {
        case kHintDecoration:
        case kHintFiller:
        case kHintRotate:
        case kHintGoals:
            text = base ? base : "";
            break;
        case kHintRestock: {
            const std::string names = LevelHintSteps::HintNames(*this, hint.ids, true);
            // With no resolvable names the text stays empty, and the function returns before
            // setting lines or time.
            if (!names.empty()) text = FormatText(base, {names});
            break;
        }
        case kHintSecondDevice:
            if (deviceType && !deviceType->name_.empty())
                text = FormatText(base, {deviceType->name_, deviceType->name_});
            break;
        case kHintSellToAfford: {
            const std::string names = LevelHintSteps::HintNames(*this, hint.ids, false);
            if (target && !target->name_.empty() && !names.empty())
                text = FormatText(base, {target->name_, names});
            break;
        }
        default:
            if (!target || target->name_.empty()) break;
            // An upgrade hint adds one to its category's counter each time its text is built,
            // within the counter array's bounds.
            if (hint.type == kHintUpgrade && target->category_ >= 0 &&
                target->category_ < static_cast<int32_t>(categories_.categoryCounters.size()))
                ++categories_.categoryCounters[static_cast<size_t>(target->category_)];
            text = FormatText(base, {target->name_});
            break;
    }
    // An empty text leaves the hint current with no lines and its remaining time unchanged.
    if (text.empty()) return 0;
    // FitText fills hintTextLines and may lower hintTextScale from 0.75 so the text fits the 578
    // by 58 box.
    FitText(text.c_str(), &advice_.hintTextLines, &advice_.hintTextScale, kHintFont, kHintBoxWidth,
            kHintBoxHeight, kHintScale);
    const float time =
        std::max(static_cast<float>(text.size()) * kSecondsPerCharacter + kHintBaseTime, kHintLeastTime);
    hint.remaining = hint.total = time;
    return 0;
}

// The portrait click. Returns 0.
int32_t Level::SelectNextHint() {
    // Clicks do nothing while hints are off or the tutorial has steps queued.
    if (!advice_.hintsOn || advice_.tutorial->GetStepCount() > 0) return 0;
    if (advice_.currentHint) {
        // A click ends the shown hint only once it has been displayed long enough; an earlier
        // click is ignored.
        if (advice_.currentHint->total - advice_.currentHint->remaining >= kPortraitDismissAfter)
            advice_.currentHint->remaining = 0.0f;
        return 0;
    }
    AdvisorHint* soonest = nullptr;
    for (size_t i = 0; i < advice_.hints.size(); ++i) {
        AdvisorHint* hint = advice_.hints[i].get();
        // The due pending hint with the smallest delay is chosen. On ties the earlier one wins,
        // which is the higher priority. Its delay is zeroed so the next tick can promote it. With
        // none due, a filler is queued.
        if (IsHintDue(hint) && (!soonest || hint->delay < soonest->delay)) soonest = hint;
    }
    if (soonest)
        soonest->delay = 0.0f;
    else
        CreateHint(kHintFiller);
    return 0;
}

// Turning hints on only sets the flag. Turning them off also empties the queue, drops the shown
// hint and resets the advisor's animation state.
void Level::EnableHints(int32_t on) {
    advice_.hintsOn = on;
    if (on) return;
    advice_.hints.clear();
    advice_.currentHint.reset();
    advice_.shownHintValid = 0;
    advice_.advisor.talkLevel = 0.0f;
    advice_.advisor.phase = advice_.advisor.phaseSpeed = 0.0f;
    advice_.advisor.animation = advice_.advisor.lastAnimation = -1;
    advice_.advisor.idleTimer = 1.0f + static_cast<float>(RandomFloat(1.0f));
}

// This records only the requested direction: 1 means off and 2 means on. Nothing else changes
// here.
int32_t Level::BeginHintsOff() {
    advice_.hintsSwitching = 1;
    return 0;
}

int32_t Level::BeginHintsOn() {
    advice_.hintsSwitching = 2;
    return 0;
}

// While the advisor talks, the test reads the displayed copy, not currentHint. Sell-to-afford
// matches the type among its ids, second-device matches the device id and upgrade matches the type
// id. Tutorial steps 4, 16 and 22 waiting on this type also count.
int32_t Level::IsDeviceHinted(int32_t deviceId, int32_t typeId) const {
    if (advice_.advisor.talkLevel > 0.0f) {
        const AdvisorHint& shown = *advice_.shownHint;
        if (shown.type == kHintSellToAfford && Contains(shown.ids, typeId)) return 1;
        if (shown.type == kHintSecondDevice && shown.target == deviceId) return 1;
        if (shown.type == kHintUpgrade && shown.target == typeId) return 1;
    }
    for (int32_t step : {kStepPlaceDevice, kStepRestockDevice, kStepUseDevice})
        if (advice_.tutorial->IsExpectingParams(step, typeId, -1)) return 1;
    return 0;
}
