#pragma once
// The scene as one of a human view's screen elements, at draw order 0 under
// every window: restore, device loss, render and update go to the scene, and
// it never takes a message.
#include <memory>

#include "nodes/i_screen_element.h"
#include "nodes/scene.h"

class ScreenElementScene : public IScreenElement, public Scene {
 public:
  explicit ScreenElementScene(IRenderer* renderer);

  // The scene's results are not passed on: the scene element never fails.
  HRESULT VRestore() override;
  HRESULT VLoseDevice() override;
  HRESULT VRender(double totalSeconds, float elapsedSeconds) override;
  void VUpdate(float elapsedSeconds) override;

  int VGetDrawOrder() const override { return 0; }
  void VSetDrawOrder(int drawOrder) override {}

  bool VIsVisible() const override { return m_visible; }
  void VSetShown(bool shown) override { m_visible = shown; }

  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override { return 0; }

  // Scene::AddNode under another name.
  virtual bool VAttachChild(ActorId actorId, ComponentTypeId componentId, std::shared_ptr<ISceneNode> node);

 private:
  bool m_visible = true;
};
