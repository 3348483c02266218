#pragma once
// A view for a player at the screen: a list of screen elements drawn in draw
// order (one of them, once a level is loaded, the scene with its camera), a
// process runner of its own, and the keyboard and pointer handlers that get the
// input no element took. It draws once in every frame in which the timer moved,
// offers each input message to its elements from the top down and then to its
// handlers, and ends the program on Escape.
//
// Abstract: the game's views give it a name.
#include <list>
#include <memory>
#include <vector>

#include "engine/i_engine_view.h"
#include "platform/math/directx_math.h"
#include "processes/process_runner.h"

class CameraNode;
class IEventData;
class IKeyboardHandler;
class IPointerHandler;
class IRenderer;
class IScreenElement;
class ScreenElementScene;

class HumanView : public IEngineView {
 public:
  // Without a renderer the view has no scene and no camera.
  explicit HumanView(IRenderer* renderer);
  ~HumanView() override;
  HumanView(const HumanView&) = delete;
  HumanView& operator=(const HumanView&) = delete;

  // Each element's restore, front to back; the first failure is returned at
  // once, otherwise the last element's result (S_OK without elements).
  HRESULT VRestore() override;
  HRESULT VLoseDevice() override;
  // Draws at most once per timer total, and only while rendering is enabled:
  // the renderer's frame begins, the visible elements are drawn from the lowest
  // draw order up, and the frame ends. The engine presents after every view.
  void VRender(double totalSeconds, float elapsedSeconds) override;
  int VGetViewType() override { return kHumanViewType; }
  int VGetViewId() override { return m_viewId; }
  void VAttach(int viewId, ActorId actorId) override;
  // Non-zero when a visible element or a handler took the message.
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The view's processes, then every element, visible or not.
  void VUpdate(float elapsedSeconds) override;

  virtual void VDrawText() {}
  // New elements go to the front of the list.
  virtual void VAddElement(std::shared_ptr<IScreenElement> element);
  // Removes every entry of the element.
  virtual void VDropElement(std::shared_ptr<IScreenElement> element);
  virtual void VSetSceneActive(bool active);
  virtual void VSetRenderEnabled(bool enabled) { m_renderEnabled = enabled; }
  virtual void VSetCameraOffset(const DirectX::XMFLOAT4& offset);
  virtual void VSetPlayerActor(ActorId actorId) { m_actorId = actorId; }
  // Empty without a renderer.
  virtual std::shared_ptr<CameraNode> VGetCamera() { return m_camera; }
  // Adds the scene element, again on every load: a second load draws the scene twice.
  bool VOnLevelLoaded(TiXmlElement* root) override;

  ProcessRunner* GetProcessManager() { return m_processManager.get(); }
  void OnEventIgnored(std::shared_ptr<IEventData> event) {}

  bool IsRenderEnabled() const { return m_renderEnabled; }
  float GetLastDrawTime() const { return m_lastDraw; }
  std::shared_ptr<ScreenElementScene> GetScene() const { return m_scene; }
  const std::list<std::shared_ptr<IScreenElement>>& GetElements() const { return m_screenElements; }

 protected:
  int m_viewId;
  ActorId m_actorId;
  float m_currentTime;
  float m_lastDraw;
  bool m_renderEveryFrame;
  bool m_renderEnabled;
  std::unique_ptr<ProcessRunner> m_processManager;
  std::list<std::shared_ptr<IScreenElement>> m_screenElements;
  std::shared_ptr<ScreenElementScene> m_scene;
  std::shared_ptr<CameraNode> m_camera;
  std::vector<std::shared_ptr<IPointerHandler>> m_pointerHandlers;
  std::vector<std::shared_ptr<IKeyboardHandler>> m_keyboardHandlers;

 private:
  LRESULT HandleInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
