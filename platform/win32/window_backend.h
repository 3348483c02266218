#pragma once
// The native side of the window layer. The window table, the message queue and
// the window procedures live above it and are the same whatever draws the
// windows: SDL on a display, or a headless back end that tests drive.
#include <memory>
#include <string>

#include "platform/win32/win_types.h"

struct SDL_Window;
class WindowMessageSink;

struct ScreenSize {
  int width;
  int height;
};

struct NativeWindowDesc {
  std::string title;  // UTF-8
  int clientX;        // top-left corner of the client area, screen coordinates
  int clientY;
  int clientWidth;
  int clientHeight;
  bool fullScreen;  // covers the display in the current display mode
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // The desktop's display mode; {0, 0} when there is no display.
  virtual ScreenSize DesktopSize() = 0;
  virtual bool SupportsDisplayMode(int width, int height) = 0;

  // Creates the native window for an HWND, hidden. False (with nothing kept) when it cannot.
  virtual bool CreateNativeWindow(HWND window, const NativeWindowDesc& desc) = 0;
  virtual void DestroyNativeWindow(HWND window) = 0;
  virtual void ShowNativeWindow(HWND window, bool visible) = 0;
  virtual void SetNativeFullScreen(HWND window, bool fullScreen, ScreenSize mode) = 0;
  virtual void RaiseNativeWindow(HWND window) = 0;
  virtual void FocusNativeWindow(HWND window) = 0;
  // Client area in screen coordinates as the native window has it now.
  virtual RECT NativeClientRect(HWND window) = 0;

  virtual void CaptureMouse(bool captured) = 0;
  virtual POINT CursorPosition() = 0;
  virtual bool RegisterRawMouse() = 0;

  // Turns the native events that arrived since the last call into messages.
  virtual void PumpEvents(WindowMessageSink& sink) = 0;

  virtual SDL_Window* SdlWindow(HWND window) { return nullptr; }
};

// Replaces the back end. Windows of the previous back end are dropped without
// messages and the queue is emptied; registered classes stay. Until this is
// called the layer uses SDL, started on first use.
void SetWindowBackend(std::unique_ptr<WindowBackend> backend);

// The end of the process's windowing: every window and the back end go, and
// SDL is shut down, which closes the display connection. A GL driver's worker
// threads live as long as that connection; threads still running while the
// process exits race with whatever runs at exit (a leak checker stopping every
// thread to scan it among them). A later window starts SDL again.
void ShutdownWindowSystem();
