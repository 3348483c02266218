/*
 * Implements the rigid body's force and torque accumulation, its integration step with sleep
 * tracking, and conversions through the cached transform. Forces and torques gather in
 * accumulators between steps. Integrate turns them into velocity, position and orientation, then
 * calls CalculateDerivedData to rebuild the transform and the world inverse inertia tensor, and
 * clears the accumulators. Every conversion reads the cached transform, so after position or
 * orientation is set directly, CalculateDerivedData must run before points or directions are
 * converted.
 */
#include "physics/rigid_body.h"

#include <cfloat>
#include <cmath>

using namespace DirectX;

namespace {

// Keeps the upper-left 3x3 of m and drops the fourth row and column, such as the transform's
// translation row.
XMFLOAT3X3 Upper3x3(FXMMATRIX m) {
  XMFLOAT3X3 result;
  XMStoreFloat3x3(&result, m);
  return result;
}

XMFLOAT3 ToFloat3(FXMVECTOR v) {
  XMFLOAT3 result;
  XMStoreFloat3(&result, v);
  return result;
}

}  // namespace

// Sets the flag directly rather than through SetAwake, so m_motion is not reset.
void RigidBody::AddForce(const XMFLOAT3& force) {
  AddForce(XMLoadFloat3(&force));
  m_isAwake = true;
}

// The vector form only accumulates. Integrate returns early for a sleeping body, so forces fed to
// a sleeping body pile up until it wakes and is stepped.
void RigidBody::AddForce(FXMVECTOR force) { XMStoreFloat3(&m_forceAccum, XMLoadFloat3(&m_forceAccum) + force); }

void RigidBody::AddTorque(const XMFLOAT3& torque) {
  AddTorque(XMLoadFloat3(&torque));
  m_isAwake = true;
}

void RigidBody::AddTorque(FXMVECTOR torque) { XMStoreFloat3(&m_torqueAccum, XMLoadFloat3(&m_torqueAccum) + torque); }

void RigidBody::AddForceAtPoint(FXMVECTOR force, FXMVECTOR point) {
  // A point from GetPointInWorldSpaceXM carries w = 1. Zeroing w makes the arm a pure offset from
  // the centre of mass, which is read from m_position and not from the transform.
  const XMVECTOR arm = XMVectorSetW(point, 0.0f) - GetPositionXM();
  AddForce(force);
  // Torque is arm cross force: a force (0, 0, 1) at arm (1, 0, 0) gives a torque (0, -1, 0).
  AddTorque(XMVector3Cross(arm, force));
  m_isAwake = true;
}

void RigidBody::AddForceAtPoint(const XMFLOAT3& force, const XMFLOAT3& point) {
  AddForceAtPoint(XMLoadFloat3(&force), XMLoadFloat3(&point));
}

void RigidBody::AddForceAtPoint(const XMFLOAT3& force, FXMVECTOR point) {
  AddForceAtPoint(XMLoadFloat3(&force), point);
}

void RigidBody::AddForceAtPoint(FXMVECTOR force, const XMFLOAT3& point) {
  AddForceAtPoint(force, XMLoadFloat3(&point));
}

void RigidBody::AddForceAtBodyPoint(FXMVECTOR force, FXMVECTOR point) {
  // The body point is converted with the transform from the last CalculateDerivedData.
  AddForceAtPoint(force, GetPointInWorldSpaceXM(point));
}

void RigidBody::AddForceAtBodyPoint(const XMFLOAT3& force, const XMFLOAT3& point) {
  AddForceAtBodyPoint(XMLoadFloat3(&force), XMLoadFloat3(&point));
}

void RigidBody::AddForceAtBodyPoint(const XMFLOAT3& force, FXMVECTOR point) {
  AddForceAtBodyPoint(XMLoadFloat3(&force), point);
}

void RigidBody::AddForceAtBodyPoint(FXMVECTOR force, const XMFLOAT3& point) {
  AddForceAtBodyPoint(force, XMLoadFloat3(&point));
}

