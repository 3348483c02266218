/*
 * Builds a plane with a unit normal from three points and measures signed distances to it.
 * Normalize rescales coefficients that were set by hand.
 */
#include "nodes/plane_equation.h"

#include <cmath>

using namespace DirectX;

void PlaneEquation::Init(const XMFLOAT3& p0, const XMFLOAT3& p1, const XMFLOAT3& p2) {
  Init(XMLoadFloat3(&p0), XMLoadFloat3(&p1), XMLoadFloat3(&p2));
}

void PlaneEquation::Init(const XMVECTOR& p0, const XMVECTOR& p1, const XMVECTOR& p2) {
  // Example: p0 (0,0,0), p1 (1,0,0) and p2 (0,1,0) give (-1,0,0) x (0,-1,0) = (0,0,1), so d = 0.
  const XMVECTOR normal = XMVector3Normalize(XMVector3Cross(XMVectorSubtract(p0, p1), XMVectorSubtract(p0, p2)));
  a = XMVectorGetX(normal);
  b = XMVectorGetY(normal);
  c = XMVectorGetZ(normal);
  d = -XMVectorGetX(XMVector3Dot(normal, p0));
}

void PlaneEquation::Normalize() {
  const float length = std::sqrt(a * a + b * b + c * c);
  a /= length;
  b /= length;
  c /= length;
  d /= length;
}

// Only x, y and z are read, and w is ignored.
float PlaneEquation::SignedDistance(FXMVECTOR point) const {
  return a * XMVectorGetX(point) + b * XMVectorGetY(point) + c * XMVectorGetZ(point) + d;
}
