/*
 * Places particles around a sphere of ground and checks the records GeoGroundContacts writes.
 * Penetration is sphere radius plus particle radius minus centre distance, and the normal points
 * from the sphere centre to the particle. The count respects the record limit.
 */
#include "physics/geo_ground_contacts.h"

#include <gtest/gtest.h>

#include "physics/particle.h"
#include "physics/particle_contact_record.h"
#include "tests/physics/fake_engine_physics.h"

using namespace DirectX;

namespace {

class GeoGroundContactsTest : public ::testing::Test {
 protected:
  // Ids start at 1 because count is bumped before Register, and the facade reports 0 for unknown
  // particles.
  Particle* Add(XMFLOAT3 position, float radius = 1.0f) {
    Particle& particle = particles[count++];
    particle.SetPosition(position);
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

TEST_F(GeoGroundContactsTest, ParticleSunkIntoTheSphereTouchesAlongTheRadius) {
  // Distance 10.5 from the centre gives 10 + 1 − 10.5 = 0.5 penetration with normal (0, 0, 1).
  Particle* particle = Add(XMFLOAT3(0.0f, 0.0f, 10.5f));
  GeoGroundContacts ground(XMFLOAT3(0.0f, 0.0f, 0.0f), 10.0f, 0.2f, &physics);

  ASSERT_EQ(ground.VFillContacts(records, 4), 1u);
  EXPECT_EQ(records[0].particle[0], particle);
  EXPECT_EQ(records[0].particle[1], nullptr);
  EXPECT_FLOAT_EQ(records[0].penetration, 0.5f);
  EXPECT_EQ(records[0].contactNormal.x, 0.0f);
  EXPECT_EQ(records[0].contactNormal.y, 0.0f);
  EXPECT_EQ(records[0].contactNormal.z, 1.0f);
  EXPECT_FLOAT_EQ(records[0].restitution, 0.2f);
}

TEST_F(GeoGroundContactsTest, CentreAwayFromTheOrigin) {
  Add(XMFLOAT3(3.0f, 4.0f, 5.0f), 0.5f);
  // The offset (3, 4, 0) has length 5, so penetration is 5 + 0.5 − 5 = 0.5 and the normal is (0.6,
  // 0.8, 0). The centre is also accepted as a vector with w 1.
  GeoGroundContacts ground(XMVectorSet(0.0f, 0.0f, 5.0f, 1.0f), 5.0f, 0.2f, &physics);
  ASSERT_EQ(ground.VFillContacts(records, 4), 1u);
  EXPECT_FLOAT_EQ(records[0].penetration, 0.5f);
  EXPECT_FLOAT_EQ(records[0].contactNormal.x, 0.6f);
  EXPECT_FLOAT_EQ(records[0].contactNormal.y, 0.8f);
  EXPECT_EQ(records[0].contactNormal.z, 0.0f);
}

TEST_F(GeoGroundContactsTest, TouchingExactlyIsNoContact) {
  // 10 + 1 − 11 = 0 penetration, which yields no record.
  Add(XMFLOAT3(0.0f, 11.0f, 0.0f));
  GeoGroundContacts ground(XMFLOAT3(0.0f, 0.0f, 0.0f), 10.0f, 0.2f, &physics);
  EXPECT_EQ(ground.VFillContacts(records, 4), 0u);
}

TEST_F(GeoGroundContactsTest, ParticleAtTheCentreGetsTheZeroNormal) {
  // Zero distance gives penetration 11, and the test expects an all-zero normal.
  Add(XMFLOAT3(0.0f, 0.0f, 0.0f));
  GeoGroundContacts ground(XMFLOAT3(0.0f, 0.0f, 0.0f), 10.0f, 0.2f, &physics);
  ASSERT_EQ(ground.VFillContacts(records, 4), 1u);
  EXPECT_FLOAT_EQ(records[0].penetration, 11.0f);
  EXPECT_EQ(records[0].contactNormal.x, 0.0f);
  EXPECT_EQ(records[0].contactNormal.y, 0.0f);
  EXPECT_EQ(records[0].contactNormal.z, 0.0f);
}

TEST_F(GeoGroundContactsTest, StopsAtTheRecordLimit) {
  // Each particle sits on the surface with radius 1, so each one penetrates by 1.
  Add(XMFLOAT3(0.0f, 10.0f, 0.0f));
  Add(XMFLOAT3(0.0f, -10.0f, 0.0f));
  Add(XMFLOAT3(10.0f, 0.0f, 0.0f));
  GeoGroundContacts ground(XMFLOAT3(0.0f, 0.0f, 0.0f), 10.0f, 0.2f, &physics);
  EXPECT_EQ(ground.VFillContacts(records, 2), 2u);
  // A limit of 0 writes nothing, and each call scans afresh, so a larger limit then finds all
  // three.
  EXPECT_EQ(ground.VFillContacts(records, 0), 0u);
  EXPECT_EQ(ground.VFillContacts(records, 4), 3u);
}

}  // namespace
