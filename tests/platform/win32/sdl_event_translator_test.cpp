/*
 * Tests how SDL events queued on the headless screen become window messages. Keys map to
 * virtual-key codes with key-data bits, Alt combinations become system keys, and Alt+F4 closes the
 * window. Text becomes characters only after TranslateMessage, mouse events become
 * client-coordinate messages with button flags, and window events become close commands and focus
 * changes. Each fixture helper builds one SDL_Event addressed to the test window by its SDL id and
 * queues it; tests then pump and read `received` in order.
 */
#include "platform/win32/sdl_event_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/win32/raw_input.h"
#include "tests/platform/win32/window_test_support.h"

namespace {

class SdlEventTranslatorTest : public HeadlessWindowTest {
 protected:
  void SetUp() override {
    HeadlessWindowTest::SetUp();
    // Client area at (100, 50) on the screen.
    window = MakeWindow(WS_POPUP, 100, 50, 640, 480);
    ASSERT_NE(window, nullptr);
    // Cleared after the window is made, so messages from creating it do not count in any test.
    received.clear();
  }
  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
    HeadlessWindowTest::TearDown();
  }

  void Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    // The SDL id ties the event to this HWND; an id the screen does not know is dropped (see the
    // last test).
    event.key.windowID = screen->SdlIdOf(window);
    // The state follows the type, so each down and up event agrees with itself.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    screen->QueueEvent(event);
  }
  void Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = screen->SdlIdOf(window);
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    screen->QueueEvent(event);
  }
  void Motion(int x, int y, Uint32 state = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = screen->SdlIdOf(window);
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    screen->QueueEvent(event);
  }
  void Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = screen->SdlIdOf(window);
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    screen->QueueEvent(event);
  }
  void WindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = screen->SdlIdOf(window);
    event.window.event = kind;
    screen->QueueEvent(event);
  }

  HWND window = nullptr;
};

TEST_F(SdlEventTranslatorTest, KeysBecomeVirtualKeyCodes) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    WPARAM virtualKey;
  };
  // The last row pairs Q's scancode with keycode a, so the virtual key follows the keycode, not
  // the key's position.
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 0x41},
      {SDLK_w, SDL_SCANCODE_W, 0x57},
      {SDLK_z, SDL_SCANCODE_Z, 0x5A},
      {SDLK_0, SDL_SCANCODE_0, 0x30},
      {SDLK_7, SDL_SCANCODE_7, 0x37},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
      {SDLK_UP, SDL_SCANCODE_UP, 0x26},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
      {SDLK_F1, SDL_SCANCODE_F1, 0x70},
      {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
      {SDLK_TAB, SDL_SCANCODE_TAB, 0x09},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
      // A French keyboard: the key at Q's place types A and is VK 'A'.
      {SDLK_a, SDL_SCANCODE_Q, 0x41},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count below sees only this case's two messages.
    received.clear();
    Key(SDL_KEYDOWN, c.sym, c.scancode);
    Key(SDL_KEYUP, c.sym, c.scancode);
    PumpAll();
    std::vector<RecordedMessage> keys;
    for (const auto& seen : received) {
      // Only key messages are kept, so other messages from the pump do not shift the indices.
      if (seen.message == WM_KEYDOWN || seen.message == WM_KEYUP) keys.push_back(seen);
    }
    ASSERT_EQ(keys.size(), 2u) << c.sym;
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, c.virtualKey) << c.sym;
    // The low 16 bits of lParam are the repeat count, 1 for each message here.
    EXPECT_EQ(keys[0].lParam & 0xFFFF, 1);
    EXPECT_EQ(keys[0].lParam & KEYDATA_RELEASED, 0);
    EXPECT_EQ(keys[1].message, WM_KEYUP);
    EXPECT_EQ(keys[1].wParam, c.virtualKey);
    // A key-up always carries both the released bit and the was-down bit.
    EXPECT_NE(keys[1].lParam & KEYDATA_RELEASED, 0);
    EXPECT_NE(keys[1].lParam & KEYDATA_WASDOWN, 0);
  }
}

