/*
 * The float3 and float4 overloads load their points and defer to the vector form; the float4 form
 * blends the w components with the same weights.
 */
#include "physics/rigid_geometry.h"

using namespace DirectX;

XMVECTOR BarycentricPoint(FXMVECTOR p0, FXMVECTOR p1, FXMVECTOR p2, float f, float g) {
  return (p0 + (p1 - p0) * f) + (p2 - p0) * g;
}

XMVECTOR BarycentricPoint(const XMFLOAT3& p0, const XMFLOAT3& p1, const XMFLOAT3& p2, float f, float g) {
  return BarycentricPoint(XMLoadFloat3(&p0), XMLoadFloat3(&p1), XMLoadFloat3(&p2), f, g);
}

XMVECTOR BarycentricPoint(const XMFLOAT4& p0, const XMFLOAT4& p1, const XMFLOAT4& p2, float f, float g) {
  return BarycentricPoint(XMLoadFloat4(&p0), XMLoadFloat4(&p1), XMLoadFloat4(&p2), f, g);
}
