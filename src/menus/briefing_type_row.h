// The row of customer-type icons of the level briefings: the types the level lets come, in catalogue
// order, each with a "new" flag, a tooltip opacity and a portrait animation position. Up to eight icons
// stand in one row, more are split into two rows (the first floor(n / 2) icons, then the rest). Hovering
// an icon fades its tooltip in while the others fade out; the tooltips are requested while the icons are
// drawn and drawn afterwards, the hovered one last.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CharacterType;
class IDirect3DDevice8;
class Level;
class LevelScenario;

// One tooltip to draw this frame.
class PanelLevelEntry {
public:
    virtual ~PanelLevelEntry() = default;

    const CharacterType* characterType = nullptr;
    float animationPosition = 0.0f;
    int32_t titleFont = 0;
    int32_t bodyFont = 0;
    int32_t x = 0;  // the middle of the icon
    int32_t y = 0;  // the tooltip stands above it
    float alpha = 1.0f;
    float titleScale = 1.0f;
    float bodyScale = 1.0f;
};

// The top-left corner of an icon.
struct IconPlace {
    int32_t x = 0;
    int32_t y = 0;
};

class CustomerTypeRow {
public:
    static constexpr int32_t kIconWidth = 50;
    static constexpr int32_t kIconHeight = 46;
    static constexpr int32_t kHitHeight = 44;
    static constexpr int32_t kIconGap = 3;
    static constexpr int32_t kOneRowMax = 8;

    // The types with a non-zero entry in the scenario's customer-type list, in index order.
    void List(const LevelScenario& scenario);

    int32_t Count() const { return static_cast<int32_t>(typeIds_.size()); }
    // Icons in the first row: all up to eight, else floor(n / 2).
    int32_t FirstRowCount() const;
    // The window width the row needs (k x 50 + 10 + (k - 1) x 3), 0 without types.
    float NeededWidth() const;
    // The height the row adds to the window: 0, one row (99) or two rows (148).
    float ExtraHeight() const;
    // Where icon i stands below a row top.
    IconPlace Place(int32_t i, int32_t rowTop) const;
    // The icon under (x, y): the first whose type resolves and whose icon is opaque there; -1 for none.
    int32_t HitTest(int32_t x, int32_t y, int32_t rowTop) const;
    // One update: portraits animate, the hovered tooltip fades in (0.14 per step) and the others out (0.2).
    void Fade(float dt, int32_t hovered);
    // The icons (the hovered one highlighted), the "new" signs when asked for, and a tooltip request for
    // every icon whose tooltip shows. Returns the hovered icon's type, null when none.
    const CharacterType* Draw(IDirect3DDevice8* device, int32_t rowTop, int32_t hovered, float alpha,
                              bool newSigns, std::vector<std::unique_ptr<PanelLevelEntry>>* tooltips) const;

    const std::vector<int32_t>& TypeIds() const { return typeIds_; }
    const std::vector<int32_t>& NewFlags() const { return typeNewFlags_; }
    const std::vector<float>& TooltipAlpha() const { return tooltipAlpha_; }
    const std::vector<float>& TooltipPhase() const { return tooltipPhase_; }

private:
    std::vector<int32_t> typeNewFlags_;
    std::vector<int32_t> typeIds_;
    std::vector<float> tooltipAlpha_;
    std::vector<float> tooltipPhase_;
};

// The tooltips in drawing order: every one whose type is not the hovered type, then the hovered type's.
std::vector<const PanelLevelEntry*> TooltipDrawOrder(
    const std::vector<std::unique_ptr<PanelLevelEntry>>& entries, const CharacterType* hovered);
// Draws them in that order through the level.
void DrawTypeTooltips(IDirect3DDevice8* device, Level* level,
                      const std::vector<std::unique_ptr<PanelLevelEntry>>& entries,
                      const CharacterType* hovered);
