/*
 * Loads, saves and resolves one customer kind from a byte record, and picks its wishes and texts
 * during play. Read takes the fields in a fixed order and clamps the numbers to ranges the
 * customer logic can use. It then calls ResolveSprites so the sprite and texture ids match the
 * loaded base name, and Write puts the fields back in the same order. CollectResources hands the
 * ids on for preloading, and the three wish pickers share one weighted draw, each testing
 * categories against the running level.
 */
#include "game/character_type.h"

#include <cstdio>

#include "base/services.h"
#include "base/utility.h"
#include "game/game_data.h"
#include "game/image_name.h"
#include "game/level_view.h"
#include "game/record_io.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/texture_manager.h"

using record_io::kMaxHighlightStrength;
using record_io::kMaxRecordFactor;
using record_io::kMaxRecordTime;
using record_io::ReadInRange;
using record_io::ReadInto;

namespace {

// What the customer logic makes sense of in a record; a damaged file's values outside these read as the
// nearer end, and NaN keeps the value the field had. A pace divides times and moves a customer, so it
// stays above zero; chances are chances; the rest (mood figures, rates, factors, weights and times in the
// level's clock units) stay finite and not negative, so a tick never turns them into infinities or NaN.
constexpr float kMinPace = 0.05f;
constexpr float kMaxPace = 20.0f;
constexpr float kMaxMood = 1.0e6f;

// Direction suffixes in slot order: the walk, stand and action groups each use four consecutive
// slots indexed by this array, so reordering it remaps every directional sprite.
constexpr const char* kDirections[4] = {"_ru", "_rd", "_ld", "_lu"};

// Reads a count, then that many category and weight pairs, stopping early when the data runs out
// so a damaged count cannot outgrow the record; weights are clamped, categories taken as stored.
std::vector<CategoryWeight> ReadWeights(ByteReader& r) {
    std::vector<CategoryWeight> list;
    int32_t count = record_io::ReadCount(r);
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        CategoryWeight w;
        ReadInto(r, w.category_);
        ReadInRange(r, w.weight_, 0.0f, kMaxRecordFactor);
        list.push_back(w);
    }
    return list;
}

// The count as an int32, then each category and weight, the layout ReadWeights takes back entry
// for entry.
void WriteWeights(ByteWriter& w, const std::vector<CategoryWeight>& list) {
    w.I32(static_cast<int32_t>(list.size()));
    for (const CategoryWeight& e : list) {
        w.I32(e.category_);
        w.F32(e.weight_);
    }
}

}  // namespace

// Every slot starts at -1, the id that names nothing, so CollectResources skips slots until
// ResolveSprites fills them.
CharacterType::CharacterType() {
    for (int32_t& id : sprites_) id = -1;
}

// Returns E_FAIL only for a null reader; a short record still returns S_OK, since the counted
// loops stop at the end of the data.
HRESULT CharacterType::Read(ByteReader* reader) {
    if (!reader) return E_FAIL;
    ByteReader& r = *reader;
    name_ = record_io::ReadString(r);
    description_ = record_io::ReadStringList(r);
    quotes_ = record_io::ReadStringList(r);
    thoughts_ = record_io::ReadStringList(r, /*keepEmpty=*/true);
    spriteBaseName_ = record_io::ReadString(r);
    secondText_ = record_io::ReadString(r);
    integerList_.clear();
    int32_t count = record_io::ReadCount(r);
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        int32_t v = 0;
        ReadInto(r, v);
        integerList_.push_back(v);
    }
    wishList_ = ReadWeights(r);
    impulseList_ = ReadWeights(r);

    ReadInRange(r, walkMoodLoss_, 0.0f, kMaxRecordFactor);
    ReadInRange(r, queueMoodLoss_, 0.0f, kMaxRecordFactor);
    ReadInRange(r, searchMoodLoss_, 0.0f, kMaxRecordFactor);
    ReadInto(r, sex_);
    ReadInto(r, integer1_);
    ReadInto(r, firstLevel_);
    ReadInRange(r, initialMood_, 0.0f, kMaxMood);
    // The scale of a customer's mood divides it for the indicators.
    ReadInRange(r, maximumMood_, 1.0f, kMaxMood);
    ReadInRange(r, moodDrain_, 0.0f, kMaxRecordFactor);
    ReadInRange(r, impulseGain_, 0.0f, kMaxRecordFactor);
    ReadInRange(r, spendFactor_, 0.0f, kMaxRecordFactor);
    ReadInRange(r, minimumPace_, kMinPace, kMaxPace);
    ReadInRange(r, maximumPace_, kMinPace, kMaxPace);
    // The chances, each followed by the least and the most time of a wander where it has one.
    ReadInRange(r, tryOnChance_, 0.0f, 1.0f);
    ReadInRange(r, rejectChance_, 0.0f, 1.0f);
    ReadInRange(r, firstWanderMin_, 0.0f, kMaxRecordTime);
    ReadInRange(r, firstWanderMax_, 0.0f, kMaxRecordTime);
    ReadInRange(r, firstWanderChance_, 0.0f, 1.0f);
    ReadInRange(r, wanderMin_, 0.0f, kMaxRecordTime);
    ReadInRange(r, wanderMax_, 0.0f, kMaxRecordTime);
    ReadInRange(r, wanderChance_, 0.0f, 1.0f);
    ReadInRange(r, secondWishChance_, 0.0f, 1.0f);
    ReadInRange(r, bodyHighlightStrength_, 0.0f, kMaxHighlightStrength);
    ReadInRange(r, itemHighlightStrength_, 0.0f, kMaxHighlightStrength);
    // Up to 24 trailing bytes of the record are passed over unread; fewer are skipped when the
    // data ends sooner.
    r.Skip(r.Remaining() < 24 ? r.Remaining() : 24);

    sex_ = sex_ != 0 ? 1 : 0;
    // Sprite ids depend on spriteBaseName_, so they are looked up again after every read.
    ResolveSprites();
    return S_OK;
}

