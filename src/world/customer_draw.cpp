// Drawing of a customer: its shadow, the mood bar with its face, the wish bubble with the wanted object and
// its stock sign, the bags it carries, its body and its mood particles; and the mouse tests over the same
// shapes. Customers sitting or lying inside an object are drawn and tested by that object.
#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/stored_sprite_ids.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/level.h"
#include "level/level_records.h"
#include "world/customer.h"
#include "world/effect_particle.h"
#include "world/street_drawing.h"

using namespace street_draw;

namespace {

// Per direction (ru, rd, ld, lu): the body's nudge and the customer point inside an object per pose.
constexpr float kSpriteOffsetX[4] = {-2.0f, -2.0f, 2.0f, 2.0f};
constexpr float kSpriteOffsetY[4] = {1.0f, -1.0f, -1.0f, 1.0f};
constexpr float kSeatedOffset[4][2] = {{2.0f, 15.0f}, {3.0f, 18.0f}, {-3.0f, 18.0f}, {-2.0f, 15.0f}};
constexpr float kLyingOffset[4][2] = {{2.0f, 14.0f}, {3.0f, 17.0f}, {-3.0f, 17.0f}, {-2.0f, 14.0f}};
// An action pose equal to this makes InObjectPoint use kLyingOffset; every other pose uses
// kSeatedOffset.
constexpr int32_t kLyingPose = 7;

// The body's bottom edge sits this far below the customer point: top = at.y - fh + 10. The layout
// box uses the same offset for its bottom.
constexpr float kFootOffset = 10.0f;
constexpr float kBarOffsetX = -1.0f, kBarOffsetY = 11.0f;
constexpr float kFaceOffsetX = 1.0f, kFaceExtraY = 2.0f;
constexpr float kFillOffsetX = 13.0f;
constexpr float kBubbleOffsetY = 3.0f;
constexpr float kItemLeft = -1.0f, kItemTop = 38.0f, kItemWidth = 52.0f, kItemHeight = 40.0f;
constexpr float kShadowSize = 17.0f, kShadowAlpha = 0.75f;
// The clock sprite is drawn at three quarters of 36 by 41, which is 27 by 30.75.
constexpr float kClockWidth = 36.0f * 0.75f, kClockHeight = 41.0f * 0.75f;
constexpr float kEmptySign = 20.0f;
constexpr float kHitRadius = 3.0f;
// These multiply the opacity in DrawOpacity. The preview dim and the cover dim never apply
// together, so with the sell dim the lowest result is 0.4 * 0.4 = 0.16.
constexpr float kSellDim = 0.4f, kCoverDim = 0.4f, kPreviewDim = 0.3f;
constexpr float kOverlayGlow = 0.5f;
constexpr float kTypePictureScale = 1.8f, kTypeSpriteScale = 0.9f;
constexpr float kAngerTint = 128.0f;
// In DrawBubble, 75% of the bubble's opacity follows calmFade_ and 25% always stays. With
// calmFade_ at 0 the bubble keeps 0.25 of its opacity.
constexpr float kCalmShare = 0.75f;

// The size of a texture, loading it on the way like the drawing does; false when it is missing.
bool TextureSize(int32_t id, float* w, float* h) {
    // A negative id or a missing texture manager gives false without looking anything up.
    TextureManager* textures = GetServices().textures;
    ::Texture* t = (id >= 0 && textures) ? textures->GetTexture(id) : nullptr;
    if (!t) return false;
    // Loads the texture before its width and height are read, so the size is taken from the loaded
    // texture.
    if (!t->IsLoaded()) t->EnsureLoaded();
    *w = static_cast<float>(t->GetWidth());
    *h = static_cast<float>(t->GetHeight());
    return true;
}

// Returns null for a negative sprite or a missing manager; HitTestAt checks for that null before
// hit-testing the body.
AnimTexture* Animation(int32_t sprite) {
    AnimTextureManager* animations = GetServices().animations;
    return (sprite >= 0 && animations) ? animations->GetAnimTexture(sprite) : nullptr;
}

// The rectangle is half-open: the left and top edges count as inside, the right and bottom edges
// do not. A zero width or height never contains a point.
bool Inside(float px, float py, float x, float y, float w, float h) {
    return px >= x && py >= y && px < x + w && py < y + h;
}

}  // namespace

