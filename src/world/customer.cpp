// A customer's life, wishes, moods and leaving.
#include "world/customer.h"

#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/game_data.h"
#include "game/name_tables.h"
#include "game/object_type.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/level.h"
#include "level/level_scenario.h"
#include "world/effect_particle.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/player_action.h"

// Supplies customer ids when no level exists to give one.
int32_t Customer::unownedIdCounter_ = 0;
int32_t Customer::nextLevelId_ = 0;

namespace {

// Where the exit lies when the street has neither a door nor a free floor tile.
constexpr int32_t kFallbackExitX = 8;
constexpr int32_t kFallbackExitY = 6;

// Mood thresholds, fractions of the maximum mood.
constexpr float kContentFrom = 0.625f;
// Each threshold has a 0.05-wide blend band just below it: content from 0.625 with its band from
// 0.575, neutral from 0.275 with its band from 0.225.
constexpr float kContentBlendFrom = 0.575f;
constexpr float kNeutralFrom = 0.275f;
constexpr float kNeutralBlendFrom = 0.225f;
constexpr float kBlendWidth = 0.05f;
// A mood ratio at or below this is low enough for CheckLowMood to drop a wish.
constexpr float kLowMood = 0.333f;

// A shop-class change runs over 25 tick units, the service-start rise over three times as long.
constexpr float kMoodChangeStep = 0.04f;
constexpr float kServiceBoostSpan = 3.0f;

// Part of the featured customer's draw that replaces the current one: 1 in 5 of 1.25.
constexpr float kFeaturedDraw = 1.25f;

// The highest category a wish may be abandoned for.
constexpr int32_t kLastAbandonableWish = 30;

// Layout values of the mood bar above the head (the money text rises from its top).
constexpr float kSpriteFootOffset = 10.0f;
constexpr float kBarYOffset = 11.0f;
const char* const kBarBackTexture = "bar01_back.bmp";

// Null for a missing type, a missing animation manager or a slot outside the type's sprite slots.
const AnimTexture* SpriteOf(const CharacterType* type, int32_t slot) {
    const AnimTextureManager* animations = GetServices().animations;
    if (!type || !animations || slot < 0 || slot >= CharacterType::kSpriteSlots) return nullptr;
    return animations->GetAnimTexture(type->sprites_[slot]);
}

}  // namespace

// Takes an id from the current level, or from the static counter when there is none. A type that
// cannot be found marks the customer for removal, and the name, tile occupancy and first Think are
// skipped.
Customer::Customer(int32_t characterTypeId, int32_t tileX, int32_t tileY) : characterType_(characterTypeId) {
    const int32_t n = g_subCellsPerTile;
    voice_ = RandomInt(4);
    idleTurnTime_ = static_cast<float>(RandomFloat(0.3f)) + 0.5f;
    // turnStep_ is never 0: a zero draw becomes -1.
    turnStep_ = RandomInt(2);
    if (turnStep_ == 0) turnStep_ = -1;

    Level* level = Level::Current();
    id_ = level ? level->NewCustomerId() : unownedIdCounter_++;

    const CharacterType* type = Type();
    if (!type) {
        removeMe_ = 1;
    } else {
        female_ = type->sex_;
        if (level) level->PickUnusedCustomerName(female_, &firstNameIndex_, &surnameIndex_);
        pace_ = static_cast<float>(RandomFloat(type->maximumPace_ - type->minimumPace_)) + type->minimumPace_;
        mood_ = type->initialMood_;
        tileX_ = tileX;
        tileY_ = tileY;
        // The sub-cell is drawn away from index 0, the same way WalkToExit picks its sub-cell.
        subI_ = RandomInt(n - 2) + 1;
        subJ_ = RandomInt(n - 2) + 1;
        if (level) {
            position_ = level->SubCellToWorld(tileX_, tileY_, subI_, subJ_);
            // The tile records this id at the sub-cell, and the destructor removes it with the
            // same tile and sub-cell.
            if (FloorTile* tile = level->TileAt(tileX_, tileY_)) tile->AddOccupant(id_, subI_, subJ_);
            level->TryAction(kActionCustomerArrived, characterTypeId, -1);
        }
    }
    path_.reserve(100);
    path_.clear();

    const NameTables* names = GetServices().gameData ? GetServices().gameData->GetNameTables() : nullptr;
    // The name is built only when the level gave both indices and both are inside the tables.
    // female_ 1 picks the first first-name table.
    if (names && firstNameIndex_ >= 0 && surnameIndex_ >= 0) {
        const std::vector<std::string>& firsts = female_ == 1 ? names->firstNames1_ : names->firstNames2_;
        if (static_cast<size_t>(firstNameIndex_) < firsts.size() &&
            static_cast<size_t>(surnameIndex_) < names->surnames_.size())
            name_ = firsts[static_cast<size_t>(firstNameIndex_)] + " " +
                    names->surnames_[static_cast<size_t>(surnameIndex_)];
    }
    // The first Think runs only for a customer that kept its type.
    if (!removeMe_) Think(1);
}

