// The texture host over the display device the render core hands out: texture creation, locking and
// descriptions go to the device, the format test and the application state to the render hooks. The
// application fills in the colour key, its file access and picture saving.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/texture_host.h"

class DeviceTextureHost : public TextureHost {
public:
    bool HasDevice() override;
    TextureDeviceCaps GetCaps() override;
    HRESULT CheckDeviceFormat(uint32_t format, DWORD usage) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, uint32_t format, uint32_t pool,
                          IDirect3DTexture8** out) override;
    HRESULT LockTexture(IDirect3DTexture8* texture, UINT level, const RECT* rect,
                        LockedSurface* out) override;
    HRESULT UnlockTexture(IDirect3DTexture8* texture, UINT level) override;
    HRESULT GetLevelDesc(IDirect3DTexture8* texture, UINT level, TextureLevelDesc* out) override;
    UINT GetLevelCount(IDirect3DTexture8* texture) override;
    void ReleaseTexture(IDirect3DTexture8* texture) override;

    void GetColorKey(BYTE* r, BYTE* g, BYTE* b) override;
    int GetAppState() override;
    std::optional<TextureImage> LoadImage(const std::string& name) override;
    std::optional<TexturePicture> LoadPicture(const std::string& name) override;
    bool ReadFile(const std::string& name, std::vector<uint8_t>* bytes) override;
    bool FileExists(const std::string& name) override;
    HRESULT SaveImage(const std::string& name, const TextureImage& image) override;

    // Filled in by the application; an empty one answers as for a missing file (magenta for the key).
    std::function<void(BYTE* r, BYTE* g, BYTE* b)> colorKey;
    std::function<bool(const std::string& name, std::vector<uint8_t>* bytes)> readWholeFile;
    std::function<bool(const std::string& name)> fileExists;
    std::function<HRESULT(const std::string& name, const std::vector<uint8_t>& bytes)> writeFile;
};