TEST_F(SdlEventTranslatorTest, ArrowsAreExtendedAndRepeatsSayTheKeyWasDown) {
  Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
  // repeat = 1 marks an auto-repeat, so the second down reports the key as already down; the arrow
  // also sets the extended bit on the first.
  Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 1);
  PumpAll();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_NE(received[0].lParam & KEYDATA_EXTENDED, 0);
  EXPECT_EQ(received[0].lParam & KEYDATA_WASDOWN, 0);
  EXPECT_NE(received[1].lParam & KEYDATA_WASDOWN, 0);
}

TEST_F(SdlEventTranslatorTest, AltMakesSystemKeys) {
  // With Alt held, both Alt and Enter come as system keys; the AltGr case below comes as a plain
  // key-down.
  Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
  Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  Key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE);
  // AltGr (Ctrl and Alt) types ordinary keys.
  Key(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, KMOD_LCTRL | KMOD_RALT);
  PumpAll();
  // Alt+Enter also types a system character, as it does on Windows.
  ASSERT_EQ(Kinds(),
            (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP, WM_KEYDOWN}));
  // Order: 0 Alt down, 1 Enter down with the Alt bit, 2 the '\r' system character, 3 Enter up, 4
  // Alt up, 5 'E'.
  EXPECT_EQ(received[0].wParam, VK_MENU);
  EXPECT_EQ(received[1].wParam, VK_RETURN);
  EXPECT_NE(received[1].lParam & KEYDATA_ALTDOWN, 0);
  EXPECT_EQ(received[2].wParam, static_cast<WPARAM>('\r'));
  EXPECT_EQ(received[4].wParam, VK_MENU);
  EXPECT_EQ(received[5].wParam, static_cast<WPARAM>('E'));
}

TEST_F(SdlEventTranslatorTest, AltF4ClosesTheWindowThroughTheSystemCommand) {
  Key(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT);
  PumpAll();
  // The whole chain from the key to WM_NCDESTROY runs within one pump, and the window is gone
  // afterwards.
  EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(SdlEventTranslatorTest, TranslateMessageTurnsTypedTextIntoCharactersAfterTheirKey) {
  Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
  // Text that follows a key becomes a WM_CHAR placed right after that key's WM_KEYDOWN.
  Text("A");
  Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
  Key(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E);
  Text("\xc3\xa9");  // e acute from a dead key or a layout
  Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  PumpAll();
  ASSERT_EQ(Kinds(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR}));
  EXPECT_EQ(received[1].wParam, static_cast<WPARAM>('A'));
  // The two UTF-8 bytes arrive as one WM_CHAR.
  EXPECT_EQ(received[4].wParam, static_cast<WPARAM>(0xE9));
  // Return has no text event, yet it still types '\r'.
  EXPECT_EQ(received[6].wParam, static_cast<WPARAM>('\r'));
}

TEST_F(SdlEventTranslatorTest, WithoutTranslateMessageThereAreNoCharacters) {
  Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
  Text("a");
  MSG message{};
  std::vector<UINT> kinds;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) kinds.push_back(message.message);
  EXPECT_EQ(kinds, std::vector<UINT>{WM_KEYDOWN});
}

TEST_F(SdlEventTranslatorTest, TextWithoutAKeyArrivesAsCharacters) {
  // With no key before it, each character of the text becomes its own WM_CHAR.
  Text("xy");
  PumpAll();
  ASSERT_EQ(Kinds(), (std::vector<UINT>{WM_CHAR, WM_CHAR}));
  EXPECT_EQ(received[0].wParam, static_cast<WPARAM>('x'));
  EXPECT_EQ(received[1].wParam, static_cast<WPARAM>('y'));
}

