#pragma once
// One contact between two particles, or between a particle and the scenery
// (particle[1] null). Generators fill the first five members; the penetration
// step records how far it moved each particle so the solver can update the
// contacts that share them.
#include "platform/math/directx_math.h"

class Particle;

class ParticleContactRecord {
 public:
  // Negative when the particles close in along the normal.
  float ComputeSeparatingSpeed() const;
  void WakeSleepingPartner();

  void Resolve(float dt);
  void ResolveVelocity(float dt);
  void ResolvePenetration(float dt);

  Particle* particle[2] = {nullptr, nullptr};
  float restitution = 0.0f;
  // Positive while the bodies overlap; kept up to date by the solver.
  float penetration = 0.0f;
  // Points from the second particle (or the scenery) toward the first.
  DirectX::XMFLOAT3 contactNormal{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 particleMovement[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};

 private:
  float TotalInverseMass() const;
};
