// A small sprite particle that a customer emits over its head: a heart that rises and fades (kind 0) or a
// thunder cloud that plays once in place (kind 1). The customer owns, updates, draws and deletes it.
#pragma once

#include <cstdint>

#include "platform/d3dmath.h"

class IDirect3DDevice8;

class EffectParticle {
public:
    enum Kind : int32_t { kHeart = 0, kThunder = 1 };

    // Random values are drawn in field order; `width` and `height` scale the spread around the point.
    EffectParticle(int32_t kind, float width, float height);
    virtual ~EffectParticle() = default;
    EffectParticle(const EffectParticle&) = delete;
    EffectParticle& operator=(const EffectParticle&) = delete;

    // One tick of dt frame steps. Returns 0.
    virtual int32_t Update(float dt);
    // Draws the particle at (x, y) + offset with the owner's opacity and, when asked, a glow copy (the strong
    // glow wins). Returns 0.
    virtual int32_t Render(float x, float y, float z, float opacity, int32_t glow, float glowFactor,
                           int32_t strongGlow, float strongGlowFactor, int32_t ignored,
                           IDirect3DDevice8* device);

    int32_t kind_ = kHeart;
    D3DXVECTOR3 offset_{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 velocity_{0.0f, 0.0f, 0.0f};
    float baseAlpha_ = 1.0f;
    float alpha_ = 0.0f;
    float phase_ = 0.0f;
    float phaseSpeed_ = 0.0f;
    float lifetime_ = 1.0f;
    float age_ = 0.0f;
    float size_ = 0.0f;
    int32_t finished_ = 0;
};
