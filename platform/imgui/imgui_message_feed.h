#pragma once
// Turns the window messages of the UI's window back into the SDL events they were
// made from, for ImGui's SDL2 back end, and keeps what that back end cannot see.
// The back end reads the pointer position and held buttons from SDL's own device
// state at frame start; events that never passed through the device (injected ones,
// or ones SDL did not track because the window lacked focus) would be lost, so the
// pointer and buttons seen in messages are laid over the frame's input.
#include <cstdint>

#include "platform/win32/win_types.h"

union SDL_Event;
struct ImGuiIO;

class ImGuiMessageFeed {
 public:
  explicit ImGuiMessageFeed(std::uint32_t sdlWindowId = 0) : m_windowId(sdlWindowId) {}

  // The SDL event behind `message`; false for messages ImGui has no use for.
  bool EventForMessage(UINT message, WPARAM wParam, LPARAM lParam, SDL_Event& event);
  // Called right after the SDL back end has started a frame.
  void ApplyToFrame(ImGuiIO& io) const;

 private:
  std::uint32_t m_windowId;
  bool m_hasPointer = false;
  int m_pointerX = 0;
  int m_pointerY = 0;
  bool m_buttonHeld[3] = {false, false, false};
  bool m_shift = false;
  bool m_control = false;
  bool m_alt = false;
};

// The SDL scancode of a virtual key, 0 (SDL_SCANCODE_UNKNOWN) for keys ImGui does not use.
int ScancodeFromVirtualKey(UINT virtualKey, bool extended);