// Where the parts of a customer standing at a point go.
struct Customer::DrawLayout {
    D3DXVECTOR3 at;
    const CharacterType* type = nullptr;
    // Sprite and texture ids, left at -1 until FindDrawLayout finds them.
    int32_t body = -1, face = -1;
    float fw = 0.0f, fh = 0.0f;     // body frame
    float left = 0.0f, top = 0.0f;  // body, with its per-direction nudge
    // The bar, the face and the panel positions are rounded to whole pixels; the body's left and
    // top are not.
    float barX = 0.0f, barY = 0.0f, barW = 0.0f, barH = 0.0f;
    float faceX = 0.0f, faceY = 0.0f, faceW = 0.0f, faceH = 0.0f;
    float fillW = 0.0f, fillH = 0.0f;
    float panelX = 0.0f, panelY = 0.0f, panelW = 0.0f, panelH = 0.0f;
    // The bounding box of the body, the bar and, while the bubble shows, the panel. DrawOpacity
    // tests it against object footprints.
    float boxLeft = 0.0f, boxTop = 0.0f, boxW = 0.0f, boxH = 0.0f;
};

// How strongly a drawing shows: the opacity and the glow of a hovered or highlighted customer.
struct Customer::DrawLook {
    float alpha = 1.0f;
    bool highlighted = false, hovered = false;
    // The glow copy's opacity for a normal opacity and a strength; 0 when there is no glow.
    float Glow(float normal, float strength, float pulse) const {
        // A highlight pulses and a hover alone holds steady. For example, normal 0.8 and strength
        // 0.5 give 0.8 * 0.5 * 0.6 = 0.24 at pulse 0.6 when highlighted, and a steady 0.4 when
        // only hovered.
        if (highlighted) return normal * strength * pulse;
        return hovered ? normal * strength : 0.0f;
    }
};

// This has a side effect: any pose other than walking resets walkPhase_ to 0.36, so the next walk
// starts from that phase. An action pose's phase is capped at 1, and the idle clock is used only
// while an idle animation is set.
float Customer::GetAnimFrame() {
    if (IsWalking()) return walkPhase_;
    walkPhase_ = 0.36f;
    if (actionPose_ >= 0) return std::min(actionAnimPhase_, 1.0f);
    if (idleAnim_ >= 0) return idleClock_;
    return 0.0f;
}

// Returns false when there is no type, when the slot is out of range or when any needed sprite or
// texture is missing. Callers draw or hit-test nothing in that case, and out may then be only
// partly filled.
bool Customer::FindDrawLayout(const D3DXVECTOR3& at, DrawLayout* out) {
    DrawLayout& l = *out;
    l.at = at;
    l.type = Type();
    if (!l.type) return false;
    const int32_t slot = GetAnimSlot();
    if (slot < 0 || slot >= CharacterType::kSpriteSlots) return false;
    l.body = l.type->sprites_[slot];
    // Clamping to 0..2 keeps the level a valid index into the three smallFace entries.
    const int32_t level = std::clamp(GetMoodLevel(mood_, MaximumMood()), 0, 2);
    l.face = GetServices().sprites.smallFace[static_cast<size_t>(level)];
    if (!FrameSize(l.body, &l.fw, &l.fh) || !TextureSize(l.face, &l.faceW, &l.faceH) ||
        !TextureSize(GetServices().sprites.wantPanel01, &l.panelW, &l.panelH) ||
        !TextureSize(GetServices().sprites.bar01Back, &l.barW, &l.barH) || !TextureSize(GetServices().sprites.bar01, &l.fillW, &l.fillH))
        return false;
    // Masking keeps the direction in 0..3 for the per-direction tables.
    const int32_t d = direction_ & 3;
    l.left = at.x - l.fw / 2.0f + kSpriteOffsetX[d];
    const float top = at.y - l.fh + kFootOffset;
    // The bar is centred 1 px left of the customer point and overlaps the body top by 11 px. For
    // example, at.y 100, fh 60 and barH 20 give a top of 50 and barY = 50 - 20 + 11 = 41.
    l.barX = RoundNearest(at.x + kBarOffsetX - l.barW / 2.0f);
    l.barY = RoundNearest(top - l.barH + kBarOffsetY);
    // The face sits 2 px right of the bar's left edge (+1 against -1) and 2 px lower.
    l.faceX = RoundNearest(at.x + kFaceOffsetX - l.barW / 2.0f);
    l.faceY = RoundNearest(top - l.barH + kBarOffsetY + kFaceExtraY);
    l.panelX = RoundNearest(at.x - l.panelW / 2.0f);
    // The panel is centred on the customer and overlaps the bar's top by 3 px.
    l.panelY = RoundNearest(l.barY - l.panelH + kBubbleOffsetY);
    // The direction nudge is added only after the bar, face and panel are placed, so those parts
    // do not shift with direction.
    l.top = top + kSpriteOffsetY[d];
    const bool bubble = bubbleAlpha_ > 0.0f;
    // The box is as wide as the widest part and as tall as the body plus the bar. For example, fw
    // 40 and barW 50 give boxW 50; a visible bubble adds its panel height plus a 1 px gap.
    l.boxW = std::max(l.fw, l.barW);
    l.boxH = l.fh + l.barH;
    if (bubble) {
        l.boxW = std::max(l.boxW, l.panelW);
        l.boxH += 1.0f + l.panelH;
    }
    l.boxLeft = at.x - l.boxW / 2.0f;
    // The box's bottom matches the body's bottom at at.y + 10, so the box extends upward from
    // there.
    l.boxTop = at.y + kFootOffset - l.boxH;
    return true;
}

