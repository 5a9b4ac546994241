// What the build menu asks of the level: HUD buttons, the cursor, the scenario's build-menu lists, the hint
// predicates, tooltips, badges and item cards, and the operations over every tab.
#include <algorithm>

#include "base/services.h"
#include "game/game_data.h"
#include "graphics/mouse_cursor.h"
#include "level/catalog_badge.h"
#include "level/catalog_icon_draw.h"
#include "level/level.h"
#include "level/tooltip_request.h"
#include "world/build_menu_node.h"

// The i-th HUD button, null outside the list.
HudButton* Level::GetHudButton(int32_t i) {
    if (i < 0 || i >= GetHudButtonCount()) return nullptr;
    return hud_.hudButtons[static_cast<size_t>(i)].get();
}

// Appends a HUD button (the start makes the nine; tests make their own).
HudButton* Level::AddHudButton() {
    hud_.hudButtons.push_back(std::make_unique<HudButton>());
    return hud_.hudButtons.back().get();
}

// The stored mouse point, each coordinate taken from the application cursor while it is negative.
D3DXVECTOR3 Level::CursorPosition() const {
    const MouseCursor* cursor = GetServices().cursor;
    float x = static_cast<float>(tools_.mouseX), y = static_cast<float>(tools_.mouseY);
    if (tools_.mouseX < 0) x = cursor ? static_cast<float>(cursor->GetX()) : 0.0f;
    if (tools_.mouseY < 0) y = cursor ? static_cast<float>(cursor->GetY()) : 0.0f;
    return D3DXVECTOR3(x, y, 0.0f);
}

// The catalogue children that the scenario lists under build-menu root `root`, in display order; null
// when it lists none.
const std::vector<int32_t>* Level::GetBuildMenuIds(int32_t root) const {
    const auto& lists = scenario_.buildMenuLists_;
    if (root < 0 || root >= static_cast<int32_t>(lists.size()) || !lists[static_cast<size_t>(root)])
        return nullptr;
    return &lists[static_cast<size_t>(root)]->ids;
}

void Level::ClearTooltipRequests() {
    hud_.tooltipRequests.clear();
}

// The first badge of that key, null when none.
CatalogBadge* Level::FindCatalogBadge(int32_t key) const {
    for (const auto& badge : hud_.catalogBadges)
        if (badge && badge->key_ == key) return badge.get();
    return nullptr;
}

// The badge of the key takes `value` when it has less (a new badge when there is none).
void Level::RaiseCatalogBadge(int32_t key, float value) {
    if (CatalogBadge* badge = FindCatalogBadge(key)) {
        badge->value_ = std::max(badge->value_, value);
        return;
    }
    hud_.catalogBadges.push_back(std::make_unique<CatalogBadge>(key, value));
}

void Level::ClearCatalogBadges() {
    hud_.catalogBadges.clear();
}

// Appends an item card to this frame's cards (flag 0).
int32_t Level::QueueCatalogIconDraw(BuildMenuNode* node, const ObjectType* type, int32_t titleFont,
                                    int32_t bodyFont, int32_t x, int32_t y, float alpha, float titleScale,
                                    float bodyScale, float r, float g, float b) {
    auto card = std::make_unique<CatalogIconDraw>();
    card->node_ = node;
    card->type_ = type;
    card->titleFont_ = titleFont;
    card->bodyFont_ = bodyFont;
    card->x_ = x;
    card->y_ = y;
    card->alpha_ = alpha;
    card->titleScale_ = titleScale;
    card->bodyScale_ = bodyScale;
    card->r_ = r, card->g_ = g, card->b_ = b;
    hud_.iconDraws.push_back(std::move(card));
    return 0;
}

void Level::ClearCatalogIconDraws() {
    hud_.iconDraws.clear();
}

// Every leaf offering the type takes the colour.
int32_t Level::ForwardToCatalog(int32_t typeId, float r, float g, float b) {
    for (const auto& root : hud_.buildMenuRoots)
        if (root) root->SetItemColour(typeId, r, g, b);
    return 0;
}

int32_t Level::IsCatalogTabLocked(int32_t tab) const {
    for (const auto& root : hud_.buildMenuRoots)
        if (root && root->tabIndex_ == tab) return root->enabled_ ? 0 : 1;
    return 0;
}

// Closes every tab.
int32_t Level::CloseCatalogTabs() {
    for (const auto& root : hud_.buildMenuRoots)
        if (root) root->opened_ = 0;
    return 0;
}

// Makes the build menu: one tab per catalogue root, the later ones disabled until something unlocks
// them (from campaign level 1 on, and always in free play and review); opens the first and clears the
// paint colour.
int32_t Level::BuildCatalogTabs() {
    hud_.buildMenuRoots.clear();
    if (!GetServices().gameData) return 0;
    float x = BuildMenuNode::kFirstTabX;
    const bool campaign = !g_freePlayMode && !g_reviewMode;
    const bool laterTabsLocked = !campaign || g_currentLevel > 0;
    for (int32_t i = 0; i < GetServices().gameData->GetCatalogRootCount(); ++i) {
        const CatalogNode* catalogRoot = GetServices().gameData->GetCatalogRoot(i);
        if (!catalogRoot) continue;
        auto root = std::make_unique<BuildMenuNode>(0, nullptr);
        root->tabIndex_ = i;
        if (i > 0 && laterTabsLocked) root->enabled_ = 0;
        root->position_ = D3DXVECTOR3(x, BuildMenuNode::kTabY, 0.0f);
        root->Build(i, catalogRoot);
        hud_.buildMenuRoots.push_back(std::move(root));
        x += BuildMenuNode::kTabStep + (i > 0 ? BuildMenuNode::kLaterTabExtraStep : 0.0f);
    }
    if (!hud_.buildMenuRoots.empty()) {
        hud_.buildMenuRoots[0]->opened_ = 1;
        hud_.buildMenuRoots[0]->LayoutChildren();
    }
    SetPaintColor(-1.0f, -1.0f, -1.0f);
    return 0;
}
