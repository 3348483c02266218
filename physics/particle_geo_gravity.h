#pragma once
// An acceleration of fixed size toward a centre point, at every distance: the
// pull of a small planet the actors walk on. A particle exactly at the centre
// gets nothing.
#include "physics/particle_force_generator.h"
#include "platform/math/directx_math.h"

class ParticleGeoGravity : public ParticleForceGenerator {
 public:
  ParticleGeoGravity(const DirectX::XMFLOAT3& centre, float gravity);
  ParticleGeoGravity(DirectX::FXMVECTOR centre, float gravity);

  void VApplyForce(Particle* particle, float dt) override;

 private:
  DirectX::XMFLOAT3 m_centre;
  float m_gravity;
};
