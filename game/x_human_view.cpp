/*
 * Implements the level's human view, which adds a player movement controller and defers
 * player-actor changes that arrive during message delivery. VHandleMessage raises
 * m_deliveringMessage around the base delivery, so VSetPlayerActor only records the actor in
 * m_pendingPlayerActor. The outermost delivery then applies it through ApplyPlayerActor.
 * ApplyPlayerActor finds the actor's mesh scene node, replaces both handler lists with a new
 * GeoPhysicsMovementController and points the camera at the node. Each update steps whichever
 * controllers exist and then dispatches a tick event.
 */
#include "game/x_human_view.h"

#include "actors/actor_component.h"
#include "components/render/mesh_render_component.h"
#include "components/render/mesh_render_light_component.h"
#include "engine/engine.h"
#include "engine/i_renderer.h"
#include "events/evt_data_update_tick.h"
#include "events/i_event_manager.h"
#include "game/actor_menu_ui.h"
#include "game/geo_physics_movement_controller.h"
#include "game/movement_controller.h"
#include "nodes/camera_node.h"
#include "nodes/scene_node.h"
#include "nodes/screen_element_scene.h"

const std::string XHumanView::g_Name = "Level";

XHumanView::XHumanView(IRenderer* renderer)
    : HumanView(renderer), m_debugUI(g_engine != nullptr && g_engine->GetOptions().DebugUI) {
  if (!m_debugUI) return;
  m_actorMenu = std::make_shared<ActorMenuUI>(GetProcessManager());
  VAddElement(m_actorMenu);
}

XHumanView::~XHumanView() = default;

void XHumanView::VRender(double totalSeconds, float elapsedSeconds) {
  // The clear colour is set again on every frame just before the base draws; the base is called
  // either way.
  if (IsRenderEnabled() && g_engine != nullptr && g_engine->GetRenderer() != nullptr) {
    g_engine->GetRenderer()->VSetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  }
  HumanView::VRender(totalSeconds, elapsedSeconds);
}

void XHumanView::VAttach(int viewId, ActorId actorId) { HumanView::VAttach(viewId, actorId); }

LRESULT XHumanView::VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may ask for a new player actor, for instance a controller giving
  // up control from its own key handler, while the lists are being walked.
  const bool outermost = !m_deliveringMessage;
  m_deliveringMessage = true;
  const LRESULT result = HumanView::VHandleMessage(window, message, wParam, lParam);
  // Only the outermost delivery clears the flag and applies a waiting actor, so a nested delivery
  // from inside a handler leaves both to it.
  if (outermost) {
    m_deliveringMessage = false;
    if (m_pendingPlayerActor) {
      const ActorId actorId = *m_pendingPlayerActor;
      m_pendingPlayerActor.reset();
      ApplyPlayerActor(actorId);
    }
  }
  return result != 0 ? 1 : 0;
}

void XHumanView::VUpdate(float elapsedSeconds) {
  HumanView::VUpdate(elapsedSeconds);
  // Controllers step after the base update; ApplyPlayerActor resets the plain controller whenever
  // it makes a geo one.
  if (m_geoController) m_geoController->StepMovement(elapsedSeconds);
  if (m_movementController) m_movementController->StepMovement(elapsedSeconds);
  IEventManager* events = CurrentEventManager();
  if (events == nullptr || g_engine == nullptr) return;
  events->VDispatchNow(m_tickEvents.Make(elapsedSeconds, g_engine->GetTimer().GetTotalSeconds()));
}

bool XHumanView::VOnLevelLoaded(TiXmlElement* root) {
  if (!HumanView::VOnLevelLoaded(root)) return false;
  m_keyboardHandlers.clear();
  m_pointerHandlers.clear();
  if (m_scene) m_scene->VRestore();
  return true;
}

void XHumanView::VSetPlayerActor(ActorId actorId) {
  if (m_deliveringMessage) {
    m_pendingPlayerActor = actorId;
    return;
  }
  ApplyPlayerActor(actorId);
}

std::shared_ptr<SceneNode> XHumanView::FindPlayerNode(ActorId actorId) const {
  if (!m_scene) return nullptr;
  static const ComponentTypeId meshId = ActorComponent::ComponentIdFromName(MeshRenderComponent::g_Name);
  static const ComponentTypeId litMeshId = ActorComponent::ComponentIdFromName(MeshRenderLightComponent::g_Name);
  std::shared_ptr<ISceneNode> node = m_scene->FindNode(actorId, meshId);
  if (!node) node = m_scene->FindNode(actorId, litMeshId);
  // Null when neither component has a node, or when the node found is not a SceneNode.
  return std::dynamic_pointer_cast<SceneNode>(node);
}

void XHumanView::ApplyPlayerActor(ActorId actorId) {
  m_playerNode = FindPlayerNode(actorId);
  m_keyboardHandlers.clear();
  m_pointerHandlers.clear();
  // Without a node the geo controller is dropped, but any plain movement controller is kept and
  // the base is not told of the actor.
  if (!m_playerNode) {
    m_geoController.reset();
    if (m_camera) m_camera->SetTarget(nullptr);
    return;
  }
  m_movementController.reset();
  m_geoController = std::make_shared<GeoPhysicsMovementController>(m_playerNode, true);
  m_keyboardHandlers.push_back(m_geoController);
  m_pointerHandlers.push_back(m_geoController);
  if (m_camera) m_camera->SetTarget(m_playerNode);
  HumanView::VSetPlayerActor(actorId);
}
