// A group node whose update pass drives the camera: its world matrix becomes a camera key with the frame's
// id, looking along the frame's local -Z axis with its local +Y axis up.
#pragma once

#include "scene3d/group_frame.h"

class CameraFrame : public GroupFrame {
public:
    explicit CameraFrame(const char* name);

    HRESULT UpdatePass(const FrameKey& key, const FrameUpdateContext& context,
                       const D3DXMATRIX* parent) override;
};
