#pragma once
// The anchored cable again, with its settings open for the owner to set
// directly: it pulls toward the anchor once stretched beyond the rest length.
#include "physics/particle_force_generator.h"
#include "platform/math/directx_math.h"

class ParticleAnchoredStretchSpring : public ParticleForceGenerator {
 public:
  void VApplyForce(Particle* particle, float dt) override;

  DirectX::XMFLOAT3* anchor = nullptr;
  float springConstant = 0.0f;
  float restLength = 0.0f;
};
