// Drawing of the build menu: tabs with their back panel, icons with their colour masks, hints, group borders
// and cards, the colour tags and the open colour panel.
#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/catalog_node.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/stored_sprite_ids.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"
#include "level/catalog_badge.h"
#include "level/level.h"
#include "world/build_menu_node.h"

namespace {

// The draw mode for the glow pass over a colour mask; every other draw in this file passes mode 0.
constexpr int32_t kAdditive = 3;
constexpr float kHoverGlow = 0.5f;
// Each spotlight radius is half the width of what it marks: 152 / 2 = 76 for a tab and 50 / 2 = 25
// for an icon.
constexpr float kSpotRadiusTab = 76.0f, kSpotRadiusIcon = 25.0f;
// Half of the 46-pixel drawn icon height, so the icon spotlight is centred on the icon.
constexpr float kIconCentreY = 23.0f;
constexpr int32_t kTitleFont = 0, kBodyFont = 1;
constexpr float kCardTitleScale = 0.75f, kCardBodyScale = 0.65f;
// The grey level an unavailable colourable icon's mask reaches when its grey factor is 1. Smaller
// factors scale it down.
constexpr float kGreyLevel = 155.0f;

// Null when there is no texture manager or the manager has nothing for the id.
Texture* TextureOf(int32_t id) {
    TextureManager* textures = GetServices().textures;
    return textures ? textures->GetTexture(id) : nullptr;
}

struct Place {
    float x, y, w, h;
};
// Colour levels 0..255 and the opacity.
struct Tint {
    int32_t r, g, b;
    float alpha;
};

// Draws nothing when the texture cannot be found, so callers can pass unset texture ids without
// checking them.
void Draw(IDirect3DDevice8* device, int32_t mode, const Place& at, int32_t texture, const Tint& tint) {
    if (Texture* t = TextureOf(texture))
        DrawTexture(device, mode, at.x, at.y, at.w, at.h, t, tint.r, tint.g, tint.b, tint.alpha, 0);
}

// Maps a 0..1 colour to a 0..255 level by truncation, e.g. 0.5 gives 127.
int32_t Channel(float v) {
    return static_cast<int32_t>(v * 255.0f);
}

}  // namespace

// Invisible nodes draw nothing. A root draws its tab and, when open, its icons; a leaf draws its
// icon.
void BuildMenuNode::Render(uint32_t time, IDirect3DDevice8* device) {
    if (!visible_) return;
    if (depth_ == 0)
        RenderRoot(time, device);
    else
        RenderLeaf(device);
}

// The back panel is drawn before the tab so the opened tab lies over it.
void BuildMenuNode::RenderRoot(uint32_t time, IDirect3DDevice8* device) {
    int32_t tab = tabTexture_;
    if (opened_) {
        tab = openedTabTexture_;
        Draw(device, 0, {kBackPanelX, kBackPanelY, kBackPanelWidth, kBackPanelHeight}, backPanelTexture_,
             {255, 255, 255, 1.0f});
    }
    // The disabled texture overrides the opened one, so an open but unavailable tab still looks
    // disabled over its back panel.
    if (!available_ || !enabled_) tab = disabledTabTexture_;
    Draw(device, 0, {position_.x, position_.y, kTabWidth, kTabHeight}, tab, {255, 255, 255, 1.0f});
    if (available_ && enabled_ && !opened_) {
        // Spotlights and the pulse are given only to a closed tab the player can click.
        if (IsTabHinted() || hinted_)
            if (Level* level = Level::Current())
                level->QueueSpotlightIfTutorial(position_.x + kTabWidth / 2, position_.y + kTabHeight / 2,
                                                kSpotRadiusTab);
        // The pulse lays the opened-tab texture over the closed one with hintPulse_ as its
        // opacity, so the tab flashes toward its opened look.
        if (hintPulse_ > 0.0f)
            Draw(device, 0, {position_.x, position_.y, kTabWidth, kTabHeight}, openedTabTexture_,
                 {255, 255, 255, hintPulse_});
    }
    if (!opened_) return;
    // Only the scroll window is drawn: at most 18 icons from scrollOffset_. With offset 4 and 30
    // leaves, icons 4..21 are drawn. Marking them visible here lets OnMouseMove and OnClick, which
    // skip invisible nodes, reach them.
    for (int32_t k = scrollOffset_; k < scrollOffset_ + kVisibleIcons && k < GetChildCount(); ++k) {
        children_[static_cast<size_t>(k)]->visible_ = 1;
        children_[static_cast<size_t>(k)]->Render(time, device);
    }
}

