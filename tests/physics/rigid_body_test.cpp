/*
 * Tests RigidBody's defaults, semi-implicit integration with per-second damping, sleep and wake
 * rules, torque from off-centre forces, world-space inertia, and conversions between body and
 * world space. Each test builds a fresh body through setters and then integrates or queries it,
 * comparing the result with hand-worked numbers through the ExpectNear helpers. Order matters
 * throughout these tests. The transform and world inverse inertia tensor reflect a new position or
 * orientation only after CalculateDerivedData or Integrate has run. For that reason most tests
 * call CalculateDerivedData before reading them or before adding forces at points.
 */
#include "physics/rigid_body.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>

#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

namespace {

// Turns by the given degrees about world z. A 90 degree turn sends body x to world y and body y to
// world -x, which keeps the expected values easy to work by hand.
XMVECTOR AboutZ(float degrees) {
  return XMQuaternionRotationAxis(XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f), XMConvertToRadians(degrees));
}

}  // namespace

// A fresh body has unit mass, is awake and cannot sleep. Its motion starts at twice the sleep
// epsilon, its damping factors of 1 lose nothing, and it has identity orientation and unit inverse
// inertia.
TEST(RigidBodyTest, FreshBodyIsAUnitMassAtRestWithConsistentDerivedData) {
  RigidBody body;
  EXPECT_FLOAT_EQ(body.GetMass(), 1.0f);
  EXPECT_TRUE(body.IsAwake());
  EXPECT_FALSE(body.CanSleep());
  EXPECT_FLOAT_EQ(body.GetMotion(), 2.0f * body.GetSleepEpsilon());
  EXPECT_FLOAT_EQ(body.GetLinearDamping(), 1.0f);
  EXPECT_FLOAT_EQ(body.GetAngularDamping(), 1.0f);
  EXPECT_EQ(body.GetOrientation().w, 1.0f);
  ExpectNear(body.GetInverseInertiaTensor(), rigid_test::Diagonal(1, 1, 1));

  // The derived data already agrees with the members: recomputing changes nothing.
  const XMFLOAT4X4 transform = body.GetTransform();
  // The comparison below is exact, so the default-constructed transform must already match what
  // CalculateDerivedData builds.
  body.CalculateDerivedData();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(body.GetTransform().m[r][c], transform.m[r][c]);
  ExpectNear(body.GetInverseInertiaTensorWorld(), rigid_test::Diagonal(1, 1, 1));

  // With zero velocity, rotation and acceleration, one step of 0.016 leaves position and
  // orientation where they were.
  body.Integrate(0.016f);
  ExpectNear(body.GetPosition(), 0, 0, 0);
  EXPECT_FLOAT_EQ(body.GetOrientation().w, 1.0f);
}

// Worked numbers: a force of 2 on mass 2 adds (1, 0, 0) to the set acceleration (0, -10, 0).
// Velocity then gains a*0.5 = (0.5, -5, 0), and position gains v_new*0.5 = (0.75, -2.5, 0).
TEST(RigidBodyTest, IntegrationIsSemiImplicit) {
  RigidBody body;
  body.SetMass(2.0f);
  body.SetAcceleration(0.0f, -10.0f, 0.0f);
  body.SetVelocity(1.0f, 0.0f, 0.0f);
  body.AddForce(XMFLOAT3(2.0f, 0.0f, 0.0f));

  body.Integrate(0.5f);

  ExpectNear(body.GetLastFrameAcceleration(), 1.0f, -10.0f, 0.0f);
  ExpectNear(body.GetVelocity(), 1.5f, -5.0f, 0.0f);
  // The position moves with the new velocity, not the old one.
  ExpectNear(body.GetPosition(), 0.75f, -2.5f, 0.0f);
  // Integrate clears the force accumulator after using it. It also refreshes the transform, so row
  // 3 already holds the new position without a separate CalculateDerivedData call.
  ExpectNear(body.GetForceAccum(), 0, 0, 0);
  ExpectNear(body.GetTransformXM().r[3], 0.75f, -2.5f, 0.0f);
}

