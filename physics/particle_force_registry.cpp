/*
 * Keeps the force registrations in a vector, in the order they were added.
 */
#include "physics/particle_force_registry.h"

#include <algorithm>

#include "physics/particle_force_generator.h"

void ParticleForceRegistry::Add(Particle* particle, ParticleForceGenerator* fg) {
  // Duplicates are not checked, so a pair added twice is applied twice per step.
  m_registrations.push_back(ParticleForceRegistration{particle, fg});
}

void ParticleForceRegistry::Remove(Particle* particle, ParticleForceGenerator* fg) {
  std::erase(m_registrations, ParticleForceRegistration{particle, fg});
}

void ParticleForceRegistry::Clear() { m_registrations.clear(); }

void ParticleForceRegistry::ApplyAllForces(float dt) {
  for (const ParticleForceRegistration& registration : m_registrations) {
    // Forces are applied in registration order, and every pointer must still be live.
    registration.fg->VApplyForce(registration.particle, dt);
  }
}
