/*
 * Feeds particles at varying heights through the fake facade and checks GroundContacts. A particle
 * touches when its height is below ground level plus its radius. The record holds that gap as
 * penetration, with an upward normal and the generator's restitution, and records fill in list
 * order up to the limit.
 */
#include "physics/ground_contacts.h"

#include <gtest/gtest.h>

#include "physics/particle.h"
#include "physics/particle_contact_record.h"
#include "tests/physics/fake_engine_physics.h"

using namespace DirectX;

namespace {

class GroundContactsTest : public ::testing::Test {
 protected:
  Particle* Add(float height, float radius = 1.0f) {
    Particle& particle = particles[count++];
    particle.SetPosition(2.0f, height, -1.0f);
    particle.SetRadius(radius);
    physics.Register(count, &particle);
    return &particle;
  }

  ParticleSimulation world{16, 16};
  FakeEnginePhysics physics{world};
  Particle particles[4];
  unsigned count = 0;
  ParticleContactRecord records[4];
};

TEST_F(GroundContactsTest, ParticleBelowTheGroundPlusItsRadiusTouches) {
  // 0 + 1 − 0.25 = 0.75 penetration.
  Particle* particle = Add(0.25f);
  GroundContacts ground(0.0f, 0.5f, &physics);

  ASSERT_EQ(ground.VFillContacts(records, 4), 1u);
  EXPECT_EQ(records[0].particle[0], particle);
  EXPECT_EQ(records[0].particle[1], nullptr);
  EXPECT_FLOAT_EQ(records[0].penetration, 0.75f);
  EXPECT_EQ(records[0].contactNormal.x, 0.0f);
  EXPECT_EQ(records[0].contactNormal.y, 1.0f);
  EXPECT_EQ(records[0].contactNormal.z, 0.0f);
  EXPECT_FLOAT_EQ(records[0].restitution, 0.5f);
}

TEST_F(GroundContactsTest, TouchingExactlyIsNoContact) {
  Add(1.0f);
  // Both rest with their bottom exactly on the plane, and penetration 0 yields no record.
  Add(0.5f, 0.5f);
  GroundContacts ground(0.0f, 0.5f, &physics);
  EXPECT_EQ(ground.VFillContacts(records, 4), 0u);
}

TEST_F(GroundContactsTest, GroundLevelRaisesThePlane) {
  // −1 + 1 − (−1.5) = 1.5 for the first particle; the second, at 0.1, is above the plane.
  Add(-1.5f, 1.0f);
  Add(0.1f, 1.0f);
  GroundContacts ground(-1.0f, 0.5f, &physics);
  ASSERT_EQ(ground.VFillContacts(records, 4), 1u);
  EXPECT_EQ(records[0].particle[0], &particles[0]);
  EXPECT_FLOAT_EQ(records[0].penetration, 1.5f);
}

TEST_F(GroundContactsTest, StopsAtTheRecordLimit) {
  // Penetrations are 1, none, 0.5 and 0.8, so three touch, and a limit of 2 takes the first two in
  // list order, particles 0 and 2.
  Add(0.0f);
  Add(5.0f);
  Add(0.5f);
  Add(0.2f);
  GroundContacts ground(0.0f, 0.2f, &physics);
  ASSERT_EQ(ground.VFillContacts(records, 2), 2u);
  EXPECT_EQ(records[0].particle[0], &particles[0]);
  EXPECT_EQ(records[1].particle[0], &particles[2]);
  EXPECT_EQ(ground.VFillContacts(records, 4), 3u);
}

TEST_F(GroundContactsTest, NoFreeRecordMeansNothingIsWritten) {
  Add(0.0f);
  // A sentinel that shows the record is left unwritten.
  records[0].penetration = -7.0f;
  GroundContacts ground(0.0f, 0.2f, &physics);
  EXPECT_EQ(ground.VFillContacts(records, 0), 0u);
  EXPECT_EQ(records[0].penetration, -7.0f);
}

TEST_F(GroundContactsTest, SeesParticlesRegisteredLater) {
  // The generator keeps reading the facade's live list, so a particle added after construction
  // counts.
  GroundContacts ground(0.0f, 0.2f, &physics);
  EXPECT_EQ(ground.VFillContacts(records, 4), 0u);
  Add(0.0f);
  EXPECT_EQ(ground.VFillContacts(records, 4), 1u);
}

}  // namespace
