/*
 * Implements the customer-type row that the briefings share. List rebuilds four parallel vectors
 * from the scenario, and Place and HitTest both use the one- or two-row layout that FirstRowCount
 * decides. Fade advances each icon's portrait phase and tooltip opacity once per update, and Draw
 * paints the icons while collecting tooltip requests that DrawTypeTooltips paints afterwards in
 * TooltipDrawOrder. Only List grows the four vectors and it grows them together, so an index
 * returned by HitTest stays valid for Fade and Draw until the next List. Type and texture lookups
 * go through the services and give null when those are absent.
 */
#include "menus/briefing_type_row.h"

#include <algorithm>

#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/game_data.h"
#include "game/stored_sprite_ids.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/level.h"
#include "level/level_scenario.h"

namespace {

constexpr size_t kReserved = 10;
constexpr float kWindowMargin = 10.0f;
// One row adds 55 plus one 44-pixel icon row (99); two rows add a 5-pixel gap and a second
// 44-pixel row (148).
constexpr float kOneRowHeight = 55.0f + 44.0f;
constexpr float kTwoRowHeight = 55.0f + 44.0f + 5.0f + 44.0f;
// The second row's top lies 49 below the row top: the 5-pixel gap plus one 44-pixel row.
constexpr int32_t kSecondRowDrop = 5 + 44;
// These rates are per unit of dt in Fade; at dt 1 a tooltip needs 8 steps to reach full opacity (7
// x 0.14 = 0.98) and 5 steps to vanish.
constexpr float kPhaseStep = 0.05f;
constexpr float kFadeIn = 0.14f;
constexpr float kFadeOut = 0.2f;
// Tooltip requests.
constexpr int32_t kTitleFont = 0;
constexpr int32_t kBodyFont = 1;
constexpr float kTitleScale = 0.75f;
constexpr float kBodyScale = 0.65f;
constexpr int32_t kTooltipRise = 3;
// The "new" sign stands over the icon's top-left corner.
constexpr float kSignDx = -9.0f;
constexpr float kSignDy = -11.0f;
constexpr float kSignW = 42.0f;
constexpr float kSignH = 38.0f;

// Null either when there is no game data or when the getter finds no type for the id.
const CharacterType* TypeOf(int32_t id) {
    return GetServices().gameData ? GetServices().gameData->GetCharacterType(id) : nullptr;
}

Texture* TextureAt(int32_t index) {
    const TextureManager* textures = GetServices().textures;
    return textures ? textures->GetTexture(index) : nullptr;
}

// Where a row of c icons starts.
int32_t RowStart(int32_t c) {
    // Width of c icons with c - 1 gaps, centred on the clock's width; for example, c = 3 gives w =
    // 150 + 6 = 156, and a width of 640 gives (640 - 156) / 2 = 242.
    const float w = static_cast<float>(c * CustomerTypeRow::kIconWidth + (c - 1) * CustomerTypeRow::kIconGap);
    return static_cast<int32_t>(RoundNearest((static_cast<float>(GetServices().clock.width) - w) / 2.0f));
}

}  // namespace

// All four vectors are cleared first, so listing again replaces the row instead of appending to
// it.
void CustomerTypeRow::List(const LevelScenario& scenario) {
    typeNewFlags_.clear();
    typeIds_.clear();
    tooltipAlpha_.clear();
    tooltipPhase_.clear();
    typeIds_.reserve(kReserved);
    const std::vector<int32_t>& offered = scenario.characterAvailability_;
    const std::vector<int32_t>& fresh = scenario.newCharacterFlags_;
    for (size_t i = 0; i < offered.size(); ++i) {
        if (offered[i] == 0) continue;
        // A type beyond the end of newCharacterFlags_ counts as new; only an explicit zero marks
        // it as not new.
        typeNewFlags_.push_back(i >= fresh.size() || fresh[i] != 0 ? 1 : 0);
        typeIds_.push_back(static_cast<int32_t>(i));
        tooltipAlpha_.push_back(0.0f);
        tooltipPhase_.push_back(0.0f);
    }
}

int32_t CustomerTypeRow::FirstRowCount() const {
    const int32_t n = Count();
    // With 8 types there is one row of 8; with 9 types the first row gets 4 and the second row
    // gets the other 5.
    return n > kOneRowMax ? n / 2 : n;
}

float CustomerTypeRow::NeededWidth() const {
    const int32_t k = FirstRowCount();
    if (k < 1) return 0.0f;
    // Sized by the first row only; for example, k = 4 gives 200 + 10 + 9 = 219.
    return static_cast<float>(k * kIconWidth) + kWindowMargin + static_cast<float>((k - 1) * kIconGap);
}

float CustomerTypeRow::ExtraHeight() const {
    const int32_t n = Count();
    if (n < 1) return 0.0f;
    return n > kOneRowMax ? kTwoRowHeight : kOneRowHeight;
}

IconPlace CustomerTypeRow::Place(int32_t i, int32_t rowTop) const {
    const int32_t k = FirstRowCount();
    const bool second = i >= k;
    const int32_t c = second ? Count() - k : k;
    const int32_t column = second ? i - k : i;
    // Each row is centred on its own, so a second row with one more icon starts half an icon step
    // further left than the first.
    return {RowStart(c) + column * (kIconWidth + kIconGap), second ? rowTop + kSecondRowDrop : rowTop};
}

