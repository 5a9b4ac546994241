// A short-lived visual effect (rising texts and sparkles over the street, a salute on a screen), owned by
// the list that holds it (the level's, or a screen's): the owner updates and draws its effects each frame
// and deletes those that report themselves finished.
//
// The base is itself a sprite effect: a star, spark or firework whose creator sets its sprite, blend, life
// and colour. It moves by its velocity, grows, spins and fades per frame step (the frame's elapsed
// milliseconds / 40, capped at 1.5 and 0 on its first update), and finishes once its life passes 1.0.
#pragma once

#include <cstdint>

#include "platform/d3dmath.h"

class IDirect3DDevice8;

// A colour of a text effect, each component 0..1.
struct TextColour {
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

class Effect {
public:
    // An effect that does nothing until a subclass or its creator gives it a sprite.
    Effect() = default;
    // A sprite effect at (x, y, z), fitted into a square of half side `size`, at a random angle; with
    // random motion it also drifts, grows and spins at random.
    Effect(float x, float y, float z, float size, bool randomMotion);
    virtual ~Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // One step of the effect at time `now` (milliseconds). Returns 0.
    virtual int32_t Update(uint32_t now, IDirect3DDevice8* device);
    // Queues the effect's picture. 0, or E_FAIL once finished or without a device.
    virtual int32_t Draw(uint32_t now, IDirect3DDevice8* device);

    // A salute's colour, one of four at random: red, green, yellow or blue, each channel it dims at 0.5 plus
    // up to `spread`.
    void TintAsSalute(float spread);

    // The effect's place in its owner's list; the owner sets it before each update.
    int32_t GetListIndex() const { return listIndex_; }
    void SetListIndex(int32_t index) { listIndex_ = index; }
    // Once set, the owner deletes the effect after its update.
    bool IsFinished() const { return finished_; }
    void SetFinished(bool finished) { finished_ = finished; }

    // The fields its creator sets up.
    int32_t advanced_ = 0;  // the last update had a step above 0
    int32_t flicker_ = 0;   // draws at a random animation phase on frames in which it advanced
    float red_ = 1.0f, green_ = 1.0f, blue_ = 1.0f;
    float size_ = 0.0f;
    float sizeFactor_ = 1.0f;
    float growth_ = 0.0f;
    D3DXVECTOR3 position_{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 velocity_{0.0f, 0.0f, 0.0f};
    float angle_ = 0.0f;
    float spin_ = 0.0f;
    uint32_t lastUpdate_ = 0;
    int32_t sprite_ = -1;
    int32_t normalBlend_ = 1;  // 1: drawn with kEffectModeNormal; 0: with kEffectModeAdditive
    float life_ = 0.0f;
    float lifeStep_ = 0.02f;
    float alpha_ = 1.0f;
    float alphaStep_ = 0.0f;

protected:
    // The frame step since the last update (0 on the first), and `now` kept for the next.
    float TakeStep(uint32_t now);
    // The text effects' step: moves down the screen by `verticalSpeed` (up when negative), runs the life
    // down by its step, finishing at 0, and fades over the last `fadeStart` of it.
    void StepTextLife(float step, float verticalSpeed, float fadeStart);

    int32_t listIndex_ = -1;
    bool finished_ = false;
};

// The star sprite of sparkles and bursts.
int32_t StarSprite();
// The additive or normal draw mode of a sprite effect.
constexpr int32_t kEffectModeNormal = 0;
constexpr int32_t kEffectModeAdditive = 3;
// A colour component 0..1 as the drawing shortcuts take it.
int32_t ColourByte(float component);
// A colour packed for the font manager: red in the low byte.
uint32_t PackTextColour(float r, float g, float b);
