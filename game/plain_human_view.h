#pragma once
// The engine's first view until the game's own menu view exists: a human view
// with nothing of its own, named "MainMenu". It clears and presents every
// frame, and shows the menu level's scene once that level is loaded.
#include <string>

#include "nodes/human_view.h"

class PlainHumanView : public HumanView {
 public:
  static const std::string g_Name;

  explicit PlainHumanView(IRenderer* renderer) : HumanView(renderer) {}

  const std::string& VGetViewName() override { return g_Name; }
  // Adds the scene element, then restores it so that the camera has its projection.
  bool VOnLevelLoaded(TiXmlElement* root) override;
};
