// A tooltip queued during a tick or a frame and drawn on top of the frame: its text lines (not owned; the
// caller's list lives until the frame is drawn), the point it refers to, its style and its layer. Requests
// below layer 100 lie under the placement-blocked box, the others above it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where the box stands relative to its point.
enum TooltipPlacement : int32_t {
    kTooltipAbove = 0,
    kTooltipBelow = 1,
    kTooltipLeft = 2,
};

// Requests of this layer and above are drawn over the placement-blocked box.
constexpr int32_t kTooltipUpperLayer = 100;

class TooltipRequest {
public:
    TooltipRequest() { lineColours.reserve(5); }
    virtual ~TooltipRequest() = default;
    TooltipRequest(const TooltipRequest&) = delete;
    TooltipRequest& operator=(const TooltipRequest&) = delete;

    std::vector<uint32_t> lineColours;  // 0x00BBGGRR per line; lines beyond the list are white
    int32_t placement = kTooltipAbove;
    float red = 1.0f, green = 1.0f, blue = 1.0f;  // carried along; the box does not use them
    const std::vector<std::string>* lines = nullptr;
    int32_t font = 0;
    int32_t x = 0, y = 0;
    float alpha = 1.0f;
    float bodyScale = 1.0f;
    float titleScale = 1.0f;
    int32_t layer = -1;
};
