// Clicks and mouse moves over the build menu: tabs, icons and the open colour panel.
#include <cmath>

#include "base/cue_ids.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/catalog_node.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/palettes.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/level.h"
#include "world/build_menu_node.h"
#include "world/player_action.h"

namespace {

// "Not enough money" (also for an item that cannot be had now).
constexpr int32_t kTextCannotAfford = 48;
// The warning text starts 10 pixels above the mouse point.
constexpr float kWarningRise = 10.0f;

// Where a texture is drawn: its top-left corner and its size.
struct Place {
    // x0 and y0 are the top-left corner, w and h the size, all in screen pixels.
    float x0, y0, w, h;
};

// Tests the rectangle first, with its right and bottom edges excluded, then asks the texture
// whether the pixel at the rounded offset is opaque. E.g. a tab at (163, 440) clicked at (200,
// 460) tests texel (37, 20). A missing texture counts as a miss.
bool OpaqueAt(int32_t textureId, const Place& at, int32_t x, int32_t y) {
    const float x0 = at.x0, y0 = at.y0, w = at.w, h = at.h;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (fx < x0 || fx >= x0 + w || fy < y0 || fy >= y0 + h) return false;
    TextureManager* textures = GetServices().textures;
    Texture* texture = textures ? textures->GetTexture(textureId) : nullptr;
    return texture && texture->IsOpaqueAt(static_cast<int32_t>(RoundNearest(fx - x0)),
                                          static_cast<int32_t>(RoundNearest(fy - y0)));
}

void PlayAtCursor(const Level& level, int32_t cue) {
    Level::PlayCueAt(cue, level.CursorPosition());
}

// Shown above the level's stored mouse point, like the level's other refusals.
void WarnCannotAfford(Level& level) {
    const D3DXVECTOR3 at(static_cast<float>(level.GetMouseX()),
                         static_cast<float>(level.GetMouseY()) - kWarningRise, 0.0f);
    level.SpawnFadingText(at, GetServiceText(kTextCannotAfford), kWarningTextStyle);
}

}  // namespace

// Always tests the closed-tab texture, whichever tab texture is drawn.
bool BuildMenuNode::HitsTab(int32_t x, int32_t y) const {
    return OpaqueAt(tabTexture_, {position_.x, position_.y, kTabWidth, kTabHeight}, x, y);
}

// The hit height is 44 against a drawn height of 46, so the lowest two drawn rows take no hits.
bool BuildMenuNode::HitsIcon(int32_t x, int32_t y, int32_t texture) const {
    return OpaqueAt(texture, {position_.x, position_.y, kIconWidth, kIconHitHeight}, x, y);
}

// Swatches are 16-pixel cells from an offset inside the placed panel. The bright panel has 7 × 4 =
// 28 cells, the muted one 2 × 4 = 8. E.g. a bright panel at x 0 puts its grid at x 72, so x = 100
// falls in column floor(28 / 16) = 1.
bool BuildMenuNode::SwatchAt(const ObjectType& type, int32_t x, int32_t y, float* r, float* g,
                             float* b) const {
    float px, py, w, h;
    PlacePanel(type, &px, &py, &w, &h);
    const bool muted = type.floorCovering_ != 0;
    const float left = px + (muted ? kMutedSwatchX : kBrightSwatchX), top = py + kSwatchY;
    const int32_t columns = muted ? kMutedColumns : kBrightColumns;
    // floor, not truncation, so points just left of or above the grid give -1 and are rejected;
    // truncation would turn -0.5 into column 0.
    const int32_t column = static_cast<int32_t>(std::floor((static_cast<float>(x) - left) / kSwatchSize));
    const int32_t row = static_cast<int32_t>(std::floor((static_cast<float>(y) - top) / kSwatchSize));
    if (column < 0 || column >= columns || row < 0 || row >= kSwatchRows) return false;
    // Cells are counted row by row, so column 1 of row 2 on the bright panel is colour 15.
    const PaletteColour colour = PaletteColourFor(column + columns * row, muted);
    *r = colour.r, *g = colour.g, *b = colour.b;
    return true;
}

