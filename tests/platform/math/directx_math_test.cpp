/*
 * Checks the DirectX math header's conventions one by one. It covers loads and stores, vector
 * arithmetic and scalar helpers, and row vectors multiplied on the left of matrices that keep
 * translation in the fourth row. It also covers the axis and roll-pitch-yaw rotations, the
 * quaternion product order, inverse and transpose, the left-handed view and projection builders,
 * and decomposition. Every check compares each component separately against an absolute tolerance
 * through the two helpers, so a failure names the lane or entry that differs.
 */
#include "platform/math/directx_math.h"

#include <gtest/gtest.h>

using namespace DirectX;

namespace {

// One absolute tolerance serves both helpers; the determinant check, whose value is larger, passes
// its own looser bound instead.
constexpr float kTolerance = 1e-5f;

// All four lanes are checked, w included, so each caller must state what the function under test
// leaves in w, for example 0 after a three-component load.
void ExpectVector(FXMVECTOR v, float x, float y, float z, float w) {
  EXPECT_NEAR(XMVectorGetX(v), x, kTolerance);
  EXPECT_NEAR(XMVectorGetY(v), y, kTolerance);
  EXPECT_NEAR(XMVectorGetZ(v), z, kTolerance);
  EXPECT_NEAR(XMVectorGetW(v), w, kTolerance);
}

// The expected side is a stored XMFLOAT4X4, so a test can write it as sixteen literals in row
// order; each mismatch is tagged with its row and column.
void ExpectMatrix(FXMMATRIX actual, const XMFLOAT4X4& expected) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected.m[r][c], kTolerance) << "at " << r << "," << c;
}

// A point has w = 1, so the fourth row of a matrix (its translation) applies to it; a direction
// built with w = 0 would skip it.
XMVECTOR Point(float x, float y, float z) { return XMVectorSet(x, y, z, 1.0f); }

}  // namespace

