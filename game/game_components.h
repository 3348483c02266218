#pragma once
// The one place where the game files every component type a level may name with
// its actor factory: the physics components, the render components and the
// gameplay components.
class ActorFactory;

void RegisterGameComponents(ActorFactory& factory);
