/*
 * Checks the yes-or-no overlap tests between spheres, boxes and half-spaces. Each shape is
 * attached to a body that already has its derived data, and its internals are computed before
 * testing. The tests pin which boundary cases count: spheres that just touch, and boxes whose
 * faces just touch, do not overlap. A sphere or box that just touches a plane does. Box pairs are
 * also checked with their arguments swapped, including a pair that only an edge-cross-edge axis
 * separates.
 */
#include "physics/rigid_overlap_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/rigid_body.h"
#include "physics/rigid_collision_box.h"
#include "physics/rigid_collision_half_space.h"
#include "physics/rigid_collision_sphere.h"

using namespace DirectX;

namespace {

const float kRoot2 = std::sqrt(2.0f);

// A body with its derived data, ready to carry a shape.
struct Placed {
  RigidBody body;
  // Derived data is computed here, so a shape built on this body sees its final pose.
  Placed(XMFLOAT3 position, XMVECTOR orientation) {
    body.SetPosition(position);
    body.SetOrientation(orientation);
    body.CalculateDerivedData();
  }
};

// Builds a quaternion from an axis given in components and an angle in degrees.
XMVECTOR Turn(float x, float y, float z, float degrees) {
  return XMQuaternionRotationAxis(XMVectorSet(x, y, z, 0.0f), XMConvertToRadians(degrees));
}

const XMVECTOR kUnturned = XMQuaternionIdentity();

// The shape keeps a pointer to the placed body, so that body must outlive the shape.
RigidCollisionSphere Sphere(Placed& placed, float radius) {
  RigidCollisionSphere sphere;
  sphere.body = &placed.body;
  sphere.radius = radius;
  sphere.CalculateInternals();
  return sphere;
}

RigidCollisionBox Box(Placed& placed, XMFLOAT3 halfSize) {
  RigidCollisionBox box;
  box.body = &placed.body;
  box.halfSize = halfSize;
  box.CalculateInternals();
  return box;
}

}  // namespace

TEST(RigidOverlapTestsTest, Spheres) {
  struct Case {
    std::string name;
    float distance;
    bool overlap;
  };
  // The radii are 1 and 2, so the centres must be less than 3 apart to overlap: at exactly 3 the
  // spheres do not overlap.
  const Case cases[] = {
      {"apart", 3.5f, false},
      {"surfaces just touching", 3.0f, false},
      {"overlapping", 2.9f, true},
      {"concentric", 0.0f, true},
  };
  for (const Case& c : cases) {
    Placed a({0.0f, 0.0f, 0.0f}, kUnturned);
    Placed b({0.0f, c.distance, 0.0f}, kUnturned);
    EXPECT_EQ(RigidOverlapTests::SphereAndSphere(Sphere(a, 1.0f), Sphere(b, 2.0f)), c.overlap) << c.name;
  }
}

TEST(RigidOverlapTestsTest, SphereOnAPlane) {
  // The plane has normal +y at offset 1. A radius-1 sphere at height 2 touches it, and that counts
  // as an overlap.
  const RigidCollisionHalfSpace ground{XMFLOAT3(0.0f, 1.0f, 0.0f), 1.0f};
  struct Case {
    std::string name;
    float height;
    bool overlap;
  };
  // Anything below the plane, however deep, overlaps, because the half-space is solid.
  const Case cases[] = {
      {"above", 2.5f, false},
      {"resting exactly on it", 2.0f, true},
      {"sunk in", 1.5f, true},
      {"below", -10.0f, true},
  };
  for (const Case& c : cases) {
    Placed p({3.0f, c.height, -4.0f}, kUnturned);
    EXPECT_EQ(RigidOverlapTests::SphereAndHalfSpace(Sphere(p, 1.0f), ground), c.overlap) << c.name;
  }
}

TEST(RigidOverlapTestsTest, BoxCornerOnAPlane) {
  // A unit cube (half size 0.5) turned so that its diagonal stands upright:
  // 45 degrees about z, then about x by the angle that brings the diagonal to
  // vertical. Its lowest corner is half the diagonal below the centre.
  const float halfDiagonal = 0.5f * std::sqrt(3.0f);
  // The 45° turn about z happens first, then a turn of atan(1/√2) ≈ 35.26° about x, as the
  // multiplication order gives.
  const XMVECTOR cornerDown =
      XMQuaternionMultiply(Turn(0, 0, 1, 45.0f), Turn(1, 0, 0, -XMConvertToDegrees(std::atan(1.0f / kRoot2))));
  const RigidCollisionHalfSpace ground{XMFLOAT3(0.0f, 1.0f, 0.0f), 0.0f};
  struct Case {
    std::string name;
    float height;
    bool overlap;
  };
  // A corner lying exactly on the plane counts as an overlap, unlike boxes whose faces touch.
  const Case cases[] = {
      {"corner above the plane", halfDiagonal + 0.01f, false},
      {"corner exactly on the plane", halfDiagonal, true},
      {"corner through the plane", halfDiagonal - 0.01f, true},
  };
  for (const Case& c : cases) {
    Placed p({0.0f, c.height, 0.0f}, cornerDown);
    const RigidCollisionBox box = Box(p, {0.5f, 0.5f, 0.5f});
    // The box's projected half-extent on world up is its half-diagonal, 0.5·√3 ≈ 0.866.
    EXPECT_NEAR(RigidOverlapTests::TransformToAxis(box, XMVectorSet(0, 1, 0, 0)), halfDiagonal, 1e-6f);
    EXPECT_EQ(RigidOverlapTests::BoxAndHalfSpace(box, ground), c.overlap) << c.name;
  }
}