TEST(DirectXMathTest, LoadsAndStoresKeepEveryField) {
  // The constructor fills rows in order, so _24 (row 2, column 4, one-based) is 8 and m[3][2]
  // (zero-based) is 15.
  const XMFLOAT4X4 source(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  XMFLOAT4X4 back;
  XMStoreFloat4x4(&back, XMLoadFloat4x4(&source));
  EXPECT_EQ(back._11, 1.0f);
  EXPECT_EQ(back._24, 8.0f);
  EXPECT_EQ(back.m[3][2], 15.0f);
  EXPECT_EQ(back(2, 0), 9.0f);

  const XMFLOAT3X3 small(1, 2, 3, 4, 5, 6, 7, 8, 9);
  // Loading a 3x3 widens it: each row gets w = 0 and a fourth row (0, 0, 0, 1) is added, as the
  // next two checks show.
  const XMMATRIX widened = XMLoadFloat3x3(&small);
  ExpectVector(widened.r[1], 4, 5, 6, 0);
  ExpectVector(widened.r[3], 0, 0, 0, 1);

  XMFLOAT3 three;
  // Storing into XMFLOAT3 drops w, and loading it back sets w to 0 rather than the 4 that went in.
  XMStoreFloat3(&three, XMVectorSet(1, 2, 3, 4));
  ExpectVector(XMLoadFloat3(&three), 1, 2, 3, 0);
  XMFLOAT2 two;
  XMStoreFloat2(&two, XMVectorSet(5, 6, 7, 8));
  EXPECT_EQ(two.y, 6.0f);
}

TEST(DirectXMathTest, VectorArithmetic) {
  const XMVECTOR a = XMVectorSet(1, 2, 3, 4);
  const XMVECTOR b = XMVectorSet(4, 3, 2, 1);
  ExpectVector(XMVectorAdd(a, b), 5, 5, 5, 5);
  ExpectVector(XMVectorSubtract(a, b), -3, -1, 1, 3);
  ExpectVector(XMVectorScale(a, 2), 2, 4, 6, 8);
  ExpectVector(XMVectorNegate(a), -1, -2, -3, -4);
  // Lerp at 0.25 is a + 0.25 * (b - a): x = 1 + 0.25 * 3 = 1.75 and w = 4 + 0.25 * (-3) = 3.25.
  ExpectVector(XMVectorLerp(a, b, 0.25f), 1.75f, 2.25f, 2.75f, 3.25f);
  ExpectVector(XMVectorReplicate(3), 3, 3, 3, 3);
  ExpectVector(XMVectorSetW(a, 9), 1, 2, 3, 9);
  // The operators compose as expected: 2a = (2, 4, 6, 8), and subtracting b = (4, 3, 2, 1) gives
  // (-2, 1, 4, 7).
  ExpectVector(a * 2.0f - b, -2, 1, 4, 7);
  // The three-component dot ignores w: 1*4 + 2*3 + 3*2 = 16. The result is replicated across
  // lanes, so reading x is enough.
  EXPECT_FLOAT_EQ(XMVectorGetX(XMVector3Dot(a, b)), 16.0f);
  ExpectVector(XMVector3Cross(XMVectorSet(1, 0, 0, 0), XMVectorSet(0, 1, 0, 0)), 0, 0, 1, 0);
  // w = 100 is ignored, so the length is sqrt(9 + 16 + 144) = 13; the next line checks the
  // unrooted 169.
  EXPECT_FLOAT_EQ(XMVectorGetX(XMVector3Length(XMVectorSet(3, 4, 12, 100))), 13.0f);
  EXPECT_FLOAT_EQ(XMVectorGetX(XMVector3LengthSq(XMVectorSet(3, 4, 12, 100))), 169.0f);
  ExpectVector(XMVector3Normalize(XMVectorSet(0, 3, 4, 0)), 0, 0.6f, 0.8f, 0);
  // A zero vector normalizes to zero rather than to NaN.
  ExpectVector(XMVector3Normalize(XMVectorZero()), 0, 0, 0, 0);
  // Only x, y and z are compared: w differs by 36 and x by 0.05, yet the check passes within 0.1;
  // the next line fails with x off by 0.2.
  EXPECT_TRUE(XMVector3NearEqual(a, XMVectorSet(1.05f, 2, 3, 40), XMVectorReplicate(0.1f)));
  EXPECT_FALSE(XMVector3NearEqual(a, XMVectorSet(1.2f, 2, 3, 4), XMVectorReplicate(0.1f)));
}

TEST(DirectXMathTest, ScalarsAndConstants) {
  EXPECT_NEAR(XMScalarSin(XM_PIDIV2), 1.0f, kTolerance);
  EXPECT_NEAR(XMScalarCos(XM_PI), -1.0f, kTolerance);
  EXPECT_NEAR(XMScalarACos(0.0f), XM_PIDIV2, kTolerance);
  EXPECT_NEAR(XMScalarASin(1.0f), XM_PIDIV2, kTolerance);
  // Rounding just past 1 must not give NaN.
  EXPECT_FLOAT_EQ(XMScalarACos(1.0000001f), 0.0f);
  // The bound is inclusive of small gaps: |1 - 1.0005| = 0.0005 is within 0.001, while 0.002 on
  // the next line is not.
  EXPECT_TRUE(XMScalarNearEqual(1.0f, 1.0005f, 0.001f));
  EXPECT_FALSE(XMScalarNearEqual(1.0f, 1.002f, 0.001f));
  EXPECT_FLOAT_EQ(XMConvertToRadians(180.0f), XM_PI);
  // Compared against a float literal rather than XM_PIDIV2, so the conversion itself must round to
  // that value.
  EXPECT_FLOAT_EQ(XMConvertToRadians(90.0f), 1.5707964f);
  EXPECT_TRUE(XMVerifyCPUSupport());
}

TEST(DirectXMathTest, RowVectorsTimesMatrixWithTranslationInTheFourthRow) {
  // Vectors are rows multiplied on the left, so the translation sits in the fourth row of the
  // matrix.
  const XMMATRIX move = XMMatrixTranslation(10, 20, 30);
  // A point with w = 1 picks up the fourth row: (1, 2, 3) + (10, 20, 30) = (11, 22, 33).
  ExpectVector(XMVector3Transform(Point(1, 2, 3), move), 11, 22, 33, 1);
  // TransformNormal treats its input as a direction and ignores the fourth row.
  ExpectVector(XMVector3TransformNormal(XMVectorSet(1, 2, 3, 0), move), 1, 2, 3, 0);
  // A full four-component transform of w = 0 also drops the translation, since w scales the fourth
  // row.
  ExpectVector(XMVector4Transform(XMVectorSet(1, 2, 3, 0), move), 1, 2, 3, 0);

  // A x B applies A first: scale then move, not move then scale.
  const XMMATRIX scaleThenMove = XMMatrixMultiply(XMMatrixScaling(2, 2, 2), move);
  // Scaling first gives (2, 2, 2), and moving then gives (12, 22, 32); moving first would give
  // (22, 42, 62).
  ExpectVector(XMVector3TransformCoord(Point(1, 1, 1), scaleThenMove), 12, 22, 32, 1);
  // operator* builds the same product as XMMatrixMultiply.
  ExpectVector(XMVector3TransformCoord(Point(1, 1, 1), XMMatrixScaling(2, 2, 2) * move), 12, 22, 32, 1);
}

TEST(DirectXMathTest, TransformCoordDividesByW) {
  XMMATRIX m = XMMatrixIdentity();
  // A fourth row of (0, 0, 0, 2) makes the output w equal 2 for every point.
  m.r[3] = XMVectorSet(0, 0, 0, 2);
  // TransformCoord divides by that w: (2, 4, 6) / 2 = (1, 2, 3), and w becomes 1.
  ExpectVector(XMVector3TransformCoord(Point(2, 4, 6), m), 1, 2, 3, 1);
  // Transform leaves the w of 2 in place and does no divide.
  ExpectVector(XMVector3Transform(Point(2, 4, 6), m), 2, 4, 6, 2);
}

TEST(DirectXMathTest, AxisRotationsAreClockwiseLookingTowardTheOrigin) {
  // Each quarter turn moves one axis onto the next: about z, x goes to y; about x, y goes to z;
  // about y, z goes to x.
  ExpectVector(XMVector3TransformNormal(XMVectorSet(1, 0, 0, 0), XMMatrixRotationZ(XM_PIDIV2)), 0, 1, 0, 0);
  ExpectVector(XMVector3TransformNormal(XMVectorSet(0, 1, 0, 0), XMMatrixRotationX(XM_PIDIV2)), 0, 0, 1, 0);
  ExpectVector(XMVector3TransformNormal(XMVectorSet(0, 0, 1, 0), XMMatrixRotationY(XM_PIDIV2)), 1, 0, 0, 0);

  // The axis has length 2, yet the result equals RotationZ, so the axis's length does not scale
  // the rotation.
  const XMMATRIX aboutZ = XMMatrixRotationAxis(XMVectorSet(0, 0, 2, 0), 0.7f);
  const XMMATRIX expected = XMMatrixRotationZ(0.7f);
  // Compared row by row within 1e-6, since the two builders may round differently.
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(XMVector4NearEqual(aboutZ.r[r], expected.r[r], XMVectorReplicate(1e-6f)));
}

TEST(DirectXMathTest, RollPitchYawAppliesRollThenPitchThenYaw) {
  // Yaw a quarter turn maps forward onto right.
  ExpectVector(XMVector3TransformNormal(XMVectorSet(0, 0, 1, 0), XMMatrixRotationRollPitchYaw(0, XM_PIDIV2, 0)), 1,
               0, 0, 0);
  // Pitch before yaw: forward goes down first and yaw leaves it there.
  ExpectVector(
      XMVector3TransformNormal(XMVectorSet(0, 0, 1, 0), XMMatrixRotationRollPitchYaw(XM_PIDIV2, XM_PIDIV2, 0)), 0,
      -1, 0, 0);
  // Roll before pitch: x turns to y, then pitch takes y to z.
  ExpectVector(
      XMVector3TransformNormal(XMVectorSet(1, 0, 0, 0), XMMatrixRotationRollPitchYaw(XM_PIDIV2, 0, XM_PIDIV2)), 0,
      0, 1, 0);
  // The quaternion form agrees with the matrix form.
  const XMMATRIX fromQuaternion = XMMatrixRotationQuaternion(XMQuaternionRotationRollPitchYaw(0.3f, 0.5f, 0.7f));
  // The argument order is pitch, yaw, roll: the earlier checks put yaw second and roll third.
  const XMMATRIX direct = XMMatrixRotationRollPitchYaw(0.3f, 0.5f, 0.7f);
  for (int r = 0; r < 4; ++r)
    EXPECT_TRUE(XMVector4NearEqual(fromQuaternion.r[r], direct.r[r], XMVectorReplicate(1e-6f))) << r;
}

TEST(DirectXMathTest, QuaternionProductAppliesTheFirstRotationFirst) {
  const XMVECTOR aboutZ = XMQuaternionRotationAxis(XMVectorSet(0, 0, 1, 0), XM_PIDIV2);
  const XMVECTOR aboutX = XMQuaternionRotationAxis(XMVectorSet(1, 0, 0, 0), XM_PIDIV2);
  // XMQuaternionMultiply(q1, q2) applies q1 first, which as a Hamilton product is q2 * q1.
  const XMVECTOR product = XMQuaternionMultiply(aboutZ, aboutX);
  // The Hamilton product aboutX * aboutZ.
  ExpectVector(product, 0.5f, -0.5f, 0.5f, 0.5f);
  // x turns to y about z, then y to z about x.
  ExpectVector(XMVector3TransformNormal(XMVectorSet(1, 0, 0, 0), XMMatrixRotationQuaternion(product)), 0, 0, 1, 0);
  // Normalizing divides by the length 2, which leaves the identity quaternion (0, 0, 0, 1).
  ExpectVector(XMQuaternionNormalize(XMVectorSet(0, 0, 0, 2)), 0, 0, 0, 1);
}

TEST(DirectXMathTest, InverseAndTransposeRoundTrip) {
  // The rotation has determinant 1 and the translation does not change it, so the determinant is 2
  // * 3 * 4 = 24.
  const XMMATRIX m = XMMatrixRotationRollPitchYaw(0.3f, 0.5f, 0.7f) * XMMatrixScaling(2, 3, 4) *
                     XMMatrixTranslation(1, 2, 3);
  XMVECTOR determinant;
  // The determinant comes back through the pointer, replicated across the vector.
  const XMMATRIX inverse = XMMatrixInverse(&determinant, m);
  EXPECT_NEAR(XMVectorGetX(determinant), 24.0f, 1e-4f);
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  // Both orders of the product must give the identity.
  ExpectMatrix(m * inverse, identity);
  ExpectMatrix(inverse * m, identity);

  XMFLOAT4X4 original;
  XMStoreFloat4x4(&original, m);
  ExpectMatrix(XMMatrixTranspose(XMMatrixTranspose(m)), original);
  // Transpose only swaps entries and does no arithmetic, so exact equality holds.
  EXPECT_EQ(XMMatrixTranspose(m)(0, 3), m(3, 0));
}

TEST(DirectXMathTest, LookAtLHBuildsALeftHandedView) {
  // Looking along +x from the origin: ahead is +z in view space, world -z is to the right.
  const XMMATRIX view = XMMatrixLookAtLH(XMVectorZero(), XMVectorSet(1, 0, 0, 0), XMVectorSet(0, 1, 0, 0));
  // A point 5 ahead on +x lands at view z = 5.
  ExpectVector(XMVector3TransformCoord(Point(5, 0, 0), view), 0, 0, 5, 1);
  // World -z is to the right of this eye, so it maps to view +x.
  ExpectVector(XMVector3TransformCoord(Point(0, 0, -1), view), 1, 0, 0, 1);
  ExpectVector(XMVector3TransformCoord(Point(0, 2, 0), view), 0, 2, 0, 1);

  // From (0, 0, -5) looking at the origin, the axes already line up, so the view only adds 5 to z
  // and the fourth row is (0, 0, 5, 1).
  const XMMATRIX back = XMMatrixLookAtLH(XMVectorSet(0, 0, -5, 0), XMVectorZero(), XMVectorSet(0, 1, 0, 0));
  ExpectMatrix(back, XMFLOAT4X4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1));
}

