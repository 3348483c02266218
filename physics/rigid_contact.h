#pragma once
// One contact between a rigid body and another body, or the scenery when
// body[1] is null: where and along which normal they touch, how deep, and the
// working data of its resolution (contact basis, relative velocity, desired
// change of the normal velocity, contact point relative to each body).
//
// Row vectors throughout. The basis contactToWorld holds the normal and two
// tangents as rows, so a contact-space vector v is v x C in world space and a
// world vector w is w x C^T in contact space.
#include "platform/math/directx_math.h"

class RigidBody;

class RigidContact {
 public:
  RigidBody* body[2] = {nullptr, nullptr};
  float friction = 0.0f;
  float restitution = 0.0f;
  DirectX::XMFLOAT3 contactPoint{0.0f, 0.0f, 0.0f};
  // Unit length; body[0] is pushed along it, body[1] against it.
  DirectX::XMFLOAT3 contactNormal{0.0f, 0.0f, 0.0f};
  float penetration = 0.0f;
  DirectX::XMFLOAT3X3 contactToWorld;
  DirectX::XMFLOAT3 contactVelocity{0.0f, 0.0f, 0.0f};
  float desiredDeltaVelocity = 0.0f;
  DirectX::XMFLOAT3 relativeContactPosition[2];

  void SetBodyData(RigidBody* one, RigidBody* two, float friction, float restitution);
  void SwapBodies();
  // A sleeping body touching an awake one wakes up.
  void MatchAwakeState();

  void CalculateInternals(float duration);
  void CalculateContactBasis();
  DirectX::XMFLOAT3 CalculateLocalVelocity(unsigned bodyIndex, float duration) const;
  DirectX::XMVECTOR CalculateLocalVelocityXM(unsigned bodyIndex, float duration) const;
  void CalculateDesiredDeltaVelocity(float duration);

  // Impulses in contact coordinates, given each body's world inverse inertia
  // tensor (the second is not read without a second body).
  DirectX::XMFLOAT3 CalculateFrictionlessImpulse(const DirectX::XMFLOAT3X3 inverseInertiaTensor[2]) const;
  DirectX::XMFLOAT3 CalculateFrictionlessImpulse(const DirectX::XMMATRIX inverseInertiaTensor[2]) const;
  DirectX::XMVECTOR CalculateFrictionlessImpulseXM(const DirectX::XMFLOAT3X3 inverseInertiaTensor[2]) const;
  DirectX::XMVECTOR CalculateFrictionlessImpulseXM(const DirectX::XMMATRIX inverseInertiaTensor[2]) const;
  DirectX::XMFLOAT3 CalculateFrictionImpulse(const DirectX::XMFLOAT3X3 inverseInertiaTensor[2]) const;
  DirectX::XMFLOAT3 CalculateFrictionImpulse(const DirectX::XMMATRIX inverseInertiaTensor[2]) const;
  DirectX::XMVECTOR CalculateFrictionImpulseXM(const DirectX::XMFLOAT3X3 inverseInertiaTensor[2]) const;
  DirectX::XMVECTOR CalculateFrictionImpulseXM(const DirectX::XMMATRIX inverseInertiaTensor[2]) const;

  // Both report each body's change; entries for a missing body[1] are zero.
  void ApplyVelocityChange(DirectX::XMFLOAT3 velocityChange[2], DirectX::XMFLOAT3 rotationChange[2]);
  void ApplyPositionChange(DirectX::XMFLOAT3 linearChange[2], DirectX::XMFLOAT3 angularChange[2], float penetration);
};