Customer::Customer() = default;

// Frees the tile occupancy and detaches from the target device through SetTarget(-1) before the
// lists are cleared.
Customer::~Customer() {
    name_.clear();
    if (Level* level = Level::Current())
        if (FloorTile* tile = level->TileAt(tileX_, tileY_)) tile->RemoveOccupant(id_, subI_, subJ_);
    SetTarget(-1);
    particles_.clear();
    wishList_.clear();
    path_.clear();
}

const CharacterType* Customer::Type() const {
    return GetServices().gameData ? GetServices().gameData->GetCharacterType(characterType_) : nullptr;
}

float Customer::MaximumMood() const {
    const CharacterType* type = Type();
    return type ? type->maximumMood_ : 0.0f;
}

// 0 when the maximum is 0 or the type is missing.
float Customer::MoodRatio() const {
    const float maximum = MaximumMood();
    return maximum > 0.0f ? mood_ / maximum : 0.0f;
}

// ---- Wishes and moods ----

int32_t Customer::SetWish(int32_t category) {
    // An arrival's category outside the shop's categories counts as none.
    forcedWish_ = category < kObjectCategoryCount ? category : -1;
    // Only impulse wishes go on: mood drops to 60% of the initial mood, and the weight comes from
    // the type's impulse list, or 1 when the category is not listed.
    const CharacterType* type = Type();
    if (GroupOfWish(category) != WishGroup::kImpulse || !type) return 0;
    mood_ = 0.6f * type->initialMood_;
    impulseSearchTime_ = ImpulseSearchTime;
    impulseWeight_ = 1.0f;
    for (const CategoryWeight& entry : type->impulseList_)
        if (entry.category_ == category) {
            impulseWeight_ = entry.weight_;
            break;
        }
    return 0;
}

// The remaining change is amount × maximum × ShopClassMoodStep. The rate has the opposite sign and
// is scaled by |amount|, so amount 1 runs over 25 tick units and amount 0.5 over 50. Only a gain
// raises the happy cue.
int32_t Customer::StartMoodChange(float amount) {
    if (!Type()) return E_FAIL;
    if (amount > 0.0f) happyCuePending_ = 1;
    moodChangeLeft_ = amount * MaximumMood() * ShopClassMoodStep;
    moodChangeRate_ = -moodChangeLeft_ * kMoodChangeStep * std::fabs(amount);
    return 0;
}

// The rate is a third of a full shop-class step's, so the rise runs over 75 tick units.
int32_t Customer::StartServiceMoodBoost() {
    if (!Type()) return E_FAIL;
    happyCuePending_ = 1;
    moodChangeLeft_ = MaximumMood() * ServiceStartMoodStep;
    moodChangeRate_ = -moodChangeLeft_ * kMoodChangeStep / kServiceBoostSpan;
    return 0;
}

int32_t Customer::AnnounceToTarget() {
    Level* level = Level::Current();
    if (PlacedObject* object = level ? level->FindDevice(target_) : nullptr) object->AddApproaching(id_);
    return 0;
}

// Re-targeting the same device does nothing. Otherwise the old device drops this customer and the
// new one lists it as approaching; -1 detaches only.
int32_t Customer::SetTarget(int32_t objectId) {
    if (objectId == target_) return 0;
    Level* level = Level::Current();
    if (PlacedObject* old = level ? level->FindDevice(target_) : nullptr) old->RemoveCustomer(id_);
    target_ = objectId;
    if (PlacedObject* next = level ? level->FindDevice(target_) : nullptr) next->AddApproaching(id_);
    return 0;
}

// Returns -1 without a bubble category. Keeps the cached type only while it belongs to that
// category and the level has a device of it near the customer's tile; otherwise picks a new type
// for the current level.
int32_t Customer::ResolveWantedType() {
    if (bubbleCategory_ < 0) return -1;
    if (!GetServices().gameData) return bubbleTypeIndex_;
    const ObjectType* cached = GetServices().gameData->GetObjectType(bubbleTypeIndex_);
    Level* level = Level::Current();
    const bool keep = cached && cached->category_ == bubbleCategory_ && level &&
                      level->HasDeviceOfCategoryNear(bubbleCategory_, tileX_, tileY_);
    if (!keep) bubbleTypeIndex_ = GetServices().gameData->PickTypeIndexForCategory(bubbleCategory_, g_currentLevel);
    return bubbleTypeIndex_;
}

