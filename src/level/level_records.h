// The small records the level keeps by value or owns: per-category statistics and demand, shop-class bands,
// HUD buttons and the spotlight circles of a frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/object_category.h"

// Number of object categories (0..37); the level keeps several per-category tables of this size.
constexpr int32_t kCategoryCount = kObjectCategoryCount;

struct CategoryStat {
    float value = 0.0f;  // accumulated demand of the category today
    int32_t count = 1;   // band number: floor(value / saturation step) + 1
    int32_t active = 0;
};

struct CategoryDemand {
    int32_t category = -1;
    int32_t checkoutCategory = -1;  // -1 also when it would be the cash desk
    float weight = 1.0f;
};

struct ShopClassThreshold {
    float threshold = 0.0f;  // shown shop points at which the band begins
    float speedFactor = 1.0f;
    float spendFactor = 1.0f;
};

struct SpotlightCircle {
    float x = 0.0f, y = 0.0f, radius = 0.0f, unused = 0.0f;
};

// One of the level's nine buttons. The texture drawn: normal; hover when hovered; pressed when pressed;
// disabled when not enabled (the last rule that applies wins).
struct HudButton {
    HudButton() { tooltipLines.reserve(10); }
    // Stores copies of the lines.
    void SetTooltipLines(const std::vector<std::string>& lines) { tooltipLines = lines; }
    int32_t ChooseTexture() const {
        int32_t texture = normalTexture;
        if (hovered) texture = hoverTexture;
        if (pressed) texture = pressedTexture;
        if (!enabled) texture = disabledTexture;
        return texture;
    }

    int32_t hinted = 0;
    float glowAlpha = 0.0f;
    float glowStep = 0.1f;
    int32_t shown = 1;
    int32_t enabled = 0;
    int32_t hovered = 0;
    int32_t pressed = 0;
    int32_t normalTexture = -1;
    int32_t hoverTexture = -1;
    int32_t pressedTexture = -1;
    int32_t disabledTexture = -1;
    float width = 0.0f, height = 0.0f;
    float x = 0.0f, y = 0.0f;
    int32_t tooltipWanted = 0;
    float tooltipDelay = 0.0f;
    float tooltipX = 0.0f, tooltipY = 0.0f, tooltipZ = 0.0f;
    float tooltipTimer = 0.0f;
    float tooltipAlpha = 0.0f;
    std::vector<std::string> tooltipLines;
};
