/*
 * Files the seven render component types with the given actor factory, one RegisterComponent call
 * each, so actor content can name them.
 */
#include "components/register_render_components.h"

#include "actors/actor_factory.h"
#include "components/light_render_component.h"
#include "components/mesh_component.h"
#include "components/mesh_render_component.h"
#include "components/mesh_render_light_component.h"
#include "components/sky_render_component.h"
#include "components/smoke_component.h"
#include "components/stats_render_component.h"

// Keeps nothing of the factory; one call per type.
void RegisterRenderComponents(ActorFactory& factory) {
  factory.RegisterComponent<MeshComponent>();
  factory.RegisterComponent<MeshRenderComponent>();
  factory.RegisterComponent<LightRenderComponent>();
  factory.RegisterComponent<MeshRenderLightComponent>();
  factory.RegisterComponent<StatsRenderComponent>();
  factory.RegisterComponent<SkyRenderComponent>();
  factory.RegisterComponent<SmokeComponent>();
}
