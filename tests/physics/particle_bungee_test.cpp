/*
 * Checks that ParticleBungee pulls toward the other particle only when stretched beyond rest
 * length, with no push when slack or coincident.
 */
#include "physics/particle_bungee.h"

#include <gtest/gtest.h>

#include "physics/particle.h"

namespace {

TEST(ParticleBungeeTest, PullsTowardTheOtherParticleOnlyBeyondTheRestLength) {
  struct Case {
    const char* name;
    float y;
    float forceY;
  };
  // Rest length 2, spring constant 3, the other particle at the origin.
  const Case cases[] = {{"stretched above", 5.0f, -9.0f},
                        {"stretched below", -4.0f, 6.0f},
                        {"at rest length", 2.0f, 0.0f},
                        {"slack", 1.0f, 0.0f},
                        {"on the other particle", 0.0f, 0.0f}};
  // At y 5 the stretch is 3, so 3 × 3 = 9 pulls downward; at −4 the stretch is 2, which gives +6
  // upward.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Particle other;
    Particle particle;
    particle.SetPosition(0.0f, c.y, 0.0f);
    ParticleBungee bungee(&other, 3.0f, 2.0f);
    bungee.VApplyForce(&particle, 0.016f);
    EXPECT_FLOAT_EQ(particle.GetForceAccum().y, c.forceY);
    EXPECT_EQ(particle.GetForceAccum().x, 0.0f);
  }
}

}  // namespace
