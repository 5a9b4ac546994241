/*
 * Adds a second track on top of TrackFrame. Clear empties this track before the base clears its
 * own. The key count is the larger of the base's count, itself a maximum, and this track's count.
 */
#include "scene3d/track_frame2.h"

TrackFrame2::TrackFrame2(const char* name) : TrackFrame(name) {
    type_ = FrameType::kTrackFrame2;
}

TrackFrame2::~TrackFrame2() {
    trackB_.Clear();
}

int TrackFrame2::Clear() {
    trackB_.Clear();
    return TrackFrame::Clear();
}

int TrackFrame2::GetKeyCount() const {
    int own = TrackFrame::GetKeyCount(), track = trackB_.GetCount();
    return own > track ? own : track;
}
