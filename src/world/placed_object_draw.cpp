// Drawing of a placed object: its picture by orientation and animation set with the sections behind and
// in front of it, the colour mask in the object's colour, the glow of a hovered, selected or hinted object,
// the fitting room's free/busy sign, the sparkle of decorations, the build, restock and done clocks, the
// reload sign with its spotlight; the mouse hit test and the anchor of the money texts.
#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/stored_sprite_ids.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "level/level.h"
#include "level/tile_size.h"
#include "world/customer.h"
#include "world/customer_calls.h"
#include "world/placed_object.h"
#include "world/street_drawing.h"
#include "world/tutorial_queue.h"

using namespace street_draw;

namespace {

// kSignRadius sizes the reload sign for drawing, hit testing and its spotlight; kSignClearance is
// the room above the picture's bottom edge that FindSpriteBox keeps for the sign.
constexpr float kSignRadius = 22.0f, kSignClearance = 44.0f;
constexpr float kClockWidth = 36.0f, kClockHeight = 41.0f, kFlashSize = 84.0f;
constexpr float kFittingSignWidth = 48.0f, kFittingSignHeight = 18.0f;
constexpr float kSparkleSize = 30.0f, kSparkleRise = 75.0f, kSparkleAlpha = 0.35f;
// Opacity multiplies these factors together; moving an object while a placement preview is shown
// gives 0.5 × 0.3 = 0.15 for a non-decoration.
constexpr float kMovingFactor = 0.5f, kPreviewFactor = 0.3f, kCoverFactor = 0.4f, kSellDimFactor = 0.4f;
constexpr float kUnbuiltFactor = 0.5f;
constexpr float kInTheWayOpacity = 0.6f;
constexpr float kHitRadius = 4.0f;
constexpr int32_t kSignSpotlightLevels = 6;
// QueueSignSpotlight queues a second spotlight at this position, with full strength, after the
// sign's own spotlight.
constexpr float kFarSpotlight = 2000.0f, kFarSpotlightRadius = 10.0f;

// Null for a negative sprite id or when no animation manager exists.
AnimTexture* Animation(int32_t sprite) {
    AnimTextureManager* animations = GetServices().animations;
    return (sprite >= 0 && animations) ? animations->GetAnimTexture(sprite) : nullptr;
}

}  // namespace

// Where the picture stands and what it is drawn with.
struct PlacedObject::SpriteBox {
    const ObjectType* type = nullptr;
    int32_t image = -1, mask = -1;
    // w and d are the type's extents swapped for an odd orientation; x and y are the picture's
    // top-left corner, fw and fh its frame size, and signX and signY the centre of the reload
    // sign.
    int32_t w = 1, d = 1;  // footprint as turned
    float x = 0.0f, y = 0.0f, fw = 0.0f, fh = 0.0f;
    float signX = 0.0f, signY = 0.0f;
};

bool PlacedObject::FindSpriteBox(int32_t imageSet, SpriteBox* box) const {
    const ObjectType* type = GetType();
    if (!type) return false;
    // Sprites are stored as four orientations per image set, set clamped to 0..4: set 2 at
    // orientation 3 reads slot 11, and the colour mask sits the same distance past kMaskSlot.
    const int32_t slot = 4 * std::clamp(imageSet, 0, 4) + (orientation_ & 3);
    box->type = type;
    box->image = type->sprites_[slot];
    box->mask = type->colourable_ ? type->sprites_[ObjectType::kMaskSlot + slot] : -1;
    // The frame size comes from the image, or from the mask when the image has none; with neither
    // the box fails and nothing is drawn or hit-tested.
    if (!FrameSize(box->image, &box->fw, &box->fh) && !FrameSize(box->mask, &box->fw, &box->fh)) return false;
    const bool odd = orientation_ % 2 != 0;
    box->w = odd ? type->depth_ : type->width_;
    box->d = odd ? type->width_ : type->depth_;
    const Point anchor = FootprintAnchor(position_.x, position_.y, box->fw, box->fh, box->w, box->d);
    box->x = anchor.x;
    box->y = anchor.y;
    box->signX = RoundNearest(box->x + box->fw / 2.0f);
    // The sign is centred over the picture; a picture shorter than the clearance puts the sign's
    // centre kSignClearance above the picture's bottom edge (fh 30 gives y - 14), otherwise at the
    // picture's top edge.
    box->signY = box->fh < kSignClearance ? RoundNearest(box->y - (kSignClearance - box->fh)) : box->y;
    return true;
}

