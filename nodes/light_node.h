#pragma once
// A light in the scene graph: an invisible node (never drawn) whose to-world
// matrix places and turns the light its record describes.
#include "nodes/light_properties.h"
#include "nodes/scene_node.h"

class LightNode : public SceneNode {
 public:
  // A null from-world with calculateFromWorld false stands for the identity.
  LightNode(ActorComponent* renderComponent, const LightProperties& properties, const DirectX::XMFLOAT4X4& toWorld,
            const DirectX::XMFLOAT4X4* fromWorld, bool calculateFromWorld);
  // From-world is the inverse of to-world; a null to-world is the identity.
  LightNode(ActorComponent* renderComponent, const LightProperties& properties, const DirectX::XMFLOAT4X4* toWorld);
  ~LightNode() override;

  LightProperties& GetLightProperties() { return m_lightProperties; }
  const LightProperties& GetLightProperties() const { return m_lightProperties; }

 protected:
  LightProperties m_lightProperties;
};
