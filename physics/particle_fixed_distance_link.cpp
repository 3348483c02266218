/*
 * Makes at most one bounce-free contact per step that brings the rod back to its length.
 */
#include "physics/particle_fixed_distance_link.h"

#include <cfloat>
#include <cmath>

#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

unsigned ParticleFixedDistanceLink::VFillContacts(ParticleContactRecord* next, unsigned limit) {
  if (limit == 0) return 0;
  const float current = CurrentLength();
  // Distances within FLT_EPSILON of the rod length make no contact.
  if (std::fabs(current - length) <= FLT_EPSILON) return 0;
  // Two particles at the same place give no direction to push along.
  if (current <= 0.0f) return 0;

  const XMVECTOR normal = XMVector3Normalize(particle[1]->GetPositionXM() - particle[0]->GetPositionXM());
  next->particle[0] = particle[0];
  next->particle[1] = particle[1];
  next->restitution = 0.0f;
  // Example: with a rod of 1 and a distance of 1.2, the normal points toward the second particle
  // and the penetration is 0.2, so resolving it pulls the pair together. At 0.8 the normal is
  // reversed, which pushes them apart.
  if (current > length) {
    XMStoreFloat3(&next->contactNormal, normal);
    next->penetration = current - length;
  } else {
    XMStoreFloat3(&next->contactNormal, -normal);
    next->penetration = length - current;
  }
  return 1;
}
