#include "components/render/d3d_light_node11.h"

#include "actors/actor.h"
#include "actors/transform_component.h"
#include "components/render/light_render_component.h"
#include "engine/lock_weak.h"

using namespace DirectX;

namespace {

// Computed once: every light node looks both components up by them at every update.
ComponentTypeId LightRenderComponentId() {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(LightRenderComponent::g_Name);
  return id;
}

ComponentTypeId TransformComponentId() {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(TransformComponent::g_Name);
  return id;
}

}  // namespace

D3DLightNode11::D3DLightNode11(ActorComponent* renderComponent, const LightProperties& properties,
                               const XMFLOAT4X4& toWorld, const XMFLOAT4X4* fromWorld, bool calculateFromWorld)
    : LightNode(renderComponent, properties, toWorld, fromWorld, calculateFromWorld) {}

D3DLightNode11::D3DLightNode11(ActorComponent* renderComponent, const LightProperties& properties,
                               const XMFLOAT4X4* toWorld)
    : LightNode(renderComponent, properties, toWorld) {}

D3DLightNode11::~D3DLightNode11() = default;

HRESULT D3DLightNode11::VUpdate(Scene* scene, float elapsedSeconds) {
  // The actor is found by id rather than through the component pointer, which
  // would dangle if the node outlived its actor in some scene.
  const std::shared_ptr<Actor> actor = FindActor(m_props.GetActorId());
  if (!actor) return S_OK;
  if (const auto light = LockWeak(actor->GetComponentById<LightRenderComponent>(LightRenderComponentId()))) {
    m_lightProperties = *light->GetLightProperties();
  }
  if (const auto transform = LockWeak(actor->GetComponentById<TransformComponent>(TransformComponentId()))) {
    VSetNodeTransform(transform->GetTransform(), nullptr);
  }
  return S_OK;
}
