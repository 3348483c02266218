#include "physics/spring.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

namespace {

// The other end sits at the origin; the acted-on body's centre at (x, 0, 0).
struct SpringFixture {
  RigidBody other;
  RigidBody body;
  explicit SpringFixture(float x) {
    other.CalculateDerivedData();
    body.SetPosition(x, 0.0f, 0.0f);
    body.CalculateDerivedData();
  }
};

}  // namespace

TEST(SpringTest, PullsTowardTheOtherEndWhetherStretchedOrCompressed) {
  const float restLength = 2.0f;
  const float springConstant = 3.0f;
  struct Case {
    float x;
    float expectedForceX;
  };
  const Case cases[] = {
      {2.0f, 0.0f},   // at rest length
      {2.5f, -1.5f},  // stretched by 0.5
      {1.5f, -1.5f},  // compressed by 0.5: the same pull toward the other end
  };
  for (const Case& c : cases) {
    SpringFixture f(c.x);
    Spring spring(XMFLOAT3(0.0f, 0.0f, 0.0f), &f.other, XMFLOAT3(0.0f, 0.0f, 0.0f), springConstant, restLength);
    f.body.SetAwake(false);
    spring.VUpdateForce(&f.body, 0.016f);
    ExpectNear(f.body.GetForceAccum(), c.expectedForceX, 0.0f, 0.0f);
    ExpectNear(f.body.GetTorqueAccum(), 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(f.body.IsAwake()) << c.x;
    ExpectNear(f.other.GetForceAccum(), 0.0f, 0.0f, 0.0f);
  }
}

TEST(SpringTest, ForceAtAnOffsetPointAddsTorque) {
  // The body's connection point is one unit above its centre at (4, 0, 0);
  // the other end is the point (0, 1, 0) of a body at the origin.
  SpringFixture f(4.0f);
  Spring spring(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), &f.other, XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), 2.0f, 1.0f);
  spring.VUpdateForce(&f.body, 0.016f);
  // Length 4, stretched by 3: a pull of 6 along -x at the point (4, 1, 0).
  ExpectNear(f.body.GetForceAccum(), -6.0f, 0.0f, 0.0f);
  // (0, 1, 0) x (-6, 0, 0)
  ExpectNear(f.body.GetTorqueAccum(), 0.0f, 0.0f, 6.0f);
}

TEST(SpringTest, ConnectionPointsTurnWithTheirBodies) {
  SpringFixture f(0.0f);
  // The other body is turned 90 degrees about z: its body x points along world y.
  f.other.SetOrientation(XMQuaternionRotationAxis(XMVectorSet(0, 0, 1, 0), XM_PIDIV2));
  f.other.CalculateDerivedData();
  Spring spring(XMFLOAT3(0.0f, 0.0f, 0.0f), &f.other, XMFLOAT3(3.0f, 0.0f, 0.0f), 1.0f, 0.0f);
  spring.VUpdateForce(&f.body, 0.016f);
  ExpectNear(f.body.GetForceAccum(), 0.0f, 3.0f, 0.0f);
}