void RigidBody::AddVelocity(const XMFLOAT3& velocity) { AddVelocity(XMLoadFloat3(&velocity)); }

void RigidBody::AddVelocity(FXMVECTOR velocity) { XMStoreFloat3(&m_velocity, GetVelocityXM() + velocity); }

void RigidBody::AddRotation(const XMFLOAT3& rotation) { AddRotation(XMLoadFloat3(&rotation)); }

void RigidBody::AddRotation(FXMVECTOR rotation) { XMStoreFloat3(&m_rotation, GetRotationXM() + rotation); }

// Only the accumulators are cleared; the constant m_acceleration stays and acts in every step.
void RigidBody::ClearAccumulators() {
  m_forceAccum = XMFLOAT3(0.0f, 0.0f, 0.0f);
  m_torqueAccum = XMFLOAT3(0.0f, 0.0f, 0.0f);
}

void RigidBody::CalculateDerivedData() {
  // Normalising here keeps the matrix a pure rotation whatever the length of the stored
  // quaternion.
  const XMMATRIX rotation = XMMatrixRotationQuaternion(XMQuaternionNormalize(GetOrientationXM()));
  // With row vectors the point is rotated first and then translated, which puts the translation in
  // the fourth row.
  XMStoreFloat4x4(&m_transformMatrix,
                  XMMatrixMultiply(rotation, XMMatrixTranslation(m_position.x, m_position.y, m_position.z)));

  // With row vectors a world vector turns into body axes as v x R^T and back as
  // v x R, so the world tensor is R^T x I^-1 x R.
  const XMMATRIX world =
      XMMatrixMultiply(XMMatrixMultiply(XMMatrixTranspose(rotation), GetInverseInertiaTensorXM()), rotation);
  XMStoreFloat3x3(&m_inverseInertiaTensorWorld, world);
}

void RigidBody::Integrate(float duration) {
  // A sleeping body keeps its position, velocities and accumulators as they are.
  if (!m_isAwake) return;

  // Force becomes acceleration through the inverse mass, so with an inverse mass of 0 only
  // m_acceleration acts.
  const XMVECTOR lastFrameAcceleration = GetAccelerationXM() + XMLoadFloat3(&m_forceAccum) * m_inverseMass;
  XMStoreFloat3(&m_lastFrameAcceleration, lastFrameAcceleration);

  // Semi-implicit: the position moves with the velocity of the end of the step.
  const XMVECTOR velocity = (GetVelocityXM() + lastFrameAcceleration * duration) * std::pow(m_linearDamping, duration);
  XMStoreFloat3(&m_velocity, velocity);
  XMStoreFloat3(&m_position, GetPositionXM() + velocity * duration);

  const XMVECTOR angularAcceleration =
      XMVector3TransformNormal(XMLoadFloat3(&m_torqueAccum), GetInverseInertiaTensorWorldXM());
  const XMVECTOR rotation = (GetRotationXM() + angularAcceleration * duration) * std::pow(m_angularDamping, duration);
  XMStoreFloat3(&m_rotation, rotation);

  // The angular velocity is a world-space vector, so its turn is applied before
  // the orientation: q' = q + (w dt / 2) q. Renormalising keeps the length from
  // creeping upward step after step.
  const XMVECTOR spin = XMVectorSetW(rotation * duration, 0.0f);
  const XMVECTOR orientation = GetOrientationXM();
  XMStoreFloat4(&m_orientation, XMQuaternionNormalize(orientation + XMQuaternionMultiply(orientation, spin) * 0.5f));

  // Rebuilds the transform from the new position and orientation, so conversions made after the
  // step see the moved body.
  CalculateDerivedData();
  ClearAccumulators();

  // A body that may not sleep skips the motion tracking, so m_motion keeps its last value.
  if (!m_canSleep) return;
  // The squared linear and angular speeds, both taken after damping.
  const float currentMotion =
      XMVectorGetX(XMVector3Dot(rotation, rotation)) + XMVectorGetX(XMVector3Dot(velocity, velocity));
  // A recency weight: at a 1 s step the old level and the new motion count half each, and shorter
  // steps weight the old level more.
  const float bias = std::pow(0.5f, duration);
  m_motion = bias * m_motion + (1.0f - bias) * currentMotion;
  // With a threshold of 0.8 and a resting body stepped 1 s at a time, motion starts at 1.6 after
  // waking, falls to 0.8, which is not below the threshold, and then to 0.4, so the body sleeps on
  // the second step.
  if (m_motion < m_sleepEpsilon) {
    SetAwake(false);
  } else if (m_motion > 10.0f * m_sleepEpsilon) {
    // Capping at ten times the threshold bounds how long a fast body that stops takes to decay
    // into sleep.
    m_motion = 10.0f * m_sleepEpsilon;
  }
}

