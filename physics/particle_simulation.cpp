/*
 * Steps one particle world through forces, integration, contact collection and solving, in that
 * order.
 */
#include "physics/particle_simulation.h"

#include "physics/particle.h"
#include "physics/particle_contact_generator.h"

ParticleSimulation::ParticleSimulation(unsigned maxContacts, unsigned iterations)
    : m_calculateIterations(iterations == 0),
      m_solver(iterations),
      m_contacts(maxContacts),
      m_maxContacts(maxContacts) {}

void ParticleSimulation::ClearAllForces() {
  for (Particle* particle : m_particles) particle->ClearForces();
}

void ParticleSimulation::Integrate(float dt) {
  for (Particle* particle : m_particles) particle->Integrate(dt);
}

unsigned ParticleSimulation::CollectContacts() {
  unsigned limit = m_maxContacts;
  ParticleContactRecord* next = m_contacts.data();
  for (ParticleContactGenerator* generator : m_contactGenerators) {
    // An earlier generator may use up every record; the later ones then wait
    // for the next step.
    if (limit == 0) break;
    unsigned used = generator->VFillContacts(next, limit);
    // A generator that claims more records than it was given is held to the limit.
    if (used > limit) used = limit;
    limit -= used;
    next += used;
  }
  // The number of records filled this step, counted from the front of m_contacts.
  return m_maxContacts - limit;
}

void ParticleSimulation::Simulate(float dt) {
  m_registry.ApplyAllForces(dt);
  Integrate(dt);
  const unsigned used = CollectContacts();
  if (used == 0) return;
  // Example: 5 contacts give 10 iterations.
  if (m_calculateIterations) m_solver.SetIterations(2 * used);
  m_solver.SolveContacts(m_contacts.data(), used, dt);
}
