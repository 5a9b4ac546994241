// What the display hardware offers, as the application enumerated it: adapters, their device types and
// the display modes each can use, and the display chosen among them.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/d3d_types.h"

struct ModeInfo {
    UINT width = 0;
    UINT height = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    DWORD behaviorFlags = 0;  // vertex-processing flags to create the device with
    D3DFORMAT depthStencilFormat = D3DFMT_UNKNOWN;
};

struct DeviceInfo {
    DeviceInfo() { modes.reserve(200); }
    ~DeviceInfo() {
        for (ModeInfo* mode : modes) delete mode;
    }
    DeviceInfo(const DeviceInfo&) = delete;
    DeviceInfo& operator=(const DeviceInfo&) = delete;

    D3DDEVTYPE deviceType = D3DDEVTYPE_HAL;
    D3DCAPS8 caps;
    std::string name;  // "HAL Device" or "REF Device"
    int canRenderWindowed = 0;
    int multisampleType = 0;
    std::vector<ModeInfo*> modes;
};

struct AdapterInfo {
    AdapterInfo() { devices.reserve(100); }
    ~AdapterInfo() {
        for (DeviceInfo* device : devices) delete device;
    }
    AdapterInfo(const AdapterInfo&) = delete;
    AdapterInfo& operator=(const AdapterInfo&) = delete;

    D3DADAPTER_IDENTIFIER8 identifier;
    D3DDISPLAYMODE desktopMode;
    std::vector<DeviceInfo*> devices;
};

// Working record of the enumeration: a back-buffer format a device type accepts, with its depth format
// and behaviour.
struct DeviceFormat {
    D3DFORMAT backBufferFormat = D3DFMT_UNKNOWN;
    D3DFORMAT depthStencilFormat = D3DFMT_UNKNOWN;
    DWORD behaviorFlags = 0;
};

struct DisplayChoice {
    int adapter = 0;
    int device = 0;
    int mode = 0;
    int fullscreen = 1;
};
