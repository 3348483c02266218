/*
 * Fixes Explosion's shape at compile time: abstract, and derived from both the rigid-body and the
 * particle generator bases. It then checks that the rigid-body update adds no force or torque and
 * does not wake a sleeping body.
 */
#include "physics/explosion.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "physics/rigid_body.h"
#include "tests/physics/rigid_test_support.h"

using rigid_test::ExpectNear;

// Without a particle force law an explosion cannot be made on its own.
static_assert(std::is_abstract_v<Explosion>);
static_assert(std::is_base_of_v<ForceGenerator, Explosion>);
static_assert(std::is_base_of_v<ParticleForceGenerator, Explosion>);

TEST(ExplosionTest, AddsNothingToARigidBody) {
  // Overrides only the particle hook, which is enough to make the abstract type constructible.
  struct ParticleSilentExplosion : Explosion {
    void VApplyForce(Particle*, float) override {}
  } explosion;
  RigidBody body;
  body.SetAwake(false);
  explosion.VUpdateForce(&body, 0.016f);
  ExpectNear(body.GetForceAccum(), 0.0f, 0.0f, 0.0f);
  ExpectNear(body.GetTorqueAccum(), 0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(body.IsAwake());
}
