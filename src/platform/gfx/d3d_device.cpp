/*
 * Implements the software device's calls other than drawing: reference counting, cooperative level
 * and reset, scenes, clears, presentation, resource creation, and state get/set with state blocks.
 * Frames go to pixels_, which points at backBuffer_ or at memory lent by the window. BeginScene
 * takes a loan, and EndLoan goes back to the device's own memory, copying the frame when it is
 * kept. Set calls write through Target(), so while a block is recorded they change that block and
 * mark its mask, while Get calls always read state_. Reset drops the loan, the buffer, every block
 * and any recording.
 */
#include "platform/gfx/d3d_device.h"

#include <algorithm>

IDirect3DDevice8::IDirect3DDevice8(const D3DCAPS8& caps, DWORD behaviour, const D3DPRESENT_PARAMETERS& params)
    : caps_(caps), behaviour_(behaviour), params_(params) {
    width_ = static_cast<int>(params.BackBufferWidth);
    height_ = static_cast<int>(params.BackBufferHeight);
    backBuffer_.resize(static_cast<size_t>(width_) * height_);  // zero from the allocator
    // pixels_ must be re-pointed after every resize of backBuffer_, since its data may move.
    pixels_ = backBuffer_.data();
    // The default state is given the back-buffer size.
    DeviceState::SetDefaults(&state_, params.BackBufferWidth, params.BackBufferHeight);
}

IDirect3DDevice8::~IDirect3DDevice8() {
    // The lender is only told that the memory is given back; the frame is not copied, since the
    // device is going.
    if (lent_ && lender_.giveBack) lender_.giveBack();
}

void IDirect3DDevice8::SetFrameLender(GfxFrameLender lender) {
    // Changing lender while lent gives the old memory back and copies the frame into backBuffer_,
    // so nothing drawn is lost. The new lender is used only from the next BeginScene.
    if (lent_) {
        if (lender_.giveBack) lender_.giveBack();
        EndLoan(true);
    }
    lender_ = std::move(lender);
}

void IDirect3DDevice8::BorrowFrameMemory() {
    // No second loan, no loan without a lend hook, and none while the device is lost or awaiting
    // reset.
    if (lent_ || !lender_.lend || coop_ != S_OK) return;
    // The revoke callback copies the frame back to backBuffer_ and returns pixels_, which by then
    // is backBuffer_. It captures this, so it refers to this device only.
    uint32_t* memory = lender_.lend(width_, height_, [this]() -> const uint32_t* {
        EndLoan(true);
        return pixels_;
    });
    // Null means the window has no memory now; this scene is drawn in backBuffer_.
    if (!memory) return;
    // The lent memory must hold width x height packed pixels. What backBuffer_ already holds is
    // carried into it.
    std::copy(backBuffer_.begin(), backBuffer_.end(), memory);
    pixels_ = memory;
    lent_ = true;
}

void IDirect3DDevice8::EndLoan(bool keep) {
    if (!lent_) return;
    // Without keep, the lent contents are dropped; Reset uses this, since it replaces backBuffer_
    // anyway.
    if (keep) std::copy(pixels_, pixels_ + backBuffer_.size(), backBuffer_.begin());
    pixels_ = backBuffer_.data();
    lent_ = false;
}

