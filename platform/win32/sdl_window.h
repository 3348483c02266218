#pragma once
// The SDL window behind a window handle, for the parts of the platform layer
// that draw into it (the Direct3D layer makes its GL context on it). Windows
// are created with SDL_WINDOW_OPENGL.
#include "platform/win32/win_types.h"

struct SDL_Window;

// nullptr for an unknown or destroyed handle, and for windows without an SDL
// window (the headless back end).
SDL_Window* SdlWindowFromHwnd(HWND window);
