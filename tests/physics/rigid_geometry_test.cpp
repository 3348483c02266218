/*
 * Checks two geometry helpers: BarycentricPoint returns p0 + u·(p1 − p0) + v·(p2 − p0) for points
 * and vectors, and GetMatrixTranslation reads a matrix's fourth row.
 */
#include "physics/rigid_geometry.h"

#include <gtest/gtest.h>

#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

TEST(RigidGeometryTest, BarycentricPointWeighsTheCorners) {
  const XMFLOAT3 p0(1.0f, 1.0f, 1.0f);
  const XMFLOAT3 p1(3.0f, 1.0f, 1.0f);
  const XMFLOAT3 p2(1.0f, 5.0f, 1.0f);
  ExpectNear(BarycentricPoint(p0, p1, p2, 0.0f, 0.0f), 1.0f, 1.0f, 1.0f);
  ExpectNear(BarycentricPoint(p0, p1, p2, 1.0f, 0.0f), 3.0f, 1.0f, 1.0f);
  ExpectNear(BarycentricPoint(p0, p1, p2, 0.0f, 1.0f), 1.0f, 5.0f, 1.0f);
  // With u = 0.25 and v = 0.5: x = 1 + 0.25·2 = 1.5 and y = 1 + 0.5·4 = 3.
  ExpectNear(BarycentricPoint(p0, p1, p2, 0.25f, 0.5f), 1.5f, 3.0f, 1.0f);

  // The corners' w are all 1 and their differences have w = 0, so w stays 1.
  const XMVECTOR v = BarycentricPoint(XMFLOAT4(0, 0, 0, 1), XMFLOAT4(2, 0, 0, 1), XMFLOAT4(0, 2, 0, 1), 0.5f, 0.5f);
  ExpectNear(v, 1.0f, 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(XMVectorGetW(v), 1.0f);
  // Weights outside 0..1 are not clamped: u = −1 gives x = 1 − 2 = −1.
  ExpectNear(BarycentricPoint(XMLoadFloat3(&p0), XMLoadFloat3(&p1), XMLoadFloat3(&p2), -1.0f, 0.0f), -1.0f, 1.0f, 1.0f);
}

TEST(RigidGeometryTest, MatrixTranslationIsTheFourthRow) {
  // Rotation first, then translation, so the translation ends up unchanged in the fourth row.
  const XMMATRIX m = XMMatrixMultiply(XMMatrixRotationY(0.7f), XMMatrixTranslation(4.0f, -5.0f, 6.0f));
  const XMVECTOR t = GetMatrixTranslation(m);
  ExpectNear(t, 4.0f, -5.0f, 6.0f);
  EXPECT_FLOAT_EQ(XMVectorGetW(t), 1.0f);
}
