#pragma once
// A rod from a fixed point: a contact keeps the particle at the rod's length
// from the anchor, without a bounce.
#include "physics/anchored_particle_link.h"

class AnchoredFixedDistanceLink : public AnchoredParticleLink {
 public:
  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override;

  float length = 0.0f;
};
