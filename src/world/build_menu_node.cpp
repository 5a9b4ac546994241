/*
 * A build-menu tree. A depth-0 tab node is built from a catalog node and holds one leaf per
 * catalog child that the current level lists, laid out in a scrolling grid. Build fills a node
 * and, at the root, its children, grid and group borders. Update runs each frame with a
 * millisecond time: it turns elapsed time into a step, advances fades, tooltip and hint pulse,
 * rechecks each leaf's affordability, and passes leaf hints up to the scroll buttons. The queries
 * search the tree depth first for a leaf of a type, or the flashing, selected or hovered node.
 */
#include "world/build_menu_node.h"

#include <algorithm>

#include "base/services.h"
#include "base/text_table.h"
#include "game/catalog_node.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/palettes.h"
#include "graphics/mouse_cursor.h"
#include "level/level.h"

namespace {

// One step is 40 ms of elapsed time, and kMaxStep caps a long pause at 1.5 steps per update.
constexpr float kStepMillis = 40.0f;
constexpr float kMaxStep = 1.5f;
constexpr float kRise = 0.14f;
// Fade-out rates per step for depths 0, 1 and 2. Deeper nodes use the last rate.
constexpr float kFall[] = {0.16f, 0.20f, 0.24f};
// Once the group fade reaches 1 it is held. The hold counts down by kHoldFall per step, so 0.15 /
// 0.04 takes about 4 steps before the fade starts to fall.
constexpr float kGroupHold = 0.15f;
constexpr float kHoldFall = 0.04f;
constexpr float kSelectionRise = 0.08f, kSelectionFall = 0.16f;
constexpr float kTooltipTimerStep = 0.04f, kTooltipRise = 0.08f, kTooltipFall = 0.16f;
// The tooltip for tab i is text entry 14 + i, for i from 0 to kTooltipTabs − 1.
constexpr int32_t kFirstTabTooltipText = 14;
constexpr int32_t kTooltipTabs = 3;
constexpr float kTooltipScale = 0.6f;
constexpr float kDefaultPosX = 121.0f, kDefaultPosY = 450.0f;

// Every fade goes through these, which keeps it within 0..1.
float Rise(float value, float by) {
    return std::min(1.0f, value + by);
}
float Fall(float value, float by) {
    return std::max(0.0f, value - by);
}

}  // namespace

// The node starts with the first bright palette colour until Build takes its type's colour. Both
// position and card anchor start at (121, 450).
BuildMenuNode::BuildMenuNode(int32_t depth, BuildMenuNode* parent)
    : chosenR_(kBrightPalette[0].r),
      chosenG_(kBrightPalette[0].g),
      chosenB_(kBrightPalette[0].b),
      parent_(parent),
      depth_(depth),
      position_(kDefaultPosX, kDefaultPosY, 0.0f),
      cardAnchor_(kDefaultPosX, kDefaultPosY, 0.0f) {
    children_.reserve(10);
}

BuildMenuNode::~BuildMenuNode() = default;

CatalogNode* BuildMenuNode::GetCatalogNode() const {
    // Only the catalog id is kept, so the catalog node is looked up again on each call. Without
    // game data the result is null.
    return GetServices().gameData ? GetServices().gameData->FindCatalogNode(catalogId_) : nullptr;
}

ObjectType* BuildMenuNode::GetOfferedType() const {
    const CatalogNode* node = GetCatalogNode();
    if (!node || !GetServices().gameData) return nullptr;
    ObjectType* type = GetServices().gameData->GetObjectType(node->objectType_);
    // A type needing a higher level than the current one counts as not offered.
    if (!type || type->requiredLevel_ > g_currentLevel) return nullptr;
    return type;
}

