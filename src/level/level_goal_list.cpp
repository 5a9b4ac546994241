// The goal list: a column of entries at the right edge of a campaign level's screen, one per goal, the
// last goal on top. Each entry shows its plate, the icon of its kind (or the picture of the object type it
// names), its progress above its target and a tick or a cross; a goal that becomes met or failed sounds
// and sparkles. The column also takes the mouse so that it does not reach the street.
#include <algorithm>
#include <cmath>

#include "base/cue_ids.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/stored_sprite_ids.h"
#include "graphics/font_manager.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/goal_column.h"
#include "level/level.h"

namespace {

// Draws the goal column at the right screen edge, one plate-sized entry per goal, stacked downward
// from GoalListTop with the last goal in the top row. Each entry is built from the plate, the kind
// icon or the object type's picture, two fitted texts, and a tick or cross. All of these are
// brightened by an additive copy while the goal's pulse runs. The pulse and the met and failed
// levels are read from each LevelGoal, which the goal update changes. AnnounceGoal recomputes the
// same row position to place its cue and star burst. HitTestGoalList uses the plate texture's
// opacity to decide whether a point belongs to the column.
constexpr int32_t kEntryWidth = kGoalEntryWidth;
constexpr int32_t kEntryHeight = kGoalEntryHeight;
constexpr auto kColumnCentre = static_cast<float>(kGoalColumnCentreY);

// Offsets and sizes inside one entry, measured from its top-left corner. The icon and the tick or
// cross share the entry with the two text lines, which are centred at x 34.
constexpr float kIconX = 60.0f, kIconY = 2.0f, kIconW = 50.0f, kIconH = 46.0f;
constexpr float kBadgeX = 5.0f, kBadgeY = 10.0f, kBadgeW = 54.0f, kBadgeH = 36.0f;
constexpr int32_t kTextFont = kFont04;
constexpr float kTextWidth = 36.0f, kTextHeight = 17.0f;
constexpr float kTextCentreX = 34.0f;
constexpr float kProgressCentreY = 17.5f, kTargetCentreY = 35.5f;
constexpr uint32_t kProgressColour = 0xFFFFFF;
constexpr uint32_t kTargetColour = 0x32E6FF;
constexpr int32_t kModeNormal = 0;
constexpr int32_t kModeAdditive = 3;

constexpr int32_t kBurstStars = 11;
constexpr float kStarSize = 35.0f, kStarSizeSpread = 25.0f;
constexpr float kStarLifeSpread = 0.2f, kStarLifeStep = 0.02f, kStarLifeStepSpread = 0.01f;

// Gives null for a negative id or when there is no texture manager, so every drawing call below
// quietly skips missing pictures.
Texture* TextureOf(int32_t id) {
    TextureManager* textures = GetServices().textures;
    return textures && id >= 0 ? textures->GetTexture(id) : nullptr;
}

int32_t ScreenWidth() {
    return GetServices().clock.width;
}

struct Place {
    float x, y, w, h;
};
struct Tint {
    int32_t r, g, b;
};

// Draws a texture as stated and, while the entry glows, once more additively.
void DrawGlowing(IDirect3DDevice8* device, float glow, const Place& at, int32_t texture, const Tint& tint,
                 float alpha) {
    Texture* t = TextureOf(texture);
    if (!t) return;
    DrawTexture(device, kModeNormal, at.x, at.y, at.w, at.h, t, tint.r, tint.g, tint.b, alpha, 0);
    // The additive copy's opacity is the glow times the given alpha, so a fading badge also fades
    // its glow.
    if (glow > 0.0f)
        DrawTexture(device, kModeAdditive, at.x, at.y, at.w, at.h, t, tint.r, tint.g, tint.b, glow * alpha,
                    0);
}

// A text centred on a point, scaled down to fit 36 x 17 pixels.
void DrawFittedText(const std::string& text, float glow, float cx, float cy, uint32_t colour, float alpha) {
    FontManager* fonts = GetServices().fonts;
    if (!fonts || text.empty()) return;
    float scale = 1.0f;
    const auto width = static_cast<float>(fonts->GetTextWidth(kTextFont, text.c_str()));
    // Width and height each may shrink the scale, and the smaller factor wins. For example, a text
    // 72 wide and 20 high gets min(36/72, 17/20) = 0.5.
    if (width > kTextWidth) scale = kTextWidth / width;
    const auto height = static_cast<float>(fonts->GetTextHeight(kTextFont, text.c_str()));
    if (height > kTextHeight) scale = std::min(scale, kTextHeight / height);
    fonts->DrawText(kTextFont, kModeNormal, cx, cy, text.c_str(), colour, alpha, 1, 1, scale);
    if (glow > 0.0f)
        fonts->DrawText(kTextFont, kModeAdditive, cx, cy, text.c_str(), colour, glow * alpha, 1, 1, scale);
}

}  // namespace

