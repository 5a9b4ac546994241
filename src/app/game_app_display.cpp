// Display adapters, device types and modes: enumeration, the display choice, device creation with the
// fallback to the reference device, format questions and the switch between fullscreen and a window.
#include <algorithm>

#include "app/game_app.h"
#include "base/utility.h"
#include "game/options_record.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"

namespace {

// Refresh rate is left out of the comparison, so 800x600 at 60 Hz and at 75 Hz count as the same
// mode.
bool SameMode(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Format == b.Format;
}

}  // namespace

// A mode passes only at 800x600 or larger and at 16 bits per pixel or more. For example, 640x480
// in any format is refused, and 800x600 R5G6B5 is kept.
bool GameApp::ConfirmMode(const D3DDISPLAYMODE& mode) {
    return mode.Width >= 800 && mode.Height >= 600 && BitsPerPixel(static_cast<int>(mode.Format)) >= 16;
}

// Any behavior that includes D3DCREATE_PUREDEVICE is refused. Caps and format are not looked at.
bool GameApp::ConfirmDevice(const D3DCAPS8&, DWORD behavior, D3DFORMAT) {
    return (behavior & D3DCREATE_PUREDEVICE) == 0;
}

// D32 is tried before D16, and the first depth format that is both usable as a depth-stencil
// surface and matched to `format` is written out. The back buffer format also serves as the
// adapter format in the match test. The result is false with no d3d object, a null output, or no
// match, and `*depthFormat` is untouched on false.
bool GameApp::FindDepthStencilFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT format,
                                     D3DFORMAT* depthFormat) {
    if (!d3d_ || !depthFormat) return false;
    for (D3DFORMAT depth : {D3DFMT_D32, D3DFMT_D16}) {
        if (SUCCEEDED(d3d_->CheckDeviceFormat(adapter, type, format, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                              depth)) &&
            SUCCEEDED(d3d_->CheckDepthStencilMatch(adapter, type, format, format, depth))) {
            *depthFormat = depth;
            return true;
        }
    }
    return false;
}

// `formats` starts with the desktop format even when no listed mode uses it, so EnumerateDevice
// also tests the desktop format for windowed use. `modes` ends up unique by size and format, with
// refresh rates zeroed, and only modes ConfirmMode accepts.
void GameApp::ListAdapterModes(UINT adapter, D3DFORMAT desktopFormat, std::vector<D3DDISPLAYMODE>* modes,
                               std::vector<D3DFORMAT>* formats) {
    modes->reserve(200);
    formats->reserve(100);
    formats->push_back(desktopFormat);
    const UINT modeCount = d3d_->GetAdapterModeCount(adapter);
    for (UINT m = 0; m < modeCount; ++m) {
        D3DDISPLAYMODE mode;
        if (FAILED(d3d_->EnumAdapterModes(adapter, m, &mode))) continue;
        // Modes that differ only in refresh rate are one mode.
        if (std::any_of(modes->begin(), modes->end(),
                        [&](const D3DDISPLAYMODE& k) { return SameMode(k, mode); }))
            continue;
        // The refresh rate is zeroed so the stored mode asks for no particular rate.
        mode.RefreshRate = 0;
        if (!ConfirmMode(mode)) continue;
        modes->push_back(mode);
        if (std::find(formats->begin(), formats->end(), mode.Format) == formats->end())
            formats->push_back(mode.Format);
    }
    // Ordered by width, then height, then format value. For example, 1024x768 comes before
    // 1024x960, and both come before 1280x720. Mode indices in the lists and in the stored options
    // follow this order.
    std::sort(modes->begin(), modes->end(), [](const D3DDISPLAYMODE& x, const D3DDISPLAYMODE& y) {
        if (x.Width != y.Width) return x.Width < y.Width;
        if (x.Height != y.Height) return x.Height < y.Height;
        return x.Format < y.Format;
    });
}

// `*behavior` always holds the last flags tried, even on false. With the ConfirmDevice shown here,
// the pure-device flags are refused, so a card with hardware transform and lighting settles on
// plain hardware vertex processing.
bool GameApp::ChooseVertexProcessing(const D3DCAPS8& caps, D3DFORMAT format, DWORD* behavior) {
    // The strongest first: a pure hardware device, hardware, mixed, then software vertex processing.
    if (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
        if (caps.DevCaps & D3DDEVCAPS_PUREDEVICE) {
            *behavior = D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING;
            if (ConfirmDevice(caps, *behavior, format)) return true;
        }
        *behavior = D3DCREATE_HARDWARE_VERTEXPROCESSING;
        if (ConfirmDevice(caps, *behavior, format)) return true;
        *behavior = D3DCREATE_MIXED_VERTEXPROCESSING;
        if (ConfirmDevice(caps, *behavior, format)) return true;
    }
    *behavior = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    return ConfirmDevice(caps, *behavior, format);
}

