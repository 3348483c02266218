/*
 * Owns one scene graph and the per-frame work around it. Render updates the camera, collects
 * lights and draws shadows. It then walks the root with pre-render, render, subtree and
 * post-render, and finally draws the transparent records the walk handed over through NewAlphaNode
 * and AddAlphaNode. The event handlers, subscribed in the constructor and unsubscribed in the
 * destructor, keep m_nodes and m_actorComponents in step with the tree through AddNode and
 * RemoveNode. The matrix stack is shared state: every PushWorldMatrix needs a matching
 * PopWorldMatrix, and both hand the new top to the renderer.
 */
#include "nodes/scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "actors/base_engine_logic.h"
#include "engine/engine.h"
#include "engine/i_renderer.h"
#include "events/delegate.h"
#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_modified_render_component.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_new_render_component.h"
#include "events/i_event_manager.h"
#include "nodes/camera_node.h"
#include "nodes/light_manager.h"
#include "nodes/light_node.h"
#include "nodes/matrix_stack.h"
#include "nodes/root_node.h"
#include "nodes/shadow_manager.h"

using namespace DirectX;

namespace {

// Enough for every transparent node of a level, so the frame loop does not grow the list.
constexpr std::size_t kReservedAlphaNodes = 64;

// A depth that is not a number (a broken matrix) sorts as nearest; the sort
// needs a strict order, and NaN comparisons would break it.
float DepthKey(float screenZ) { return std::isnan(screenZ) ? -std::numeric_limits<float>::infinity() : screenZ; }

struct Listener {
  EventDelegate delegate;
  EventTypeId type;
};

// The four listeners, in the order they are subscribed and unsubscribed.
std::array<Listener, 4> Listeners(Scene* scene) {
  // The destructor rebuilds these same four bindings to unsubscribe, so this list is the one place
  // both sides take them from.
  return {{
      {EventDelegate::Bind<Scene, &Scene::OnNewRenderComponent>(scene), EvtData_New_Render_Component::sk_EventType},
      {EventDelegate::Bind<Scene, &Scene::OnDestroyActor>(scene), EvtData_Destroy_Actor::sk_EventType},
      {EventDelegate::Bind<Scene, &Scene::OnMoveActor>(scene), EvtData_Move_Actor::sk_EventType},
      {EventDelegate::Bind<Scene, &Scene::OnModifiedRenderComponent>(scene),
       EvtData_Modified_Render_Component::sk_EventType},
  }};
}

// The game logic's state, or 0 while there is no engine or logic.
int CurrentLogicState() {
  if (g_engine == nullptr) return 0;
  const BaseEngineLogic* logic = g_engine->GetEngineLogic();
  return logic != nullptr ? logic->GetState() : 0;
}

}  // namespace

Scene::Scene(IRenderer* renderer)
    : m_active(true),
      m_root(std::make_shared<RootNode>()),
      m_renderer(renderer),
      m_matrixStack(std::make_shared<MatrixStack>()),
      m_lightManager(std::make_unique<LightManager>()),
      m_shadowManager(std::make_unique<ShadowManager>()) {
  m_alphaSceneNodes.reserve(kReservedAlphaNodes);
  m_spareAlphaNodes.reserve(kReservedAlphaNodes);
  if (IEventManager* events = CurrentEventManager()) {
    for (const Listener& listener : Listeners(this)) events->VSubscribe(listener.delegate, listener.type);
  }
}

Scene::~Scene() {
  if (IEventManager* events = CurrentEventManager()) {
    for (const Listener& listener : Listeners(this)) events->VUnsubscribe(listener.delegate, listener.type);
  }
}

HRESULT Scene::Render() {
  // Without a root or a camera, no light, shadow or tree work happens.
  if (!m_root || !m_camera) return S_OK;

  // The view must be current before the lights, shadows and culling use the camera.
  m_camera->UpdateViewTransform(this);
  m_lightManager->CollectLights(this);
  m_shadowManager->RenderShadowPass(this);

  // Post-render runs only after a successful pre-render, so the root's push and pop stay paired.
  if (m_root->VPreRender(this) == S_OK) {
    m_root->VRender(this);
    m_root->VRenderSubtree(this);
    m_root->VPostRender(this);
  }

  // This runs even when the root's pre-render failed; an empty list draws nothing.
  RenderAlphaPass();
  return S_OK;
}

