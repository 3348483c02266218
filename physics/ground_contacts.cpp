/*
 * Writes one contact with an upward normal for each listed particle whose lowest point is below
 * the ground plane. Particles are scanned in the order the facade gives them.
 */
#include "physics/ground_contacts.h"

#include "actors/i_engine_physics.h"
#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

GroundContacts::GroundContacts(float groundLevel, float restitution, IEnginePhysics* physics)
    : m_groundLevel(groundLevel), m_restitution(restitution), m_physics(physics) {}

unsigned GroundContacts::VFillContacts(ParticleContactRecord* next, unsigned limit) {
  // Without a free record there is nowhere to write, not even one contact.
  if (limit == 0 || m_physics == nullptr) return 0;

  unsigned count = 0;
  for (Particle* p : *m_physics->VGetParticles()) {
    const float y = p->GetPosition().y;
    // A particle touches when its centre is below groundLevel plus its radius: groundLevel 0 and
    // radius 1 at y 0.75 give penetration 0.25.
    const float top = m_groundLevel + p->GetRadius();
    if (y < top) {
      ParticleContactRecord& record = next[count++];
      record.particle[0] = p;
      record.particle[1] = nullptr;
      record.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
      record.penetration = top - y;
      record.restitution = m_restitution;
    }
    // Stops as soon as limit records are filled.
    if (count >= limit) return count;
  }
  return count;
}
