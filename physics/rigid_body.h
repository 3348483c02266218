#pragma once
// A rigid body: a mass at a position with an orientation quaternion, linear and
// angular velocity in world space, a body-space inverse inertia tensor, force
// and torque accumulators, damping kept per second, and a sleep rule driven by
// a smoothed motion level. The transform and the world-space inverse inertia
// tensor are derived data, refreshed by CalculateDerivedData and by every
// integration of an awake body.
//
// Row vectors throughout: a body-space vector v turns into world space as
// v x R, R being the orientation matrix.
#include "platform/math/directx_math.h"

class RigidBody {
 public:
  // The float3 forms of AddForce and AddTorque wake the body; the vector forms
  // leave it as it is, so generators can feed a sleeping body without waking it.
  void AddForce(const DirectX::XMFLOAT3& force);
  void AddForce(DirectX::FXMVECTOR force);
  void AddTorque(const DirectX::XMFLOAT3& torque);
  void AddTorque(DirectX::FXMVECTOR torque);

  // Force at a world point: also a torque about the centre of mass. Wakes the body.
  void AddForceAtPoint(const DirectX::XMFLOAT3& force, const DirectX::XMFLOAT3& point);
  void AddForceAtPoint(const DirectX::XMFLOAT3& force, DirectX::FXMVECTOR point);
  void AddForceAtPoint(DirectX::FXMVECTOR force, const DirectX::XMFLOAT3& point);
  void AddForceAtPoint(DirectX::FXMVECTOR force, DirectX::FXMVECTOR point);
  // Force at a body-space point. Wakes the body.
  void AddForceAtBodyPoint(const DirectX::XMFLOAT3& force, const DirectX::XMFLOAT3& point);
  void AddForceAtBodyPoint(const DirectX::XMFLOAT3& force, DirectX::FXMVECTOR point);
  void AddForceAtBodyPoint(DirectX::FXMVECTOR force, const DirectX::XMFLOAT3& point);
  void AddForceAtBodyPoint(DirectX::FXMVECTOR force, DirectX::FXMVECTOR point);

  // Velocity changes from impulses; they do not wake the body.
  void AddVelocity(const DirectX::XMFLOAT3& velocity);
  void AddVelocity(DirectX::FXMVECTOR velocity);
  void AddRotation(const DirectX::XMFLOAT3& rotation);
  void AddRotation(DirectX::FXMVECTOR rotation);

  void ClearAccumulators();
  void CalculateDerivedData();
  void Integrate(float duration);

  void SetAwake(bool awake);
  void SetCanSleep(bool canSleep);
  bool IsAwake() const { return m_isAwake; }
  bool CanSleep() const { return m_canSleep; }
  float GetMotion() const { return m_motion; }
  float GetSleepEpsilon() const { return m_sleepEpsilon; }

  float GetMass() const;
  bool HasMass() const;
  void SetMass(float mass) { m_inverseMass = 1.0f / mass; }
  float GetInverseMass() const { return m_inverseMass; }
  void SetInverseMass(float inverseMass) { m_inverseMass = inverseMass; }

  void SetInertiaTensor(const DirectX::XMFLOAT3X3& tensor);
  void SetInertiaTensor(DirectX::FXMMATRIX tensor);
  void SetInverseInertiaTensor(const DirectX::XMFLOAT3X3& tensor) { m_inverseInertiaTensor = tensor; }
  void SetInverseInertiaTensor(DirectX::FXMMATRIX tensor);
  const DirectX::XMFLOAT3X3& GetInverseInertiaTensor() const { return m_inverseInertiaTensor; }
  DirectX::XMMATRIX GetInverseInertiaTensorXM() const { return DirectX::XMLoadFloat3x3(&m_inverseInertiaTensor); }
  const DirectX::XMFLOAT3X3& GetInverseInertiaTensorWorld() const { return m_inverseInertiaTensorWorld; }
  DirectX::XMMATRIX GetInverseInertiaTensorWorldXM() const {
    return DirectX::XMLoadFloat3x3(&m_inverseInertiaTensorWorld);
  }
  DirectX::XMFLOAT3X3 GetInertiaTensor() const;
  DirectX::XMMATRIX GetInertiaTensorXM() const;
  DirectX::XMFLOAT3X3 GetInertiaTensorWorld() const;
  DirectX::XMMATRIX GetInertiaTensorWorldXM() const;

