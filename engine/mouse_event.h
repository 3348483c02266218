/*
 * Carries one pointer event as a type and a position in client pixels. A default-built event has
 * type Invalid at (0, 0), which IsValid reports as false, so it can stand for no event.
 */
#pragma once
#include <cstdint>
#include <utility>

// One pointer event taken from the mouse buffer, with the position in client pixels.
class MouseEvent {
 public:
  // Values run from 0 to 10, with Invalid last as the one that marks no event.
  enum Type : std::int32_t {
    LPress = 0,
    LRelease = 1,
    RPress = 2,
    RRelease = 3,
    MPress = 4,
    MRelease = 5,
    WheelUp = 6,
    WheelDown = 7,
    Move = 8,
    RawMove = 9,
    Invalid = 10,
  };

  MouseEvent() : m_type(Invalid), m_x(0), m_y(0) {}
  MouseEvent(Type type, int x, int y) : m_type(type), m_x(x), m_y(y) {}

  bool IsValid() const { return m_type != Invalid; }
  Type GetType() const { return m_type; }
  std::pair<int, int> GetPos() const { return {m_x, m_y}; }
  int GetPosX() const { return m_x; }
  int GetPosY() const { return m_y; }

 private:
  Type m_type;
  std::int32_t m_x;
  std::int32_t m_y;
};