TEST(RigidOverlapTestsTest, BoxesAxisAlignedAndTurned) {
  struct Case {
    std::string name;
    XMFLOAT3 position;
    XMVECTOR orientationOne;
    XMVECTOR orientationTwo;
    bool overlap;
  };
  // The last pair: a cube turned 45 degrees about z shows a ridge along z
  // toward +x, the other, turned 45 degrees about y, a ridge along y toward
  // -x. Only the cross product of the two ridges (world x) separates them.
  const float ridges = 2.0f * kRoot2;
  const Case cases[] = {
      {"axis aligned, overlapping", {1.5f, 0.5f, 0.0f}, kUnturned, kUnturned, true},
      {"axis aligned, one inside the other", {0.0f, 0.0f, 0.0f}, kUnturned, kUnturned, true},
      {"axis aligned, faces touching", {2.0f, 0.0f, 0.0f}, kUnturned, kUnturned, false},
      {"axis aligned, apart", {2.5f, 0.0f, 0.0f}, kUnturned, kUnturned, false},
      {"both turned alike, overlapping", {1.0f, 1.0f, 0.0f}, Turn(0, 0, 1, 30), Turn(0, 0, 1, 30), true},
      {"both turned alike, apart", {3.0f, 0.0f, 0.0f}, Turn(0, 0, 1, 30), Turn(0, 0, 1, 30), false},
      {"turned, face of one separates", {3.0f, 0.0f, 0.0f}, kUnturned, Turn(1, 1, 1, 40), false},
      {"ridges apart", {ridges + 0.1f, 0.0f, 0.0f}, Turn(0, 0, 1, 45), Turn(0, 1, 0, 45), false},
      {"ridges crossing", {ridges - 0.1f, 0.0f, 0.0f}, Turn(0, 0, 1, 45), Turn(0, 1, 0, 45), true},
  };
  for (const Case& c : cases) {
    Placed one({0.0f, 0.0f, 0.0f}, c.orientationOne);
    Placed two(c.position, c.orientationTwo);
    const RigidCollisionBox boxOne = Box(one, {1.0f, 1.0f, 1.0f});
    const RigidCollisionBox boxTwo = Box(two, {1.0f, 1.0f, 1.0f});
    // Checking both argument orders catches an overlap test that depends on which box comes first.
    EXPECT_EQ(RigidOverlapTests::BoxAndBox(boxOne, boxTwo), c.overlap) << c.name;
    EXPECT_EQ(RigidOverlapTests::BoxAndBox(boxTwo, boxOne), c.overlap) << c.name << " (swapped)";
  }
}

// Only centres that are strictly closer than the sum of the projections count as overlapping.
TEST(RigidOverlapTestsTest, OverlapOnAxisIsStrict) {
  Placed one({0.0f, 0.0f, 0.0f}, kUnturned);
  Placed two({3.0f, 0.0f, 0.0f}, kUnturned);
  const RigidCollisionBox a = Box(one, {1.0f, 2.0f, 3.0f});
  const RigidCollisionBox b = Box(two, {2.0f, 1.0f, 1.0f});
  const XMVECTOR toCentre = XMVectorSet(3.0f, 0.0f, 0.0f, 0.0f);
  // On x, the projections are 1 + 2 = 3, exactly the distance between the centres, so there is no
  // overlap.
  EXPECT_FALSE(RigidOverlapTests::OverlapOnAxis(a, b, XMVectorSet(1, 0, 0, 0), toCentre));
  // On y, the distance between the centres is 0 and the projections are 2 + 1, so the boxes
  // overlap.
  EXPECT_TRUE(RigidOverlapTests::OverlapOnAxis(a, b, XMVectorSet(0, 1, 0, 0), toCentre));
  // A longer axis scales both sides alike.
  EXPECT_FLOAT_EQ(RigidOverlapTests::TransformToAxis(a, XMVectorSet(0, 0, 2, 0)), 6.0f);
}
