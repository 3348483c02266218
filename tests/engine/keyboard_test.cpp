/*
 * Tests the keyboard's two queues, one of press and release events and one of typed characters,
 * along with its per-key pressed state. The two queues fill independently, and both read out first
 * in, first out.
 */
#include "engine/keyboard.h"

#include <gtest/gtest.h>

TEST(KeyboardTest, EmptyBuffersGiveInvalidEventAndZero) {
  Keyboard keyboard;
  EXPECT_TRUE(keyboard.KeyBufferIsEmpty());
  EXPECT_TRUE(keyboard.CharBufferIsEmpty());
  // Reading an empty key queue gives an event that is neither a press nor a release, with key code
  // 0.
  const KeyboardEvent event = keyboard.ReadKey();
  EXPECT_FALSE(event.IsValid());
  EXPECT_FALSE(event.IsPress());
  EXPECT_FALSE(event.IsRelease());
  EXPECT_EQ(event.GetKeyCode(), 0);
  // An empty character queue reads as 0.
  EXPECT_EQ(keyboard.ReadChar(), 0);
}

TEST(KeyboardTest, PressThenReleaseQueuesTwoEventsInOrder) {
  Keyboard keyboard;
  keyboard.OnKeyPressed('W');
  EXPECT_TRUE(keyboard.KeyIsPressed('W'));
  EXPECT_FALSE(keyboard.KeyIsPressed('S'));
  keyboard.OnKeyReleased('W');
  EXPECT_FALSE(keyboard.KeyIsPressed('W'));

  // Press and release change the key state at once, while both events wait in the queue until they
  // are read.
  const KeyboardEvent press = keyboard.ReadKey();
  EXPECT_TRUE(press.IsValid());
  EXPECT_TRUE(press.IsPress());
  EXPECT_EQ(press.GetKeyCode(), 'W');
  const KeyboardEvent release = keyboard.ReadKey();
  EXPECT_TRUE(release.IsRelease());
  EXPECT_EQ(release.GetKeyCode(), 'W');
  EXPECT_TRUE(keyboard.KeyBufferIsEmpty());
}

TEST(KeyboardTest, EveryKeyCodeHasItsOwnState) {
  Keyboard keyboard;
  keyboard.OnKeyPressed(0);
  // The lowest and highest byte codes each have their own entry.
  keyboard.OnKeyPressed(255);
  EXPECT_TRUE(keyboard.KeyIsPressed(0));
  EXPECT_TRUE(keyboard.KeyIsPressed(255));
  EXPECT_FALSE(keyboard.KeyIsPressed(128));
}

TEST(KeyboardTest, CharactersComeOutFirstInFirstOut) {
  Keyboard keyboard;
  keyboard.OnChar('h');
  keyboard.OnChar('i');
  EXPECT_FALSE(keyboard.CharBufferIsEmpty());
  EXPECT_EQ(keyboard.ReadChar(), 'h');
  EXPECT_EQ(keyboard.ReadChar(), 'i');
  EXPECT_TRUE(keyboard.CharBufferIsEmpty());
  EXPECT_TRUE(keyboard.KeyBufferIsEmpty());  // characters are not key events
}

TEST(KeyboardTest, AutoRepeatFlagsStartOffAndToggle) {
  Keyboard keyboard;
  EXPECT_FALSE(keyboard.IsKeysAutoRepeat());
  EXPECT_FALSE(keyboard.IsCharsAutoRepeat());
  // Turning on key repeat leaves the character flag off, so the two flags are separate.
  keyboard.EnableAutoRepeatKeys();
  EXPECT_TRUE(keyboard.IsKeysAutoRepeat());
  EXPECT_FALSE(keyboard.IsCharsAutoRepeat());
  keyboard.EnableAutoRepeatChars();
  EXPECT_TRUE(keyboard.IsCharsAutoRepeat());
  keyboard.DisableAutoRepeatKeys();
  keyboard.DisableAutoRepeatChars();
  EXPECT_FALSE(keyboard.IsKeysAutoRepeat());
  EXPECT_FALSE(keyboard.IsCharsAutoRepeat());
}
