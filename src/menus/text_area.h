// A block of text laid into a fixed box of the screen: its lines and the scale they are drawn at, filled
// once by FitText, and the placing of each line (centred in the box, the block centred vertically with
// part of the free height spread between the lines). The intro and the campaign-won screens use them,
// with a pulse that makes a bottom line glow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IDirect3DDevice8;

struct TextBox {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// A line as drawn: its text and its top-left corner.
struct PlacedLine {
    const std::string* text = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};

// 0x00BBGGRR from red, green and blue.
constexpr uint32_t RgbText(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}
// The body text of the story screens: red 0, green 45, blue 100.
constexpr uint32_t kStoryTextColour = RgbText(0, 45, 100);
constexpr uint32_t kWhiteTextColour = RgbText(255, 255, 255);
constexpr uint32_t kBlackTextColour = 0;
// Font 3 asked for in pure red draws the white glow face.
constexpr uint32_t kGlowTextColour = RgbText(255, 0, 0);

class TextArea {
public:
    // Breaks the whole text (null counts as empty) into lines fitting the box at most at maxScale.
    void Fit(const char* text, int32_t font, const TextBox& box, float maxScale);
    // Takes lines as they are, at a scale, for a box.
    void SetLines(std::vector<std::string> lines, float scale, int32_t font, const TextBox& box);

    // Each line centred in the box. Spread: 40 % of the free height goes between the lines and the rest
    // above and below; packed: the lines stand one line height apart, the block centred.
    std::vector<PlacedLine> Layout(bool spread = true) const;
    // Every line in one colour at an opacity, moved by (dx, dy); render-state block 0, unrounded.
    void Draw(uint32_t colour, float alpha, float dx = 0.0f, float dy = 0.0f, bool spread = true) const;
    // A shadow, the white text and the glow at pulse over it, all at an opacity.
    void DrawGlowing(float alpha, float pulse) const;

    const std::vector<std::string>& Lines() const { return lines_; }
    float Scale() const { return scale_; }

private:
    std::vector<std::string> lines_;
    float scale_ = 1.0f;
    int32_t font_ = 0;
    TextBox box_;
};

// The pulse of a glowing line: moves by dt x speed and turns at 1 and at 0, clamped to the end it crosses.
void StepPulse(float* pulse, float* speed, float dt);
