#pragma once
// A cable between two particles: a contact pulls them together once they are
// maxLength or more apart, with a bounce of the given restitution.
#include "physics/particle_distance_link.h"

class ParticleMaxDistanceLink : public ParticleDistanceLink {
 public:
  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override;

  float maxLength = 0.0f;
  float restitution = 0.0f;
};
