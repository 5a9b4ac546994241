// A tooltip queued during a frame and drawn on top of it.
//
// Only what the level's object and its street need so far; the rest of the tooltip arrives with its own work.
#pragma once

class TooltipRequest {
public:
    TooltipRequest() = default;
    virtual ~TooltipRequest() = default;
    TooltipRequest(const TooltipRequest&) = delete;
    TooltipRequest& operator=(const TooltipRequest&) = delete;
};