TEST(DirectXMathTest, PerspectiveFovLHMapsNearToZeroAndFarToOne) {
  // With fov pi/2 the y scale is 1/tan(pi/4) = 1, and x is 1 / (4/3) = 0.75. Depth scales by far /
  // (far - near) = 101/100 = 1.01 and shifts by -near * far / (far - near) = -1.01. The 1 in row
  // 3, column 4 copies view z into w.
  const XMMATRIX projection = XMMatrixPerspectiveFovLH(XM_PIDIV2, 4.0f / 3.0f, 1.0f, 101.0f);
  ExpectMatrix(projection, XMFLOAT4X4(0.75f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0));
  // At the near plane z is (1 * 1.01 - 1.01) / 1 = 0; at the far plane it is (101 * 1.01 - 1.01) /
  // 101 = 1.
  EXPECT_NEAR(XMVectorGetZ(XMVector3TransformCoord(Point(0, 0, 1), projection)), 0.0f, kTolerance);
  EXPECT_NEAR(XMVectorGetZ(XMVector3TransformCoord(Point(0, 0, 101), projection)), 1.0f, kTolerance);
  // The top edge of the view at distance 10 lies on y = 1 in clip space.
  EXPECT_NEAR(XMVectorGetY(XMVector3TransformCoord(Point(0, 10, 10), projection)), 1.0f, kTolerance);
}

