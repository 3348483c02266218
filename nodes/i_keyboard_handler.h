#pragma once
// What a human view hands key presses to once no screen element took them.
#include <cstdint>

class IKeyboardHandler {
 public:
  // True when the key was handled.
  virtual bool VKeyDown(std::uint8_t key) = 0;
  virtual bool VKeyUp(std::uint8_t key) = 0;

 protected:
  ~IKeyboardHandler() = default;
};
