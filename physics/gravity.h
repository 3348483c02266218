#pragma once
// Constant gravity for rigid bodies: every body with mass accelerates by the
// same vector whatever its mass. The force goes into the accumulator without
// waking a sleeping body.
#include "physics/force_generator.h"
#include "platform/math/directx_math.h"

class Gravity : public ForceGenerator {
 public:
  explicit Gravity(const DirectX::XMFLOAT3& gravity) : m_gravity(gravity) {}
  explicit Gravity(DirectX::FXMVECTOR gravity) { DirectX::XMStoreFloat3(&m_gravity, gravity); }

  void VUpdateForce(RigidBody* body, float duration) override;

 private:
  DirectX::XMFLOAT3 m_gravity;
};
