#pragma once
// A point mass: position moved by velocity, a constant acceleration plus the
// forces gathered since the last step, damping applied per second, a radius for
// contact tests, an optional lifetime, and a sleep state that stops the
// integration of a particle that has come to rest.
#include "platform/math/directx_math.h"

class Particle {
 public:
  Particle() = default;

  void AddForce(const DirectX::XMFLOAT3& force);
  void AddForce(DirectX::FXMVECTOR force);
  void ClearForces();

  void Integrate(float dt);

  void SetAwake(bool awake);
  void SetCanSleep(bool canSleep);
  bool IsAwake() const { return m_isAwake; }
  bool CanSleep() const { return m_canSleep; }

  // A mass of zero or less, or one that is not finite, makes the particle
  // immovable: its reciprocal would be infinite or meaningless.
  void SetMass(float mass);
  float GetMass() const;
  bool HasMass() const;
  float GetInverseMass() const { return m_inverseMass; }
  void SetInverseMass(float inverseMass) { m_inverseMass = inverseMass; }

  float GetDamping() const { return m_damping; }
  // A negative damping has no meaning and would make damping^dt NaN; it is
  // held at 0 (the velocity stops completely).
  void SetDamping(float damping);

  float GetRadius() const { return m_radius; }
  void SetRadius(float radius) { m_radius = radius; }

  float GetLifetime() const { return m_lifetime; }
  void SetLifetime(float lifetime) { m_lifetime = lifetime; }
  void ResetAge() { m_age = 0.0f; }
  float GetAge() const { return m_age; }
  float GetRemainingLife() const;
  float GetRemainingLifeFraction() const;

  const DirectX::XMFLOAT3& GetPosition() const { return m_position; }
  DirectX::XMVECTOR GetPositionXM() const { return DirectX::XMLoadFloat3(&m_position); }
  void SetPosition(const DirectX::XMFLOAT3& position) { m_position = position; }
  void SetPosition(float x, float y, float z) { m_position = DirectX::XMFLOAT3(x, y, z); }
  void SetPosition(DirectX::FXMVECTOR position) { DirectX::XMStoreFloat3(&m_position, position); }

  const DirectX::XMFLOAT3& GetVelocity() const { return m_velocity; }
  DirectX::XMVECTOR GetVelocityXM() const { return DirectX::XMLoadFloat3(&m_velocity); }
  void SetVelocity(const DirectX::XMFLOAT3& velocity) { m_velocity = velocity; }
  void SetVelocity(float x, float y, float z) { m_velocity = DirectX::XMFLOAT3(x, y, z); }
  void SetVelocity(DirectX::FXMVECTOR velocity) { DirectX::XMStoreFloat3(&m_velocity, velocity); }

  const DirectX::XMFLOAT3& GetAcceleration() const { return m_acceleration; }
  DirectX::XMVECTOR GetAccelerationXM() const { return DirectX::XMLoadFloat3(&m_acceleration); }
  void SetAcceleration(const DirectX::XMFLOAT3& acceleration) { m_acceleration = acceleration; }
  void SetAcceleration(float x, float y, float z) { m_acceleration = DirectX::XMFLOAT3(x, y, z); }
  void SetAcceleration(DirectX::FXMVECTOR acceleration) { DirectX::XMStoreFloat3(&m_acceleration, acceleration); }

  const DirectX::XMFLOAT3& GetForceAccum() const { return m_forceAccum; }
  float GetMotion() const { return m_motion; }
  float GetSleepEpsilon() const { return m_sleepEpsilon; }

 private:
  // Every member has a value from construction on: owners set only what they
  // rely on, and the integration reads all of them. A fresh particle has mass
  // 1, keeps all its velocity, has no lifetime, and is awake without sleeping.
  float m_inverseMass = 1.0f;
  float m_damping = 1.0f;
  float m_radius = 0.0f;
  float m_lifetime = 0.0f;
  float m_age = 0.0f;
  DirectX::XMFLOAT3 m_position{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_velocity{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_forceAccum{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_acceleration{0.0f, 0.0f, 0.0f};
  bool m_isAwake = true;
  bool m_canSleep = false;
  float m_sleepEpsilon = 0.8f;
  float m_motion = 2.0f * 0.8f;
};
