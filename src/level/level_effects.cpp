// The level's effect lists and the spawners of its floating texts, coins and celebration stars.
#include <algorithm>

#include "base/cue_ids.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/game_data.h"
#include "level/effect.h"
#include "level/fading_text_effect.h"
#include "level/flying_coin_effect.h"
#include "level/level.h"
#include "level/multi_line_text_effect.h"
#include "world/build_menu_node.h"

// Effects live in two owning lists: the add and insert calls hand ownership to the level,
// UpdateEffects updates each list and then erases its finished effects, and DrawEffects draws the
// first list and then the second, so the second is drawn over the first. The spawners make flying
// coins, fading and multi-line texts, and the stars of newly enabled build-menu tabs, and all of
// them go into the first list. The warning style is red and rising, and its blink colour goes
// unused because blink is off.
const FadingTextStyle kWarningTextStyle{-0.02f, 0.8f, TextColour{1.0f, 0.0f, 0.0f}, false,
                                        TextColour{0.0f, 0.392157f, 0.129412f}};

namespace {

// A coin is spawned only when the amount's magnitude is above this, so zero and near-zero amounts
// show nothing.
constexpr float kNegligibleAmount = 0.00001f;
// The rise speed of a text is (25 + RandomFloat(12.5)) times its rate, so a negative rate makes it
// rise. At the default rate of -0.02 with a zero draw, the speed is 25 * -0.02 = -0.5.
constexpr float kTextSpeedBase = 25.0f;
constexpr float kTextSpeedSpread = 12.5f;
constexpr float kCelebrationCueX = 400.0f;
constexpr float kCelebrationCueY = 300.0f;
// Horizontal distance between the star groups of neighbouring tabs. Tab 1 uses kTabStars as
// written, and tab 3 is shifted by 2 * 119 = 238.
constexpr float kTabSpacing = 119.0f;
constexpr float kNoticeDelay = 1.0f;

// The stars of a new tab, around the tab's place on the build menu.
constexpr struct {
    float x, y;
} kTabStars[11] = {{308, 454}, {308, 480}, {331, 486}, {331, 449}, {350, 447}, {350, 486},
                   {373, 449}, {373, 486}, {392, 481}, {392, 454}, {410, 467}};

// Wraps the pointer in a unique_ptr, so the list owns it from here on. A null effect stores
// nothing and gives -1; otherwise the result is the new last index.
int32_t AppendTo(std::vector<std::unique_ptr<Effect>>& list, Effect* effect) {
    if (!effect) return -1;
    list.emplace_back(effect);
    return static_cast<int32_t>(list.size()) - 1;
}

int32_t InsertInto(std::vector<std::unique_ptr<Effect>>& list, Effect* effect, int32_t index) {
    if (!effect) return -1;
    // A negative index counts as 0, and an index at or past the end appends. For example, with 3
    // effects and index 7 the effect goes in at 3 and 3 is returned, so the result is always the
    // real position.
    index = std::max(index, 0);
    if (static_cast<size_t>(index) >= list.size()) return AppendTo(list, effect);
    list.emplace(list.begin() + index, effect);
    return index;
}

float TextSpeed(float rate) {
    return (kTextSpeedBase + static_cast<float>(RandomFloat(kTextSpeedSpread))) * rate;
}

}  // namespace

// The level takes ownership. -1 for null, else the effect's index.
int32_t Level::AddEffect(Effect* effect) {
    return AppendTo(fx_.effects, effect);
}

int32_t Level::InsertEffect(Effect* effect, int32_t index) {
    return InsertInto(fx_.effects, effect, index);
}

int32_t Level::AddSecondEffect(Effect* effect) {
    return AppendTo(fx_.secondEffects, effect);
}

int32_t Level::InsertSecondEffect(Effect* effect, int32_t index) {
    return InsertInto(fx_.secondEffects, effect, index);
}

Effect* Level::GetEffect(int32_t index) const {
    if (index < 0 || index >= GetEffectCount()) return nullptr;
    return fx_.effects[static_cast<size_t>(index)].get();
}

int32_t UpdateEffectList(std::vector<std::unique_ptr<Effect>>& list, uint32_t now, IDirect3DDevice8* device) {
    // Effects may add others to the list while they update; those wait for the next frame.
    std::vector<Effect*> present;
    present.reserve(list.size());
    for (const auto& effect : list) present.push_back(effect.get());
    for (size_t i = 0; i < present.size(); ++i) {
        // Each effect learns its position in the snapshot taken at the start of this update before
        // it runs.
        present[i]->SetListIndex(static_cast<int32_t>(i));
        present[i]->Update(now, device);
    }
    // Only effects that were in the snapshot can be erased. An effect added during this update
    // stays in the list even if it reports finished, and it gets its first update next frame.
    std::erase_if(list, [&](const std::unique_ptr<Effect>& effect) {
        return effect->IsFinished() &&
               std::find(present.begin(), present.end(), effect.get()) != present.end();
    });
    return 0;
}

