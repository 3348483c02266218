#pragma once
// The game's engine: its creation steps make the game's logic with its first
// view, the main menu, and the Direct3D 11 renderer.
#include <memory>

#include "engine/engine.h"

class GameEngine : public Engine {
 public:
  std::unique_ptr<IEngineLogic> VCreateLogic() override;
  std::unique_ptr<IRenderer> VCreateRenderer() override;
};
