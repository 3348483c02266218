/*
 * Keeps a per-key down state plus two first-in-first-out queues. Presses and releases update the
 * state at once and queue an event, while characters queue apart. Reads pop the oldest entry, or
 * return a default when nothing waits.
 */
#include "engine/keyboard.h"

Keyboard::Keyboard() { m_keyStates.fill(false); }

void Keyboard::OnKeyPressed(unsigned char key) {
  m_keyStates[key] = true;
  m_keyBuffer.push(KeyboardEvent(KeyboardEvent::Press, key));
}

void Keyboard::OnKeyReleased(unsigned char key) {
  m_keyStates[key] = false;
  m_keyBuffer.push(KeyboardEvent(KeyboardEvent::Release, key));
}

void Keyboard::OnChar(unsigned char character) { m_charBuffer.push(character); }

KeyboardEvent Keyboard::ReadKey() {
  if (m_keyBuffer.empty()) return KeyboardEvent();
  const KeyboardEvent event = m_keyBuffer.front();
  m_keyBuffer.pop();
  return event;
}

unsigned char Keyboard::ReadChar() {
  if (m_charBuffer.empty()) return 0;
  const unsigned char character = m_charBuffer.front();
  m_charBuffer.pop();
  return character;
}
