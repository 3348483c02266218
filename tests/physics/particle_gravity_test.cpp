/*
 * Tests constant gravity, which adds mass × acceleration to the force accumulator, skips immovable
 * particles and takes only x, y and z from a vector argument.
 */
#include "physics/particle_gravity.h"

#include <gtest/gtest.h>

#include "physics/particle.h"

using namespace DirectX;

namespace {

TEST(ParticleGravityTest, GivesTheSameAccelerationWhateverTheMass) {
  struct Case {
    float mass;
    float expectedForceY;
  };
  // The force is mass × -9.8, so every mass gets the same acceleration.
  for (const Case& c : {Case{1.0f, -9.8f}, Case{2.0f, -19.6f}, Case{0.5f, -4.9f}}) {
    SCOPED_TRACE(c.mass);
    Particle particle;
    particle.SetMass(c.mass);
    ParticleGravity gravity(XMFLOAT3(0.0f, -9.8f, 0.0f));
    gravity.VApplyForce(&particle, 0.016f);
    EXPECT_EQ(particle.GetForceAccum().x, 0.0f);
    EXPECT_FLOAT_EQ(particle.GetForceAccum().y, c.expectedForceY);
    EXPECT_EQ(particle.GetForceAccum().z, 0.0f);
  }
}

TEST(ParticleGravityTest, LeavesImmovableParticlesAlone) {
  Particle particle;
  // An inverse mass of zero means infinite mass, and no force is added.
  particle.SetInverseMass(0.0f);
  ParticleGravity gravity(XMVectorSet(0.0f, -9.8f, 0.0f, 0.0f));
  gravity.VApplyForce(&particle, 0.016f);
  EXPECT_EQ(particle.GetForceAccum().y, 0.0f);
}

TEST(ParticleGravityTest, VectorFormKeepsTheThreeComponents) {
  Particle particle;
  // The fourth component, 4, is dropped.
  ParticleGravity gravity(XMVectorSet(1.0f, 2.0f, 3.0f, 4.0f));
  gravity.VApplyForce(&particle, 0.016f);
  EXPECT_EQ(particle.GetForceAccum().x, 1.0f);
  EXPECT_EQ(particle.GetForceAccum().y, 2.0f);
  EXPECT_EQ(particle.GetForceAccum().z, 3.0f);
}

}  // namespace
