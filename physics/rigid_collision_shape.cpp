#include "physics/rigid_collision_shape.h"

#include <cassert>

#include "physics/rigid_body.h"

using namespace DirectX;

void RigidCollisionShape::CalculateInternals() {
  // Row vectors: shape space to body space first, then body space to world.
  XMStoreFloat4x4(&m_transform, XMMatrixMultiply(XMLoadFloat4x4(&offset), body->GetTransformXM()));
}

XMFLOAT3 RigidCollisionShape::GetAxis(unsigned index) const {
  assert(index < 4);
  return XMFLOAT3(m_transform.m[index][0], m_transform.m[index][1], m_transform.m[index][2]);
}

XMVECTOR RigidCollisionShape::GetAxisXM(unsigned index) const {
  const XMFLOAT3 axis = GetAxis(index);
  return XMLoadFloat3(&axis);
}
