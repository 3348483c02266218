#pragma once
#include <array>
#include <queue>

#include "engine/keyboard_event.h"

// Key and character buffer fed by a window procedure and read by the game. The
// auto-repeat flags are for the feeding procedure; the buffer never reads them.
class Keyboard {
 public:
  Keyboard();

  void OnKeyPressed(unsigned char key);
  void OnKeyReleased(unsigned char key);
  void OnChar(unsigned char character);

  bool KeyIsPressed(unsigned char key) const { return m_keyStates[key]; }
  // The oldest event, or an invalid one when none is waiting.
  KeyboardEvent ReadKey();
  // The oldest character, or 0 when none is waiting.
  unsigned char ReadChar();
  bool KeyBufferIsEmpty() const { return m_keyBuffer.empty(); }
  bool CharBufferIsEmpty() const { return m_charBuffer.empty(); }

  void EnableAutoRepeatKeys() { m_autoRepeatKeys = true; }
  void DisableAutoRepeatKeys() { m_autoRepeatKeys = false; }
  void EnableAutoRepeatChars() { m_autoRepeatChars = true; }
  void DisableAutoRepeatChars() { m_autoRepeatChars = false; }
  bool IsKeysAutoRepeat() const { return m_autoRepeatKeys; }
  bool IsCharsAutoRepeat() const { return m_autoRepeatChars; }

 private:
  bool m_autoRepeatKeys = false;
  bool m_autoRepeatChars = false;
  std::array<bool, 256> m_keyStates;
  std::queue<KeyboardEvent> m_keyBuffer;
  std::queue<unsigned char> m_charBuffer;
};
