// The advisor figure beside the hint box, and the hints the level raises from what it sees each tick:
// the goals in the second half of the day, the rotation tip, decorations, what customers want, what the
// shop lacks before the first day, devices to restock, long queues and affordable upgrades.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/stored_sprite_ids.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "level/advisor_hint.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/customer.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

namespace {

// Timers and animation phases advance by kSecond * dt, so 1 unit of timer or phase takes dt
// summing to 25.
constexpr float kSecond = 0.04f;
constexpr float kFramesPerSecond = 25.0f;
// The talk level climbs 0.08 per unit of dt and falls twice as fast: from 0 it reaches 1 after dt
// sums to 12.5, and drops back to 0 after 6.25.
constexpr float kTalkRise = 0.08f, kTalkFall = 0.16f;

// Non-negative values index sprites.menuTutor; kAnimIdle means nothing plays and the idle timer is
// counting down.
enum AdvisorAnimation : int32_t {
    kAnimIdle = -1,
    kAnimTalk = 0,
    kAnimTalkOn = 1,
    kAnimIdleRest = 5,
    kAnimPonder = 12,
};
// Random idle animations by RandomInt(10).
constexpr std::array<int32_t, 10> kIdleAnimations{2, 3, 5, 5, 6, 7, 8, 10, 12, 5};

// A customer counts as unhappy below 60% of its character's maximumMood_; with a maximum of 10, a
// mood under 6.
constexpr float kUnhappyMood = 0.6f;
// Band n covers day fractions from 0.25 + 0.1375n up to the next band's start, so the three bands
// span 0.25 to 0.6625. For f = 0.5, (0.5 - 0.25) / 0.1375 = 1.82 gives band 1.
constexpr float kFirstBandStart = 0.25f, kBandLength = 0.1375f;
constexpr int32_t kBandCount = 3;
constexpr float kDecorationMoney = 500.0f;
constexpr int32_t kTopShopClass = 3;
constexpr float kRotateHintInterval = 60.0f;
// No upgrade hint is raised for a category whose entry in categoryCounters has reached this count.
constexpr int32_t kHintCountsPerCategory = 2;

// Returns null when the game data service is absent; callers skip objects and ids whose type is
// null.
const ObjectType* TypeOf(int32_t id) {
    return GetServices().gameData ? GetServices().gameData->GetObjectType(id) : nullptr;
}

// The type must not be null.
float PriceOf(const ObjectType* type) {
    return static_cast<float>(type->price_);
}

// A negative category, such as an absent checkout category, or missing game data yields -1. TypeOf
// of that -1 then finds nothing, so no hint is raised about it.
int32_t PickType(int32_t category) {
    return GetServices().gameData && category >= 0
               ? GetServices().gameData->PickTypeIndexForCategory(category, g_currentLevel)
               : -1;
}

bool IsCampaign() {
    return !g_freePlayMode && !g_reviewMode;
}

}  // namespace

// Restarts the phase at 0 and picks phaseSpeed so that the phase reaches 1 when the sprite's
// frames have played at 25 per second. A 50-frame sprite lasts 2 s, so phaseSpeed = 0.04 / 2 =
// 0.02. An index outside menuTutor or a missing texture gives 0 frames and phaseSpeed kSecond.
void LevelAdvice::StartAdvisorAnimation(int32_t animation) {
    advisor.animation = animation;
    advisor.phase = 0.0f;
    int32_t frames = 0;
    AnimTextureManager* animations = GetServices().animations;
    if (animation >= 0 && animation < static_cast<int32_t>(GetServices().sprites.menuTutor.size()) &&
        animations)
        if (AnimTexture* texture =
                animations->GetAnimTexture(GetServices().sprites.menuTutor[static_cast<size_t>(animation)]))
            frames = texture->GetFrameCount();
    advisor.phaseSpeed = frames > 0 ? kSecond / (static_cast<float>(frames) / kFramesPerSecond) : kSecond;
}

