#pragma once
// The level's view: a human view named "Level" that draws on black, with the
// "Actor Menu" debug window when the options ask for it.
#include <memory>
#include <string>

#include "nodes/human_view.h"

class ActorMenuUI;

class XHumanView : public HumanView {
 public:
  static const std::string g_Name;

  explicit XHumanView(IRenderer* renderer);
  ~XHumanView() override;

  void VRender(double totalSeconds, float elapsedSeconds) override;
  const std::string& VGetViewName() override { return g_Name; }
  void VAttach(int viewId, ActorId actorId) override;
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The view's processes and elements, then an update tick for anyone listening.
  void VUpdate(float elapsedSeconds) override;
  void VDrawText() override {}
  // Adds the scene, drops every input handler the level may have brought and restores the scene.
  bool VOnLevelLoaded(TiXmlElement* root) override;

  const std::shared_ptr<ActorMenuUI>& GetActorMenu() const { return m_actorMenu; }

 private:
  bool m_debugUI;
  std::shared_ptr<ActorMenuUI> m_actorMenu;
};
