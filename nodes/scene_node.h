#pragma once
// The base of every scene-graph node. It draws nothing itself; it keeps the
// node's properties and children, pulls its actor's transform before each draw,
// culls against the camera and walks its children, deferring the transparent ones.
#include <memory>
#include <string>
#include <vector>

#include "nodes/i_scene_node.h"
#include "nodes/node_properties.h"

class Actor;
class ActorComponent;

class SceneNode : public ISceneNode {
 public:
  using SceneNodeList = std::vector<std::shared_ptr<ISceneNode>>;

  // The render component is the one that built the node (a BaseRenderComponent,
  // seen here as the actor component it is), or null. A null to-world is the
  // identity; a null from-world is the inverse of to-world.
  SceneNode(ActorComponent* renderComponent, RenderPass renderPass, const DirectX::XMFLOAT4X4* toWorld,
            const DirectX::XMFLOAT4X4* fromWorld = nullptr);
  SceneNode(ActorComponent* renderComponent, RenderPass renderPass, DirectX::FXMMATRIX toWorld,
            DirectX::CXMMATRIX fromWorld, bool calculateFromWorld);
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  const NodeProperties* VGetNodeProperties() const override { return &m_props; }
  void VSetNodeTransform(DirectX::FXMMATRIX toWorld, DirectX::CXMMATRIX fromWorld, bool calculateFromWorld) override;
  void VSetNodeTransform(const DirectX::XMFLOAT4X4* toWorld, const DirectX::XMFLOAT4X4* fromWorld) override;

  HRESULT VUpdate(Scene* scene, float elapsedSeconds) override;
  HRESULT VRestore(Scene* scene) override;

  HRESULT VPreRender(Scene* scene) override;
  bool VIsVisible(Scene* scene) override;
  HRESULT VRender(Scene* scene) override { return S_OK; }
  HRESULT VRenderSubtree(Scene* scene) override;
  HRESULT VPostRender(Scene* scene) override;

  HRESULT VShadowPreRender(Scene* scene) override;
  HRESULT VShadowRender(Scene* scene) override { return S_OK; }
  HRESULT VShadowRenderSubtree(Scene* scene) override;
  HRESULT VShadowPostRender(Scene* scene) override;

  bool VAttachChild(std::shared_ptr<ISceneNode> child) override;
  bool VDetachChild(ActorId actorId, ComponentTypeId componentId) override;
  HRESULT VLoseDevice(Scene* scene) override;
  HRESULT VRayPick(Scene* scene, RayCast* ray) override;
  SceneNode* VGetParent() override { return m_parent; }

  ~SceneNode() override;

  // The first non-zero actor id on the way up from this node; 0 when there is none.
  virtual ActorId VFindActorId();

  // The to-world translation.
  DirectX::XMFLOAT3 GetPosition() const { return m_props.GetPosition(); }
  DirectX::XMFLOAT4 GetPositionFloat4() const { return m_props.GetPositionFloat4(); }
  DirectX::XMVECTOR GetPositionVector() const { return m_props.GetPositionVector(); }
  // The translations of this node and its ancestors added up; their rotations
  // and scales are not applied. The vector form has w = 0.
  DirectX::XMFLOAT3 GetWorldPosition() const;
  DirectX::XMVECTOR GetWorldPositionVector() const;
  // The forward axis (0, 0, 1) turned by to-world, translation left out.
  DirectX::XMFLOAT3 GetDirection() const;
  DirectX::XMVECTOR GetDirectionVector() const;
  // The up axis (0, 1, 0) turned the same way.
  DirectX::XMFLOAT3 GetUp() const;
  DirectX::XMVECTOR GetUpVector() const;

  void SetVisible(bool visible) { m_props.m_visible = visible; }
  void SetRadius(float radius) { m_props.m_radius = radius; }
  // On this node and every descendant, depth first.
  void SetAlpha(float alpha);
  // A fixed node keeps its stored to-world matrix instead of following its actor.
  void SetFixedTransform(bool fixed) { m_fixedTransform = fixed; }

  float GetAlpha() const { return m_props.GetAlpha(); }
  const std::string& GetName() const { return m_props.GetName(); }
  float GetRadius() const { return m_props.GetRadius(); }
  const DirectX::XMFLOAT3& GetScale() const { return m_props.GetScale(); }
  DirectX::XMVECTOR GetScaleVector() const { return m_props.GetScaleVector(); }
  void SetMaterial(const NodeMaterial& material) { m_props.m_material = material; }
  void SetName(std::string name) { m_props.m_name = std::move(name); }
  // To-world fourth row := (x, y, z, 1).
  void SetPosition(const DirectX::XMFLOAT3& position);
  void SetScale(const DirectX::XMFLOAT3& scale) { m_props.m_scale = scale; }
  void SetScale(DirectX::FXMVECTOR scale) { DirectX::XMStoreFloat3(&m_props.m_scale, scale); }

  const SceneNodeList& GetChildren() const { return m_children; }
  ActorComponent* GetRenderComponent() const { return m_renderComponent; }
  bool IsFixedTransform() const { return m_fixedTransform; }

 protected:
  // The live actor with this id from the engine's game logic; empty for id 0, a
  // gone actor, or while there is no engine or logic.
  static std::shared_ptr<Actor> FindActor(ActorId actorId);

  SceneNodeList m_children;
  SceneNode* m_parent;
  NodeProperties m_props;
  ActorComponent* m_renderComponent;
  bool m_fixedTransform;

 private:
  void InitProperties(ActorComponent* renderComponent, RenderPass renderPass);
  // Copies the actor's transform into to-world unless the node is fixed, then pushes to-world.
  void PushActorTransform(Scene* scene);
  void DeferTransparentChild(Scene* scene, const std::shared_ptr<ISceneNode>& child);
  // The reach of this node seen from its parent: its distance from the parent's origin plus its radius.
  float ReachInParent() const;
};
