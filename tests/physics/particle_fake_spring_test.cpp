/*
 * Tests the fake spring, which adds the force that moves a particle in one step to where an exact
 * damped spring toward the anchor would put it. Each expected value is the acceleration (target -
 * x0) / dt² - v0 / dt times the mass, where the target is worked out in closed form. Cases where
 * the closed form has no answer must leave the force at zero.
 */
#include "physics/particle_fake_spring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/particle.h"

using namespace DirectX;

namespace {

TEST(ParticleFakeSpringTest, ForceTakesTheParticleAlongTheUndampedSpringPath) {
  // k = 4 gives gamma = 2; from rest at distance 1 the path is cos(2t).
  XMFLOAT3 anchor(0.0f, 0.0f, 0.0f);
  Particle particle;
  particle.SetMass(2.0f);
  particle.SetPosition(1.0f, 0.0f, 0.0f);
  ParticleFakeSpring spring(&anchor, 4.0f, 0.0f);
  spring.VApplyForce(&particle, 0.1f);
  // Starting from rest, the needed acceleration is (x(dt) - x0) / dt². Here x(dt) = cos(2 × 0.1)
  // and x0 = 1, and the force is this value times mass 2.
  const float acceleration = (std::cos(0.2f) - 1.0f) / 0.01f;
  EXPECT_NEAR(particle.GetForceAccum().x, acceleration * 2.0f, 1e-3f);
  EXPECT_EQ(particle.GetForceAccum().y, 0.0f);
}

TEST(ParticleFakeSpringTest, DampingDecaysThePathByPowersOfTwo) {
  // k = 2, damping 2: gamma = 0.5 * sqrt(8 - 4) = 1.
  XMFLOAT3 anchor(0.0f, 0.0f, 0.0f);
  Particle particle;
  particle.SetPosition(0.0f, 1.0f, 0.0f);
  particle.SetVelocity(0.0f, 0.5f, 0.0f);
  ParticleFakeSpring spring(&anchor, 2.0f, 2.0f);
  const float dt = 0.05f;
  spring.VApplyForce(&particle, dt);

  // The sine coefficient is x0 × (damping / (2 × gamma)) + v0 / gamma, which is 1 × (2 / 2) + 0.5
  // / 1 here.
  const float c = 1.0f * (2.0f / 2.0f) + 0.5f;
  // The decay factor is built with exp2, a power of two, of -0.5 × damping × dt, as the test's
  // name says.
  const float target = (std::cos(dt) + c * std::sin(dt)) * std::exp2(-0.5f * dt * 2.0f);
  // This is the acceleration that carries position 1, moving at 0.5, to the target in one step of
  // dt.
  const float expected = (target - 1.0f) / (dt * dt) - 0.5f / dt;
  EXPECT_NEAR(particle.GetForceAccum().y, expected, 1e-2f);
}

TEST(ParticleFakeSpringTest, AddsNothingWhereTheFormulaHasNoAnswer) {
  struct Case {
    const char* name;
    float mass;
    float springConstant;
    float damping;
    float dt;
  };
  // The four cases are: zero mass; zero dt, which would divide by zero; k = 0 with no damping,
  // where 4k - d² = 0 gives gamma = 0; and 4 × 1 - 3² < 0, where the square root has no real
  // value.
  const Case cases[] = {{"immovable particle", 0.0f, 4.0f, 0.0f, 0.1f},
                        {"zero time step", 1.0f, 4.0f, 0.0f, 0.0f},
                        {"no stiffness and no damping", 1.0f, 0.0f, 0.0f, 0.1f},
                        {"over-damped", 1.0f, 1.0f, 3.0f, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XMFLOAT3 anchor(0.0f, 0.0f, 0.0f);
    Particle particle;
    particle.SetMass(c.mass);
    particle.SetPosition(1.0f, 2.0f, 0.0f);
    particle.SetVelocity(0.0f, 1.0f, 0.0f);
    ParticleFakeSpring spring(&anchor, c.springConstant, c.damping);
    spring.VApplyForce(&particle, c.dt);
    EXPECT_EQ(particle.GetForceAccum().x, 0.0f);
    EXPECT_EQ(particle.GetForceAccum().y, 0.0f);
    EXPECT_EQ(particle.GetForceAccum().z, 0.0f);
  }
}

}  // namespace
