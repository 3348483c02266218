/*
 * Checks that Gravity adds mass times its acceleration to a body's force and skips bodies it
 * treats as immovable. On a sleeping body it only accumulates, and the body moves once woken.
 */
#include "physics/gravity.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

TEST(GravityTest, GivesEveryBodyWithMassTheSameAcceleration) {
  Gravity gravity(XMFLOAT3(0.0f, -9.8f, 0.0f));
  RigidBody heavy;
  heavy.SetMass(2.0f);
  gravity.VUpdateForce(&heavy, 0.016f);
  // 2 × −9.8 = −19.6.
  ExpectNear(heavy.GetForceAccum(), 0.0f, -19.6f, 0.0f);

  // The w of 5 plays no part: 0.5 × (1, 0, 0) gives 0.5 along x.
  Gravity fromVector(XMVectorSet(1.0f, 0.0f, 0.0f, 5.0f));
  RigidBody light;
  light.SetMass(0.5f);
  fromVector.VUpdateForce(&light, 0.016f);
  ExpectNear(light.GetForceAccum(), 0.5f, 0.0f, 0.0f);
  ExpectNear(light.GetTorqueAccum(), 0.0f, 0.0f, 0.0f);
}

TEST(GravityTest, LeavesImmovableBodiesAlone) {
  Gravity gravity(XMFLOAT3(0.0f, -9.8f, 0.0f));
  RigidBody body;
  // An inverse mass as small as 1e-8 already counts as immovable here.
  body.SetInverseMass(1e-8f);
  gravity.VUpdateForce(&body, 0.016f);
  ExpectNear(body.GetForceAccum(), 0.0f, 0.0f, 0.0f);
}

TEST(GravityTest, FeedsASleepingBodyWithoutWakingIt) {
  Gravity gravity(XMFLOAT3(0.0f, -10.0f, 0.0f));
  RigidBody body;
  body.SetAwake(false);
  gravity.VUpdateForce(&body, 0.016f);
  EXPECT_FALSE(body.IsAwake());
  // Integrating while asleep leaves the velocity at zero.
  body.Integrate(0.1f);
  ExpectNear(body.GetVelocity(), 0.0f, 0.0f, 0.0f);

  // Once something wakes it, the stored force acts.
  body.SetAwake(true);
  body.Integrate(0.1f);
  // A force of −10 acting for 0.1 gives a velocity of −1.
  ExpectNear(body.GetVelocity(), 0.0f, -1.0f, 0.0f);
}