float Customer::DrawOpacity(const DrawLayout& l) const {
    float a = GetAlpha();
    Level* level = Level::Current();
    if (!level) return a;
    // The sell dim applies while the sell tool points at a device; the selected customer stays
    // undimmed.
    if (level->GetHoveredDeviceId() >= 0 && level->IsSellToolActive() &&
        level->GetSelectedCustomerId() != id_)
        a *= kSellDim;
    // Because of the else, a shown placement preview (0.3) replaces the footprint cover test
    // (0.4); the two never stack. The box is truncated to whole pixels for that test.
    if (level->IsPlacementPreviewShown())
        a *= kPreviewDim;
    else if (level->IsSpriteOverFootprint(tileX_, tileY_, 1, 1, static_cast<int32_t>(l.boxLeft),
                                          static_cast<int32_t>(l.boxTop), static_cast<int32_t>(l.boxW),
                                          static_cast<int32_t>(l.boxH)))
        a *= kCoverDim;
    return a;
}

// A customer shown inside an object is skipped here, so only RenderInObject draws it. Both always
// return 0.
int32_t Customer::Render(int32_t frameArg, IDirect3DDevice8* device) {
    if (IsShownInObject()) return 0;
    Draw(position_, frameArg, device);
    return 0;
}

namespace {

// The per-direction offset is picked by pose. For example, lying (pose 7) in direction 1 moves the
// point by x + 3 and y + 17.
D3DXVECTOR3 InObjectPoint(int32_t pose, int32_t direction, float x, float y, float z) {
    const float(*table)[2] = pose == kLyingPose ? kLyingOffset : kSeatedOffset;
    const int32_t d = direction & 3;
    return D3DXVECTOR3(x + table[d][0], y + table[d][1], z);
}

}  // namespace

int32_t Customer::RenderInObject(float x, float y, float z, int32_t frameArg, IDirect3DDevice8* device) {
    if (!IsShownInObject()) return 0;
    Draw(InObjectPoint(actionPose_, direction_, x, y, z), frameArg, device);
    return 0;
}