// Damping is the fraction kept per second, applied as damping^dt. Over 2 s, velocity is scaled by
// 0.5^2 = 0.25, taking 4 to 1. Rotation is scaled by 0.25^2 = 0.0625, taking 4 to 0.25.
TEST(RigidBodyTest, DampingKeepsItsFractionPerSecond) {
  RigidBody body;
  body.SetDamping(0.5f, 0.25f);
  body.SetVelocity(4.0f, 0.0f, 0.0f);
  body.SetRotation(0.0f, 0.0f, 4.0f);
  body.Integrate(2.0f);
  ExpectNear(body.GetVelocity(), 1.0f, 0.0f, 0.0f);
  ExpectNear(body.GetRotation(), 0.0f, 0.0f, 0.25f);
}

// The XMVECTOR overloads of AddForce and AddTorque are used so that the body stays asleep (see the
// next test). Integrate then neither moves it, nor applies gravity, nor clears what was
// accumulated.
TEST(RigidBodyTest, SleepingBodyChangesNothingAndKeepsItsAccumulators) {
  RigidBody body;
  body.SetPosition(1.0f, 2.0f, 3.0f);
  body.SetAcceleration(0.0f, -10.0f, 0.0f);
  body.SetAwake(false);
  body.AddForce(XMVectorSet(5.0f, 0.0f, 0.0f, 0.0f));
  body.AddTorque(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f));

  body.Integrate(1.0f);

  EXPECT_FALSE(body.IsAwake());
  ExpectNear(body.GetPosition(), 1.0f, 2.0f, 3.0f);
  ExpectNear(body.GetVelocity(), 0, 0, 0);
  ExpectNear(body.GetForceAccum(), 5.0f, 0.0f, 0.0f);
  ExpectNear(body.GetTorqueAccum(), 0.0f, 1.0f, 0.0f);
}

// Only the XMFLOAT3 forms of AddForce and AddTorque wake the body, along with every overload of
// AddForceAtPoint and AddForceAtBodyPoint. The XMVECTOR forms of AddForce and AddTorque, and all
// forms of AddVelocity and AddRotation, leave it asleep.
TEST(RigidBodyTest, WhichOperationsWakeTheBody) {
  const XMFLOAT3 f(1.0f, 0.0f, 0.0f);
  const XMFLOAT3 p(0.0f, 1.0f, 0.0f);
  const XMVECTOR fv = XMLoadFloat3(&f);
  const XMVECTOR pv = XMLoadFloat3(&p);
  struct Case {
    std::string name;
    std::function<void(RigidBody&)> apply;
    bool wakes;
  };
  const Case cases[] = {
      {"AddForce float3", [&](RigidBody& b) { b.AddForce(f); }, true},
      {"AddForce vector", [&](RigidBody& b) { b.AddForce(fv); }, false},
      {"AddTorque float3", [&](RigidBody& b) { b.AddTorque(f); }, true},
      {"AddTorque vector", [&](RigidBody& b) { b.AddTorque(fv); }, false},
      {"AddForceAtPoint float3 float3", [&](RigidBody& b) { b.AddForceAtPoint(f, p); }, true},
      {"AddForceAtPoint float3 vector", [&](RigidBody& b) { b.AddForceAtPoint(f, pv); }, true},
      {"AddForceAtPoint vector float3", [&](RigidBody& b) { b.AddForceAtPoint(fv, p); }, true},
      {"AddForceAtPoint vector vector", [&](RigidBody& b) { b.AddForceAtPoint(fv, pv); }, true},
      {"AddForceAtBodyPoint float3 float3", [&](RigidBody& b) { b.AddForceAtBodyPoint(f, p); }, true},
      {"AddForceAtBodyPoint float3 vector", [&](RigidBody& b) { b.AddForceAtBodyPoint(f, pv); }, true},
      {"AddForceAtBodyPoint vector float3", [&](RigidBody& b) { b.AddForceAtBodyPoint(fv, p); }, true},
      {"AddForceAtBodyPoint vector vector", [&](RigidBody& b) { b.AddForceAtBodyPoint(fv, pv); }, true},
      {"AddVelocity float3", [&](RigidBody& b) { b.AddVelocity(f); }, false},
      {"AddVelocity vector", [&](RigidBody& b) { b.AddVelocity(fv); }, false},
      {"AddRotation float3", [&](RigidBody& b) { b.AddRotation(f); }, false},
      {"AddRotation vector", [&](RigidBody& b) { b.AddRotation(fv); }, false},
  };
  // Each case starts from its own sleeping body, so a body woken by one case cannot affect the
  // next.
  for (const Case& c : cases) {
    RigidBody body;
    body.SetAwake(false);
    c.apply(body);
    EXPECT_EQ(body.IsAwake(), c.wakes) << c.name;
    if (c.wakes) {
      // Waking sets motion back to twice the sleep epsilon, the same value a fresh body starts
      // with.
      EXPECT_FLOAT_EQ(body.GetMotion(), 2.0f * body.GetSleepEpsilon()) << c.name;
    }
  }
}

