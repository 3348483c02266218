/*
 * Test helpers that compare the x, y and z of a float triple or a vector, or all nine entries of a
 * 3×3 matrix, against expected values within a tolerance. Also offers a finiteness check and
 * builders for a float triple and a diagonal matrix.
 */
#pragma once
// Comparisons shared by the rigid-body tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/directx_math.h"

namespace rigid_test {

// The default tolerance used by every ExpectNear overload.
constexpr float kTolerance = 1e-5f;

// Each component gets its own non-fatal check, so a mismatch is reported per axis and the test
// goes on.
inline void ExpectNear(const DirectX::XMFLOAT3& actual, float x, float y, float z, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
  EXPECT_NEAR(actual.z, z, tolerance);
}

// The w component is not compared.
inline void ExpectNear(DirectX::FXMVECTOR actual, float x, float y, float z, float tolerance = kTolerance) {
  EXPECT_NEAR(DirectX::XMVectorGetX(actual), x, tolerance);
  EXPECT_NEAR(DirectX::XMVectorGetY(actual), y, tolerance);
  EXPECT_NEAR(DirectX::XMVectorGetZ(actual), z, tolerance);
}

inline void ExpectNear(const DirectX::XMFLOAT3X3& actual, const DirectX::XMFLOAT3X3& expected,
                       float tolerance = kTolerance) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance) << "at " << row << "," << column;
}

inline bool IsFinite(const DirectX::XMFLOAT3& v) {
  // False if any component is NaN or infinite.
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline DirectX::XMFLOAT3 Float3(DirectX::FXMVECTOR v) {
  DirectX::XMFLOAT3 result;
  // The vector's w is dropped.
  DirectX::XMStoreFloat3(&result, v);
  return result;
}

inline DirectX::XMFLOAT3X3 Diagonal(float x, float y, float z) {
  // The entries fill row by row, so x, y and z land on the diagonal.
  return DirectX::XMFLOAT3X3(x, 0.0f, 0.0f, 0.0f, y, 0.0f, 0.0f, 0.0f, z);
}

}  // namespace rigid_test
