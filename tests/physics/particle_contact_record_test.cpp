/*
 * Tests how one contact record changes the velocities and positions of its one or two particles.
 * GroundContact builds a record whose second particle is null and whose normal points up, which
 * stands for a contact against fixed ground. The tests cover the bounce under restitution, the
 * resting case under constant acceleration, contacts that are already separating, sharing impulse
 * and penetration by inverse mass, a pair that cannot move, and waking a sleeping partner.
 */
#include "physics/particle_contact_record.h"

#include <gtest/gtest.h>

#include "physics/particle.h"

using namespace DirectX;

namespace {

// A downward velocity against this upward normal gives a negative separating speed, which means
// the two sides are closing.
ParticleContactRecord GroundContact(Particle* particle, float restitution, float penetration) {
  ParticleContactRecord record;
  record.particle[0] = particle;
  record.particle[1] = nullptr;
  record.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  record.restitution = restitution;
  record.penetration = penetration;
  return record;
}

TEST(ParticleContactRecordTest, FallingParticleBouncesWithTheRestitution) {
  Particle particle;
  particle.SetVelocity(0.0f, -2.0f, 0.0f);
  ParticleContactRecord record = GroundContact(&particle, 0.5f, 0.0f);
  // The separating speed is the velocity dotted with the normal: (0, -2, 0) · (0, 1, 0) = -2.
  EXPECT_FLOAT_EQ(record.ComputeSeparatingSpeed(), -2.0f);

  record.Resolve(0.016f);

  // With restitution 0.5 the closing speed of -2 becomes a separating speed of -0.5 × -2 = 1.
  EXPECT_FLOAT_EQ(particle.GetVelocity().y, 1.0f);
  EXPECT_EQ(particle.GetVelocity().x, 0.0f);
  EXPECT_FLOAT_EQ(record.ComputeSeparatingSpeed(), 1.0f);
}

TEST(ParticleContactRecordTest, RestingParticleUnderConstantAccelerationDoesNotBounce) {
  Particle particle;
  particle.SetAcceleration(0.0f, -10.0f, 0.0f);
  // -0.16 is exactly what an acceleration of -10 builds up over dt 0.016. All the closing speed
  // therefore comes from this frame's acceleration, and the test expects it to be removed rather
  // than turned into a bounce of 0.2 × 0.16.
  particle.SetVelocity(0.0f, -0.16f, 0.0f);
  ParticleContactRecord record = GroundContact(&particle, 0.2f, 0.0f);

  record.ResolveVelocity(0.016f);

  EXPECT_NEAR(particle.GetVelocity().y, 0.0f, 1e-6f);
}

TEST(ParticleContactRecordTest, SeparatingParticlesAreLeftAlone) {
  Particle particle;
  // A positive separating speed means the particle is already moving away, so the velocity is
  // expected to stay as it is.
  particle.SetVelocity(0.0f, 0.5f, 0.0f);
  ParticleContactRecord record = GroundContact(&particle, 0.5f, 0.0f);
  record.ResolveVelocity(0.016f);
  EXPECT_FLOAT_EQ(particle.GetVelocity().y, 0.5f);
}

TEST(ParticleContactRecordTest, ImpulseIsSharedByInverseMass) {
  Particle first;
  Particle second;
  first.SetInverseMass(1.0f);
  second.SetInverseMass(3.0f);
  first.SetVelocity(-1.0f, 0.0f, 0.0f);
  second.SetVelocity(1.0f, 0.0f, 0.0f);
  ParticleContactRecord record;
  record.particle[0] = &first;
  record.particle[1] = &second;
  record.contactNormal = XMFLOAT3(1.0f, 0.0f, 0.0f);
  record.restitution = 0.0f;

  record.ResolveVelocity(0.016f);

  // Closing speed 2 is removed: impulse 2 / 4 = 0.5 per unit of inverse mass.
  EXPECT_FLOAT_EQ(first.GetVelocity().x, -0.5f);
  // Both particles end at -0.5, so no closing speed is left along the normal.
  EXPECT_FLOAT_EQ(second.GetVelocity().x, -0.5f);
}

TEST(ParticleContactRecordTest, PenetrationIsSplitByInverseMass) {
  Particle first;
  Particle second;
  first.SetInverseMass(1.0f);
  second.SetInverseMass(3.0f);
  first.SetPosition(0.0f, 0.0f, 1.0f);
  second.SetPosition(0.0f, 0.0f, 0.0f);
  ParticleContactRecord record;
  record.particle[0] = &first;
  record.particle[1] = &second;
  record.contactNormal = XMFLOAT3(0.0f, 0.0f, 1.0f);
  record.penetration = 0.4f;

  // The total inverse mass is 4, so the 0.4 of penetration gives 0.1 per unit: first moves +0.1
  // along the normal and second moves -0.3.
  record.ResolvePenetration(0.016f);

  EXPECT_FLOAT_EQ(record.particleMovement[0].z, 0.1f);
  EXPECT_FLOAT_EQ(record.particleMovement[1].z, -0.3f);
  EXPECT_FLOAT_EQ(first.GetPosition().z, 1.1f);
  EXPECT_FLOAT_EQ(second.GetPosition().z, -0.3f);
  EXPECT_FLOAT_EQ(record.penetration, 0.4f);  // the solver keeps it up to date, not the record
}

TEST(ParticleContactRecordTest, ImmovablePairChangesNothing) {
  Particle first;
  Particle second;
  first.SetInverseMass(0.0f);
  second.SetInverseMass(0.0f);
  first.SetVelocity(0.0f, -1.0f, 0.0f);
  ParticleContactRecord record;
  record.particle[0] = &first;
  record.particle[1] = &second;
  record.contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
  record.penetration = 0.5f;
  // Movement is preset to a nonzero value so the test can check that Resolve writes zero when the
  // total inverse mass is zero.
  record.particleMovement[0] = XMFLOAT3(9.0f, 9.0f, 9.0f);

  record.Resolve(0.016f);

  EXPECT_FLOAT_EQ(first.GetVelocity().y, -1.0f);
  EXPECT_EQ(first.GetPosition().y, 0.0f);
  EXPECT_EQ(second.GetPosition().y, 0.0f);
  EXPECT_EQ(record.particleMovement[0].x, 0.0f);
  EXPECT_EQ(record.particleMovement[0].y, 0.0f);
}

TEST(ParticleContactRecordTest, GroundContactMovesOnlyItsParticle) {
  Particle particle;
  particle.SetInverseMass(0.5f);
  ParticleContactRecord record = GroundContact(&particle, 0.0f, 0.25f);
  // The slot for the missing particle is preset so the test can check that it is overwritten with
  // zero.
  record.particleMovement[1] = XMFLOAT3(9.0f, 9.0f, 9.0f);
  record.ResolvePenetration(0.016f);
  // The only movable side takes the whole 0.25 of penetration, whatever its inverse mass.
  EXPECT_FLOAT_EQ(particle.GetPosition().y, 0.25f);
  EXPECT_EQ(record.particleMovement[1].y, 0.0f);
}

TEST(ParticleContactRecordTest, WakesTheSleepingPartnerOfAnAwakeParticle) {
  struct Case {
    bool firstAwake;
    bool secondAwake;
  };
  // All four awake/asleep combinations are checked. Afterwards both particles are expected awake
  // if either one was, and a sleeping pair stays asleep.
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << c.firstAwake << c.secondAwake);
    Particle first;
    Particle second;
    first.SetAwake(c.firstAwake);
    second.SetAwake(c.secondAwake);
    ParticleContactRecord record;
    record.particle[0] = &first;
    record.particle[1] = &second;
    record.WakeSleepingPartner();
    const bool anyAwake = c.firstAwake || c.secondAwake;
    EXPECT_EQ(first.IsAwake(), anyAwake);
    EXPECT_EQ(second.IsAwake(), anyAwake);
  }
}

TEST(ParticleContactRecordTest, GroundContactWakesNothing) {
  Particle particle;
  particle.SetAwake(false);
  ParticleContactRecord record = GroundContact(&particle, 0.0f, 0.0f);
  // With no partner nothing is woken, not even the sleeping particle itself.
  record.WakeSleepingPartner();
  EXPECT_FALSE(particle.IsAwake());
}

}  // namespace
