/*
 * Drives Buoyancy::VUpdateForce on fresh rigid bodies. A table of depths checks the cut-offs and
 * the partial band, and an off-centre centre of buoyancy checks torque and waking.
 */
#include "physics/buoyancy.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

TEST(BuoyancyTest, ForceAtTheBoundariesAndInTheBand) {
  // maxDepth 2, volume 1.5, water at 1, density 1000: full force 1500 at or
  // below -1, none at or above 3, and the band law in between.
  Buoyancy buoyancy(XMFLOAT3(0.0f, -0.5f, 0.0f), 2.0f, 1.5f, 1.0f, 1000.0f);
  struct Case {
    float depth;
    float expectedY;
  };
  // The band values trace as (depth − maxDepth − waterHeight) / (2·maxDepth) × density × volume;
  // at depth 2 that is (2 − 2 − 1) / 4 × 1500 = −375.
  const Case cases[] = {
      {4.0f, 0.0f},     {3.0f, 0.0f},     {2.0f, -375.0f},  {1.0f, -750.0f},
      {0.0f, -1125.0f}, {-1.0f, 1500.0f}, {-5.0f, 1500.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    RigidBody body;
    body.SetPosition(0.0f, c.depth + 0.5f, 0.0f);  // centre of buoyancy at depth
    body.CalculateDerivedData();
    buoyancy.VUpdateForce(&body, 0.016f);
    ExpectNear(body.GetForceAccum(), 0.0f, c.expectedY, 0.0f, 1e-3f);
    ExpectNear(body.GetTorqueAccum(), 0.0f, 0.0f, 0.0f, 1e-3f);
  }
}

TEST(BuoyancyTest, OffCentreBuoyancyTurnsAndWakesTheBody) {
  // The body at −5 lies below water level 0 minus maxDepth 1, so the full 1000 applies at the
  // offset point (1, 0, 0).
  Buoyancy buoyancy(XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f), 1.0f, 1.0f, 0.0f, 1000.0f);
  RigidBody body;
  body.SetPosition(0.0f, -5.0f, 0.0f);
  body.CalculateDerivedData();
  // Put to sleep first so the test shows that the force wakes it.
  body.SetAwake(false);
  buoyancy.VUpdateForce(&body, 0.016f);
  EXPECT_TRUE(body.IsAwake());
  ExpectNear(body.GetForceAccum(), 0.0f, 1000.0f, 0.0f);
  // (1, 0, 0) x (0, 1000, 0)
  ExpectNear(body.GetTorqueAccum(), 0.0f, 0.0f, 1000.0f);
}
