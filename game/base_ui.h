#pragma once
// The common base of the screen elements drawn with the UI library or sprite
// text: a place, a size and whether the element is shown.
#include <optional>

#include "nodes/i_screen_element.h"

class BaseUI : public IScreenElement {
 public:
  HRESULT VLoseDevice() override { return S_OK; }
  void VUpdate(float elapsedSeconds) override {}
  bool VIsVisible() const override { return m_visible; }
  void VSetShown(bool shown) override { m_visible = shown; }

 protected:
  int m_x = 0;
  int m_y = 0;
  int m_width = 100;
  int m_height = 100;
  bool m_visible = true;
  std::optional<int> m_result;
};
