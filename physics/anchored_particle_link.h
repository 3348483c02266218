#pragma once
// A particle held by a link to a fixed point: the base of the anchored rod and
// cable. Owners set the members directly.
#include "physics/particle_contact_generator.h"
#include "platform/math/directx_math.h"

class Particle;

class AnchoredParticleLink : public ParticleContactGenerator {
 public:
  float CurrentLength() const;

  Particle* particle = nullptr;
  DirectX::XMFLOAT3 anchor{0.0f, 0.0f, 0.0f};

 protected:
  ~AnchoredParticleLink() = default;
};