// Writes the fields in exactly Read's order; a change on one side must be matched on the other or
// every later field shifts.
HRESULT CharacterType::Write(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    ByteWriter& w = *writer;
    w.String(name_);
    record_io::WriteStringList(w, description_);
    record_io::WriteStringList(w, quotes_);
    record_io::WriteStringList(w, thoughts_);
    w.String(spriteBaseName_);
    w.String(secondText_);
    w.I32(static_cast<int32_t>(integerList_.size()));
    for (int32_t v : integerList_) w.I32(v);
    WriteWeights(w, wishList_);
    WriteWeights(w, impulseList_);
    w.F32(walkMoodLoss_);
    w.F32(queueMoodLoss_);
    w.F32(searchMoodLoss_);
    w.I32(sex_);
    w.I32(integer1_);
    w.I32(firstLevel_);
    w.F32(initialMood_);
    w.F32(maximumMood_);
    w.F32(moodDrain_);
    w.F32(impulseGain_);
    w.F32(spendFactor_);
    w.F32(minimumPace_);
    w.F32(maximumPace_);
    const float chances[9] = {tryOnChance_,    rejectChance_,      firstWanderMin_,
                              firstWanderMax_, firstWanderChance_, wanderMin_,
                              wanderMax_,      wanderChance_,      secondWishChance_};
    for (float c : chances) w.F32(c);
    w.F32(bodyHighlightStrength_);
    w.F32(itemHighlightStrength_);
    record_io::WriteZeros(w, 6);
    return S_OK;
}

// Each slot is the base name plus a suffix looked up through the managers, with -1 where a manager
// is missing or a name unknown; the reset first means an empty or invalid base name leaves no
// earlier ids.
void CharacterType::ResolveSprites() {
    for (int32_t& id : sprites_) id = -1;
    if (spriteBaseName_.empty()) return;
    ImageName image = SplitImageName(spriteBaseName_);
    if (!image.Valid()) return;
    const AnimTextureManager* animations = GetServices().animations;
    const TextureManager* textures = GetServices().textures;
    auto sprite = [&](const std::string& suffix) {
        return animations ? animations->FindAnimTexture(image.With(suffix).c_str()) : -1;
    };
    auto picture = [&](const std::string& suffix) {
        return textures ? textures->FindTexture(image.With(suffix).c_str()) : -1;
    };

    for (int d = 0; d < 4; ++d) sprites_[kWalkSlot + d] = sprite(std::string("_walk") + kDirections[d]);
    sprites_[kPictureSlot] = picture("_picture");
    sprites_[kMenuSlot] = picture("_menu");
    sprites_[kMenuHSlot] = picture("_menu_h");
    // Stand n in direction d goes to slot 7 + 4*(n-1) + d; stand 2 with _ld (d = 2) lands in slot
    // 13.
    for (int stand = 1; stand <= 3; ++stand) {
        for (int d = 0; d < 4; ++d) {
            sprites_[kStandSlot + 4 * (stand - 1) + d] =
                sprite("_stand" + std::to_string(stand) + kDirections[d]);
        }
    }
    // Same layout from slot 19: action 8 with _lu (d = 3) is slot 19 + 28 + 3 = 50, the last slot
    // filled, so slots 51..59 stay -1.
    for (int action = 1; action <= 8; ++action) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "_action%i", action);
        for (int d = 0; d < 4; ++d)
            sprites_[kActionSlot + 4 * (action - 1) + d] = sprite(prefix + std::string(kDirections[d]));
    }
}