  void SetDamping(float linearDamping, float angularDamping) {
    m_linearDamping = linearDamping;
    m_angularDamping = angularDamping;
  }
  void SetLinearDamping(float linearDamping) { m_linearDamping = linearDamping; }
  void SetAngularDamping(float angularDamping) { m_angularDamping = angularDamping; }
  float GetLinearDamping() const { return m_linearDamping; }
  float GetAngularDamping() const { return m_angularDamping; }

  void SetPosition(const DirectX::XMFLOAT3& position) { m_position = position; }
  void SetPosition(float x, float y, float z) { m_position = DirectX::XMFLOAT3(x, y, z); }
  void SetPosition(DirectX::FXMVECTOR position) { DirectX::XMStoreFloat3(&m_position, position); }
  const DirectX::XMFLOAT3& GetPosition() const { return m_position; }
  DirectX::XMVECTOR GetPositionXM() const { return DirectX::XMLoadFloat3(&m_position); }

  void SetVelocity(const DirectX::XMFLOAT3& velocity) { m_velocity = velocity; }
  void SetVelocity(float x, float y, float z) { m_velocity = DirectX::XMFLOAT3(x, y, z); }
  void SetVelocity(DirectX::FXMVECTOR velocity) { DirectX::XMStoreFloat3(&m_velocity, velocity); }
  const DirectX::XMFLOAT3& GetVelocity() const { return m_velocity; }
  DirectX::XMVECTOR GetVelocityXM() const { return DirectX::XMLoadFloat3(&m_velocity); }

  // Angular velocity in world space.
  void SetRotation(const DirectX::XMFLOAT3& rotation) { m_rotation = rotation; }
  void SetRotation(float x, float y, float z) { m_rotation = DirectX::XMFLOAT3(x, y, z); }
  void SetRotation(DirectX::FXMVECTOR rotation) { DirectX::XMStoreFloat3(&m_rotation, rotation); }
  const DirectX::XMFLOAT3& GetRotation() const { return m_rotation; }
  DirectX::XMVECTOR GetRotationXM() const { return DirectX::XMLoadFloat3(&m_rotation); }

  void SetAcceleration(const DirectX::XMFLOAT3& acceleration) { m_acceleration = acceleration; }
  void SetAcceleration(float x, float y, float z) { m_acceleration = DirectX::XMFLOAT3(x, y, z); }
  void SetAcceleration(DirectX::FXMVECTOR acceleration) { DirectX::XMStoreFloat3(&m_acceleration, acceleration); }
  const DirectX::XMFLOAT3& GetAcceleration() const { return m_acceleration; }
  DirectX::XMVECTOR GetAccelerationXM() const { return DirectX::XMLoadFloat3(&m_acceleration); }

  const DirectX::XMFLOAT3& GetLastFrameAcceleration() const { return m_lastFrameAcceleration; }
  DirectX::XMVECTOR GetLastFrameAccelerationXM() const { return DirectX::XMLoadFloat3(&m_lastFrameAcceleration); }

  const DirectX::XMFLOAT3& GetForceAccum() const { return m_forceAccum; }
  const DirectX::XMFLOAT3& GetTorqueAccum() const { return m_torqueAccum; }

  // Stored normalised. The four-float form takes the scalar part first.
  void SetOrientation(const DirectX::XMFLOAT4& orientation);
  void SetOrientation(DirectX::FXMVECTOR orientation);
  void SetOrientation(float r, float i, float j, float k);
  const DirectX::XMFLOAT4& GetOrientation() const { return m_orientation; }
  DirectX::XMVECTOR GetOrientationXM() const { return DirectX::XMLoadFloat4(&m_orientation); }

