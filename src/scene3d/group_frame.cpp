/*
 * Makes a frame that draws nothing itself and hands each device call and render pass to its
 * children, passing them its own world matrix as their parent.
 */
#include "scene3d/group_frame.h"

GroupFrame::GroupFrame(const char* name) : Frame(name) {
    type_ = FrameType::kGroupFrame;
}

HRESULT GroupFrame::InitDeviceObjects() {
    return Children().InitDeviceObjects();
}
HRESULT GroupFrame::InvalidateDeviceObjects() {
    return Children().InvalidateDeviceObjects();
}
HRESULT GroupFrame::RestoreDeviceObjects() {
    return Children().RestoreDeviceObjects();
}

HRESULT GroupFrame::RenderPass(const FrameRenderPass& pass, const D3DXMATRIX* parent) {
    // A null device fails the pass before the world matrix is updated, so no child is visited.
    if (!pass.device) return E_FAIL;
    ComputeWorld(pass.key, parent);
    const D3DXMATRIX world = world_;
    return Children().RenderPass(pass, &world);
}
