/*
 * Serves the texture host over the current render device. Caps, creation, locking, level
 * descriptions and release go to the device or texture. The format test goes to the render hooks,
 * and files go through the application's std::function members. Loading reads the whole file
 * first. LoadPicture returns exactly one of its three forms filled: bitmap bytes, PNG bytes or a
 * decoded image. SaveImage encodes by the saving type taken from the name.
 */
#include "graphics/device_texture_host.h"

#include "platform/gfx/d3d_device.h"
#include "platform/image/image.h"
#include "render/render_hooks.h"

bool DeviceTextureHost::HasDevice() {
    return RenderDevice() != nullptr;
}

TextureDeviceCaps DeviceTextureHost::GetCaps() {
    IDirect3DDevice8* device = RenderDevice();
    D3DCAPS8 caps;
    // A missing device or a failed caps query gives a default-constructed TextureDeviceCaps, not
    // an error.
    if (!device || FAILED(device->GetDeviceCaps(&caps))) return {};
    return {caps.TextureCaps, caps.MaxTextureWidth, caps.MaxTextureHeight};
}

HRESULT DeviceTextureHost::CheckDeviceFormat(uint32_t format, DWORD usage) {
    RenderHooks& hooks = GetRenderHooks();
    if (!hooks.checkDeviceFormat) return E_FAIL;
    // A missing hook counts as an unsupported format; the hook's bool becomes 0 or E_FAIL.
    return hooks.checkDeviceFormat(format, D3DRTYPE_TEXTURE, usage) ? 0 : E_FAIL;
}

HRESULT DeviceTextureHost::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, uint32_t format,
                                         uint32_t pool, IDirect3DTexture8** out) {
    IDirect3DDevice8* device = RenderDevice();
    if (!device) return E_FAIL;
    return device->CreateTexture(width, height, levels, usage, format, pool, out);
}

HRESULT DeviceTextureHost::LockTexture(IDirect3DTexture8* texture, UINT level, const RECT* rect,
                                       LockedSurface* out) {
    D3DLOCKED_RECT locked;
    HRESULT hr =
        rect ? texture->LockRect(level, &locked, rect, 0) : texture->LockRect(level, &locked, nullptr, 0);
    // On failure, out is left untouched, so callers must check the result before reading bits and
    // pitch.
    if (FAILED(hr)) return hr;
    out->bits = locked.pBits;
    out->pitch = locked.Pitch;
    return hr;
}

HRESULT DeviceTextureHost::UnlockTexture(IDirect3DTexture8* texture, UINT level) {
    return texture->UnlockRect(level);
}

HRESULT DeviceTextureHost::GetLevelDesc(IDirect3DTexture8* texture, UINT level, TextureLevelDesc* out) {
    D3DSURFACE_DESC desc;
    HRESULT hr = texture->GetLevelDesc(level, &desc);
    if (FAILED(hr)) return hr;
    *out = {desc.Format, desc.Width, desc.Height};
    return hr;
}

UINT DeviceTextureHost::GetLevelCount(IDirect3DTexture8* texture) {
    return texture->GetLevelCount();
}

void DeviceTextureHost::ReleaseTexture(IDirect3DTexture8* texture) {
    texture->Release();
}

void DeviceTextureHost::GetColorKey(BYTE* r, BYTE* g, BYTE* b) {
    if (colorKey) return colorKey(r, g, b);
    // Without an application callback, the base class answers.
    TextureHost::GetColorKey(r, g, b);
}

int DeviceTextureHost::GetAppState() {
    return RenderApplicationState();
}

std::optional<TextureImage> DeviceTextureHost::LoadImage(const std::string& name) {
    std::vector<uint8_t> bytes;
    // An empty file counts as missing, so no decoder ever sees zero bytes.
    if (!ReadFile(name, &bytes) || bytes.empty()) return std::nullopt;
    return DecodeTextureImage(bytes, name);
}

std::optional<TexturePicture> DeviceTextureHost::LoadPicture(const std::string& name) {
    TexturePicture picture;
    if (!ReadFile(name, &picture.bitmap) || picture.bitmap.empty()) return std::nullopt;
    // A name read as a bitmap whose bytes are an uncompressed 24-bit one stays undecoded, and so does a PNG
    // whose header reads and whose rows come in order.
    const ImageType type = ImageTypeFromName(name);
    if (type == ImageType::Bmp && ViewBgrBmp(picture.bitmap)) return picture;
    if (type == ImageType::Png && PngRowReader::Open(picture.bitmap)) {
        // A moved-from vector is only valid but unspecified, so bitmap is reset to leave png as
        // the only filled form.
        picture.png = std::move(picture.bitmap);
        picture.bitmap = {};
        return picture;
    }
    std::optional<TextureImage> image = DecodeTextureImage(picture.bitmap, name);
    if (!image) return std::nullopt;
    // Once the image is decoded, the raw bytes are dropped so that only image is filled.
    picture.bitmap = {};
    picture.image = std::move(image);
    return picture;
}

bool DeviceTextureHost::ReadFile(const std::string& name, std::vector<uint8_t>* bytes) {
    return readWholeFile && readWholeFile(name, bytes);
}

bool DeviceTextureHost::FileExists(const std::string& name) {
    return fileExists && fileExists(name);
}

HRESULT DeviceTextureHost::SaveImage(const std::string& name, const TextureImage& picture) {
    if (!writeFile || !picture.IsValid()) return E_FAIL;
    // The encoder takes an Image, so a blank one of the same size is made and its rgba is replaced
    // with the picture's.
    Image image = Image::Blank(picture.width, picture.height);
    if (!image.IsValid()) return E_FAIL;
    image.rgba = picture.rgba;
    std::optional<std::vector<uint8_t>> bytes = EncodeImage(image, ImageTypeForSaving(name));
    if (!bytes) return E_FAIL;
    // writeFile's own result is returned, so a failed write reaches the caller.
    return writeFile(name, *bytes);
}
