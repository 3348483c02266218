#pragma once
// A cable to a fixed point: nothing while the particle is closer than the rest
// length, a pull toward the anchor once stretched. The anchor belongs to the
// caller and may move between steps.
#include "physics/particle_force_generator.h"
#include "platform/math/directx_math.h"

class ParticleAnchoredSpring : public ParticleForceGenerator {
 public:
  ParticleAnchoredSpring() = default;
  ParticleAnchoredSpring(DirectX::XMFLOAT3* anchor, float springConstant, float restLength);

  void Init(DirectX::XMFLOAT3* anchor, float springConstant, float restLength);
  const DirectX::XMFLOAT3* GetAnchor() const { return m_anchor; }

  void VApplyForce(Particle* particle, float dt) override;

 private:
  DirectX::XMFLOAT3* m_anchor = nullptr;
  float m_springConstant = 0.0f;
  float m_restLength = 0.0f;
};
