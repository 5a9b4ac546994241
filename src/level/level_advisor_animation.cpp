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
#include "world/customer.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

namespace {

constexpr float kSecond = 0.04f;
constexpr float kFramesPerSecond = 25.0f;
constexpr float kTalkRise = 0.08f, kTalkFall = 0.16f;

enum AdvisorAnimation : int32_t {
    kAnimIdle = -1,
    kAnimTalk = 0,
    kAnimTalkOn = 1,
    kAnimIdleRest = 5,
    kAnimPonder = 12,
};
// Random idle animations by RandomInt(10).
constexpr std::array<int32_t, 10> kIdleAnimations{2, 3, 5, 5, 6, 7, 8, 10, 12, 5};

constexpr float kUnhappyMood = 0.6f;
constexpr float kFirstBandStart = 0.25f, kBandLength = 0.1375f;
constexpr int32_t kBandCount = 3;
constexpr float kDecorationMoney = 500.0f;
constexpr int32_t kTopShopClass = 3;
constexpr float kRotateHintInterval = 60.0f;
constexpr int32_t kHintCountsPerCategory = 2;

const ObjectType* TypeOf(int32_t id) {
    return GetServices().gameData ? GetServices().gameData->GetObjectType(id) : nullptr;
}

float PriceOf(const ObjectType* type) {
    return static_cast<float>(type->price_);
}

int32_t PickType(int32_t category) {
    return GetServices().gameData && category >= 0 ? GetServices().gameData->PickTypeIndexForCategory(category, g_currentLevel) : -1;
}

bool IsCampaign() {
    return !g_freePlayMode && !g_reviewMode;
}

}  // namespace

void Level::StartAdvisorAnimation(int32_t animation) {
    advisor_.animation = animation;
    advisor_.phase = 0.0f;
    int32_t frames = 0;
    AnimTextureManager* animations = GetServices().animations;
    if (animation >= 0 && animation < static_cast<int32_t>(GetServices().sprites.menuTutor.size()) && animations)
        if (AnimTexture* texture = animations->GetAnimTexture(GetServices().sprites.menuTutor[static_cast<size_t>(animation)]))
            frames = texture->GetFrameCount();
    advisor_.phaseSpeed = frames > 0 ? kSecond / (static_cast<float>(frames) / kFramesPerSecond) : kSecond;
}

int32_t Level::UpdateAdvisorAnimation(float dt) {
    const bool shown = HasShownHint() != 0;
    const bool tutorialRuns = tutorial_->GetStepCount() > 0;
    bool talking = false;
    if (advisor_.animation == kAnimIdle) {
        advisor_.idleTimer -= kSecond * dt;
        if (advisor_.idleTimer < 0.0f || shown || tutorialRuns) {
            int32_t animation = kAnimTalk;
            if (shown) {
                if (RandomInt(2) == 0)
                    animation = kAnimPonder;
                else
                    talking = true;
            } else if (!tutorialRuns) {
                animation = kIdleAnimations[static_cast<size_t>(RandomInt(10))];
                if (animation == advisor_.lastAnimation) animation = kAnimIdleRest;
            }
            advisor_.lastAnimation = animation;
            StartAdvisorAnimation(animation);
        }
    } else {
        advisor_.phase += dt * advisor_.phaseSpeed;
        const int32_t animation = advisor_.animation;
        const bool talks = (animation == kAnimTalk || animation == kAnimTalkOn) && (shown || tutorialRuns);
        if (talks) talking = true;
        if (advisor_.phase >= 1.0f) {
            int32_t next = kAnimIdle;
            if (talks)
                advisor_.phase -= 1.0f;
            else if (animation == 3)
                next = shown ? kAnimTalk : 4;
            else if (animation == 10)
                next = shown ? kAnimTalk : 9;
            else if (animation == kAnimPonder)
                next = shown ? kAnimTalkOn : 13;
            else if (animation == kAnimTalkOn || animation == 13)
                next = shown ? kAnimTalkOn : 11;
            else {
                advisor_.phase = advisor_.phaseSpeed = 0.0f;
                advisor_.animation = kAnimIdle;
                advisor_.idleTimer = 1.0f + static_cast<float>(RandomFloat(1.0f));
            }
            if (next != kAnimIdle) StartAdvisorAnimation(next);
        }
    }
    if (talking)
        advisor_.talkLevel = std::min(advisor_.talkLevel + kTalkRise * dt, 1.0f);
    else
        advisor_.talkLevel = std::max(advisor_.talkLevel - kTalkFall * dt, 0.0f);
    return 0;
}

