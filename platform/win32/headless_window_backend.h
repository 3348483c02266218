#pragma once
// A window back end without a display, for tests: a screen of a chosen size,
// windows that are records, and SDL events handed in by the test and turned
// into messages at the next pump exactly as the SDL back end turns real ones.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/win32/sdl_event_translator.h"
#include "platform/win32/window_backend.h"

union SDL_Event;

class HeadlessWindowBackend final : public WindowBackend, private SdlWindowDirectory {
 public:
  struct Window {
    NativeWindowDesc desc;
    std::uint32_t sdlId = 0;
    bool visible = false;
    int raised = 0;
    int focused = 0;
  };

  HeadlessWindowBackend(int screenWidth, int screenHeight);
  ~HeadlessWindowBackend() override;

  // What a test arranges.
  void AddDisplayMode(int width, int height);
  void SetFailWindowCreation(bool fail) { failWindowCreation_ = fail; }
  void SetFailRawMouse(bool fail) { failRawMouse_ = fail; }
  void SetCursorPosition(POINT position) { cursor_ = position; }
  void QueueEvent(const SDL_Event& event);

  // What a test observes.
  const Window* Find(HWND window) const;
  std::uint32_t SdlIdOf(HWND window) const;
  int RawMouseRegistrations() const { return rawMouseRegistrations_; }
  bool MouseCaptured() const { return captured_; }

  ScreenSize DesktopSize() override { return screen_; }
  bool SupportsDisplayMode(int width, int height) override;
  bool CreateNativeWindow(HWND window, const NativeWindowDesc& desc) override;
  void DestroyNativeWindow(HWND window) override;
  void ShowNativeWindow(HWND window, bool visible) override;
  void SetNativeFullScreen(HWND window, bool fullScreen, ScreenSize mode) override;
  void RaiseNativeWindow(HWND window) override;
  void FocusNativeWindow(HWND window) override;
  RECT NativeClientRect(HWND window) override;
  void CaptureMouse(bool captured) override { captured_ = captured; }
  POINT CursorPosition() override { return cursor_; }
  bool RegisterRawMouse() override;
  void PumpEvents(WindowMessageSink& sink) override;

 private:
  HWND WindowFromSdlId(std::uint32_t windowId) override;
  POINT ClientOriginOf(HWND window) override;

  ScreenSize screen_;
  std::vector<ScreenSize> modes_;
  std::unordered_map<HWND, Window> windows_;
  std::vector<SDL_Event> events_;
  SdlEventTranslator translator_;
  std::uint32_t nextSdlId_ = 1;
  POINT cursor_{};
  int rawMouseRegistrations_ = 0;
  bool failWindowCreation_ = false;
  bool failRawMouse_ = false;
  bool captured_ = false;
};
