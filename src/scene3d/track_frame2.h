// A track frame with a second extra key track.
#pragma once

#include "scene3d/track_frame.h"

class TrackFrame2 : public TrackFrame {
public:
    explicit TrackFrame2(const char* name);
    ~TrackFrame2() override;

    int Clear() override;
    int GetKeyCount() const override;

    FrameTrackB& TrackB() { return trackB_; }
    const FrameTrackB& TrackB() const { return trackB_; }

private:
    FrameTrackB trackB_;
};