int32_t Customer::GetMoodLevel(float mood, float maximum) {
    const float r = maximum > 0.0f ? mood / maximum : 0.0f;
    if (r >= kContentFrom) return kMoodContent;
    // Each blend band splits at its middle: ratio 0.6 gives (0.6 - 0.575) / 0.05 = 0.5, so
    // content, while 0.59 gives 0.3, so neutral.
    if (r >= kContentBlendFrom)
        return (r - kContentBlendFrom) / kBlendWidth >= 0.5f ? kMoodContent : kMoodNeutral;
    if (r >= kNeutralFrom) return kMoodNeutral;
    if (r >= kNeutralBlendFrom)
        return (r - kNeutralBlendFrom) / kBlendWidth >= 0.5f ? kMoodNeutral : kMoodAngry;
    return kMoodAngry;
}

// Content is green, neutral red 255 with green 204, and angry pure red; the bands blend between
// them. Null outputs are skipped.
void Customer::GetMoodColour(float mood, float maximum, int32_t* r, int32_t* g, int32_t* b) {
    const float ratio = maximum > 0.0f ? mood / maximum : 0.0f;
    int32_t red = 255, green = 0;
    if (ratio >= kContentFrom) {
        red = 0, green = 255;
    } else if (ratio >= kContentBlendFrom) {
        const float t = (ratio - kContentBlendFrom) / kBlendWidth;
        red = static_cast<int32_t>(255.0f - t * 255.0f);
        green = static_cast<int32_t>(t * 51.0f + 204.0f);
    } else if (ratio >= kNeutralFrom) {
        green = 204;
    } else if (ratio >= kNeutralBlendFrom) {
        green = static_cast<int32_t>((ratio - kNeutralBlendFrom) / kBlendWidth * 204.0f);
    }
    if (r) *r = red;
    if (g) *g = green;
    if (b) *b = 0;
}

// Angry moods show frame 1; the rest runs up to frame 25 at a full mood.
float Customer::GetMoodMeterFrame(float mood, float maximum) {
    const float r = maximum > 0.0f ? mood / maximum : 0.0f;
    if (r < kNeutralFrom) return 1.0f;
    // From 0.275 to 0.625 the frames climb toward 6: ratio 0.45 gives ceil(3.5) = 4. Above that,
    // ratio 1.0 gives 6 + 19 = 25.
    if (r < kContentFrom) return std::ceil(5.0f * (r - kNeutralFrom) / 0.35f + 1.0f);
    return std::ceil(1.0f + 5.0f + 19.0f * (r - kContentFrom) / 0.375f);
}

// Sets dropNextWish_ at or below a third of the maximum and never clears it.
int32_t Customer::CheckLowMood(float mood, float maximum) {
    const float r = maximum > 0.0f ? mood / maximum : 0.0f;
    if (r > kLowMood) return 0;
    dropNextWish_ = 1;
    return 1;
}

// A forced wish of 1 or more is returned once and cleared. Otherwise the front wish is used,
// replaced when the level has no device of its category.
int32_t Customer::ChooseNextWish() {
    if (forcedWish_ >= 1) {
        const int32_t forced = forcedWish_;
        forcedWish_ = -1;
        return forced;
    }
    const int32_t front = wishList_.empty() ? -1 : wishList_.front();
    int32_t candidate = front;
    Level* level = Level::Current();
    const CharacterType* type = Type();
    // In review mode the replacement comes from PickPresentWish; otherwise one comes from
    // PickAvailableWish only when no suitable type exists with reserve for the current level.
    if (level && type && !level->HasDeviceOfCategory(candidate)) {
        if (g_reviewMode) {
            const int32_t present = type->PickPresentWish();
            if (present != -1) candidate = present;
        } else if (!GetServices().gameData || !GetServices().gameData->FindBestTypeWithReserve(candidate, g_currentLevel)) {
            const int32_t available = type->PickAvailableWish();
            if (available != -1) candidate = available;
        }
    }
    // Replacing a real front category sets dropNextWish_, so the skipped wish is dropped along
    // with the next completed one.
    if (candidate != front && front >= 0 && front < kObjectCategoryCount) dropNextWish_ = 1;
    return candidate;
}

