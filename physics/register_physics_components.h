#pragma once
// Files the physics component types with an actor factory, under their names.
// The game's logic calls it when it makes its factory.
class ActorFactory;

void RegisterPhysicsComponents(ActorFactory& factory);
