#pragma once
// A plane a·x + b·y + c·z + d = 0 with a unit normal (a, b, c). A point lies
// inside when its signed distance is at least 0; a sphere when it is at least
// -radius. A distance that is not a number is never inside.
#include "platform/math/directx_math.h"

struct PlaneEquation {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;

  // The plane through three points, normal along (p0 - p1) x (p0 - p2).
  void Init(const DirectX::XMFLOAT3& p0, const DirectX::XMFLOAT3& p1, const DirectX::XMFLOAT3& p2);
  void Init(const DirectX::XMVECTOR& p0, const DirectX::XMVECTOR& p1, const DirectX::XMVECTOR& p2);
  // Divides all four coefficients by the length of the normal.
  void Normalize();

  float SignedDistance(const DirectX::XMFLOAT3& point) const { return a * point.x + b * point.y + c * point.z + d; }
  float SignedDistance(DirectX::FXMVECTOR point) const;

  bool Inside(const DirectX::XMFLOAT3& point) const { return SignedDistance(point) >= 0.0f; }
  bool Inside(const DirectX::XMFLOAT3& point, float radius) const { return SignedDistance(point) >= -radius; }
  bool Inside(DirectX::FXMVECTOR point) const { return SignedDistance(point) >= 0.0f; }
  bool Inside(DirectX::FXMVECTOR point, float radius) const { return SignedDistance(point) >= -radius; }
};
