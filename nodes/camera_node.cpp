/*
 * Keeps the camera's projection and view matrices in step with the engine options and the followed
 * target, and passes both to the scene's renderer. VRestore rebuilds the projection after a resize
 * or a frustum edit. UpdateViewTransform moves the node after its target, then takes the view from
 * its from-world matrix. The getters combine the stored matrices, with transposed copies for
 * shaders.
 */
#include "nodes/camera_node.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/transform_component.h"
#include "engine/engine.h"
#include "engine/i_renderer.h"
#include "engine/lock_weak.h"
#include "foundation/identity_float4x4.h"
#include "nodes/i_orientation_relation.h"
#include "nodes/scene.h"

using namespace DirectX;

namespace {

ComponentTypeId OrientationRelationComponentId() {
  // Cached in a function-local static, so the name lookup runs only on the first call.
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName("OrientationRelationComponent");
  return id;
}

ComponentTypeId TransformComponentId() {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(TransformComponent::g_Name);
  return id;
}

// A perspective projection exists only for a positive, finite field of view and
// aspect and for distinct, positive clip distances; anything else would fill
// the matrix with infinities or NaNs.
bool ProjectionDefined(const Frustum& frustum) {
  const float values[] = {frustum.m_Fov, frustum.m_Aspect, frustum.m_Near, frustum.m_Far};
  for (const float value : values) {
    if (!std::isfinite(value) || value <= 0.0f) return false;
  }
  // Equal clip distances make the depth terms divide by zero, and a fov of pi or more gives an
  // infinite or negative half-angle tangent.
  return frustum.m_Near != frustum.m_Far && frustum.m_Fov < XM_PI;
}

}  // namespace

CameraNode::CameraNode(const XMFLOAT4X4& toWorld, const Frustum& frustum) : CameraNode(&toWorld, frustum) {}

CameraNode::CameraNode(const XMFLOAT4X4* toWorld, const Frustum& frustum)
    : SceneNode(nullptr, RenderPass_Static, toWorld, nullptr),
      m_frustum(frustum),
      m_projection(IdentityFloat4x4()),
      m_view(IdentityFloat4x4()),
      m_active(true),
      m_debug(false),
      m_cameraOffset(0.0f, 0.0f, -50.0f, 0.0f) {}

HRESULT CameraNode::VRestore(Scene* scene) {
  if (g_engine) {
    const EngineOptions& options = g_engine->GetOptions();
    // A window of no size has no aspect: keep the last one.
    if (options.Width > 0 && options.Height > 0) {
      // For example, 1280 by 720 gives 1.7778, and SetAspect rebuilds the frustum's planes as
      // well.
      m_frustum.SetAspect(static_cast<float>(options.Width) / static_cast<float>(options.Height));
    }
  }
  // Otherwise the previous projection stays (identity if none was ever built), and the renderer
  // still receives it.
  if (ProjectionDefined(m_frustum)) {
    XMStoreFloat4x4(&m_projection,
                    XMMatrixPerspectiveFovLH(m_frustum.m_Fov, m_frustum.m_Aspect, m_frustum.m_Near, m_frustum.m_Far));
  }
  if (IRenderer* renderer = scene->GetRenderer()) renderer->VSetProjectionMatrix(&m_projection);
  return S_OK;
}

HRESULT CameraNode::VRender(Scene* scene) {
  if (m_debug) {
    // The frustum is drawn without the camera's transform on the stack; pushing to-world back
    // leaves the stack as deep as before.
    scene->PopWorldMatrix();
    m_frustum.Render();
    scene->PushWorldMatrix(m_props.GetToWorld());
  }
  return S_OK;
}

