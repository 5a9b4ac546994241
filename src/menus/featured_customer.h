// The featured customer of the result screens: one served customer's portrait, name and one of its
// type's sayings, fitted into a 319 x 64 band at most at scale 0.7 and drawn beside the portrait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menus/in_game_hud_callbacks.h"

class CharacterType;
class GuiControl;
class IDirect3DDevice8;
class Level;
struct ResultPanelLayout;

// The featured customer's type of the running level; null without one.
const CharacterType* FeaturedCustomerType();

class FeaturedCustomer {
public:
    static constexpr int32_t kQuoteFont = 2;
    static constexpr float kQuoteWidth = 319.0f;
    static constexpr float kQuoteHeight = 64.0f;
    static constexpr float kMaxScale = 0.7f;
    static constexpr float kNameCap = 300.0f;

    FeaturedCustomer() { lines_.reserve(5); }

    // Picks one saying of the featured type at random and fits it; nothing without a type or sayings.
    void ChooseQuote();
    // The name label: the featured name (empty without one) at 0.7, narrowed to 300 wide at most.
    static void FillNameLabel(GuiControl* label);
    // The quote lines, centred in the band at quoteTop, then the portrait at (188, pictureTop).
    void Draw(IDirect3DDevice8* device, const ResultPanelLayout& layout, float alpha) const;
    // The y of the first quote line: the lines centred in the 64-pixel band.
    float FirstLineY(int32_t quoteTop) const;

    const std::vector<std::string>& Lines() const { return lines_; }
    float Scale() const { return scale_; }

private:
    std::vector<std::string> lines_;
    float scale_ = kMaxScale;
};