void RigidBody::SetAwake(bool awake) {
  m_isAwake = awake;
  if (awake) {
    // Starting at twice the threshold keeps a woken body from falling asleep on its very next
    // step.
    m_motion = 2.0f * m_sleepEpsilon;
  } else {
    // A sleeping body's velocities are zeroed, so waking it starts from rest.
    m_velocity = XMFLOAT3(0.0f, 0.0f, 0.0f);
    m_rotation = XMFLOAT3(0.0f, 0.0f, 0.0f);
  }
}

void RigidBody::SetCanSleep(bool canSleep) {
  m_canSleep = canSleep;
  // Forbidding sleep wakes a sleeping body, which Integrate would otherwise never move.
  if (!canSleep && !m_isAwake) SetAwake(true);
}

float RigidBody::GetMass() const {
  // An inverse mass within FLT_EPSILON of zero is an immovable body, and FLT_MAX is returned as
  // its mass.
  if (XMScalarNearEqual(m_inverseMass, 0.0f, FLT_EPSILON)) return FLT_MAX;
  return 1.0f / m_inverseMass;
}

// Any inverse mass below FLT_EPSILON, negative values included, counts as having no mass.
bool RigidBody::HasMass() const { return m_inverseMass >= FLT_EPSILON; }

void RigidBody::SetInertiaTensor(const XMFLOAT3X3& tensor) { SetInertiaTensor(XMLoadFloat3x3(&tensor)); }

void RigidBody::SetInertiaTensor(FXMMATRIX tensor) {
  // Stores the inverse. The world tensor that Integrate uses changes only on the next
  // CalculateDerivedData.
  m_inverseInertiaTensor = Upper3x3(XMMatrixInverse(nullptr, tensor));
}

void RigidBody::SetInverseInertiaTensor(FXMMATRIX tensor) { m_inverseInertiaTensor = Upper3x3(tensor); }

XMFLOAT3X3 RigidBody::GetInertiaTensor() const { return Upper3x3(GetInertiaTensorXM()); }

// The stored inverse is inverted again on each call.
XMMATRIX RigidBody::GetInertiaTensorXM() const { return XMMatrixInverse(nullptr, GetInverseInertiaTensorXM()); }

XMFLOAT3X3 RigidBody::GetInertiaTensorWorld() const { return Upper3x3(GetInertiaTensorWorldXM()); }

XMMATRIX RigidBody::GetInertiaTensorWorldXM() const {
  return XMMatrixInverse(nullptr, GetInverseInertiaTensorWorldXM());
}

void RigidBody::SetOrientation(const XMFLOAT4& orientation) { SetOrientation(XMLoadFloat4(&orientation)); }

void RigidBody::SetOrientation(FXMVECTOR orientation) {
  XMStoreFloat4(&m_orientation, XMQuaternionNormalize(orientation));
}

// DirectXMath keeps the scalar part in w, so the arguments are reordered: (1, 0, 0, 0) becomes the
// identity (0, 0, 0, 1).
void RigidBody::SetOrientation(float r, float i, float j, float k) { SetOrientation(XMVectorSet(i, j, k, r)); }

