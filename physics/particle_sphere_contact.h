#pragma once
// Particles touching each other as spheres: every unordered pair of the
// facade's particles is tested once per call, and an overlap is resolved with
// a restitution of 0.2.
#include <vector>

#include "physics/particle_contact_generator.h"

class Particle;

class ParticleSphereContact : public ParticleContactGenerator {
 public:
  void SetParticles(std::vector<Particle*>* particles) { m_particles = particles; }

  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override;

 private:
  std::vector<Particle*>* m_particles = nullptr;
};
