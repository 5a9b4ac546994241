// Which key a frame operation works on: a key index, or a time t in 0..1 that every track maps to one of its
// keys. The render variants add the blend factor.
#pragma once

#include <cstdint>

class SceneDevice;

struct FrameKey {
    bool atTime = false;
    int index = 0;
    float t = 0.0f;

    static FrameKey Index(int index) { return FrameKey{false, index, 0.0f}; }
    static FrameKey Time(float t) { return FrameKey{true, 0, t}; }
};

// Everything a render pass hands down the tree besides the parent matrix.
struct FrameRenderPass {
    FrameKey key;
    bool blended = false;
    float blend = 1.0f;
    uint32_t context = 0;
    SceneDevice* device = nullptr;
    int pass = 0;
    int twoSided = 0;
};

// The two values an update pass hands down the tree untouched.
struct FrameUpdateContext {
    uint32_t a = 0;
    uint32_t b = 0;
};