TEST(DirectXMathTest, OrthographicOffCenterLHMapsPixelsToClipSpace) {
  // The box is left 0, right 800, bottom 600, top 0. The x scale is 2/800 = 0.0025, and y is 2 /
  // (0 - 600), which is negative and flips y so that pixel rows run down. The offsets are -1 and
  // +1.
  const XMMATRIX projection = XMMatrixOrthographicOffCenterLH(0, 800, 600, 0, 0, 1);
  ExpectMatrix(projection, XMFLOAT4X4(0.0025f, 0, 0, 0, 0, -2.0f / 600.0f, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1));
  // x = 800 * 0.0025 - 1 = 1, y = 600 * (-2/600) + 1 = -1, and z = 1 at the far plane.
  ExpectVector(XMVector3TransformCoord(Point(800, 600, 1), projection), 1, -1, 1, 1);
  const XMMATRIX centred = XMMatrixOrthographicLH(20, 10, 1, 11);
  // For the centred box of 20 by 10 with depth 1 to 11: x = 10 * 2/20 = 1, y = -5 * 2/10 = -1, and
  // z = (11 - 1) / 10 = 1.
  ExpectVector(XMVector3TransformCoord(Point(10, -5, 11), centred), 1, -1, 1, 1);
}

TEST(DirectXMathTest, DecomposeRecoversScaleRotationAndTranslation) {
  const XMVECTOR rotation = XMQuaternionRotationRollPitchYaw(0.2f, -0.4f, 0.9f);
  // The composition is scale, then rotation, then translation, the order Decompose splits a matrix
  // into.
  const XMMATRIX m = XMMatrixScaling(1, 2, 3) * XMMatrixRotationQuaternion(rotation) * XMMatrixTranslation(4, 5, 6);
  XMVECTOR scale, quaternion, translation;
  // ASSERT rather than EXPECT, so the outputs are not read if the split reports failure.
  ASSERT_TRUE(XMMatrixDecompose(&scale, &quaternion, &translation, m));
  // Scale and translation both come back with w = 0.
  ExpectVector(scale, 1, 2, 3, 0);
  ExpectVector(translation, 4, 5, 6, 0);
  // q and -q are the same rotation, so the sign of w chooses which of the two to compare against
  // the original.
  const float sign = XMVectorGetW(quaternion) * XMVectorGetW(rotation) < 0 ? -1.0f : 1.0f;
  ExpectVector(quaternion * sign, XMVectorGetX(rotation), XMVectorGetY(rotation), XMVectorGetZ(rotation),
               XMVectorGetW(rotation));
}