// Draws in this order: icon, hint overlay, tinted colour mask and its glow, colour tag, group
// border, and the queued card. Each later layer lies over the earlier ones.
void BuildMenuNode::RenderLeaf(IDirect3DDevice8* device) {
    const ObjectType* type = GetOfferedType();
    if (!type) return;
    Level* level = Level::Current();
    // Uses the hovered swatch colour while one is previewed, else the chosen colour.
    int32_t r = Channel(GetColourR()), g = Channel(GetColourG()), b = Channel(GetColourB());
    int32_t icon = type->sprites_[ObjectType::kPictureSlot];
    float glow = 0.0f;
    // Hovering swaps in the highlighted picture and a half-strength glow.
    if (hovered_) icon = type->sprites_[ObjectType::kPictureHSlot], glow = kHoverGlow;
    // Unavailability overrides hover: the empty picture, no glow, and a grey mask in place of the
    // colour.
    if (!available_) {
        glow = 0.0f;
        icon = type->sprites_[ObjectType::kPictureESlot];
        if (type->colourable_) {
            // The grey factor is 0.25 + l - 0.25·l², clamped to 0..1, where l is a weighted
            // brightness. White (l = 1) gives 1.0, so levels of 155. Black (l = 0) gives 0.25, so
            // levels of 38.
            const float l = 0.35f * GetColourR() + 0.45f * GetColourG() + 0.2f * GetColourB();
            const float grey = std::clamp(0.25f + l - 0.25f * l * l, 0.0f, 1.0f);
            r = g = b = static_cast<int32_t>(kGreyLevel * grey);
        }
    }
    Draw(device, 0, {position_.x, position_.y, kIconWidth, kIconDrawHeight}, icon, {255, 255, 255, 1.0f});
    if (hinted_ && level)
        level->QueueSpotlightIfTutorial(position_.x + kIconWidth / 2, position_.y + kIconCentreY,
                                        kSpotRadiusIcon);
    // The pulse overlay is skipped while hovered, since the hover picture is already shown. The
    // glow follows the pulse, e.g. pulse 0.4 gives glow 0.2.
    if (available_ && !hovered_ && hintPulse_ > 0.0f) {
        glow = kHoverGlow * hintPulse_;
        Draw(device, 0, {position_.x, position_.y, kIconWidth, kIconDrawHeight},
             type->sprites_[ObjectType::kPictureHSlot], {255, 255, 255, hintPulse_});
    }
    // The mask is tinted with the item colour over the icon. The additive pass brightens it by
    // glow times the type's colourMaskStrength_.
    if (type->colourable_) {
        const int32_t mask = type->sprites_[ObjectType::kPictureCSlot];
        Draw(device, 0, {position_.x, position_.y, kIconWidth, kIconDrawHeight}, mask, {r, g, b, 1.0f});
        if (glow > 0.0f)
            Draw(device, kAdditive, {position_.x, position_.y, kIconWidth, kIconDrawHeight}, mask,
                 {r, g, b, glow * type->colourMaskStrength_});
        // The tag marks an icon whose colour panel can be opened.
        if (available_ && !IsCatalogLocked())
            Draw(device, 0, {position_.x, position_.y + kTagY, kTagWidth, kTagHeight}, GetServices().sprites.menuColorPanel03,
                 {255, 255, 255, 1.0f});
    }
    // A border is drawn only when the level holds a badge for this node's catalogue key.
    // borderCode_ picks the piece and the badge value is its opacity; codes outside the piece list
    // are skipped.
    const CatalogBadge* badge = level ? level->FindCatalogBadge(GetCatalogNode()->key_) : nullptr;
    if (badge && borderCode_ >= 0 && borderCode_ < static_cast<int32_t>(GetServices().sprites.menuBorderSel.size()))
        Draw(device, 0, {position_.x + kBorderInset, position_.y + kBorderInset, kBorderWidth, kBorderHeight},
             GetServices().sprites.menuBorderSel[static_cast<size_t>(borderCode_)], {255, 255, 255, badge->value_});
    // The card is queued on the level with this node's anchor and fade, not drawn here.
    if (cardFade_ > 0.0f && level)
        level->QueueCatalogIconDraw(this, type, kTitleFont, kBodyFont, static_cast<int32_t>(cardAnchor_.x),
                                    static_cast<int32_t>(cardAnchor_.y), cardFade_, kCardTitleScale,
                                    kCardBodyScale, GetColourR(), GetColourG(), GetColourB());
}

