// A group node carrying one extra key track (read from the model file and counted as keys, otherwise inert).
#pragma once

#include "scene3d/frame_track.h"
#include "scene3d/group_frame.h"

class TrackFrame : public GroupFrame {
public:
    explicit TrackFrame(const char* name);
    ~TrackFrame() override;

    int Clear() override;
    int GetKeyCount() const override;

    FrameTrackA& TrackA() { return trackA_; }
    const FrameTrackA& TrackA() const { return trackA_; }

private:
    FrameTrackA trackA_;
};
