#pragma once
// A constant acceleration, whatever the particle's mass; immovable particles
// are left alone.
#include "physics/particle_force_generator.h"
#include "platform/math/directx_math.h"

class ParticleGravity : public ParticleForceGenerator {
 public:
  explicit ParticleGravity(const DirectX::XMFLOAT3& gravity);
  explicit ParticleGravity(DirectX::FXMVECTOR gravity);

  void VApplyForce(Particle* particle, float dt) override;

 private:
  DirectX::XMFLOAT3 m_gravity;
};