uint32_t IDirect3DDevice8::Release() {
    // refs_ starts at 1. On reaching 0 the device deletes itself, so the count is returned from
    // the local copy.
    uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT IDirect3DDevice8::TestCooperativeLevel() const {
    return coop_;
}

HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* params) {
    if (!params) return D3DERR_INVALIDCALL;
    // Reset is refused only while lost. From D3DERR_DEVICENOTRESET (or S_OK) it succeeds and sets
    // coop_ back to S_OK.
    if (coop_ == D3DERR_DEVICELOST) return D3DERR_DEVICELOST;
    // A zero width or height keeps the current one. For example, 0 x 600 on an 800 x 480 device
    // gives 800 x 600, written back into the caller's params.
    UINT w = params->BackBufferWidth ? params->BackBufferWidth : static_cast<UINT>(width_);
    UINT h = params->BackBufferHeight ? params->BackBufferHeight : static_cast<UINT>(height_);
    // Each side is limited to 8192. A refused size changes nothing on the device.
    if (w > 8192 || h > 8192) return D3DERR_INVALIDCALL;
    params->BackBufferWidth = w;
    params->BackBufferHeight = h;
    params_ = *params;
    if (lent_) {
        if (lender_.giveBack) lender_.giveBack();
        // The loan ends without copying, because the buffer is replaced at the new size below.
        EndLoan(false);
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    // Fresh zero memory for the new size, as at creation.
    decltype(backBuffer_)().swap(backBuffer_);
    backBuffer_.resize(static_cast<size_t>(width_) * height_);
    pixels_ = backBuffer_.data();
    // A reset frees every state block and returns the device to its initial state.
    blocks_.clear();
    recording_.reset();
    DeviceState::SetDefaults(&state_, w, h);
    // An open scene is closed by the reset.
    inScene_ = false;
    coop_ = S_OK;
    return S_OK;
}

HRESULT IDirect3DDevice8::Present(const void*, const void*, void*, const void*) {
    // presents_ counts only successful presents.
    if (coop_ != S_OK) return D3DERR_DEVICELOST;
    ++presents_;
    // The presenter receives whichever memory holds the frame, lent or own, with its pitch in
    // bytes (4 per pixel).
    if (presenter_) presenter_(pixels_, width_, height_, width_ * 4);
    // The zero pages of the levels filled since the last frame go back together.
    ReturnQueuedZeroPages();
    return S_OK;
}

HRESULT IDirect3DDevice8::BeginScene() {
    // Nested scenes are refused. A loan is only taken here, at scene start.
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    BorrowFrameMemory();
    return S_OK;
}

HRESULT IDirect3DDevice8::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return S_OK;
}

HRESULT IDirect3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float,
                                DWORD) {
    // Only the render target is cleared; the z and stencil values are ignored. A call without the
    // target flag succeeds doing nothing.
    if (!(flags & D3DCLEAR_TARGET)) return S_OK;
    const D3DVIEWPORT8& vp = state_.viewport;
    // Each rectangle is clipped to the viewport and the buffer. With a viewport 0,0,640,480, a
    // rect from x 600 to 700 fills x 600..639.
    auto fill = [&](LONG x0, LONG y0, LONG x1, LONG y1) {
        x0 = std::max<LONG>(x0, static_cast<LONG>(vp.X));
        y0 = std::max<LONG>(y0, static_cast<LONG>(vp.Y));
        x1 = std::min<LONG>(x1, std::min<LONG>(width_, static_cast<LONG>(vp.X + vp.Width)));
        y1 = std::min<LONG>(y1, std::min<LONG>(height_, static_cast<LONG>(vp.Y + vp.Height)));
        for (LONG y = y0; y < y1; ++y)
            std::fill(pixels_ + static_cast<size_t>(y) * width_ + x0,
                      pixels_ + static_cast<size_t>(y) * width_ + x1, color);
    };
    // With no rectangles, the whole buffer is requested and so the whole viewport is cleared.
    if (count == 0 || !rects) {
        fill(0, 0, width_, height_);
        return S_OK;
    }
    // The x2 and y2 edges are exclusive.
    for (DWORD i = 0; i < count; ++i) fill(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
    return S_OK;
}

HRESULT IDirect3DDevice8::GetDeviceCaps(D3DCAPS8* caps) const {
    if (!caps) return D3DERR_INVALIDCALL;
    *caps = caps_;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetBackBuffer(UINT index, UINT, IDirect3DSurface8** surface) {
    if (!surface || index != 0) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    // An unknown (zero) format is reported as X8R8G8B8, and the size is 4 bytes per pixel. Each
    // call makes a new surface.
    desc.Format = params_.BackBufferFormat ? params_.BackBufferFormat : D3DFMT_X8R8G8B8;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Width = static_cast<UINT>(width_);
    desc.Height = static_cast<UINT>(height_);
    desc.Size = desc.Width * desc.Height * 4;
    *surface = new IDirect3DSurface8(desc);
    return S_OK;
}

HRESULT IDirect3DDevice8::ValidateDevice(DWORD* passes) const {
    // One pass is always reported.
    if (passes) *passes = 1;
    return S_OK;
}

HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture8** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // Arguments are checked before the forced failure, so bad arguments report D3DERR_INVALIDCALL
    // even when failures are forced. GfxFormatBytes returning 0 marks an unsupported format.
    if (width == 0 || height == 0 || width > caps_.MaxTextureWidth || height > caps_.MaxTextureHeight ||
        GfxFormatBytes(format) == 0)
        return D3DERR_INVALIDCALL;
    if (failCreate_) return D3DERR_OUTOFVIDEOMEMORY;
    *texture = new IDirect3DTexture8(width, height, levels, usage, format, pool);
    return S_OK;
}

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // Buffers are limited to 256 MiB.
    if (length == 0 || length > (256u << 20)) return D3DERR_INVALIDCALL;
    if (failCreate_) return D3DERR_OUTOFVIDEOMEMORY;
    *buffer = new IDirect3DVertexBuffer8(length, usage, fvf, pool);
    return S_OK;
}

