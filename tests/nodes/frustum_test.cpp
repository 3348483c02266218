/*
 * Checks a view frustum built from a vertical field of view, an aspect ratio and near and far
 * distances. It covers which points and spheres the frustum contains, the inward-facing planes and
 * corners it derives, how each setter rebuilds them, and what a default-constructed frustum
 * already culls. Each containment case asks both overloads of Contains, so the two are held to one
 * answer, and PlaneEquation is also tested on its own.
 */
#include "nodes/frustum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene_test_support.h"

namespace {

using namespace DirectX;
using scene_test::kTolerance;

// Compares all four coefficients within the shared tolerance, since Init derives them through
// trigonometry and normalization.
void ExpectPlane(const PlaneEquation& plane, float a, float b, float c, float d) {
  EXPECT_NEAR(plane.a, a, kTolerance);
  EXPECT_NEAR(plane.b, b, kTolerance);
  EXPECT_NEAR(plane.c, c, kTolerance);
  EXPECT_NEAR(plane.d, d, kTolerance);
}

struct ContainsCase {
  XMFLOAT3 point;
  float radius;
  bool inside;
};

void ExpectContains(const Frustum& frustum, const ContainsCase& c) {
  // Labels a failure with its point and radius, because the cases run in a loop and would
  // otherwise look alike.
  SCOPED_TRACE(::testing::Message() << "(" << c.point.x << ", " << c.point.y << ", " << c.point.z << ") r "
                                    << c.radius);
  EXPECT_EQ(frustum.Contains(XMVectorSet(c.point.x, c.point.y, c.point.z, 1.0f), c.radius), c.inside);
  EXPECT_EQ(frustum.Contains(c.point, c.radius), c.inside);
}

TEST(FrustumTest, DefaultOptionsFrustumAlongTheViewAxis) {
  // What the human view builds from the default options: Fov 90, 800 x 600, near 0.1, far 1000.
  Frustum frustum;
  frustum.Init(XMConvertToRadians(90.0f), 800.0f / 600.0f, 0.1f, 1000.0f);
  EXPECT_NEAR(frustum.m_Fov, XM_PIDIV2, 1e-6f);
  EXPECT_FLOAT_EQ(frustum.m_Aspect, 800.0f / 600.0f);
  // With fov pi/2 the half-height at depth z is tan(pi/4)·z = z and the half-width is 4/3·z. At z
  // = 10 that is 10 and 13.33, so x = 13 is inside and x = 14 outside, and near 0.1 puts z = 0.05
  // outside and z = 0.2 inside.
  const ContainsCase cases[] = {
      {{0.0f, 0.0f, 0.05f}, 0.0f, false},
      {{0.0f, 0.0f, 0.2f}, 0.0f, true},
      {{0.0f, 0.0f, 999.0f}, 0.0f, true},
      {{0.0f, 0.0f, 1001.0f}, 0.0f, false},
      // Behind the camera.
      {{0.0f, 0.0f, -5.0f}, 0.0f, false},
      // Width reaches 4/3 of the depth, height only the depth.
      {{13.0f, 0.0f, 10.0f}, 0.0f, true},
      {{14.0f, 0.0f, 10.0f}, 0.0f, false},
      {{0.0f, 9.9f, 10.0f}, 0.0f, true},
      {{0.0f, -10.1f, 10.0f}, 0.0f, false},
  };
  for (const ContainsCase& c : cases) ExpectContains(frustum, c);
}

TEST(FrustumTest, SphereOnTheRightPlane) {
  // fov pi/2 and aspect 1: the right plane is x = z.
  Frustum frustum;
  frustum.Init(XM_PIDIV2, 1.0f, 0.1f, 1000.0f);
  // (5.1, 0, 5) lies (5 − 5.1)·√½ ≈ −0.0707 from the right plane, further out than its radius
  // 0.01, so it stays outside.
  const ContainsCase cases[] = {
      {{4.99f, 0.0f, 5.0f}, 0.0f, true},
      {{5.01f, 0.0f, 5.0f}, 0.0f, false},
      // Signed distance about -0.00707, not below -0.01.
      {{5.01f, 0.0f, 5.0f}, 0.01f, true},
      {{5.1f, 0.0f, 5.0f}, 0.01f, false},
      // A big sphere around a point behind the camera reaches into the volume.
      {{0.0f, 0.0f, -1.0f}, 2.0f, true},
  };
  for (const ContainsCase& c : cases) ExpectContains(frustum, c);
}

TEST(FrustumTest, PointsOnTheNearAndFarPlanesAreInside) {
  Frustum frustum;
  // Points exactly on the near and far planes count as inside, so a signed distance of zero
  // passes, while 0.001 short of near does not.
  frustum.Init(XM_PIDIV2, 1.0f, 1.0f, 1000.0f);
  ExpectContains(frustum, {{0.0f, 0.0f, 1.0f}, 0.0f, true});
  ExpectContains(frustum, {{0.0f, 0.0f, 1000.0f}, 0.0f, true});
  ExpectContains(frustum, {{0.0f, 0.0f, 0.999f}, 0.0f, false});
}

// The planes come out normalized with normals pointing into the volume: near 0·x + 0·y + z − 2 is
// positive for z > 2, far −z + 500 for z < 500, and right −√½·x + √½·z for x < z.
TEST(FrustumTest, PlanesPointInwards) {
  Frustum frustum;
  frustum.Init(XM_PIDIV2, 1.0f, 2.0f, 500.0f);
  const float side = std::sqrt(0.5f);
  ExpectPlane(frustum.GetPlane(Frustum::Near), 0.0f, 0.0f, 1.0f, -2.0f);
  ExpectPlane(frustum.GetPlane(Frustum::Far), 0.0f, 0.0f, -1.0f, 500.0f);
  ExpectPlane(frustum.GetPlane(Frustum::Right), -side, 0.0f, side, 0.0f);
  ExpectPlane(frustum.GetPlane(Frustum::Left), side, 0.0f, side, 0.0f);
  ExpectPlane(frustum.GetPlane(Frustum::Top), 0.0f, -side, side, 0.0f);
  ExpectPlane(frustum.GetPlane(Frustum::Bottom), 0.0f, side, side, 0.0f);
  // Any side outside 1 to 5 gives the near plane.
  ExpectPlane(frustum.GetPlane(6), 0.0f, 0.0f, 1.0f, -2.0f);
  ExpectPlane(frustum.GetPlane(-1), 0.0f, 0.0f, 1.0f, -2.0f);
}

TEST(FrustumTest, CornersGoTopLeftClockwise) {
  Frustum frustum;
  // Aspect 2 and fov pi/2 give half-height 1 and half-width 2 at near 1, so the top-left corner is
  // (−2, 1, 1). At far 10 these scale to 10 and 20, putting the bottom-right corner at (20, −10,
  // 10).
  frustum.Init(XM_PIDIV2, 2.0f, 1.0f, 10.0f);
  const XMFLOAT3& topLeft = frustum.GetNearCorner(Frustum::TopLeft);
  const XMFLOAT3& bottomRight = frustum.GetFarCorner(Frustum::BottomRight);
  EXPECT_NEAR(topLeft.x, -2.0f, kTolerance);
  EXPECT_NEAR(topLeft.y, 1.0f, kTolerance);
  EXPECT_NEAR(topLeft.z, 1.0f, kTolerance);
  EXPECT_NEAR(bottomRight.x, 20.0f, kTolerance);
  EXPECT_NEAR(bottomRight.y, -10.0f, kTolerance);
  EXPECT_NEAR(bottomRight.z, 10.0f, kTolerance);
}

TEST(FrustumTest, SetAspectRebuildsCornersAndPlanesAndKeepsTheRest) {
  Frustum frustum;
  frustum.Init(XM_PIDIV2, 1.0f, 1.0f, 100.0f);
  // With aspect 1 the right plane is x = z, so x = 9 at z = 5 is outside.
  ExpectContains(frustum, {{9.0f, 0.0f, 5.0f}, 0.0f, false});

  frustum.SetAspect(2.0f);
  EXPECT_FLOAT_EQ(frustum.m_Aspect, 2.0f);
  EXPECT_FLOAT_EQ(frustum.m_Fov, XM_PIDIV2);
  EXPECT_FLOAT_EQ(frustum.m_Near, 1.0f);
  EXPECT_FLOAT_EQ(frustum.m_Far, 100.0f);
  // The right plane is now x = 2z; the height has not changed.
  ExpectContains(frustum, {{9.0f, 0.0f, 5.0f}, 0.0f, true});
  ExpectContains(frustum, {{0.0f, 6.0f, 5.0f}, 0.0f, false});
  EXPECT_NEAR(frustum.GetNearCorner(Frustum::TopRight).x, 2.0f, kTolerance);
  EXPECT_NEAR(frustum.GetFarCorner(Frustum::TopRight).x, 200.0f, kTolerance);
}

TEST(FrustumTest, OtherSettersRebuildThePlanes) {
  Frustum frustum;
  frustum.Init(XM_PIDIV2, 1.0f, 1.0f, 100.0f);
  frustum.SetFar(50.0f);
  ExpectContains(frustum, {{0.0f, 0.0f, 60.0f}, 0.0f, false});
  frustum.SetNear(10.0f);
  ExpectContains(frustum, {{0.0f, 0.0f, 5.0f}, 0.0f, false});
  // Fov pi/4 narrows the half-height at z = 20 to tan(pi/8)·20 ≈ 8.28, so y = 15 is outside and y
  // = 5 inside.
  frustum.SetFov(XM_PIDIV2 / 2.0f);
  ExpectContains(frustum, {{0.0f, 15.0f, 20.0f}, 0.0f, false});
  ExpectContains(frustum, {{0.0f, 5.0f, 20.0f}, 0.0f, true});
}

TEST(FrustumTest, DefaultFrustumCullsBeforeAnyInit) {
  // Unset planes would let everything through; the default frustum has planes
  // for fov pi/4, aspect 1, near 1 and far 1000 from the start.
  const Frustum frustum;
  EXPECT_FLOAT_EQ(frustum.m_Fov, 0.7853982f);
  EXPECT_FLOAT_EQ(frustum.m_Aspect, 1.0f);
  EXPECT_FLOAT_EQ(frustum.m_Near, 1.0f);
  EXPECT_FLOAT_EQ(frustum.m_Far, 1000.0f);
  ExpectContains(frustum, {{0.0f, 0.0f, 500.0f}, 0.0f, true});
  ExpectContains(frustum, {{0.0f, 0.0f, 0.5f}, 0.0f, false});
  ExpectContains(frustum, {{0.0f, 0.0f, 1001.0f}, 0.0f, false});
  ExpectContains(frustum, {{600.0f, 0.0f, 500.0f}, 0.0f, false});
}

TEST(FrustumTest, NotANumberIsOutside) {
  Frustum frustum;
  frustum.Init(XM_PIDIV2, 1.0f, 1.0f, 100.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN centre coordinate and a NaN radius must both answer outside.
  EXPECT_FALSE(frustum.Contains(XMVectorSet(nan, 0.0f, 10.0f, 1.0f), 1.0f));
  EXPECT_FALSE(frustum.Contains(XMVectorSet(0.0f, 0.0f, 10.0f, 1.0f), nan));
}

TEST(PlaneEquationTest, ThroughThreePointsAndItsSides) {
  PlaneEquation plane;
  // Counter-clockwise seen from above (+y) in a left-handed frame gives an upward normal.
  plane.Init(XMFLOAT3(0.0f, 2.0f, 0.0f), XMFLOAT3(0.0f, 2.0f, 1.0f), XMFLOAT3(1.0f, 2.0f, 0.0f));
  // Normal (0, 1, 0) with d = −2 describes y = 2. (0, 1.5, 0) lies 0.5 below and is inside only
  // once a radius of 0.5 covers it, while y = 1.4 lies 0.6 below and stays outside.
  ExpectPlane(plane, 0.0f, 1.0f, 0.0f, -2.0f);
  EXPECT_TRUE(plane.Inside(XMFLOAT3(5.0f, 2.0f, 5.0f)));
  EXPECT_TRUE(plane.Inside(XMFLOAT3(0.0f, 3.0f, 0.0f)));
  EXPECT_FALSE(plane.Inside(XMFLOAT3(0.0f, 1.5f, 0.0f)));
  EXPECT_TRUE(plane.Inside(XMFLOAT3(0.0f, 1.5f, 0.0f), 0.5f));
  EXPECT_FALSE(plane.Inside(XMVectorSet(0.0f, 1.4f, 0.0f, 1.0f), 0.5f));
}

TEST(PlaneEquationTest, NormalizeScalesAllFourCoefficients) {
  PlaneEquation plane{0.0f, 3.0f, 4.0f, 10.0f};
  // The normal (0, 3, 4) has length 5, so every coefficient including d is divided by 5, and 10
  // becomes 2.
  plane.Normalize();
  ExpectPlane(plane, 0.0f, 0.6f, 0.8f, 2.0f);
}

}  // namespace