// A root passes the call to its leaves only while open. A leaf draws the tag only when its
// catalogue type is `typeId`, colourable and available.
void BuildMenuNode::DrawColourTag(int32_t typeId, uint32_t time, IDirect3DDevice8* device) {
    if (!visible_ || IsCatalogLocked()) return;
    if (depth_ == 0) {
        if (opened_)
            for (const auto& child : children_) child->DrawColourTag(typeId, time, device);
        return;
    }
    const CatalogNode* node = GetCatalogNode();
    const ObjectType* type = GetOfferedType();
    if (!node || node->objectType_ != typeId || !type || !type->colourable_ || !available_) return;
    Draw(device, 0, {position_.x, position_.y + kTagY, kTagWidth, kTagHeight}, GetServices().sprites.menuColorPanel03,
         {255, 255, 255, 1.0f});
}

// Floor coverings get the narrower muted panel. The panel is centred on the card anchor with its
// bottom edge at the anchor, then kept on screen.
void BuildMenuNode::PlacePanel(const ObjectType& type, float* x, float* y, float* w, float* h) const {
    *w = type.floorCovering_ ? kMutedPanelWidth : kBrightPanelWidth;
    *h = kPanelHeight;
    const Level* level = Level::Current();
    const D3DXVECTOR3 anchor = level
                                   ? level->GetObjectTypeCardAnchor(
                                         &type, kTitleFont, kBodyFont, static_cast<int32_t>(cardAnchor_.x),
                                         static_cast<int32_t>(cardAnchor_.y), kCardTitleScale, kCardBodyScale)
                                   : cardAnchor_;
    const FrameClock& screen = GetServices().clock;
    *x = RoundNearest(anchor.x - *w / 2);
    *y = RoundNearest(anchor.y - *h);
    // E.g. anchor (100, 300) with the 234-wide panel: x = 100 - 117 = -17 is clamped to 0, and y =
    // 300 - 110 = 190.
    if (*x < 0.0f) *x = 0.0f;
    if (*x + *w > static_cast<float>(screen.width)) *x = static_cast<float>(screen.width) - *w;
    if (*y < 0.0f) *y = 0.0f;
    if (*y + *h > static_cast<float>(screen.height)) *y = static_cast<float>(screen.height) - *h;
}

// Uses the same PlacePanel as SwatchAt, so the drawn swatches line up with the click and hover
// tests.
void BuildMenuNode::DrawColourPanel(uint32_t time, IDirect3DDevice8* device) {
    if (!visible_ || IsCatalogLocked()) return;
    if (depth_ == 0) {
        if (opened_)
            for (const auto& child : children_) child->DrawColourPanel(time, device);
        return;
    }
    const ObjectType* type = GetOfferedType();
    // The tag and panel fade together with selectionFade_; a leaf whose fade is 0 draws neither.
    if (!type || selectionFade_ <= 0.0f) return;
    Draw(device, 0, {position_.x, position_.y + kTagY, kTagWidth, kTagHeight}, GetServices().sprites.menuColorPanel03,
         {255, 255, 255, selectionFade_});
    float x, y, w, h;
    PlacePanel(*type, &x, &y, &w, &h);
    Draw(device, 0, {x, y, w, h}, type->floorCovering_ ? GetServices().sprites.menuColorPanel04 : GetServices().sprites.menuColorPanel01,
         {255, 255, 255, selectionFade_});
}
