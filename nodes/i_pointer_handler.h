#pragma once
// What a human view hands mouse moves and buttons to once no screen element
// took them. Positions are client coordinates; the radius is always 1; the
// buttons are named "PointerLeft" and "PointerRight".
#include <string>

class IPointerHandler {
 public:
  // True when the message was handled.
  virtual bool VPointerMove(int x, int y, int radius) = 0;
  virtual bool VPointerDown(int x, int y, int radius, const std::string& buttonName) = 0;
  virtual bool VPointerUp(int x, int y, int radius, const std::string& buttonName) = 0;

 protected:
  ~IPointerHandler() = default;
};