// Removes the front wish, and one more while dropNextWish_ is set; the flag stays set.
void Customer::DropCompletedWish() {
    if (wishList_.empty()) return;
    wishList_.erase(wishList_.begin());
    if (dropNextWish_ && !wishList_.empty()) wishList_.erase(wishList_.begin());
}

// Item slots hold 0 for empty, 1 for on trial and the settled value after; AcceptItemOnTrial
// settles with 2. The first slot on trial is settled before the second.
void Customer::SettleItemOnTrial(int32_t to) {
    if (firstItem_ == 1)
        firstItem_ = to;
    else if (secondItem_ == 1)
        secondItem_ = to;
}

// Puts an item on trial in the first empty slot; with both slots used nothing changes.
void Customer::TakeItem() {
    if (firstItem_ == 0)
        firstItem_ = 1;
    else if (secondItem_ == 0)
        secondItem_ = 1;
}

// Adds the trial price to the basket and clears it so it is not counted twice.
void Customer::AcceptItemOnTrial() {
    basketTotal_ += itemPrice_;
    itemPrice_ = 0;
    SettleItemOnTrial(2);
}

// Moves to the next listed wish, unless the list is empty or the day is over; then the list is
// cleared and the customer heads for the checkout category of the current wish.
void Customer::BuyItemOnTrial(bool dayOver) {
    AcceptItemOnTrial();
    DropCompletedWish();
    if (!wishList_.empty() && !dayOver) {
        previousWish_ = wish_;
        wish_ = ChooseNextWish();
    } else {
        wishList_.clear();
        previousWish_ = wish_;
        wish_ = CheckoutCategoryOf(wish_);
    }
}

// Only wishes 1 to 30 of a customer with a type can be abandoned; every path returns 0.
int32_t Customer::AbandonWish() {
    if (!Type() || wish_ < 1 || wish_ > kLastAbandonableWish) return 0;
    Level* level = Level::Current();
    const bool dayOver = level && level->IsDayOver();
    // Try-on and direct wishes just move on. In a fitting the item is kept and bought as if the
    // wish were done; other groups are left as they are.
    switch (GroupOfWish(wish_)) {
        case WishGroup::kTryOn:
        case WishGroup::kDirect:
            SetTarget(-1);
            wish_ = ChooseNextWish();
            previousWish_ = wish_;
            break;
        case WishGroup::kFitting:
            SetTarget(-1);
            keepsItem_ = 1;
            BuyItemOnTrial(dayOver);
            AfterCompletedWish();
            break;
        default:
            break;
    }
    return 0;
}

// At most one display flag is set. E.g. first item kept and second on trial shows kSecondOnTrial.
int32_t Customer::UpdateItemDisplay() {
    std::fill(std::begin(itemShown_), std::end(itemShown_), 0);
    if (firstItem_ == 1) {
        itemShown_[kFirstOnTrial] = 1;
    } else if (firstItem_ == 2) {
        if (secondItem_ == 2)
            itemShown_[kSecondBought] = 1;
        else if (secondItem_ == 1)
            itemShown_[kSecondOnTrial] = 1;
        else
            itemShown_[kFirstBought] = 1;
    }
    return 0;
}

// ---- Leaving ----

void Customer::ChooseExit(int32_t* x, int32_t* y) const {
    *x = kFallbackExitX;
    *y = kFallbackExitY;
    // A spawn point is preferred, then a free floor tile, then (8, 6).
    Level* level = Level::Current();
    if (!level) return;
    const FloorTile* exit = level->RandomSpawnPoint();
    if (!exit) exit = level->RandomFreeFloorTile();
    if (!exit) return;
    *x = exit->x_;
    *y = exit->y_;
}

// Aims at a random inner sub-cell of the exit tile.
void Customer::WalkToExit(int32_t x, int32_t y) {
    const int32_t inner = g_subCellsPerTile - 2;
    const int32_t i = RandomInt(inner) + 1;
    const int32_t j = RandomInt(inner) + 1;
    WalkWithinSubCells(x, y, i, j);
}

void Customer::WalkOut() {
    int32_t x = 0, y = 0;
    ChooseExit(&x, &y);
    WalkToExit(x, y);
}

// Unlike FinishAndLeave, this runs even mid-walk. It counts the give-up, clears the shown items
// and walks out.
int32_t Customer::GiveUpAndLeave() {
    Level* level = Level::Current();
    if (level) level->TryAction(kActionCustomerGaveUp, characterType_, -1);
    gaveUp_ = 1;
    SetTarget(-1);
    wish_ = kWishLeaving;
    previousWish_ = -1;
    int32_t x = 0, y = 0;
    ChooseExit(&x, &y);
    if (level) level->SetCustomersGaveUp(level->GetCustomersGaveUp() + 1);
    std::fill(std::begin(itemShown_), std::end(itemShown_), 0);
    WalkToExit(x, y);
    return 0;
}

