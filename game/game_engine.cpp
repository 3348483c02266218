#include "game/game_engine.h"

#include "actors/base_engine_logic.h"

std::unique_ptr<IEngineLogic> GameEngine::VCreateLogic() {
  auto logic = std::make_unique<BaseEngineLogic>();
  logic->Init();
  return logic;
}

std::unique_ptr<IRenderer> GameEngine::VCreateRenderer() { return nullptr; }
