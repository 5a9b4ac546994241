/*
 * Answers every question about the single adapter from the GfxAdapterConfig the object holds:
 * identity, display modes, format checks, caps, and device creation. FindDevice looks up a device
 * entry by type. The format checks, caps query and CreateDevice reject any adapter other than 0,
 * and any type missing from the configuration, with D3DERR_INVALIDCALL. A format absent from the
 * relevant list gives D3DERR_NOTAVAILABLE. The object counts its own references and deletes itself
 * when the count reaches zero.
 */
#include "platform/gfx/direct3d8.h"

#include <algorithm>
#include <cstdio>

#include "platform/gfx/d3d_device.h"

namespace {

bool Contains(const std::vector<D3DFORMAT>& list, D3DFORMAT f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}

// HAL and REF get identical caps except DevCaps, where only HAL reports hardware transform and
// lighting.
D3DCAPS8 DefaultCaps(D3DDEVTYPE type) {
    D3DCAPS8 caps;
    caps.DeviceType = type;
    caps.Caps2 = D3DCAPS2_CANRENDERWINDOWED;
    caps.DevCaps = type == D3DDEVTYPE_HAL ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0;
    caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_POW2 |
                       D3DPTEXTURECAPS_NONPOW2CONDITIONAL | D3DPTEXTURECAPS_MIPMAP;
    caps.MaxTextureWidth = 2048;
    caps.MaxTextureHeight = 2048;
    caps.MaxTextureAspectRatio = 2048;
    caps.MaxTextureBlendStages = 2;
    caps.MaxSimultaneousTextures = 2;
    caps.MaxActiveLights = 32;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = 1;
    return caps;
}

}  // namespace

GfxAdapterConfig GfxAdapterConfig::Default() {
    GfxAdapterConfig c;
    c.desktop = {1024, 768, 60, D3DFMT_X8R8G8B8};
    c.modes = {
        {1024, 768, 60, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_R5G6B5},   {640, 480, 60, D3DFMT_X8R8G8B8},
        {800, 600, 60, D3DFMT_R5G6B5},    {800, 600, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_A8R8G8B8},
        {800, 600, 75, D3DFMT_X8R8G8B8},  {1024, 768, 60, D3DFMT_R5G6B5},
    };
    c.displayFormats = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5};
    // Registers every value from 20 to 30, which relies on those formats being numbered
    // contiguously.
    for (D3DFORMAT f = D3DFMT_R8G8B8; f <= D3DFMT_X4R4G4B4; ++f) c.textureFormats.push_back(f);
    c.depthFormats = {D3DFMT_D16, D3DFMT_D32};
    c.renderTargetFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8};
    c.devices = {{D3DDEVTYPE_HAL, DefaultCaps(D3DDEVTYPE_HAL), false},
                 {D3DDEVTYPE_REF, DefaultCaps(D3DDEVTYPE_REF), false}};
    return c;
}

uint32_t IDirect3D8::Release() {
    // The count starts at 1 at construction. The call that reaches zero deletes the object, so
    // nothing may use it after a 0 return.
    uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

const GfxDeviceConfig* IDirect3D8::FindDevice(D3DDEVTYPE type) const {
    // Returns the first entry of the type, so a later duplicate of that type is never found.
    for (const GfxDeviceConfig& d : config_.devices)
        if (d.type == type) return &d;
    return nullptr;
}

HRESULT IDirect3D8::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* id) const {
    if (adapter != 0 || !id) return D3DERR_INVALIDCALL;
    *id = D3DADAPTER_IDENTIFIER8{};
    std::snprintf(id->Driver, sizeof id->Driver, "%s", config_.driver.c_str());
    std::snprintf(id->Description, sizeof id->Description, "%s", config_.description.c_str());
    return S_OK;
}

UINT IDirect3D8::GetAdapterModeCount(UINT adapter) const {
    // Any adapter other than 0 reports no modes.
    return adapter == 0 ? static_cast<UINT>(config_.modes.size()) : 0;
}

HRESULT IDirect3D8::EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) const {
    if (adapter != 0 || !out || mode >= config_.modes.size()) return D3DERR_INVALIDCALL;
    *out = config_.modes[mode];
    return S_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* out) const {
    if (adapter != 0 || !out) return D3DERR_INVALIDCALL;
    *out = config_.desktop;
    return S_OK;
}

HRESULT IDirect3D8::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT,
                                    BOOL) const {
    if (adapter != 0 || !FindDevice(type)) return D3DERR_INVALIDCALL;
    return Contains(config_.displayFormats, displayFormat) ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage,
                                      D3DRESOURCETYPE rtype, D3DFORMAT checkFormat) const {
    if (adapter != 0 || !FindDevice(type)) return D3DERR_INVALIDCALL;
    bool ok = false;
    // Order matters: index formats first regardless of usage, then depth-stencil usage, then
    // render-target usage, then textures and surfaces. Anything else, such as a vertex-buffer type
    // with no usage bits, stays not available.
    if (checkFormat == D3DFMT_INDEX32)
        ok = config_.index32;
    else if (checkFormat == D3DFMT_INDEX16)
        ok = true;
    else if (usage & D3DUSAGE_DEPTHSTENCIL)
        ok = Contains(config_.depthFormats, checkFormat);
    else if (usage & D3DUSAGE_RENDERTARGET)
        ok = Contains(config_.renderTargetFormats, checkFormat);
    else if (rtype == D3DRTYPE_TEXTURE || rtype == D3DRTYPE_SURFACE)
        ok = Contains(config_.textureFormats, checkFormat);
    return ok ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT,
                                           D3DFORMAT depthFormat) const {
    if (adapter != 0 || !FindDevice(type)) return D3DERR_INVALIDCALL;
    return Contains(config_.depthFormats, depthFormat) ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) const {
    const GfxDeviceConfig* d = FindDevice(type);
    if (adapter != 0 || !d || !caps) return D3DERR_INVALIDCALL;
    *caps = d->caps;
    // The copy always carries the requested adapter, which can only be 0 at this point.
    caps->AdapterOrdinal = adapter;
    return S_OK;
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, void*, DWORD behaviour,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    const GfxDeviceConfig* d = FindDevice(type);
    if (adapter != 0 || !d || !params) return D3DERR_INVALIDCALL;
    if (d->failCreate) return D3DERR_NOTAVAILABLE;
    // A zero side is accepted only for a windowed device, which then gets 800 x 600; the amended
    // sizes are written back into the caller's params and pass through the size limit below.
    if (params->BackBufferWidth == 0 || params->BackBufferHeight == 0) {
        if (!params->Windowed) return D3DERR_INVALIDCALL;
        params->BackBufferWidth = 800;
        params->BackBufferHeight = 600;
    }
    if (params->BackBufferWidth > 8192 || params->BackBufferHeight > 8192) return D3DERR_INVALIDCALL;
    *device = new IDirect3DDevice8(d->caps, behaviour, *params);
    return S_OK;
}

IDirect3D8* Direct3DCreate8(UINT) {
    return new IDirect3D8();
}