// Updates every effect of both lists, then deletes the finished ones. Returns 0.
int32_t Level::UpdateEffects(uint32_t now, IDirect3DDevice8* device) {
    UpdateEffectList(fx_.effects, now, device);
    UpdateEffectList(fx_.secondEffects, now, device);
    return 0;
}

// Draws both lists in order. Returns 0.
int32_t Level::DrawEffects(uint32_t now, IDirect3DDevice8* device) {
    for (const auto& effect : fx_.effects) effect->Draw(now, device);
    for (const auto& effect : fx_.secondEffects) effect->Draw(now, device);
    return 0;
}

int32_t Level::SpawnFlyingCoin(float amount, float x, float y, float z) {
    if (std::abs(amount) > kNegligibleAmount) AddEffect(new FlyingCoinEffect(amount, x, y, z));
    return 0;
}

int32_t Level::SpawnFadingText(const D3DXVECTOR3& at, const char* text, const FadingTextStyle& style) {
    // The fade rate serves both as the life step and as the factor of the rise speed, so the text
    // fades and moves at matching paces.
    auto* effect = new FadingTextEffect(at.x, at.y, at.z, text, style.scale);
    effect->lifeStep_ = style.fadeRate;
    effect->SetVerticalSpeed(TextSpeed(style.fadeRate));
    effect->red_ = style.colour.r, effect->green_ = style.colour.g, effect->blue_ = style.colour.b;
    effect->SetBlink(style.blink, style.blinkColour.r, style.blinkColour.g, style.blinkColour.b);
    AddEffect(effect);
    // Every fading text clears g_playerActed and plays the forbidden-click cue at the text's own
    // position.
    g_playerActed = 0;
    PlayCueAt(kCueClickForbidden, at);
    return 0;
}

int32_t Level::SpawnMultiLineText(const D3DXVECTOR3& at, const MultiLineTextSpec& spec) {
    auto* effect = new MultiLineTextEffect(at.x, at.y, at.z, spec.lines[0], spec.lines[1], spec.lines[2],
                                           spec.negative[0], spec.negative[1], spec.negative[2], spec.scale);
    effect->lifeStep_ = spec.fadeRate;
    effect->SetVerticalSpeed(TextSpeed(spec.fadeRate));
    for (int32_t k = 0; k < MultiLineTextEffect::kLines; ++k)
        effect->SetLineColour(k, spec.colours[k].r, spec.colours[k].g, spec.colours[k].b);
    AddEffect(effect);
    return 0;
}

// Enables the later build-menu tabs on the first placement that may unlock them and celebrates each tab
// that offers something. Returns 0.
int32_t Level::CelebrateNewCatalogItems() {
    // Nothing happens in review mode, on level 0 outside free play, or with fewer than two roots.
    // Root 0 is never touched.
    if (g_reviewMode) return 0;
    if (g_currentLevel < 1 && !g_freePlayMode) return 0;
    if (hud_.buildMenuRoots.size() < 2) return 0;
    bool cuePlayed = false;
    for (size_t i = 1; i < hud_.buildMenuRoots.size(); ++i) {
        BuildMenuNode& root = *hud_.buildMenuRoots[i];
        // A tab is enabled only once. A tab that is enabled but offers nothing gets no stars.
        if (root.enabled_ != 0) continue;
        root.enabled_ = 1;
        if (!root.available_) continue;
        // The cue sounds at most once per call and never while the level loads. cuePlayed is set
        // even while loading, so later tabs stay silent too.
        if (!cuePlayed && !g_levelLoading)
            PlayCueAt(kCueGoodObjectBuilt, D3DXVECTOR3(kCelebrationCueX, kCelebrationCueY, 0.0f));
        cuePlayed = true;
        outcome_.tabNoticeDelay = kNoticeDelay;
        const float shift = static_cast<float>(i - 1) * kTabSpacing;
        for (const auto& place : kTabStars) {
            // Each star is 35 + RandomFloat(20) in size and starts part-way into its life, so the
            // burst does not pulse in step.
            auto* star = new Effect(place.x + shift, place.y, 0.0f,
                                    35.0f + static_cast<float>(RandomFloat(20.0f)), false);
            star->sprite_ = StarSprite();
            star->life_ = static_cast<float>(RandomFloat(0.2f));
            star->lifeStep_ = 0.02f + static_cast<float>(RandomFloat(0.01f));
            AddEffect(star);
        }
    }
    return 0;
}
