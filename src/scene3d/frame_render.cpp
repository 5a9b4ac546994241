// A frame's render and update passes.
#include "scene3d/frame.h"
#include "scene3d/material_manager.h"
#include "base/services.h"
#include "scene3d/scene_device.h"

namespace {

// Exactly one of the first two diagonal entries negative: the key matrix mirrors the frame.
bool IsMirrored(const D3DXMATRIX& m) {
    // Only two entries are checked: _11 = -1 with _22 = 1 counts as mirrored, while both -1 does
    // not.
    return (m._11 < 0.0f) != (m._22 < 0.0f);
}

}  // namespace

// The untimed render is the at-time render with t = 0.
HRESULT Frame::RenderBlended(uint32_t context, SceneDevice* device, const D3DXMATRIX* parent, float blend,
                             int pass, int twoSided) {
    return RenderAtTimeBlended(0.0f, context, device, parent, blend, pass, twoSided);
}

HRESULT Frame::Render(uint32_t context, SceneDevice* device, const D3DXMATRIX* parent, int pass,
                      int twoSided) {
    return RenderAtTime(0.0f, context, device, parent, pass, twoSided);
}

HRESULT Frame::RenderAtTimeBlended(float t, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                                   float blend, int pass, int twoSided) {
    // The arguments are packed into one pass; the unblended variants carry a blend of 1.
    return RenderPass(FrameRenderPass{FrameKey::Time(t), true, blend, context, device, pass, twoSided},
                      parent);
}

HRESULT Frame::RenderKeyBlended(int key, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                                float blend, int pass, int twoSided) {
    return RenderPass(FrameRenderPass{FrameKey::Index(key), true, blend, context, device, pass, twoSided},
                      parent);
}

HRESULT Frame::RenderAtTime(float t, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                            int pass, int twoSided) {
    return RenderPass(FrameRenderPass{FrameKey::Time(t), false, 1.0f, context, device, pass, twoSided},
                      parent);
}

HRESULT Frame::RenderKey(int key, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent, int pass,
                         int twoSided) {
    return RenderPass(FrameRenderPass{FrameKey::Index(key), false, 1.0f, context, device, pass, twoSided},
                      parent);
}

// Stores local times parent in world_, with identity for a null parent, and returns the local key
// matrix for the caller's mirror test.
const D3DXMATRIX* Frame::ComputeWorld(const FrameKey& key, const D3DXMATRIX* parent) {
    const D3DXMATRIX* local = KeyMatrix(key);
    D3DXMatrixMultiply(&world_, local, parent ? parent : &SceneIdentityMatrix());
    return local;
}

HRESULT Frame::RenderPass(const FrameRenderPass& pass, const D3DXMATRIX* parent) {
    // Without a device nothing is drawn and world_ is not updated.
    if (!pass.device) return E_FAIL;
    const D3DXMATRIX local = *ComputeWorld(pass.key, parent);
    SceneDevice* device = pass.device;
    // A one-sided pass with no mirroring needs no change to the cull state.
    if (!pass.twoSided && !IsMirrored(local)) return RenderOwnAndChildren(pass);
    DWORD saved = 0;
    device->GetRenderState(D3DRS_CULLMODE, &saved);
    DWORD cull = saved;
    // Two-sided passes disable culling; a mirror reverses the winding, while a saved cull mode of
    // none stays none.
    if (pass.twoSided) {
        cull = D3DCULL_NONE;
    } else if (saved == D3DCULL_CW) {
        cull = D3DCULL_CCW;
    } else if (saved == D3DCULL_CCW) {
        cull = D3DCULL_CW;
    }
    device->SetRenderState(D3DRS_CULLMODE, cull);
    HRESULT result = RenderOwnAndChildren(pass);
    // The mode is restored only after the children render, so the subtree inherits it, and a
    // mirrored child under a mirrored parent flips it back.
    device->SetRenderState(D3DRS_CULLMODE, saved);
    return result;
}

HRESULT Frame::RenderOwnAndChildren(const FrameRenderPass& pass) {
    // Own meshes are drawn only when the frame's pass flag equals the pass number, but the
    // children are visited in every pass.
    if (GetPassFlag() == pass.pass) DrawOwn(pass);
    const D3DXMATRIX world = world_;
    return Children().RenderPass(pass, &world);
}

void Frame::DrawOwn(const FrameRenderPass& pass) {
    const MaterialManager* materials = GetServices().materials;
    const FrameKey& key = pass.key;
    if (!materials) {
        // Without a material manager, ApplyNone is called before drawing.
        MaterialManager::ApplyNone(pass.device);
    } else if (pass.blended) {
        key.atTime ? materials->ApplyBlended(GetMaterial(), key.t, pass.device, pass.blend)
                   : materials->ApplyKeyBlended(GetMaterial(), key.index, pass.device, pass.blend);
    } else {
        key.atTime ? materials->Apply(GetMaterial(), key.t, pass.device)
                   : materials->ApplyKey(GetMaterial(), key.index, pass.device);
    }
    // The world transform is set after the material is applied so that this frame's meshes draw
    // with this frame's world.
    pass.device->SetTransform(D3DTS_WORLD, &world_);
    key.atTime ? Meshes().DrawAtTime(key.t, pass.context, pass.device)
               : Meshes().DrawKey(key.index, pass.context, pass.device);
}

HRESULT Frame::Update(uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent) {
    return UpdateAtTime(0.0f, contextA, contextB, parent);
}

HRESULT Frame::UpdateAtTime(float t, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent) {
    return UpdatePass(FrameKey::Time(t), FrameUpdateContext{contextA, contextB}, parent);
}

HRESULT Frame::UpdateKey(int key, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent) {
    return UpdatePass(FrameKey::Index(key), FrameUpdateContext{contextA, contextB}, parent);
}

HRESULT Frame::UpdatePass(const FrameKey& key, const FrameUpdateContext& context, const D3DXMATRIX* parent) {
    // An update pass only recomputes the world matrices down the tree; nothing is drawn, the
    // context values pass through unchanged, and the result is always 0.
    ComputeWorld(key, parent);
    const D3DXMATRIX world = world_;
    Children().UpdatePass(key, context, &world);
    return 0;
}