bool CameraNode::FollowOrientedTarget(ActorId actorId) {
  const std::shared_ptr<Actor> actor = FindActor(actorId);
  if (!actor) return false;
  const auto component = LockWeak(actor->GetComponentById<ActorComponent>(OrientationRelationComponentId()));
  // A component under that id that does not implement IOrientationRelation also fails the follow.
  const auto* relation = dynamic_cast<const IOrientationRelation*>(component.get());
  if (!relation) return false;
  const auto transform = LockWeak(actor->GetComponentById<TransformComponent>(TransformComponentId()));
  if (!transform) return false;

  // Read afresh every frame: the debug window edits the options while the game runs.
  const EngineOptions& options = g_engine->GetOptions();
  // W 0 keeps the axes as directions when they are scaled and summed into the position.
  const XMVECTOR at = XMVectorSetW(relation->VGetAtVector(), 0.0f);
  const XMVECTOR up = XMVectorSetW(relation->VGetUpVector(), 0.0f);
  const XMVECTOR right = XMVectorSetW(relation->VGetRightVector(), 0.0f);

  const XMFLOAT3 actorPosition = transform->GetPosition();
  XMVECTOR position = XMVectorSet(actorPosition.x, actorPosition.y, actorPosition.z, 0.0f);
  // Offsets run along the actor's own axes, so OffsetZ -10 moves the camera back by ten lengths of
  // the at vector.
  position = XMVectorAdd(position, XMVectorScale(right, options.GameCameraOffsetX));
  position = XMVectorAdd(position, XMVectorScale(up, options.GameCameraOffsetY));
  position = XMVectorAdd(position, XMVectorScale(at, options.GameCameraOffsetZ));

  // In row-vector order the actor's orientation comes first, then a pitch of GameCameraRotateX
  // degrees about right, then the move to the offset position.
  const XMMATRIX orient = XMMatrixMultiply(relation->VGetMatrix(),
                                           XMMatrixRotationAxis(right, XMConvertToRadians(options.GameCameraRotateX)));
  const XMMATRIX toWorld = XMMatrixMultiply(
      orient, XMMatrixTranslation(XMVectorGetX(position), XMVectorGetY(position), XMVectorGetZ(position)));
  VSetNodeTransform(toWorld, XMMatrixIdentity(), true);
  return true;
}

void CameraNode::FollowTargetByOffset() {
  XMMATRIX toWorld = m_target->VGetNodeProperties()->GetToWorldXM();
  const XMVECTOR offset = XMVectorSet(m_cameraOffset.x, m_cameraOffset.y, m_cameraOffset.z, 0.0f);
  // w 0: the offset turns with the target but is not moved by its translation.
  const XMVECTOR turnedOffset = XMVector4Transform(offset, toWorld);
  // Row 3 is the translation, so the camera sits at the target plus the turned offset. The default
  // (0, 0, -50) puts it 50 units along the target's local -z when the target is unscaled.
  toWorld.r[3] = XMVectorAdd(toWorld.r[3], XMVectorSetW(turnedOffset, 0.0f));
  VSetNodeTransform(toWorld, XMMatrixIdentity(), true);
}

HRESULT CameraNode::UpdateViewTransform(Scene* scene) {
  // The offset rule runs only when the oriented follow fails; without a target the node keeps its
  // transform.
  if (m_target && !FollowOrientedTarget(m_target->VFindActorId())) FollowTargetByOffset();
  // Taken after the follow so the view reflects this frame's placement.
  m_view = m_props.GetFromWorld();
  if (IRenderer* renderer = scene->GetRenderer()) renderer->VSetViewMatrix(&m_view);
  return S_OK;
}

XMFLOAT4X4 CameraNode::TransposeMatrix(const XMMATRIX& matrix) {
  XMFLOAT4X4 transposed;
  XMStoreFloat4x4(&transposed, XMMatrixTranspose(matrix));
  return transposed;
}

XMFLOAT4X4 CameraNode::GetProjectionTransposed() const { return TransposeMatrix(GetProjectionXM()); }

XMFLOAT4X4 CameraNode::GetViewTransposed() const { return TransposeMatrix(GetViewXM()); }

XMVECTOR CameraNode::GetViewTranslationXM() const { return XMVectorSet(m_view._41, m_view._42, m_view._43, 0.0f); }

XMMATRIX CameraNode::GetViewProjectionXM() const {
  // Uses the node's current from-world rather than m_view, so it can differ from GetView until the
  // next UpdateViewTransform.
  return XMMatrixMultiply(m_props.GetFromWorldXM(), GetProjectionXM());
}

XMFLOAT4X4 CameraNode::GetViewProjection() const {
  XMFLOAT4X4 viewProjection;
  XMStoreFloat4x4(&viewProjection, GetViewProjectionXM());
  return viewProjection;
}

XMFLOAT4X4 CameraNode::GetViewProjectionTransposed() const { return TransposeMatrix(GetViewProjectionXM()); }

XMMATRIX CameraNode::GetWorldViewProjectionFor(FXMMATRIX world) const {
  return XMMatrixMultiply(world, GetViewProjectionXM());
}

XMMATRIX CameraNode::GetWorldViewProjectionXM(Scene* scene) const {
  return GetWorldViewProjectionFor(scene->GetTopXM());
}

XMFLOAT4X4 CameraNode::GetWorldViewProjection(Scene* scene) const {
  XMFLOAT4X4 worldViewProjection;
  XMStoreFloat4x4(&worldViewProjection, GetWorldViewProjectionXM(scene));
  return worldViewProjection;
}

XMFLOAT4X4 CameraNode::GetWorldViewProjectionTransposed(Scene* scene) const {
  return TransposeMatrix(GetWorldViewProjectionXM(scene));
}