// The figure beside the hint box and the hints the level raises (the last two steps of the tick).
int32_t Level::UpdateAdvisorAnimation(float dt) {
    // A shown hint or a running tutorial both make the figure talk or ponder instead of idling.
    const bool shown = HasShownHint() != 0;
    const bool tutorialRuns = advice_.tutorial->GetStepCount() > 0;
    bool talking = false;
    if (advice_.advisor.animation == kAnimIdle) {
        advice_.advisor.idleTimer -= kSecond * dt;
        // A shown hint cuts the idle wait short: half the time the figure ponders, otherwise it
        // talks at once. A running tutorial without a shown hint gives talk, and otherwise a
        // random idle animation plays. A pick that repeats the last animation becomes
        // kAnimIdleRest.
        if (advice_.advisor.idleTimer < 0.0f || shown || tutorialRuns) {
            int32_t animation = kAnimTalk;
            if (shown) {
                if (RandomInt(2) == 0)
                    animation = kAnimPonder;
                else
                    talking = true;
            } else if (!tutorialRuns) {
                animation = kIdleAnimations[static_cast<size_t>(RandomInt(10))];
                if (animation == advice_.advisor.lastAnimation) animation = kAnimIdleRest;
            }
            advice_.advisor.lastAnimation = animation;
            advice_.StartAdvisorAnimation(animation);
        }
    } else {
        advice_.advisor.phase += dt * advice_.advisor.phaseSpeed;
        const int32_t animation = advice_.advisor.animation;
        // Only the talk animations loop, and only while a hint is shown or a tutorial runs.
        // Subtracting 1 keeps the overshoot, so the loop stays in step.
        const bool talks = (animation == kAnimTalk || animation == kAnimTalkOn) && (shown || tutorialRuns);
        if (talks) talking = true;
        // When an animation ends, some chain on: 3 to 4, 10 to 9, ponder to 13, and 1 or 13 to 11.
        // With a hint shown, 3 and 10 go to talk, and ponder or 13 go to animation 1. Every other
        // ending, including talk once talking stops, returns to idle with a fresh timer.
        if (advice_.advisor.phase >= 1.0f) {
            int32_t next = kAnimIdle;
            if (talks)
                advice_.advisor.phase -= 1.0f;
            else if (animation == 3)
                next = shown ? kAnimTalk : 4;
            else if (animation == 10)
                next = shown ? kAnimTalk : 9;
            else if (animation == kAnimPonder)
                next = shown ? kAnimTalkOn : 13;
            else if (animation == kAnimTalkOn || animation == 13)
                next = shown ? kAnimTalkOn : 11;
            else {
                advice_.advisor.phase = advice_.advisor.phaseSpeed = 0.0f;
                advice_.advisor.animation = kAnimIdle;
                advice_.advisor.idleTimer = 1.0f + static_cast<float>(RandomFloat(1.0f));
            }
            if (next != kAnimIdle) advice_.StartAdvisorAnimation(next);
        }
    }
    // Smooths the talk level toward 1 or 0, clamped to that range.
    if (talking)
        advice_.advisor.talkLevel = std::min(advice_.advisor.talkLevel + kTalkRise * dt, 1.0f);
    else
        advice_.advisor.talkLevel = std::max(advice_.advisor.talkLevel - kTalkFall * dt, 0.0f);
    return 0;
}

// Customer-driven hints are keyed by hint type and object type, so one hint collects the ids of
// every customer it concerns. GenerateHints empties those id lists first each tick. New impulse
// hints are created only before dayEnd, but existing ones still gather ids afterwards.
void LevelHintSteps::GenerateCustomerHints(Level& level) {
    for (const auto& customer : level.street_.customers) {
        const CharacterType* character =
            GetServices().gameData ? GetServices().gameData->GetCharacterType(customer->characterType_)
                                   : nullptr;
        // A customer whose character type is unknown skips the impulse part but can still raise a
        // missing-goods hint.
        if (character && customer->mood_ < kUnhappyMood * character->maximumMood_) {
            for (const CategoryWeight& entry : character->impulseList_) {
                if (!level.IsDemandCategory(entry.category_)) continue;
                const int32_t type = PickType(entry.category_);
                if (type < 0) continue;  // the catalogue offers nothing for it: no hint about no object
                AdvisorHint* hint = level.FindHint(kHintImpulse, type);
                if (!hint && level.day_.clock < level.day_.dayEnd && (hint = level.CreateHint(kHintImpulse)))
                    hint->target = type;
                if (hint) hint->ids.push_back(customer->id_);
            }
        }
        // Only customers showing a speech bubble raise missing-goods or missing-cell-use hints.
        // Unlike impulse hints, these are created even after dayEnd.
        if (customer->bubbleAlpha_ <= 0.0f) continue;
        const int32_t wanted = level.ResolveCustomerWantedType(*customer);
        const ObjectType* type = TypeOf(wanted);
        if (!type) continue;
        const int32_t hintType = IsCellUseCategory(type->category_) ? kHintMissingCellUse : kHintMissingGoods;
        AdvisorHint* hint = level.FindHint(hintType, wanted);
        if (!hint && (hint = level.CreateHint(hintType))) hint->target = wanted;
        if (hint) hint->ids.push_back(customer->id_);
    }
}

