#pragma once
// A spring between this particle and another one. The force's size uses the
// absolute stretch, so it pulls toward the other particle whether the spring
// is stretched or compressed.
#include "physics/particle_force_generator.h"

class ParticleSpring : public ParticleForceGenerator {
 public:
  ParticleSpring(Particle* other, float springConstant, float restLength);

  void VApplyForce(Particle* particle, float dt) override;

 private:
  Particle* m_other;
  float m_springConstant;
  float m_restLength;
};
