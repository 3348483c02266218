#pragma once
// The region direction . p <= offset: a plane with unit normal direction at
// distance offset from the origin, and everything behind it. Not attached to a body.
#include "platform/math/directx_math.h"

struct RigidCollisionHalfSpace {
  DirectX::XMFLOAT3 direction{0.0f, 1.0f, 0.0f};
  float offset = 0.0f;
};
