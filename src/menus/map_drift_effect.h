// A cloud drifting from left to right across the campaign map. It fades out while it passes near the
// map's pawn and fades in and out with the map screen; the map keeps its clouds in a list of its own and
// hands each one the screen's opacity and the pawn's place before every update.
#pragma once

#include <cstdint>

#include "level/effect.h"

class MapDriftEffect : public Effect {
public:
    // Just off the left edge at a random height, with a random picture, size, opacity and speed.
    MapDriftEffect(float panelAlpha, const D3DXVECTOR3& anchor);

    // Moves by its velocity; finished once it has left the screen on the right. Returns 0.
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    // The picture fitted into a square of side 2 x size, at the opacity below. E_FAIL once finished or
    // without a device.
    int32_t Draw(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) { return Draw(now, device); }

    // The cloud's own opacity x the screen's x the fade near the anchor.
    float DrawAlpha() const;
    // 0 within 150 pixels of the anchor, rising to 1 at 250 pixels.
    static float ClearanceFade(float distance);

    void SetPanelAlpha(float alpha) { panelAlpha_ = alpha; }
    void SetAnchor(const D3DXVECTOR3& anchor) { anchor_ = anchor; }
    float GetBaseAlpha() const { return baseAlpha_; }
    int32_t GetTexture() const { return texture_; }

private:
    float baseAlpha_ = 1.0f;
    D3DXVECTOR3 anchor_{0.0f, 0.0f, 0.0f};
    float panelAlpha_ = 0.0f;
    int32_t texture_ = -1;  // a plain texture, not an animation
};
