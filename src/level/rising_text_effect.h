// An announcement over the street (a shop-class change, a goal met or failed): a large text with a shadow
// that rises and fades, with a zigzag row of stars along it.
#pragma once

#include <string>

#include "level/effect.h"

class RisingTextEffect : public Effect {
public:
    // An empty or null text is finished at once. A text wider than the screen is shrunk to fit it. The
    // stars go to the running level's effects.
    RisingTextEffect(float x, float y, float z, const char* text, float scale, float r, float g, float b);

    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Draw(uint32_t now, IDirect3DDevice8* device) override;

    float GetWidth() const { return width_; }
    float GetScale() const { return scale_; }

private:
    void AddStars();

    float width_ = 0.0f;
    float height_ = 0.0f;
    float scale_ = 1.0f;
    float verticalSpeed_ = 0.0f;
    std::string text_;
};
