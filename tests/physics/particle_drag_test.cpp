/*
 * Tests the drag force, whose size is k1 × speed + k2 × speed² and whose direction is against the
 * velocity, and checks that a particle at rest gets exactly zero force.
 */
#include "physics/particle_drag.h"

#include <gtest/gtest.h>

#include "physics/particle.h"

namespace {

TEST(ParticleDragTest, OpposesTheVelocityWithLinearAndQuadraticTerms) {
  Particle particle;
  particle.SetVelocity(0.0f, 3.0f, 4.0f);  // speed 5
  ParticleDrag drag(0.5f, 0.1f);
  drag.VApplyForce(&particle, 0.016f);
  // size 0.5 * 5 + 0.1 * 25 = 5 along -(0, 0.6, 0.8)
  EXPECT_EQ(particle.GetForceAccum().x, 0.0f);
  EXPECT_FLOAT_EQ(particle.GetForceAccum().y, -3.0f);
  EXPECT_FLOAT_EQ(particle.GetForceAccum().z, -4.0f);
}

TEST(ParticleDragTest, ParticleAtRestFeelsNothing) {
  Particle particle;
  // At zero speed the accumulator is expected to stay at exactly zero on every axis.
  ParticleDrag drag(0.5f, 0.1f);
  drag.VApplyForce(&particle, 0.016f);
  EXPECT_EQ(particle.GetForceAccum().x, 0.0f);
  EXPECT_EQ(particle.GetForceAccum().y, 0.0f);
  EXPECT_EQ(particle.GetForceAccum().z, 0.0f);
}

}  // namespace