// True only while the level moves this very object and the tool for its kind has a target: the
// device tool for non-decorations, the floor tool for floor items, the wall tool for other
// decorations.
bool PlacedObject::IsShownByTool() const {
    Level* level = Level::Current();
    const ObjectType* type = GetType();
    if (!level || !type || !level->IsMovingDevice() || level->GetSelectedDeviceId() != id_) return false;
    if (!type->IsDecoration()) return level->HasDeviceToolTarget() != 0;
    if (type->IsFloorItem()) return level->HasFloorToolTarget() != 0;
    return level->HasWallToolTarget() != 0;
}

float PlacedObject::Opacity(const SpriteBox& box) const {
    Level* level = Level::Current();
    if (!level) return 1.0f;
    // Being drawn in the way overrides every other factor.
    if (inTheWay_) return kInTheWayOpacity;
    float alpha = 1.0f;
    if (level->IsMovingDevice() && level->GetSelectedDeviceId() == id_) alpha *= kMovingFactor;
    const bool decoration = box.type->IsDecoration() != 0;
    if (!decoration && level->IsPlacementPreviewShown()) alpha *= kPreviewFactor;
    if (!decoration) {
        // While the sign shows, the cover test reaches up to the sign's top, kSignRadius above its
        // centre, down to the picture's bottom.
        const float top = signAlpha_ > 0.0f ? box.signY - kSignRadius : box.y;
        const float h = signAlpha_ > 0.0f ? box.fh + box.y - top : box.fh;
        if (level->IsSpriteOverFootprint(tileX_, tileY_, box.w, box.d, static_cast<int32_t>(box.x),
                                         static_cast<int32_t>(top), static_cast<int32_t>(box.fw),
                                         static_cast<int32_t>(h)))
            alpha *= kCoverFactor;
    }
    const int32_t hovered = level->GetHoveredDeviceId();
    // With the sell tool active, every object other than the hovered one is dimmed.
    if (hovered >= 0 && hovered != id_ && level->IsSellToolActive()) alpha *= kSellDimFactor;
    return alpha;
}

int32_t PlacedObject::Render(uint32_t first, IDirect3DDevice8* device) {
    // drawnThisFrame_ limits drawing to once a frame; a failed FindSpriteBox leaves it unset, so a
    // later call in the same frame tries again.
    if (drawnThisFrame_) return 0;
    Level* level = Level::Current();
    SpriteBox box;
    if (level && GetType()) {
        // While the tool shows this object it counts as drawn and nothing is drawn, its served
        // customers included.
        if (IsShownByTool()) {
            drawnThisFrame_ = 1;
            return 0;
        }
        if (FindSpriteBox(deskAnim_, &box)) {
            drawnThisFrame_ = 1;
            const float alpha = Opacity(box);
            const float buildFactor = built_ ? 1.0f : kUnbuiltFactor;
            // Selection counts only without the sell tool; it implies the hover glow and, like a
            // hint, makes the glow pulse with highlight_.
            const bool selected = level->GetSelectedDeviceId() == id_ && !level->IsSellToolActive();
            const bool hovered = selected || level->GetHoveredDeviceId() == id_;
            const bool pulse = selected || hinted_ != 0;
            if (hinted_)
                level->QueueSpotlightIfTutorial(SpotlightCircle{box.x + box.fw / 2.0f, box.y + box.fh / 2.0f,
                                                                std::max(box.fw, box.fh) / 2.0f, highlight_});
            // The order sets the stacking: picture layers, fitting room sign, sparkle, clocks,
            // then the flash on top.
            DrawLayers(device, box, alpha, buildFactor, hovered, pulse);
            DrawFittingRoomSign(device, box, alpha, buildFactor, hovered, pulse);
            DrawSparkle(device, box, alpha, buildFactor);
            DrawClocks(device, box, alpha);
            QueueSignSpotlight(box, alpha, buildFactor);
            if (flash_)
                Sprite(device, kGlow,
                       {RoundNearest(box.x + box.fw / 2.0f - kFlashSize / 2.0f),
                        RoundNearest(box.y + box.fh / 2.0f - kFlashSize / 2.0f), kFlashSize, kFlashSize},
                       GetServices().sprites.clockDone01, flashTimer_, {kWhite, alpha});
        }
    }
    if (!level) return 0;
    // Only customers whose service has begun are drawn inside the object, whether or not the
    // object itself was drawn.
    for (int32_t k = 0; k < GetSlotCount(); ++k) {
        const ServiceSlot* slot = GetSlot(k);
        Customer* customer = slot && slot->inService ? level->FindCustomer(slot->customerId) : nullptr;
        if (customer) RenderCustomerInObject(*customer, position_, first, device);
    }
    return 0;
}

