/*
 * Builds and initialises the game logic, attaches a main menu built from the engine's renderer as
 * view 0, and supplies the Direct3D 11 renderer.
 */
#include "game/game_engine.h"

#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "game/main_menu_view.h"
#include "game/x_logic.h"

std::unique_ptr<IEngineLogic> GameEngine::VCreateLogic() {
  auto logic = std::make_unique<XLogic>();
  logic->Init();
  logic->VAttachView(std::make_shared<MainMenuView>(GetRenderer()), 0);
  return logic;
}

std::unique_ptr<IRenderer> GameEngine::VCreateRenderer() { return std::make_unique<D3DRenderer11>(); }
