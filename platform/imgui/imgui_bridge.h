#pragma once
// What the two ImGui back-end halves share: the ImGui context they were started
// in, the window, the message feed, and where the current frame stands. A frame
// goes Idle -> Begun (platform NewFrame) -> Idle (rendered), and is drawn only
// when it was begun.
#include <cstdint>

#include "platform/imgui/imgui_message_feed.h"
#include "platform/win32/win_types.h"

struct ImGuiContext;
struct SDL_Window;

class ImGuiBridge {
 public:
  static ImGuiBridge& Instance();

  bool PlatformReady() const;
  void StartPlatform(HWND window, SDL_Window* sdlWindow);
  void StopPlatform();
  HWND Window() const { return m_window; }
  SDL_Window* SdlWindow() const { return m_sdlWindow; }
  ImGuiMessageFeed& Feed() { return m_feed; }

  bool RendererReady() const;
  void StartRenderer();
  void StopRenderer();

  bool FrameBegun() const { return m_frameBegun && CurrentContextIsOurs(); }
  void SetFrameBegun(bool begun) { m_frameBegun = begun; }

 private:
  bool CurrentContextIsOurs() const;

  ImGuiContext* m_platformContext = nullptr;
  ImGuiContext* m_rendererContext = nullptr;
  HWND m_window = nullptr;
  SDL_Window* m_sdlWindow = nullptr;
  ImGuiMessageFeed m_feed;
  bool m_frameBegun = false;
};