void Customer::Draw(const D3DXVECTOR3& at, int32_t frameArg, IDirect3DDevice8* device) {
    // The flag stops a second draw within the same frame. It is set only after the layout
    // succeeds, so a failed layout leaves it clear.
    if (drawnThisFrame_) return;
    DrawLayout layout;
    if (!FindDrawLayout(at, &layout)) return;
    drawnThisFrame_ = 1;
    Level* level = Level::Current();
    DrawLook look;
    const bool selected = level && level->GetSelectedCustomerId() == id_;
    // Selection counts as both highlighted and hovered. The tutorial flags only highlight.
    look.highlighted = selected || tutorialWantsCustomer_ || tutorialWantsItem_;
    look.hovered = selected || (level && level->GetHoveredCustomerId() == id_);
    // The spotlight circle is centred on the body, with a radius of half the body's larger side.
    if (tutorialWantsItem_ && level)
        level->QueueSpotlightIfTutorial(
            SpotlightCircle{layout.left + layout.fw / 2.0f, layout.top + layout.fh / 2.0f,
                            std::max(layout.fw, layout.fh) / 2.0f, highlightPulse_});
    look.alpha = DrawOpacity(layout);
    // The drawing order sets the layering: bubble, then shadow, mood bar, body with bags, and
    // particles on top.
    if (bubbleAlpha_ > 0.0f) DrawBubble(device, layout, look);
    // The shadow is fitted at the customer point itself, at 17 px and three quarters of the
    // customer's opacity.
    PictureFitted(device, kNormal, {at.x, at.y, kShadowSize, 0.0f}, GetServices().sprites.shadow01,
                  {kWhite, look.alpha * kShadowAlpha});
    DrawMoodBar(device, layout, look);
    DrawBodyAndItems(device, layout, look);
    const float strength = layout.type->bodyHighlightStrength_;
    // Particles receive the hover and highlight flags as 0 or 1, together with the body glow
    // strength and its pulsed value.
    for (const auto& particle : particles_)
        particle->Render(at.x, at.y, at.z, look.alpha, look.hovered ? 1 : 0, strength,
                         look.highlighted ? 1 : 0, strength * highlightPulse_, frameArg, device);
}

void Customer::DrawBubble(IDirect3DDevice8* device, const DrawLayout& l, const DrawLook& look) {
    // The bubble's opacity is the customer opacity times bubbleAlpha_ times the calm blend. For
    // example, 1 * 1 * (0.75 * 0.5 + 0.25) = 0.625 at calmFade_ 0.5.
    const float b = look.alpha * bubbleAlpha_ * (kCalmShare * calmFade_ + (1.0f - kCalmShare));
    const int32_t wanted = ResolveWantedType();
    const ObjectType* type = GetServices().gameData ? GetServices().gameData->GetObjectType(wanted) : nullptr;
    // Without a resolvable wanted type nothing is drawn, not even the panel.
    if (!type) return;
    Picture(device, kNormal, {l.panelX, l.panelY, l.panelW, l.panelH}, GetServices().sprites.wantPanel01, {kWhite, b});
    const float glow = look.Glow(b, kOverlayGlow, highlightPulse_);
    if (glow > 0.0f)
        Picture(device, kGlow, {l.panelX, l.panelY, l.panelW, l.panelH}, GetServices().sprites.wantPanel01, {kWhite, glow});
    Level* level = Level::Current();
    // The tutorial spotlight here circles the wish panel, while Draw's spotlight circles the body.
    if (tutorialWantsCustomer_ && level)
        level->QueueSpotlightIfTutorial(
            SpotlightCircle{l.panelX + l.panelW / 2.0f, l.panelY + l.panelH / 2.0f,
                            std::max(l.panelW, l.panelH) / 2.0f, highlightPulse_});
    DrawBubbleType(device, l, *type, b);
    DrawStockSign(device, l, *type, wanted, b);
}

void Customer::DrawBubbleType(IDirect3DDevice8* device, const DrawLayout& l, const ObjectType& type,
                              float alpha) {
    const float cx = l.panelX + l.panelW / 2.0f, cy = l.panelY + l.panelH / 2.0f;
    // The picture is sized from half of the panel's smaller side.
    const float half = std::min(l.panelW, l.panelH) / 2.0f;
    const int32_t base = type.sprites_[ObjectType::kStillSlot];
    const int32_t mask = type.colourable_ ? type.sprites_[ObjectType::kMaskSlot] : -1;
    float iw = 0.0f, ih = 0.0f;
    // The frame size comes from the still sprite, or from the mask when the still sprite has none.
    // Sections are drawn only with a known positive size, which also keeps the division below away
    // from zero.
    const bool sized = FrameSize(base, &iw, &ih) || FrameSize(mask, &iw, &ih);
    const bool sections = type.hasSections_ && sized && std::max(iw, ih) > 0.0f;
    const int32_t section = HasAnimatedSection(type.category_) ? 0 : -1;
    const auto drawSections = [&](int32_t layer) {
        if (!sections) return;
        // The scale makes the image's larger side 1.8 * half. For example, a 60x50 panel gives
        // half 25; a 100x80 image then gets s = 45/100 = 0.45 and is drawn at 45x36.
        const float s = half * kTypePictureScale / std::max(iw, ih);
        const float w = iw * s, h = ih * s;
        type.DrawSections(device, kNormal, cx - w / 2.0f, cy - h / 2.0f, w, h, iw, ih, 0.0f, 0, alpha, layer,
                          section, 255, 255, 255);
    };
    const float t = StillFrameOf(type.category_);
    const float size = kTypeSpriteScale * half;
    // Layers go in this order: section layer 0, the still sprite, the colour-tinted mask, then
    // section layer 1.
    drawSections(0);
    SpriteFitted(device, kNormal, {cx, cy, size, 0.0f}, base, t, {kWhite, alpha});
    if (mask >= 0)
        SpriteFitted(device, kNormal, {cx, cy, size, 0.0f}, mask, t,
                     {FromUnit(type.colour_[0], type.colour_[1], type.colour_[2]), alpha});
    drawSections(1);
}

