#include "physics/aero.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

namespace {

// A surface that turns air flowing along body x into a force along body -y.
const XMFLOAT3X3 kLiftTensor(0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);

// Turned 90 degrees about z: body x is world y, body y is world -x.
RigidBody TurnedBody() {
  RigidBody body;
  body.SetOrientation(XMQuaternionRotationAxis(XMVectorSet(0, 0, 1, 0), XM_PIDIV2));
  body.CalculateDerivedData();
  return body;
}

}  // namespace

TEST(AeroTest, AirSpeedGoesThroughTheTensorInBodyAxes) {
  const XMFLOAT3 still(0.0f, 0.0f, 0.0f);
  Aero aero(kLiftTensor, XMFLOAT3(0.0f, 0.0f, 0.0f), &still);
  RigidBody body = TurnedBody();
  body.SetVelocity(0.0f, 2.0f, 0.0f);  // along body x
  aero.VUpdateForce(&body, 0.016f);
  // Body force (0, -2, 0) is world (2, 0, 0).
  ExpectNear(body.GetForceAccum(), 2.0f, 0.0f, 0.0f);
  ExpectNear(body.GetTorqueAccum(), 0.0f, 0.0f, 0.0f);
}

TEST(AeroTest, WindAddsToTheBodyVelocityAndIsReadAtEveryUpdate) {
  XMFLOAT3 wind(0.0f, -2.0f, 0.0f);
  Aero aero(XMLoadFloat3x3(&kLiftTensor), XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f), &wind);
  RigidBody body = TurnedBody();
  body.SetVelocity(0.0f, 2.0f, 0.0f);
  aero.VUpdateForce(&body, 0.016f);
  ExpectNear(body.GetForceAccum(), 0.0f, 0.0f, 0.0f);

  wind = XMFLOAT3(0.0f, 2.0f, 0.0f);
  body.SetAwake(false);  // which also stops the body
  body.SetVelocity(0.0f, 2.0f, 0.0f);
  aero.VUpdateForce(&body, 0.016f);
  ExpectNear(body.GetForceAccum(), 4.0f, 0.0f, 0.0f);
  // Applied at body point (1, 0, 0), which is world (0, 1, 0): (0, 1, 0) x (4, 0, 0).
  ExpectNear(body.GetTorqueAccum(), 0.0f, 0.0f, -4.0f);
  EXPECT_TRUE(body.IsAwake());
}
