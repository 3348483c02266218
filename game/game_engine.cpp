#include "game/game_engine.h"

#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "game/game_logic.h"
#include "game/plain_human_view.h"

std::unique_ptr<IEngineLogic> GameEngine::VCreateLogic() {
  auto logic = std::make_unique<GameLogic>();
  logic->Init();
  logic->VAttachView(std::make_shared<PlainHumanView>(GetRenderer()), 0);
  return logic;
}

std::unique_ptr<IRenderer> GameEngine::VCreateRenderer() { return std::make_unique<D3DRenderer11>(); }
