/*
 * Declares the process-wide WindowManager, reached through Instance, which owns a WindowBackend
 * and answers the Win32-style calls from its own tables. Those tables are ClassRecord entries in
 * classes_, WindowRecord entries in windows_ keyed by handle, and MSG entries in queue_. The back
 * end feeds input in through the WindowMessageSink overrides. Enqueue takes a cursor point and a
 * serial with every message, and typed text waits in pendingText_ tagged with a serial.
 */
#pragma once
// The heart of the window layer: the class table, the window table with each
// window's procedure and longs, the one message queue of this (single-threaded)
// process, focus and capture. The Win32 functions of win_user.h forward here;
// the native windows and events come from a WindowBackend.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win32/display_settings.h"
#include "platform/win32/raw_input.h"
#include "platform/win32/win_user.h"
#include "platform/win32/window_backend.h"
#include "platform/win32/window_message_sink.h"

class WindowManager final : public WindowMessageSink {
 public:
  // The only way to reach a manager, since the constructor is private; every caller shares the
  // same tables and queue.
  static WindowManager& Instance();

  // Ownership of the back end moves into backend_.
  void SetBackend(std::unique_ptr<WindowBackend> backend);
  WindowBackend& Backend();

  ATOM RegisterClass(const WNDCLASSEXW* windowClass);
  BOOL UnregisterClass(LPCWSTR className, HINSTANCE instance);

  HWND CreateWindow(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
  BOOL DestroyWindow(HWND window);
  bool IsWindow(HWND window) const;
  BOOL ShowWindow(HWND window, int command);
  BOOL SetForegroundWindow(HWND window);
  HWND SetFocus(HWND window);
  HWND GetFocus() const { return focus_; }
  BOOL GetWindowRect(HWND window, RECT* rect);
  BOOL GetClientRect(HWND window, RECT* rect);

  LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value);
  LONG_PTR GetWindowLong(HWND window, int index) const;

  BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage);
  BOOL TranslateMessage(const MSG* message);
  LRESULT DispatchMessage(const MSG* message);
  BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  ScreenSize CurrentScreenSize();
  LONG ChangeDisplaySettings(const DEVMODEW* devMode, DWORD flags);
  BOOL RegisterRawInputDevices(PCRAWINPUTDEVICE devices, UINT count, UINT size);

  HWND SetCapture(HWND window);
  BOOL ReleaseCapture();
  HWND GetCapture() const { return capture_; }
  BOOL GetCursorPos(POINT* point);

  // WindowMessageSink
  void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT cursor) override;
  void PostCharacters(HWND window, std::wstring_view characters) override;
  void FocusChanged(HWND window, bool focused) override;
  bool RawMouseRegistered() const override { return rawMouse_; }

 private:
  // Holds the atom, name and instance used to look a class up, plus its own copy of the registered
  // WNDCLASSEXW.
  struct ClassRecord {
    ATOM atom;
    std::wstring name;
    HINSTANCE instance;
    WNDCLASSEXW description;
  };
  // Per-window state stored by value in windows_; classAtom links it to a ClassRecord by atom.
  struct WindowRecord {
    ATOM classAtom;
    WNDPROC procedure;
    LONG_PTR userData;
    LONG_PTR id;
    DWORD style;
    DWORD exStyle;
    bool visible;
    bool fullScreen;
    bool destroying;
  };
  // Characters that arrived with a key-down still in the queue.
  struct PendingText {
    DWORD serial = 0;
    UINT count = 0;
    // Room for 32 characters inline; count says how many are in use.
    std::array<wchar_t, 32> characters{};
  };

  WindowManager();
  ClassRecord* FindClass(LPCWSTR className, HINSTANCE instance);
  WindowRecord* Find(HWND window);
  const WindowRecord* Find(HWND window) const;
  bool HasWindowsOfClass(ATOM atom) const;
  void ReleaseWindow(HWND window);
  void MoveFocus(HWND window);
  void PumpBackend();
  void Enqueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT cursor, DWORD serial);
  std::size_t FindQueued(HWND window, UINT filterMin, UINT filterMax) const;
  DWORD Now() const;

  std::unique_ptr<WindowBackend> backend_;
  // A vector, so a ClassRecord pointer from FindClass may dangle once a class is added or removed.
  std::vector<ClassRecord> classes_;
  // Element references in an unordered_map survive insertion, so a WindowRecord pointer from Find
  // stays usable while other windows are created, until its own entry is erased.
  std::unordered_map<HWND, WindowRecord> windows_;
  std::vector<MSG> queue_;
  // Sixteen fixed slots of pending text; nextPendingText_ holds the index of a slot.
  std::array<PendingText, 16> pendingText_{};
  std::size_t nextPendingText_ = 0;
  DWORD nextSerial_ = 0;
  DWORD lastKeyDownSerial_ = 0;  // key-down of the current pump that text may attach to
  HWND lastKeyDownWindow_ = nullptr;
  ATOM nextAtom_ = 0xC000;
  UINT_PTR nextHandle_ = 0x10010;
  HWND focus_ = nullptr;
  HWND capture_ = nullptr;
  POINT cursor_{};
  bool hasDisplayMode_ = false;
  ScreenSize displayMode_{};
  bool rawMouse_ = false;
  bool pumping_ = false;
};
