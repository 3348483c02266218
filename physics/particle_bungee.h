#pragma once
// A spring that only pulls: nothing while the two particles are within the
// rest length, a pull toward the other particle beyond it.
#include "physics/particle_force_generator.h"

class ParticleBungee : public ParticleForceGenerator {
 public:
  ParticleBungee(Particle* other, float springConstant, float restLength);

  void VApplyForce(Particle* particle, float dt) override;

 private:
  Particle* m_other;
  float m_springConstant;
  float m_restLength;
};