// The top of the goal column for n goals.
int32_t Level::GoalListTop(int32_t goalCount) {
    // Centres the column vertically on kGoalColumnCentreY. With 4 goals the top lies two entry
    // heights above the centre, rounded to a whole pixel.
    return static_cast<int32_t>(
        RoundNearest(kColumnCentre - static_cast<float>(goalCount * kEntryHeight) / 2.0f));
}

int32_t Level::DrawGoalList(IDirect3DDevice8* device) {
    const int32_t n = GetGoalCount();
    const auto x = static_cast<float>(ScreenWidth() - kEntryWidth);
    auto y = static_cast<float>(GoalListTop(n));
    // Rows are filled from the last goal down to goal 0, each one an entry height lower. This
    // order matches the row formula in AnnounceGoal.
    for (int32_t i = n - 1; i >= 0; --i, y += kEntryHeight) {
        const LevelGoal& goal = *GetGoal(i);
        // The pulse runs from 0 to 1, so the additive glow peaks at half strength.
        const float glow = goal.pulse * 0.5f;
        DrawGlowing(device, glow, {x, y, kEntryWidth, kEntryHeight}, GetServices().sprites.menuTargetBack01,
                    {255, 255, 255}, 1.0f);
        // The kind icon is drawn only when the kind indexes into the icon table, so an unknown
        // kind shows no icon.
        if (goal.kind >= 0 && goal.kind < static_cast<int32_t>(GetServices().sprites.goalKindIcon.size()))
            DrawGlowing(device, glow, {x + kIconX, y + kIconY, kIconW, kIconH},
                        GetServices().sprites.goalKindIcon[static_cast<size_t>(goal.kind)], {255, 255, 255},
                        1.0f);
        // A placed-count goal whose type exists draws the type's picture over the kind icon. A
        // colourable type adds a second layer tinted with the type's colour.
        const ObjectType* type = goal.kind == kGoalPlaced && GetServices().gameData
                                     ? GetServices().gameData->GetObjectType(goal.objectType)
                                     : nullptr;
        if (type) {
            DrawGlowing(device, glow, {x + kIconX, y + kIconY, kIconW, kIconH},
                        type->sprites_[ObjectType::kPictureSlot], {255, 255, 255}, 1.0f);
            if (type->colourable_)
                DrawGlowing(device, glow, {x + kIconX, y + kIconY, kIconW, kIconH},
                            type->sprites_[ObjectType::kPictureCSlot],
                            {ColourByte(type->colour_[0]), ColourByte(type->colour_[1]),
                             ColourByte(type->colour_[2])},
                            1.0f);
        }
        // Both texts fade out as the tick or cross fades in, whichever is further along.
        const float textAlpha = 1.0f - std::max(goal.metLevel, goal.failedLevel);
        DrawFittedText(GoalProgressText(goal.kind, goal.objectType, goal.count), glow, x + kTextCentreX,
                       y + kProgressCentreY, kProgressColour, textAlpha);
        DrawFittedText(GoalTargetText(goal.kind, goal.objectType, goal.count), glow, x + kTextCentreX,
                       y + kTargetCentreY, kTargetColour, textAlpha);
        // A met level above zero takes precedence, so the cross shows only while the tick is fully
        // gone.
        if (goal.metLevel > 0.0f)
            DrawGlowing(device, glow, {x + kBadgeX, y + kBadgeY, kBadgeW, kBadgeH},
                        GetServices().sprites.menuTargetYes01, {255, 255, 255}, goal.metLevel);
        else if (goal.failedLevel > 0.0f)
            DrawGlowing(device, glow, {x + kBadgeX, y + kBadgeY, kBadgeW, kBadgeH},
                        GetServices().sprites.menuTargetNo01, {255, 255, 255}, goal.failedLevel);
    }
    return 0;
}

