#pragma once
// A stiff spring to an anchor that stays stable at any stiffness: the force
// is chosen so that the particle follows the exact path of a damped harmonic
// spring over this step.
#include "physics/particle_force_generator.h"
#include "platform/math/directx_math.h"

class ParticleFakeSpring : public ParticleForceGenerator {
 public:
  ParticleFakeSpring(DirectX::XMFLOAT3* anchor, float springConstant, float damping);

  void VApplyForce(Particle* particle, float dt) override;

 private:
  DirectX::XMFLOAT3* m_anchor;
  float m_springConstant;
  float m_damping;
};
