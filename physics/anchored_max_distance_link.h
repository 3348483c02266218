#pragma once
// A cable from a fixed point: a contact pulls the particle back once it is
// maxLength or more from the anchor, with a bounce of the given restitution.
#include "physics/anchored_particle_link.h"

class AnchoredMaxDistanceLink : public AnchoredParticleLink {
 public:
  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override;

  float maxLength = 0.0f;
  float restitution = 0.0f;
};