// Slots 4..6 hold texture ids and go to `textures`, the other non-negative slots to `sprites`; ids
// are appended to what the vectors already hold, and a null vector makes the call do nothing.
HRESULT CharacterType::CollectResources(std::vector<int32_t>* sprites, std::vector<int32_t>* textures) const {
    if (!sprites || !textures) return S_OK;
    for (int i = 0; i <= 3; ++i)
        if (sprites_[i] >= 0) sprites->push_back(sprites_[i]);
    for (int i = 4; i <= 6; ++i)
        if (sprites_[i] >= 0) textures->push_back(sprites_[i]);
    for (int i = 7; i < kSpriteSlots; ++i)
        if (sprites_[i] >= 0) sprites->push_back(sprites_[i]);
    return S_OK;
}

// Chooses among passing wish-list entries with chance proportional to level weight times entry
// weight. Example: products 2 and 3 give a total of 5; a draw of 4 falls to 2, then to -1, so the
// second entry wins. If rounding leaves the draw above zero the last passing entry is returned;
// with none passing, -1.
template <typename Filter>
int32_t CharacterType::PickWeighted(Filter passes) const {
    // No game data or no running level gives -1 without consulting the list.
    const LevelView* level = GetServices().gameData ? GetServices().gameData->GetLevel() : nullptr;
    if (!level) return -1;
    float total = 0.0f;
    for (const CategoryWeight& e : wishList_) {
        if (passes(*level, e.category_)) total += level->GetCategoryWeight(e.category_) * e.weight_;
    }
    float r = static_cast<float>(RandomFloat(total));
    int32_t remembered = -1;
    for (const CategoryWeight& e : wishList_) {
        if (!passes(*level, e.category_)) continue;
        remembered = e.category_;
        r -= level->GetCategoryWeight(e.category_) * e.weight_;
        if (r <= 0.0f) return remembered;
    }
    return remembered;
}

int32_t CharacterType::PickPresentWish() const {
    return PickWeighted([](const LevelView& level, int32_t c) {
        return level.IsCategoryUnlocked(c) != 0 && level.HasDeviceOfCategory(c) != 0;
    });
}

// Accepts an unlocked category already placed in the level, or one for which
// FindBestTypeWithReserve finds a type for the current level.
int32_t CharacterType::PickAvailableWish() const {
    return PickWeighted([](const LevelView& level, int32_t c) {
        if (level.IsCategoryUnlocked(c) == 0) return false;
        return level.HasDeviceOfCategory(c) != 0 ||
               GetServices().gameData->FindBestTypeWithReserve(c, g_currentLevel) != nullptr;
    });
}

int32_t CharacterType::PickAnyWish() const {
    return PickWeighted([](const LevelView& level, int32_t c) { return level.IsCategoryUnlocked(c) != 0; });
}

const char* CharacterType::GetRandomQuote() const {
    if (quotes_.empty()) return nullptr;
    // The draw is checked against the list bounds before indexing, so an out-of-range value gives
    // null.
    int32_t i = RandomInt(static_cast<int32_t>(quotes_.size()));
    if (i < 0 || i >= static_cast<int32_t>(quotes_.size())) return nullptr;
    return quotes_[static_cast<size_t>(i)].c_str();
}

const char* CharacterType::GetThought(int32_t icon) const {
    // Icon -3 maps to entry 0 and icon 2 to entry 5; the sum is formed in 64 bits so an icon near
    // INT32_MAX cannot overflow.
    int64_t i = static_cast<int64_t>(icon) + 3;
    if (i < 0 || i >= static_cast<int64_t>(thoughts_.size())) return nullptr;
    return thoughts_[static_cast<size_t>(i)].c_str();
}
