/*
 * Tests a contact generator that walks a list of particle pointers and writes one contact record
 * for each pair of overlapping spheres, in the list's nested-loop order, up to a record limit. The
 * fixture places particles on the x axis with a chosen radius and keeps pointers to them in a list
 * handed to the generator, which rereads that list at every call.
 */
#include "physics/particle_sphere_contact.h"

#include <gtest/gtest.h>

#include <vector>

#include "physics/particle.h"
#include "physics/particle_contact_record.h"

using namespace DirectX;

namespace {

class ParticleSphereContactTest : public ::testing::Test {
 protected:
  // The slot is indexed by the list's size so that each pointer in the list refers to its own
  // storage slot; at most four particles fit.
  void Add(float x, float radius = 1.0f) {
    Particle& particle = storage[list.size()];
    particle.SetPosition(x, 0.0f, 0.0f);
    particle.SetRadius(radius);
    list.push_back(&particle);
  }

  Particle storage[4];
  std::vector<Particle*> list;
  ParticleContactRecord records[4];
  ParticleSphereContact generator;
};

TEST_F(ParticleSphereContactTest, EveryOverlappingPairOnceInListOrder) {
  Add(0.0f);
  Add(1.0f);
  Add(1.5f);
  generator.SetParticles(&list);

  // Penetration is the sum of the radii minus the distance: 2 - 1 = 1 for (0,1), 2 - 1.5 = 0.5 for
  // (0,2) and 2 - 0.5 = 1.5 for (1,2).
  ASSERT_EQ(generator.VFillContacts(records, 4), 3u);
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i].particle[0], list[pairs[i][0]]);
    EXPECT_EQ(records[i].particle[1], list[pairs[i][1]]);
    EXPECT_FLOAT_EQ(records[i].restitution, 0.2f);
  }
  // The normal points from the second particle toward the first.
  EXPECT_EQ(records[0].contactNormal.x, -1.0f);
  EXPECT_FLOAT_EQ(records[0].penetration, 1.0f);
  EXPECT_FLOAT_EQ(records[1].penetration, 0.5f);
  EXPECT_FLOAT_EQ(records[2].penetration, 1.5f);
}

TEST_F(ParticleSphereContactTest, StopsAtTheRecordLimit) {
  Add(0.0f);
  Add(1.0f);
  Add(1.5f);
  generator.SetParticles(&list);
  // The second record is pair (0,2), not the deeper (1,2), so records follow list order rather
  // than depth.
  ASSERT_EQ(generator.VFillContacts(records, 2), 2u);
  EXPECT_EQ(records[1].particle[0], list[0]);
  EXPECT_EQ(records[1].particle[1], list[2]);
}

TEST_F(ParticleSphereContactTest, TouchingSpheresAreNoContact) {
  // Radii 1 and 0.5 at distance 1.5 just touch, which counts as no contact.
  Add(0.0f, 1.0f);
  Add(1.5f, 0.5f);
  generator.SetParticles(&list);
  EXPECT_EQ(generator.VFillContacts(records, 4), 0u);
}

TEST_F(ParticleSphereContactTest, FewerThanTwoParticlesOrNoListGiveNothing) {
  // Before any list is set the generator still answers zero rather than failing.
  EXPECT_EQ(generator.VFillContacts(records, 4), 0u);
  generator.SetParticles(&list);
  EXPECT_EQ(generator.VFillContacts(records, 4), 0u);
  Add(0.0f);
  EXPECT_EQ(generator.VFillContacts(records, 4), 0u);
  Add(0.5f);
  EXPECT_EQ(generator.VFillContacts(records, 4), 1u);  // the list is read at every call
  // A limit of zero writes nothing even though a pair overlaps.
  EXPECT_EQ(generator.VFillContacts(records, 0), 0u);
}

}  // namespace