  DirectX::XMFLOAT3X3 GetOrientationMatrix() const;
  DirectX::XMMATRIX GetOrientationMatrixXM() const;
  const DirectX::XMFLOAT4X4& GetTransform() const { return m_transformMatrix; }
  DirectX::XMMATRIX GetTransformXM() const { return DirectX::XMLoadFloat4x4(&m_transformMatrix); }

  // Conversions through the current transform; only x, y and z of a vector
  // argument are read. The XM forms return the vector, the others its x, y, z.
  DirectX::XMFLOAT3 GetPointInWorldSpace(const DirectX::XMFLOAT3& point) const;
  DirectX::XMFLOAT3 GetPointInWorldSpace(DirectX::FXMVECTOR point) const;
  DirectX::XMVECTOR GetPointInWorldSpaceXM(const DirectX::XMFLOAT3& point) const;
  DirectX::XMVECTOR GetPointInWorldSpaceXM(DirectX::FXMVECTOR point) const;
  DirectX::XMFLOAT3 GetPointInLocalSpace(const DirectX::XMFLOAT3& point) const;
  DirectX::XMFLOAT3 GetPointInLocalSpace(DirectX::FXMVECTOR point) const;
  DirectX::XMVECTOR GetPointInLocalSpaceXM(const DirectX::XMFLOAT3& point) const;
  DirectX::XMVECTOR GetPointInLocalSpaceXM(DirectX::FXMVECTOR point) const;
  DirectX::XMFLOAT3 GetDirectionInWorldSpace(const DirectX::XMFLOAT3& direction) const;
  DirectX::XMFLOAT3 GetDirectionInWorldSpace(DirectX::FXMVECTOR direction) const;
  DirectX::XMVECTOR GetDirectionInWorldSpaceXM(const DirectX::XMFLOAT3& direction) const;
  DirectX::XMVECTOR GetDirectionInWorldSpaceXM(DirectX::FXMVECTOR direction) const;
  DirectX::XMFLOAT3 GetDirectionInLocalSpace(const DirectX::XMFLOAT3& direction) const;
  DirectX::XMFLOAT3 GetDirectionInLocalSpace(DirectX::FXMVECTOR direction) const;
  DirectX::XMVECTOR GetDirectionInLocalSpaceXM(const DirectX::XMFLOAT3& direction) const;
  DirectX::XMVECTOR GetDirectionInLocalSpaceXM(DirectX::FXMVECTOR direction) const;

 private:
  // Every member has a value from construction on, and the derived data agrees
  // with the rest: a fresh body is a unit mass with a unit inertia tensor at the
  // origin, unturned, at rest, undamped, awake and not allowed to sleep. The
  // sleep threshold is the particle's.
  static constexpr float kDefaultSleepEpsilon = 0.8f;

  float m_sleepEpsilon = kDefaultSleepEpsilon;
  float m_inverseMass = 1.0f;
  DirectX::XMFLOAT3X3 m_inverseInertiaTensor{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  float m_linearDamping = 1.0f;
  float m_angularDamping = 1.0f;
  DirectX::XMFLOAT3 m_position{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT4 m_orientation{0.0f, 0.0f, 0.0f, 1.0f};
  DirectX::XMFLOAT3 m_velocity{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_rotation{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3X3 m_inverseInertiaTensorWorld{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  float m_motion = 2.0f * kDefaultSleepEpsilon;
  bool m_isAwake = true;
  bool m_canSleep = false;
  DirectX::XMFLOAT4X4 m_transformMatrix{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                        0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  DirectX::XMFLOAT3 m_forceAccum{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_torqueAccum{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_acceleration{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_lastFrameAcceleration{0.0f, 0.0f, 0.0f};
};