// Does nothing while walking, so a caller can repeat it on later ticks until the customer stands
// still.
int32_t Customer::FinishAndLeave() {
    if (IsWalking()) return 0;
    Level* level = Level::Current();
    if (level) level->TryAction(kActionCustomerServed, characterType_, -1);
    finished_ = 1;
    SetTarget(-1);
    wish_ = kWishLeaving;
    previousWish_ = -1;
    int32_t x = 0, y = 0;
    ChooseExit(&x, &y);
    if (level) {
        level->SetCustomersServed(level->GetCustomersServed() + 1);
        // With no featured type yet, the draw is 1 and this customer always becomes featured.
        const float r =
            level->GetFeaturedCustomerType() >= 0 ? static_cast<float>(RandomFloat(kFeaturedDraw)) : 1.0f;
        if (r >= 1.0f) {
            level->SetFeaturedCustomerType(characterType_);
            level->SetFeaturedCustomerName(GetName());
        }
    }
    WalkToExit(x, y);
    return 0;
}

// The first call starts the clock and picks an interval from RandomFloat(2) + 1; a walk to a
// random free tile starts once the clock reaches it.
int32_t Customer::Wander() {
    if (IsWalking()) return 0;
    SetTarget(-1);
    if (wanderMoveInterval_ <= 0.0f) {
        wanderMoveClock_ = 0.0f;
        wanderMoveInterval_ = static_cast<float>(RandomFloat(2.0f)) + 1.0f;
        return 0;
    }
    if (wanderMoveClock_ < wanderMoveInterval_) return 0;
    Level* level = Level::Current();
    const FloorTile* tile = level ? level->RandomFreeFloorTile() : nullptr;
    if (!tile) return 0;
    WalkTo(tile->x_, tile->y_, -1, -1);
    // The clock resets only when the walk started, so a failed walk is tried again on the next
    // call.
    if (IsWalking()) wanderMoveClock_ = wanderMoveInterval_ = 0.0f;
    return 0;
}

// ---- Texts ----

void Customer::SetPhrase(int32_t wish, int32_t index) {
    // Only the selected customer takes a phrase. phrase_ points into the name tables' string.
    if (!tick_.selected || !GetServices().gameData || wish < 0) return;
    const NameTables* names = GetServices().gameData->GetNameTables();
    if (static_cast<size_t>(wish) >= names->phraseLists_.size()) return;
    const std::vector<std::string>& list = names->phraseLists_[static_cast<size_t>(wish)];
    if (static_cast<size_t>(index) < list.size()) phrase_ = list[static_cast<size_t>(index)].c_str();
}

void Customer::SetGeneralPhrase(int32_t index) {
    if (!tick_.selected || !GetServices().gameData) return;
    const std::vector<std::string>& list = GetServices().gameData->GetNameTables()->generalPhrases_;
    if (static_cast<size_t>(index) < list.size()) phrase_ = list[static_cast<size_t>(index)].c_str();
}

// ---- Pose and money text ----

int32_t Customer::GetAnimSlot() const {
    // Walking, action and idle poses take four slots each, one per direction.
    if (IsWalking()) return CharacterType::kWalkSlot + direction_;
    if (actionPose_ >= 0) {
        // Shown inside an object, the pose faces the other way: direction 3 becomes 1.
        const int32_t d = IsShownInObject() ? (direction_ + 2) % 4 : direction_;
        return CharacterType::kActionSlot + 4 * actionPose_ + d;
    }
    if (idleAnim_ >= 0) return CharacterType::kStandSlot + 4 * idleAnim_ + direction_;
    return CharacterType::kStandSlot + direction_;
}

// Falls back to the customer position when the sprite or the bar texture is missing.
D3DXVECTOR3 Customer::GetMoneyTextPosition() const {
    const AnimTexture* body = SpriteOf(Type(), GetAnimSlot());
    TextureManager* textures = GetServices().textures;
    const Texture* bar = textures ? textures->GetTextureByName(kBarBackTexture) : nullptr;
    if (!body || !bar) return position_;
    // E.g. y 300, frame height 60 and bar height 8 give 300 - 60 + 10 - 8 + 11 = 253.
    const float top = position_.y - static_cast<float>(body->GetFrameHeight()) + kSpriteFootOffset -
                      static_cast<float>(bar->GetHeight()) + kBarYOffset;
    return D3DXVECTOR3(RoundNearest(position_.x), RoundNearest(top), position_.z);
}
