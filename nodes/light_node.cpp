/*
 * Builds light nodes as invisible-pass scene nodes that keep their own copy of the light record;
 * the two constructors differ only in how the from-world matrix is reached.
 */
#include "nodes/light_node.h"

using namespace DirectX;

// A null from-world becomes the identity here, and calculateFromWorld passes through to the base.
LightNode::LightNode(ActorComponent* renderComponent, const LightProperties& properties, const XMFLOAT4X4& toWorld,
                     const XMFLOAT4X4* fromWorld, bool calculateFromWorld)
    : SceneNode(renderComponent, RenderPass_Invisible, XMLoadFloat4x4(&toWorld),
                fromWorld ? XMLoadFloat4x4(fromWorld) : XMMatrixIdentity(), calculateFromWorld),
      m_lightProperties(properties) {}

LightNode::LightNode(ActorComponent* renderComponent, const LightProperties& properties, const XMFLOAT4X4* toWorld)
    : SceneNode(renderComponent, RenderPass_Invisible, toWorld, nullptr), m_lightProperties(properties) {}

LightNode::~LightNode() = default;