// ---- Mouse move ----

BuildMenuNode* BuildMenuNode::OnMouseMove(int32_t x, int32_t y) {
    // hovered_ is cleared on every node reached, visible or not, so only the node under the
    // pointer keeps it.
    hovered_ = 0;
    if (!visible_) return nullptr;
    if (depth_ == 0) {
        // Leaving the tab ends its tooltip.
        tabHovered_ = 0;
        if (HitsTab(x, y)) {
            tabHovered_ = hovered_ = 1;
            return this;
        }
    } else if (MoveOverLeaf(x, y)) {
        return this;
    }
    BuildMenuNode* result = nullptr;
    // Every leaf is asked even after a hit so each clears its own hover; the last hit wins.
    if (opened_)
        for (const auto& child : children_)
            if (BuildMenuNode* hit = child->OnMouseMove(x, y)) result = hit;
    return result;
}

bool BuildMenuNode::MoveOverLeaf(int32_t x, int32_t y) {
    const ObjectType* type = GetOfferedType();
    if (!type) return false;
    Level* level = Level::Current();
    // On a colourable, unlocked leaf, each move first clears the swatch preview on the node and on
    // the level.
    if (type->colourable_ && !IsCatalogLocked()) {
        swatchR_ = swatchG_ = swatchB_ = -1.0f;
        if (level) level->SetPaintColor(-1.0f, -1.0f, -1.0f);
        // A selected leaf has its colour panel open. It stays hovered and claims the move wherever
        // the pointer is, and previews the swatch under the pointer.
        if (selected_) {
            hovered_ = 1;
            float r, g, b;
            if (SwatchAt(*type, x, y, &r, &g, &b)) {
                swatchR_ = r, swatchG_ = g, swatchB_ = b;
                if (level) level->SetPaintColor(r, g, b);
            }
            return true;
        }
    }
    // Tests the picture the leaf shows when not hovered: the normal one, or the empty one when
    // unavailable.
    const int32_t icon = type->sprites_[available_ ? ObjectType::kPictureSlot : ObjectType::kPictureESlot];
    if (!HitsIcon(x, y, icon)) return false;
    hovered_ = 1;
    return true;
}

// ---- Click ----

BuildMenuNode* BuildMenuNode::OnClick(int32_t x, int32_t y, int32_t flag) {
    if (!visible_) return nullptr;
    Level* level = Level::Current();
    // A disabled or unavailable tab only plays the refusal cue on a direct click on it. Its leaves
    // are never asked.
    if (depth_ == 0 && (!available_ || !enabled_)) {
        if (flag == 0 && level && HitsTab(x, y)) {
            g_playerActed = 0;
            PlayAtCursor(*level, kCueClickForbidden);
        }
        return nullptr;
    }
    BuildMenuNode* result = nullptr;
    bool taken = false;
    // A non-zero flag skips this node's own hit test and goes straight to the children of an open
    // root.
    if (flag == 0) {
        if (depth_ == 0) {
            result = ClickRoot(x, y);
            taken = result != nullptr;
        } else {
            result = ClickLeaf(x, y, &taken);
        }
    }
    // A taken click stops here, and a closed root does not ask its leaves.
    if (taken || !opened_) return result;
    for (const auto& child : children_)
        if (BuildMenuNode* hit = child->OnClick(x, y, flag)) result = hit;
    return result;
}

// A tab hit returns this node even when the level refuses the action, so the click is consumed
// either way.
BuildMenuNode* BuildMenuNode::ClickRoot(int32_t x, int32_t y) {
    if (!HitsTab(x, y)) return nullptr;
    tabHoverTimer_ = 0.0f;
    tabHovered_ = 0;
    Level* level = Level::Current();
    if (level && level->TryAction(kActionOpenTab, tabIndex_, -1)) {
        const bool wasOpen = opened_ != 0;
        // opened_ is set after CloseCatalogTabs, so this tab ends open whatever that call did.
        level->CloseCatalogTabs();
        opened_ = 1;
        // The cue plays only when the tab was closed; clicking an open tab just lays out its icons
        // again.
        if (!wasOpen) {
            g_playerActed = 0;
            PlayAtCursor(*level, kCueBookmarkClick);
        }
        LayoutChildren();
    }
    return this;
}

