// One kind of customer: texts, sprites, wish weights and the numbers of its behaviour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_io.h"
#include "platform/types.h"

struct CategoryWeight {
    int32_t category_ = 0;
    float weight_ = 1.0f;
};

class CharacterType {
public:
    static constexpr int kSpriteSlots = 60;
    static constexpr int kWalkSlot = 0;     // 0..3: _ru, _rd, _ld, _lu
    static constexpr int kPictureSlot = 4;  // texture
    static constexpr int kMenuSlot = 5;     // texture
    static constexpr int kMenuHSlot = 6;    // texture
    static constexpr int kStandSlot = 7;    // 7..18: stand 1..3, four directions each
    static constexpr int kActionSlot = 19;  // 19..50: actions 1..8, four directions each

    CharacterType();

    HRESULT Read(ByteReader* reader);
    HRESULT Write(ByteWriter* writer) const;
    HRESULT CollectResources(std::vector<int32_t>* sprites, std::vector<int32_t>* textures) const;

    // Weighted choices of a wish category over the wish list; -1 when no entry passes (or no level runs).
    int32_t PickPresentWish() const;
    int32_t PickAvailableWish() const;
    int32_t PickAnyWish() const;

    // One of the quotes chosen at random; null when there are none.
    const char* GetRandomQuote() const;
    // The thought text for a reaction icon (-3 and up); null outside the list.
    const char* GetThought(int32_t icon) const;

    // Fields in the order the game declares them.
    float walkMoodLoss_ = 0.5f;
    float queueMoodLoss_ = 1.0f;
    float searchMoodLoss_ = 4.0f;
    int32_t sex_ = 1;  // 1: first first-name list, 0: the second
    float bodyHighlightStrength_ = 1.0f;
    float itemHighlightStrength_ = 1.0f;
    int32_t sprites_[kSpriteSlots];
    std::string name_;
    std::vector<std::string> description_;
    std::vector<std::string> thoughts_;  // by reaction icon + 3; empty entries kept
    std::string spriteBaseName_;
    std::string secondText_;
    int32_t integer1_ = 0;
    int32_t firstLevel_ = 0;
    float initialMood_ = 100.0f;
    float maximumMood_ = 100.0f;
    float moodDrain_ = 0.04f;
    float impulseGain_ = 0.4f;
    float spendFactor_ = 1.0f;
    float minimumPace_ = 1.0f;
    float maximumPace_ = 1.0f;
    std::vector<int32_t> integerList_;
    std::vector<CategoryWeight> wishList_;
    std::vector<CategoryWeight> impulseList_;
    float tryOnChance_ = 1.0f;
    float rejectChance_ = 0.25f;
    float firstWanderMin_ = 2.0f;
    float firstWanderMax_ = 5.0f;
    float firstWanderChance_ = 0.5f;
    float wanderMin_ = 2.0f;
    float wanderMax_ = 5.0f;
    float wanderChance_ = 0.25f;
    float secondWishChance_ = 0.25f;
    std::vector<std::string> quotes_;

private:
    void ResolveSprites();
    template <typename Filter>
    int32_t PickWeighted(Filter passes) const;
};
