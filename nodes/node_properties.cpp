/*
 * Builds a node's default properties and derives the alpha type whenever the alpha is set.
 * SceneNode fills in everything else.
 */
#include "nodes/node_properties.h"

#include "actors/actor_component.h"

using namespace DirectX;

namespace {

// Nodes are made from static initialisers too, so the id is computed on first use.
ComponentTypeId MeshRenderComponentId() {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName("MeshRenderComponent");
  return id;
}

XMFLOAT4X4 IdentityFloat4x4() {
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  return identity;
}

}  // namespace

// A node made without a render component keeps the mesh render component id set here, along with
// identity transforms, unit scale, zero radius and visibility.
NodeProperties::NodeProperties()
    : m_actorId(0),
      m_componentId(MeshRenderComponentId()),
      m_toWorld(IdentityFloat4x4()),
      m_fromWorld(IdentityFloat4x4()),
      m_scale(1.0f, 1.0f, 1.0f),
      m_radius(0.0f),
      m_visible(true),
      m_renderPass(RenderPass_Static),
      m_alphaType(0) {}

float NodeProperties::GetMaxScale() const {
  float largest = m_scale.x;
  if (m_scale.y >= largest) largest = m_scale.y;
  if (m_scale.z >= largest) largest = m_scale.z;
  return largest;
}

void NodeProperties::SetAlpha(float alpha) {
  // Example: alpha 0.5 gives type 2 and alpha 1 gives type 0. The type is set before the material
  // takes the value.
  m_alphaType = (alpha == 1.0f) ? 0 : 2;
  m_material.SetAlpha(alpha);
}
