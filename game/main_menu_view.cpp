/*
 * Puts the menu element, started on this view's own process manager, into the view, and restores
 * the scene after each successful level load.
 */
#include "game/main_menu_view.h"

#include "game/main_menu_ui.h"
#include "nodes/screen_element_scene.h"

const std::string MainMenuView::g_Name = "MainMenu";

MainMenuView::MainMenuView(IRenderer* renderer)
    : HumanView(renderer), m_mainMenuUI(std::make_shared<MainMenuUI>(GetProcessManager())) {
  VAddElement(m_mainMenuUI);
}

MainMenuView::~MainMenuView() = default;

bool MainMenuView::VOnLevelLoaded(TiXmlElement* root) {
  if (!HumanView::VOnLevelLoaded(root)) return false;
  if (m_scene) m_scene->VRestore();
  return true;
}