void Customer::DrawStockSign(IDirect3DDevice8* device, const DrawLayout& l, const ObjectType& type,
                             int32_t typeIndex, float alpha) {
    Level* level = Level::Current();
    if (!level) return;
    // kind stays -1 when no object of the category is placed, so no clock is drawn.
    int32_t kind = -1, empty = 0;
    float progress = 0.0f;
    const int32_t category = type.category_;
    if (level->HasPlacedObjectOfCategory(category)) {
        // Cell-use categories are queried at the customer's tile for this exact type. Other
        // categories are queried for the whole category, and only that query can report it empty.
        if (!IsCellUseCategory(category))
            level->FindCategoryProgress(category, &kind, &progress, &empty);
        else
            level->FindCategoryProgressAt(tileX_, tileY_, typeIndex, category, &kind, &progress);
    }
    const float cx = l.panelX + l.panelW / 2.0f, cy = l.panelY + l.panelH / 2.0f;
    // An empty category shows the reload sign instead of any clock.
    if (empty) {
        Picture(device, kNormal, {cx - kEmptySign / 2.0f, cy - kEmptySign / 2.0f, kEmptySign, kEmptySign},
                GetServices().sprites.reload[2], {kWhite, alpha});
        return;
    }
    const int32_t clocks[3] = {GetServices().sprites.clockBuild01, GetServices().sprites.clockReload01, GetServices().sprites.clockDone01};
    // kind picks the build, reload or done clock, and the progress value is passed as the sprite
    // frame.
    if (kind < 0 || kind > 2) return;
    Sprite(device, kNormal, {cx - kClockWidth / 2.0f, cy - kClockHeight / 2.0f, kClockWidth, kClockHeight},
           clocks[kind], progress, {kWhite, alpha});
}

void Customer::DrawMoodBar(IDirect3DDevice8* device, const DrawLayout& l, const DrawLook& look) const {
    Rgb mood;
    GetMoodColour(mood_, MaximumMood(), &mood.r, &mood.g, &mood.b);
    const float a = look.alpha * overlayAlpha_;
    const float glow = look.Glow(a, kOverlayGlow, highlightPulse_);
    // A maximum of 0 gives an empty fill. For example, a fill texture 40 wide at mood 30 of 100
    // gives RoundNearest(12) = 12 px.
    const float ratio = MaximumMood() > 0.0f ? mood_ / MaximumMood() : 0.0f;
    const float fillW = RoundNearest(l.fillW * ratio);
    // Draws each piece once normally, then again as a glow copy when the glow is above zero.
    const auto both = [&](float x, float y, float w, float h, int32_t texture, Rgb colour) {
        Picture(device, kNormal, {x, y, w, h}, texture, {colour, a});
        if (glow > 0.0f) Picture(device, kGlow, {x, y, w, h}, texture, {colour, glow});
    };
    both(l.barX, l.barY, l.barW, l.barH, GetServices().sprites.bar01Back, kWhite);
    // The fill starts 13 px in from the bar's left edge and takes the mood colour.
    both(l.barX + kFillOffsetX, l.barY, fillW, l.fillH, GetServices().sprites.bar01, mood);
    both(l.faceX, l.faceY, l.faceW, l.faceH, l.face, kWhite);
}

