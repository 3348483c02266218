#pragma once
#include <cstdint>
#include <queue>
#include <utility>

#include "engine/mouse_event.h"

// Pointer buffer fed by a window procedure and read by the game. Only a move
// changes the stored position; a raw move carries relative motion.
class Mouse {
 public:
  void OnLeftPressed(int x, int y);
  void OnLeftReleased(int x, int y);
  void OnRightPressed(int x, int y);
  void OnRightReleased(int x, int y);
  void OnMiddlePressed(int x, int y);
  void OnMiddleReleased(int x, int y);
  void OnWheelUp(int x, int y);
  void OnWheelDown(int x, int y);
  void OnMouseMove(int x, int y);
  void OnMouseMoveRaw(int x, int y);

  bool IsLeftDown() const { return m_leftIsDown; }
  bool IsRightDown() const { return m_rightIsDown; }
  bool IsMiddleDown() const { return m_middleIsDown; }
  std::pair<int, int> GetPos() const { return {m_x, m_y}; }
  int GetPosX() const { return m_x; }
  int GetPosY() const { return m_y; }

  bool EventBufferIsEmpty() const { return m_eventBuffer.empty(); }
  // The oldest event, or an invalid one at (0, 0) when none is waiting.
  MouseEvent ReadEvent();

 private:
  std::queue<MouseEvent> m_eventBuffer;
  bool m_leftIsDown = false;
  bool m_rightIsDown = false;
  bool m_middleIsDown = false;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
};
