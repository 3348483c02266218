#pragma once
// Two particles held by a link: the base of the rod and the cable. Owners set
// the members directly.
#include "physics/particle_contact_generator.h"

class Particle;

class ParticleDistanceLink : public ParticleContactGenerator {
 public:
  float CurrentLength() const;

  Particle* particle[2] = {nullptr, nullptr};

 protected:
  ~ParticleDistanceLink() = default;
};
