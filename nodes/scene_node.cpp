/*
 * Implements the graph node: its transforms, children and bounding radius, and the recursive walks
 * that update, restore, draw, shadow-draw and ray-pick the tree. Drawing follows a paired
 * protocol. VPreRender pushes the node's to-world onto the scene's matrix stack, refreshed from
 * its actor's transform component unless fixed. VRenderSubtree then draws or defers each child and
 * recurses, and VPostRender pops, so children draw in their parent's accumulated space. Attaching
 * a child grows this node's radius and its ancestors' radii, which VIsVisible passes to the
 * frustum test. m_parent is a raw back pointer, set on attach and cleared on detach.
 */
#include "nodes/scene_node.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_component.h"
#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "nodes/alpha_scene_node.h"
#include "nodes/camera_node.h"
#include "nodes/scene.h"

using namespace DirectX;

namespace {

// Computed once: every pre-render of every node looks the transform up by it.
ComponentTypeId TransformComponentId() {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(TransformComponent::g_Name);
  return id;
}

XMFLOAT4X4 IdentityFloat4x4() {
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  return identity;
}

float TranslationLength(const XMFLOAT4X4& matrix) {
  // Takes the length of the translation row only, with w set to 0 so it stays out of the length.
  // Example: (3,4,0) gives 5.
  return XMVectorGetX(XMVector3Length(XMVectorSet(matrix._41, matrix._42, matrix._43, 0.0f)));
}

}  // namespace

SceneNode::SceneNode(ActorComponent* renderComponent, RenderPass renderPass, const XMFLOAT4X4* toWorld,
                     const XMFLOAT4X4* fromWorld)
    : m_parent(nullptr), m_renderComponent(nullptr), m_fixedTransform(false) {
  const XMFLOAT4X4 identity = IdentityFloat4x4();
  // The call is qualified because a derived override would not run during construction anyway. A
  // null to-world means identity.
  SceneNode::VSetNodeTransform(toWorld ? toWorld : &identity, fromWorld);
  // This runs after the transform is set. Without a render component, the component id keeps its
  // NodeProperties default.
  InitProperties(renderComponent, renderPass);
}

SceneNode::SceneNode(ActorComponent* renderComponent, RenderPass renderPass, FXMMATRIX toWorld, CXMMATRIX fromWorld,
                     bool calculateFromWorld)
    : m_parent(nullptr), m_renderComponent(nullptr), m_fixedTransform(false) {
  SceneNode::VSetNodeTransform(toWorld, fromWorld, calculateFromWorld);
  InitProperties(renderComponent, renderPass);
}

SceneNode::~SceneNode() = default;

void SceneNode::InitProperties(ActorComponent* renderComponent, RenderPass renderPass) {
  m_props.m_radius = 0.0f;
  m_renderComponent = renderComponent;
  m_parent = nullptr;
  if (renderComponent) {
    m_props.m_actorId = renderComponent->GetOwnerId();
    m_props.m_componentId = renderComponent->VGetComponentId();
    m_props.m_name = renderComponent->VGetComponentName();
  } else {
    m_props.m_actorId = 0;
    // Actor id 0 keeps the node out of detach matching, FindActor and the scene's maps.
    m_props.m_name = "SceneNode";
  }
  m_props.m_renderPass = renderPass;
  m_props.m_alphaType = 0;
  m_fixedTransform = false;
}

void SceneNode::VSetNodeTransform(FXMMATRIX toWorld, CXMMATRIX fromWorld, bool calculateFromWorld) {
  XMStoreFloat4x4(&m_props.m_toWorld, toWorld);
  if (calculateFromWorld) {
    // The inverse is computed here only when asked for; otherwise fromWorld is stored as given.
    XMStoreFloat4x4(&m_props.m_fromWorld, XMMatrixInverse(nullptr, toWorld));
  } else {
    XMStoreFloat4x4(&m_props.m_fromWorld, fromWorld);
  }
}

void SceneNode::VSetNodeTransform(const XMFLOAT4X4* toWorld, const XMFLOAT4X4* fromWorld) {
  m_props.m_toWorld = toWorld ? *toWorld : IdentityFloat4x4();
  if (fromWorld) {
    m_props.m_fromWorld = *fromWorld;
  } else {
    // A missing from-world is derived by inverting the to-world just stored.
    XMStoreFloat4x4(&m_props.m_fromWorld, XMMatrixInverse(nullptr, XMLoadFloat4x4(&m_props.m_toWorld)));
  }
}

HRESULT SceneNode::VUpdate(Scene* scene, float elapsedSeconds) {
  // The children's results are ignored, and the result is always S_OK.
  for (const auto& child : m_children) child->VUpdate(scene, elapsedSeconds);
  return S_OK;
}

HRESULT SceneNode::VRestore(Scene* scene) {
  for (const auto& child : m_children) child->VRestore(scene);
  return S_OK;
}