int32_t CustomerTypeRow::HitTest(int32_t x, int32_t y, int32_t rowTop) const {
    for (int32_t i = 0; i < Count(); ++i) {
        const CharacterType* type = TypeOf(typeIds_[static_cast<size_t>(i)]);
        if (!type) continue;
        const IconPlace at = Place(i, rowTop);
        // The box uses the 44-pixel hit height rather than the 46-pixel drawn height, so the
        // bottom two drawn rows never hit.
        if (x < at.x || x >= at.x + kIconWidth || y < at.y || y >= at.y + kHitHeight) continue;
        Texture* icon = TextureAt(type->sprites_[CharacterType::kMenuSlot]);
        if (!icon) continue;
        const auto texel = [](int32_t v) {
            return static_cast<int32_t>(RoundNearest(static_cast<float>(v)));
        };
        // The offset inside the box is the texel asked of IsOpaqueAt; a transparent pixel lets the
        // search go on to later icons.
        if (icon->IsOpaqueAt(texel(x - at.x), texel(y - at.y))) return i;
    }
    return -1;
}

void CustomerTypeRow::Fade(float dt, int32_t hovered) {
    for (int32_t i = 0; i < Count(); ++i) {
        const size_t k = static_cast<size_t>(i);
        const CharacterType* type = TypeOf(typeIds_[k]);
        if (!type) continue;
        // The portrait walks as fast as the type's middle speed.
        const float speed = type->minimumPace_ + (type->maximumPace_ - type->minimumPace_) / 2.0f;
        tooltipPhase_[k] += kPhaseStep * speed * dt;
        // The phase wraps back by one so that the animation position loops.
        if (tooltipPhase_[k] >= 1.0f) tooltipPhase_[k] -= 1.0f;
        if (i == hovered)
            tooltipAlpha_[k] = std::min(1.0f, tooltipAlpha_[k] + kFadeIn * dt);
        else
            tooltipAlpha_[k] = std::max(0.0f, tooltipAlpha_[k] - kFadeOut * dt);
    }
}

const CharacterType* CustomerTypeRow::Draw(IDirect3DDevice8* device, int32_t rowTop, int32_t hovered,
                                           float alpha, bool newSigns,
                                           std::vector<std::unique_ptr<PanelLevelEntry>>* tooltips) const {
    const CharacterType* hoveredType = nullptr;
    for (int32_t i = 0; i < Count(); ++i) {
        const size_t k = static_cast<size_t>(i);
        const CharacterType* type = TypeOf(typeIds_[k]);
        if (!type) continue;  // keeps its place
        const IconPlace at = Place(i, rowTop);
        const float x = static_cast<float>(at.x);
        const float y = static_cast<float>(at.y);
        int32_t icon = type->sprites_[CharacterType::kMenuSlot];
        if (i == hovered) {
            icon = type->sprites_[CharacterType::kMenuHSlot];
            hoveredType = type;
        }
        DrawTexture(device, 0, x, y, static_cast<float>(kIconWidth), static_cast<float>(kIconHeight),
                    TextureAt(icon), 255, 255, 255, alpha, 0);
        // Panel alpha scales the tooltip, so a fading-out tooltip keeps being requested until its
        // own alpha reaches 0.
        const float shown = tooltipAlpha_[k] * alpha;
        if (shown > 0.0f && tooltips) {
            auto entry = std::make_unique<PanelLevelEntry>();
            entry->characterType = type;
            entry->titleFont = kTitleFont;
            entry->bodyFont = kBodyFont;
            // Anchored at the icon's horizontal middle (25 pixels in) and 3 pixels above its top.
            entry->x = at.x + kIconWidth / 2;
            entry->y = at.y - kTooltipRise;
            entry->alpha = shown;
            entry->titleScale = kTitleScale;
            entry->bodyScale = kBodyScale;
            entry->animationPosition = tooltipPhase_[k];
            tooltips->push_back(std::move(entry));
        }
        if (newSigns && typeNewFlags_[k])
            DrawTexture(device, 0, x + kSignDx, y + kSignDy, kSignW, kSignH, TextureAt(GetServices().sprites.menuNewSign01),
                        255, 255, 255, alpha, 0);
    }
    return hoveredType;
}

// The other entries keep their request order. If several entries carry the hovered type, only the
// last one is kept and drawn last, and the earlier ones are dropped.
std::vector<const PanelLevelEntry*> TooltipDrawOrder(
    const std::vector<std::unique_ptr<PanelLevelEntry>>& entries, const CharacterType* hovered) {
    std::vector<const PanelLevelEntry*> order;
    const PanelLevelEntry* top = nullptr;
    for (const std::unique_ptr<PanelLevelEntry>& entry : entries) {
        if (hovered && entry->characterType == hovered)
            top = entry.get();
        else
            order.push_back(entry.get());
    }
    if (top) order.push_back(top);
    return order;
}

void DrawTypeTooltips(IDirect3DDevice8* device, Level* level,
                      const std::vector<std::unique_ptr<PanelLevelEntry>>& entries,
                      const CharacterType* hovered) {
    // Without a level nothing is drawn, and the requests are left untouched.
    if (!level) return;
    for (const PanelLevelEntry* e : TooltipDrawOrder(entries, hovered))
        level->DrawCharacterTypeTooltip(device, e->characterType, e->titleFont, e->bodyFont, e->x, e->y,
                                        e->alpha, e->titleScale, e->bodyScale, e->animationPosition);
}
