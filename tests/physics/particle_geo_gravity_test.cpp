/*
 * Tests the pull toward a fixed centre, whose force is mass × strength along the direction to the
 * centre, with no fall-off over distance. It also covers a particle at the centre, an immovable
 * particle and a centre away from the origin.
 */
#include "physics/particle_geo_gravity.h"

#include <gtest/gtest.h>

#include "physics/particle.h"

using namespace DirectX;

namespace {

struct Case {
  const char* name;
  float mass;
  XMFLOAT3 position;
  XMFLOAT3 force;
};

TEST(ParticleGeoGravityTest, PullsTowardTheCentreWithAFixedAcceleration) {
  // At (3, 4, 0) the unit direction to the origin is (-0.6, -0.8, 0). At the centre there is no
  // direction, so the force is zero. Zero mass also gives zero.
  const Case cases[] = {
      {"distance 10", 1.0f, {0.0f, 10.0f, 0.0f}, {0.0f, -9.8f, 0.0f}},
      {"distance 1000, no fall-off", 1.0f, {0.0f, 1000.0f, 0.0f}, {0.0f, -9.8f, 0.0f}},
      {"mass 2", 2.0f, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 19.6f}},
      {"diagonal", 1.0f, {3.0f, 4.0f, 0.0f}, {-9.8f * 0.6f, -9.8f * 0.8f, 0.0f}},
      {"at the centre", 1.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {"immovable", 0.0f, {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Particle particle;
    particle.SetMass(c.mass);
    particle.SetPosition(c.position);
    ParticleGeoGravity gravity(XMFLOAT3(0.0f, 0.0f, 0.0f), 9.8f);
    gravity.VApplyForce(&particle, 0.016f);
    EXPECT_NEAR(particle.GetForceAccum().x, c.force.x, 1e-5f);
    EXPECT_NEAR(particle.GetForceAccum().y, c.force.y, 1e-5f);
    EXPECT_NEAR(particle.GetForceAccum().z, c.force.z, 1e-5f);
  }
}

TEST(ParticleGeoGravityTest, CentreNeedNotBeTheOrigin) {
  Particle particle;
  particle.SetPosition(5.0f, 1.0f, 0.0f);
  // The centre is 2 units above the particle, so the force points straight up along +y.
  ParticleGeoGravity gravity(XMVectorSet(5.0f, 3.0f, 0.0f, 1.0f), 2.0f);
  gravity.VApplyForce(&particle, 0.016f);
  EXPECT_FLOAT_EQ(particle.GetForceAccum().y, 2.0f);
  EXPECT_EQ(particle.GetForceAccum().x, 0.0f);
}

}  // namespace
