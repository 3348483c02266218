#pragma once
// One particle world: particles, force registrations, contact generators and
// a contact solver, stepped together. The world owns none of the particles or
// generators it lists; their owners add and remove them through the lists.
#include <vector>

#include "physics/particle_contact_record.h"
#include "physics/particle_contact_solver.h"
#include "physics/particle_force_registry.h"

class Particle;
class ParticleContactGenerator;

class ParticleSimulation {
 public:
  // With 0 iterations the solver may make twice as many passes as there are
  // contacts in each step.
  ParticleSimulation(unsigned maxContacts, unsigned iterations);

  std::vector<Particle*>& GetParticles() { return m_particles; }
  const std::vector<Particle*>& GetParticles() const { return m_particles; }
  std::vector<ParticleContactGenerator*>& GetContactGenerators() { return m_contactGenerators; }
  const std::vector<ParticleContactGenerator*>& GetContactGenerators() const { return m_contactGenerators; }
  ParticleForceRegistry& GetForceRegistry() { return m_registry; }
  const ParticleForceRegistry& GetForceRegistry() const { return m_registry; }
  const ParticleContactSolver& GetSolver() const { return m_solver; }

  void ClearAllForces();
  void Integrate(float dt);
  unsigned CollectContacts();
  // Forces are not cleared here: callers clear them before adding their own.
  void Simulate(float dt);

 private:
  std::vector<Particle*> m_particles;
  bool m_calculateIterations;
  ParticleForceRegistry m_registry;
  ParticleContactSolver m_solver;
  std::vector<ParticleContactGenerator*> m_contactGenerators;
  // Allocated once; every step reuses the records.
  std::vector<ParticleContactRecord> m_contacts;
  unsigned m_maxContacts;
};