DeviceInfo* GameApp::EnumerateDevice(UINT adapter, D3DDEVTYPE type, const char* name, D3DFORMAT desktopFormat,
                                     const std::vector<D3DDISPLAYMODE>& modes,
                                     const std::vector<D3DFORMAT>& formats) {
    // The caller owns the returned DeviceInfo, and its ModeInfo entries are allocated with new as
    // well. On nullptr nothing is left allocated to the caller.
    auto* device = new DeviceInfo;
    device->deviceType = type;
    device->name = name;
    d3d_->GetDeviceCaps(adapter, type, &device->caps);

    std::vector<DeviceFormat> deviceFormats;
    for (D3DFORMAT format : formats) {
        // A format is skipped when the device type cannot use it for both the display and the back
        // buffer in fullscreen.
        if (FAILED(d3d_->CheckDeviceType(adapter, type, format, format, 0))) continue;
        DWORD behavior = 0;
        const bool accepted = ChooseVertexProcessing(device->caps, format, &behavior);
        D3DFORMAT depth = D3DFMT_UNKNOWN;
        // A format is kept only when some vertex processing is accepted and a depth format
        // matches, so each mode listed later carries both.
        if (accepted && FindDepthStencilFormat(adapter, type, format, &depth))
            deviceFormats.push_back({format, depth, behavior});
    }
    // `formats` has no duplicates, so each mode matches at most one DeviceFormat and gives at most
    // one ModeInfo, in the sorted order of `modes`.
    for (const D3DDISPLAYMODE& mode : modes) {
        for (const DeviceFormat& f : deviceFormats) {
            if (f.backBufferFormat != mode.Format) continue;
            device->modes.push_back(
                new ModeInfo{mode.Width, mode.Height, mode.Format, f.behaviorFlags, f.depthStencilFormat});
            // Windowed rendering needs a mode in the desktop's own format plus the driver's
            // windowed cap. Either missing leaves canRenderWindowed as it was.
            if (f.backBufferFormat == desktopFormat && (device->caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED))
                device->canRenderWindowed = 1;
        }
    }
    // A device with no usable mode is dropped, so every listed device has at least one mode.
    if (device->modes.empty()) {
        delete device;
        return nullptr;
    }
    return device;
}

HRESULT GameApp::EnumerateDevices() {
    if (!d3d_) return E_FAIL;
    // An earlier enumeration is freed first, so calling this again rebuilds the lists instead of
    // adding to them.
    FreeEnumeration();
    const UINT adapterCount = d3d_->GetAdapterCount();
    for (UINT a = 0; a < adapterCount; ++a) {
        auto* adapter = new AdapterInfo;
        d3d_->GetAdapterIdentifier(a, 0, &adapter->identifier);
        d3d_->GetAdapterDisplayMode(a, &adapter->desktopMode);
        const D3DFORMAT desktopFormat = adapter->desktopMode.Format;
        std::vector<D3DDISPLAYMODE> modes;
        std::vector<D3DFORMAT> formats;
        ListAdapterModes(a, desktopFormat, &modes, &formats);

        const struct {
            D3DDEVTYPE type;
            const char* name;
        } types[] = {{D3DDEVTYPE_HAL, "HAL Device"}, {D3DDEVTYPE_REF, "REF Device"}};
        for (const auto& t : types) {
            if (DeviceInfo* device = EnumerateDevice(a, t.type, t.name, desktopFormat, modes, formats))
                adapter->devices.push_back(device);
        }
        // Adapters with no surviving device are left out of adapters_, so every stored adapter has
        // at least one device.
        if (adapter->devices.empty())
            delete adapter;
        else
            adapters_.push_back(adapter);
    }
    return adapters_.empty() ? E_FAIL : S_OK;
}

void GameApp::FreeEnumeration() {
    for (AdapterInfo* adapter : adapters_) delete adapter;
    adapters_.clear();
}

