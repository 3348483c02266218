/*
 * Checks ImGuiMessageFeed on its own, with no window. EventForMessage turns one window message
 * into an SDL event stamped with the window ID given to the constructor, or returns false when
 * there is nothing to send. The feed also records the pointer position, button state and modifier
 * keys from those messages. ApplyToFrame writes that record into an ImGuiIO, and leaves it
 * untouched until a message has been seen.
 */
#include "platform/imgui/imgui_message_feed.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>

#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

namespace {

TEST(ImGuiMessageFeedTest, PointerMessagesBecomeMouseEventsAtTheirClientPosition) {
  ImGuiMessageFeed feed(7);
  SDL_Event event;
  // MAKELPARAM puts x in the low word and y in the high word, so the event must read (40, 25).
  ASSERT_TRUE(feed.EventForMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 25), event));
  EXPECT_EQ(event.type, SDL_MOUSEMOTION);
  EXPECT_EQ(event.motion.windowID, 7u);
  EXPECT_EQ(event.motion.x, 40);
  EXPECT_EQ(event.motion.y, 25);

  ASSERT_TRUE(feed.EventForMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(41, 26), event));
  EXPECT_EQ(event.type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(event.button.button, SDL_BUTTON_RIGHT);
  EXPECT_EQ(event.button.x, 41);
  ASSERT_TRUE(feed.EventForMessage(WM_RBUTTONUP, 0, MAKELPARAM(41, 26), event));
  EXPECT_EQ(event.type, SDL_MOUSEBUTTONUP);

  // The wheel amount sits in the high word of wParam: −240 / WHEEL_DELTA (120) gives a y of −2.
  ASSERT_TRUE(feed.EventForMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -2 * WHEEL_DELTA), 0, event));
  EXPECT_EQ(event.type, SDL_MOUSEWHEEL);
  EXPECT_EQ(event.wheel.y, -2);
}

TEST(ImGuiMessageFeedTest, KeysAndCharactersBecomeKeyAndTextEvents) {
  ImGuiMessageFeed feed(3);
  SDL_Event event;
  ASSERT_TRUE(feed.EventForMessage(WM_KEYDOWN, VK_TAB, 1, event));
  EXPECT_EQ(event.type, SDL_KEYDOWN);
  EXPECT_EQ(event.key.keysym.scancode, SDL_SCANCODE_TAB);
  ASSERT_TRUE(feed.EventForMessage(WM_KEYUP, 'C', 1 | KEYDATA_WASDOWN | KEYDATA_RELEASED, event));
  EXPECT_EQ(event.type, SDL_KEYUP);
  EXPECT_EQ(event.key.keysym.scancode, SDL_SCANCODE_C);
  // The extended-key flag sets the keypad Enter apart from the main Return key, which shares
  // VK_RETURN.
  ASSERT_TRUE(feed.EventForMessage(WM_KEYDOWN, VK_RETURN, 1 | KEYDATA_EXTENDED, event));
  EXPECT_EQ(event.key.keysym.scancode, SDL_SCANCODE_KP_ENTER);

  ASSERT_TRUE(feed.EventForMessage(WM_CHAR, 0xE9, 1, event));  // e acute
  EXPECT_EQ(event.type, SDL_TEXTINPUT);
  // The UTF-16 code unit 0xE9 arrives as its two-byte UTF-8 form.
  EXPECT_STREQ(event.text.text, "\xC3\xA9");

  // Keys ImGui never reads, control characters and unrelated messages make no event.
  EXPECT_FALSE(feed.EventForMessage(WM_KEYDOWN, VK_F24, 1, event));
  EXPECT_FALSE(feed.EventForMessage(WM_CHAR, 0x08, 1, event));
  EXPECT_FALSE(feed.EventForMessage(WM_SYSCOMMAND, SC_CLOSE, 0, event));
}

TEST(ImGuiMessageFeedTest, PointerButtonsAndModifiersFromMessagesReachTheFrame) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  ImGuiMessageFeed feed(1);
  SDL_Event event;

  // Nothing seen yet: the frame keeps what the SDL back end found.
  io.MousePos = ImVec2(-1.0f, -1.0f);
  feed.ApplyToFrame(io);
  EXPECT_EQ(io.MousePos.x, -1.0f);
  EXPECT_FALSE(io.MouseDown[0]);

  feed.EventForMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34), event);
  feed.EventForMessage(WM_KEYDOWN, VK_CONTROL, 1, event);
  feed.ApplyToFrame(io);
  EXPECT_EQ(io.MousePos.x, 12.0f);
  EXPECT_EQ(io.MousePos.y, 34.0f);
  EXPECT_TRUE(io.MouseDown[0]);
  EXPECT_TRUE(io.KeyCtrl);

  // Cleared by hand first, so the false results below show that the feed no longer holds the
  // button or Ctrl down.
  io.MouseDown[0] = false;
  io.KeyCtrl = false;
  feed.EventForMessage(WM_LBUTTONUP, 0, MAKELPARAM(12, 34), event);
  feed.EventForMessage(WM_KEYUP, VK_CONTROL, 1 | KEYDATA_RELEASED, event);
  feed.ApplyToFrame(io);
  EXPECT_FALSE(io.MouseDown[0]);
  EXPECT_FALSE(io.KeyCtrl);
  ImGui::DestroyContext();
}

}  // namespace
