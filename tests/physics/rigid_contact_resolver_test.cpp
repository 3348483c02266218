/*
 * Tests RigidContactResolver, which runs a position pass followed by a velocity pass over a batch
 * of contacts. Each pass repeatedly resolves one contact that exceeds its epsilon. It then updates
 * the penetration or desired velocity of the other contacts sharing that contact's bodies. A pass
 * stops when its iteration limit is reached or nothing remains above the epsilon. GroundContact
 * builds a contact between one body and the ground. The tests check the iteration counts used and
 * the resulting body and contact state.
 */
#include "physics/rigid_contact_resolver.h"

#include <gtest/gtest.h>

#include "physics/rigid_body.h"
#include "physics/rigid_contact.h"
#include "tests/physics/rigid_test_support.h"

using namespace DirectX;
using rigid_test::ExpectNear;

namespace {

// A contact of a body with the ground below it, the contact point straight
// under the centre so that resolving it only moves the body.
RigidContact GroundContact(RigidBody& body, float penetration) {
  // Refreshes the derived data so that the contact and resolver see the body's current transform.
  body.CalculateDerivedData();
  RigidContact contact;
  contact.SetBodyData(&body, nullptr, 0.0f, 0.0f);
  contact.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  const XMFLOAT3& p = body.GetPosition();
  // The point lies one unit below the centre, so the lever arm is parallel to the upward normal
  // and the correction produces no turn.
  contact.contactPoint = XMFLOAT3(p.x, p.y - 1.0f, p.z);
  contact.penetration = penetration;
  return contact;
}

}  // namespace

