#pragma once
// Lift of a liquid along y: full lift when the particle is maxDepth or more
// below the surface, none when it is maxDepth or more above it.
#include "physics/particle_force_generator.h"

class ParticleBuoyancy : public ParticleForceGenerator {
 public:
  ParticleBuoyancy(float maxDepth, float volume, float waterHeight, float liquidDensity);

  void VApplyForce(Particle* particle, float dt) override;

 private:
  float m_maxDepth;
  float m_volume;
  float m_waterHeight;
  float m_liquidDensity;
};