// The upper 3x3 of the transform is its rotation, with the translation row dropped.
XMFLOAT3X3 RigidBody::GetOrientationMatrix() const { return Upper3x3(GetTransformXM()); }

XMMATRIX RigidBody::GetOrientationMatrixXM() const {
  XMMATRIX m = GetTransformXM();
  // Zeroes the rows' w and replaces the translation row with (0, 0, 0, 1), which leaves the
  // rotation alone as a 4x4.
  for (int row = 0; row < 3; ++row) m.r[row] = XMVectorSetW(m.r[row], 0.0f);
  m.r[3] = XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f);
  return m;
}

XMVECTOR RigidBody::GetPointInWorldSpaceXM(FXMVECTOR point) const {
  // Setting w to 1 lets the translation row apply.
  return XMVector4Transform(XMVectorSetW(point, 1.0f), GetTransformXM());
}

XMVECTOR RigidBody::GetPointInWorldSpaceXM(const XMFLOAT3& point) const {
  return GetPointInWorldSpaceXM(XMLoadFloat3(&point));
}

XMFLOAT3 RigidBody::GetPointInWorldSpace(const XMFLOAT3& point) const {
  return ToFloat3(GetPointInWorldSpaceXM(point));
}

XMFLOAT3 RigidBody::GetPointInWorldSpace(FXMVECTOR point) const { return ToFloat3(GetPointInWorldSpaceXM(point)); }

XMVECTOR RigidBody::GetPointInLocalSpaceXM(FXMVECTOR point) const {
  // The transform is inverted on every call.
  return XMVector4Transform(XMVectorSetW(point, 1.0f), XMMatrixInverse(nullptr, GetTransformXM()));
}

XMVECTOR RigidBody::GetPointInLocalSpaceXM(const XMFLOAT3& point) const {
  return GetPointInLocalSpaceXM(XMLoadFloat3(&point));
}

XMFLOAT3 RigidBody::GetPointInLocalSpace(const XMFLOAT3& point) const {
  return ToFloat3(GetPointInLocalSpaceXM(point));
}

XMFLOAT3 RigidBody::GetPointInLocalSpace(FXMVECTOR point) const { return ToFloat3(GetPointInLocalSpaceXM(point)); }

XMVECTOR RigidBody::GetDirectionInWorldSpaceXM(FXMVECTOR direction) const {
  // Setting w to 0 drops the translation row, so a direction is only turned.
  return XMVector4Transform(XMVectorSetW(direction, 0.0f), GetTransformXM());
}

XMVECTOR RigidBody::GetDirectionInWorldSpaceXM(const XMFLOAT3& direction) const {
  return GetDirectionInWorldSpaceXM(XMLoadFloat3(&direction));
}

XMFLOAT3 RigidBody::GetDirectionInWorldSpace(const XMFLOAT3& direction) const {
  return ToFloat3(GetDirectionInWorldSpaceXM(direction));
}

XMFLOAT3 RigidBody::GetDirectionInWorldSpace(FXMVECTOR direction) const {
  return ToFloat3(GetDirectionInWorldSpaceXM(direction));
}

XMVECTOR RigidBody::GetDirectionInLocalSpaceXM(FXMVECTOR direction) const {
  return XMVector4Transform(XMVectorSetW(direction, 0.0f), XMMatrixInverse(nullptr, GetTransformXM()));
}

XMVECTOR RigidBody::GetDirectionInLocalSpaceXM(const XMFLOAT3& direction) const {
  return GetDirectionInLocalSpaceXM(XMLoadFloat3(&direction));
}

XMFLOAT3 RigidBody::GetDirectionInLocalSpace(const XMFLOAT3& direction) const {
  return ToFloat3(GetDirectionInLocalSpaceXM(direction));
}

XMFLOAT3 RigidBody::GetDirectionInLocalSpace(FXMVECTOR direction) const {
  return ToFloat3(GetDirectionInLocalSpaceXM(direction));
}
