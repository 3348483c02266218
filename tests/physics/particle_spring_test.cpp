/*
 * Checks that a spring anchored to another particle pushes or pulls along the line between them
 * with a magnitude of the spring constant times the distance's departure from the rest length.
 * With constant 3 and rest length 2: at x = 5 the stretch is 3, giving -9; at x = 1 the
 * compression is 1, giving -3; at the rest length the force is zero; and with both particles at
 * the origin there is no direction, so the force must be zero rather than NaN.
 */
#include "physics/particle_spring.h"

#include <gtest/gtest.h>

#include "physics/particle.h"

namespace {

TEST(ParticleSpringTest, PullsTowardTheOtherParticleWhetherStretchedOrCompressed) {
  struct Case {
    const char* name;
    float x;
    float forceX;
  };
  // Rest length 2, spring constant 3, the other particle at the origin.
  const Case cases[] = {{"stretched", 5.0f, -9.0f},
                        {"compressed", 1.0f, -3.0f},
                        {"at rest length", 2.0f, 0.0f},
                        {"on the other particle", 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Particle other;
    Particle particle;
    particle.SetPosition(c.x, 0.0f, 0.0f);
    ParticleSpring spring(&other, 3.0f, 2.0f);
    spring.VApplyForce(&particle, 0.016f);
    EXPECT_FLOAT_EQ(particle.GetForceAccum().x, c.forceX);
    EXPECT_EQ(particle.GetForceAccum().y, 0.0f);
    EXPECT_FALSE(std::isnan(particle.GetForceAccum().x));
  }
}

}  // namespace