HRESULT SceneNode::VLoseDevice(Scene* scene) {
  for (const auto& child : m_children) child->VLoseDevice(scene);
  return S_OK;
}

std::shared_ptr<Actor> SceneNode::FindActor(ActorId actorId) {
  if (actorId == 0 || !g_engine) return nullptr;
  BaseEngineLogic* logic = g_engine->GetEngineLogic();
  if (!logic) return nullptr;
  // LockWeak turns the logic's weak reference into a shared one, which is null once the actor is
  // gone.
  return LockWeak(logic->VFindActor(actorId));
}

void SceneNode::PushActorTransform(Scene* scene) {
  // A fixed transform keeps the stored to-world. Otherwise the actor's transform component, when
  // there is one, overwrites it on every pre-render, so a direct SetPosition on such a node lasts
  // only until then.
  if (!m_fixedTransform) {
    if (const auto actor = FindActor(m_props.m_actorId)) {
      const auto transform = LockWeak(actor->GetComponentById<TransformComponent>(TransformComponentId()));
      if (transform) m_props.m_toWorld = *transform->GetTransform();
    }
  }
  // The push happens even without an actor, so the matching post-render pop always has an entry.
  scene->PushWorldMatrix(m_props.m_toWorld);
}

HRESULT SceneNode::VPreRender(Scene* scene) {
  PushActorTransform(scene);
  return S_OK;
}

HRESULT SceneNode::VShadowPreRender(Scene* scene) {
  PushActorTransform(scene);
  return S_OK;
}

HRESULT SceneNode::VPostRender(Scene* scene) {
  scene->PopWorldMatrix();
  return S_OK;
}

HRESULT SceneNode::VShadowPostRender(Scene* scene) {
  scene->PopWorldMatrix();
  return S_OK;
}

bool SceneNode::VIsVisible(Scene* scene) {
  if (!m_props.m_visible) return false;
  const std::shared_ptr<CameraNode> camera = scene->GetCamera();
  // Without a camera there is nothing to cull against.
  if (!camera) return true;
  const XMMATRIX view = camera->VGetNodeProperties()->GetFromWorldXM();
  // The world position comes back with w = 0; w must be 1 for the camera's translation to apply.
  const XMVECTOR worldPosition = XMVectorSetW(GetWorldPositionVector(), 1.0f);
  const XMVECTOR viewPosition = XMVector4Transform(worldPosition, view);
  // The node's radius is passed along with its view-space position to the camera's frustum test.
  return camera->GetFrustum().Contains(viewPosition, m_props.m_radius);
}

void SceneNode::DeferTransparentChild(Scene* scene, const std::shared_ptr<ISceneNode>& child) {
  std::unique_ptr<AlphaSceneNode> record = scene->NewAlphaNode();
  record->m_node = child;
  // The top already includes the child's own transform, which its VPreRender pushed.
  record->m_concat = scene->GetCurrentWorldMatrix();
  if (const std::shared_ptr<CameraNode> camera = scene->GetCamera()) {
    const XMFLOAT4X4& world = record->m_concat;
    // Only the translation row is transformed, so the depth is that of the child's origin in view
    // space.
    const XMVECTOR worldPosition = XMVectorSet(world._41, world._42, world._43, world._44);
    const XMVECTOR viewPosition = XMVector4Transform(worldPosition, camera->VGetNodeProperties()->GetFromWorldXM());
    record->m_screenZ = XMVectorGetZ(viewPosition);
  }
  // Ownership passes to the scene, which frees or recycles the record after drawing it.
  scene->AddAlphaNode(record.release());
}

HRESULT SceneNode::VRenderSubtree(Scene* scene) {
  for (const auto& child : m_children) {
    // A failed pre-render or an invisible child skips the drawing of the child and its whole
    // subtree.
    if (child->VPreRender(scene) == S_OK && child->VIsVisible(scene)) {
      const float alpha = child->VGetNodeProperties()->GetAlpha();
      // An alpha of exactly 1 draws now and 0 draws nothing; any other value, NaN included, is
      // deferred. The subtree is walked in all three cases.
      if (alpha == 1.0f) {
        child->VRender(scene);
      } else if (alpha != 0.0f) {
        DeferTransparentChild(scene, child);
      }
      child->VRenderSubtree(scene);
    }
    // The pop always runs, matching the push that every pre-render makes.
    child->VPostRender(scene);
  }
  return S_OK;
}

HRESULT SceneNode::VShadowRenderSubtree(Scene* scene) {
  for (const auto& child : m_children) {
    // There is no alpha test here, so transparent children are shadow-drawn too.
    if (child->VShadowPreRender(scene) == S_OK && child->VIsVisible(scene)) {
      child->VShadowRender(scene);
      child->VShadowRenderSubtree(scene);
    }
    child->VShadowPostRender(scene);
  }
  return S_OK;
}

