#pragma once
// Reports touching pairs of the facade's particles to the game instead of
// resolving them: each overlapping pair queues a sphere-contact event with the
// two actor ids, delivered with the next update's queued events. It writes no
// contact record, so it always answers 0. The events come from a pool: a pair
// that stays overlapped is reported every step without a heap allocation.
#include <vector>

#include "events/event_pool.h"
#include "events/evt_data_sphere_particle_contact.h"
#include "physics/particle_contact_generator.h"

class IEnginePhysics;
class Particle;

class ParticleSphereContactEventGen : public ParticleContactGenerator {
 public:
  // The facade tells which actor each particle belongs to.
  explicit ParticleSphereContactEventGen(IEnginePhysics* physics);

  void SetParticles(std::vector<Particle*>* particles) { m_particles = particles; }

  // At most limit events per call; a pair that stays overlapped is reported
  // again in every step.
  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override;

 private:
  std::vector<Particle*>* m_particles = nullptr;
  IEnginePhysics* m_physics;
  EventPool<EvtData_Sphere_Particle_Contact> m_events;
};