BuildMenuNode* BuildMenuNode::GetChild(int32_t i) const {
    // An index outside 0..count − 1 gives null.
    if (i < 0 || i >= GetChildCount()) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

// ---- Building and layout ----

HRESULT BuildMenuNode::Build(int32_t rootIndex, const CatalogNode* node) {
    if (!node) return E_FAIL;
    key_ = node->key_;
    lineCount_ = static_cast<int32_t>(node->lines_.size());
    catalogId_ = node->id_;
    available_ = node->HasAvailableItem(g_currentLevel);
    // A root stays visible even when nothing in it is available, whereas a leaf is visible only
    // when available. LayoutChildren later resets leaf visibility to the scroll window.
    visible_ = available_ || depth_ == 0 ? 1 : 0;
    if (ObjectType* type = GetServices().gameData ? GetServices().gameData->GetObjectType(node->objectType_) : nullptr) {
        // The palette colour is written both into the shared ObjectType and into this node's
        // chosen colour.
        const PaletteColour colour = PaletteColourFor(type->colourIndex_, type->floorCovering_ != 0);
        chosenR_ = type->colour_[0] = colour.r;
        chosenG_ = type->colour_[1] = colour.g;
        chosenB_ = type->colour_[2] = colour.b;
    }
    cardAnchor_ = position_;
    Level* level = Level::Current();
    // Only a root built with a non-negative index gets children. The level's list for that root
    // gives catalog child indices in display order. Indices out of range, null children and
    // children with nothing available at the current level are skipped. Duplicate indices yield
    // duplicate leaves.
    const std::vector<int32_t>* ids = level && rootIndex >= 0 ? level->GetBuildMenuIds(rootIndex) : nullptr;
    if (available_ && ids) {
        const int32_t childCount = static_cast<int32_t>(node->children_.size());
        for (int32_t id : *ids) {
            if (id < 0 || id >= childCount) continue;
            const CatalogNode* child = node->children_[static_cast<size_t>(id)].get();
            if (!child || !child->HasAvailableItem(g_currentLevel)) continue;
            auto leaf = std::make_unique<BuildMenuNode>(depth_ + 1, this);
            // Leaves are built with index −1 and so never get children of their own.
            leaf->Build(-1, child);
            children_.push_back(std::move(leaf));
        }
    }
    // Only the root takes the tab textures and lays out and borders its grid. Its leaves keep the
    // default positions until then.
    if (depth_ == 0) {
        tabTexture_ = node->picture_;
        openedTabTexture_ = node->pictureP_;
        disabledTabTexture_ = node->pictureE_;
        backPanelTexture_ = node->pictureBack_;
        LayoutChildren();
        ComputeGroupBorders();
    }
    return 0;
}

void BuildMenuNode::LayoutChildren() {
    Level* level = Level::Current();
    // Both scroll buttons are first shown, disabled and unhinted. They are enabled only while the
    // tab is opened, and each only when there is more to scroll to in its direction.
    HudButton* back = level ? level->GetHudButton(kScrollBackButton) : nullptr;
    HudButton* on = level ? level->GetHudButton(kScrollOnButton) : nullptr;
    for (HudButton* button : {back, on})
        if (button) button->shown = 1, button->enabled = 0, button->hinted = 0;
    if (opened_) {
        if (back) back->enabled = scrollOffset_ >= 1 ? 1 : 0;
        if (on) on->enabled = scrollOffset_ + kVisibleIcons < GetChildCount() ? 1 : 0;
    }
    for (const auto& child : children_) child->visible_ = 0;
    // Only the window of kVisibleIcons children from scrollOffset_ on is visible. It fills columns
    // top to bottom, so child k sits in column (k − offset) / kGridRows and row (k − offset) %
    // kGridRows. Were kGridRows 2, child 3 at offset 0 would sit in column 1, row 1.
    for (int32_t k = scrollOffset_; k < scrollOffset_ + kVisibleIcons && k < GetChildCount(); ++k) {
        BuildMenuNode& child = *children_[static_cast<size_t>(k)];
        const int32_t column = (k - scrollOffset_) / kGridRows, row = (k - scrollOffset_) % kGridRows;
        child.visible_ = 1;
        child.position_ = D3DXVECTOR3(kGridX + kColumnStep * static_cast<float>(column),
                                      kGridY + kRowStep * static_cast<float>(row), 0.0f);
        child.cardAnchor_ =
            D3DXVECTOR3(child.position_.x + kCardAnchorX, child.position_.y + kCardAnchorY, 0.0f);
    }
}

void BuildMenuNode::ComputeGroupBorders() {
    const int32_t count = GetChildCount();
    // Neighbours are found by index over all children, not only the visible window. Two children
    // belong together when their catalog keys are equal.
    auto same = [&](int32_t k, int32_t other) {
        return other >= 0 && other < count &&
               children_[static_cast<size_t>(other)]->key_ == children_[k]->key_;
    };
    for (int32_t k = 0; k < count; ++k) {
        const bool top = k % kGridRows == 0;
        const bool left = same(k, k - kGridRows), right = same(k, k + kGridRows);
        // Left and right are the same row in the adjacent columns (k ± kGridRows). Above is
        // checked only off the top row, and below only on the top row, so above and below never
        // hold together.
        const bool above = !top && same(k, k - 1), below = top && same(k, k + 1);
        int32_t code;
        // When several neighbours match, the first listed combination wins. For example, left,
        // above and right together give kBorderLeftAboveRight.
        if (left) {
            code = above && right   ? kBorderLeftAboveRight
                   : right && below ? kBorderLeftRightBelow
                   : right          ? kBorderLeftRight
                   : above          ? kBorderLeftAbove
                   : below          ? kBorderLeftBelow
                                    : kBorderLeft;
        } else {
            code = above && right   ? kBorderAboveRight
                   : right && below ? kBorderRightBelow
                   : above          ? kBorderAbove
                   : right          ? kBorderRight
                   : below          ? kBorderBelow
                                    : kBorderAlone;
        }
        children_[static_cast<size_t>(k)]->borderCode_ = code;
    }
}

int32_t BuildMenuNode::ScrollDown() {
    // Scrolling works only on an open, enabled, available tab with more children than fit in the
    // window.
    if (!available_ || !enabled_ || !opened_ || GetChildCount() <= kVisibleIcons) return 0;
    // The window moves one column, kGridRows children, at a time. It stops once it already reaches
    // the last child, and the layout is redone either way.
    if (scrollOffset_ + kVisibleIcons < GetChildCount()) scrollOffset_ += kGridRows;
    LayoutChildren();
    return 0;
}

int32_t BuildMenuNode::ScrollUp() {
    if (!available_ || !enabled_ || !opened_ || GetChildCount() <= kVisibleIcons) return 0;
    // The offset is clamped at 0, so scrolling up at the start just redoes the layout.
    scrollOffset_ = std::max(0, scrollOffset_ - kGridRows);
    LayoutChildren();
    return 0;
}

// ---- Update ----

void BuildMenuNode::Update(uint32_t time) {
    hinted_ = 0;
    // The first update gives step 0, since lastUpdateTime_ starts at 0. After that, 100 ms gives
    // 2.5, capped to 1.5. The unsigned subtraction still gives the right gap when the millisecond
    // time wraps around.
    float step = lastUpdateTime_ == 0 ? 0.0f : static_cast<float>(time - lastUpdateTime_) / kStepMillis;
    step = std::min(step, kMaxStep);
    const CatalogNode* node = GetCatalogNode();
    UpdateFades(step, node);
    if (depth_ == 0) UpdateTabTooltip(step);
    Level* level = Level::Current();
    if (depth_ > 0) {
        const ObjectType* type = node && GetServices().gameData ? GetServices().gameData->GetObjectType(node->objectType_) : nullptr;
        // A leaf's availability is recomputed on every update, replacing what Build set. It needs
        // an existing type, a met level requirement, a current level, and a price no higher than
        // the level's money.
        available_ = type && type->requiredLevel_ <= g_currentLevel && level &&
                             static_cast<float>(type->price_) <= level->GetMoney()
                         ? 1
                         : 0;
        if (available_ && level) hinted_ = level->IsCatalogItemHinted(node->objectType_);
    }
    bool hintBefore = false, hintAfter = false;
    // Children of an unavailable or disabled node are not updated. Their lastUpdateTime_ stays
    // put, so their next update again takes at most 1.5 steps.
    if (available_ && enabled_) UpdateChildren(time, &hintBefore, &hintAfter);
    // Each scroll button is hinted when a hinted leaf lies before or after the visible window.
    if (depth_ == 0 && opened_ && level) {
        if (HudButton* back = level->GetHudButton(kScrollBackButton)) back->hinted = hintBefore ? 1 : 0;
        if (HudButton* on = level->GetHudButton(kScrollOnButton)) on->hinted = hintAfter ? 1 : 0;
    }
    UpdateHintPulse(step);
    // The time is stored last, so the next update measures its step from this call.
    lastUpdateTime_ = time;
}

void BuildMenuNode::UpdateFades(float step, const CatalogNode* node) {
    // Depth is clamped to 0..2 to index kFall.
    const float fall = kFall[std::clamp(depth_, 0, 2)];
    const float rise = step * kRise;
    // When not hovered, the group fade rises while the level's flagged catalog id equals this
    // node's key. Another flagged id drops the hold at once. With no id flagged (−1), the hold
    // runs down first. The card fade always falls. When hovered, both fades rise.
    if (!hovered_) {
        const Level* level = Level::Current();
        const int32_t highlighted = level ? level->GetFlaggedCatalogId() : -1;
        bool match = false;
        if (node && highlighted == node->key_) {
            match = true;
            groupFade_ = Rise(groupFade_, rise);
            if (groupFade_ >= 1.0f) groupHold_ = kGroupHold;
        } else if (highlighted >= 0) {
            groupHold_ = 0.0f;
        }
        if (!match) {
            if (groupHold_ <= 0.0f) {
                groupHold_ = 0.0f;
                groupFade_ = Fall(groupFade_, step * fall);
            } else {
                groupHold_ -= step * kHoldFall;
            }
        }
        cardFade_ = Fall(cardFade_, step * fall);
    } else {
        groupFade_ = Rise(groupFade_, rise);
        if (groupFade_ >= 1.0f) groupHold_ = kGroupHold;
        cardFade_ = Rise(cardFade_, rise);
    }
    // The selection fade rises at half the speed it falls: 0.08 against 0.16 per step, so about
    // 12.5 steps in and 6.25 out.
    selectionFade_ =
        selected_ ? Rise(selectionFade_, kSelectionRise * step) : Fall(selectionFade_, kSelectionFall * step);
}

void BuildMenuNode::UpdateTabTooltip(float step) {
    // Leaving the tab resets the hover timer and fades the tooltip out.
    if (!tabHovered_) {
        tabHoverTimer_ = 0.0f;
        tooltipAlpha_ = Fall(tooltipAlpha_, kTooltipFall * step);
    } else {
        // While hovered, the timer grows by 0.04 per step, and the tooltip keeps fading out until
        // the timer reaches tooltipDelay_.
        tabHoverTimer_ += kTooltipTimerStep * step;
        if (tabHoverTimer_ < tooltipDelay_) {
            tooltipAlpha_ = Fall(tooltipAlpha_, kTooltipFall * step);
        } else {
            // Past the delay, the tooltip follows the cursor on every update, and the timer is
            // pinned at the delay so it stops growing.
            if (const MouseCursor* cursor = GetServices().cursor)
                tooltipPosition_ =
                    D3DXVECTOR3(static_cast<float>(cursor->GetX()), static_cast<float>(cursor->GetY()), 0.0f);
            tabHoverTimer_ = tooltipDelay_;
            tooltipAlpha_ = Rise(tooltipAlpha_, kTooltipRise * step);
        }
    }
    // A request is sent on every update while the tooltip has any alpha, but only for tab indices
    // within the tooltip texts.
    if (tooltipAlpha_ <= 0.0f || tabIndex_ < 0 || tabIndex_ >= kTooltipTabs) return;
    const TextTable* texts = GetServices().texts;
    const std::vector<std::string>* lines =
        texts ? texts->GetTextStrings(kFirstTabTooltipText + tabIndex_) : nullptr;
    Level* level = Level::Current();
    if (!lines || lines->empty() || !level) return;
    level->AddTooltipRequest(lines, 0, static_cast<int32_t>(tooltipPosition_.x),
                             static_cast<int32_t>(tooltipPosition_.y), tooltipAlpha_, kTooltipScale, 255, 255,
                             255, -1.0f, 0, -1, nullptr);
}

void BuildMenuNode::UpdateChildren(uint32_t time, bool* hintBefore, bool* hintAfter) {
    for (int32_t k = 0; k < GetChildCount(); ++k) {
        BuildMenuNode& child = *children_[static_cast<size_t>(k)];
        child.Update(time);
        // Only the root collects hints. A hinted leaf marks the root hinted and records whether it
        // lies before or after the visible window.
        if (depth_ != 0 || !child.hinted_) continue;
        hinted_ = 1;
        if (k < scrollOffset_) *hintBefore = true;
        if (k >= scrollOffset_ + kVisibleIcons) *hintAfter = true;
    }
}

bool BuildMenuNode::IsTabHinted() const {
    const Level* level = Level::Current();
    return depth_ == 0 && level && level->IsCatalogTabHinted(tabIndex_);
}

void BuildMenuNode::UpdateHintPulse(float step) {
    // The pulse is reset to 0 whenever there is no hint, or the node is unavailable or disabled.
    if (!available_ || !enabled_ || !(IsTabHinted() || hinted_)) {
        hintPulse_ = 0.0f;
        return;
    }
    // The pulse bounces between 0 and 1. At each end it is clamped and the speed's sign is
    // flipped, so at speed 0.1 a pulse of 0.95 goes to 1 and then turns back down.
    hintPulse_ += step * hintPulseSpeed_;
    if (hintPulse_ >= 1.0f) {
        hintPulse_ = 1.0f;
        if (hintPulseSpeed_ > 0.0f) hintPulseSpeed_ = -hintPulseSpeed_;
    } else if (hintPulse_ <= 0.0f) {
        hintPulse_ = 0.0f;
        if (hintPulseSpeed_ < 0.0f) hintPulseSpeed_ = -hintPulseSpeed_;
    }
}

// ---- Queries ----

int32_t BuildMenuNode::SetItemColour(int32_t typeId, float r, float g, float b) {
    // A root forwards the colour to each child and keeps its own. A leaf changes colour only when
    // its catalog node offers the given type.
    if (depth_ == 0) {
        for (const auto& child : children_) child->SetItemColour(typeId, r, g, b);
        return 0;
    }
    const CatalogNode* node = GetCatalogNode();
    if (node && node->objectType_ == typeId) chosenR_ = r, chosenG_ = g, chosenB_ = b;
    return 0;
}

BuildMenuNode* BuildMenuNode::FindLeafForType(int32_t typeId) {
    if (depth_ > 0) {
        const CatalogNode* node = GetCatalogNode();
        return node && node->objectType_ == typeId ? this : nullptr;
    }
    // A closed tab hides its leaves from this search.
    if (!opened_) return nullptr;
    for (const auto& child : children_)
        if (BuildMenuNode* found = child->FindLeafForType(typeId)) return found;
    return nullptr;
}

BuildMenuNode* BuildMenuNode::FindFlashing() {
    // Searched in pre-order: the node itself first, then its children in order, and the first
    // match wins. A node counts as flashing while its selection fade is above 0.
    if (selectionFade_ > 0.0f) return this;
    for (const auto& child : children_)
        if (BuildMenuNode* found = child->FindFlashing()) return found;
    return nullptr;
}

BuildMenuNode* BuildMenuNode::FindSelected() {
    // Searched in the same pre-order as FindFlashing, returning the first node marked selected.
    if (selected_) return this;
    for (const auto& child : children_)
        if (BuildMenuNode* found = child->FindSelected()) return found;
    return nullptr;
}

int32_t BuildMenuNode::GetHoveredItemKey() const {
    // A root reports the first hovered leaf's key and never its own hover. A hovered leaf without
    // a catalog node gives −1.
    if (depth_ > 0) {
        const CatalogNode* node = GetCatalogNode();
        return hovered_ && node ? node->key_ : -1;
    }
    for (const auto& child : children_) {
        const int32_t key = child->GetHoveredItemKey();
        if (key >= 0) return key;
    }
    return -1;
}

bool BuildMenuNode::IsCatalogLocked() const {
    // Without a current level the catalog counts as unlocked.
    const Level* level = Level::Current();
    return level && level->IsCatalogLocked();
}