TEST_F(SdlEventTranslatorTest, MouseMessagesCarryClientCoordinatesAndButtonFlags) {
  // Shift pressed through a key event puts MK_SHIFT on every later mouse message.
  Key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  Motion(30, 40);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 31, 41);
  // The motion's state mask shows the left button held, so the move carries MK_LBUTTON; after the
  // up event only MK_SHIFT is left.
  Motion(35, 45, SDL_BUTTON_LMASK);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 36, 46);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 4);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 3, 4);
  PumpAll();
  ASSERT_EQ(Kinds(), (std::vector<UINT>{WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP,
                                        WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP}));
  EXPECT_EQ(received[1].wParam, MK_SHIFT);
  EXPECT_EQ(GET_X_LPARAM(received[1].lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(received[1].lParam), 40);
  EXPECT_EQ(received[2].wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(GET_X_LPARAM(received[2].lParam), 31);
  EXPECT_EQ(received[3].wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(received[4].wParam, MK_SHIFT);
  EXPECT_EQ(received[5].wParam, MK_RBUTTON | MK_SHIFT);
  EXPECT_EQ(received[7].wParam, MK_MBUTTON | MK_SHIFT);
}

TEST_F(SdlEventTranslatorTest, CapturedPointerOutsideTheWindowHasNegativeCoordinates) {
  // The coordinates are signed and survive GET_X_LPARAM's sign extension.
  Motion(-12, -7);
  PumpAll();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(received[0].lParam), -12);
  EXPECT_EQ(GET_Y_LPARAM(received[0].lParam), -7);
}

TEST_F(SdlEventTranslatorTest, WheelCarriesDeltaAndScreenPosition) {
  Motion(10, 20);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = screen->SdlIdOf(window);
  // -2 notches times the wheel step of 120 gives -240 in the high word of wParam.
  wheel.wheel.y = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  screen->QueueEvent(wheel);
  PumpAll();
  ASSERT_EQ(Kinds(), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEWHEEL}));
  EXPECT_EQ(static_cast<SHORT>(HIWORD(received[1].wParam)), -240);
  // Wheel positions are in screen coordinates: client (10, 20) plus the client origin (100, 50)
  // gives (110, 70).
  EXPECT_EQ(GET_X_LPARAM(received[1].lParam), 110);
  EXPECT_EQ(GET_Y_LPARAM(received[1].lParam), 70);
}

TEST_F(SdlEventTranslatorTest, CloseButtonIsTheCloseSystemCommand) {
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  MSG message{};
  // A single peek reads the close event and hands back WM_SYSCOMMAND with SC_CLOSE, without going
  // through PumpAll.
  ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_SYSCOMMAND);
  EXPECT_EQ(message.wParam, SC_CLOSE);
}

TEST_F(SdlEventTranslatorTest, FocusEventsMoveTheFocusWithTheirMessages) {
  // The focus changes together with WM_SETFOCUS and WM_KILLFOCUS, and is cleared on loss.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PumpAll();
  EXPECT_EQ(GetFocus(), window);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpAll();
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS}));
}

TEST_F(SdlEventTranslatorTest, PostedMessagesShareTheQueueWithInput) {
  PostMessageW(window, WM_USER, 0, 0);
  Key(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
  PostMessageW(window, WM_USER + 1, 0, 0);
  PumpAll();
  // Input is read when the queue runs dry, after what was posted before.
  EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_USER, WM_USER + 1, WM_KEYDOWN}));
}

TEST_F(SdlEventTranslatorTest, RegisteredRawMouseAddsInputBeforeEachMove) {
  RAWINPUTDEVICE mouse{HID_USAGE_PAGE_GENERIC, HID_USAGE_GENERIC_MOUSE, 0, nullptr};
  // Once the mouse is registered for raw input, each motion adds WM_INPUT just before its
  // WM_MOUSEMOVE.
  ASSERT_TRUE(RegisterRawInputDevices(&mouse, 1, sizeof(mouse)));
  Motion(1, 1);
  PumpAll();
  EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_INPUT, WM_MOUSEMOVE}));
}

TEST_F(SdlEventTranslatorTest, EventsOfUnknownWindowsAreDropped) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  // An id the screen does not know, so the event is dropped and PumpAll reports no messages.
  event.key.windowID = 999;
  event.key.keysym.sym = SDLK_a;
  event.key.keysym.scancode = SDL_SCANCODE_A;
  screen->QueueEvent(event);
  EXPECT_EQ(PumpAll(), 0);
}

}  // namespace
