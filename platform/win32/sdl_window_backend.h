/*
 * Declares SdlWindowBackend, the back end WindowManager::Backend creates when none has been set.
 * It keeps one SDL_Window per HWND in windows_ and also privately implements SdlWindowDirectory,
 * whose two overrides turn an SDL window id back into an HWND and give a window's client origin.
 * video_ records whether SDL video has been started yet and how that went.
 */
#pragma once
// Windows on a display through SDL2: each HWND gets one SDL window made for
// OpenGL, and SDL's event queue is the source of input messages.
#include <unordered_map>

#include "platform/win32/sdl_event_translator.h"
#include "platform/win32/window_backend.h"

class SdlWindowBackend final : public WindowBackend, private SdlWindowDirectory {
 public:
  SdlWindowBackend() = default;
  ~SdlWindowBackend() override;

  ScreenSize DesktopSize() override;
  bool SupportsDisplayMode(int width, int height) override;
  bool CreateNativeWindow(HWND window, const NativeWindowDesc& desc) override;
  void DestroyNativeWindow(HWND window) override;
  void ShowNativeWindow(HWND window, bool visible) override;
  void SetNativeFullScreen(HWND window, bool fullScreen, ScreenSize mode) override;
  void RaiseNativeWindow(HWND window) override;
  void FocusNativeWindow(HWND window) override;
  RECT NativeClientRect(HWND window) override;
  void CaptureMouse(bool captured) override;
  POINT CursorPosition() override;
  bool RegisterRawMouse() override;
  void PumpEvents(WindowMessageSink& sink) override;
  SDL_Window* SdlWindow(HWND window) override;

 private:
  bool VideoReady();
  HWND WindowFromSdlId(std::uint32_t windowId) override;
  POINT ClientOriginOf(HWND window) override;

  // Three states rather than a bool, so that a failed start can be told apart from no start at
  // all.
  enum class Video { NotStarted, Ready, Failed };
  Video video_ = Video::NotStarted;
  std::unordered_map<HWND, SDL_Window*> windows_;
  SdlEventTranslator translator_;
};
