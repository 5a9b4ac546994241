#include "game/formatting.h"

#include <cmath>

#include "base/services.h"
#include "game/data_math.h"
#include "game/level_lists.h"
#include "game/object_category.h"
#include "graphics/font_manager.h"

const D3DXVECTOR3 kCustomerAnchorOffsets1[4] = {{2, 15, 0}, {3, 18, 0}, {-3, 18, 0}, {-2, 15, 0}};
const D3DXVECTOR3 kCustomerAnchorOffsets2[4] = {{2, 14, 0}, {3, 17, 0}, {-3, 17, 0}, {-2, 14, 0}};
const D3DXVECTOR3 kScorePoint = {760, 332, 0};
const float kCoinArcAngle = 1.5707964f;
const D3DXVECTOR3 kBuildMenuAnchor = {121, 450, 0};
const D3DXVECTOR3 kHudButtonPositions[2] = {{96, 514, 0}, {596, 514, 0}};
const OutlinePoint kOutlinePoints[30] = {
    {33, 19}, {30, 18}, {27, 18}, {25, 17}, {21, 15}, {17, 14}, {13, 12}, {10, 11}, {7, 10},  {7, 8},
    {7, 7},   {6, 7},   {7, 6},   {8, 6},   {10, 6},  {13, 6},  {23, 47}, {25, 46}, {26, 44}, {27, 42},
    {27, 39}, {26, 37}, {25, 33}, {35, 16}, {37, 16}, {38, 17}, {37, 18}, {38, 18}, {37, 19}, {36, 19},
};

std::string FormatNumber(const char* digits) {
    if (!digits) return "";
    std::string text = digits;
    if (g_numberFormat == kNumberFormatPlain) return text;
    std::string sign;
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const char separator = g_numberFormat == kNumberFormatPoints   ? '.'
                           : g_numberFormat == kNumberFormatCommas ? ','
                                                                   : ' ';
    const size_t n = text.size();
    std::string out;
    out.reserve(n + n / 3 + 1);
    size_t copied = 0;
    for (size_t i = n; i-- > 0;) {
        out.push_back(text[i]);
        ++copied;
        if (copied % 3 == 0 && n > 3 && i > 0) out.push_back(separator);
    }
    return sign + std::string(out.rbegin(), out.rend());
}

namespace {

// The words of a text, each but the last with the space that followed it; runs of spaces count as one.
std::vector<std::string> SplitWords(const char* text) {
    std::vector<std::string> words;
    std::string current;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ') {
            if (!current.empty()) words.push_back(current + ' ');
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    if (!current.empty()) words.push_back(current);
    return words;
}

// Fills `n` lines from the words: each line but the last takes words while they fit in `target` (at
// scale `s`), and one more when at least half of it fits; the last line takes the rest.
template <class Width>
void BreakIntoLines(const std::vector<std::string>& words, int32_t n, float target, float s, Width width,
                    std::vector<std::string>* lines) {
    size_t next = 0;
    for (int32_t line = 1; line <= n; ++line) {
        std::string built;
        if (line == n) {
            for (; next < words.size(); ++next) built += words[next];
        } else {
            float running = 0.0f;
            while (next < words.size()) {
                float w = width(words[next]) * s;
                if (running + w <= target) {
                    running += w;
                    built += words[next++];
                    continue;
                }
                if (w * 0.5f < target - running) built += words[next++];
                break;
            }
        }
        if (!built.empty()) lines->push_back(built);
    }
}

}  // namespace

int32_t FitText(const char* text, std::vector<std::string>* lines, float* scale, int32_t font, float boxWidth,
                float boxHeight, float maxScale) {
    if (!text || !lines || !scale) return 0;
    lines->clear();
    *scale = maxScale;
    if (!*text || !(boxWidth > 0.00001f) || !(boxHeight > 0.00001f)) return 0;

    const std::vector<std::string> words = SplitWords(text);
    if (words.empty()) return 0;

    // Text measures of the font; 0 with no font manager or a font that does not exist.
    const FontManager* fonts = GetServices().fonts;
    auto width = [&](const std::string& s) {
        return fonts ? static_cast<float>(fonts->GetTextWidth(font, s.c_str())) : 0.0f;
    };
    const float W = width(text);
    const float H = fonts ? static_cast<float>(fonts->GetTextHeight(font, text)) : 0.0f;
    if (!(W > 0.0f) || !(H > 0.0f)) {
        // Nothing to measure with: the whole text on one line at the largest scale.
        std::string line;
        for (const std::string& w : words) line += w;
        lines->push_back(line);
        return 0;
    }

    // As many lines as make the text's shape nearest the box's, and the scale at which they fit it.
    int32_t n = data_math::RoundToInt(std::sqrt(W * boxHeight / (H * boxWidth)));
    if (n > static_cast<int32_t>(words.size())) n = static_cast<int32_t>(words.size());
    if (n < 1) n = 1;
    float s = boxHeight / (static_cast<float>(n) * H);
    float byWidth = static_cast<float>(n) * boxWidth / W;
    if (byWidth < s) s = byWidth;
    if (maxScale < s) s = maxScale;
    float perLine = W / static_cast<float>(n);
    float target = (perLine < W ? perLine : W) * s;

    BreakIntoLines(words, n, target, s, width, lines);

    // A line that came out wider than the box shrinks the scale.
    for (const std::string& line : *lines) {
        float w = width(line) * s;
        if (w > boxWidth) s = s * boxWidth / w;
    }
    *scale = s;
    return 0;
}

// A customer who wants one of these uses a device of it on its own tile: the decor, no wish at all, and any
// number outside the categories.
int32_t IsCellUseCategory(int32_t category) {
    const WishGroup group = GroupOfWish(category);
    return group == WishGroup::kNone || group == WishGroup::kDecor || group == WishGroup::kLeaving ? 1 : 0;
}

// The goods, the fitting rooms and the cash desk: the objects a purchase passes through.
int32_t IsFootprintCategory(int32_t category) {
    const WishGroup group = GroupOfWish(category);
    if (group == WishGroup::kFitting || group == WishGroup::kCheckout) return 1;
    return IsUnlockTriggerCategory(category);
}

// The goods, whether tried on or taken straight into the bag.
int32_t IsUnlockTriggerCategory(int32_t category) {
    const WishGroup group = GroupOfWish(category);
    return group == WishGroup::kTryOn || group == WishGroup::kDirect ? 1 : 0;
}

int32_t RateValue(float value, int32_t row) {
    static constexpr float kLow[5] = {0.02f, 0.035f, 0.045f, 0.055f, 0.06f};
    static constexpr float kMid[5] = {0.08f, 0.14f, 0.18f, 0.22f, 0.24f};
    static constexpr float kHigh[5] = {0.1f, 0.175f, 0.225f, 0.275f, 0.3f};
    static constexpr const float* kRows[6] = {kLow, kLow, kMid, kHigh, kHigh, kHigh};
    if (row < 0 || row >= 6) return 0;
    int32_t reached = 0;
    while (reached < 5 && value >= kRows[row][reached]) ++reached;
    return reached * 20;
}
