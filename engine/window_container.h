#pragma once
// What the application window hands its messages to: the engine. The window
// keeps its container in the window's user data from WM_NCCREATE on.
#include "platform/win32/win_types.h"

class IWindowContainer {
 public:
  virtual ~IWindowContainer() = default;
  virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};