void Scene::RenderAlphaPass() {
  const std::shared_ptr<RenderPassState> alphaPass = m_renderer ? m_renderer->VBeginAlphaPass() : nullptr;

  // The sort is by ascending depth, so the back of the vector holds the farthest node and popping
  // from the back draws farthest first. Example: depths 2, 9 and 5 sort to 2, 5, 9 and draw 9, 5,
  // 2. A NaN depth becomes minus infinity and draws last.
  std::sort(m_alphaSceneNodes.begin(), m_alphaSceneNodes.end(), [](const auto& nearer, const auto& farther) {
    return DepthKey(nearer->m_screenZ) < DepthKey(farther->m_screenZ);
  });
  while (!m_alphaSceneNodes.empty()) {
    std::unique_ptr<AlphaSceneNode> farthest = std::move(m_alphaSceneNodes.back());
    m_alphaSceneNodes.pop_back();
    // The record's matrix already holds the node's accumulated world transform from the walk, and
    // it is pushed again here so the node draws where it stood.
    PushWorldMatrix(farthest->m_concat);
    farthest->m_node->VRender(this);
    PopWorldMatrix();
    // The node is dropped before recycling so that a spare record does not keep it alive. At most
    // 64 spares are kept, and the rest are freed.
    farthest->m_node.reset();
    if (m_spareAlphaNodes.size() < kReservedAlphaNodes) m_spareAlphaNodes.push_back(std::move(farthest));
  }
}

HRESULT Scene::Update(float elapsedSeconds) {
  if (!m_root) return S_OK;
  return m_root->VUpdate(this, elapsedSeconds);
}

HRESULT Scene::Restore() {
  if (!m_root) return S_OK;
  if (m_renderer) {
    // A failing renderer restore is returned before any node restores.
    const HRESULT result = m_renderer->VRestore();
    if (FAILED(result)) return result;
  }
  return m_root->VRestore(this);
}

HRESULT Scene::LoseDevice() {
  if (!m_root) return S_OK;
  return m_root->VLoseDevice(this);
}

HRESULT Scene::Pick(RayCast* ray) { return m_root->VRayPick(this, ray); }

bool Scene::AddNode(ActorId actorId, ComponentTypeId componentId, std::shared_ptr<ISceneNode> node) {
  if (!node) return false;
  // Actor 0 nodes are attached but not recorded, so RemoveNode, FindNode and the events never
  // reach them. A second node under the same key replaces the map entry, while the first node
  // stays in the tree.
  if (actorId != 0) {
    m_actorComponents[actorId].insert(componentId);
    m_nodes[SceneNodeKey{actorId, componentId}] = node;
  }
  if (auto light = std::dynamic_pointer_cast<LightNode>(node)) {
    // Past 24 lights, a light node still joins the tree but is not lit with.
    if (m_lightManager->GetLightCount() < kMaxLightNodes) m_lightManager->GetLights().push_back(std::move(light));
  }
  // When the attach fails (render pass outside 0 to 3), the records made above stay in place.
  return m_root->VAttachChild(std::move(node));
}

bool Scene::RemoveNode(ActorId actorId, ComponentTypeId componentId) {
  if (actorId == 0) return false;
  const auto found = m_nodes.find(SceneNodeKey{actorId, componentId});
  if (found == m_nodes.end()) return false;

  // The light leaves the manager's list before the records are touched.
  if (auto light = std::dynamic_pointer_cast<LightNode>(found->second)) m_lightManager->GetLights().remove(light);

  if (const auto components = m_actorComponents.find(actorId); components != m_actorComponents.end()) {
    components->second.erase(componentId);
    // The actor's set is dropped with its last component, so FindActorComponents then returns null
    // rather than an empty set.
    if (components->second.empty()) m_actorComponents.erase(components);
  }
  m_nodes.erase(found);
  // The map's reference is gone before the detach, and the detach releases the tree's reference.
  // The result says whether a group held the node.
  return m_root->VDetachChild(actorId, componentId);
}

std::shared_ptr<ISceneNode> Scene::FindNode(ActorId actorId, ComponentTypeId componentId) const {
  const auto found = m_nodes.find(SceneNodeKey{actorId, componentId});
  return found == m_nodes.end() ? nullptr : found->second;
}

const std::unordered_set<ComponentTypeId>* Scene::FindActorComponents(ActorId actorId) const {
  const auto found = m_actorComponents.find(actorId);
  return found == m_actorComponents.end() ? nullptr : &found->second;
}

void Scene::OnNewRenderComponent(std::shared_ptr<IEventData> event) {
  if (!m_active) return;
  // The cast relies on the subscription, which routes only the new-render-component type here.
  const auto& announced = static_cast<const EvtData_New_Render_Component&>(*event);
  std::shared_ptr<SceneNode> node = announced.GetSceneNode();
  if (!node) return;
  // A node that cannot restore stays out of the scene; nobody is told.
  if (FAILED(node->VRestore(this))) return;
  // The node is keyed by the announced actor and component, not by the node's own properties.
  AddNode(announced.GetActorId(), announced.GetComponentId(), std::move(node));
}

