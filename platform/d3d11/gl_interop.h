#pragma once
// For the platform's own bridges that draw with GL beside Direct3D (the UI
// back end): the window and GL context behind a device, and a hook that draws
// on the window after the back buffer is shown and before the swap.
#include <functional>

#include "platform/d3d11/d3d11.h"

struct SDL_Window;

struct DeviceGlInterop {
  SDL_Window* window;  // the swap chain's window, or the device's hidden one
  void* glContext;     // an SDL_GLContext
};

// False for a device of another kind or one whose GL context is gone.
bool GetDeviceGlInterop(ID3D11Device* device, DeviceGlInterop* interop);

// Runs `overlay` on every Present of the device's swap chain, on the window's
// framebuffer (origin bottom-left, viewport the whole window, sRGB encoding
// off) after the back buffer is shown and before the swap; an empty function
// removes it. False for a device of another kind or one that is gone.
bool SetDevicePresentOverlay(ID3D11Device* device, std::function<void()> overlay);