TEST(RigidBodyTest, ForceAtAPointAddsTheTorqueAboutTheCentre) {
  RigidBody body;
  body.SetPosition(1.0f, 1.0f, 0.0f);
  body.CalculateDerivedData();
  // The lever arm is the point minus the body position: (2, 1, 0) - (1, 1, 0) = (1, 0, 0). The
  // torque is that lever crossed with the force.
  body.AddForceAtPoint(XMFLOAT3(0.0f, 0.0f, 2.0f), XMFLOAT3(2.0f, 1.0f, 0.0f));
  ExpectNear(body.GetForceAccum(), 0.0f, 0.0f, 2.0f);
  // (1, 0, 0) x (0, 0, 2)
  ExpectNear(body.GetTorqueAccum(), 0.0f, -2.0f, 0.0f);

  // A body point goes through the transform: turned 90 degrees about z, body x is world y.
  RigidBody turned;
  turned.SetOrientation(AboutZ(90.0f));
  // Derived data must be current before AddForceAtBodyPoint, which converts the body point through
  // the transform.
  turned.CalculateDerivedData();
  turned.AddForceAtBodyPoint(XMFLOAT3(0.0f, 0.0f, 1.0f), XMFLOAT3(1.0f, 0.0f, 0.0f));
  // (0, 1, 0) x (0, 0, 1)
  ExpectNear(turned.GetTorqueAccum(), 1.0f, 0.0f, 0.0f);
}

// The inverse inertia is 1 about body x and z and 0.25 about body y. The world tensor is this
// matrix rotated by the orientation, so it is only correct after CalculateDerivedData.
TEST(RigidBodyTest, WorldInverseInertiaTensorFollowsTheOrientation) {
  // Body x is the easy axis. Turned 30 degrees about z, body x lies along
  // world (cos 30, sin 30, 0), so a torque along it turns the body about it.
  RigidBody body;
  body.SetInverseInertiaTensor(rigid_test::Diagonal(1.0f, 0.25f, 1.0f));
  body.SetOrientation(AboutZ(30.0f));
  body.CalculateDerivedData();

  const float c = std::cos(XMConvertToRadians(30.0f));
  const float s = std::sin(XMConvertToRadians(30.0f));
  body.AddTorque(XMFLOAT3(c, s, 0.0f));
  // One second with unit torque along the easy axis and damping 1 gives a rotation equal to the
  // torque, (0.866, 0.5, 0).
  body.Integrate(1.0f);
  ExpectNear(body.GetRotation(), 0.8660254f, 0.5f, 0.0f);

  // Along body y (world (-sin 30, cos 30, 0)) the body is four times harder to turn.
  RigidBody stiff;
  stiff.SetInverseInertiaTensor(rigid_test::Diagonal(1.0f, 0.25f, 1.0f));
  stiff.SetOrientation(AboutZ(30.0f));
  stiff.CalculateDerivedData();
  stiff.AddTorque(XMFLOAT3(-s, c, 0.0f));
  stiff.Integrate(1.0f);
  // The same unit torque along body y is scaled by the 0.25 entry, giving a quarter of the rate.
  ExpectNear(stiff.GetRotation(), -0.25f * s, 0.25f * c, 0.0f);
}

