/*
 * A TextArea stores lines, a scale, a font and a box, taken either from Fit or as given by
 * SetLines. Layout recomputes every line's top-left corner from the current font metrics on each
 * call, and Draw and DrawGlowing draw from that result. A missing font service reads as zero width
 * and height. StepPulse stands apart: it moves a value back and forth between 0 and 1 for the
 * glow.
 */
#include "menus/text_area.h"

#include "base/services.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "graphics/font_manager.h"

namespace {

constexpr float kSpreadShare = 0.4f;
constexpr int32_t kStateBlock = 0;
constexpr float kShadowOpacity = 0.4f;
constexpr float kShadowOffset = 2.0f;
constexpr int32_t kReservedLines = 10;

float TextWidth(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    // With no font service every width is 0, so each line is placed as if it were empty.
    return fonts ? static_cast<float>(fonts->GetTextWidth(font, text)) : 0.0f;
}

float LineHeight(int32_t font) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextHeight(font, "W")) : 0.0f;
}

}  // namespace

void TextArea::Fit(const char* text, int32_t font, const TextBox& box, float maxScale) {
    font_ = font;
    box_ = box;
    lines_.reserve(kReservedLines);
    // The whole text is fitted, however long: no working buffer cuts it.
    FitText(text ? text : "", &lines_, &scale_, font, box.w, box.h, maxScale);
}

// Nothing is refitted here; the caller's scale is used as it is.
void TextArea::SetLines(std::vector<std::string> lines, float scale, int32_t font, const TextBox& box) {
    lines_ = std::move(lines);
    scale_ = scale;
    font_ = font;
    box_ = box;
}

std::vector<PlacedLine> TextArea::Layout(bool spread) const {
    std::vector<PlacedLine> placed;
    const size_t n = lines_.size();
    if (n == 0) return placed;
    float lh = LineHeight(font_) * scale_;
    float total = static_cast<float>(n) * lh;
    if (spread && n > 1) {
        // Spread example: 4 lines at height 20 in a box 182 high give a total of 80. That leaves
        // 102 free, 40 % of which is 40.8 over 3 gaps, or 13.6 each. The line step becomes 33.6,
        // the total 120.8, and the top 30.6 below the box. Text taller than the box makes the
        // extra negative and squeezes the lines together.
        const float extra = (box_.h - total) * kSpreadShare / static_cast<float>(n - 1);
        lh += extra;
        total += static_cast<float>(n - 1) * extra;
    }
    float y = RoundNearest((box_.h - total) / 2.0f + box_.y);
    for (const std::string& line : lines_) {
        const float x = RoundNearest((box_.w - TextWidth(font_, line.c_str()) * scale_) / 2.0f) + box_.x;
        // Each PlacedLine points into lines_, so the result is only valid while this TextArea and
        // its lines are unchanged.
        placed.push_back({&line, x, y});
        y = RoundNearest(y + lh);
    }
    return placed;
}

void TextArea::Draw(uint32_t colour, float alpha, float dx, float dy, bool spread) const {
    FontManager* fonts = GetServices().fonts;
    if (!fonts) return;
    for (const PlacedLine& line : Layout(spread))
        fonts->DrawTextUnrounded(font_, kStateBlock, line.x + dx, line.y + dy, line.text->c_str(), colour,
                                 alpha, 0, 0, scale_);
}

void TextArea::DrawGlowing(float alpha, float pulse) const {
    // Drawing order matters: the shadow, offset by 2 at 40 % opacity, goes first, then the white
    // text, and the glow last on top.
    Draw(kBlackTextColour, alpha * kShadowOpacity, kShadowOffset, kShadowOffset);
    Draw(kWhiteTextColour, alpha);
    Draw(kGlowTextColour, alpha * pulse);
}

void StepPulse(float* pulse, float* speed, float dt) {
    *pulse += dt * *speed;
    // The value turns only when moving towards the end it crossed, and is clamped there: 0.98 with
    // speed 0.06 and dt 1 reaches 1.04, becomes 1, and the speed becomes -0.06.
    if (*pulse >= 1.0f && *speed > 0.0f) {
        *speed = -*speed;
        *pulse = 1.0f;
    } else if (*pulse <= 0.0f && *speed < 0.0f) {
        *speed = -*speed;
        *pulse = 0.0f;
    }
}
