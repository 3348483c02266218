/*
 * Records button state and the pointer position from window-procedure calls and queues one event
 * per call in arrival order. ReadEvent pops the oldest event, or returns a default one when the
 * queue is empty.
 */
#include "engine/mouse.h"

void Mouse::OnLeftPressed(int x, int y) {
  m_leftIsDown = true;
  m_eventBuffer.push(MouseEvent(MouseEvent::LPress, x, y));
}

void Mouse::OnLeftReleased(int x, int y) {
  m_leftIsDown = false;
  m_eventBuffer.push(MouseEvent(MouseEvent::LRelease, x, y));
}

void Mouse::OnRightPressed(int x, int y) {
  m_rightIsDown = true;
  m_eventBuffer.push(MouseEvent(MouseEvent::RPress, x, y));
}

void Mouse::OnRightReleased(int x, int y) {
  m_rightIsDown = false;
  m_eventBuffer.push(MouseEvent(MouseEvent::RRelease, x, y));
}

void Mouse::OnMiddlePressed(int x, int y) {
  m_middleIsDown = true;
  m_eventBuffer.push(MouseEvent(MouseEvent::MPress, x, y));
}

void Mouse::OnMiddleReleased(int x, int y) {
  m_middleIsDown = false;
  m_eventBuffer.push(MouseEvent(MouseEvent::MRelease, x, y));
}

// Wheel notches have no held state, so they only queue an event.
void Mouse::OnWheelUp(int x, int y) { m_eventBuffer.push(MouseEvent(MouseEvent::WheelUp, x, y)); }

void Mouse::OnWheelDown(int x, int y) { m_eventBuffer.push(MouseEvent(MouseEvent::WheelDown, x, y)); }

// Only this absolute move updates the stored position; button and wheel events carry coordinates
// but leave GetPos unchanged.
void Mouse::OnMouseMove(int x, int y) {
  m_x = x;
  m_y = y;
  m_eventBuffer.push(MouseEvent(MouseEvent::Move, x, y));
}

// Raw moves are queued without touching m_x and m_y, since their coordinates are relative motion,
// not a position.
void Mouse::OnMouseMoveRaw(int x, int y) { m_eventBuffer.push(MouseEvent(MouseEvent::RawMove, x, y)); }

MouseEvent Mouse::ReadEvent() {
  if (m_eventBuffer.empty()) return MouseEvent();
  const MouseEvent event = m_eventBuffer.front();
  m_eventBuffer.pop();
  return event;
}
