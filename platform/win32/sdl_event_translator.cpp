/*
 * Turns SDL events into window messages. Translate finds the target window through the directory,
 * and drops any event whose SDL id maps to no window. The translator keeps state between events:
 * the modifiers from the latest key event, the held buttons from motion and button events, and the
 * pointer from mouse events. That state supplies the key flags and positions of later messages, so
 * the order in which events arrive shapes what is posted. Focus changes go to the sink directly;
 * everything else is posted through PostInput.
 */
#include "platform/win32/sdl_event_translator.h"

#include <SDL.h>

#include <string>

#include "platform/win32/utf8.h"
#include "platform/win32/virtual_key_map.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_message_sink.h"
#include "platform/win32/window_messages.h"

namespace {

struct ButtonMessages {
  UINT down;
  UINT up;
  WPARAM xButton;  // high word of wParam for the extra buttons
};

// Any other SDL button number returns false, and that button's events are ignored.
bool ButtonMessagesFor(Uint8 button, ButtonMessages& out) {
  switch (button) {
    case SDL_BUTTON_LEFT: out = {WM_LBUTTONDOWN, WM_LBUTTONUP, 0}; return true;
    case SDL_BUTTON_RIGHT: out = {WM_RBUTTONDOWN, WM_RBUTTONUP, 0}; return true;
    case SDL_BUTTON_MIDDLE: out = {WM_MBUTTONDOWN, WM_MBUTTONUP, 0}; return true;
    case SDL_BUTTON_X1: out = {WM_XBUTTONDOWN, WM_XBUTTONUP, XBUTTON1}; return true;
    case SDL_BUTTON_X2: out = {WM_XBUTTONDOWN, WM_XBUTTONUP, XBUTTON2}; return true;
    default: return false;
  }
}

}  // namespace

void SdlEventTranslator::Translate(const SDL_Event& event, SdlWindowDirectory& windows, WindowMessageSink& sink) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (HWND window = windows.WindowFromSdlId(event.key.windowID)) TranslateKey(event, window, sink);
      break;
    case SDL_TEXTINPUT:
      if (HWND window = windows.WindowFromSdlId(event.text.windowID)) TranslateText(event, window, sink);
      break;
    case SDL_MOUSEMOTION:
      if (HWND window = windows.WindowFromSdlId(event.motion.windowID)) TranslateMotion(event, window, windows, sink);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (HWND window = windows.WindowFromSdlId(event.button.windowID)) TranslateButton(event, window, windows, sink);
      break;
    case SDL_MOUSEWHEEL:
      if (HWND window = windows.WindowFromSdlId(event.wheel.windowID)) TranslateWheel(event, window, sink);
      break;
    case SDL_WINDOWEVENT:
      if (HWND window = windows.WindowFromSdlId(event.window.windowID)) TranslateWindowEvent(event, window, sink);
      break;
    default: break;
  }
}

void SdlEventTranslator::TranslateKey(const SDL_Event& event, HWND window, WindowMessageSink& sink) {
  const SDL_Keysym& key = event.key.keysym;
  // The modifiers are stored before the unmapped-key check, so even a key with no virtual code
  // updates the Shift and Ctrl flags that later mouse messages carry.
  modifiers_ = key.mod;
  const UINT virtualKey = VirtualKeyFromSdl(key.sym, key.scancode);
  if (virtualKey == 0) return;

  const bool down = event.type == SDL_KEYDOWN;
  // Alt held makes a system key, as does the Alt key itself and F10; with Ctrl
  // also held (AltGr) the key stays an ordinary one.
  const bool altHeld = (key.mod & KMOD_ALT) != 0 && (key.mod & KMOD_CTRL) == 0;
  const bool system = altHeld || virtualKey == VK_MENU || virtualKey == VK_F10;
  // The low word is the repeat count, always 1 here.
  LPARAM lParam = 1;
  if (IsExtendedSdlKey(key.scancode)) lParam |= KEYDATA_EXTENDED;
  // Alt's own release carries the Alt flag even when the modifiers no longer show it.
  if ((key.mod & KMOD_ALT) != 0 || (!down && virtualKey == VK_MENU)) lParam |= KEYDATA_ALTDOWN;
  // Releasing A gives lParam = 1 | KEYDATA_WASDOWN | KEYDATA_RELEASED.
  if (!down) lParam |= KEYDATA_WASDOWN | KEYDATA_RELEASED;
  // SDL's repeat marks auto-repeat, where the key was already down.
  if (down && event.key.repeat != 0) lParam |= KEYDATA_WASDOWN;

  // Alt+F4 pressed gives WM_SYSKEYDOWN with the Alt flag. Ctrl+Alt+Q gives WM_KEYDOWN, still with
  // the Alt flag set by the line above.
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  sink.PostInput(window, message, virtualKey, lParam, cursor_);
}

