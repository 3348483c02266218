/*
 * A small value pairing a press or release with its key code. The default-made one is Invalid with
 * key 0, which ReadKey returns when its queue is empty.
 */
#pragma once
#include <cstdint>

// One key press or release taken from the keyboard buffer.
class KeyboardEvent {
 public:
  enum Type : std::int32_t { Press = 0, Release = 1, Invalid = 2 };

  KeyboardEvent() : m_type(Invalid), m_key(0) {}
  KeyboardEvent(Type type, unsigned char key) : m_type(type), m_key(key) {}

  bool IsPress() const { return m_type == Press; }
  bool IsRelease() const { return m_type == Release; }
  bool IsValid() const { return m_type != Invalid; }
  unsigned char GetKeyCode() const { return m_key; }

 private:
  Type m_type;
  unsigned char m_key;
};