int32_t LevelCategories::PlacedInCategory(int32_t category) const {
    // An unknown category counts as having nothing placed.
    if (category < 0 || category >= static_cast<int32_t>(placedCountsByCategory.size())) return 0;
    return placedCountsByCategory[static_cast<size_t>(category)];
}

// Walks the demand list in order and records the first entry that lacks a placed object, either
// its own category or its checkout category, in `sale`. It stops at the first missing entry whose
// picked type is affordable, hinting it and returning 0. Example: B is missing at 800 and C at 300
// with money 500; bestIndex points at B, the hint is for C, and the result is 0. Returns 1 only
// when something is missing and none of it is affordable.
int32_t LevelHintSteps::GenerateMissingCategoryHints(Level& level, SaleAdvice* sale) {
    for (size_t i = 0; i < level.categories_.categoryDemand.size(); ++i) {
        const CategoryDemand& entry = *level.categories_.categoryDemand[i];
        int32_t candidate = -1, second = -1;
        if (level.categories_.PlacedInCategory(entry.category) <= 0) {
            candidate = entry.category;
            second = entry.checkoutCategory;
        } else if (entry.checkoutCategory >= 0 &&
                   level.categories_.PlacedInCategory(entry.checkoutCategory) <= 0) {
            candidate = entry.checkoutCategory;
        } else {
            continue;
        }
        if (sale->bestIndex < 0) {
            sale->bestIndex = static_cast<int32_t>(i);
            sale->typeA = candidate;  // categories until the walk ends
            sale->typeB = second;
        }
        const int32_t a = PickType(candidate);
        const ObjectType* type = TypeOf(a);
        if (type && PriceOf(type) <= level.cash_.money) {
            if (!level.FindHint(kHintMissingCategory, a) && level.day_.clock < level.day_.dayEnd)
                if (AdvisorHint* hint = level.CreateHint(kHintMissingCategory)) {
                    hint->target = a;
                    hint->secondTarget = PickType(second);
                }
            return 0;
        }
    }
    if (sale->bestIndex < 0) return 0;
    // The recorded categories are turned into type ids here, for GenerateSaleHint.
    sale->typeA = PickType(sale->typeA);
    sale->typeB = PickType(sale->typeB);
    return 1;
}

// With `after` at -1 every entry is checked.
bool LevelCategories::IsLaterDemandCategory(int32_t category, int32_t after) const {
    for (size_t i = static_cast<size_t>(after) + 1; i < categoryDemand.size(); ++i)
        if (categoryDemand[i]->category == category || categoryDemand[i]->checkoutCategory == category)
            return true;
    return false;
}

// When `sale` is given, gathers the type ids that could be sold: every cash desk after the first
// one seen, and every decoration, cell-use or non-footprint object. Other in-range categories
// count from their second object on, or from the first when IsLaterDemandCategory finds the
// category after sale->bestIndex.
void LevelHintSteps::GeneratePlacedObjectHints(Level& level, float dayFraction, const SaleAdvice* sale,
                                               std::vector<int32_t>* sellable,
                                               std::vector<int32_t>* restock) {
    std::array<int32_t, kCategoryCount> flagged{};
    int32_t desksSeen = 0;
    for (const auto& object : level.street_.placedObjects) {
        const ObjectType* type = TypeOf(object->typeId_);
        if (!type) continue;
        const int32_t category = type->category_;
        if (sale) {
            bool append = false;
            if (category == kCategoryCashDesk) {
                append = desksSeen++ > 0;
            } else if (category == kCategoryDecoration || IsCellUseCategory(category) ||
                       !IsFootprintCategory(category)) {
                append = true;
            } else if (category >= 0 && category < kCategoryCount) {
                int32_t& flag = flagged[static_cast<size_t>(category)];
                append = flag != 0 || level.categories_.IsLaterDemandCategory(category, sale->bestIndex);
                flag = 1;
            }
            if (append) sellable->push_back(object->typeId_);
        }
        // Objects that hold stock, are empty and are not already restocking go to the restock list
        // by object id.
        if (type->stockSize_ > 0 && !object->restocking_ && object->stock_ <= 0)
            restock->push_back(object->id_);
        // A queue of two or more on a type that is placed at most once and cheaper than the cash
        // suggests buying a second device. The hint is keyed by the object's id, not its type.
        if (object->GetQueueLength() >= 2 && PriceOf(type) < level.cash_.money && type->placedCount_ <= 1 &&
            !level.FindHint(kHintSecondDevice, object->id_) && level.day_.clock < level.day_.dayEnd)
            if (AdvisorHint* hint = level.CreateHint(kHintSecondDevice)) hint->target = object->id_;
        GenerateUpgradeHint(level, dayFraction, *object, *type);
    }
}

