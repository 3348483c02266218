#pragma once
// Something that adds a force to one particle once per step. Generators are
// owned through shared pointers by whoever makes them; registries only point
// to them.
class Particle;

class ParticleForceGenerator {
 public:
  virtual void VApplyForce(Particle* particle, float dt) = 0;

 protected:
  // Owners keep the concrete type (or a shared pointer that remembers it); a
  // generator is never deleted through this interface.
  ~ParticleForceGenerator() = default;
};
