/*
 * A group frame with one extra key track. The track is emptied both on Clear, before the frame's
 * own keys are cleared, and on destruction. The key count is the larger of the frame's own count
 * and the track's.
 */
#include "scene3d/track_frame.h"

TrackFrame::TrackFrame(const char* name) : GroupFrame(name) {
    type_ = FrameType::kTrackFrame;
}

TrackFrame::~TrackFrame() {
    trackA_.Clear();
}

int TrackFrame::Clear() {
    trackA_.Clear();
    return Frame::Clear();
}

int TrackFrame::GetKeyCount() const {
    int own = Frame::GetKeyCount(), track = trackA_.GetCount();
    return own > track ? own : track;
}
