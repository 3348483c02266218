/*
 * Tests a particle's integration step, its sleep bookkeeping, mass and damping limits, lifetime,
 * default values and the vector accessors. The cases show that a step moves the position with the
 * velocity held before the step, then adds acceleration plus force times inverse mass over the
 * step, scales the velocity by damping raised to the step length and clears the accumulated force.
 * A motion value, capped at ten times the sleep epsilon, decays while the particle rests; a
 * particle allowed to sleep falls asleep once motion drops below the epsilon, and asleep particles
 * are left wholly untouched by integration.
 */
#include "physics/particle.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

using namespace DirectX;

namespace {

// A particle as the particle component makes it: mass 1, damping 0.9, awake
// and allowed to sleep.
Particle MakeComponentParticle() {
  Particle particle;
  particle.SetMass(1.0f);
  particle.SetDamping(0.9f);
  particle.SetRadius(1.0f);
  particle.SetCanSleep(true);
  particle.SetAwake(true);
  return particle;
}

// Compares each component within a few float ulps, not bit for bit.
void ExpectFloat3Eq(const XMFLOAT3& actual, float x, float y, float z) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.z, z);
}

// Both cases give the same acceleration: -19.6 force times inverse mass 0.5 is -9.8, so the
// velocity is -9.8 * 0.016 * 0.9^0.016.
TEST(ParticleTest, OneStepFromRestKeepsThePositionAndGainsTheDampedVelocity) {
  struct Case {
    const char* name;
    float mass;
    XMFLOAT3 acceleration;
    XMFLOAT3 force;
  };
  const Case cases[] = {
      {"constant acceleration", 1.0f, {0.0f, -9.8f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {"gravity as a force on mass 2", 2.0f, {0.0f, 0.0f, 0.0f}, {0.0f, -19.6f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Particle particle = MakeComponentParticle();
    particle.SetMass(c.mass);
    particle.SetPosition(1.0f, 20.0f, -3.0f);
    particle.SetAcceleration(c.acceleration);
    particle.AddForce(c.force);

    particle.Integrate(0.016f);

    // Starting velocity is zero and the position uses the velocity from before the step, so the
    // particle has not moved yet.
    ExpectFloat3Eq(particle.GetPosition(), 1.0f, 20.0f, -3.0f);
    EXPECT_NEAR(particle.GetVelocity().y, -0.156536f, 1e-6f);
    EXPECT_FLOAT_EQ(particle.GetVelocity().y, -9.8f * 0.016f * std::pow(0.9f, 0.016f));
    EXPECT_EQ(particle.GetVelocity().x, 0.0f);
    ExpectFloat3Eq(particle.GetForceAccum(), 0.0f, 0.0f, 0.0f);
  }
}

TEST(ParticleTest, PositionMovesWithTheVelocityFromBeforeTheStep) {
  Particle particle;
  particle.SetVelocity(1.0f, 0.0f, 0.0f);
  particle.SetAcceleration(0.0f, -10.0f, 0.0f);
  particle.SetDamping(1.0f);

  // Position gains 1 * 0.5 = 0.5 from the old velocity, while the velocity gains -10 * 0.5 = -5 in
  // y; damping 1 leaves it unscaled.
  particle.Integrate(0.5f);

  ExpectFloat3Eq(particle.GetPosition(), 0.5f, 0.0f, 0.0f);
  ExpectFloat3Eq(particle.GetVelocity(), 1.0f, -5.0f, 0.0f);
}

TEST(ParticleTest, AsleepParticleIsUntouchedByIntegrate) {
  Particle particle = MakeComponentParticle();
  particle.SetLifetime(10.0f);
  particle.SetPosition(1.0f, 2.0f, 3.0f);
  particle.SetAwake(false);
  particle.SetVelocity(4.0f, 0.0f, 0.0f);  // setting a velocity does not wake it
  particle.AddForce(XMFLOAT3(0.0f, 5.0f, 0.0f));

  particle.Integrate(0.5f);

  EXPECT_FALSE(particle.IsAwake());
  ExpectFloat3Eq(particle.GetPosition(), 1.0f, 2.0f, 3.0f);
  ExpectFloat3Eq(particle.GetVelocity(), 4.0f, 0.0f, 0.0f);
  // Even the accumulated force is kept and age does not grow while asleep.
  ExpectFloat3Eq(particle.GetForceAccum(), 0.0f, 5.0f, 0.0f);
  EXPECT_EQ(particle.GetAge(), 0.0f);
}

// Inverse mass zero skips the motion part of the step, including clearing forces, yet age still
// advances by the step.
TEST(ParticleTest, ImmovableParticleAgesButNeitherMovesNorClearsItsForces) {
  Particle particle = MakeComponentParticle();
  particle.SetInverseMass(0.0f);
  particle.SetLifetime(10.0f);
  particle.SetVelocity(1.0f, 0.0f, 0.0f);
  particle.SetAcceleration(0.0f, -9.8f, 0.0f);
  particle.AddForce(XMFLOAT3(0.0f, 3.0f, 0.0f));

  particle.Integrate(0.25f);

  EXPECT_FLOAT_EQ(particle.GetAge(), 0.25f);
  ExpectFloat3Eq(particle.GetPosition(), 0.0f, 0.0f, 0.0f);
  ExpectFloat3Eq(particle.GetVelocity(), 1.0f, 0.0f, 0.0f);
  ExpectFloat3Eq(particle.GetForceAccum(), 0.0f, 3.0f, 0.0f);
  EXPECT_FALSE(particle.HasMass());
  EXPECT_EQ(particle.GetMass(), FLT_MAX);
}

TEST(ParticleTest, ParticleLeftAtRestFallsAsleepOnceMoreThanOneSecondHasPassed) {
  Particle particle = MakeComponentParticle();
  ASSERT_FLOAT_EQ(particle.GetMotion(), 1.6f);

  // Motion halves per second from 1.6; the threshold is 0.8.
  for (int step = 1; step <= 62; ++step) {
    particle.Integrate(0.016f);
    ASSERT_TRUE(particle.IsAwake()) << "step " << step;
  }
  EXPECT_NEAR(particle.GetMotion(), 1.6f * std::pow(0.5f, 0.992f), 1e-4f);
  particle.Integrate(0.016f);
  EXPECT_FALSE(particle.IsAwake());
  // Falling asleep also zeroes the velocity.
  ExpectFloat3Eq(particle.GetVelocity(), 0.0f, 0.0f, 0.0f);
}

TEST(ParticleTest, ParticleThatMayNotSleepStaysAwakeAtRest) {
  Particle particle = MakeComponentParticle();
  particle.SetCanSleep(false);
  for (int step = 0; step < 200; ++step) particle.Integrate(0.016f);
  EXPECT_TRUE(particle.IsAwake());
}

TEST(ParticleTest, MotionIsCappedAtTenTimesTheSleepEpsilon) {
  Particle particle = MakeComponentParticle();
  // A speed of 100 would push motion far up, but it is held at 10 * 0.8 = 8, and a long step at
  // that speed keeps it there.
  particle.SetVelocity(100.0f, 0.0f, 0.0f);
  particle.Integrate(0.016f);
  EXPECT_FLOAT_EQ(particle.GetMotion(), 8.0f);
  particle.Integrate(1.0f);
  EXPECT_FLOAT_EQ(particle.GetMotion(), 8.0f);
}

// Waking resets motion to 2 * 0.8 = 1.6 whatever it was before, so a freshly woken particle needs
// about a second at rest to sleep again.
TEST(ParticleTest, WakingSetsTwiceTheSleepEpsilon) {
  Particle particle = MakeComponentParticle();
  particle.SetVelocity(100.0f, 0.0f, 0.0f);
  particle.Integrate(0.016f);
  ASSERT_FLOAT_EQ(particle.GetMotion(), 8.0f);

  particle.SetAwake(false);
  EXPECT_FALSE(particle.IsAwake());
  particle.SetAwake(true);
  EXPECT_TRUE(particle.IsAwake());
  EXPECT_FLOAT_EQ(particle.GetMotion(), 1.6f);
}

// Forbidding sleep wakes an asleep particle as SetAwake(true) would, giving motion 1.6, but leaves
// an awake particle's motion and velocity as they were.
TEST(ParticleTest, ForbiddingSleepWakesOnlyAnAsleepParticle) {
  Particle asleep = MakeComponentParticle();
  asleep.SetAwake(false);
  asleep.SetCanSleep(false);
  EXPECT_TRUE(asleep.IsAwake());
  EXPECT_FALSE(asleep.CanSleep());
  EXPECT_FLOAT_EQ(asleep.GetMotion(), 1.6f);

  Particle awake = MakeComponentParticle();
  awake.SetVelocity(100.0f, 0.0f, 0.0f);
  awake.Integrate(0.016f);
  const XMFLOAT3 velocity = awake.GetVelocity();
  awake.SetCanSleep(false);
  EXPECT_TRUE(awake.IsAwake());
  EXPECT_FLOAT_EQ(awake.GetMotion(), 8.0f);
  ExpectFloat3Eq(awake.GetVelocity(), velocity.x, velocity.y, velocity.z);
}

// Velocity is not restored on waking; the acceleration survives the sleep.
TEST(ParticleTest, SleepingStopsTheVelocityButKeepsTheAcceleration) {
  Particle particle = MakeComponentParticle();
  particle.SetVelocity(3.0f, 2.0f, 1.0f);
  particle.SetAcceleration(0.0f, -9.8f, 0.0f);
  particle.SetAwake(false);
  ExpectFloat3Eq(particle.GetVelocity(), 0.0f, 0.0f, 0.0f);
  ExpectFloat3Eq(particle.GetAcceleration(), 0.0f, -9.8f, 0.0f);
  particle.SetAwake(true);
  ExpectFloat3Eq(particle.GetVelocity(), 0.0f, 0.0f, 0.0f);
}

TEST(ParticleTest, MassAndInverseMass) {
  Particle particle;
  particle.SetMass(4.0f);
  EXPECT_FLOAT_EQ(particle.GetInverseMass(), 0.25f);
  EXPECT_FLOAT_EQ(particle.GetMass(), 4.0f);
  EXPECT_TRUE(particle.HasMass());
}

// Zero, negative zero, negative, infinite and NaN masses all give inverse mass zero, so the
// particle neither moves nor gains velocity under force.
TEST(ParticleTest, MassThatIsNotPositiveAndFiniteMakesTheParticleImmovable) {
  const float masses[] = {0.0f, -0.0f, -2.0f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (float mass : masses) {
    SCOPED_TRACE(mass);
    Particle particle = MakeComponentParticle();
    particle.SetPosition(0.0f, 5.0f, 0.0f);
    particle.SetMass(mass);
    EXPECT_EQ(particle.GetInverseMass(), 0.0f);
    EXPECT_FALSE(particle.HasMass());
    EXPECT_EQ(particle.GetMass(), FLT_MAX);

    particle.AddForce(XMFLOAT3(0.0f, -9.8f, 0.0f));
    particle.Integrate(0.016f);
    ExpectFloat3Eq(particle.GetPosition(), 0.0f, 5.0f, 0.0f);
    ExpectFloat3Eq(particle.GetVelocity(), 0.0f, 0.0f, 0.0f);
  }
}

// Damping below zero is clamped to zero; a negative base raised to a fractional step length would
// not give a real number.
TEST(ParticleTest, NegativeDampingIsHeldAtZero) {
  Particle particle = MakeComponentParticle();
  particle.SetDamping(-0.5f);
  EXPECT_EQ(particle.GetDamping(), 0.0f);
  particle.SetVelocity(2.0f, 0.0f, 0.0f);
  particle.Integrate(0.016f);
  EXPECT_FALSE(std::isnan(particle.GetVelocity().x));
  // With damping 0, velocity is wiped by the step, while the position still moves with the old
  // velocity: 2 * 0.016 = 0.032.
  EXPECT_EQ(particle.GetVelocity().x, 0.0f);
  EXPECT_FLOAT_EQ(particle.GetPosition().x, 0.032f);
}

TEST(ParticleTest, EveryMemberHasAValueFromConstruction) {
  // Build over memory full of garbage: whatever is read afterwards must come
  // from the constructor, not from what the memory held.
  alignas(Particle) unsigned char storage[sizeof(Particle)];
  std::memset(storage, 0xCD, sizeof(storage));
  Particle* particle = new (storage) Particle;  // default-initialised: nothing zeroed first

  EXPECT_EQ(particle->GetLifetime(), 0.0f);
  EXPECT_EQ(particle->GetAge(), 0.0f);
  ExpectFloat3Eq(particle->GetForceAccum(), 0.0f, 0.0f, 0.0f);
  ExpectFloat3Eq(particle->GetPosition(), 0.0f, 0.0f, 0.0f);
  ExpectFloat3Eq(particle->GetVelocity(), 0.0f, 0.0f, 0.0f);
  ExpectFloat3Eq(particle->GetAcceleration(), 0.0f, 0.0f, 0.0f);
  // Defaults are inverse mass 1, damping 1, radius 0, awake, sleep forbidden, sleep epsilon 0.8
  // and motion 1.6.
  EXPECT_EQ(particle->GetInverseMass(), 1.0f);
  EXPECT_EQ(particle->GetDamping(), 1.0f);
  EXPECT_EQ(particle->GetRadius(), 0.0f);
  EXPECT_TRUE(particle->IsAwake());
  EXPECT_FALSE(particle->CanSleep());
  EXPECT_FLOAT_EQ(particle->GetSleepEpsilon(), 0.8f);
  EXPECT_FLOAT_EQ(particle->GetMotion(), 1.6f);
  EXPECT_EQ(particle->GetRemainingLifeFraction(), 1.0f);

  // With the default lifetime of zero, a step leaves age at zero, and the particle at rest with no
  // acceleration stays put.
  particle->Integrate(0.5f);
  EXPECT_EQ(particle->GetAge(), 0.0f);
  ExpectFloat3Eq(particle->GetPosition(), 0.0f, 0.0f, 0.0f);
  // Placement new needs this explicit destructor call; the storage is not freed.
  particle->~Particle();
}

TEST(ParticleTest, AgeGrowsWhileAwakeAndStopsAtTheLifetime) {
  Particle particle;
  particle.SetLifetime(1.0f);
  particle.Integrate(0.75f);
  EXPECT_FLOAT_EQ(particle.GetAge(), 0.75f);
  EXPECT_FLOAT_EQ(particle.GetRemainingLife(), 0.25f);
  // 0.75 + 0.75 would be 1.5, but age stops at the lifetime of 1, so remaining life is zero.
  particle.Integrate(0.75f);
  EXPECT_FLOAT_EQ(particle.GetAge(), 1.0f);
  EXPECT_EQ(particle.GetRemainingLife(), 0.0f);
  particle.ResetAge();
  EXPECT_EQ(particle.GetAge(), 0.0f);
}

TEST(ParticleTest, RemainingLifeFraction) {
  struct Case {
    float lifetime;
    float lived;
    float fraction;
  };
  // A lifetime of zero or less gives fraction 1 however long the particle lived; lifetime 4 after
  // 3 gives (4 - 3) / 4 = 0.25, and after 9 age stops at 4, giving 0.
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 1.0f}, {4.0f, 3.0f, 0.25f}, {4.0f, 4.0f, 0.0f}, {4.0f, 9.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lifetime " << c.lifetime << ", lived " << c.lived);
    Particle particle;
    particle.SetLifetime(c.lifetime);
    particle.Integrate(c.lived);
    EXPECT_FLOAT_EQ(particle.GetRemainingLifeFraction(), c.fraction);
  }
}

TEST(ParticleTest, VectorFormsMatchTheFloat3Forms) {
  Particle particle;
  particle.SetPosition(XMVectorSet(1.0f, 2.0f, 3.0f, 9.0f));
  particle.SetVelocity(XMFLOAT3(4.0f, 5.0f, 6.0f));
  particle.SetAcceleration(7.0f, 8.0f, 9.0f);
  particle.AddForce(XMVectorSet(1.0f, 1.0f, 1.0f, 1.0f));
  particle.AddForce(XMFLOAT3(1.0f, 2.0f, 3.0f));

  // The w of a set vector is dropped and reads back as zero; the two added forces sum to (2, 3,
  // 4).
  EXPECT_TRUE(XMVector4Equal(particle.GetPositionXM(), XMVectorSet(1.0f, 2.0f, 3.0f, 0.0f)));
  EXPECT_TRUE(XMVector4Equal(particle.GetVelocityXM(), XMVectorSet(4.0f, 5.0f, 6.0f, 0.0f)));
  EXPECT_TRUE(XMVector4Equal(particle.GetAccelerationXM(), XMVectorSet(7.0f, 8.0f, 9.0f, 0.0f)));
  ExpectFloat3Eq(particle.GetForceAccum(), 2.0f, 3.0f, 4.0f);
  particle.ClearForces();
  ExpectFloat3Eq(particle.GetForceAccum(), 0.0f, 0.0f, 0.0f);
}

TEST(ParticleTest, IntegrationRoundsEveryOperationSeparately) {
  // p + v * dt where v * dt needs one more bit than a float has: rounded
  // separately (as the build requests, for results that are the same on every
  // machine) the lost bit stays lost; a fused multiply-add would keep it.
  volatile float p = -1.0f;
  // Both factors are 1 + 2^-12, so their exact product needs more bits than a float holds;
  // volatile forces the product to be stored as a float before the add.
  volatile float v = 1.0f + std::ldexp(1.0f, -12);
  volatile float dt = 1.0f + std::ldexp(1.0f, -12);
  volatile float product = v * dt;
  const float separate = p + product;
  const float fused = std::fma(static_cast<float>(v), static_cast<float>(dt), static_cast<float>(p));
  ASSERT_NE(separate, fused);

  Particle particle;
  particle.SetPosition(p, 0.0f, 0.0f);
  particle.SetVelocity(v, 0.0f, 0.0f);
  // The particle must match the twice-rounded reference, not the fused one.
  particle.Integrate(dt);
  EXPECT_EQ(particle.GetPosition().x, separate);
}

}  // namespace
