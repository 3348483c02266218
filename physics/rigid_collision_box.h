#pragma once
// A box along the shape's three axes, halfSize being its half extents.
#include "physics/rigid_collision_shape.h"

class RigidCollisionBox : public RigidCollisionShape {
 public:
  DirectX::XMFLOAT3 halfSize{0.0f, 0.0f, 0.0f};
};