HRESULT IDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // Only 16-bit and 32-bit index formats are accepted.
    if (length == 0 || length > (256u << 20) || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    if (failCreate_) return D3DERR_OUTOFVIDEOMEMORY;
    *buffer = new IDirect3DIndexBuffer8(length, usage, format, pool);
    return S_OK;
}

// While a block is being recorded, every Set call goes into the block instead of the device.
HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (state >= static_cast<DWORD>(kGfxRenderStateCount)) return D3DERR_INVALIDCALL;
    // While recording, the value goes into the block's copy of the state, not the live state.
    Target().renderStates[state] = value;
    if (recording_) recording_->mask.renderStates[state] = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) const {
    if (!value || state >= static_cast<DWORD>(kGfxRenderStateCount)) return D3DERR_INVALIDCALL;
    *value = state_.renderStates[state];
    return S_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage >= static_cast<DWORD>(kGfxStageCount) || type >= static_cast<DWORD>(kGfxStageStateCount))
        return D3DERR_INVALIDCALL;
    Target().stageStates[stage][type] = value;
    if (recording_) recording_->mask.stageStates[stage][type] = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                               DWORD* value) const {
    if (!value || stage >= static_cast<DWORD>(kGfxStageCount) ||
        type >= static_cast<DWORD>(kGfxStageStateCount))
        return D3DERR_INVALIDCALL;
    *value = state_.stageStates[stage][type];
    return S_OK;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    if (stage >= static_cast<DWORD>(kGfxStageCount)) return D3DERR_INVALIDCALL;
    AssignReference(Target().textures[stage], texture);
    if (recording_) recording_->mask.textures[stage] = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetTexture(DWORD stage, IDirect3DTexture8** texture) const {
    if (!texture || stage >= static_cast<DWORD>(kGfxStageCount)) return D3DERR_INVALIDCALL;
    *texture = state_.textures[stage];
    if (*texture) (*texture)->AddRef();
    return S_OK;
}

HRESULT IDirect3DDevice8::SetTransformMatrix(D3DTRANSFORMSTATETYPE type, const GfxMatrix& matrix) {
    DeviceState& s = Target();
    switch (type) {
        case D3DTS_WORLD:
            s.world = matrix;
            break;
        case D3DTS_VIEW:
            s.view = matrix;
            break;
        case D3DTS_PROJECTION:
            s.projection = matrix;
            break;
        default:
            return D3DERR_INVALIDCALL;
    }
    if (recording_) {
        StateMask& m = recording_->mask;
        (type == D3DTS_WORLD ? m.world : type == D3DTS_VIEW ? m.view : m.projection) = true;
    }
    return S_OK;
}

HRESULT IDirect3DDevice8::GetTransformMatrix(D3DTRANSFORMSTATETYPE type, GfxMatrix* matrix) const {
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (type) {
        case D3DTS_WORLD:
            *matrix = state_.world;
            return S_OK;
        case D3DTS_VIEW:
            *matrix = state_.view;
            return S_OK;
        case D3DTS_PROJECTION:
            *matrix = state_.projection;
            return S_OK;
        default:
            return D3DERR_INVALIDCALL;
    }
}

HRESULT IDirect3DDevice8::SetMaterial(const D3DMATERIAL8* material) {
    if (!material) return D3DERR_INVALIDCALL;
    Target().material = *material;
    if (recording_) recording_->mask.material = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetMaterial(D3DMATERIAL8* material) const {
    if (!material) return D3DERR_INVALIDCALL;
    *material = state_.material;
    return S_OK;
}

HRESULT IDirect3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light) {
    if (!light || index >= static_cast<DWORD>(kGfxLightCount)) return D3DERR_INVALIDCALL;
    Target().lights[index] = *light;
    if (recording_) recording_->mask.lights[index] = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetLight(DWORD index, D3DLIGHT8* light) const {
    if (!light || index >= static_cast<DWORD>(kGfxLightCount)) return D3DERR_INVALIDCALL;
    *light = state_.lights[index];
    return S_OK;
}

HRESULT IDirect3DDevice8::LightEnable(DWORD index, BOOL enable) {
    if (index >= static_cast<DWORD>(kGfxLightCount)) return D3DERR_INVALIDCALL;
    Target().lightEnabled[index] = enable ? 1 : 0;
    if (recording_) recording_->mask.lightEnabled[index] = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetLightEnable(DWORD index, BOOL* enable) const {
    if (!enable || index >= static_cast<DWORD>(kGfxLightCount)) return D3DERR_INVALIDCALL;
    *enable = state_.lightEnabled[index];
    return S_OK;
}

HRESULT IDirect3DDevice8::SetViewport(const D3DVIEWPORT8* viewport) {
    // The viewport must lie inside the back buffer. With an 800-wide buffer, X 100 with Width 700
    // fits and Width 701 is refused.
    if (!viewport || viewport->X + viewport->Width > static_cast<DWORD>(width_) ||
        viewport->Y + viewport->Height > static_cast<DWORD>(height_))
        return D3DERR_INVALIDCALL;
    Target().viewport = *viewport;
    if (recording_) recording_->mask.viewport = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetViewport(D3DVIEWPORT8* viewport) const {
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = state_.viewport;
    return S_OK;
}

HRESULT IDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    // Only stream 0 exists.
    if (stream != 0) return D3DERR_INVALIDCALL;
    AssignReference(Target().stream, buffer);
    // A stride of 0 makes DrawPrimitive derive the stride from the vertex format.
    Target().streamStride = stride;
    if (recording_) recording_->mask.stream = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::SetVertexShader(DWORD fvf) {
    Target().fvf = fvf;
    if (recording_) recording_->mask.fvf = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::GetVertexShader(DWORD* fvf) const {
    if (!fvf) return D3DERR_INVALIDCALL;
    *fvf = state_.fvf;
    return S_OK;
}

HRESULT IDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertex) {
    AssignReference(Target().indices, indices);
    Target().baseVertex = baseVertex;
    if (recording_) recording_->mask.indices = true;
    return S_OK;
}

HRESULT IDirect3DDevice8::CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token) {
    // The token is 0 on every failure, and 0 is never a handle because nextBlock_ starts at 1.
    if (!token) return D3DERR_INVALIDCALL;
    *token = 0;
    if (recording_) return D3DERR_INVALIDCALL;
    if (failStateBlocks_) return D3DERR_OUTOFVIDEOMEMORY;
    auto block = std::make_unique<StateBlock>();
    // The block's mask comes from the type, and its masked values are captured from the current
    // state now.
    block->mask = StateMask::ForType(type);
    CopyMaskedState(block->mask, state_, &block->values);
    *token = nextBlock_++;
    blocks_[*token] = std::move(block);
    return S_OK;
}

HRESULT IDirect3DDevice8::BeginStateBlock() {
    if (recording_) return D3DERR_INVALIDCALL;
    if (failStateBlocks_) return D3DERR_OUTOFVIDEOMEMORY;
    recording_ = std::make_unique<StateBlock>();
    // Recording starts from a copy of the current state; only the entries the Set calls mark are
    // applied later.
    recording_->values = state_;
    return S_OK;
}

HRESULT IDirect3DDevice8::EndStateBlock(DWORD* token) {
    if (!token || !recording_) return D3DERR_INVALIDCALL;
    *token = nextBlock_++;
    // Moving the recording into blocks_ also ends the recording.
    blocks_[*token] = std::move(recording_);
    return S_OK;
}

HRESULT IDirect3DDevice8::ApplyStateBlock(DWORD token) {
    auto it = blocks_.find(token);
    // Applying or capturing is refused while a block is being recorded.
    if (it == blocks_.end() || recording_) return D3DERR_INVALIDCALL;
    // Only the entries in the block's mask are copied into the live state.
    CopyMaskedState(it->second->mask, it->second->values, &state_);
    return S_OK;
}

HRESULT IDirect3DDevice8::CaptureStateBlock(DWORD token) {
    auto it = blocks_.find(token);
    if (it == blocks_.end() || recording_) return D3DERR_INVALIDCALL;
    // Capture refreshes the block's masked values from the current state, keeping its mask.
    CopyMaskedState(it->second->mask, state_, &it->second->values);
    return S_OK;
}

HRESULT IDirect3DDevice8::DeleteStateBlock(DWORD token) {
    auto it = blocks_.find(token);
    if (it == blocks_.end()) return D3DERR_INVALIDCALL;
    // Deleting works even while recording, and the token is never handed out again.
    blocks_.erase(it);
    return S_OK;
}
