#pragma once
// One element of a scene graph. Every operation that takes a Scene is called
// while that scene walks, updates or restores its graph.
#include <memory>

#include "events/id_types.h"
#include "platform/com/hresult.h"
#include "platform/math/directx_math.h"

class NodeProperties;
class Scene;
class SceneNode;
// The record a ray pick passes down the tree; no node type reads it.
class RayCast;

class ISceneNode {
 public:
  virtual const NodeProperties* VGetNodeProperties() const = 0;
  virtual void VSetNodeTransform(DirectX::FXMMATRIX toWorld, DirectX::CXMMATRIX fromWorld, bool calculateFromWorld) = 0;
  // A null from-world is computed as the inverse of to-world.
  virtual void VSetNodeTransform(const DirectX::XMFLOAT4X4* toWorld, const DirectX::XMFLOAT4X4* fromWorld) = 0;

  virtual HRESULT VUpdate(Scene* scene, float elapsedSeconds) = 0;
  virtual HRESULT VRestore(Scene* scene) = 0;

  // Pushes exactly one matrix whatever it returns; VPostRender pops exactly one.
  virtual HRESULT VPreRender(Scene* scene) = 0;
  virtual bool VIsVisible(Scene* scene) = 0;
  virtual HRESULT VRender(Scene* scene) = 0;
  virtual HRESULT VRenderSubtree(Scene* scene) = 0;
  virtual HRESULT VPostRender(Scene* scene) = 0;

  virtual HRESULT VShadowPreRender(Scene* scene) = 0;
  virtual HRESULT VShadowRender(Scene* scene) = 0;
  virtual HRESULT VShadowRenderSubtree(Scene* scene) = 0;
  virtual HRESULT VShadowPostRender(Scene* scene) = 0;

  virtual bool VAttachChild(std::shared_ptr<ISceneNode> child) = 0;
  virtual bool VDetachChild(ActorId actorId, ComponentTypeId componentId) = 0;
  virtual HRESULT VLoseDevice(Scene* scene) = 0;
  virtual HRESULT VRayPick(Scene* scene, RayCast* ray) = 0;
  virtual SceneNode* VGetParent() = 0;

  virtual ~ISceneNode() = default;
};
