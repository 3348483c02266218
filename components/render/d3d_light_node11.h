#pragma once
// The scene node of a LightRenderComponent: a light node (never drawn) that,
// at every scene update, copies its actor's transform and the component's
// current light record, so an edited light shows at the next frame.
#include "nodes/light_node.h"

class D3DLightNode11 : public LightNode {
 public:
  D3DLightNode11(ActorComponent* renderComponent, const LightProperties& properties,
                 const DirectX::XMFLOAT4X4& toWorld, const DirectX::XMFLOAT4X4* fromWorld, bool calculateFromWorld);
  D3DLightNode11(ActorComponent* renderComponent, const LightProperties& properties,
                 const DirectX::XMFLOAT4X4* toWorld);
  ~D3DLightNode11() override;

  // Follows the actor while it lives; the node's children are not updated.
  HRESULT VUpdate(Scene* scene, float elapsedSeconds) override;
  HRESULT VRestore(Scene* scene) override { return S_OK; }
};
