/*
 * Registers each render component type, together with MeshComponent, with the actor factory it is
 * given.
 */
#include "components/render/register_render_components.h"

#include "actors/actor_factory.h"
#include "components/render/light_render_component.h"
#include "components/render/mesh_component.h"
#include "components/render/mesh_render_component.h"
#include "components/render/mesh_render_light_component.h"
#include "components/render/sky_render_component.h"
#include "components/render/smoke_component.h"
#include "components/render/stats_render_component.h"

// The factory is taken by reference, so the registrations land in the caller's own factory.
void RegisterRenderComponents(ActorFactory& factory) {
  factory.RegisterComponent<MeshComponent>();
  factory.RegisterComponent<MeshRenderComponent>();
  factory.RegisterComponent<LightRenderComponent>();
  factory.RegisterComponent<MeshRenderLightComponent>();
  factory.RegisterComponent<StatsRenderComponent>();
  factory.RegisterComponent<SkyRenderComponent>();
  factory.RegisterComponent<SmokeComponent>();
}
