// One node of the in-game build menu: a root is a tab of the catalogue with its back panel, a leaf an icon
// under its tab offering one object type. The level owns one root per catalogue root; each root owns its
// leaves. Clicking a tab opens it; clicking an icon picks the object type for the device, floor or wall tool;
// types with colour variants open a colour panel from which a swatch colour is chosen.
//
// Work is split by topic: build_menu_node.cpp (building, layout, scrolling, update, queries),
// build_menu_node_draw.cpp (tabs, icons, colour tags and panels), build_menu_node_input.cpp (clicks and
// mouse moves).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dmath.h"
#include "platform/types.h"

class CatalogNode;
class IDirect3DDevice8;
class Level;
class ObjectType;
class Texture;

// Group border pieces: which sides of a leaf join neighbours of the same catalogue key.
enum GroupBorder : int32_t {
    kBorderAlone = 0,
    kBorderLeft = 1,
    kBorderAbove = 2,
    kBorderRight = 3,
    kBorderBelow = 4,
    kBorderLeftRight = 5,
    kBorderLeftAbove = 6,
    kBorderAboveRight = 7,
    kBorderRightBelow = 8,
    kBorderLeftBelow = 9,
    kBorderLeftRightBelow = 10,
    kBorderLeftAboveRight = 11,
};

class BuildMenuNode {
public:
    // Layout of the tabs, the icon grid and the colour panels, in screen pixels.
    static constexpr float kTabWidth = 152.0f, kTabHeight = 50.0f;
    static constexpr float kFirstTabX = 163.0f, kTabY = 440.0f;
    static constexpr float kTabStep = 113.0f, kLaterTabExtraStep = 5.0f;
    static constexpr float kIconWidth = 50.0f, kIconHitHeight = 44.0f, kIconDrawHeight = 46.0f;
    static constexpr float kGridX = 119.0f, kGridY = 495.0f;
    static constexpr float kColumnStep = 53.0f, kRowStep = 48.0f;
    static constexpr int32_t kGridRows = 2;
    static constexpr int32_t kVisibleIcons = 18;  // 9 columns of 2
    static constexpr float kBackPanelX = 91.0f, kBackPanelY = 489.0f;
    static constexpr float kBackPanelWidth = 532.0f, kBackPanelHeight = 110.0f;
    static constexpr float kSwatchSize = 16.0f;
    static constexpr float kPanelHeight = 110.0f;
    static constexpr float kBrightPanelWidth = 234.0f, kMutedPanelWidth = 158.0f;
    static constexpr float kBrightSwatchX = 72.0f, kMutedSwatchX = 75.0f, kSwatchY = 19.0f;
    static constexpr int32_t kBrightColumns = 7, kMutedColumns = 2, kSwatchRows = 4;
    static constexpr float kTagY = 23.0f, kTagWidth = 28.0f, kTagHeight = 24.0f;
    static constexpr float kBorderInset = -3.0f, kBorderWidth = 56.0f, kBorderHeight = 52.0f;
    static constexpr float kCardAnchorX = 25.0f, kCardAnchorY = -3.0f;
    // The HUD buttons that scroll the icons back and on.
    static constexpr int32_t kScrollBackButton = 6, kScrollOnButton = 7;

    BuildMenuNode(int32_t depth, BuildMenuNode* parent);
    virtual ~BuildMenuNode();
    BuildMenuNode(const BuildMenuNode&) = delete;
    BuildMenuNode& operator=(const BuildMenuNode&) = delete;

    // ---- Per tick and frame ----
    // Fades, availability, hints and the tab's tooltip.
    virtual void Update(uint32_t time);
    // The tab with its open icons, or the icon.
    virtual void Render(uint32_t time, IDirect3DDevice8* device);
    // The open colour panel of a selected leaf; an open root passes it on.
    virtual void DrawColourPanel(uint32_t time, IDirect3DDevice8* device);
    // The colour tag on the icons offering `typeId`.
    virtual void DrawColourTag(int32_t typeId, uint32_t time, IDirect3DDevice8* device);
    // The node that took the press, or null. `flag` non-zero: only the children of an open root are asked.
    virtual BuildMenuNode* OnClick(int32_t x, int32_t y, int32_t flag);
    // The hovered node, or null.
    virtual BuildMenuNode* OnMouseMove(int32_t x, int32_t y);