TEST(RigidBodyTest, AngularVelocityTurnsTheBodyAboutTheWorldAxis) {
  RigidBody body;
  const XMVECTOR start = AboutZ(90.0f);
  body.SetOrientation(start);
  body.CalculateDerivedData();
  body.SetRotation(1.0f, 0.0f, 0.0f);
  // A rotation of (1, 0, 0) for 0.01 s should turn the body by 0.01 rad about world x.
  body.Integrate(0.01f);

  // The increment q' q^-1 turns about world x.
  const XMVECTOR increment = XMQuaternionMultiply(XMQuaternionInverse(start), body.GetOrientationXM());
  const XMVECTOR axis = XMVector3Normalize(XMVectorSetW(increment, 0.0f));
  ExpectNear(axis, 1.0f, 0.0f, 0.0f);
  // The angle is recovered as 2*atan2(|vector part|, w) of the increment and must equal rate times
  // step, 1 * 0.01.
  EXPECT_NEAR(2.0f * std::atan2(XMVectorGetX(XMVector3Length(XMVectorSetW(increment, 0.0f))), XMVectorGetW(increment)),
              0.01f, 1e-5f);

  // Body x lay along world y; turning about world x lifts it toward world z.
  const XMFLOAT3 bodyX = body.GetDirectionInWorldSpace(XMFLOAT3(1.0f, 0.0f, 0.0f));
  // Body x starts along world y. Turning 0.01 rad about world x takes it to (0, cos 0.01, sin
  // 0.01).
  ExpectNear(bodyX, 0.0f, std::cos(0.01f), std::sin(0.01f), 1e-5f);
}

TEST(RigidBodyTest, OrientationStaysUnitLengthWhileSpinning) {
  RigidBody body;
  body.SetRotation(3.0f, 5.0f, 7.0f);
  // With no torque, a unit tensor and damping 1, the rotation is unchanged each step. The length
  // check after 20000 steps shows the orientation stays normalised over a long spin.
  for (int step = 0; step < 20000; ++step) body.Integrate(0.016f);
  EXPECT_NEAR(XMVectorGetX(XMQuaternionLength(body.GetOrientationXM())), 1.0f, 1e-5f);
  // The spin about a principal-free (unit) tensor keeps its rate.
  ExpectNear(body.GetRotation(), 3.0f, 5.0f, 7.0f);
}

TEST(RigidBodyTest, SleepRuleStopsASlowBodyExactly) {
  RigidBody body;
  // Sleeping has to be enabled first; a fresh body cannot sleep.
  body.SetCanSleep(true);
  body.SetVelocity(0.1f, 0.0f, 0.0f);
  body.SetRotation(0.0f, 0.1f, 0.0f);
  int steps = 0;
  while (body.IsAwake() && steps < 1000) {
    body.Integrate(0.1f);
    ++steps;
  }
  ASSERT_FALSE(body.IsAwake());
  // When the body falls asleep, velocity and rotation are set to exactly zero, not merely to
  // something small.
  EXPECT_EQ(body.GetVelocity().x, 0.0f);
  EXPECT_EQ(body.GetRotation().y, 0.0f);
  // The position of the last step is kept.
  EXPECT_NEAR(body.GetPosition().x, 0.01f * steps, 1e-4f);

  // A fast body's motion is capped at ten times the threshold.
  RigidBody fast;
  fast.SetCanSleep(true);
  fast.SetVelocity(100.0f, 0.0f, 0.0f);
  for (int step = 0; step < 100; ++step) fast.Integrate(0.1f);
  // After 100 steps at speed 100 the motion sits exactly at the cap, so the cap is applied every
  // step rather than the value growing without bound.
  EXPECT_FLOAT_EQ(fast.GetMotion(), 10.0f * fast.GetSleepEpsilon());
}