int32_t PlacedObject::RenderInTheWay(uint32_t first, IDirect3DDevice8* device) {
    // The flag is held only for this call so that Opacity returns kInTheWayOpacity; an object the
    // frame already drew is not drawn again.
    inTheWay_ = true;
    Render(first, device);
    inTheWay_ = false;
    return 0;
}

void PlacedObject::DrawLayers(IDirect3DDevice8* device, const SpriteBox& box, float alpha, float buildFactor,
                              bool hovered, bool pulse) const {
    const ObjectType& type = *box.type;
    const float base = alpha * buildFactor;
    // The glow copy's strength, 0 when there is none.
    const auto glow = [&](float strength) {
        // Pulsing scales the glow by highlight_, plain hovering uses the full strength: base 1,
        // strength 0.5 and highlight_ 0.4 give 0.2.
        return pulse ? base * strength * highlight_ : hovered ? base * strength : 0.0f;
    };
    const auto sections = [&](int32_t layer) {
        if (!type.hasSections_) return;
        type.DrawSections(device, kNormal, box.x, box.y, box.fw, box.fh, box.fw, box.fh,
                          Unit(sectionAnimPhase_), orientation_, base, layer, sectionAnim_, 255, 255, 255);
        if (pulse || hovered)
            type.DrawSections(device, kGlow, box.x, box.y, box.fw, box.fh, box.fw, box.fh,
                              Unit(sectionAnimPhase_), orientation_, glow(type.tintStrength_), layer,
                              sectionAnim_, 255, 255, 255);
    };
    const auto picture = [&](int32_t sprite, Rgb colour, float strength) {
        float fw = 0.0f, fh = 0.0f;
        if (!FrameSize(sprite, &fw, &fh)) return;
        // Each picture uses its own frame size, which may differ from the box's.
        Sprite(device, kNormal, {box.x, box.y, fw, fh}, sprite, animPhase_, {colour, base});
        if (pulse || hovered)
            Sprite(device, kGlow, {box.x, box.y, fw, fh}, sprite, animPhase_, {colour, glow(strength)});
    };
    // Section layer 0 lies behind the picture and the mask, layer 1 in front of them.
    sections(0);
    picture(box.image, kWhite, type.tintStrength_);
    picture(box.mask, FromUnit(red_, green_, blue_), type.colourMaskStrength_);
    sections(1);
}

void PlacedObject::DrawFittingRoomSign(IDirect3DDevice8* device, const SpriteBox& box, float alpha,
                                       float buildFactor, bool hovered, bool pulse) const {
    const ObjectType& type = *box.type;
    // The sign is drawn only for fitting rooms at orientation 2 or 3 that have an image.
    if (type.category_ != kCategoryFittingRoom || (orientation_ != 2 && orientation_ != 3) || box.image < 0)
        return;
    float fade = flash_ ? flashTimer_ : 1.0f;
    // An unbuilt room hides the sign completely; while flashing it fades with flashTimer_.
    if (!built_) fade = 0.0f;
    // Centred on the integer halves of the frame size, so odd sizes round down.
    const float x = box.x + static_cast<float>(static_cast<int32_t>(box.fw) / 2) - kFittingSignWidth / 2.0f;
    const float y = box.y + static_cast<float>(static_cast<int32_t>(box.fh) / 2) - kFittingSignHeight / 2.0f;
    const int32_t blink = blinkOn_ ? 1 : 0;
    const float cover = Unit(occupantCover_);
    const auto sign = [&](int32_t texture, float share) {
        const float a = fade * alpha * buildFactor * share;
        Picture(device, kNormal, {x, y, kFittingSignWidth, kFittingSignHeight}, texture, {kWhite, a});
        if (pulse || hovered)
            Picture(device, kGlow, {x, y, kFittingSignWidth, kFittingSignHeight}, texture,
                    {kWhite, a * type.colourMaskStrength_ * (pulse ? highlight_ : 1.0f)});
    };
    // The two sign textures cross-fade by the cover share: with a cover of 0.25 the first shows at
    // 0.75 of the alpha, the second at 0.25.
    sign(GetServices().sprites.freeBusy[static_cast<size_t>(blink)], 1.0f - cover);
    sign(GetServices().sprites.freeBusy[static_cast<size_t>(2 + blink)], cover);
}

