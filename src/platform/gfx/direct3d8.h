// The enumeration object: one adapter offering a HAL and a REF device, a fixed list of display modes,
// capabilities and format checks. Everything it answers comes from a GfxAdapterConfig, so tests can build any
// machine they need; the default configuration is documented at GfxAdapterConfig::Default.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/game_name.h"
#include "platform/gfx/d3d_types.h"

class IDirect3DDevice8;

struct GfxDeviceConfig {
    D3DDEVTYPE type = D3DDEVTYPE_HAL;
    D3DCAPS8 caps;
    bool failCreate = false;  // CreateDevice of this type fails (tests the fallback to the reference device)
};

struct GfxAdapterConfig {
    std::string driver = "quindle-soft";
    std::string description = std::string(kGameName) + " software rasterizer";
    D3DDISPLAYMODE desktop;
    std::vector<D3DDISPLAYMODE> modes;           // in the order EnumAdapterModes hands them out
    std::vector<D3DFORMAT> displayFormats;       // accepted by CheckDeviceType
    std::vector<D3DFORMAT> textureFormats;       // accepted by CheckDeviceFormat for textures
    std::vector<D3DFORMAT> depthFormats;         // accepted as depth-stencil formats
    std::vector<D3DFORMAT> renderTargetFormats;  // accepted with D3DUSAGE_RENDERTARGET
    bool index32 = true;                         // D3DFMT_INDEX32 accepted (asked with any resource type)
    std::vector<GfxDeviceConfig> devices;        // HAL first, then REF

    // Desktop 1024 x 768 X8R8G8B8 (listed first), then 640 x 480, 800 x 600 and 1024 x 768 in R5G6B5 and
    // X8R8G8B8, 800 x 600 also in A8R8G8B8, and 800 x 600 X8R8G8B8 once more at another refresh rate.
    // Textures in every format 20..30, render targets in A8R8G8B8 and X8R8G8B8, depth D16 and D32, 32-bit
    // indexes. Both devices: windowed rendering, non-power-of-two conditional textures, no square-only rule,
    // 2048 x 2048 textures; the HAL device reports hardware transform (no pure device).
    static GfxAdapterConfig Default();
};

class IDirect3D8 {
public:
    explicit IDirect3D8(GfxAdapterConfig config = GfxAdapterConfig::Default()) : config_(std::move(config)) {}

    uint32_t AddRef() { return ++refs_; }
    uint32_t Release();

    UINT GetAdapterCount() const { return 1; }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* id) const;
    UINT GetAdapterModeCount(UINT adapter) const;
    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) const;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* out) const;
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                            D3DFORMAT backBufferFormat, BOOL windowed) const;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE rtype, D3DFORMAT checkFormat) const;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthFormat) const;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) const;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, void* window, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device);

    GfxAdapterConfig& Config() { return config_; }

private:
    const GfxDeviceConfig* FindDevice(D3DDEVTYPE type) const;

    GfxAdapterConfig config_;
    uint32_t refs_ = 1;
};

// Makes the enumeration object with the default configuration.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
