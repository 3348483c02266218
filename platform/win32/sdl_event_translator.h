#pragma once
// Turns SDL events into the window messages the engine handles: keys with
// virtual-key codes, typed characters, mouse moves, buttons and wheels in
// client coordinates, the close button as a system command, focus changes.
#include <cstdint>

#include "platform/win32/win_types.h"

union SDL_Event;
class WindowMessageSink;

// Which HWND an SDL window id belongs to, and where its client area sits.
class SdlWindowDirectory {
 public:
  virtual ~SdlWindowDirectory() = default;
  virtual HWND WindowFromSdlId(std::uint32_t windowId) = 0;
  virtual POINT ClientOriginOf(HWND window) = 0;
};

class SdlEventTranslator {
 public:
  void Translate(const SDL_Event& event, SdlWindowDirectory& windows, WindowMessageSink& sink);

 private:
  void TranslateKey(const SDL_Event& event, HWND window, WindowMessageSink& sink);
  void TranslateText(const SDL_Event& event, HWND window, WindowMessageSink& sink);
  void TranslateMotion(const SDL_Event& event, HWND window, SdlWindowDirectory& windows, WindowMessageSink& sink);
  void TranslateButton(const SDL_Event& event, HWND window, SdlWindowDirectory& windows, WindowMessageSink& sink);
  void TranslateWheel(const SDL_Event& event, HWND window, WindowMessageSink& sink);
  void TranslateWindowEvent(const SDL_Event& event, HWND window, WindowMessageSink& sink);
  WPARAM MouseKeyFlags() const;
  void NoteCursor(HWND window, int clientX, int clientY, SdlWindowDirectory& windows);

  std::uint16_t modifiers_ = 0;  // SDL_Keymod after the latest key event
  std::uint32_t buttons_ = 0;    // SDL_BUTTON masks held
  POINT cursor_{};               // latest pointer position, screen coordinates
  LPARAM clientPosition_ = 0;    // latest pointer position, client coordinates packed
};
