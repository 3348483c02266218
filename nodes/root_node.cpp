/*
 * Creates the four group nodes at construction, routes each attach to a group by render pass, and
 * draws the groups in a fixed order. Each group sits in the root's child list at the index equal
 * to its render pass, which is what lets GetGroup index by pass.
 */
#include "nodes/root_node.h"

#include "engine/i_renderer.h"
#include "nodes/scene.h"

namespace {

// This order must match the enum values 0 to 3, because a group's index is its pass.
constexpr RenderPass kGroupPasses[] = {RenderPass_Static, RenderPass_Actor, RenderPass_Sky, RenderPass_Invisible};

}  // namespace

RootNode::RootNode() : SceneNode(nullptr, RenderPass_Static, nullptr) {
  // The groups go straight into the list: their parent stays null and the root's radius 0.
  m_children.reserve(std::size(kGroupPasses));
  for (const RenderPass pass : kGroupPasses) m_children.push_back(std::make_shared<SceneNode>(nullptr, pass, nullptr));
}

SceneNode* RootNode::GetGroup(int renderPass) const {
  // Example: pass 3 gives the invisible group, and pass 4 or -1 gives null.
  if (renderPass < 0 || renderPass >= static_cast<int>(m_children.size())) return nullptr;
  return static_cast<SceneNode*>(m_children[static_cast<std::size_t>(renderPass)].get());
}

bool RootNode::VAttachChild(std::shared_ptr<ISceneNode> child) {
  if (!child) return false;
  SceneNode* group = GetGroup(child->VGetNodeProperties()->GetRenderPass());
  if (!group) return false;
  return group->VAttachChild(std::move(child));
}

bool RootNode::VDetachChild(ActorId actorId, ComponentTypeId componentId) {
  bool anyRemoved = false;
  for (const auto& group : m_children) {
    if (group->VDetachChild(actorId, componentId)) anyRemoved = true;
  }
  return anyRemoved;
}

HRESULT RootNode::VRenderSubtree(Scene* scene) {
  // The groups are walked directly, so their own pre-render, visibility test and post-render never
  // run.
  GetGroup(RenderPass_Static)->VRenderSubtree(scene);
  GetGroup(RenderPass_Actor)->VRenderSubtree(scene);
  {
    IRenderer* renderer = scene->GetRenderer();
    // Held exactly while the sky group is drawn.
    const std::shared_ptr<RenderPassState> skyPass = renderer ? renderer->VBeginSkyPass() : nullptr;
    GetGroup(RenderPass_Sky)->VRenderSubtree(scene);
  }
  // The invisible group is never drawn.
  return S_OK;
}