void Level::GenerateCustomerHints() {
    for (const auto& customer : customers_) {
        const CharacterType* character =
            GetServices().gameData ? GetServices().gameData->GetCharacterType(customer->characterType_) : nullptr;
        if (character && customer->mood_ < kUnhappyMood * character->maximumMood_) {
            for (const CategoryWeight& entry : character->impulseList_) {
                if (!IsDemandCategory(entry.category_)) continue;
                const int32_t type = PickType(entry.category_);
                if (type < 0) continue;  // the catalogue offers nothing for it: no hint about no object
                AdvisorHint* hint = FindHint(kHintImpulse, type);
                if (!hint && clock_ < dayEnd_ && (hint = CreateHint(kHintImpulse))) hint->target = type;
                if (hint) hint->ids.push_back(customer->id_);
            }
        }
        if (customer->bubbleAlpha_ <= 0.0f) continue;
        const int32_t wanted = ResolveCustomerWantedType(*customer);
        const ObjectType* type = TypeOf(wanted);
        if (!type) continue;
        const int32_t hintType = IsCellUseCategory(type->category_) ? kHintMissingCellUse : kHintMissingGoods;
        AdvisorHint* hint = FindHint(hintType, wanted);
        if (!hint && (hint = CreateHint(hintType))) hint->target = wanted;
        if (hint) hint->ids.push_back(customer->id_);
    }
}

int32_t Level::PlacedInCategory(int32_t category) const {
    if (category < 0 || category >= static_cast<int32_t>(placedCountsByCategory_.size())) return 0;
    return placedCountsByCategory_[static_cast<size_t>(category)];
}

int32_t Level::GenerateMissingCategoryHints(SaleAdvice* sale) {
    for (size_t i = 0; i < categoryDemand_.size(); ++i) {
        const CategoryDemand& entry = *categoryDemand_[i];
        int32_t candidate = -1, second = -1;
        if (PlacedInCategory(entry.category) <= 0) {
            candidate = entry.category;
            second = entry.checkoutCategory;
        } else if (entry.checkoutCategory >= 0 && PlacedInCategory(entry.checkoutCategory) <= 0) {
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
        if (type && PriceOf(type) <= money_) {
            if (!FindHint(kHintMissingCategory, a) && clock_ < dayEnd_)
                if (AdvisorHint* hint = CreateHint(kHintMissingCategory)) {
                    hint->target = a;
                    hint->secondTarget = PickType(second);
                }
            return 0;
        }
    }
    if (sale->bestIndex < 0) return 0;
    sale->typeA = PickType(sale->typeA);
    sale->typeB = PickType(sale->typeB);
    return 1;
}

bool Level::IsLaterDemandCategory(int32_t category, int32_t after) const {
    for (size_t i = static_cast<size_t>(after) + 1; i < categoryDemand_.size(); ++i)
        if (categoryDemand_[i]->category == category || categoryDemand_[i]->checkoutCategory == category)
            return true;
    return false;
}

void Level::GeneratePlacedObjectHints(float dayFraction, const SaleAdvice* sale,
                                      std::vector<int32_t>* sellable, std::vector<int32_t>* restock) {
    std::array<int32_t, kCategoryCount> flagged{};
    int32_t desksSeen = 0;
    for (const auto& object : placedObjects_) {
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
                append = flag != 0 || IsLaterDemandCategory(category, sale->bestIndex);
                flag = 1;
            }
            if (append) sellable->push_back(object->typeId_);
        }
        if (type->stockSize_ > 0 && !object->restocking_ && object->stock_ <= 0)
            restock->push_back(object->id_);
        if (object->GetQueueLength() >= 2 && PriceOf(type) < money_ && type->placedCount_ <= 1 &&
            !FindHint(kHintSecondDevice, object->id_) && clock_ < dayEnd_)
            if (AdvisorHint* hint = CreateHint(kHintSecondDevice)) hint->target = object->id_;
        GenerateUpgradeHint(dayFraction, *object, *type);
    }
}

void Level::GenerateUpgradeHint(float dayFraction, const PlacedObject& object, const ObjectType& type) {
    const int32_t category = type.category_;
    if (dayFraction < kFirstBandStart || category == kCategoryDecoration ||
        FindPendingHint(kHintUpgrade, -1) || category < 0 ||
        category >= static_cast<int32_t>(categoryCounters_.size()) ||
        categoryCounters_[static_cast<size_t>(category)] >= kHintCountsPerCategory || !GetServices().gameData)
        return;
    int32_t dearest = -1;
    const int32_t next = GetServices().gameData->FindUpgradeTypes(object.typeId_, &dearest);
    const ObjectType* upgrade = TypeOf(next);
    const ObjectType* top = TypeOf(dearest);
    if (!upgrade || !top || top->placedCount_ > 0 || PriceOf(upgrade) >= money_ ||
        upgrade->placedCount_ > 0 || FindHint(kHintUpgrade, object.typeId_) || clock_ >= dayEnd_)
        return;
    if (AdvisorHint* hint = CreateHint(kHintUpgrade)) {
        hint->target = object.typeId_;
        hint->ids.push_back(next);
    }
}