void PlacedObject::DrawSparkle(IDirect3DDevice8* device, const SpriteBox& box, float alpha,
                               float buildFactor) const {
    const ObjectType& type = *box.type;
    // Only built decorations whose type has sparkle_ set sparkle.
    if (!type.IsDecoration() || !type.sparkle_ || !built_) return;
    const float px = RoundNearest(box.x + (orientation_ == 0 ? kHalfTileWidth : 0.0f));
    const float py = RoundNearest(box.fh + box.y - kSparkleRise);
    // Folds the phase into a triangle wave scaled to 0..kSparkleAlpha: a phase of 0.75 folds to
    // 0.25 and gives 0.175.
    float t = Unit(swayPhase_);
    if (t > 0.5f) t = 1.0f - t;
    t = t * kSparkleAlpha / 0.5f;
    // A steady flare at fixed strength, then a smaller flare turned by swayAngle_ whose strength
    // follows the wave.
    Picture(device, kGlow, {px, py, kSparkleSize, kSparkleSize}, GetServices().sprites.lightFlare01,
            {kWhite, alpha * buildFactor * kSparkleAlpha});
    PictureFitted(device, kGlow,
                  {px + kSparkleSize / 2.0f, py + kSparkleSize / 2.0f, kSparkleSize / 2.0f, swayAngle_},
                  GetServices().sprites.lightFlare01, {kWhite, alpha * buildFactor * t});
}

void PlacedObject::DrawClocks(IDirect3DDevice8* device, const SpriteBox& box, float alpha) const {
    const float x = RoundNearest(box.x + box.fw / 2.0f - kClockWidth / 2.0f);
    const float y = RoundNearest(box.y + box.fh / 2.0f - kClockHeight / 2.0f);
    // The build and reload clocks share the same centred spot, so both appear stacked if both
    // states hold.
    if (!built_)
        Sprite(device, kNormal, {x, y, kClockWidth, kClockHeight}, GetServices().sprites.clockBuild01, buildProgress_,
               {kWhite, alpha});
    if (restocking_)
        Sprite(device, kNormal, {x, y, kClockWidth, kClockHeight}, GetServices().sprites.clockReload01, restockProgress_,
               {kWhite, alpha});
}

void PlacedObject::QueueSignSpotlight(const SpriteBox& box, float alpha, float buildFactor) const {
    Level* level = Level::Current();
    // The sign spotlight appears only while the sign is visible, on levels below
    // kSignSpotlightLevels, and outside review and free play.
    if (!level || !(signAlpha_ > 0.0f) || g_currentLevel >= kSignSpotlightLevels || g_reviewMode ||
        g_freePlayMode)
        return;
    const SpotlightCircle circle{box.signX, box.signY, kSignRadius,
                                 alpha * buildFactor * signAlpha_ * signBounce_};
    // Tutorial levels with steps route the spotlight through the tutorial and queue no far
    // spotlight.
    if (g_currentLevel < g_tutorialLevelCount && level->GetTutorial().GetStepCount() > 0) {
        level->QueueSpotlightIfTutorial(circle);
        return;
    }
    level->QueueSpotlight(circle);
    level->QueueSpotlight(SpotlightCircle{kFarSpotlight, kFarSpotlight, kFarSpotlightRadius, 1.0f});
}

int32_t PlacedObject::DrawReloadSign(uint32_t /*first*/, IDirect3DDevice8* device) {
    Level* level = Level::Current();
    if (signDrawnThisFrame_ || !level || !GetType()) return 0;
    if (IsShownByTool()) {
        signDrawnThisFrame_ = 1;
        return 0;
    }
    SpriteBox box;
    if (!FindSpriteBox(deskAnim_, &box)) return 0;
    // The sign counts as drawn once the box is found, even when signAlpha_ is 0 and nothing is
    // drawn.
    signDrawnThisFrame_ = 1;
    if (!(signAlpha_ > 0.0f)) return 0;
    const float alpha = Opacity(box) * (built_ ? 1.0f : kUnbuiltFactor) * signAlpha_;
    const bool hovered = level->GetHoveredDeviceId() == id_ || level->GetSelectedDeviceId() == id_;
    PictureFitted(device, kNormal, {box.signX, box.signY, kSignRadius, 0.0f}, GetServices().sprites.reload[hovered ? 1 : 0],
                  {kWhite, alpha});
    // The bounce overlays the hovered texture at signBounce_ strength on top of the base sign.
    if (signBounce_ > 0.0f)
        PictureFitted(device, kNormal, {box.signX, box.signY, kSignRadius, 0.0f}, GetServices().sprites.reload[1],
                      {kWhite, alpha * signBounce_});
    return 0;
}

