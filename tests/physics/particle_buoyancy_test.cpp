/*
 * Checks ParticleBuoyancy's vertical force across depths, and that a maxDepth of 0 skips the
 * partial band without producing NaN.
 */
#include "physics/particle_buoyancy.h"

#include <gtest/gtest.h>

#include "physics/particle.h"

namespace {

TEST(ParticleBuoyancyTest, LiftDependsOnTheDepth) {
  struct Case {
    float y;
    float lift;
  };
  // maxDepth 1, volume 1, water at 0, density 1000.
  const Case cases[] = {{2.0f, 0.0f},     {1.0f, 0.0f},     {0.0f, -500.0f}, {0.5f, -250.0f},
                        {-0.5f, -750.0f}, {-1.0f, 1000.0f}, {-3.0f, 1000.0f}};
  // The force is the full 1000 at or below −1 and none at or above 1. In between, y 0.5 gives (0.5
  // − 1 − 0) / 2 × 1000 = −250.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Particle particle;
    particle.SetPosition(4.0f, c.y, 5.0f);
    ParticleBuoyancy buoyancy(1.0f, 1.0f, 0.0f, 1000.0f);
    buoyancy.VApplyForce(&particle, 0.016f);
    EXPECT_FLOAT_EQ(particle.GetForceAccum().y, c.lift);
    EXPECT_EQ(particle.GetForceAccum().x, 0.0f);
    EXPECT_EQ(particle.GetForceAccum().z, 0.0f);
  }
}

TEST(ParticleBuoyancyTest, ZeroMaxDepthNeverReachesThePartialBand) {
  for (float y : {0.0f, 0.5f, -0.5f}) {
    SCOPED_TRACE(y);
    Particle particle;
    particle.SetPosition(0.0f, y, 0.0f);
    ParticleBuoyancy buoyancy(0.0f, 1.0f, 0.0f, 1000.0f);
    buoyancy.VApplyForce(&particle, 0.016f);
    EXPECT_FALSE(std::isnan(particle.GetForceAccum().y));
    // With maxDepth 0, y 0 counts as out of the water, and only a y below 0 gets the full force.
    EXPECT_EQ(particle.GetForceAccum().y, y < 0.0f ? 1000.0f : 0.0f);
  }
}

}  // namespace
