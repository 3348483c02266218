/*
 * Tests the four link types, which write a contact record when the distance between two particles,
 * or between a particle and an anchor, breaks the link's rule. Cables write only when stretched
 * past their maximum. Rods write whenever the length is not exact: the normal pulls the particle
 * in when the link is too long and pushes it out when too short, and the penetration is the size
 * of the error. All cases are built along the x axis with one shared record. A zero current
 * length, or no free record, writes nothing.
 */
#include <gtest/gtest.h>

#include "physics/anchored_fixed_distance_link.h"
#include "physics/anchored_max_distance_link.h"
#include "physics/particle.h"
#include "physics/particle_contact_record.h"
#include "physics/particle_fixed_distance_link.h"
#include "physics/particle_max_distance_link.h"

using namespace DirectX;

namespace {

// The fixture places both particles on the x axis and shares one record among all the calls in a
// test.
class ParticleLinksTest : public ::testing::Test {
 protected:
  void Place(float firstX, float secondX) {
    first.SetPosition(firstX, 0.0f, 0.0f);
    second.SetPosition(secondX, 0.0f, 0.0f);
  }

  Particle first;
  Particle second;
  ParticleContactRecord record;
};

TEST_F(ParticleLinksTest, CableBetweenParticlesPullsOnlyAtItsLength) {
  ParticleMaxDistanceLink cable;
  cable.particle[0] = &first;
  cable.particle[1] = &second;
  cable.maxLength = 2.0f;
  cable.restitution = 0.3f;

  Place(0.0f, 1.5f);
  EXPECT_FLOAT_EQ(cable.CurrentLength(), 1.5f);
  // At 1.5 the cable is under its maximum of 2, so no contact is written.
  EXPECT_EQ(cable.VFillContacts(&record, 1), 0u);

  Place(0.0f, 2.5f);
  ASSERT_EQ(cable.VFillContacts(&record, 1), 1u);
  EXPECT_EQ(record.particle[0], &first);
  EXPECT_EQ(record.particle[1], &second);
  EXPECT_EQ(record.contactNormal.x, 1.0f);  // first is pulled toward second
  // The penetration is the stretch beyond the maximum: 2.5 - 2 = 0.5.
  EXPECT_FLOAT_EQ(record.penetration, 0.5f);
  EXPECT_FLOAT_EQ(record.restitution, 0.3f);
}

TEST_F(ParticleLinksTest, RodBetweenParticlesPushesOrPulls) {
  ParticleFixedDistanceLink rod;
  rod.particle[0] = &first;
  rod.particle[1] = &second;
  rod.length = 2.0f;

  Place(0.0f, 2.0f);
  EXPECT_EQ(rod.VFillContacts(&record, 1), 0u);

  Place(0.0f, 3.0f);
  ASSERT_EQ(rod.VFillContacts(&record, 1), 1u);
  EXPECT_EQ(record.contactNormal.x, 1.0f);
  EXPECT_FLOAT_EQ(record.penetration, 1.0f);
  // Rod contacts are written with a restitution of zero.
  EXPECT_EQ(record.restitution, 0.0f);

  Place(0.0f, 0.5f);
  ASSERT_EQ(rod.VFillContacts(&record, 1), 1u);
  // At 0.5 the rod is too short, so the normal flips to push first away from second, and the
  // penetration is 2 - 0.5 = 1.5.
  EXPECT_EQ(record.contactNormal.x, -1.0f);
  EXPECT_FLOAT_EQ(record.penetration, 1.5f);
}

TEST_F(ParticleLinksTest, AnchoredCablePullsTowardTheAnchor) {
  AnchoredMaxDistanceLink cable;
  cable.particle = &first;
  cable.anchor = XMFLOAT3(0.0f, 0.0f, 0.0f);
  cable.maxLength = 1.0f;
  cable.restitution = 0.5f;

  Place(0.5f, 0.0f);
  EXPECT_EQ(cable.VFillContacts(&record, 1), 0u);

  Place(-3.0f, 0.0f);
  ASSERT_EQ(cable.VFillContacts(&record, 1), 1u);
  EXPECT_EQ(record.particle[0], &first);
  EXPECT_EQ(record.particle[1], nullptr);
  EXPECT_EQ(record.contactNormal.x, 1.0f);
  // The distance is 3 and the maximum is 1, so the penetration is 2 and the normal points from the
  // particle toward the anchor. No second particle is written.
  EXPECT_FLOAT_EQ(record.penetration, 2.0f);
  EXPECT_FLOAT_EQ(record.restitution, 0.5f);
}

TEST_F(ParticleLinksTest, AnchoredRodKeepsItsLength) {
  AnchoredFixedDistanceLink rod;
  rod.particle = &first;
  rod.anchor = XMFLOAT3(1.0f, 0.0f, 0.0f);
  rod.length = 2.0f;

  Place(3.0f, 0.0f);
  EXPECT_FLOAT_EQ(rod.CurrentLength(), 2.0f);
  EXPECT_EQ(rod.VFillContacts(&record, 1), 0u);

  Place(4.0f, 0.0f);
  ASSERT_EQ(rod.VFillContacts(&record, 1), 1u);
  // The distance from the anchor is 3 against a length of 2, so the normal points back toward the
  // anchor with a penetration of 1.
  EXPECT_EQ(record.contactNormal.x, -1.0f);
  EXPECT_FLOAT_EQ(record.penetration, 1.0f);

  Place(2.0f, 0.0f);
  ASSERT_EQ(rod.VFillContacts(&record, 1), 1u);
  // At distance 1 the rod is 1 too short, so the normal points away from the anchor.
  EXPECT_EQ(record.contactNormal.x, 1.0f);
  EXPECT_FLOAT_EQ(record.penetration, 1.0f);
  EXPECT_EQ(record.particle[1], nullptr);
}

TEST_F(ParticleLinksTest, LinksOfZeroCurrentLengthAddNothing) {
  // With both ends at one point there is no direction to push or pull along.
  Place(1.0f, 1.0f);
  ParticleMaxDistanceLink cable;
  cable.particle[0] = &first;
  cable.particle[1] = &second;
  cable.maxLength = 0.0f;
  ParticleFixedDistanceLink rod;
  rod.particle[0] = &first;
  rod.particle[1] = &second;
  rod.length = 1.0f;
  AnchoredMaxDistanceLink anchoredCable;
  anchoredCable.particle = &first;
  anchoredCable.anchor = XMFLOAT3(1.0f, 0.0f, 0.0f);
  AnchoredFixedDistanceLink anchoredRod;
  anchoredRod.particle = &first;
  anchoredRod.anchor = XMFLOAT3(1.0f, 0.0f, 0.0f);
  anchoredRod.length = 1.0f;

  ParticleContactGenerator* links[] = {&cable, &rod, &anchoredCable, &anchoredRod};
  for (ParticleContactGenerator* link : links) EXPECT_EQ(link->VFillContacts(&record, 1), 0u);
}

TEST_F(ParticleLinksTest, NoFreeRecordMeansNothingIsWritten) {
  Place(0.0f, 5.0f);
  ParticleFixedDistanceLink rod;
  rod.particle[0] = &first;
  rod.particle[1] = &second;
  rod.length = 1.0f;
  // A limit of zero leaves the record untouched, so particle[0] keeps its default of null.
  EXPECT_EQ(rod.VFillContacts(&record, 0), 0u);
  EXPECT_EQ(record.particle[0], nullptr);
}

}  // namespace