void SdlEventTranslator::TranslateText(const SDL_Event& event, HWND window, WindowMessageSink& sink) {
  // Text that converts to nothing posts nothing.
  const std::wstring characters = Utf8ToWide(event.text.text);
  if (!characters.empty()) sink.PostCharacters(window, characters);
}

void SdlEventTranslator::TranslateMotion(const SDL_Event& event, HWND window, SdlWindowDirectory& windows,
                                         WindowMessageSink& sink) {
  // The motion event's button state replaces the held mask as a whole, correcting any drift from
  // missed button events.
  buttons_ = event.motion.state;
  NoteCursor(window, event.motion.x, event.motion.y, windows);
  // When the sink reports raw mouse registered, WM_INPUT is posted before each move, with lParam
  // 0.
  if (sink.RawMouseRegistered()) sink.PostInput(window, WM_INPUT, RIM_INPUT, 0, cursor_);
  sink.PostInput(window, WM_MOUSEMOVE, MouseKeyFlags(), clientPosition_, cursor_);
}

void SdlEventTranslator::TranslateButton(const SDL_Event& event, HWND window, SdlWindowDirectory& windows,
                                         WindowMessageSink& sink) {
  ButtonMessages messages{};
  if (!ButtonMessagesFor(event.button.button, messages)) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  if (down) {
    // The mask is updated before the flags are built, so a down message includes its own button
    // and an up message leaves it out.
    buttons_ |= SDL_BUTTON(event.button.button);
  } else {
    buttons_ &= ~SDL_BUTTON(event.button.button);
  }
  NoteCursor(window, event.button.x, event.button.y, windows);
  // The extra-button number goes in the high word. X1 pressed alone gives MK_XBUTTON1 | (XBUTTON1
  // << 16).
  const WPARAM wParam = MouseKeyFlags() | (messages.xButton << 16);
  sink.PostInput(window, down ? messages.down : messages.up, wParam, clientPosition_, cursor_);
}

void SdlEventTranslator::TranslateWheel(const SDL_Event& event, HWND window, WindowMessageSink& sink) {
  // Flipped scrolling negates the delta, so a flipped wheel posts the same sign as an unflipped
  // one turned the same physical way.
  const int direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  // The wheel messages carry the pointer in screen coordinates, unlike the others.
  const LPARAM screenPosition = MAKELPARAM(cursor_.x, cursor_.y);
  if (event.wheel.y != 0) {
    // y = 1 gives +WHEEL_DELTA; y = -2 flipped gives +2 * WHEEL_DELTA. Key flags go in the low
    // word and the delta in the high word.
    const int delta = direction * event.wheel.y * WHEEL_DELTA;
    sink.PostInput(window, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeyFlags()), delta), screenPosition,
                   cursor_);
  }
  // Horizontal scrolling is posted separately, so one SDL event with both axes set yields two
  // messages.
  if (event.wheel.x != 0) {
    const int delta = direction * event.wheel.x * WHEEL_DELTA;
    sink.PostInput(window, WM_MOUSEHWHEEL, MAKEWPARAM(static_cast<int>(MouseKeyFlags()), delta), screenPosition,
                   cursor_);
  }
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_Event& event, HWND window, WindowMessageSink& sink) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // The close button becomes SC_CLOSE at the last pointer position known, since the window
      // event carries none.
      sink.PostInput(window, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(cursor_.x, cursor_.y), cursor_);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: sink.FocusChanged(window, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: sink.FocusChanged(window, false); break;
    // Every other window event, such as moves and resizes, produces nothing.
    default: break;
  }
}

// Shift and Ctrl come from the latest key event only.
WPARAM SdlEventTranslator::MouseKeyFlags() const {
  WPARAM flags = 0;
  if ((buttons_ & SDL_BUTTON_LMASK) != 0) flags |= MK_LBUTTON;
  if ((buttons_ & SDL_BUTTON_RMASK) != 0) flags |= MK_RBUTTON;
  if ((buttons_ & SDL_BUTTON_MMASK) != 0) flags |= MK_MBUTTON;
  if ((buttons_ & SDL_BUTTON_X1MASK) != 0) flags |= MK_XBUTTON1;
  if ((buttons_ & SDL_BUTTON_X2MASK) != 0) flags |= MK_XBUTTON2;
  if ((modifiers_ & KMOD_SHIFT) != 0) flags |= MK_SHIFT;
  if ((modifiers_ & KMOD_CTRL) != 0) flags |= MK_CONTROL;
  return flags;
}

void SdlEventTranslator::NoteCursor(HWND window, int clientX, int clientY, SdlWindowDirectory& windows) {
  const POINT origin = windows.ClientOriginOf(window);
  // Window origin 100,50 and client point 10,20 give cursor_ 110,70 and clientPosition_
  // MAKELPARAM(10, 20).
  cursor_ = POINT{origin.x + clientX, origin.y + clientY};
  clientPosition_ = MAKELPARAM(clientX, clientY);
}