TEST(RigidBodyTest, BodyThatCannotSleepNeverUpdatesItsMotion) {
  RigidBody body;
  body.SetVelocity(0.001f, 0.0f, 0.0f);
  for (int step = 0; step < 100; ++step) body.Integrate(0.1f);
  EXPECT_TRUE(body.IsAwake());
  // Motion is neither averaged nor tested while sleeping is disabled, so it keeps its starting
  // value and the body stays awake.
  EXPECT_FLOAT_EQ(body.GetMotion(), 2.0f * body.GetSleepEpsilon());

  body.SetCanSleep(true);
  body.SetAwake(false);
  // Disabling sleep on a sleeping body wakes it.
  body.SetCanSleep(false);
  EXPECT_TRUE(body.IsAwake());
}

TEST(RigidBodyTest, ImmovableBodyStillFollowsItsAcceleration) {
  RigidBody body;
  body.SetInverseMass(0.0f);
  // An inverse mass of 0 is reported as a mass of FLT_MAX, and HasMass returns false.
  EXPECT_EQ(body.GetMass(), FLT_MAX);
  EXPECT_FALSE(body.HasMass());
  body.SetVelocity(1.0f, 0.0f, 0.0f);
  body.SetAcceleration(0.0f, -1.0f, 0.0f);
  body.AddForce(XMFLOAT3(100.0f, 0.0f, 0.0f));
  body.Integrate(0.5f);
  // The force of 100 contributes nothing because it is multiplied by an inverse mass of 0. The set
  // acceleration still acts: (0, -1, 0) * 0.5 is added to a velocity of (1, 0, 0).
  ExpectNear(body.GetVelocity(), 1.0f, -0.5f, 0.0f);
}

