/*
 * Tests a single RigidContact. It covers building the orthonormal contact basis from the normal
 * and CalculateInternals, which swaps a missing first body, computes contact-space velocity and
 * the desired velocity change with a low-speed bounce cutoff. It also covers computing impulses
 * and applying velocity and position changes, with the angular limit. The tests follow the order
 * SetBodyData, then normal and point, then CalculateDerivedData on each body, then
 * CalculateInternals with the step length, and only then any Apply call. SphereOnGround builds the
 * recurring case of a unit sphere resting on the ground.
 */
#include "physics/rigid_contact.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;
using rigid_test::Float3;

namespace {

// Reads one row of contactToWorld as a vector with w = 0, so the 3D dot and cross products below
// see only the row.
XMVECTOR Row(const XMFLOAT3X3& m, int row) { return XMVectorSet(m.m[row][0], m.m[row][1], m.m[row][2], 0.0f); }

float Dot(FXMVECTOR a, FXMVECTOR b) { return XMVectorGetX(XMVector3Dot(a, b)); }

// A solid sphere of mass 1 and radius 1 (inverse inertia 2.5 I) resting on
// the ground plane y = 0, touching it at the origin.
struct SphereOnGround {
  RigidBody sphere;
  RigidContact contact;
  // The centre is at (0, 1, 0) and the point at the origin, so the relative contact position is
  // (0, -1, 0). CalculateDerivedData runs before CalculateInternals so the world tensor and that
  // position are current.
  SphereOnGround(XMFLOAT3 velocity, float friction, float restitution) {
    sphere.SetPosition(0.0f, 1.0f, 0.0f);
    sphere.SetInverseInertiaTensor(rigid_test::Diagonal(2.5f, 2.5f, 2.5f));
    sphere.SetVelocity(velocity);
    sphere.CalculateDerivedData();
    contact.SetBodyData(&sphere, nullptr, friction, restitution);
    contact.contactPoint = XMFLOAT3(0.0f, 0.0f, 0.0f);
    contact.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
    contact.CalculateInternals(0.016f);
  }
  XMFLOAT3 FrictionImpulse() const {
    // The second entry belongs to the absent second body; the contact has only a body in slot 0.
    const XMFLOAT3X3 tensors[2] = {sphere.GetInverseInertiaTensorWorld(), XMFLOAT3X3()};
    return contact.CalculateFrictionImpulse(tensors);
  }
};

}  // namespace

TEST(RigidContactTest, ContactBasisIsOrthonormalAndRightHanded) {
  // The normals include the axes, their negatives, vectors with one zero component, and a general
  // direction. Every one must yield a valid basis.
  const XMFLOAT3 normals[] = {
      {0.0f, 1.0f, 0.0f},    {1.0f, 0.0f, 0.0f},    {0.0f, 0.0f, 1.0f},
      {0.0f, -1.0f, 0.0f},   {-1.0f, 0.0f, 0.0f},   {0.8f, 0.6f, 0.0f},
      {0.6f, 0.8f, 0.0f},    {-0.8f, 0.0f, 0.6f},   {0.8f, -0.6f, 0.0f},
      {0.48f, -0.6f, 0.64f}, {-0.64f, 0.48f, 0.6f}, Float3(XMVector3Normalize(XMVectorSet(1, 2, -3, 0))),
  };
  for (const XMFLOAT3& n : normals) {
    SCOPED_TRACE(testing::Message() << n.x << ", " << n.y << ", " << n.z);
    RigidContact contact;
    contact.contactNormal = n;
    contact.CalculateContactBasis();
    const XMVECTOR r0 = Row(contact.contactToWorld, 0);
    const XMVECTOR r1 = Row(contact.contactToWorld, 1);
    const XMVECTOR r2 = Row(contact.contactToWorld, 2);
    ExpectNear(r0, n.x, n.y, n.z);
    EXPECT_NEAR(Dot(r1, r1), 1.0f, 1e-5f);
    EXPECT_NEAR(Dot(r2, r2), 1.0f, 1e-5f);
    EXPECT_NEAR(Dot(r0, r1), 0.0f, 1e-5f);
    EXPECT_NEAR(Dot(r0, r2), 0.0f, 1e-5f);
    EXPECT_NEAR(Dot(r1, r2), 0.0f, 1e-5f);
    // A triple product of +1 means the basis is right-handed as well as orthonormal.
    EXPECT_NEAR(Dot(XMVector3Cross(r0, r1), r2), 1.0f, 1e-5f);
  }
}

