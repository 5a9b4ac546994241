// The money, points and score text of a money change: up to three numbers side by side, each behind its
// spinning icon (the negative icon for a loss), rising and fading out.
#pragma once

#include <string>

#include "level/effect.h"

class MultiLineTextEffect : public Effect {
public:
    static constexpr int32_t kLines = 3;

    // A null or empty line is left out; with no line at all the effect is finished at once. The row is
    // kept on the screen.
    MultiLineTextEffect(float x, float y, float z, const char* line1, const char* line2, const char* line3,
                        bool negative1, bool negative2, bool negative3, float scale);

    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Draw(uint32_t now, IDirect3DDevice8* device) override;

    void SetLineColour(int32_t line, float r, float g, float b);
    void SetVerticalSpeed(float speed) { verticalSpeed_ = speed; }
    const std::string& GetLine(int32_t line) const { return texts_[line]; }
    float GetScale() const { return scale_; }
    float GetTotalWidth() const { return totalWidth_; }

private:
    int32_t iconIndex_[kLines] = {0, 0, 0};  // 0, or 3 for the negative icon
    float iconPhase_[kLines] = {};
    float iconDrop_[kLines] = {};
    float totalWidth_ = 0.0f;
    TextColour lineColours_[kLines];  // line 1 keeps the base colour in step with it
    float scale_ = 1.0f;
    float verticalSpeed_ = 0.0f;
    std::string texts_[kLines];
};
