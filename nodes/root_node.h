#pragma once
// The top of a scene graph. Every node the scene takes goes into one of four
// groups by its render pass; the groups are drawn static, actor, then sky inside
// the renderer's sky state, and the invisible group is never drawn.
#include "nodes/scene_node.h"

class RootNode : public SceneNode {
 public:
  RootNode();

  bool VIsVisible(Scene* scene) override { return true; }
  HRESULT VRenderSubtree(Scene* scene) override;
  // Into the group of the child's render pass; false for a pass outside 0 to 3.
  bool VAttachChild(std::shared_ptr<ISceneNode> child) override;
  // Asks all four groups; true when any of them let a node go.
  bool VDetachChild(ActorId actorId, ComponentTypeId componentId) override;

  // The group of a render pass (0 to 3), null for any other value.
  SceneNode* GetGroup(int renderPass) const;
};
