#pragma once
// The level's view: a human view named "Level" that draws on black, with the
// "Actor Menu" debug window when the options ask for it. It can hand a player
// actor to a movement controller that takes the view's keys and pointer, and
// makes its camera follow that actor.
#include <memory>
#include <optional>
#include <string>

#include "events/event_pool.h"
#include "events/evt_data_update_tick.h"
#include "nodes/human_view.h"

class ActorMenuUI;
class GeoPhysicsMovementController;
class MovementController;
class SceneNode;

class XHumanView : public HumanView {
 public:
  static const std::string g_Name;

  explicit XHumanView(IRenderer* renderer);
  ~XHumanView() override;

  void VRender(double totalSeconds, float elapsedSeconds) override;
  const std::string& VGetViewName() override { return g_Name; }
  void VAttach(int viewId, ActorId actorId) override;
  // A change of player actor asked for while the message is being delivered
  // takes effect once every handler has had it.
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The view's processes and elements, the movement controllers, then an update
  // tick for anyone listening.
  void VUpdate(float elapsedSeconds) override;
  void VDrawText() override {}
  // Adds the scene, drops every input handler the level may have brought and restores the scene.
  bool VOnLevelLoaded(TiXmlElement* root) override;
  // The actor's mesh node (or, without one, its lit mesh node) gets a new
  // player controller as the view's only keyboard and pointer handler, and the
  // camera follows it. An actor without such a node (0, for one) leaves the
  // view without a controller or camera target.
  void VSetPlayerActor(ActorId actorId) override;

  const std::shared_ptr<ActorMenuUI>& GetActorMenu() const { return m_actorMenu; }
  const std::shared_ptr<GeoPhysicsMovementController>& GetGeoController() const { return m_geoController; }
  const std::shared_ptr<MovementController>& GetMovementController() const { return m_movementController; }
  const std::shared_ptr<SceneNode>& GetPlayerNode() const { return m_playerNode; }
  std::size_t GetKeyboardHandlerCount() const { return m_keyboardHandlers.size(); }
  std::size_t GetPointerHandlerCount() const { return m_pointerHandlers.size(); }

 protected:
  std::shared_ptr<MovementController> m_movementController;
  std::shared_ptr<GeoPhysicsMovementController> m_geoController;
  std::shared_ptr<SceneNode> m_playerNode;

 private:
  EventPool<EvtData_Update_Tick> m_tickEvents;
  void ApplyPlayerActor(ActorId actorId);
  std::shared_ptr<SceneNode> FindPlayerNode(ActorId actorId) const;

  bool m_debugUI;
  std::shared_ptr<ActorMenuUI> m_actorMenu;
  // While a message is being delivered the handler lists must stay as they are
  // and every handler alive: a change of player actor waits here until then.
  bool m_deliveringMessage = false;
  std::optional<ActorId> m_pendingPlayerActor;
};
