// The software device: resources, render and texture-stage states, transforms, material and lights, state
// blocks, scenes and presentation into a 32-bit ARGB back buffer drawn by the Rasterizer. Presentation goes
// through a hook (the window wires its Present to it); without one the device only keeps the back buffer.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/d3d_resources.h"
#include "platform/gfx/device_state.h"
#include "platform/gfx/rasterizer.h"

// The description of the back buffer, handed out by GetBackBuffer.
class IDirect3DSurface8 : public GfxResource {
public:
    explicit IDirect3DSurface8(const D3DSURFACE_DESC& desc) : desc_(desc) {}
    HRESULT GetDesc(D3DSURFACE_DESC* desc) const {
        if (!desc) return D3DERR_INVALIDCALL;
        *desc = desc_;
        return S_OK;
    }

private:
    D3DSURFACE_DESC desc_;
};

using GfxPresenter = std::function<void(const uint32_t* argb8888, int width, int height, int pitchBytes)>;

// Where the window lends the device its own pixels, so that frames drawn straight into them are shown
// without a copy.
struct GfxFrameLender {
    // Memory for width x height pixels, rows packed, or null when the window cannot lend it now.
    // `revoke` runs before the memory goes away: the device moves the frame into memory of its own and
    // returns where it now is.
    std::function<uint32_t*(int width, int height, std::function<const uint32_t*()> revoke)> lend;
    // The device stops drawing into the lent memory without being asked (it is going away or resized).
    std::function<void()> giveBack;
};

class IDirect3DDevice8 {
public:
    IDirect3DDevice8(const D3DCAPS8& caps, DWORD behaviour, const D3DPRESENT_PARAMETERS& params);
    ~IDirect3DDevice8();
    IDirect3DDevice8(const IDirect3DDevice8&) = delete;
    IDirect3DDevice8& operator=(const IDirect3DDevice8&) = delete;

    uint32_t AddRef() { return ++refs_; }
    uint32_t Release();

    // Cooperative level, reset and presentation.
    HRESULT TestCooperativeLevel() const;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT Present(const void* sourceRect, const void* destRect, void* window, const void* dirtyRegion);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);
    HRESULT GetDeviceCaps(D3DCAPS8* caps) const;
    HRESULT GetBackBuffer(UINT index, UINT type, IDirect3DSurface8** surface);
    HRESULT ValidateDevice(DWORD* passes) const;

    // Resources; new ones are zero-filled.
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer);
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8** buffer);

    // States.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) const;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) const;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture);
    HRESULT GetTexture(DWORD stage, IDirect3DTexture8** texture) const;
    // Transforms take any matrix record with a float m[4][4] in the row-vector layout.
    template <class M>
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const M* matrix) {
        if (!matrix) return D3DERR_INVALIDCALL;
        GfxMatrix g;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) g.m[r][c] = matrix->m[r][c];
        return SetTransformMatrix(type, g);
    }
    template <class M>
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, M* matrix) const {
        GfxMatrix g;
        if (!matrix) return D3DERR_INVALIDCALL;
        HRESULT hr = GetTransformMatrix(type, &g);
        if (FAILED(hr)) return hr;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) matrix->m[r][c] = g.m[r][c];
        return S_OK;
    }
    HRESULT SetTransformMatrix(D3DTRANSFORMSTATETYPE type, const GfxMatrix& matrix);
    HRESULT GetTransformMatrix(D3DTRANSFORMSTATETYPE type, GfxMatrix* matrix) const;
    HRESULT SetMaterial(const D3DMATERIAL8* material);
    HRESULT GetMaterial(D3DMATERIAL8* material) const;
    HRESULT SetLight(DWORD index, const D3DLIGHT8* light);
    HRESULT GetLight(DWORD index, D3DLIGHT8* light) const;
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT GetLightEnable(DWORD index, BOOL* enable) const;
    HRESULT SetViewport(const D3DVIEWPORT8* viewport);
    HRESULT GetViewport(D3DVIEWPORT8* viewport) const;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride);
    HRESULT SetVertexShader(DWORD fvf);
    HRESULT GetVertexShader(DWORD* fvf) const;
    HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertex);

    // Drawing.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                 UINT primitiveCount);
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride);

    // State blocks; handles are never 0.
    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token);
    HRESULT BeginStateBlock();
    HRESULT EndStateBlock(DWORD* token);
    HRESULT ApplyStateBlock(DWORD token);
    HRESULT CaptureStateBlock(DWORD token);
    HRESULT DeleteStateBlock(DWORD token);

    // Test and platform hooks.
    void SetPresenter(GfxPresenter presenter) { presenter_ = std::move(presenter); }
    // From the next scene on, frames are drawn into memory the lender offers whenever it has some.
    void SetFrameLender(GfxFrameLender lender);
    // True while the frame is drawn into lent memory.
    bool DrawsIntoLentMemory() const { return lent_; }
    void ForceDeviceLost() { coop_ = D3DERR_DEVICELOST; }
    void ForceDeviceNotReset() { coop_ = D3DERR_DEVICENOTRESET; }
    void SetCreateFailure(bool fail) { failCreate_ = fail; }           // resource creation fails
    void SetStateBlockFailure(bool fail) { failStateBlocks_ = fail; }  // state-block creation fails
    const uint32_t* BackBuffer() const { return pixels_; }
    uint32_t* MutableBackBuffer() { return pixels_; }
    int BackBufferWidth() const { return width_; }
    int BackBufferHeight() const { return height_; }
    uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    size_t StateBlockCount() const { return blocks_.size(); }
    int PresentCount() const { return presents_; }

private:
    struct StateBlock {
        StateMask mask;
        DeviceState values;
    };

    bool Recording() const { return recording_ != nullptr; }
    DeviceState& Target() { return recording_ ? recording_->values : state_; }
    PixelSetup MakePixelSetup() const;
    RasterTarget MakeTarget();
    // Vertex bytes of a draw: where they are, how many bytes, the size of one vertex and its format.
    struct VertexBytes {
        const uint8_t* data;
        size_t size;
        UINT stride;
        DWORD fvf;
    };
    HRESULT DrawVertices(D3DPRIMITIVETYPE type, const VertexBytes& vertices,
                         const std::vector<uint32_t>* indices, UINT primitiveCount, UINT firstIndex);
    // Takes the lender's memory when it has some, the frame so far carried over.
    void BorrowFrameMemory();
    // Back to the device's own memory; with `keep`, the frame is carried over.
    void EndLoan(bool keep);
    void TransformVertices(const uint8_t* data, size_t count, UINT stride, DWORD fvf, RasterVertex* out,
                           uint8_t* visible) const;

    D3DCAPS8 caps_;
    DWORD behaviour_;
    D3DPRESENT_PARAMETERS params_;
    int width_ = 0, height_ = 0;
    // Zero memory from the system (on huge pages at the usual sizes): the first frame's clear is its first
    // write.
    std::vector<uint32_t, ZeroedAllocator<uint32_t>> backBuffer_;
    // The frame being drawn: backBuffer_, or the window's memory while it is lent (rows packed either way).
    uint32_t* pixels_ = nullptr;
    bool lent_ = false;
    GfxFrameLender lender_;
    DeviceState state_;
    std::unique_ptr<StateBlock> recording_;
    std::map<DWORD, std::unique_ptr<StateBlock>> blocks_;
    DWORD nextBlock_ = 1;
    HRESULT coop_ = S_OK;
    bool inScene_ = false;
    bool failCreate_ = false, failStateBlocks_ = false;
    int presents_ = 0;
    uint32_t refs_ = 1;
    GfxPresenter presenter_;
};
