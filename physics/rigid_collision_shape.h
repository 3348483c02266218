#pragma once
// A collision shape fixed to a rigid body by an offset transform. The world
// transform is derived: CalculateInternals must run again whenever the body's
// derived data has changed, before the shape is tested.
#include "platform/math/directx_math.h"

class RigidBody;

class RigidCollisionShape {
 public:
  RigidBody* body = nullptr;
  // Placement in body space: a shape-space point p lies at p x offset in body space.
  DirectX::XMFLOAT4X4 offset{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

  void CalculateInternals();

  // Axes 0 to 2 are the shape's axes in world space, axis 3 its world position.
  DirectX::XMFLOAT3 GetAxis(unsigned index) const;
  DirectX::XMVECTOR GetAxisXM(unsigned index) const;

  const DirectX::XMFLOAT4X4& GetTransform() const { return m_transform; }
  DirectX::XMMATRIX GetTransformXM() const { return DirectX::XMLoadFloat4x4(&m_transform); }

 private:
  DirectX::XMFLOAT4X4 m_transform{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};
