#pragma once
// Drag against the velocity, growing linearly (k1) and quadratically (k2)
// with the speed.
#include "physics/particle_force_generator.h"

class ParticleDrag : public ParticleForceGenerator {
 public:
  ParticleDrag(float k1, float k2);

  void VApplyForce(Particle* particle, float dt) override;

 private:
  float m_k1;
  float m_k2;
};
