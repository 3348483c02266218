/*
 * Makes at most one contact per step once the cable is taut.
 */
#include "physics/particle_max_distance_link.h"

#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

unsigned ParticleMaxDistanceLink::VFillContacts(ParticleContactRecord* next, unsigned limit) {
  if (limit == 0) return 0;
  const float length = CurrentLength();
  // At exactly maxLength a contact with zero penetration is still made.
  if (length < maxLength) return 0;
  // Two particles at the same place give no direction to pull along.
  if (length <= 0.0f) return 0;

  next->particle[0] = particle[0];
  next->particle[1] = particle[1];
  XMStoreFloat3(&next->contactNormal, XMVector3Normalize(particle[1]->GetPositionXM() - particle[0]->GetPositionXM()));
  // Example: maxLength 2 and a length of 2.5 give a penetration of 0.5 along a normal toward the
  // second particle, which pulls the pair together.
  next->penetration = length - maxLength;
  next->restitution = restitution;
  return 1;
}
