/*
 * Keeps a list of state-block handles that only grows, so an index names a block for good. Create
 * and End append one entry each, with handle 0 on failure, and Delete zeroes its entry in place.
 * Every method except End first ends any open recording, so a Begin left open is closed and
 * appended by the next call. The sprite helpers then set the shared states and record the four
 * configurations on top of this list.
 */
#include "render/state_block_manager.h"

#include "platform/gfx/d3d_device.h"
#include "render/render_hooks.h"

void StateBlockManager::EndOpenRecording() {
    // End appends the recorded block, so the index Begin returned becomes valid.
    if (recordingIndex_ >= 0) End();
}

int StateBlockManager::Create(int kind) {
    EndOpenRecording();
    IDirect3DDevice8* device = RenderDevice();
    if (!device) return -1;
    // Kind 1 selects pixel states, 2 vertex states, and any other value all states.
    D3DSTATEBLOCKTYPE type = kind == 1 ? D3DSBT_PIXELSTATE : kind == 2 ? D3DSBT_VERTEXSTATE : D3DSBT_ALL;
    DWORD handle = 0;
    HRESULT hr = device->CreateStateBlock(type, &handle);
    // A failed creation still appends 0 to keep later indices in place, and reports -1.
    handles_.push_back(SUCCEEDED(hr) ? handle : 0);
    return SUCCEEDED(hr) ? Count() - 1 : -1;
}

int StateBlockManager::Begin() {
    EndOpenRecording();
    IDirect3DDevice8* device = RenderDevice();
    if (!device || FAILED(device->BeginStateBlock())) return -1;
    // Begin returns the index End will fill; with 4 blocks it returns 4. Every other method ends
    // the recording first, so nothing can append in between.
    recordingIndex_ = Count();
    return recordingIndex_;
}

int StateBlockManager::End() {
    if (recordingIndex_ < 0) return -1;
    // Cleared before the device check, so even without a device the recording counts as ended.
    recordingIndex_ = -1;
    IDirect3DDevice8* device = RenderDevice();
    if (!device) return -1;
    DWORD passes = 0;
    device->ValidateDevice(&passes);
    DWORD handle = 0;
    HRESULT hr = device->EndStateBlock(&handle);
    handles_.push_back(SUCCEEDED(hr) ? handle : 0);
    return SUCCEEDED(hr) ? Count() - 1 : -1;
}

HRESULT StateBlockManager::Apply(int index) {
    EndOpenRecording();
    IDirect3DDevice8* device = RenderDevice();
    if (!device || !Valid(index)) return E_FAIL;
    return device->ApplyStateBlock(handles_[index]);
}

HRESULT StateBlockManager::Capture(int index) {
    EndOpenRecording();
    IDirect3DDevice8* device = RenderDevice();
    if (!device || !Valid(index)) return E_FAIL;
    return device->CaptureStateBlock(handles_[index]);
}

HRESULT StateBlockManager::Delete(int index) {
    EndOpenRecording();
    // In a frame where the device was lost, the handle is not passed to the device and success is
    // reported; DeleteAll still clears the list afterwards.
    if (RenderDeviceLostThisFrame()) return S_OK;
    IDirect3DDevice8* device = RenderDevice();
    if (!device || !Valid(index)) return E_FAIL;
    HRESULT hr = device->DeleteStateBlock(handles_[index]);
    // The zeroed entry fails Valid, so later Apply, Capture or Delete on it return E_FAIL.
    handles_[index] = 0;
    return hr;
}

HRESULT StateBlockManager::DeleteAll() {
    // After deleting each block the list is emptied, so the next Create starts again at index 0.
    for (int i = 0; i < Count(); ++i) Delete(i);
    handles_.clear();
    return S_OK;
}

HRESULT StateBlockManager::Refresh() {
    EndOpenRecording();
    return S_OK;
}

HRESULT StateBlockManager::Release() {
    EndOpenRecording();
    return DeleteAll();
}

void SetDefaultSpriteStates(IDirect3DDevice8* device, DWORD ambient) {
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_AMBIENT, ambient);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Both stages get linear filtering, clamped addressing and modulated alpha; only stage 1 also
    // reads texture coordinate set 1.
    for (DWORD stage = 0; stage < 2; ++stage) {
        if (stage == 1) device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
        device->SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        device->SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        device->SetTextureStageState(stage, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
        device->SetTextureStageState(stage, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetTextureStageState(stage, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
        device->SetTextureStageState(stage, D3DTSS_BORDERCOLOR, 0);
        device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    }
    // Each stage combines the current result as argument 1 with its texture as argument 2.
    for (DWORD stage = 0; stage < 2; ++stage) {
        device->SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_CURRENT);
        device->SetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
        device->SetTextureStageState(stage, D3DTSS_COLORARG2, D3DTA_TEXTURE);
        device->SetTextureStageState(stage, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    }
}

// Each Create(0) captures the whole current device state as a new block, and the Apply between
// them returns the device to block 0, so each later block differs from block 0 only by its own
// changes. Indices 0 to 3 match the constants only when the list starts empty.
void RecordSpriteStateBlocks(StateBlockManager* manager, IDirect3DDevice8* device, DWORD textureCaps) {
    manager->Create(0);
    manager->Apply(kStateBlockDefault);
    // A square-only device skips point filtering, so block 1 is captured equal to block 0.
    if (!(textureCaps & D3DPTEXTURECAPS_SQUAREONLY)) {
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
        device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
        device->SetTextureStageState(1, D3DTSS_MINFILTER, D3DTEXF_POINT);
        device->SetTextureStageState(1, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    }
    manager->Create(0);
    manager->Apply(kStateBlockDefault);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    manager->Create(0);
    manager->Apply(kStateBlockDefault);
    // Alpha blending stays on from block 0, now adding source times alpha onto the target.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    manager->Create(0);
}
