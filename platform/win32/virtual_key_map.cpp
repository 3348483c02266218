/*
 * Turns an SDL key into a Windows virtual-key code by trying rules in a fixed order. First the
 * layout keycode for letters and digits, then scancode ranges for function keys, keypad digits and
 * the letter and digit positions, and last a linear search of the positional table. The first rule
 * that matches wins, and 0 is returned when none does. A second list, searched the same way, says
 * which scancodes carry the extended bit.
 */
#include "platform/win32/virtual_key_map.h"

#include <SDL.h>

#include "platform/win32/virtual_keys.h"

namespace {

// One row of the positional table: the physical key and the code it produces.
struct ScancodeKey {
  SDL_Scancode scancode;
  UINT virtualKey;
};

// Several scancodes share a code: both Enter keys give VK_RETURN, both Backslash positions give
// VK_OEM_5, and left and right Ctrl, Shift and Alt give the undivided VK_CONTROL, VK_SHIFT and
// VK_MENU. The Windows keys alone stay separate.
constexpr ScancodeKey kPositionalKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
};

// Keys that the caller tells apart from their twins by the extended bit, such as keypad Enter
// against Return, or right Ctrl against left.
constexpr SDL_Scancode kExtendedKeys[] = {
    SDL_SCANCODE_INSERT,    SDL_SCANCODE_DELETE,       SDL_SCANCODE_HOME,        SDL_SCANCODE_END,
    SDL_SCANCODE_PAGEUP,    SDL_SCANCODE_PAGEDOWN,     SDL_SCANCODE_LEFT,        SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_UP,        SDL_SCANCODE_DOWN,         SDL_SCANCODE_RCTRL,       SDL_SCANCODE_RALT,
    SDL_SCANCODE_LGUI,      SDL_SCANCODE_RGUI,         SDL_SCANCODE_APPLICATION, SDL_SCANCODE_KP_ENTER,
    SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_PRINTSCREEN,
};

}  // namespace

UINT VirtualKeyFromSdl(std::int32_t keycode, int scancode) {
  // SDL letter keycodes are lowercase ASCII; virtual-key codes for letters are the uppercase ones,
  // so the key typing 'q' gives 'Q' whatever its position.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<UINT>('A' + (keycode - SDLK_a));
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return static_cast<UINT>('0' + (keycode - SDLK_0));

  // F13 to F24 continue the run after VK_F1 + 11, so F13 gives VK_F1 + 12.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return VK_F1 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return VK_F1 + 12 + (scancode - SDL_SCANCODE_F13);
  // SDL orders the keypad as 1 to 9 followed by 0, so 0 is handled on its own below. Keypad 5
  // gives VK_NUMPAD0 + 5.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
  }
  if (scancode == SDL_SCANCODE_KP_0) return VK_NUMPAD0;
  // Letter and digit positions whose key means something else in this layout
  // (a punctuation key on a French keyboard) still need a code.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<UINT>('A' + (scancode - SDL_SCANCODE_A));
  // SDL's digit row also runs 1 to 9 and then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<UINT>('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';

  // Linear search; with duplicate scancodes the first row would win.
  for (const auto& entry : kPositionalKeys) {
    if (entry.scancode == scancode) return entry.virtualKey;
  }
  return 0;
}

// Linear scan of the nineteen listed scancodes.
bool IsExtendedSdlKey(int scancode) {
  for (const SDL_Scancode extended : kExtendedKeys) {
    if (extended == scancode) return true;
  }
  return false;
}