// Example: a node at (3,4,0) with radius 1 reaches 6 from its parent's origin.
float SceneNode::ReachInParent() const { return TranslationLength(m_props.m_toWorld) + m_props.m_radius; }

bool SceneNode::VAttachChild(std::shared_ptr<ISceneNode> child) {
  if (!child) return false;
  // Children not derived from SceneNode are kept but get no parent link and add nothing to the
  // radius.
  m_children.push_back(child);
  auto* childNode = dynamic_cast<SceneNode*>(child.get());
  if (!childNode) return true;
  childNode->m_parent = this;

  const float newRadius = childNode->ReachInParent();
  // Radii only grow here, and detaching never shrinks them.
  if (newRadius > m_props.m_radius) {
    m_props.m_radius = newRadius;
    // Grow every ancestor that no longer encloses its lower node, all the way up.
    for (SceneNode *lower = this, *ancestor = m_parent; ancestor; lower = ancestor, ancestor = ancestor->m_parent) {
      const float reach = lower->ReachInParent();
      if (reach > ancestor->m_props.m_radius) ancestor->m_props.m_radius = reach;
    }
  }
  return true;
}

bool SceneNode::VDetachChild(ActorId actorId, ComponentTypeId componentId) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    const NodeProperties* props = (*it)->VGetNodeProperties();
    // Only direct children are searched, and the first match is removed. Actor 0 never matches.
    if (props->GetActorId() != 0 && props->GetActorId() == actorId && props->GetComponentId() == componentId) {
      // The detached node may outlive this one (an event, a component): it must not point back here.
      if (auto* node = dynamic_cast<SceneNode*>(it->get())) node->m_parent = nullptr;
      m_children.erase(it);
      return true;
    }
  }
  return false;
}

HRESULT SceneNode::VRayPick(Scene* scene, RayCast* ray) {
  for (const auto& child : m_children) {
    // The walk stops at the first child returning E_FAIL; any other result is passed over.
    if (child->VRayPick(scene, ray) == E_FAIL) return E_FAIL;
  }
  return S_OK;
}

ActorId SceneNode::VFindActorId() {
  if (m_props.m_actorId != 0) return m_props.m_actorId;
  // The nearest ancestor with a non-zero actor id wins, and 0 comes back when none has one.
  for (SceneNode* parent = VGetParent(); parent; parent = parent->VGetParent()) {
    const ActorId id = parent->VGetNodeProperties()->GetActorId();
    if (id != 0) return id;
  }
  return 0;
}

XMFLOAT3 SceneNode::GetWorldPosition() const {
  XMFLOAT3 position = GetPosition();
  // The ancestors' translations are added without applying their rotation or scale. Example: a
  // node at (1,0,0) under a parent at (0,2,0) gives (1,2,0).
  for (const SceneNode* parent = m_parent; parent; parent = parent->m_parent) {
    const XMFLOAT3 parentPosition = parent->GetPosition();
    position.x += parentPosition.x;
    position.y += parentPosition.y;
    position.z += parentPosition.z;
  }
  return position;
}

XMVECTOR SceneNode::GetWorldPositionVector() const {
  const XMFLOAT3 position = GetWorldPosition();
  // w is 0 here.
  return XMVectorSet(position.x, position.y, position.z, 0.0f);
}

XMVECTOR SceneNode::GetDirectionVector() const {
  XMMATRIX rotation = m_props.GetToWorldXM();
  // The result is the third row of to-world, since the input's w = 0 already leaves translation
  // out. Example: identity gives (0,0,1).
  rotation.r[3] = XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f);
  return XMVector4Transform(XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f), rotation);
}

XMFLOAT3 SceneNode::GetDirection() const {
  XMFLOAT3 direction;
  XMStoreFloat3(&direction, GetDirectionVector());
  return direction;
}

XMVECTOR SceneNode::GetUpVector() const {
  XMMATRIX rotation = m_props.GetToWorldXM();
  rotation.r[3] = XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f);
  // The result is the second row of to-world. Example: identity gives (0,1,0).
  return XMVector4Transform(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), rotation);
}

XMFLOAT3 SceneNode::GetUp() const {
  XMFLOAT3 up;
  XMStoreFloat3(&up, GetUpVector());
  return up;
}

void SceneNode::SetAlpha(float alpha) {
  m_props.SetAlpha(alpha);
  for (const auto& child : m_children) {
    // The new alpha reaches every descendant through SceneNode children; other children keep
    // theirs.
    if (auto* node = dynamic_cast<SceneNode*>(child.get())) node->SetAlpha(alpha);
  }
}

void SceneNode::SetPosition(const XMFLOAT3& position) {
  m_props.m_toWorld._41 = position.x;
  m_props.m_toWorld._42 = position.y;
  m_props.m_toWorld._43 = position.z;
  // Only to-world changes, and from-world keeps its old value.
  m_props.m_toWorld._44 = 1.0f;
}
