/*
 * Checks that an AngledAero leaves a sleeping body untouched: even with a wind of 5 and a body
 * moving at 3, no force or torque builds up and the body stays asleep.
 */
#include "physics/angled_aero.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

TEST(AngledAeroTest, AppliesNoForceAndLeavesTheBodyAsleep) {
  const XMFLOAT3 wind(5.0f, 0.0f, 0.0f);
  AngledAero angled(XMFLOAT3X3(1, 0, 0, 0, 1, 0, 0, 0, 1), XMFLOAT3(1, 0, 0), &wind);
  RigidBody body;
  body.SetVelocity(0.0f, 3.0f, 0.0f);
  body.SetAwake(false);
  angled.VUpdateForce(&body, 0.016f);
  ExpectNear(body.GetForceAccum(), 0.0f, 0.0f, 0.0f);
  ExpectNear(body.GetTorqueAccum(), 0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(body.IsAwake());
}
