#pragma once
// A sphere around the shape's world position.
#include "physics/rigid_collision_shape.h"

class RigidCollisionSphere : public RigidCollisionShape {
 public:
  float radius = 0.0f;
};
