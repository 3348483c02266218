#pragma once
// The one top-level window every frame is shown in: registers its class,
// creates the window (centred, or covering the screen after switching the
// display mode), forwards every message to its container and pumps the queue.
#include "engine/window_container.h"
#include "engine/window_params.h"
#include "platform/win32/win_types.h"

class AppWindow {
 public:
  AppWindow() = default;
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  bool Create(IWindowContainer* container, const WindowParams& params);
  // Drains the queue; false once the window is gone (and then the class is unregistered).
  bool PumpMessages();
  void RegisterWndClass();

  HWND GetHwnd() const { return m_hwnd; }
  int GetWidth() const { return m_params.width; }
  int GetHeight() const { return m_params.height; }
  const WindowParams& GetParams() const { return m_params; }
  HINSTANCE GetInstance() const { return m_params.instance; }

  // The class procedure, until WM_NCCREATE installs the forwarding one.
  static LRESULT CALLBACK SetupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ForwardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND m_hwnd = nullptr;
  WindowParams m_params;
};
