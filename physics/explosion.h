#pragma once
// Placeholder for an explosion that would push both rigid bodies and particles.
// Its force law is not decided yet: it adds nothing to a rigid body, and it
// leaves the particle operation to a subclass, so it cannot be created itself.
#include "physics/force_generator.h"
#include "physics/particle_force_generator.h"

class Explosion : public ForceGenerator, public ParticleForceGenerator {
 public:
  void VUpdateForce(RigidBody* body, float duration) override {}
};
