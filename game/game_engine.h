#pragma once
// The game's engine: its creation steps make the game's logic and renderer.
#include <memory>

#include "engine/engine.h"

class GameEngine : public Engine {
 public:
  // The logic, initialised. Until the game's own logic and menu view exist it is
  // the base logic with the physics, without views: it loads the start level and idles.
  std::unique_ptr<IEngineLogic> VCreateLogic() override;
  // None yet: the window stays up and nothing is presented.
  std::unique_ptr<IRenderer> VCreateRenderer() override;
};
