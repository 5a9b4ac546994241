// What the render core asks of the application object: the device, its format test, the application state,
// the device-lost-this-frame flag, the back-buffer size and the sound listener. The application object fills
// these in when it is created; until then they answer "no device".
#pragma once

#include <functional>

#include "platform/gfx/d3d_types.h"

class IDirect3DDevice8;

struct RenderHooks {
    std::function<IDirect3DDevice8*()> device;
    // GameApp::CheckDeviceFormat(check format, resource type, usage).
    std::function<bool(D3DFORMAT, D3DRESOURCETYPE, DWORD)> checkDeviceFormat;
    std::function<int()> applicationState;      // GameApp::GetState
    std::function<bool()> deviceLostThisFrame;  // the frame's device-lost flag
    std::function<void(int* width, int* height)> backBufferSize;
    // SoundSystem::SetListenerPosition and SetListenerOrientation (deferred until the sound system's update).
    std::function<void(float x, float y, float z)> setListenerPosition;
    std::function<void(float fx, float fy, float fz, float tx, float ty, float tz)> setListenerOrientation;
};

RenderHooks& GetRenderHooks();

// Convenience readers with the answers used when a hook is not wired.
IDirect3DDevice8* RenderDevice();
int RenderApplicationState();
bool RenderDeviceLostThisFrame();
