// The device-and-mode picker of the application (lists of devices and modes, and the change of display
// to a picked one) and the frame-rate figures. No screen of the game uses them.
#include <cstdio>

#include "app/game_app.h"
#include "base/utility.h"
#include "game/game.h"
#include "gui/gui_select_list.h"
#include "platform/gfx/d3d_device.h"

namespace {

// The adapter and device of a device numbered across all adapters in order; false when there is none.
bool FlatDevice(const std::vector<AdapterInfo*>& adapters, int flat, int* adapter, int* device) {
    // Negative numbers never match any device.
    if (flat < 0) return false;
    for (size_t a = 0; a < adapters.size(); ++a) {
        const int count = static_cast<int>(adapters[a]->devices.size());
        // `flat` is reduced by each adapter's device count until it falls inside one. For example,
        // with device counts 2 and 1, flat 2 becomes adapter 1, device 0, and flat 3 gives false.
        if (flat < count) {
            *adapter = static_cast<int>(a);
            *device = flat;
            return true;
        }
        flat -= count;
    }
    return false;
}

}  // namespace

// 1000 divided by the average frame time over all counted frames. For example, 200 frames
// totalling 4000 gives an average of 20 and a result of 50. The result is 1000 with no frames or
// an average of 0.00001 or less, and the negated test also catches NaN.
float GameApp::GetFps() const {
    if (frameCount_ < 1) return 1000.0f;
    const float average = static_cast<float>(frameTimeTotal_) / static_cast<float>(frameCount_);
    if (!(average > 0.00001f)) return 1000.0f;
    return 1000.0f / average;
}

// n stored ticks span n-1 intervals. For example, ticks 100, 116, 133 and 150 give 50/3, about
// 16.67, and a result of about 60. The result is 1000 with fewer than two ticks.
float GameApp::GetRecentFps() const {
    if (frameTicks_.size() < 2) return 1000.0f;
    const float average = static_cast<float>(frameTicks_.back() - frameTicks_.front()) /
                          static_cast<float>(frameTicks_.size() - 1);
    if (!(average > 0.00001f)) return 1000.0f;
    return 1000.0f / average;
}

HRESULT GameApp::FillDeviceList(GuiSelectList* list) {
    if (!list) return E_FAIL;
    list->Clear();
    int line = 0;
    int selected = -1;
    for (size_t a = 0; a < adapters_.size(); ++a) {
        const AdapterInfo* adapter = adapters_[a];
        // Lines are numbered across adapters in the same order FlatDevice walks, so a picked line
        // number can be passed straight back as `flatDevice`.
        for (size_t d = 0; d < adapter->devices.size(); ++d, ++line) {
            std::string text = adapter->devices[d]->name + " on " + adapter->identifier.Description;
            list->AddItem(text.c_str());
            if (static_cast<int>(a) == adapter_ && static_cast<int>(d) == deviceIndex_) selected = line;
        }
    }
    // The selection is -1 when the current adapter and device are not among the lines.
    list->SetSelection(selected);
    list->ScrollToSelection();
    return S_OK;
}

HRESULT GameApp::FillModeList(int flatDevice, GuiSelectList* list) {
    if (!list) return E_FAIL;
    list->Clear();
    int adapter = 0;
    int device = 0;
    // An unknown device leaves the list empty and still reports S_OK.
    if (!FlatDevice(adapters_, flatDevice, &adapter, &device)) return S_OK;
    const DeviceInfo* info = adapters_[static_cast<size_t>(adapter)]->devices[static_cast<size_t>(device)];
    for (const ModeInfo* mode : info->modes) {
        char text[64];
        std::snprintf(text, sizeof text, "%d X %d [%dbits]", static_cast<int>(mode->width),
                      static_cast<int>(mode->height), BitsPerPixel(mode->format));
        list->AddItem(text);
    }
    // The current mode is preselected only for the current device. Any other device starts at its
    // first mode.
    list->SetSelection(adapter == adapter_ && device == deviceIndex_ ? mode_ : 0);
    list->ScrollToSelection();
    return S_OK;
}

HRESULT GameApp::ResolveDisplayChoice(int* adapter, int* device, int* mode, int flatDevice,
                                      int modeIndex) const {
    int a = 0;
    int d = 0;
    if (!FlatDevice(adapters_, flatDevice, &a, &d)) return E_FAIL;
    const DeviceInfo* info = adapters_[static_cast<size_t>(a)]->devices[static_cast<size_t>(d)];
    // The outputs are written only once both the device and the mode index are known to exist.
    if (modeIndex < 0 || modeIndex >= static_cast<int>(info->modes.size())) return E_FAIL;
    if (adapter) *adapter = a;
    if (device) *device = d;
    if (mode) *mode = modeIndex;
    return S_OK;
}

HRESULT GameApp::SelectDisplayMode(int flatDevice, int modeIndex) {
    DisplayChoice choice;
    if (FAILED(ResolveDisplayChoice(&choice.adapter, &choice.device, &choice.mode, flatDevice, modeIndex)))
        return E_FAIL;
    // A choice made from the picker is always fullscreen.
    choice.fullscreen = 1;
    return ChangeDisplayMode(choice);
}

HRESULT GameApp::ChangeDisplayMode(const DisplayChoice& choice) {
    Pause();
    bool accepted = false;
    if (choice.adapter >= 0 && choice.adapter < static_cast<int>(adapters_.size())) {
        const AdapterInfo* adapter = adapters_[static_cast<size_t>(choice.adapter)];
        if (choice.device >= 0 && choice.device < static_cast<int>(adapter->devices.size())) {
            const DeviceInfo* device = adapter->devices[static_cast<size_t>(choice.device)];
            if (choice.mode >= 0 && choice.mode < static_cast<int>(device->modes.size())) {
                const ModeInfo* mode = device->modes[static_cast<size_t>(choice.mode)];
                // A windowed choice is usable only in the desktop's format on a device that can
                // render windowed. A choice identical to the current one is ignored.
                const bool usable = choice.fullscreen || (mode->format == adapter->desktopMode.Format &&
                                                          CanRenderWindowed(choice.adapter, choice.device));
                const bool differs = choice.adapter != adapter_ || choice.device != deviceIndex_ ||
                                     choice.mode != mode_ || choice.fullscreen != fullscreen_;
                accepted = usable && differs;
            }
        }
    }
    if (accepted) {
        // The game clock is paused before the device goes away, but only when it is not already
        // paused.
        if (game_ && game_->GetPauseDepth() == 0) game_->PushPause();
        InvalidateDeviceObjects();
        ReleaseDevice();
        // The indices are committed before Initialize3DEnvironment, which reads them and may
        // change them in the reference fallback.
        adapter_ = choice.adapter;
        deviceIndex_ = choice.device;
        mode_ = choice.mode;
        fullscreen_ = choice.fullscreen;
        if (FAILED(Initialize3DEnvironment()) || FAILED(RestoreDeviceObjects())) {
            if (window_) {
                // When no device can be made, the window is taken out of window_ and destroyed
                // before E_FAIL is returned.
                std::unique_ptr<PlatformWindow> window = std::move(window_);
                window->Destroy();
            }
            return E_FAIL;
        }
    }
    // Rejected choices also arrive here, so they too resume the clock and start a reload.
    Resume();
    StartReload();
    return S_OK;
}
