#pragma once
// A rod between two particles: a contact pulls them together or pushes them
// apart, without a bounce, whenever their distance is not the rod's length.
#include "physics/particle_distance_link.h"

class ParticleFixedDistanceLink : public ParticleDistanceLink {
 public:
  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override;

  float length = 0.0f;
};