void Scene::OnModifiedRenderComponent(std::shared_ptr<IEventData> event) {
  const auto& modified = static_cast<const EvtData_Modified_Render_Component&>(*event);
  // Unlike the new-component and move handlers, this one does not check m_active.
  if (modified.GetActorId() == 0 || CurrentLogicState() == LogicState_LoadingGame) return;
  if (const std::shared_ptr<ISceneNode> node = FindNode(modified.GetActorId(), modified.GetComponentId())) {
    node->VRestore(this);
  }
}

void Scene::OnMoveActor(std::shared_ptr<IEventData> event) {
  if (!m_active) return;
  const auto& move = static_cast<const EvtData_Move_Actor&>(*event);
  // The matrix is copied once, so every node of the actor reads the same matrix.
  const XMFLOAT4X4 toWorld = move.GetMatrix();
  const std::unordered_set<ComponentTypeId>* components = FindActorComponents(move.GetActorId());
  if (components == nullptr) return;
  for (const ComponentTypeId componentId : *components) {
    if (const std::shared_ptr<ISceneNode> node = FindNode(move.GetActorId(), componentId)) {
      // A null from-world makes SceneNode's version invert the new to-world.
      node->VSetNodeTransform(&toWorld, nullptr);
    }
  }
}

void Scene::OnDestroyActor(std::shared_ptr<IEventData> event) {
  const ActorId actorId = static_cast<const EvtData_Destroy_Actor&>(*event).GetActorId();
  const std::unordered_set<ComponentTypeId>* components = FindActorComponents(actorId);
  if (components == nullptr) return;
  // Each removal shrinks, and the last one deletes, the set being walked: copy it first.
  const std::vector<ComponentTypeId> componentIds(components->begin(), components->end());
  // Walking the copy means each component id is removed once, even as the live set shrinks.
  for (const ComponentTypeId componentId : componentIds) RemoveNode(actorId, componentId);
}

void Scene::SetCamera(std::shared_ptr<CameraNode> camera) { m_camera = std::move(camera); }

std::unique_ptr<AlphaSceneNode> Scene::NewAlphaNode() {
  // With no spare record available, a fresh one is allocated.
  if (m_spareAlphaNodes.empty()) return std::make_unique<AlphaSceneNode>();
  std::unique_ptr<AlphaSceneNode> spare = std::move(m_spareAlphaNodes.back());
  m_spareAlphaNodes.pop_back();
  *spare = AlphaSceneNode();
  return spare;
}

void Scene::AddAlphaNode(AlphaSceneNode* alphaNode) {
  // Null is ignored; a non-null pointer is owned by the vector from here on.
  if (alphaNode) m_alphaSceneNodes.emplace_back(alphaNode);
}

void Scene::PushWorldMatrix(const XMFLOAT4X4& toWorld) {
  m_matrixStack->Push();
  m_matrixStack->MultiplyLocal(toWorld);
  // The renderer gets the new top after every push, so its world matrix matches the stack.
  if (m_renderer) m_renderer->VSetWorldMatrix(&m_matrixStack->GetTop());
}

void Scene::PushWorldMatrix(FXMMATRIX toWorld) {
  XMFLOAT4X4 stored;
  XMStoreFloat4x4(&stored, toWorld);
  PushWorldMatrix(stored);
}

void Scene::PopWorldMatrix() {
  m_matrixStack->Pop();
  // The renderer gets the restored top after every pop.
  if (m_renderer) m_renderer->VSetWorldMatrix(&m_matrixStack->GetTop());
}

const XMFLOAT4X4& Scene::GetCurrentWorldMatrix() { return m_matrixStack->GetTop(); }

XMMATRIX Scene::GetTopXM() { return XMLoadFloat4x4(&m_matrixStack->GetTop()); }

XMFLOAT4X4 Scene::GetTopTransposed() {
  XMFLOAT4X4 transposed;
  XMStoreFloat4x4(&transposed, XMMatrixTranspose(GetTopXM()));
  return transposed;
}

// The inverse is computed fresh from the current top on every call.
XMMATRIX Scene::GetTopInverseXM() { return XMMatrixInverse(nullptr, GetTopXM()); }

XMFLOAT4X4 Scene::GetTopInverse() {
  XMFLOAT4X4 inverse;
  XMStoreFloat4x4(&inverse, GetTopInverseXM());
  return inverse;
}

XMFLOAT4X4 Scene::GetTopInverseTransposed() {
  XMFLOAT4X4 inverseTransposed;
  // The transpose of the inverse of the current top.
  XMStoreFloat4x4(&inverseTransposed, XMMatrixTranspose(GetTopInverseXM()));
  return inverseTransposed;
}
