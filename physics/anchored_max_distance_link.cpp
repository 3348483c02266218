/*
 * Turns a cable from an anchor into at most one contact per call, and only once the particle is
 * maxLength or more away.
 */
#include "physics/anchored_max_distance_link.h"

#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

unsigned AnchoredMaxDistanceLink::VFillContacts(ParticleContactRecord* next, unsigned limit) {
  if (limit == 0) return 0;
  const float length = CurrentLength();
  if (length < maxLength) return 0;
  // A particle sitting on its anchor gives no direction to pull along.
  if (length <= 0.0f) return 0;

  next->particle[0] = particle;
  next->particle[1] = nullptr;
  XMStoreFloat3(&next->contactNormal, XMVector3Normalize(XMLoadFloat3(&anchor) - particle->GetPositionXM()));
  // Penetration is the overshoot: maxLength 3 at distance 3.4 gives 0.4. At exactly maxLength the
  // penetration is 0, but the contact is still written.
  next->penetration = length - maxLength;
  next->restitution = restitution;
  return 1;
}
