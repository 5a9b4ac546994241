// A warning or refusal at the cursor: a text in a red-bordered box that rises and fades, optionally with a
// blinking glow.
#pragma once

#include <string>

#include "level/effect.h"

class FadingTextEffect : public Effect {
public:
    // An empty or null text is finished at once. The box is kept on the screen.
    FadingTextEffect(float x, float y, float z, const char* text, float scale);

    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Draw(uint32_t now, IDirect3DDevice8* device) override;

    void SetVerticalSpeed(float speed) { verticalSpeed_ = speed; }
    void SetBlink(bool blink, float r, float g, float b);
    const std::string& GetText() const { return text_; }
    float GetHalfWidth() const { return halfWidth_; }
    float GetBlinkLevel() const { return blinkLevel_; }

private:
    float halfWidth_ = 0.0f;
    float height_ = 0.0f;
    TextColour blinkColour_;
    float blinkLevel_ = 0.0f;
    float blinkSpeed_ = 0.06f;
    int32_t blink_ = 0;
    float scale_ = 1.0f;
    float verticalSpeed_ = 0.0f;
    std::string text_;
};
