/*
 * Registers physics, render and gameplay component types with one factory, in that order, each
 * through its own function.
 */
#include "game/game_components.h"

#include "components/gameplay/register_gameplay_components.h"
#include "components/render/register_render_components.h"
#include "physics/register_physics_components.h"

void RegisterGameComponents(ActorFactory& factory) {
  RegisterPhysicsComponents(factory);
  RegisterRenderComponents(factory);
  RegisterGameplayComponents(factory);
}
