/*
 * Tests every unordered pair in the shared particle list and makes a contact for each pair of
 * overlapping spheres.
 */
#include "physics/particle_sphere_contact.h"

#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

namespace {
constexpr float kSphereRestitution = 0.2f;
}  // namespace

unsigned ParticleSphereContact::VFillContacts(ParticleContactRecord* next, unsigned limit) {
  // No list, or fewer than two particles, means no contacts.
  if (limit == 0 || m_particles == nullptr) return 0;
  const std::vector<Particle*>& particles = *m_particles;
  const std::size_t n = particles.size();
  if (n < 2) return 0;

  unsigned count = 0;
  for (std::size_t j = 0; j + 1 < n; ++j) {
    Particle* first = particles[j];
    const XMVECTOR firstPosition = first->GetPositionXM();
    for (std::size_t k = j + 1; k < n; ++k) {
      Particle* second = particles[k];
      // d runs from the second particle to the first, which is the direction the record's normal
      // expects.
      const XMVECTOR d = firstPosition - second->GetPositionXM();
      const float distance = XMVectorGetX(XMVector3Length(d));
      const float reach = first->GetRadius() + second->GetRadius();
      if (distance < reach) {
        // Example: radii 1 and 0.5 at a distance of 1.2 give a penetration of 0.3.
        ParticleContactRecord& record = next[count++];
        record.particle[0] = first;
        record.particle[1] = second;
        XMStoreFloat3(&record.contactNormal, XMVector3Normalize(d));
        record.penetration = reach - distance;
        record.restitution = kSphereRestitution;
      }
      // The limit is checked after every pair, so at most limit records are written and the pairs
      // after that point go untested this step.
      if (count >= limit) return count;
    }
  }
  return count;
}
