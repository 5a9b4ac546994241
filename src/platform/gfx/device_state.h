// Everything a state block can hold: the device's settable state, and a mask saying which parts a block
// keeps.
#pragma once

#include <array>

#include "platform/gfx/d3d_resources.h"

constexpr int kGfxLightCount = 32;

struct DeviceState {
    std::array<DWORD, kGfxRenderStateCount> renderStates{};
    std::array<std::array<DWORD, kGfxStageStateCount>, kGfxStageCount> stageStates{};
    std::array<IDirect3DTexture8*, kGfxStageCount> textures{};  // each holds a reference
    GfxMatrix world, view, projection;
    D3DMATERIAL8 material;
    std::array<D3DLIGHT8, kGfxLightCount> lights{};
    std::array<BOOL, kGfxLightCount> lightEnabled{};
    IDirect3DVertexBuffer8* stream = nullptr;  // holds a reference
    UINT streamStride = 0;
    DWORD fvf = 0;
    IDirect3DIndexBuffer8* indices = nullptr;  // holds a reference
    UINT baseVertex = 0;
    D3DVIEWPORT8 viewport;

    DeviceState() = default;
    DeviceState(const DeviceState& other) { *this = other; }
    DeviceState& operator=(const DeviceState& other);
    ~DeviceState() { DropReferences(); }

    // The state of a freshly created or reset device.
    static void SetDefaults(DeviceState* s, UINT width, UINT height);
    void DropReferences();
};

struct StateMask {
    std::array<bool, kGfxRenderStateCount> renderStates{};
    std::array<std::array<bool, kGfxStageStateCount>, kGfxStageCount> stageStates{};
    std::array<bool, kGfxStageCount> textures{};
    bool world = false, view = false, projection = false, material = false;
    std::array<bool, kGfxLightCount> lights{}, lightEnabled{};
    bool stream = false, fvf = false, indices = false, viewport = false;

    // The parts a block of the given type keeps (all, pixel states, vertex states).
    static StateMask ForType(D3DSTATEBLOCKTYPE type);
};

// Copies the masked parts of `from` into `to`, keeping references right.
void CopyMaskedState(const StateMask& mask, const DeviceState& from, DeviceState* to);

template <class T>
void AssignReference(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
}