bool GameApp::FindDefaultMode(DisplayChoice& out) {
    // Three passes look for 800x600 in A8R8G8B8, then R5G6B5, then the adapter's desktop format.
    // The first hit in pass, adapter, device, mode order wins, and it is always fullscreen.
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t a = 0; a < adapters_.size(); ++a) {
            const AdapterInfo* adapter = adapters_[a];
            D3DFORMAT wanted = pass == 0   ? D3DFMT_A8R8G8B8
                               : pass == 1 ? D3DFMT_R5G6B5
                                           : adapter->desktopMode.Format;
            for (size_t d = 0; d < adapter->devices.size(); ++d) {
                const DeviceInfo* device = adapter->devices[d];
                for (size_t m = 0; m < device->modes.size(); ++m) {
                    const ModeInfo* mode = device->modes[m];
                    if (mode->width == 800 && mode->height == 600 && mode->format == wanted) {
                        out = {static_cast<int>(a), static_cast<int>(d), static_cast<int>(m), 1};
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

bool GameApp::ValidateStoredMode(DisplayChoice& out) {
    // `out` is filled from the stored options even when false is returned. ChooseDisplay then
    // either uses FindDefaultMode's result or ignores `out`.
    out = {g_options.adapter_, g_options.device_, g_options.mode_, g_options.fullscreen_};
    if (out.adapter < 0 || out.adapter >= static_cast<int>(adapters_.size())) return false;
    const AdapterInfo* adapter = adapters_[static_cast<size_t>(out.adapter)];
    if (out.device < 0 || out.device >= static_cast<int>(adapter->devices.size())) return false;
    const DeviceInfo* device = adapter->devices[static_cast<size_t>(out.device)];
    if (out.mode < 0 || out.mode >= static_cast<int>(device->modes.size())) return false;
    // A stored windowed choice on a device that cannot render windowed is turned into fullscreen
    // instead of being refused.
    if (out.fullscreen == 0 && !CanRenderWindowed(out.adapter, out.device)) out.fullscreen = 1;
    const ModeInfo* mode = device->modes[static_cast<size_t>(out.mode)];
    // Only a stored 800x600 mode is accepted. Any other size falls through to FindDefaultMode.
    return mode->width == 800 && mode->height == 600;
}

bool GameApp::CanRenderWindowed(int adapter, int device) const {
    if (adapter < 0 || adapter >= static_cast<int>(adapters_.size())) return false;
    const AdapterInfo* info = adapters_[static_cast<size_t>(adapter)];
    if (device < 0 || device >= static_cast<int>(info->devices.size())) return false;
    // Out-of-range indices give false rather than failing.
    return info->devices[static_cast<size_t>(device)]->canRenderWindowed != 0;
}

void GameApp::ChooseDisplay() {
    DisplayChoice choice;
    if (ValidateStoredMode(choice) || FindDefaultMode(choice)) {
        adapter_ = choice.adapter;
        deviceIndex_ = choice.device;
        mode_ = choice.mode;
        fullscreen_ = choice.fullscreen;
    }
    // With neither, the construction values stand: the first mode of the first device, fullscreen.
    if (const ModeInfo* mode = ChosenMode()) {
        clock_.width = static_cast<int>(mode->width);
        clock_.height = static_cast<int>(mode->height);
    }
}

const ModeInfo* GameApp::ChosenMode() const {
    if (adapter_ < 0 || adapter_ >= static_cast<int>(adapters_.size())) return nullptr;
    const AdapterInfo* adapter = adapters_[static_cast<size_t>(adapter_)];
    if (deviceIndex_ < 0 || deviceIndex_ >= static_cast<int>(adapter->devices.size())) return nullptr;
    const DeviceInfo* device = adapter->devices[static_cast<size_t>(deviceIndex_)];
    if (mode_ < 0 || mode_ >= static_cast<int>(device->modes.size())) return nullptr;
    return device->modes[static_cast<size_t>(mode_)];
}

const DeviceInfo* GameApp::ChosenDevice() const {
    if (adapter_ < 0 || adapter_ >= static_cast<int>(adapters_.size())) return nullptr;
    const AdapterInfo* adapter = adapters_[static_cast<size_t>(adapter_)];
    if (deviceIndex_ < 0 || deviceIndex_ >= static_cast<int>(adapter->devices.size())) return nullptr;
    return adapter->devices[static_cast<size_t>(deviceIndex_)];
}

// Null pointers are skipped, and the result is always S_OK.
HRESULT GameApp::GetDisplayChoice(int* fullscreen, int* adapter, int* device, int* mode) const {
    if (fullscreen) *fullscreen = fullscreen_;
    if (adapter) *adapter = adapter_;
    if (device) *device = deviceIndex_;
    if (mode) *mode = mode_;
    return S_OK;
}

DWORD GameApp::GetClearColor() {
    return 0;
}

void GameApp::ClearTarget() {
    clearColor_ = GetClearColor();
    // Only the colour target is cleared. Depth and stencil are left alone.
    if (device_) device_->Clear(0, nullptr, D3DCLEAR_TARGET, clearColor_, 1.0f, 0);
}

void GameApp::ReadBackBufferDesc() {
    if (!device_) return;
    IDirect3DSurface8* surface = nullptr;
    // GetBackBuffer hands out a counted reference, so the surface is released once its description
    // is copied into backBufferDesc_.
    if (SUCCEEDED(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface)) && surface) {
        surface->GetDesc(&backBufferDesc_);
        surface->Release();
    }
}

HRESULT GameApp::Initialize3DEnvironment() {
    const AdapterInfo* adapter = adapter_ >= 0 && adapter_ < static_cast<int>(adapters_.size())
                                     ? adapters_[static_cast<size_t>(adapter_)]
                                     : nullptr;
    const DeviceInfo* device = ChosenDevice();
    const ModeInfo* mode = ChosenMode();
    // The adapter, device and mode indices must all be in range. Otherwise nothing is created and
    // E_FAIL is returned.
    if (!d3d_ || !adapter || !device || !mode) return E_FAIL;

    FillPresentParams(*adapter, *device, *mode);
    HRESULT hr = d3d_->CreateDevice(static_cast<UINT>(adapter_), device->deviceType, window_.get(),
                                    mode->behaviorFlags, &presentParams_, &device_);
    if (SUCCEEDED(hr) && device_) {
        // After creation the window presenter is attached before the first clear, and caps,
        // behavior flags and the back buffer description are stored for later format and reset
        // work.
        PresentIntoWindow();
        ClearTarget();
        if (!fullscreen_) SetWindowedStyle();
        device_->GetDeviceCaps(&caps_);
        behaviorFlags_ = mode->behaviorFlags;
        ReadBackBufferDesc();
        return S_OK;
    }
    device_ = nullptr;
    // A call that reports success but yields no device is treated as failure.
    if (SUCCEEDED(hr)) hr = E_FAIL;
    // Only a failed HAL device falls back. A failing reference device returns its error, so the
    // recursion below runs at most one level. For example, HAL failing at 800x600 R5G6B5 leads to
    // a second try on adapter 0's REF device, in the same mode when it has one.
    if (device->deviceType != D3DDEVTYPE_HAL || adapters_.empty()) return hr;
    if (!ChooseReferenceFallback(mode->width, mode->height, mode->format)) return hr;
    return Initialize3DEnvironment();
}

// The back buffer takes the mode's size in both cases. Its format is the mode's own in fullscreen
// and the desktop's in a window, since a windowed back buffer must match the display. The clock's
// size is updated to match.
void GameApp::FillPresentParams(const AdapterInfo& adapter, const DeviceInfo& device, const ModeInfo& mode) {
    presentParams_ = D3DPRESENT_PARAMETERS{};
    presentParams_.BackBufferWidth = mode.width;
    presentParams_.BackBufferHeight = mode.height;
    clock_.width = static_cast<int>(mode.width);
    clock_.height = static_cast<int>(mode.height);
    presentParams_.BackBufferCount = 1;
    presentParams_.MultiSampleType = static_cast<UINT>(device.multisampleType);
    presentParams_.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParams_.hDeviceWindow = window_.get();
    // Windowed is the inverse of fullscreen_, because presentation parameters use the opposite
    // sense.
    presentParams_.Windowed = fullscreen_ ? 0 : 1;
    // No automatic depth buffer is requested. The depth format found during enumeration is still
    // recorded.
    presentParams_.EnableAutoDepthStencil = 0;
    presentParams_.AutoDepthStencilFormat = mode.depthStencilFormat;
    if (fullscreen_) {
        ApplyFullscreenStyle();
        presentParams_.BackBufferFormat = mode.format;
    } else {
        presentParams_.BackBufferFormat = adapter.desktopMode.Format;
    }
}

void GameApp::PresentIntoWindow() {
    PlatformWindow* window = window_.get();
    if (!window) return;
    // The presenter copies each finished frame into the window, given pixels, size and row pitch.
    device_->SetPresenter([window](const uint32_t* pixels, int width, int height, int pitch) {
        window->Present(pixels, width, height, pitch);
    });
    // Frames are drawn straight into the window's own pixels whenever it can lend them.
    device_->SetFrameLender({[window](int width, int height, std::function<const uint32_t*()> revoke) {
                                 return window->LendFrameMemory(width, height, std::move(revoke));
                             },
                             [window] { window->ReturnFrameMemory(); }});
}

// The hardware device failed at `width` x `height` in `format`: the reference device of the first adapter,
// with the mode of that size and format, else of that size, else its last.
bool GameApp::ChooseReferenceFallback(UINT width, UINT height, D3DFORMAT format) {
    // The fallback always moves to the first adapter, and adapter_ is set to 0 before the search
    // for a reference device.
    adapter_ = 0;
    const AdapterInfo* first = adapters_[0];
    int ref = -1;
    for (size_t d = 0; d < first->devices.size(); ++d) {
        if (first->devices[d]->deviceType == D3DDEVTYPE_REF) {
            ref = static_cast<int>(d);
            break;
        }
    }
    // Without a reference device the indices other than adapter_ are left unchanged, and the
    // caller gives up.
    if (ref < 0) return false;
    deviceIndex_ = ref;
    const auto& modes = first->devices[static_cast<size_t>(ref)]->modes;
    int pick = -1;
    // First pass: exact size and format. Second pass: size only. Otherwise the last mode, which
    // exists because enumeration keeps only devices with modes. For example, with REF modes
    // [800x600 R5G6B5, 1024x768 X8R8G8B8] and a request for 800x600 A8R8G8B8, the second pass
    // picks index 0.
    for (size_t m = 0; m < modes.size() && pick < 0; ++m)
        if (modes[m]->width == width && modes[m]->height == height && modes[m]->format == format)
            pick = static_cast<int>(m);
    for (size_t m = 0; m < modes.size() && pick < 0; ++m)
        if (modes[m]->width == width && modes[m]->height == height) pick = static_cast<int>(m);
    if (pick < 0) pick = static_cast<int>(modes.size()) - 1;
    mode_ = pick;
    return true;
}

HRESULT GameApp::ResetDevice() {
    // Device objects are invalidated before Reset, because a Direct3D 8 reset fails while
    // default-pool resources still exist.
    InvalidateDeviceObjects();
    const HRESULT hr = device_->Reset(&presentParams_);
    // On a failed reset the objects stay invalidated and nothing is restored.
    if (FAILED(hr)) return hr;
    ClearTarget();
    device_->GetDeviceCaps(&caps_);
    ReadBackBufferDesc();
    RestoreDeviceObjects();
    return hr;
}

bool GameApp::CheckDeviceFormat(D3DFORMAT checkFormat, D3DRESOURCETYPE resourceType, DWORD usage) const {
    const DeviceInfo* device = ChosenDevice();
    const ModeInfo* mode = ChosenMode();
    if (!d3d_ || !device || !mode) return false;
    // The chosen mode's format stands as the adapter format in the test, even while windowed.
    return SUCCEEDED(d3d_->CheckDeviceFormat(static_cast<UINT>(adapter_), device->deviceType, mode->format,
                                             usage, resourceType, checkFormat));
}

HRESULT GameApp::ReleaseDevice() {
    // device_ is cleared after release, so a second call does nothing.
    if (device_) device_->Release();
    device_ = nullptr;
    return S_OK;
}

HRESULT GameApp::SetFullscreen(int flag) {
    const DeviceInfo* device = ChosenDevice();
    const ModeInfo* mode = ChosenMode();
    // With no device or no valid choice this is a no-op that still reports S_OK.
    if (!device_ || !device || !mode) return S_OK;
    const AdapterInfo* adapter = adapters_[static_cast<size_t>(adapter_)];
    // Going fullscreen keeps the current clock size and takes the mode's format.
    if (!fullscreen_ && flag) {
        fullscreen_ = flag;
        presentParams_.BackBufferWidth = static_cast<UINT>(clock_.width);
        presentParams_.BackBufferHeight = static_cast<UINT>(clock_.height);
        presentParams_.BackBufferFormat = mode->format;
        presentParams_.Windowed = 0;
        ApplyFullscreenStyle();
        if (HRESULT hr = ResetDevice(); FAILED(hr)) return hr;
    } else if (fullscreen_ && !flag && CanRenderWindowed(adapter_, deviceIndex_)) {
        fullscreen_ = 0;
        presentParams_.BackBufferWidth = static_cast<UINT>(clientRect_.right - clientRect_.left);
        presentParams_.BackBufferHeight = static_cast<UINT>(clientRect_.bottom - clientRect_.top);
        presentParams_.BackBufferFormat = adapter->desktopMode.Format;
        presentParams_.Windowed = 1;
        if (HRESULT hr = ResetDevice(); FAILED(hr)) return hr;
        // The window keeps the fullscreen style here; the reloader applies the windowed frame.
        ApplyFullscreenStyle();
    } else {
        return S_OK;
    }
    // Only a changed mode reaches here. The reload state starts and the queued quads are dropped
    // through the hook when one is set.
    StartReload();
    if (hooks_.deleteAllQuads) hooks_.deleteAllQuads();
    return S_OK;
}
