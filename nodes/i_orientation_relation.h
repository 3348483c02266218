#pragma once
// What the camera reads of a target actor's orientation-relation component: the
// actor's three axes and its orientation. The game's component implements it;
// the camera finds the component on the actor by its name's id and uses it only
// when it implements this interface, so the scene graph needs no game code.
#include "platform/math/directx_math.h"

class IOrientationRelation {
 public:
  virtual ~IOrientationRelation() = default;

  // Each axis in x, y, z; w carries no meaning.
  virtual DirectX::XMVECTOR VGetAtVector() const = 0;
  virtual DirectX::XMVECTOR VGetUpVector() const = 0;
  virtual DirectX::XMVECTOR VGetRightVector() const = 0;
  // Rows right, up, at with w 0, then (0, 0, 0, 1).
  virtual DirectX::XMMATRIX VGetMatrix() const = 0;
};
