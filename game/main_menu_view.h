#pragma once
// The menu's view, "MainMenu": the menu level's scene under the main menu's
// screen element. It takes no window messages itself (Escape does nothing in
// the menu); its window gets its input from the UI library, which sees every
// message first.
#include <memory>
#include <string>

#include "nodes/human_view.h"

class MainMenuUI;

class MainMenuView : public HumanView {
 public:
  static const std::string g_Name;

  explicit MainMenuView(IRenderer* renderer);
  ~MainMenuView() override;

  const std::string& VGetViewName() override { return g_Name; }
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override { return 0; }
  void VDrawText() override {}
  // Adds the scene and restores it, so that its camera has its projection.
  bool VOnLevelLoaded(TiXmlElement* root) override;

  const std::shared_ptr<MainMenuUI>& GetMainMenu() const { return m_mainMenuUI; }

 private:
  std::shared_ptr<MainMenuUI> m_mainMenuUI;
};
