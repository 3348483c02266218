/*
 * Checks ParticleAnchoredSpring and ParticleAnchoredStretchSpring against one table: the force is
 * spring constant times stretch beyond rest length, directed toward the anchor, and zero when
 * slack. The anchor is held by pointer, so moving it changes the force. An empty spring pulls
 * nothing until Init.
 */
#include "physics/particle_anchored_spring.h"

#include <gtest/gtest.h>

#include "physics/particle.h"
#include "physics/particle_anchored_stretch_spring.h"

using namespace DirectX;

namespace {

// One particle position along z per row, with the z force both springs should add.
struct Case {
  const char* name;
  float z;
  float forceZ;
};
// Anchor at (0, 0, 1), rest length 2, spring constant 4.
const Case kCases[] = {{"stretched", 6.0f, -12.0f},
                       {"stretched the other way", -3.0f, 8.0f},
                       {"at rest length", 3.0f, 0.0f},
                       {"slack", 2.0f, 0.0f}};

TEST(ParticleAnchoredSpringTest, PullsTowardTheAnchorOnceStretched) {
  XMFLOAT3 anchor(0.0f, 0.0f, 1.0f);
  // z 6 is 5 from the anchor and 3 past rest, so 4 × 3 = 12 pulls toward it. z −3 is 4 away, which
  // gives +8. z 2 is 1 away and slack, so there is no push.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Particle particle;
    particle.SetPosition(0.0f, 0.0f, c.z);
    ParticleAnchoredSpring spring(&anchor, 4.0f, 2.0f);
    spring.VApplyForce(&particle, 0.016f);
    EXPECT_FLOAT_EQ(particle.GetForceAccum().z, c.forceZ);
  }
}

TEST(ParticleAnchoredSpringTest, InitSetsWhatTheEmptyConstructorLeftOpen) {
  XMFLOAT3 anchor(0.0f, 0.0f, 1.0f);
  Particle particle;
  particle.SetPosition(0.0f, 0.0f, 6.0f);

  ParticleAnchoredSpring spring;
  EXPECT_EQ(spring.GetAnchor(), nullptr);
  spring.VApplyForce(&particle, 0.016f);  // no anchor yet: nothing to pull toward
  EXPECT_EQ(particle.GetForceAccum().z, 0.0f);

  spring.Init(&anchor, 4.0f, 2.0f);
  EXPECT_EQ(spring.GetAnchor(), &anchor);
  spring.VApplyForce(&particle, 0.016f);
  EXPECT_FLOAT_EQ(particle.GetForceAccum().z, -12.0f);
}

TEST(ParticleAnchoredSpringTest, FollowsAnAnchorThatMoves) {
  XMFLOAT3 anchor(0.0f, 0.0f, 1.0f);
  Particle particle;
  particle.SetPosition(0.0f, 0.0f, 6.0f);
  ParticleAnchoredSpring spring(&anchor, 4.0f, 2.0f);
  // Moved after construction: distance 3 and stretch 1 give a force of 4 × 1 toward the anchor.
  anchor.z = 3.0f;
  spring.VApplyForce(&particle, 0.016f);
  EXPECT_FLOAT_EQ(particle.GetForceAccum().z, -4.0f);
}

TEST(ParticleAnchoredStretchSpringTest, GivesTheSameForceAsTheAnchoredSpring) {
  XMFLOAT3 anchor(0.0f, 0.0f, 1.0f);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Particle particle;
    particle.SetPosition(0.0f, 0.0f, c.z);
    // The stretch variant exposes its settings as public fields, set directly here.
    ParticleAnchoredStretchSpring spring;
    spring.anchor = &anchor;
    spring.springConstant = 4.0f;
    spring.restLength = 2.0f;
    spring.VApplyForce(&particle, 0.016f);
    EXPECT_FLOAT_EQ(particle.GetForceAccum().z, c.forceZ);
  }
}

}  // namespace