    // ---- Building and layout ----
    // Takes the catalogue node's key, lines, id, availability and colour; a root also its leaves (from the
    // scenario's list for `rootIndex`; -1 builds no leaves) and its textures. E_FAIL for a null node.
    HRESULT Build(int32_t rootIndex, const CatalogNode* node);
    // Shows the icons of the scroll window and sets the scroll buttons.
    void LayoutChildren();
    // The border codes of a root's leaves.
    void ComputeGroupBorders();
    // Move the icon window by one column (two icons). Return 0.
    int32_t ScrollDown();
    int32_t ScrollUp();

    // ---- Queries ----
    int32_t SetItemColour(int32_t typeId, float r, float g, float b);
    BuildMenuNode* FindLeafForType(int32_t typeId);
    BuildMenuNode* FindFlashing();
    BuildMenuNode* FindSelected();
    int32_t GetHoveredItemKey() const;
    float GetColourR() const { return swatchR_ >= 0.0f ? swatchR_ : chosenR_; }
    float GetColourG() const { return swatchG_ >= 0.0f ? swatchG_ : chosenG_; }
    float GetColourB() const { return swatchB_ >= 0.0f ? swatchB_ : chosenB_; }
    // The catalogue node this node was built from, null when gone.
    CatalogNode* GetCatalogNode() const;
    // The object type offered by the leaf when it may be built at the current level, else null.
    ObjectType* GetOfferedType() const;
    int32_t GetChildCount() const { return static_cast<int32_t>(children_.size()); }
    BuildMenuNode* GetChild(int32_t i) const;

    int32_t borderCode_ = kBorderAlone;
    int32_t hinted_ = 0;
    float hintPulse_ = 0.0f;
    float hintPulseSpeed_ = 0.1f;
    int32_t key_ = -1;
    float tabHoverTimer_ = 0.0f;
    int32_t tabHovered_ = 0;
    float tooltipDelay_ = 0.5f;
    D3DXVECTOR3 tooltipPosition_{0.0f, 0.0f, 0.0f};
    float tooltipAlpha_ = 0.0f;
    int32_t tabTexture_ = -1, openedTabTexture_ = -1, disabledTabTexture_ = -1, backPanelTexture_ = -1;
    int32_t scrollOffset_ = 0;
    float selectionFade_ = 0.0f;
    int32_t selected_ = 0;
    float chosenR_, chosenG_, chosenB_;
    float swatchR_ = -1.0f, swatchG_ = -1.0f, swatchB_ = -1.0f;
    int32_t opened_ = 0;
    int32_t lineCount_ = 0;
    uint32_t lastUpdateTime_ = 0;
    int32_t catalogId_ = -1;
    BuildMenuNode* parent_;
    std::vector<std::unique_ptr<BuildMenuNode>> children_;
    // A root's tab takes clicks (the level start clears it on the later tabs from level 1 on).
    int32_t enabled_ = 1;
    int32_t tabIndex_ = -1;
    int32_t depth_;
    // A root: the node or one below it offers a type the current level may build; a leaf: its type can be
    // bought now.
    int32_t available_ = 0;
    int32_t visible_ = 0;
    D3DXVECTOR3 position_;
    D3DXVECTOR3 cardAnchor_;
    int32_t hovered_ = 0;
    float cardFade_ = 0.0f;
    float groupFade_ = 0.0f;
    float groupHold_ = 0.0f;

private:
    void UpdateFades(float step, const CatalogNode* node);
    void UpdateTabTooltip(float step);
    void UpdateHintPulse(float step);
    void UpdateChildren(uint32_t time, bool* hintBefore, bool* hintAfter);
    bool IsTabHinted() const;
    void RenderRoot(uint32_t time, IDirect3DDevice8* device);
    void RenderLeaf(IDirect3DDevice8* device);
    // The tab or icon texture under the point, tested on its opaque pixels.
    bool HitsTab(int32_t x, int32_t y) const;
    bool HitsIcon(int32_t x, int32_t y, int32_t texture) const;
    // Top-left corner and size of the open colour panel.
    void PlacePanel(const ObjectType& type, float* x, float* y, float* w, float* h) const;
    // The swatch under the point on the open colour panel: true and its colour, else false.
    bool SwatchAt(const ObjectType& type, int32_t x, int32_t y, float* r, float* g, float* b) const;
    BuildMenuNode* ClickRoot(int32_t x, int32_t y);
    BuildMenuNode* ClickLeaf(int32_t x, int32_t y, bool* taken);
    BuildMenuNode* ClickColourPanel(int32_t x, int32_t y, const ObjectType& type);
    BuildMenuNode* PickLeafType(int32_t x, int32_t y, ObjectType& type, bool* taken);
    bool MoveOverLeaf(int32_t x, int32_t y);
    bool IsCatalogLocked() const;
};
