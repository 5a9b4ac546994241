/*
 * Lays out and draws the running level's featured customer. ChooseQuote fits a random saying of
 * the featured type into lines_ and scale_, and FirstLineY and Draw read those to centre the lines
 * vertically in the quote band. FillNameLabel sizes the name label on its own and reads no state
 * of the object. Until a quote has been fitted, lines_ is empty and Draw shows only the portrait.
 */
#include "menus/featured_customer.h"

#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/formatting.h"
#include "game/game.h"
#include "game/game_data.h"
#include "graphics/font_manager.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "level/level.h"
#include "menus/result_panel_layout.h"
#include "menus/text_area.h"

namespace {

constexpr float kPortraitX = 188.0f;
constexpr float kPortraitSize = 100.0f;
constexpr float kQuoteLeft = 100.0f;  // left of the screen's middle

// Line height is the height of "W" in the quote font times the scale, and 0 without a font
// manager, in which case every line would start at the same y.
float LineHeight(float scale) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextHeight(FeaturedCustomer::kQuoteFont, "W")) * scale : 0.0f;
}

}  // namespace

const CharacterType* FeaturedCustomerType() {
    const Level* level = RunningLevel();
    // The getter checks the index; -1 (nobody served) finds nothing.
    return level && GetServices().gameData ? GetServices().gameData->GetCharacterType(level->GetFeaturedCustomerType()) : nullptr;
}

void FeaturedCustomer::ChooseQuote() {
    const CharacterType* type = FeaturedCustomerType();
    // Without a type or a saying, lines_ and scale_ keep whatever they held before.
    const char* quote = type ? type->GetRandomQuote() : nullptr;
    // The saying is text to show, never a format.
    if (quote) FitText(quote, &lines_, &scale_, kQuoteFont, kQuoteWidth, kQuoteHeight, kMaxScale);
}

void FeaturedCustomer::FillNameLabel(GuiControl* label) {
    if (!label) return;
    const Level* level = RunningLevel();
    const char* name = level ? level->GetFeaturedCustomerName() : nullptr;
    label->SetText(name ? name : "");
    const FontManager* fonts = GetServices().fonts;
    const char* shown = label->GetText();
    const float measured =
        fonts && shown ? static_cast<float>(fonts->GetTextWidth(label->GetFontIndex(), shown)) : 0.0f;
    // For example, a measured width of 500 gives w = 350; that reaches the 300 cap, so the scale
    // becomes 300 / 350 x 0.7 = 0.6 and w becomes 300.
    int32_t w = static_cast<int32_t>(measured * kMaxScale);
    float scale = kMaxScale;
    if (w >= static_cast<int32_t>(kNameCap)) {
        scale = kNameCap / static_cast<float>(w) * kMaxScale;
        w = static_cast<int32_t>(kNameCap);
    }
    label->SetWidth(w);
    label->SetTextScale(scale);
}

float FeaturedCustomer::FirstLineY(int32_t quoteTop) const {
    const float lh = LineHeight(scale_);
    // For example, two lines at height 20 start (64 - 40) / 2 = 12 below quoteTop; lines taller
    // than the band give a negative offset and start above it.
    return RoundNearest((kQuoteHeight - static_cast<float>(lines_.size()) * lh) / 2.0f +
                        static_cast<float>(quoteTop));
}

void FeaturedCustomer::Draw(IDirect3DDevice8* device, const ResultPanelLayout& layout, float alpha) const {
    const Services& services = GetServices();
    if (FontManager* fonts = services.fonts) {
        const float lh = LineHeight(scale_);
        // The lines start 100 pixels left of the middle of the clock's width.
        const float x = static_cast<float>(services.clock.width) / 2.0f - kQuoteLeft;
        float y = FirstLineY(layout.quoteTop);
        for (const std::string& line : lines_) {
            fonts->DrawText(kQuoteFont, 0, x, y, line.c_str(), kStoryTextColour, alpha, 0, 0, scale_);
            // Each step is rounded so that every line lands on a whole pixel.
            y = RoundNearest(y + lh);
        }
    }
    const CharacterType* type = FeaturedCustomerType();
    // The portrait is skipped if any of these is missing, even though the quote has already been
    // drawn.
    if (!type || !g_game || !services.textures) return;
    g_game->DrawTexture(device, 1, kPortraitX, static_cast<float>(layout.pictureTop), kPortraitSize,
                        kPortraitSize, services.textures->GetTexture(type->sprites_[CharacterType::kPictureSlot]),
                        255, 255, 255, alpha, 0);
}