BuildMenuNode* BuildMenuNode::ClickLeaf(int32_t x, int32_t y, bool* taken) {
    ObjectType* type = GetOfferedType();
    if (!type) return nullptr;
    // While the panel is open, every click goes to it and is taken, on a swatch or not.
    if (type->colourable_ && !IsCatalogLocked() && selected_) {
        *taken = true;
        return ClickColourPanel(x, y, *type);
    }
    return PickLeafType(x, y, *type, taken);
}

// Returns this node in every case. A refused action leaves the panel open; otherwise the panel
// closes whether or not a swatch was hit.
BuildMenuNode* BuildMenuNode::ClickColourPanel(int32_t x, int32_t y, const ObjectType& type) {
    Level* level = Level::Current();
    const int32_t typeId = GetCatalogNode()->objectType_;
    if (!level || !level->TryAction(kActionPickColour, typeId, -1)) return this;
    float r, g, b;
    if (SwatchAt(type, x, y, &r, &g, &b)) {
        chosenR_ = r, chosenG_ = g, chosenB_ = b;
        if (ObjectType* offered = GetOfferedType())
            offered->colour_[0] = r, offered->colour_[1] = g, offered->colour_[2] = b;
        // GetColour prefers the swatch preview from the last move. A click on a swatch follows a
        // move onto the same swatch, so both agree.
        level->SetDefaultColor(GetColourR(), GetColourG(), GetColourB());
        level->ForwardToCatalog(typeId, r, g, b);
    }
    selected_ = 0;
    return this;
}

// The picture tested follows the drawn picture: hover first, then the empty picture when
// unavailable, then the normal one.
BuildMenuNode* BuildMenuNode::PickLeafType(int32_t x, int32_t y, ObjectType& type, bool* taken) {
    const int32_t icon = type.sprites_[hovered_      ? ObjectType::kPictureHSlot
                                       : !available_ ? ObjectType::kPictureESlot
                                                     : ObjectType::kPictureSlot];
    Level* level = Level::Current();
    if (!level || !HitsIcon(x, y, icon)) return nullptr;
    *taken = true;
    const int32_t typeId = GetCatalogNode()->objectType_;
    const bool colourable = type.colourable_ && !IsCatalogLocked();
    // A refused action keeps the click taken and changes nothing.
    if (!level->TryAction(colourable ? kActionPickColouredItem : kActionPickItem, typeId, -1)) return this;
    if (!available_ || static_cast<float>(type.price_) > level->GetMoney()) {
        // An item that cannot be had now: the warning, and the icon lets go of the pointer.
        WarnCannotAfford(*level);
        // Returning null with `taken` set still stops the parent from asking the other leaves.
        hovered_ = opened_ = selected_ = 0;
        return nullptr;
    }
    // A non-decoration selects the device tool. A decoration that is not a floor item selects the
    // wall tool; the rest select the floor tool.
    if (!type.IsDecoration())
        level->SelectDeviceTool(typeId);
    else if (!type.IsFloorItem())
        level->SelectWallTool(typeId);
    else
        level->SelectFloorTool(typeId);
    level->SetDefaultColor(GetColourR(), GetColourG(), GetColourB());
    hovered_ = 1;
    g_playerActed = 0;
    PlayAtCursor(*level, kCueObjectIconClick);
    // Only a colourable, unlocked leaf becomes selected, so its next click goes to the colour
    // panel and MoveOverLeaf keeps it hovered.
    selected_ = colourable ? 1 : 0;
    return this;
}