TEST(RigidContactTest, ContactBasisOfTheAxes) {
  RigidContact contact;
  contact.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  contact.CalculateContactBasis();
  // Row 0 is the normal and rows 1 and 2 are the tangents. For normal y they are z and x; for
  // normal x they are -z and y.
  ExpectNear(contact.contactToWorld, XMFLOAT3X3(0, 1, 0, 0, 0, 1, 1, 0, 0));
  contact.contactNormal = XMFLOAT3(1.0f, 0.0f, 0.0f);
  contact.CalculateContactBasis();
  ExpectNear(contact.contactToWorld, XMFLOAT3X3(1, 0, 0, 0, 0, -1, 0, 1, 0));
}

TEST(RigidContactTest, ZeroNormalGivesAContactThatDoesNothing) {
  RigidBody body;
  body.SetVelocity(1.0f, -2.0f, 3.0f);
  body.CalculateDerivedData();
  for (float friction : {0.0f, 1.0f}) {
    // The normal is left at its default, per this test's name, and the contact must still produce
    // finite numbers and move nothing. This holds for friction 0 and 1.
    RigidContact contact;
    contact.SetBodyData(&body, nullptr, friction, 0.5f);
    contact.contactPoint = XMFLOAT3(0.5f, 0.0f, 0.0f);
    contact.penetration = 0.1f;
    contact.CalculateInternals(0.016f);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_TRUE(std::isfinite(contact.contactToWorld.m[r][c]));
    EXPECT_TRUE(rigid_test::IsFinite(contact.contactVelocity));
    EXPECT_EQ(contact.desiredDeltaVelocity, 0.0f);

    XMFLOAT3 velocityChange[2], rotationChange[2], linearChange[2], angularChange[2];
    contact.ApplyVelocityChange(velocityChange, rotationChange);
    contact.ApplyPositionChange(linearChange, angularChange, contact.penetration);
    ExpectNear(velocityChange[0], 0.0f, 0.0f, 0.0f);
    ExpectNear(linearChange[0], 0.0f, 0.0f, 0.0f);
    ExpectNear(body.GetVelocity(), 1.0f, -2.0f, 3.0f);
    ExpectNear(body.GetPosition(), 0.0f, 0.0f, 0.0f);
  }
}

TEST(RigidContactTest, MissingFirstBodyIsSwappedBeforeAnythingElse) {
  RigidBody body;
  body.SetPosition(0.0f, 2.0f, 0.0f);
  body.SetVelocity(0.0f, 1.0f, 0.0f);
  body.CalculateDerivedData();
  RigidContact contact;
  contact.SetBodyData(nullptr, &body, 0.0f, 0.0f);
  contact.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  contact.contactPoint = XMFLOAT3(0.0f, 1.0f, 0.0f);
  contact.CalculateInternals(0.016f);
  // A contact with only a second body moves that body into slot 0 and negates the normal. That
  // makes the relative position (0, 1, 0) - (0, 2, 0) = (0, -1, 0).
  EXPECT_EQ(contact.body[0], &body);
  EXPECT_EQ(contact.body[1], nullptr);
  ExpectNear(contact.contactNormal, 0.0f, -1.0f, 0.0f);
  ExpectNear(contact.relativeContactPosition[0], 0.0f, -1.0f, 0.0f);
  // Moving up, against the new normal: closing at 1.
  EXPECT_FLOAT_EQ(contact.contactVelocity.x, -1.0f);
}