void Customer::DrawBodyAndItems(IDirect3DDevice8* device, const DrawLayout& l, const DrawLook& look) {
    // The anger tint lowers green and blue by k. When Unit(angerPulse_) is 1, k is 128 and the
    // tint is (255, 127, 127).
    const int32_t k = static_cast<int32_t>(Unit(angerPulse_) * kAngerTint);
    const Rgb tint{255, 255 - k, 255 - k};
    const float walk = GetWalkFrame();
    const auto items = [&] {
        // Every visible bag is drawn in the same rectangle, with a sprite chosen per bag and
        // direction and animated with the walk frame.
        for (int32_t bag = 0; bag < kItemPictureCount; ++bag) {
            // The negated test also skips a NaN alpha.
            if (!(itemAlpha_[bag] > 0.0f)) continue;
            const int32_t sprite = BagSpriteId(bag, direction_ & 3);
            const float a = look.alpha * itemAlpha_[bag];
            const float x = l.left + kItemLeft, y = l.top + kItemTop;
            Sprite(device, kNormal, {x, y, kItemWidth, kItemHeight}, sprite, walk, {kWhite, a});
            const float glow = look.Glow(a, l.type->itemHighlightStrength_, highlightPulse_);
            if (glow > 0.0f)
                Sprite(device, kGlow, {x, y, kItemWidth, kItemHeight}, sprite, walk, {kWhite, glow});
        }
    };
    // For directions 0 and 1 the bags are drawn before the body, so the body covers them. For
    // directions 2 and 3 they are drawn after it.
    const bool facingRight = (direction_ & 3) < 2;
    if (facingRight) items();
    const float t = GetAnimFrame();
    Sprite(device, kNormal, {l.left, l.top, l.fw, l.fh}, l.body, t, {tint, look.alpha});
    const float glow = look.Glow(look.alpha, l.type->bodyHighlightStrength_, highlightPulse_);
    if (glow > 0.0f) Sprite(device, kGlow, {l.left, l.top, l.fw, l.fh}, l.body, t, {tint, glow});
    if (!facingRight) items();
}

// ---- Mouse tests ----

int32_t Customer::HitTest() {
    // Follows the same split as Render: customers inside an object are tested only through
    // HitTestInObject.
    if (!IsShownInObject()) HitTestAt(position_);
    return 0;
}

int32_t Customer::HitTestInObject(float x, float y, float z) {
    if (IsShownInObject()) HitTestAt(InObjectPoint(actionPose_, direction_, x, y, z));
    return 0;
}

// The tests run in order (bubble, bar, bags, body), and the first hit ends the test.
void Customer::HitTestAt(const D3DXVECTOR3& at) {
    Level* level = Level::Current();
    DrawLayout l;
    // A customer with zero opacity, or without a layout, is never hovered.
    if (!level || !(GetAlpha() > 0.0f) || !FindDrawLayout(at, &l)) return;
    const float mx = static_cast<float>(level->GetMouseX()), my = static_cast<float>(level->GetMouseY());
    // A hit marks this customer hovered and clears the hover candidate. A hit on the bubble
    // instead keeps this customer as the candidate.
    const auto hit = [&] {
        level->SetHoveredCustomer(id_);
        level->SetHoverCustomerCandidate(-1);
    };
    // Hovering a visible bubble always sets bubbleHovered_. It counts as a hit only while
    // showBubble_ is set; otherwise the later tests still run.
    if (bubbleAlpha_ > 0.0f && Inside(mx, my, l.panelX, l.panelY, l.panelW, l.panelH)) {
        bubbleHovered_ = 1;
        if (showBubble_) {
            level->SetHoverCustomerCandidate(id_);
            level->SetHoveredCustomer(id_);
            return;
        }
    }
    if (Inside(mx, my, l.barX, l.barY, l.barW, l.barH)) return hit();
    // All bags share one rectangle, so the test passes when the mouse is in it and any bag is
    // visible.
    for (int32_t bag = 0; bag < kItemPictureCount; ++bag)
        if (itemAlpha_[bag] > 0.0f &&
            Inside(mx, my, l.left + kItemLeft, l.top + kItemTop, kItemWidth, kItemHeight))
            return hit();
    // The rectangle check comes first; then the animation frame is tested at the mouse position
    // relative to the body's top-left, within a radius of 3.
    if (!Inside(mx, my, l.left, l.top, l.fw, l.fh)) return;
    AnimTexture* body = Animation(l.body);
    if (body && body->HitTest(Unit(GetAnimFrame()), mx - l.left, my - l.top, kHitRadius)) hit();
}
