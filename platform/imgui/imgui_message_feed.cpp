/*
 * Rebuilds SDL events from Win32 window messages for ImGui's SDL2 back end, and remembers the
 * pointer position, held buttons and modifiers those messages reported. EventForMessage zeroes the
 * event, then fills it in for mouse, wheel, key, character and focus messages, recording state as
 * it goes. ApplyToFrame later ORs that state into the frame's ImGuiIO. For a message it does not
 * translate, it returns false and leaves the event zeroed.
 */
#include "platform/imgui/imgui_message_feed.h"

#include <SDL.h>
#include <imgui.h>

#include <cstring>
#include <string>

#include "platform/win32/utf8.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

// Letters, digits 1–9 and F1–F12 are contiguous in both code sets, so they map by offset; for
// example 'C' gives SDL_SCANCODE_A + 2. '0' comes after '9' in SDL's order, so it is handled on
// its own. The extended bit separates keypad Enter and right Ctrl and Alt from their main keys;
// Shift always maps to the left one.
int ScancodeFromVirtualKey(UINT virtualKey, bool extended) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return SDL_SCANCODE_A + static_cast<int>(virtualKey - 'A');
  if (virtualKey >= '1' && virtualKey <= '9') return SDL_SCANCODE_1 + static_cast<int>(virtualKey - '1');
  if (virtualKey >= VK_F1 && virtualKey <= VK_F12) return SDL_SCANCODE_F1 + static_cast<int>(virtualKey - VK_F1);
  switch (virtualKey) {
    case '0': return SDL_SCANCODE_0;
    case VK_TAB: return SDL_SCANCODE_TAB;
    case VK_LEFT: return SDL_SCANCODE_LEFT;
    case VK_RIGHT: return SDL_SCANCODE_RIGHT;
    case VK_UP: return SDL_SCANCODE_UP;
    case VK_DOWN: return SDL_SCANCODE_DOWN;
    case VK_PRIOR: return SDL_SCANCODE_PAGEUP;
    case VK_NEXT: return SDL_SCANCODE_PAGEDOWN;
    case VK_HOME: return SDL_SCANCODE_HOME;
    case VK_END: return SDL_SCANCODE_END;
    case VK_INSERT: return SDL_SCANCODE_INSERT;
    case VK_DELETE: return SDL_SCANCODE_DELETE;
    case VK_BACK: return SDL_SCANCODE_BACKSPACE;
    case VK_SPACE: return SDL_SCANCODE_SPACE;
    case VK_RETURN: return extended ? SDL_SCANCODE_KP_ENTER : SDL_SCANCODE_RETURN;
    case VK_ESCAPE: return SDL_SCANCODE_ESCAPE;
    case VK_SHIFT: return SDL_SCANCODE_LSHIFT;
    case VK_CONTROL: return extended ? SDL_SCANCODE_RCTRL : SDL_SCANCODE_LCTRL;
    case VK_MENU: return extended ? SDL_SCANCODE_RALT : SDL_SCANCODE_LALT;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

bool ImGuiMessageFeed::EventForMessage(UINT message, WPARAM wParam, LPARAM lParam, SDL_Event& event) {
  // Zeroing first means any field not set below, such as the timestamp, is 0.
  std::memset(&event, 0, sizeof event);
  auto pointerEvent = [&](Uint32 type) {
    // Every pointer message updates the remembered position, which ApplyToFrame uses whether or
    // not ImGui keeps the event.
    m_hasPointer = true;
    m_pointerX = GET_X_LPARAM(lParam);
    m_pointerY = GET_Y_LPARAM(lParam);
    event.type = type;
  };
  auto buttonEvent = [&](bool down, Uint8 button, int index) {
    pointerEvent(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    // Indices 0, 1 and 2 are left, right and middle, matching ImGuiIO::MouseDown.
    m_buttonHeld[index] = down;
    event.button.windowID = m_windowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = m_pointerX;
    event.button.y = m_pointerY;
    return true;
  };

  switch (message) {
    case WM_MOUSEMOVE:
      pointerEvent(SDL_MOUSEMOTION);
      event.motion.windowID = m_windowId;
      event.motion.x = m_pointerX;
      event.motion.y = m_pointerY;
      return true;
    case WM_LBUTTONDOWN: return buttonEvent(true, SDL_BUTTON_LEFT, 0);
    case WM_LBUTTONUP: return buttonEvent(false, SDL_BUTTON_LEFT, 0);
    case WM_RBUTTONDOWN: return buttonEvent(true, SDL_BUTTON_RIGHT, 1);
    case WM_RBUTTONUP: return buttonEvent(false, SDL_BUTTON_RIGHT, 1);
    case WM_MBUTTONDOWN: return buttonEvent(true, SDL_BUTTON_MIDDLE, 2);
    case WM_MBUTTONUP: return buttonEvent(false, SDL_BUTTON_MIDDLE, 2);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      // The signed high word of wParam counts in multiples of WHEEL_DELTA. A partial step, such as
      // 60 when WHEEL_DELTA is 120, divides to 0 and gives no event, and the remainder is not
      // carried over.
      const int steps = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
      if (steps == 0) return false;
      event.type = SDL_MOUSEWHEEL;
      event.wheel.windowID = m_windowId;
      (message == WM_MOUSEWHEEL ? event.wheel.y : event.wheel.x) = steps;
      return true;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
      const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
      // Modifiers are tracked only through the generic VK codes, so the left and right keys share
      // one flag.
      if (wParam == VK_SHIFT) m_shift = down;
      if (wParam == VK_CONTROL) m_control = down;
      if (wParam == VK_MENU) m_alt = down;
      const int scancode = ScancodeFromVirtualKey(static_cast<UINT>(wParam), (lParam & KEYDATA_EXTENDED) != 0);
      if (scancode == SDL_SCANCODE_UNKNOWN) return false;
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.windowID = m_windowId;
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      // A key-down whose previous-state bit is set is an autorepeat.
      event.key.repeat = down && (lParam & KEYDATA_WASDOWN) != 0;
      event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
      event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
      return true;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
      const auto character = static_cast<wchar_t>(wParam);
      // Each message carries one UTF-16 unit, converted on its own. An empty result, or one too
      // long for the event's text buffer, gives no event.
      if (character < 0x20 || character == 0x7F) return false;  // control keys reach ImGui as keys
      const std::string text = WideToUtf8(std::wstring(1, character));
      if (text.empty() || text.size() >= sizeof event.text.text) return false;
      event.type = SDL_TEXTINPUT;
      event.text.windowID = m_windowId;
      // The copy includes the terminating NUL, which the size check left room for.
      std::memcpy(event.text.text, text.c_str(), text.size() + 1);
      return true;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = m_windowId;
      event.window.event = message == WM_SETFOCUS ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
      return true;
    default: return false;
  }
}

void ImGuiMessageFeed::ApplyToFrame(ImGuiIO& io) const {
  if (m_hasPointer) io.MousePos = ImVec2(static_cast<float>(m_pointerX), static_cast<float>(m_pointerY));
  // The OR keeps a button or modifier held if either SDL or the messages report it as held.
  for (int i = 0; i < 3; ++i) io.MouseDown[i] = io.MouseDown[i] || m_buttonHeld[i];
  io.KeyShift = io.KeyShift || m_shift;
  io.KeyCtrl = io.KeyCtrl || m_control;
  io.KeyAlt = io.KeyAlt || m_alt;
}