TEST(RigidBodyTest, OrientationSettersNormalise) {
  RigidBody body;
  // The four-float form takes w first, so (1, 0, 0, 0) is the identity quaternion.
  body.SetOrientation(1.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(body.GetOrientation().x, 0.0f);
  EXPECT_EQ(body.GetOrientation().w, 1.0f);
  body.SetOrientation(XMFLOAT4(0.0f, 0.0f, 3.0f, 4.0f));
  // The XMFLOAT4 form is x, y, z, w. (0, 0, 3, 4) has length 5 and normalises to z 0.6, w 0.8.
  EXPECT_FLOAT_EQ(body.GetOrientation().z, 0.6f);
  EXPECT_FLOAT_EQ(body.GetOrientation().w, 0.8f);
  // Scalar part first in the four-float form.
  body.SetOrientation(4.0f, 0.0f, 3.0f, 0.0f);
  // Here w = 4, x = 0, y = 3, z = 0, which normalises to y 0.6, w 0.8.
  EXPECT_FLOAT_EQ(body.GetOrientation().y, 0.6f);
  EXPECT_FLOAT_EQ(body.GetOrientation().w, 0.8f);
}

TEST(RigidBodyTest, InertiaTensorIsStoredInverted) {
  RigidBody body;
  body.SetInertiaTensor(rigid_test::Diagonal(2.0f, 4.0f, 8.0f));
  // The tensor is stored inverted. Reading it back inverts it again, hence the looser 1e-4
  // tolerance on the next line.
  ExpectNear(body.GetInverseInertiaTensor(), rigid_test::Diagonal(0.5f, 0.25f, 0.125f));
  ExpectNear(body.GetInertiaTensor(), rigid_test::Diagonal(2.0f, 4.0f, 8.0f), 1e-4f);

  // The XMMATRIX overload reads the upper 3x3 block, so a scaling matrix acts as the diagonal
  // tensor (1, 2, 4).
  body.SetInertiaTensor(XMMatrixScaling(1.0f, 2.0f, 4.0f));
  ExpectNear(body.GetInverseInertiaTensor(), rigid_test::Diagonal(1.0f, 0.5f, 0.25f));

  body.SetOrientation(AboutZ(90.0f));
  // The world tensors follow the new orientation only after derived data is recalculated.
  body.CalculateDerivedData();
  // Turned 90 degrees about z, the body's x and y swap places in the world.
  ExpectNear(body.GetInverseInertiaTensorWorld(), rigid_test::Diagonal(0.5f, 1.0f, 0.25f));
  ExpectNear(body.GetInertiaTensorWorld(), rigid_test::Diagonal(2.0f, 1.0f, 4.0f), 1e-4f);
}

TEST(RigidBodyTest, LocalAndWorldSpaceRoundTrip) {
  RigidBody body;
  body.SetPosition(1.0f, -2.0f, 3.0f);
  body.SetOrientation(XMQuaternionRotationRollPitchYaw(0.3f, -1.1f, 0.7f));
  body.CalculateDerivedData();

  const XMFLOAT3 point(0.5f, 2.0f, -1.5f);
  // The orientation and position are arbitrary, so every transform and its inverse must undo each
  // other in both orders.
  ExpectNear(body.GetPointInLocalSpace(body.GetPointInWorldSpace(point)), point.x, point.y, point.z);
  ExpectNear(body.GetPointInWorldSpace(body.GetPointInLocalSpace(point)), point.x, point.y, point.z);
  ExpectNear(body.GetDirectionInLocalSpace(body.GetDirectionInWorldSpace(point)), point.x, point.y, point.z);
  ExpectNear(body.GetDirectionInWorldSpaceXM(body.GetDirectionInLocalSpaceXM(point)), point.x, point.y, point.z);

  // The body's origin is its position; directions ignore the translation,
  // points include it even when handed a vector whose w is 0.
  ExpectNear(body.GetPointInWorldSpace(XMVectorZero()), 1.0f, -2.0f, 3.0f);
  ExpectNear(body.GetDirectionInWorldSpace(XMVectorZero()), 0.0f, 0.0f, 0.0f);
  const XMVECTOR withW = XMVectorSet(0.5f, 2.0f, -1.5f, 7.0f);
  const XMFLOAT3 direction = body.GetDirectionInWorldSpace(withW);
  const XMFLOAT3 worldPoint = body.GetPointInWorldSpace(withW);
  ExpectNear(worldPoint, direction.x + 1.0f, direction.y - 2.0f, direction.z + 3.0f);
  // A direction keeps its 3D length under the rotation, and w = 7 plays no part in it.
  EXPECT_NEAR(XMVectorGetX(XMVector3Length(XMLoadFloat3(&direction))), XMVectorGetX(XMVector3Length(withW)), 1e-5f);
}

TEST(RigidBodyTest, OrientationMatrixIsTheTurnOfTheTransform) {
  RigidBody body;
  body.SetPosition(4.0f, 5.0f, 6.0f);
  body.SetOrientation(AboutZ(90.0f));
  body.CalculateDerivedData();
  // In DirectXMath's row-vector layout, row 0 is where body x goes: world y after the 90 degree
  // turn about z.
  const XMFLOAT3X3 expected(0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  ExpectNear(body.GetOrientationMatrix(), expected);
  const XMMATRIX m = body.GetOrientationMatrixXM();
  // The XMMATRIX form of the orientation is a pure rotation with translation row (0, 0, 0, 1),
  // while the full transform carries the position in row 3.
  ExpectNear(m.r[3], 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(XMVectorGetW(m.r[3]), 1.0f);
  ExpectNear(body.GetTransformXM().r[3], 4.0f, 5.0f, 6.0f);
}
