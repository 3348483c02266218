#pragma once
// The camera of one human view: a static scene node carrying the view frustum
// and the view and projection matrices. It may follow a target node, either
// behind it by the camera offset or, when the target's actor has an orientation
// relation, placed by the game-camera options along the actor's own axes.
#include <memory>

#include "nodes/frustum.h"
#include "nodes/scene_node.h"

class CameraNode : public SceneNode {
 public:
  // From-world is the inverse of to-world.
  CameraNode(const DirectX::XMFLOAT4X4& toWorld, const Frustum& frustum);
  CameraNode(const DirectX::XMFLOAT4X4* toWorld, const Frustum& frustum);

  // Takes the aspect from the options' Width and Height and rebuilds the planes and the projection.
  HRESULT VRestore(Scene* scene) override;
  bool VIsVisible(Scene* scene) override { return m_active; }
  HRESULT VRender(Scene* scene) override;

  // Follows the target, then makes view the from-world matrix and hands it to the renderer.
  HRESULT UpdateViewTransform(Scene* scene);

  // Writable: the debug window edits near, far and fov, then restores the view.
  Frustum& GetFrustum() { return m_frustum; }

  // An empty pointer stops the following.
  void SetTarget(std::shared_ptr<SceneNode> target) { m_target = std::move(target); }
  void ClearTarget() { m_target.reset(); }
  std::shared_ptr<SceneNode> GetTarget() const { return m_target; }
  // Where the camera sits relative to a target without an orientation relation; w should be 0.
  void SetCameraOffset(const DirectX::XMFLOAT4& offset) { m_cameraOffset = offset; }
  const DirectX::XMFLOAT4& GetCameraOffset() const { return m_cameraOffset; }

  const DirectX::XMFLOAT4X4& GetProjection() const { return m_projection; }
  DirectX::XMFLOAT4X4 GetProjectionTransposed() const;
  DirectX::XMMATRIX GetProjectionXM() const { return DirectX::XMLoadFloat4x4(&m_projection); }
  const DirectX::XMFLOAT4X4& GetView() const { return m_view; }
  DirectX::XMFLOAT4X4 GetViewTransposed() const;
  DirectX::XMMATRIX GetViewXM() const { return DirectX::XMLoadFloat4x4(&m_view); }
  DirectX::XMFLOAT3 GetViewTranslation() const { return {m_view._41, m_view._42, m_view._43}; }
  DirectX::XMVECTOR GetViewTranslationXM() const;

  // from-world x projection.
  DirectX::XMFLOAT4X4 GetViewProjection() const;
  DirectX::XMMATRIX GetViewProjectionXM() const;
  DirectX::XMFLOAT4X4 GetViewProjectionTransposed() const;
  // top of the scene's matrix stack x from-world x projection.
  DirectX::XMFLOAT4X4 GetWorldViewProjection(Scene* scene) const;
  DirectX::XMMATRIX GetWorldViewProjectionXM(Scene* scene) const;
  DirectX::XMFLOAT4X4 GetWorldViewProjectionTransposed(Scene* scene) const;
  DirectX::XMMATRIX GetWorldViewProjectionFor(DirectX::FXMMATRIX world) const;

  static DirectX::XMFLOAT4X4 TransposeMatrix(const DirectX::XMMATRIX& matrix);

 private:
  // False when the target's actor is gone or lacks an orientation relation or a
  // transform; the node is then left alone for the offset rule.
  bool FollowOrientedTarget(ActorId actorId);
  void FollowTargetByOffset();

  Frustum m_frustum;
  DirectX::XMFLOAT4X4 m_projection;
  DirectX::XMFLOAT4X4 m_view;
  bool m_active;
  bool m_debug;
  std::shared_ptr<SceneNode> m_target;
  DirectX::XMFLOAT4 m_cameraOffset;
};
