/*
 * Turns a rod of fixed length from an anchor into at most one contact per call. A contact is
 * written only when the particle's distance from the anchor differs from the length by more than
 * FLT_EPSILON.
 */
#include "physics/anchored_fixed_distance_link.h"

#include <cfloat>
#include <cmath>

#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

unsigned AnchoredFixedDistanceLink::VFillContacts(ParticleContactRecord* next, unsigned limit) {
  if (limit == 0) return 0;
  const float current = CurrentLength();
  if (std::fabs(current - length) <= FLT_EPSILON) return 0;
  // A particle sitting on its anchor gives no direction to push along.
  if (current <= 0.0f) return 0;

  // The normal points from the particle to the anchor. A stretched rod pulls along it and a
  // compressed rod pushes the opposite way, with the gap as penetration in both cases: length 2 at
  // distance 2.5 gives 0.5 toward the anchor.
  const XMVECTOR normal = XMVector3Normalize(XMLoadFloat3(&anchor) - particle->GetPositionXM());
  next->particle[0] = particle;
  next->particle[1] = nullptr;
  next->restitution = 0.0f;
  if (current > length) {
    XMStoreFloat3(&next->contactNormal, normal);
    next->penetration = current - length;
  } else {
    XMStoreFloat3(&next->contactNormal, -normal);
    next->penetration = length - current;
  }
  return 1;
}