void Level::GenerateSaleHint(const SaleAdvice& sale, std::vector<int32_t>* sellable) {
    const ObjectType* wanted = TypeOf(sale.typeA);
    if (!wanted || sellable->empty()) return;
    std::stable_sort(sellable->begin(), sellable->end(),
                     [](int32_t a, int32_t b) { return PriceOf(TypeOf(a)) > PriceOf(TypeOf(b)); });
    float sum = 0.0f;
    size_t taken = 0;
    bool reached = false;
    for (int32_t id : *sellable) {
        sum += PriceOf(TypeOf(id));
        ++taken;
        if (money_ + sum >= PriceOf(wanted)) {
            reached = true;
            break;
        }
    }
    if (!reached || FindHint(kHintSellToAfford, sale.typeA) || clock_ >= dayEnd_) return;
    if (AdvisorHint* hint = CreateHint(kHintSellToAfford)) {
        hint->target = sale.typeA;
        hint->secondTarget = sale.typeB;
        hint->ids.assign(sellable->begin(), sellable->begin() + static_cast<std::ptrdiff_t>(taken));
    }
}

void Level::GeneratePeriodicHints(float dt) {
    const float interval = dayEnd_ / 6.0f;
    if (clock_ < dayEnd_ / 2.0f) {
        hint12Timer_ = interval;
    } else if (IsCampaign() && interval > 0.0f) {
        hint12Timer_ += kSecond * dt;
        if (hint12Timer_ >= interval) {
            hint12Timer_ -= interval;
            if (!FindPendingHint(kHintGoals, -1)) CreateHint(kHintGoals);
        }
    }
    if (rotationCount_ < 1) {
        if (g_reviewMode) rotateHintTimer_ = kRotateHintInterval;
        rotateHintTimer_ -= kSecond * dt;
        if (rotateHintTimer_ < 0.0f) {
            rotateHintTimer_ = kRotateHintInterval;
            if (!FindPendingHint(kHintRotate, -1)) CreateHint(kHintRotate);
        }
    }
}

float Level::DayFraction() const {
    if (clock_ > 0.0f && clock_ < dayEnd_) return clock_ / dayEnd_;
    return clock_ >= dayEnd_ ? 1.0f : 0.0f;
}

int32_t Level::GenerateHints(float dt) {
    if (!hintsOn_ || tutorial_->GetStepCount() > 0) return 0;
    GeneratePeriodicHints(dt);

    const auto clearsIds = [](const AdvisorHint& hint) {
        return hint.type == kHintMissingGoods || hint.type == kHintMissingCellUse ||
               hint.type == kHintImpulse;
    };
    if (currentHint_ && clearsIds(*currentHint_)) currentHint_->ids.clear();
    for (const auto& hint : hints_)
        if (clearsIds(*hint)) hint->ids.clear();

    const float f = DayFraction();
    int32_t band =
        f >= kFirstBandStart ? static_cast<int32_t>(std::floor((f - kFirstBandStart) / kBandLength)) : -1;
    if (band >= kBandCount) band = -1;
    if (advisor_.dayPartBand == -1 || advisor_.dayPartBand < band) advisor_.dayPartBand = band;

    if (clock_ < dayEnd_ && advisor_.dayPartBand == band && band >= 0 && GetShopClass() < kTopShopClass &&
        IsShopPointsGoalOpen() && money_ > kDecorationMoney && IsCategoryUnlocked(kCategoryDecoration) &&
        !FindPendingHint(kHintDecoration, -1))
        CreateHint(kHintDecoration);

    if (!customers_.empty() || clock_ > 0.0f) {
        if (advisor_.hintPurgePending)
            std::erase_if(hints_, [](const auto& hint) {
                return hint->type == kHintMissingCategory || hint->type == kHintSellToAfford;
            });
        advisor_.hintPurgePending = 0;
    }

    GenerateCustomerHints();

    SaleAdvice sale;
    const bool saleWanted = advisor_.hintPurgePending && !FindHint(kHintMissingCategory, -1) &&
                            !FindHint(kHintSellToAfford, -1) && GenerateMissingCategoryHints(&sale);
    std::vector<int32_t> sellable, restock;
    GeneratePlacedObjectHints(f, saleWanted ? &sale : nullptr, &sellable, &restock);
    if (saleWanted) GenerateSaleHint(sale, &sellable);

    if (!restock.empty()) {
        AdvisorHint* hint = FindPendingHint(kHintRestock, -1);
        if (!hint) hint = CreateHint(kHintRestock);
        if (hint) hint->ids = restock;
    }
    return 0;
}
