/*
 * Creates and prepares the physics when constructed, and extends the base factory with physics and
 * gameplay components; unlike RegisterGameComponents it adds no render components itself.
 */
#include "game/game_logic.h"

#include "components/register_gameplay_components.h"
#include "physics/register_physics_components.h"
#include "physics/x_physics.h"

GameLogic::GameLogic() {
  m_physics = std::make_unique<XPhysics>();
  m_physics->VPrepare();
}

std::unique_ptr<ActorFactory> GameLogic::VMakeActorFactory() {
  std::unique_ptr<ActorFactory> factory = BaseEngineLogic::VMakeActorFactory();
  RegisterPhysicsComponents(*factory);
  RegisterGameplayComponents(*factory);
  return factory;
}
