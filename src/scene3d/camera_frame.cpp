/*
 * Turns the frame's world matrix into a camera key on each update pass, then updates the children.
 */
#include "scene3d/camera_frame.h"

#include "render/camera.h"
#include "base/services.h"
#include "scene3d/scene_defaults.h"

CameraFrame::CameraFrame(const char* name) : GroupFrame(name) {
    type_ = FrameType::kCameraFrame;
}

HRESULT CameraFrame::UpdatePass(const FrameKey& key, const FrameUpdateContext& context,
                                const D3DXMATRIX* parent) {
    ComputeWorld(key, parent);
    // The copy keeps the children's parent matrix fixed while they update.
    const D3DXMATRIX world = world_;
    CameraKey cameraKey;
    cameraKey.id = GetId();
    cameraKey.at = TransformPoint(D3DXVECTOR3(0, 0, -1), world);
    cameraKey.eye = TransformPoint(D3DXVECTOR3(0, 0, 0), world);
    // Up is a direction: the transformed +Y point minus the eye, so the frame's translation
    // cancels out.
    cameraKey.up = TransformPoint(D3DXVECTOR3(0, 1, 0), world) - cameraKey.eye;
    // Without a camera service the key is dropped, but the children still update.
    if (Camera* camera = GetServices().camera) camera->SetKey(cameraKey);
    // The children take this frame's world matrix as their parent.
    Children().UpdatePass(key, context, &world);
    return 0;
}
