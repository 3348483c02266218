/*
 * Restores any scene after a level load and then reports success.
 */
#include "game/plain_human_view.h"

#include "nodes/screen_element_scene.h"

const std::string PlainHumanView::g_Name = "MainMenu";

bool PlainHumanView::VOnLevelLoaded(TiXmlElement* root) {
  HumanView::VOnLevelLoaded(root);
  if (m_scene) m_scene->VRestore();
  return true;
}
