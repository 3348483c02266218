/*
 * Tests every particle the facade lists against a sphere of radius groundLevel around the centre.
 * It writes one contact for each particle whose surface dips inside, pushing it outward along the
 * line from the centre and using the generator's restitution.
 */
#include "physics/geo_ground_contacts.h"

#include "actors/i_engine_physics.h"
#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

GeoGroundContacts::GeoGroundContacts(const XMFLOAT3& centre, float groundLevel, float restitution,
                                     IEnginePhysics* physics)
    : m_groundLevel(groundLevel), m_restitution(restitution), m_centre(centre), m_physics(physics) {}

GeoGroundContacts::GeoGroundContacts(FXMVECTOR centre, float groundLevel, float restitution, IEnginePhysics* physics)
    : m_groundLevel(groundLevel), m_restitution(restitution), m_physics(physics) {
  XMStoreFloat3(&m_centre, centre);
}

unsigned GeoGroundContacts::VFillContacts(ParticleContactRecord* next, unsigned limit) {
  if (limit == 0 || m_physics == nullptr) return 0;

  const XMVECTOR centre = XMLoadFloat3(&m_centre);
  unsigned count = 0;
  for (Particle* p : *m_physics->VGetParticles()) {
    const XMVECTOR d = p->GetPositionXM() - centre;
    const float distance = XMVectorGetX(XMVector3Length(d));
    // A particle touches once its distance from the centre is below groundLevel plus its radius:
    // groundLevel 10 and radius 0.5 at distance 10.2 give penetration 0.3.
    const float reach = m_groundLevel + p->GetRadius();
    if (distance < reach) {
      ParticleContactRecord& record = next[count++];
      record.particle[0] = p;
      record.particle[1] = nullptr;
      XMStoreFloat3(&record.contactNormal, XMVector3Normalize(d));
      record.penetration = reach - distance;
      record.restitution = m_restitution;
    }
    // This is checked after every particle, so filling the last free record ends the scan and the
    // remaining particles get no contact in this call.
    if (count >= limit) return count;
  }
  return count;
}