// The sound and star burst of goal `index`'s entry (campaign only). Returns 0.
int32_t Level::AnnounceGoal(int32_t met, int32_t index) {
    // Free play and review mode get no sound or stars, and an index outside the goals does
    // nothing.
    if (g_freePlayMode || g_reviewMode) return 0;
    const int32_t n = GetGoalCount();
    if (index < 0 || index >= n) return 0;
    const auto x = static_cast<float>(ScreenWidth() - kEntryWidth);
    // Goal index sits in row n-1-index, as in DrawGoalList. For example, with n = 3, goal 0 is the
    // bottom row at top + 2 entry heights.
    const auto y = static_cast<float>(GoalListTop(n) + (n - 1 - index) * kEntryHeight);
    PlayCueAt(met ? kCueGoalCompleteSalute : kCueLostGoalSalute,
              D3DXVECTOR3(x + kEntryWidth / 2.0f, y + kEntryHeight / 2.0f, 0.0f));
    // The stars zigzag across the entry. The first sits at 1/10 of the width and 1/5 of the
    // height, and each next one moves 0.08 widths right while alternating between 0.2 and 0.8 of
    // the height, so star 11 ends at 0.9 of the width.
    const float dx = (kEntryWidth - 2.0f * kEntryWidth / 10.0f) / 10.0f;
    const float dy = kEntryHeight - 2.0f * kEntryHeight / 5.0f;
    D3DXVECTOR3 p(x + kEntryWidth / 10.0f, y + kEntryHeight / 5.0f, 0.0f);
    for (int32_t k = 0; k < kBurstStars; ++k) {
        if (k > 0) {
            p.x += dx;
            p.y += k % 2 == 0 ? -dy : dy;
        }
        const float size = kStarSize + static_cast<float>(RandomFloat(kStarSizeSpread));
        auto* star = new Effect(p.x, p.y, p.z, size, false);
        star->sprite_ = StarSprite();
        star->normalBlend_ = 0;
        star->life_ = static_cast<float>(RandomFloat(kStarLifeSpread));
        star->lifeStep_ = kStarLifeStep + static_cast<float>(RandomFloat(kStarLifeStepSpread));
        // Met bursts are white, and failed bursts use red 1, green 0.5 and blue 0.
        star->red_ = 1.0f;
        star->green_ = met ? 1.0f : 0.5f;
        star->blue_ = met ? 1.0f : 0.0f;
        AddEffect(star);
    }
    return 0;
}

// The burst of every goal that shows as met or failed. Returns 0.
int32_t Level::AnnounceGoals() {
    // Only goals whose tick or cross shows fully are announced, and a met goal is never announced
    // as failed as well.
    for (int32_t i = 0; i < GetGoalCount(); ++i) {
        const LevelGoal& goal = *GetGoal(i);
        if (goal.metLevel >= 1.0f)
            AnnounceGoal(1, i);
        else if (goal.failedLevel >= 1.0f)
            AnnounceGoal(0, i);
    }
    return 0;
}

// 1 when the point lies on an opaque pixel of a goal entry's plate.
int32_t Level::HitTestGoalList(int32_t x, int32_t y) const {
    const int32_t n = GetGoalCount();
    const int32_t left = ScreenWidth() - kEntryWidth;
    const int32_t top = GoalListTop(n);
    Texture* plate = TextureOf(GetServices().sprites.menuTargetBack01);
    // There is no hit with no goals, without the plate texture, or outside the column's rectangle.
    if (n <= 0 || !plate || x < left || x >= left + kEntryWidth || y < top || y >= top + n * kEntryHeight)
        return 0;
    // Integer division snaps y to the top of its row. For example, with top 100, height 50 and y
    // 173, the entry top is 150 and the plate is tested at row 23.
    const int32_t entryTop = top + (y - top) / kEntryHeight * kEntryHeight;
    return plate->IsOpaqueAt(x - left, y - entryTop) ? 1 : 0;
}
