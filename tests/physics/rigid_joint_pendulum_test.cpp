// A body hung from an immovable body by a joint, pulled by gravity and by a
// spring to a point beside the pivot, stepped the way a rigid-body world
// would: forces, integration, then the joint's contact resolved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics/force_registry.h"
#include "physics/gravity.h"
#include "physics/rigid_body.h"
#include "physics/rigid_contact.h"
#include "physics/rigid_contact_resolver.h"
#include "physics/rigid_joint.h"
#include "physics/spring.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;

namespace {

constexpr float kMass = 2.0f;
constexpr float kGravity = 9.8f;
constexpr float kSpringConstant = 6.0f;
constexpr float kJointError = 0.01f;
const XMFLOAT3 kPivot(0.0f, 0.0f, 0.0f);
const XMFLOAT3 kBobJointPoint(0.0f, 1.0f, 0.0f);  // one unit above the bob's centre
const XMFLOAT3 kSpringAnchor(1.5f, -1.0f, 0.5f);

class JointedBodyTest : public ::testing::Test {
 protected:
  JointedBodyTest()
      : gravity(XMFLOAT3(0.0f, -kGravity, 0.0f)),
        spring(XMFLOAT3(0.0f, 0.0f, 0.0f), &anchor, kSpringAnchor, kSpringConstant, 0.0f),
        resolver(8, 0.001f, 0.0001f) {
    anchor.SetInverseMass(0.0f);
    anchor.SetInverseInertiaTensor(XMFLOAT3X3());
    anchor.CalculateDerivedData();

    bob.SetMass(kMass);
    bob.SetInertiaTensor(rigid_test::Diagonal(0.4f, 0.3f, 0.5f));
    bob.SetPosition(0.0f, -1.0f, 0.0f);
    bob.SetVelocity(2.0f, 0.0f, 1.0f);
    bob.SetRotation(-1.0f, 0.0f, 2.0f);  // keeps the joint point still at first
    bob.CalculateDerivedData();

    joint.Set(&anchor, kPivot, &bob, kBobJointPoint, kJointError);
    registry.Add(&bob, &gravity);
    registry.Add(&bob, &spring);
  }

  float JointGap() const {
    const XMVECTOR a = anchor.GetPointInWorldSpaceXM(kPivot);
    const XMVECTOR b = bob.GetPointInWorldSpaceXM(kBobJointPoint);
    return XMVectorGetX(XMVector3Length(XMVectorSetW(b - a, 0.0f)));
  }

  float Energy() const {
    const XMVECTOR v = bob.GetVelocityXM();
    const XMVECTOR w = bob.GetRotationXM();
    const float linear = 0.5f * kMass * XMVectorGetX(XMVector3Dot(v, v));
    const float angular =
        0.5f * XMVectorGetX(XMVector3Dot(w, XMVector3TransformNormal(w, bob.GetInertiaTensorWorldXM())));
    const float height = kMass * kGravity * bob.GetPosition().y;
    const XMVECTOR stretch = XMVectorSetW(bob.GetPositionXM() - XMLoadFloat3(&kSpringAnchor), 0.0f);
    const float elastic = 0.5f * kSpringConstant * XMVectorGetX(XMVector3Dot(stretch, stretch));
    return linear + angular + height + elastic;
  }

  void Step(float dt) {
    registry.ApplyAllForces(dt);
    bob.Integrate(dt);
    anchor.Integrate(dt);
    RigidContact contact;
    const unsigned written = joint.AddContact(&contact, 1);
    resolver.ResolveContacts(&contact, written, dt);
    // The resolver moves an awake body without refreshing its transform.
    bob.CalculateDerivedData();
  }

  RigidBody anchor;
  RigidBody bob;
  Gravity gravity;
  Spring spring;
  ForceRegistry registry;
  RigidJoint joint;
  RigidContactResolver resolver;
};

TEST_F(JointedBodyTest, StaysJoinedWithoutGainingEnergyForTenSeconds) {
  const float dt = 0.01f;
  const float startEnergy = Energy();
  float highestEnergy = startEnergy;
  float widestGap = 0.0f;
  float farthest = 0.0f;
  for (int step = 0; step < 1000; ++step) {
    Step(dt);
    ASSERT_TRUE(rigid_test::IsFinite(bob.GetPosition())) << "step " << step;
    widestGap = std::max(widestGap, JointGap());
    farthest = std::max(farthest, XMVectorGetX(XMVector3Length(bob.GetPositionXM())));
    highestEnergy = std::max(highestEnergy, Energy());
  }
  const float endEnergy = Energy();
  RecordProperty("start_energy", std::to_string(startEnergy));
  RecordProperty("end_energy", std::to_string(endEnergy));
  RecordProperty("highest_energy", std::to_string(highestEnergy));
  RecordProperty("widest_gap", std::to_string(widestGap));

  // The joint holds: its points never part by more than the allowed error
  // (plus what the linearised turn of the correction leaves over).
  EXPECT_LE(widestGap, kJointError + 1e-3f);
  // No drift: the centre stays one unit from the pivot.
  EXPECT_LE(farthest, 1.0f + kJointError + 1e-3f);
  EXPECT_GT(farthest, 1.0f - kJointError - 1e-3f);
  // The joint only takes energy out; integration must not put any in.
  EXPECT_LE(highestEnergy, startEnergy + 0.01f * std::fabs(startEnergy));
  EXPECT_LE(endEnergy, startEnergy);
  EXPECT_TRUE(bob.IsAwake());
}

}  // namespace
