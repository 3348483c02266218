/*
 * Tests that RigidCollisionShape places itself by combining its body's transform with its own
 * offset matrix. The test points the shape at a body, sets an offset, and calls CalculateInternals
 * to cache the combined transform. GetAxis then reads rows 0 to 2 of that transform as the shape's
 * axes and row 3 as its position. The cache only changes when CalculateInternals runs.
 */
#include "physics/rigid_collision_shape.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

TEST(RigidCollisionShapeTest, OffsetIsPlacedInTheBodysFrame) {
  // Body at (5, 0, 0) turned 90 degrees about z; the shape sits one unit
  // along body x, which is world y.
  RigidBody body;
  body.SetPosition(5.0f, 0.0f, 0.0f);
  body.SetOrientation(XMQuaternionRotationAxis(XMVectorSet(0, 0, 1, 0), XM_PIDIV2));
  body.CalculateDerivedData();

  RigidCollisionShape shape;
  shape.body = &body;
  XMStoreFloat4x4(&shape.offset, XMMatrixTranslation(1.0f, 0.0f, 0.0f));
  shape.CalculateInternals();

  // The offset (1, 0, 0) in the body frame is world y after the turn. Adding the body's position
  // (5, 0, 0) gives (5, 1, 0).
  ExpectNear(shape.GetAxis(3), 5.0f, 1.0f, 0.0f);
  const XMVECTOR position = shape.GetAxisXM(3);
  // The XMVECTOR form returns w = 0 even for the position row.
  EXPECT_EQ(XMVectorGetW(position), 0.0f);
  ExpectNear(shape.GetAxis(0), 0.0f, 1.0f, 0.0f);
  ExpectNear(shape.GetAxis(1), -1.0f, 0.0f, 0.0f);
  ExpectNear(shape.GetAxis(2), 0.0f, 0.0f, 1.0f);
  ExpectNear(shape.GetTransformXM().r[3], 5.0f, 1.0f, 0.0f);
}

TEST(RigidCollisionShapeTest, FollowsTheBodyOnlyWhenRecalculated) {
  RigidBody body;
  body.CalculateDerivedData();
  RigidCollisionShape shape;
  shape.body = &body;
  shape.CalculateInternals();
  ExpectNear(shape.GetAxis(3), 0.0f, 0.0f, 0.0f);

  body.SetPosition(0.0f, 2.0f, 0.0f);
  body.CalculateDerivedData();
  // Moving the body and refreshing it leaves the shape's cached transform stale until
  // CalculateInternals runs again.
  ExpectNear(shape.GetAxis(3), 0.0f, 0.0f, 0.0f);
  shape.CalculateInternals();
  ExpectNear(shape.GetAxis(3), 0.0f, 2.0f, 0.0f);
  EXPECT_EQ(shape.GetTransform().m[3][1], 2.0f);
}
