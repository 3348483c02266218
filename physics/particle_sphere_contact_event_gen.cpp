/*
 * Tests each unordered pair (j, k), j before k, once per call by comparing the centres' distance
 * with the sum of the radii, and hands each overlapping pair's pooled event to the current event
 * manager.
 */
#include "physics/particle_sphere_contact_event_gen.h"

#include <memory>

#include "actors/i_engine_physics.h"
#include "events/i_event_manager.h"
#include "physics/particle.h"

using namespace DirectX;

ParticleSphereContactEventGen::ParticleSphereContactEventGen(IEnginePhysics* physics) : m_physics(physics) {}

unsigned ParticleSphereContactEventGen::VFillContacts(ParticleContactRecord* next, unsigned limit) {
  if (limit == 0 || m_particles == nullptr || m_physics == nullptr) return 0;
  IEventManager* events = CurrentEventManager();
  if (events == nullptr) return 0;
  const std::vector<Particle*>& particles = *m_particles;
  const std::size_t n = particles.size();
  if (n < 2) return 0;

  unsigned queued = 0;
  for (std::size_t j = 0; j + 1 < n; ++j) {
    Particle* first = particles[j];
    const XMVECTOR firstPosition = first->GetPositionXM();
    for (std::size_t k = j + 1; k < n; ++k) {
      Particle* second = particles[k];
      const float distance = XMVectorGetX(XMVector3Length(firstPosition - second->GetPositionXM()));
      // Strictly less: spheres that only just meet queue nothing, so radii 1 and 2 at distance 3
      // are skipped.
      if (distance < first->GetRadius() + second->GetRadius()) {
        events->VEnqueue(
            m_events.Make(m_physics->VGetParticleActorId(first), m_physics->VGetParticleActorId(second)));
        ++queued;
      }
      // Checked after every pair, overlapping or not, so the scan stops once limit events are
      // queued and the later pairs go untested this call.
      if (queued >= limit) return 0;
    }
  }
  return 0;
}