TEST(RigidContactTest, SlowContactsDoNotBounce) {
  struct Case {
    float closingSpeed;
    float expectedDesired;
  };
  // Restitution is 0.5 with a bounce limit of 0.25 that is inclusive. The desired change is speed
  // * (1 + 0.5) at or above the limit, and just the speed below it.
  const Case cases[] = {
      {0.2f, 0.2f},     // below the limit of 0.25: no restitution
      {0.25f, 0.375f},  // at the limit the restitution applies
      {0.3f, 0.45f},
  };
  for (const Case& c : cases) {
    SphereOnGround s(XMFLOAT3(0.0f, -c.closingSpeed, 0.0f), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(s.contact.contactVelocity.x, -c.closingSpeed);
    EXPECT_NEAR(s.contact.desiredDeltaVelocity, c.expectedDesired, 1e-6f) << c.closingSpeed;
  }
}

TEST(RigidContactTest, BounceLeavesOutTheSpeedGainedInTheLastStep) {
  RigidBody body;
  body.SetPosition(0.0f, 1.0f, 0.0f);
  body.SetVelocity(0.0f, -1.0f, 0.0f);
  body.SetAcceleration(0.0f, -10.0f, 0.0f);
  // Integrate also refreshes the transform, so no separate CalculateDerivedData call is needed
  // here.
  body.Integrate(0.1f);  // velocity -2, of which -1 came from this step
  RigidContact contact;
  contact.SetBodyData(&body, nullptr, 0.0f, 0.5f);
  contact.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  contact.contactPoint = XMFLOAT3(0.0f, 0.0f, 0.0f);
  contact.CalculateInternals(0.1f);
  EXPECT_NEAR(contact.contactVelocity.x, -2.0f, 1e-6f);
  // The bounce is taken only on the velocity not gained from acceleration in the last step.
  // Desired = 2 + 0.5 * (2 - 1) = 2.5.
  EXPECT_NEAR(contact.desiredDeltaVelocity, 2.5f, 1e-5f);
}

TEST(RigidContactTest, HeadOnFrictionlessImpulse) {
  RigidBody light;
  RigidBody heavy;
  heavy.SetMass(3.0f);
  light.SetVelocity(1.0f, 5.0f, 0.0f);  // the sideways speed takes no part without friction
  heavy.SetPosition(2.0f, 0.0f, 0.0f);
  heavy.SetVelocity(-1.0f, 0.0f, 0.0f);
  light.CalculateDerivedData();
  heavy.CalculateDerivedData();

  RigidContact contact;
  contact.SetBodyData(&light, &heavy, 0.0f, 1.0f);
  contact.contactNormal = XMFLOAT3(-1.0f, 0.0f, 0.0f);
  contact.contactPoint = XMFLOAT3(1.0f, 0.0f, 0.0f);
  contact.CalculateInternals(0.016f);
  // Relative velocity along the normal (-1, 0, 0) is (1 - (-1)) * -1 = -2. With restitution 1 the
  // desired change is 4.
  EXPECT_FLOAT_EQ(contact.contactVelocity.x, -2.0f);
  EXPECT_FLOAT_EQ(contact.desiredDeltaVelocity, 4.0f);

  const XMMATRIX tensors[2] = {light.GetInverseInertiaTensorWorldXM(), heavy.GetInverseInertiaTensorWorldXM()};
  // The points lie on the line of centres, so only inverse masses resist the impulse. The impulse
  // is 4 / (1 + 1/3) = 3 along contact x.
  ExpectNear(contact.CalculateFrictionlessImpulse(tensors), 3.0f, 0.0f, 0.0f);

  XMFLOAT3 velocityChange[2], rotationChange[2];
  contact.ApplyVelocityChange(velocityChange, rotationChange);
  // Elastic: momentum (-2) and energy (2) are kept.
  ExpectNear(light.GetVelocity(), -2.0f, 5.0f, 0.0f);
  ExpectNear(heavy.GetVelocity(), 0.0f, 0.0f, 0.0f);
  // Each body's change is the impulse times its inverse mass: 3 * 1 against light, and 3 * 1/3 on
  // heavy.
  ExpectNear(velocityChange[0], -3.0f, 0.0f, 0.0f);
  ExpectNear(velocityChange[1], 1.0f, 0.0f, 0.0f);
  ExpectNear(rotationChange[0], 0.0f, 0.0f, 0.0f);
  ExpectNear(rotationChange[1], 0.0f, 0.0f, 0.0f);
}

TEST(RigidContactTest, FrictionStopsARollingSphereSlidingAtItsContactPoint) {
  SphereOnGround s(XMFLOAT3(1.0f, -2.0f, 0.0f), 1.0f, 0.0f);
  // The basis for normal y has rows y, z, x. World (1, -2, 0) therefore becomes (-2, 0, 1) in
  // contact space.
  ExpectNear(s.contact.contactVelocity, -2.0f, 0.0f, 1.0f);
  // The normal impulse of 2 stops the closing with no bounce. At the contact point a unit
  // tangential impulse changes the sliding speed by 1 + 2.5 * 1^2 = 3.5. Stopping the slide of 1
  // therefore needs 2/7, which is within the friction limit of 1 * 2.
  ExpectNear(s.FrictionImpulse(), 2.0f, 0.0f, -2.0f / 7.0f);

  s.sphere.SetAwake(false);  // which also stops the body
  // Velocity is set again after SetAwake(false) zeroed it. ApplyVelocityChange then acts on the
  // body while leaving it asleep.
  s.sphere.SetVelocity(1.0f, -2.0f, 0.0f);
  XMFLOAT3 velocityChange[2], rotationChange[2];
  s.contact.ApplyVelocityChange(velocityChange, rotationChange);
  EXPECT_FALSE(s.sphere.IsAwake());
  ExpectNear(velocityChange[1], 0.0f, 0.0f, 0.0f);
  ExpectNear(rotationChange[1], 0.0f, 0.0f, 0.0f);
  ExpectNear(s.sphere.GetVelocity(), 5.0f / 7.0f, 0.0f, 0.0f);
  // The lever (0, -1, 0) crossed with the world impulse (-2/7, 2, 0) gives (0, 0, -2/7). The
  // inverse inertia 2.5 turns that into -5/7.
  ExpectNear(s.sphere.GetRotation(), 0.0f, 0.0f, -5.0f / 7.0f);
  // The sphere now rolls: its contact point is at rest.
  const XMVECTOR pointVelocity =
      s.sphere.GetVelocityXM() + XMVector3Cross(s.sphere.GetRotationXM(), XMVectorSet(0.0f, -1.0f, 0.0f, 0.0f));
  ExpectNear(pointVelocity, 0.0f, 0.0f, 0.0f);
}

TEST(RigidContactTest, SlidingFrictionKeepsItsDirectionInThePlane) {
  // Tangential velocity (4, 3) in contact axes; friction 0.1 cannot stop it.
  SphereOnGround s(XMFLOAT3(3.0f, -2.0f, 4.0f), 0.1f, 0.0f);
  // World (3, -2, 4) becomes contact (-2, 4, 3), with a sliding speed of 5.
  ExpectNear(s.contact.contactVelocity, -2.0f, 4.0f, 3.0f);
  // Normal impulse 2; the tangential impulse 0.1 x 2 points against (4, 3).
  ExpectNear(s.FrictionImpulse(), 2.0f, -0.16f, -0.12f);
}

TEST(RigidContactTest, ZeroPlanarImpulseDoesNotDivideByZero) {
  // Separating with no sliding: a negative normal impulse and no tangential one.
  SphereOnGround s(XMFLOAT3(0.0f, 1.0f, 0.0f), 1.0f, 0.0f);
  // A body separating at 1 with restitution 0 wants a change of -1.
  EXPECT_FLOAT_EQ(s.contact.desiredDeltaVelocity, -1.0f);
  const XMFLOAT3 impulse = s.FrictionImpulse();
  EXPECT_TRUE(rigid_test::IsFinite(impulse));
  ExpectNear(impulse, -1.0f, 0.0f, 0.0f);
}

TEST(RigidContactTest, PositionChangeSharesTheMoveWithinTheAngularLimit) {
  // Unit mass and inertia, pushed up by 1 at a contact point d along x.
  struct Case {
    float d;
    float linearMove;
    float angularMove;  // the contact point's lift from turning
  };
  // With unit mass and inertia, the resistance to moving is 1 linearly and d^2 angularly. The
  // penetration is shared in that ratio, and the angular share is capped at 0.2 * d. At d = 1 the
  // even split 0.5/0.5 is cut to 0.2 angular and 0.8 linear. At d = 5 the split 25/26 is under the
  // cap of 1.
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},                   // no lever: all linear
      {1.0f, 0.8f, 0.2f},                   // half and half, cut to 0.2 x 1 by the limit
      {5.0f, 1.0f / 26.0f, 25.0f / 26.0f},  // within the limit of 0.2 x 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    RigidBody body;
    body.CalculateDerivedData();
    RigidContact contact;
    contact.SetBodyData(&body, nullptr, 0.0f, 0.0f);
    contact.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
    contact.contactPoint = XMFLOAT3(c.d, 0.0f, 0.0f);
    contact.penetration = 1.0f;
    contact.CalculateInternals(0.016f);

    XMFLOAT3 linearChange[2], angularChange[2];
    contact.ApplyPositionChange(linearChange, angularChange, 1.0f);
    ExpectNear(linearChange[0], 0.0f, c.linearMove, 0.0f);
    ExpectNear(body.GetPosition(), 0.0f, c.linearMove, 0.0f);
    // A turn w about z moves the point at (d, 0, 0) up by w * d, so w is the angular move divided
    // by d.
    const float turn = c.d == 0.0f ? 0.0f : c.angularMove / c.d;
    ExpectNear(angularChange[0], 0.0f, 0.0f, turn);
    ExpectNear(linearChange[1], 0.0f, 0.0f, 0.0f);
    // Together they lift the contact point by the whole penetration.
    const XMVECTOR lift = XMLoadFloat3(&linearChange[0]) +
                          XMVector3Cross(XMLoadFloat3(&angularChange[0]), XMVectorSet(c.d, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(XMVectorGetY(lift), 1.0f, 1e-5f);
    // The orientation is renormalised after the angular correction.
    EXPECT_NEAR(XMVectorGetX(XMQuaternionLength(body.GetOrientationXM())), 1.0f, 1e-6f);
  }
}

TEST(RigidContactTest, PositionChangeMovesTwoBodiesApartByInverseMass) {
  RigidBody a;
  RigidBody b;
  b.SetInverseMass(3.0f);
  b.SetPosition(1.0f, 0.0f, 0.0f);
  a.CalculateDerivedData();
  b.CalculateDerivedData();
  RigidContact contact;
  contact.SetBodyData(&a, &b, 0.0f, 0.0f);
  contact.contactNormal = XMFLOAT3(-1.0f, 0.0f, 0.0f);
  contact.contactPoint = XMFLOAT3(0.5f, 0.0f, 0.0f);
  contact.CalculateInternals(0.016f);
  XMFLOAT3 linearChange[2], angularChange[2];
  // The 0.4 is split by inverse mass, 1 : 3. a moves 0.1 along the normal (-x) and b moves 0.3 the
  // other way. The points lie on the line of centres, so neither body turns.
  contact.ApplyPositionChange(linearChange, angularChange, 0.4f);
  ExpectNear(a.GetPosition(), -0.1f, 0.0f, 0.0f);
  ExpectNear(b.GetPosition(), 1.3f, 0.0f, 0.0f);
  ExpectNear(linearChange[1], 0.3f, 0.0f, 0.0f);
  ExpectNear(angularChange[1], 0.0f, 0.0f, 0.0f);
}

TEST(RigidContactTest, PositionChangeTurnsAboutTheWorldAxis) {
  // The body is turned 90 degrees about world x, which leaves its x axis on
  // world x. The correction turns it about world z, lifting that axis toward y.
  RigidBody body;
  body.SetOrientation(XMQuaternionRotationAxis(XMVectorSet(1, 0, 0, 0), XM_PIDIV2));
  body.CalculateDerivedData();
  RigidContact contact;
  contact.SetBodyData(&body, nullptr, 0.0f, 0.0f);
  contact.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  contact.contactPoint = XMFLOAT3(1.0f, 0.0f, 0.0f);
  contact.CalculateInternals(0.016f);
  XMFLOAT3 linearChange[2], angularChange[2];
  contact.ApplyPositionChange(linearChange, angularChange, 1.0f);
  // This is the same geometry as the d = 1 case above, and the 0.2 turn is about world z whatever
  // the body's orientation is.
  ExpectNear(angularChange[0], 0.0f, 0.0f, 0.2f);

  // The correction changed only the orientation, so derived data has to be rebuilt before reading
  // directions.
  body.CalculateDerivedData();
  // The step adds half the angular change times q and renormalises, which gives a half-angle
  // tangent of 0.1.
  const float angle = 2.0f * std::atan(0.1f);  // the first-order step, renormalised
  ExpectNear(body.GetDirectionInWorldSpace(XMFLOAT3(1.0f, 0.0f, 0.0f)), std::cos(angle), std::sin(angle), 0.0f);
}

TEST(RigidContactTest, SleepingBodyMovedOutOfAContactHasFreshDerivedData) {
  RigidBody body;
  body.CalculateDerivedData();
  body.SetAwake(false);
  RigidContact contact;
  contact.SetBodyData(&body, nullptr, 0.0f, 0.0f);
  contact.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  contact.contactPoint = XMFLOAT3(0.0f, -1.0f, 0.0f);
  contact.CalculateInternals(0.016f);
  XMFLOAT3 linearChange[2], angularChange[2];
  contact.ApplyPositionChange(linearChange, angularChange, 0.5f);
  EXPECT_FALSE(body.IsAwake());
  // A sleeping body has its transform refreshed by the position change and stays asleep.
  ExpectNear(body.GetTransformXM().r[3], 0.0f, 0.5f, 0.0f);

  // An awake body keeps its transform until it next integrates.
  RigidBody awake;
  awake.CalculateDerivedData();
  contact.SetBodyData(&awake, nullptr, 0.0f, 0.0f);
  // Reusing the contact with another body requires CalculateInternals again, which recomputes the
  // relative positions.
  contact.CalculateInternals(0.016f);
  contact.ApplyPositionChange(linearChange, angularChange, 0.5f);
  ExpectNear(awake.GetTransformXM().r[3], 0.0f, 0.0f, 0.0f);
  ExpectNear(awake.GetPosition(), 0.0f, 0.5f, 0.0f);
}

TEST(RigidContactTest, MatchAwakeStateWakesTheSleeper) {
  struct Case {
    bool awake0;
    bool awake1;
    bool after0;
    bool after1;
  };
  // If either body is awake both end awake. Two sleepers are left asleep.
  const Case cases[] = {
      {true, false, true, true},
      {false, true, true, true},
      {false, false, false, false},
      {true, true, true, true},
  };
  for (const Case& c : cases) {
    RigidBody a;
    RigidBody b;
    a.SetAwake(c.awake0);
    b.SetAwake(c.awake1);
    RigidContact contact;
    contact.SetBodyData(&a, &b, 0.0f, 0.0f);
    contact.MatchAwakeState();
    EXPECT_EQ(a.IsAwake(), c.after0);
    EXPECT_EQ(b.IsAwake(), c.after1);
  }
  RigidBody alone;
  alone.SetAwake(false);
  RigidContact scenery;
  scenery.SetBodyData(&alone, nullptr, 0.0f, 0.0f);
  // With no second body, there is nothing to wake the sleeper.
  scenery.MatchAwakeState();
  EXPECT_FALSE(alone.IsAwake());
}