void LevelHintSteps::GenerateUpgradeHint(Level& level, float dayFraction, const PlacedObject& object,
                                         const ObjectType& type) {
    const int32_t category = type.category_;
    // Upgrade hints start at the first day band and only one may be pending at a time.
    if (dayFraction < kFirstBandStart || category == kCategoryDecoration ||
        level.FindPendingHint(kHintUpgrade, -1) || category < 0 ||
        category >= static_cast<int32_t>(level.categories_.categoryCounters.size()) ||
        level.categories_.categoryCounters[static_cast<size_t>(category)] >= kHintCountsPerCategory ||
        !GetServices().gameData)
        return;
    int32_t dearest = -1;
    // FindUpgradeTypes returns the next type and writes the dearest one to `dearest`. A hint needs
    // both to be known, neither to be placed, and the next one to cost less than the cash. Its
    // target is the current type and ids holds the upgrade.
    const int32_t next = GetServices().gameData->FindUpgradeTypes(object.typeId_, &dearest);
    const ObjectType* upgrade = TypeOf(next);
    const ObjectType* top = TypeOf(dearest);
    if (!upgrade || !top || top->placedCount_ > 0 || PriceOf(upgrade) >= level.cash_.money ||
        upgrade->placedCount_ > 0 || level.FindHint(kHintUpgrade, object.typeId_) ||
        level.day_.clock >= level.day_.dayEnd)
        return;
    if (AdvisorHint* hint = level.CreateHint(kHintUpgrade)) {
        hint->target = object.typeId_;
        hint->ids.push_back(next);
    }
}

void LevelHintSteps::GenerateSaleHint(Level& level, const SaleAdvice& sale, std::vector<int32_t>* sellable) {
    const ObjectType* wanted = TypeOf(sale.typeA);
    if (!wanted || sellable->empty()) return;
    // The dearest items come first, and the stable sort keeps walk order among equal prices.
    std::stable_sort(sellable->begin(), sellable->end(),
                     [](int32_t a, int32_t b) { return PriceOf(TypeOf(a)) > PriceOf(TypeOf(b)); });
    float sum = 0.0f;
    size_t taken = 0;
    bool reached = false;
    // Takes items until cash plus proceeds covers the wanted price. Money 100, wanted 700, prices
    // 400, 300, 200: 500 falls short, 800 reaches it, so 2 are taken. If all of them fall short,
    // no hint is raised.
    for (int32_t id : *sellable) {
        sum += PriceOf(TypeOf(id));
        ++taken;
        if (level.cash_.money + sum >= PriceOf(wanted)) {
            reached = true;
            break;
        }
    }
    if (!reached || level.FindHint(kHintSellToAfford, sale.typeA) || level.day_.clock >= level.day_.dayEnd)
        return;
    if (AdvisorHint* hint = level.CreateHint(kHintSellToAfford)) {
        hint->target = sale.typeA;
        hint->secondTarget = sale.typeB;
        hint->ids.assign(sellable->begin(), sellable->begin() + static_cast<std::ptrdiff_t>(taken));
    }
}

