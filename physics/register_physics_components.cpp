#include "physics/register_physics_components.h"

#include "actors/actor_factory.h"
#include "physics/particle_component.h"
#include "physics/particle_contact_generator_component.h"
#include "physics/particle_force_generator_component.h"
#include "physics/physics_component.h"

// Registers the four physics component types with the given factory, one RegisterComponent call
// each.
void RegisterPhysicsComponents(ActorFactory& factory) {
  // A physics component type that is not listed here is not registered by this function.
  factory.RegisterComponent<PhysicsComponent>();
  factory.RegisterComponent<ParticleComponent>();
  factory.RegisterComponent<ParticleContactGeneratorComponent>();
  factory.RegisterComponent<ParticleForceGeneratorComponent>();
}
