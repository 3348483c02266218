#pragma once
// The game's engine: its creation steps make the game's logic and renderer.
#include <memory>

#include "engine/engine.h"

class GameEngine : public Engine {
 public:
  // The logic, initialised, with its first view. Until the game's own logic and
  // menu view exist it is the base logic with the physics and a plain human view:
  // it loads the start level, clears and presents every frame, and idles.
  std::unique_ptr<IEngineLogic> VCreateLogic() override;
  // The Direct3D 11 renderer, started by the engine on its window.
  std::unique_ptr<IRenderer> VCreateRenderer() override;
};