TEST(RigidContactResolverTest, EqualPenetrationsResolveTheFirstContactFirst) {
  RigidBody a;
  RigidBody b;
  b.SetPosition(5.0f, 0.0f, 0.0f);
  RigidContact contacts[2] = {GroundContact(a, 0.5f), GroundContact(b, 0.5f)};
  // The three-argument constructor takes one iteration count for both passes, then the velocity
  // and position epsilons.
  RigidContactResolver resolver(1, 0.01f, 0.01f);
  resolver.ResolveContacts(contacts, 2, 0.016f);
  // With one iteration and equal depths, only the first contact is resolved: ties do not displace
  // the earlier contact.
  EXPECT_EQ(resolver.GetPositionIterationsUsed(), 1u);
  ExpectNear(a.GetPosition(), 0.0f, 0.5f, 0.0f);
  ExpectNear(b.GetPosition(), 5.0f, 0.0f, 0.0f);
  EXPECT_NEAR(contacts[0].penetration, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(contacts[1].penetration, 0.5f);
  // Both at rest: nothing for the velocity pass.
  EXPECT_EQ(resolver.GetVelocityIterationsUsed(), 0u);
}

TEST(RigidContactResolverTest, ContactsAtTheEpsilonsAreLeftAlone) {
  RigidBody body;
  RigidContact atEpsilon = GroundContact(body, 0.01f);
  RigidContactResolver resolver(10, 0.01f, 0.01f);
  // A penetration equal to the epsilon is not resolved, so the threshold is strict.
  resolver.ResolveContacts(&atEpsilon, 1, 0.016f);
  EXPECT_EQ(resolver.GetPositionIterationsUsed(), 0u);
  ExpectNear(body.GetPosition(), 0.0f, 0.0f, 0.0f);

  RigidContact deeper = GroundContact(body, 0.0125f);
  resolver.ResolveContacts(&deeper, 1, 0.016f);
  EXPECT_EQ(resolver.GetPositionIterationsUsed(), 1u);
  // The whole 0.0125 is removed in one pass, because the point sits under the centre and the move
  // is purely linear.
  ExpectNear(body.GetPosition(), 0.0f, 0.0125f, 0.0f);

  // Closing at 0.1 (too slow to bounce) wants a change of exactly 0.1.
  RigidBody falling;
  falling.SetVelocity(0.0f, -0.1f, 0.0f);
  RigidContact closing = GroundContact(falling, 0.0f);
  // SetEpsilon takes the velocity epsilon first. A desired change of 0.1 that is not above 0.1 is
  // left alone.
  resolver.SetEpsilon(0.1f, 0.01f);
  resolver.ResolveContacts(&closing, 1, 0.016f);
  EXPECT_EQ(resolver.GetVelocityIterationsUsed(), 0u);
  ExpectNear(falling.GetVelocity(), 0.0f, -0.1f, 0.0f);

  resolver.SetEpsilon(0.05f, 0.01f);
  resolver.ResolveContacts(&closing, 1, 0.016f);
  // One pass stops the fall; the refreshed contact then wants nothing more.
  EXPECT_EQ(resolver.GetVelocityIterationsUsed(), 1u);
  ExpectNear(falling.GetVelocity(), 0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(closing.desiredDeltaVelocity, 0.0f, 1e-6f);
}

TEST(RigidContactResolverTest, InvalidResolverOrEmptyBatchDoesNothing) {
  struct Case {
    unsigned velocityIterations;
    unsigned positionIterations;
    float velocityEpsilon;
    float positionEpsilon;
    bool valid;
  };
  // Validity requires both iteration counts to be non-zero and the position epsilon to be
  // non-negative. A negative velocity epsilon is still accepted.
  const Case cases[] = {
      {1, 1, 0.01f, 0.01f, true},  {1, 1, -1.0f, 0.0f, true},   {1, 1, 0.01f, -0.01f, false},
      {0, 1, 0.01f, 0.01f, false}, {1, 0, 0.01f, 0.01f, false},
  };
  for (const Case& c : cases) {
    RigidContactResolver resolver(c.velocityIterations, c.positionIterations, c.velocityEpsilon, c.positionEpsilon);
    EXPECT_EQ(resolver.IsValid(), c.valid);
    RigidBody body;
    body.SetVelocity(0.0f, -1.0f, 0.0f);
    RigidContact contact = GroundContact(body, 0.5f);
    // Valid resolvers get an empty batch and invalid ones a batch of one; both must leave body and
    // contact untouched.
    resolver.ResolveContacts(&contact, c.valid ? 0 : 1, 0.016f);
    ExpectNear(body.GetPosition(), 0.0f, 0.0f, 0.0f);
    ExpectNear(body.GetVelocity(), 0.0f, -1.0f, 0.0f);
    EXPECT_FLOAT_EQ(contact.penetration, 0.5f);
    // A contactVelocity still at 0 shows that CalculateInternals was never run on the contact.
    EXPECT_EQ(contact.contactVelocity.x, 0.0f);  // not even prepared
  }
  RigidContactResolver resolver(1, 1, 0.01f, 0.01f);
  resolver.SetIterations(0);
  EXPECT_FALSE(resolver.IsValid());
  // The one-argument SetIterations sets both counts; the two-argument form sets them separately.
  resolver.SetIterations(2, 3);
  EXPECT_TRUE(resolver.IsValid());
}

// Two unit-mass bodies meet at 0.75 on the line through their centres. The 0.5 penetration is
// therefore split evenly, 0.25 each, with no turning. The first body moves down along the normal
// and the second moves up. The contact also wakes the sleeping body.
TEST(RigidContactResolverTest, SleepingBodyTouchingAnAwakeOneIsWoken) {
  RigidBody awake;
  RigidBody sleeping;
  sleeping.SetPosition(0.0f, 1.5f, 0.0f);
  awake.CalculateDerivedData();
  sleeping.CalculateDerivedData();
  sleeping.SetAwake(false);
  RigidContact contact;
  contact.SetBodyData(&awake, &sleeping, 0.0f, 0.0f);
  contact.contactNormal = XMFLOAT3(0.0f, -1.0f, 0.0f);
  contact.contactPoint = XMFLOAT3(0.0f, 0.75f, 0.0f);
  contact.penetration = 0.5f;
  RigidContactResolver resolver(5, 0.01f, 0.01f);
  resolver.ResolveContacts(&contact, 1, 0.016f);
  EXPECT_TRUE(sleeping.IsAwake());
  ExpectNear(awake.GetPosition(), 0.0f, -0.25f, 0.0f);
  ExpectNear(sleeping.GetPosition(), 0.0f, 1.75f, 0.0f);
}

TEST(RigidContactResolverTest, ResolvingOneContactUpdatesTheOthersOfItsBodies) {
  // Body a is squeezed between the ground (0.5 deep) and body b above it (0.2 deep).
  RigidBody a;
  RigidBody b;
  b.SetPosition(0.0f, 2.0f, 0.0f);
  b.CalculateDerivedData();
  RigidContact contacts[2] = {GroundContact(a, 0.5f), {}};
  contacts[1].SetBodyData(&a, &b, 0.0f, 0.0f);
  contacts[1].contactNormal = XMFLOAT3(0.0f, -1.0f, 0.0f);
  contacts[1].contactPoint = XMFLOAT3(0.0f, 1.0f, 0.0f);
  contacts[1].penetration = 0.2f;

  RigidContactResolver resolver(1, 1, 0.01f, 0.01f);
  // The first pass picks the ground contact, 0.5 deep. Lifting a by 0.5 adds 0.5 to the contact it
  // shares with b, giving 0.2 + 0.5 = 0.7.
  resolver.ResolveContacts(contacts, 2, 0.016f);
  // Only the deepest moved a up by 0.5, which pushes it 0.5 further into b.
  ExpectNear(a.GetPosition(), 0.0f, 0.5f, 0.0f);
  ExpectNear(b.GetPosition(), 0.0f, 2.0f, 0.0f);
  EXPECT_NEAR(contacts[0].penetration, 0.0f, 1e-6f);
  EXPECT_NEAR(contacts[1].penetration, 0.7f, 1e-6f);
  EXPECT_EQ(resolver.GetPositionIterationsUsed(), 1u);

  // With passes enough, both end within the epsilon.
  resolver.SetIterations(100);
  // AdjustPositions can be run on its own over already prepared contacts. It needs more than two
  // passes because each correction pushes a back into the other contact.
  resolver.AdjustPositions(contacts, 2, 0.016f);
  EXPECT_GT(resolver.GetPositionIterationsUsed(), 2u);
  EXPECT_LT(resolver.GetPositionIterationsUsed(), 100u);
  EXPECT_LE(contacts[0].penetration, 0.01f);
  EXPECT_LE(contacts[1].penetration, 0.01f);
}

// Contact 0 holds a against the ground; contact 1 holds b against a. Both bodies fall at 1 and
// there is no penetration, so only the velocity pass does work.
TEST(RigidContactResolverTest, VelocityPassUpdatesContactsSharingABody) {
  // Two bodies falling onto the ground together, b resting on a.
  RigidBody a;
  RigidBody b;
  a.SetVelocity(0.0f, -1.0f, 0.0f);
  b.SetVelocity(0.0f, -1.0f, 0.0f);
  b.SetPosition(0.0f, 2.0f, 0.0f);
  b.CalculateDerivedData();
  RigidContact contacts[2] = {GroundContact(a, 0.0f), {}};
  contacts[1].SetBodyData(&b, &a, 0.0f, 0.0f);
  contacts[1].contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  contacts[1].contactPoint = XMFLOAT3(0.0f, 1.0f, 0.0f);

  RigidContactResolver resolver(1, 1, 0.01f, 0.01f);
  // One velocity pass resolves the ground contact, where a closes at 1 with restitution 0. That
  // stops a. The shared contact is then refreshed: b still falls at 1 relative to a, so it now
  // wants a change of 1.
  resolver.ResolveContacts(contacts, 2, 0.016f);
  // Stopping a makes b close on a at 1.
  ExpectNear(a.GetVelocity(), 0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(contacts[0].desiredDeltaVelocity, 0.0f, 1e-6f);
  EXPECT_NEAR(contacts[1].contactVelocity.x, -1.0f, 1e-6f);
  EXPECT_NEAR(contacts[1].desiredDeltaVelocity, 1.0f, 1e-6f);

  resolver.SetIterations(50);
  // Repeated passes hand the stopping impulse back and forth between the two contacts until both
  // desired changes are within the epsilon.
  resolver.AdjustVelocities(contacts, 2, 0.016f);
  EXPECT_LE(contacts[0].desiredDeltaVelocity, 0.01f);
  EXPECT_LE(contacts[1].desiredDeltaVelocity, 0.01f);
  EXPECT_NEAR(a.GetVelocity().y, 0.0f, 0.02f);
  EXPECT_NEAR(b.GetVelocity().y, 0.0f, 0.02f);
}