void LevelHintSteps::GeneratePeriodicHints(Level& level, float dt) {
    // During the first half of the day the timer is held at one interval, so the first campaign
    // tick past midday raises a goals hint. Another follows every sixth of the day after that. A
    // zero interval never fires.
    const float interval = level.day_.dayEnd / 6.0f;
    if (level.day_.clock < level.day_.dayEnd / 2.0f) {
        level.advice_.hint12Timer = interval;
    } else if (IsCampaign() && interval > 0.0f) {
        level.advice_.hint12Timer += kSecond * dt;
        if (level.advice_.hint12Timer >= interval) {
            level.advice_.hint12Timer -= interval;
            if (!level.FindPendingHint(kHintGoals, -1)) level.CreateHint(kHintGoals);
        }
    }
    // While the player has never rotated, a rotate hint comes every 60 units. Review mode resets
    // the timer before each countdown, so one step must exceed 60 to fire.
    if (level.tools_.rotationCount < 1) {
        if (g_reviewMode) level.advice_.rotateHintTimer = kRotateHintInterval;
        level.advice_.rotateHintTimer -= kSecond * dt;
        if (level.advice_.rotateHintTimer < 0.0f) {
            level.advice_.rotateHintTimer = kRotateHintInterval;
            if (!level.FindPendingHint(kHintRotate, -1)) level.CreateHint(kHintRotate);
        }
    }
}

float LevelDay::DayFraction() const {
    // Clocks outside (0, dayEnd) map to 0 or 1 without dividing.
    if (clock > 0.0f && clock < dayEnd) return clock / dayEnd;
    return clock >= dayEnd ? 1.0f : 0.0f;
}

int32_t Level::GenerateHints(float dt) {
    // Hints are off while a tutorial has steps.
    if (!advice_.hintsOn || advice_.tutorial->GetStepCount() > 0) return 0;
    LevelHintSteps::GeneratePeriodicHints(*this, dt);

    const auto clearsIds = [](const AdvisorHint& hint) {
        return hint.type == kHintMissingGoods || hint.type == kHintMissingCellUse ||
               hint.type == kHintImpulse;
    };
    // The current hint is cleared as well as the listed ones, so each tick rebuilds these ids from
    // the customers present now.
    if (advice_.currentHint && clearsIds(*advice_.currentHint)) advice_.currentHint->ids.clear();
    for (const auto& hint : advice_.hints)
        if (clearsIds(*hint)) hint->ids.clear();

    const float f = day_.DayFraction();
    int32_t band =
        f >= kFirstBandStart ? static_cast<int32_t>(std::floor((f - kFirstBandStart) / kBandLength)) : -1;
    if (band >= kBandCount) band = -1;
    // The stored band only moves up or off -1, so it stays when the day passes the last band. The
    // decoration hint needs the current band to equal it.
    if (advice_.advisor.dayPartBand == -1 || advice_.advisor.dayPartBand < band)
        advice_.advisor.dayPartBand = band;

    if (day_.clock < day_.dayEnd && advice_.advisor.dayPartBand == band && band >= 0 &&
        GetShopClass() < kTopShopClass && IsShopPointsGoalOpen() && cash_.money > kDecorationMoney &&
        IsCategoryUnlocked(kCategoryDecoration) && !IsCatalogTabLocked(kDecorationTab) &&
        !FindPendingHint(kHintDecoration, -1))
        CreateHint(kHintDecoration);

    // The first tick with customers or a running clock drops missing-category and sell-to-afford
    // hints, once. The cleared flag then stops GenerateMissingCategoryHints from running again.
    if (!street_.customers.empty() || day_.clock > 0.0f) {
        if (advice_.advisor.hintPurgePending)
            std::erase_if(advice_.hints, [](const auto& hint) {
                return hint->type == kHintMissingCategory || hint->type == kHintSellToAfford;
            });
        advice_.advisor.hintPurgePending = 0;
    }

    LevelHintSteps::GenerateCustomerHints(*this);

    SaleAdvice sale;
    // A sale is advised only when nothing missing is affordable.
    const bool saleWanted = advice_.advisor.hintPurgePending && !FindHint(kHintMissingCategory, -1) &&
                            !FindHint(kHintSellToAfford, -1) &&
                            LevelHintSteps::GenerateMissingCategoryHints(*this, &sale);
    std::vector<int32_t> sellable, restock;
    LevelHintSteps::GeneratePlacedObjectHints(*this, f, saleWanted ? &sale : nullptr, &sellable, &restock);
    if (saleWanted) LevelHintSteps::GenerateSaleHint(*this, sale, &sellable);

    // One restock hint carries the current list. An empty list leaves an existing hint's ids
    // unchanged.
    if (!restock.empty()) {
        AdvisorHint* hint = FindPendingHint(kHintRestock, -1);
        if (!hint) hint = CreateHint(kHintRestock);
        if (hint) hint->ids = restock;
    }
    return 0;
}
