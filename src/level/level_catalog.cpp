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

HudButton* Level::GetHudButton(int32_t i) {
    if (i < 0 || i >= GetHudButtonCount()) return nullptr;
    return hudButtons_[static_cast<size_t>(i)].get();
}

HudButton* Level::AddHudButton() {
    hudButtons_.push_back(std::make_unique<HudButton>());
    return hudButtons_.back().get();
}

D3DXVECTOR3 Level::CursorPosition() const {
    const MouseCursor* cursor = GetServices().cursor;
    float x = static_cast<float>(mouseX_), y = static_cast<float>(mouseY_);
    if (mouseX_ < 0) x = cursor ? static_cast<float>(cursor->GetX()) : 0.0f;
    if (mouseY_ < 0) y = cursor ? static_cast<float>(cursor->GetY()) : 0.0f;
    return D3DXVECTOR3(x, y, 0.0f);
}

const std::vector<int32_t>* Level::GetBuildMenuIds(int32_t root) const {
    const auto& lists = scenario_.buildMenuLists_;
    if (root < 0 || root >= static_cast<int32_t>(lists.size()) || !lists[static_cast<size_t>(root)])
        return nullptr;
    return &lists[static_cast<size_t>(root)]->ids;
}

void Level::ClearTooltipRequests() {
    tooltipRequests_.clear();
}

CatalogBadge* Level::FindCatalogBadge(int32_t key) const {
    for (const auto& badge : catalogBadges_)
        if (badge && badge->key_ == key) return badge.get();
    return nullptr;
}

void Level::RaiseCatalogBadge(int32_t key, float value) {
    if (CatalogBadge* badge = FindCatalogBadge(key)) {
        badge->value_ = std::max(badge->value_, value);
        return;
    }
    catalogBadges_.push_back(std::make_unique<CatalogBadge>(key, value));
}

void Level::ClearCatalogBadges() {
    catalogBadges_.clear();
}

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
    iconDraws_.push_back(std::move(card));
    return 0;
}

void Level::ClearCatalogIconDraws() {
    iconDraws_.clear();
}

int32_t Level::ForwardToCatalog(int32_t typeId, float r, float g, float b) {
    for (const auto& root : buildMenuRoots_)
        if (root) root->SetItemColour(typeId, r, g, b);
    return 0;
}

int32_t Level::CloseCatalogTabs() {
    for (const auto& root : buildMenuRoots_)
        if (root) root->opened_ = 0;
    return 0;
}

int32_t Level::BuildCatalogTabs() {
    buildMenuRoots_.clear();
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
        buildMenuRoots_.push_back(std::move(root));
        x += BuildMenuNode::kTabStep + (i > 0 ? BuildMenuNode::kLaterTabExtraStep : 0.0f);
    }
    if (!buildMenuRoots_.empty()) {
        buildMenuRoots_[0]->opened_ = 1;
        buildMenuRoots_[0]->LayoutChildren();
    }
    SetPaintColor(-1.0f, -1.0f, -1.0f);
    return 0;
}