int32_t PlacedObject::HitTest() {
    Level* level = Level::Current();
    if (!level) return 0;
    SpriteBox box;
    if (FindSpriteBox(deskAnim_, &box)) {
        const float mx = static_cast<float>(level->GetMouseX()), my = static_cast<float>(level->GetMouseY());
        const bool waitsForRestock = outOfStock_ && !restocking_;
        bool hit = false;
        // The sign is hit-tested only while the object waits for a restock that has not started,
        // as a circle of kSignRadius around its centre.
        if (waitsForRestock && std::hypot(mx - box.signX, my - box.signY) <= kSignRadius) {
            level->SetHoveredDevice(id_);
            level->SetHoverCandidate(id_);
        } else if (mx >= box.x && mx < box.x + box.fw && my >= box.y && my < box.y + box.fh) {
            AnimTexture* animation = Animation(box.image >= 0 ? box.image : box.mask);
            // Inside the picture rectangle the animation decides the hit at the current frame,
            // with a tolerance of kHitRadius, using the mask when there is no image.
            hit = animation && animation->HitTest(Unit(animPhase_), mx - box.x, my - box.y, kHitRadius);
        } else if (box.type->hasSections_) {
            hit = box.type->HitTestSections(mx, my, box.x, box.y, box.fw, box.fh, box.fw, box.fh,
                                            Unit(sectionAnimPhase_), orientation_, sectionAnim_) != 0;
        }
        if (hit) {
            level->SetHoveredDevice(id_);
            // A picture or section hit makes the object a hover candidate only while it waits for
            // a restock.
            if (waitsForRestock) level->SetHoverCandidate(id_);
        }
    }
    for (int32_t k = 0; k < GetSlotCount(); ++k) {
        const ServiceSlot* slot = GetSlot(k);
        Customer* customer = slot && slot->inService ? level->FindCustomer(slot->customerId) : nullptr;
        if (customer) HitTestCustomerInObject(*customer, position_);
    }
    return 0;
}

void PlacedObject::GetAnchor(D3DXVECTOR3* out) const {
    if (!out) return;
    *out = position_;
    const ObjectType* type = GetType();
    if (!type) return;
    // Uses image set 0 for the orientation, whatever the current animation; without a frame the
    // anchor stays at position_.
    const int32_t slot = orientation_ & 3;
    float fw = 0.0f, fh = 0.0f;
    if (!FrameSize(type->sprites_[slot], &fw, &fh) &&
        !(type->colourable_ && FrameSize(type->sprites_[ObjectType::kMaskSlot + slot], &fw, &fh)))
        return;
    const bool odd = orientation_ % 2 != 0;
    const int32_t w = odd ? type->depth_ : type->width_;
    const int32_t d = odd ? type->width_ : type->depth_;
    const float x = d > w ? position_.x - kHalfTileWidth * static_cast<float>(w)
                          : position_.x - fw + kHalfTileWidth * static_cast<float>(d);
    float ax = x + fw / 2.0f;
    // The anchor's height scales with the larger footprint extent: w = d = 2 and fh 100 give 2 ×
    // kHalfTileHeight + position_.y - 100.
    float ay = (static_cast<float>(std::max(w, d)) / 2.0f + 1.0f) * kHalfTileHeight + (position_.y - fh);
    // Wall decorations move the anchor sideways by the orientation, and floor items lift it by
    // half a tile.
    if (type->IsDecoration() && !type->IsFloorItem()) {
        const float x0 = ax - fw / 2.0f;
        ax = odd ? x0 + (fw - kHalfTileWidth) / 2.0f : x0 + kHalfTileWidth + (fw - kHalfTileWidth) / 2.0f;
    } else if (type->IsFloorItem()) {
        ay -= kHalfTileHeight;
    }
    *out = D3DXVECTOR3(RoundNearest(ax), RoundNearest(ay), position_.z);
}
