#pragma once
// Holds a point of one rigid body to a point of another: once the two points
// drift further apart than the allowed error, AddContact writes a contact that
// pulls them back together.
#include "platform/math/directx_math.h"

class RigidBody;
class RigidContact;

class RigidJoint {
 public:
  // The points are in each body's own space; both bodies must be given.
  void Set(RigidBody* a, const DirectX::XMFLOAT3& aPos, RigidBody* b, const DirectX::XMFLOAT3& bPos, float error);
  void Set(RigidBody* a, DirectX::FXMVECTOR aPos, RigidBody* b, DirectX::FXMVECTOR bPos, float error);

  // Writes at most one contact (friction 1, no bounce) and returns how many it
  // wrote; with no room left (limit 0) it writes nothing.
  unsigned AddContact(RigidContact* contact, unsigned limit) const;

 private:
  RigidBody* m_body[2] = {nullptr, nullptr};
  DirectX::XMFLOAT3 m_position[2];
  float m_error = 0.0f;
};
