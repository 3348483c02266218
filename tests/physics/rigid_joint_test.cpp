/*
 * Checks how a joint turns the distance between its two world-space points into at most one
 * contact. No contact is written while the points are no farther apart than the allowed error.
 * Beyond it, the contact runs from body a to body b, with penetration equal to the gap minus the
 * error.
 */
#include "physics/rigid_joint.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "physics/rigid_contact.h"
#include "physics/rigid_contact_resolver.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

namespace {

// Body a at the origin joined at its point (1, 0, 0) to the centre of body b.
struct JoinedPair {
  RigidBody a;
  RigidBody b;
  RigidJoint joint;
  // The points are bx − 1 apart, because a's point sits at x = 1 and b's point is b's centre.
  JoinedPair(float bx, float error) {
    a.CalculateDerivedData();
    b.SetPosition(bx, 0.0f, 0.0f);
    b.CalculateDerivedData();
    joint.Set(&a, XMFLOAT3(1.0f, 0.0f, 0.0f), &b, XMFLOAT3(0.0f, 0.0f, 0.0f), error);
  }
};

}  // namespace

TEST(RigidJointTest, NoContactUpToTheAllowedError) {
  // A gap equal to the error counts as joined, and the contact is left exactly as it was passed
  // in.
  JoinedPair pair(2.5f, 1.5f);  // the points are exactly 1.5 apart
  RigidContact contact;
  contact.penetration = -7.0f;
  EXPECT_EQ(pair.joint.AddContact(&contact, 1), 0u);
  EXPECT_EQ(contact.penetration, -7.0f);
  EXPECT_EQ(contact.body[0], nullptr);
}

TEST(RigidJointTest, ContactBeyondTheErrorPullsThePointsTogether) {
  JoinedPair pair(2.5f, 1.0f);
  RigidContact contact;
  // The joint writes one contact however much room is offered.
  ASSERT_EQ(pair.joint.AddContact(&contact, 4), 1u);
  EXPECT_EQ(contact.body[0], &pair.a);
  EXPECT_EQ(contact.body[1], &pair.b);
  ExpectNear(contact.contactNormal, 1.0f, 0.0f, 0.0f);
  // The contact point is midway between the two joint points, (1 + 2.5) / 2 = 1.75, and the
  // penetration is 1.5 − 1.0.
  ExpectNear(contact.contactPoint, 1.75f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(contact.penetration, 0.5f);
  EXPECT_EQ(contact.friction, 1.0f);
  EXPECT_EQ(contact.restitution, 0.0f);
}

TEST(RigidJointTest, WritesNothingWithoutRoom) {
  // A gap of 4 would need a contact, but a limit of 0 stops any write.
  JoinedPair pair(5.0f, 1.0f);
  RigidContact contact;
  EXPECT_EQ(pair.joint.AddContact(&contact, 0), 0u);
  EXPECT_EQ(contact.body[0], nullptr);
}

TEST(RigidJointTest, PointsFollowTheirBodies) {
  RigidBody a;
  RigidBody b;
  a.SetOrientation(XMQuaternionRotationAxis(XMVectorSet(0, 0, 1, 0), XM_PIDIV2));
  a.CalculateDerivedData();  // a's point (1, 0, 0) is now world (0, 1, 0)
  b.SetPosition(0.0f, 3.0f, 0.0f);
  b.CalculateDerivedData();
  RigidJoint joint;
  joint.Set(&a, XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f), &b, XMVectorSet(0.0f, -1.0f, 0.0f, 0.0f), 0.1f);
  RigidContact contact;
  ASSERT_EQ(joint.AddContact(&contact, 1), 1u);
  ExpectNear(contact.contactNormal, 0.0f, 1.0f, 0.0f);
  // b's point (0, −1, 0) sits at world (0, 2, 0), one unit from a's point, so the penetration is 1
  // − 0.1.
  EXPECT_FLOAT_EQ(contact.penetration, 0.9f);

  // Resolving the contact brings b's point back to within the error, a being immovable.
  a.SetInverseMass(0.0f);
  // A zero inverse inertia tensor, together with the zero inverse mass, lets only b take the
  // correction.
  a.SetInverseInertiaTensor(XMFLOAT3X3());
  a.CalculateDerivedData();
  RigidContactResolver resolver(4, 0.01f, 0.0001f);
  resolver.ResolveContacts(&contact, 1, 0.016f);
  b.CalculateDerivedData();
  // b moves down by the full 0.9, from 3 to 2.1.
  ExpectNear(b.GetPosition(), 0.0f, 2.1f, 0.0f, 1e-4f);
  // After resolving, the gap can fall to within the error, in which case no contact is written.
  // The check therefore applies only when one is.
  if (joint.AddContact(&contact, 1) == 1) {
    EXPECT_LT(contact.penetration, 1e-5f);
  }
}
