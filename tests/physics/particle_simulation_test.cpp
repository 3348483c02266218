/*
 * Tests the particle world step: forces come from the registry into cleared accumulators,
 * particles are integrated, and contact generators fill a shared pool of records in list order,
 * which the solver then resolves. StuckContacts writes contacts that can never be resolved, so the
 * solver's pass count shows the iteration limit it was given. The tests cover the order of
 * clearing, adding forces and integrating, the limit of twice the contact count when the iteration
 * setting is zero, and how the record pool is shared out. They end with a ball falling onto a
 * planet until it sleeps.
 */
#include "physics/particle_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/geo_ground_contacts.h"
#include "physics/particle.h"
#include "physics/particle_contact_generator.h"
#include "physics/particle_contact_record.h"
#include "physics/particle_geo_gravity.h"
#include "physics/particle_gravity.h"
#include "tests/physics/fake_engine_physics.h"

using namespace DirectX;

namespace {

// Writes the same contact between two immovable particles as many times as
// asked (up to the limit): a contact the solver can never resolve, so every
// solve uses all the passes it is allowed.
class StuckContacts : public ParticleContactGenerator {
 public:
  explicit StuckContacts(unsigned found) : m_found(found) {
    m_first.SetInverseMass(0.0f);
    m_second.SetInverseMass(0.0f);
  }

  // Writes the fewer of m_found and limit records, and counts how often it is asked.
  unsigned VFillContacts(ParticleContactRecord* next, unsigned limit) override {
    ++calls;
    unsigned written = 0;
    while (written < m_found && written < limit) {
      next[written].particle[0] = &m_first;
      next[written].particle[1] = &m_second;
      next[written].contactNormal = XMFLOAT3(0.0f, 1.0f, 0.0f);
      next[written].penetration = 1.0f;
      ++written;
    }
    return written;
  }

  // Public so tests can check whether the world asked this generator at all.
  int calls = 0;

 private:
  unsigned m_found;
  Particle m_first;
  Particle m_second;
};

TEST(ParticleSimulationTest, RegisteredForceActsInTheStep) {
  ParticleSimulation world(1024, 16);
  Particle particle;
  particle.SetMass(2.0f);
  ParticleGravity gravity(XMFLOAT3(0.0f, -10.0f, 0.0f));
  world.GetParticles().push_back(&particle);
  world.GetForceRegistry().Add(&particle, &gravity);

  world.ClearAllForces();
  world.Simulate(0.5f);

  // A force of -20 on mass 2 over 0.5 gives a velocity of -5. The position is still 0, so it moves
  // by the velocity from the start of the step.
  EXPECT_FLOAT_EQ(particle.GetVelocity().y, -5.0f);
  EXPECT_EQ(particle.GetPosition().y, 0.0f);
  world.ClearAllForces();
  world.Simulate(0.5f);
  // The second step moves the particle by the -5 it carried in: -5 × 0.5 = -2.5.
  EXPECT_FLOAT_EQ(particle.GetPosition().y, -2.5f);
}

TEST(ParticleSimulationTest, ForceAddedBeforeTheStepActsAndOneAddedAfterIsLost) {
  ParticleSimulation world(1024, 16);
  Particle particle;
  world.GetParticles().push_back(&particle);

  world.ClearAllForces();
  particle.AddForce(XMFLOAT3(4.0f, 0.0f, 0.0f));
  world.Simulate(0.5f);
  // The force of 4 over 0.5 gives a velocity of 2.
  EXPECT_FLOAT_EQ(particle.GetVelocity().x, 2.0f);

  particle.AddForce(XMFLOAT3(100.0f, 0.0f, 0.0f));
  // ClearAllForces discards the force of 100 added after the last step, so the velocity stays 2.
  world.ClearAllForces();
  world.Simulate(0.5f);
  EXPECT_FLOAT_EQ(particle.GetVelocity().x, 2.0f);
}

TEST(ParticleSimulationTest, WorldWithoutContactGeneratorsNeverCallsTheSolver) {
  ParticleSimulation world(1024, 16);
  StuckContacts stuck(1);
  world.GetContactGenerators().push_back(&stuck);
  world.Simulate(0.016f);
  ASSERT_EQ(world.GetSolver().GetIterationsUsed(), 16u);

  // A solve would have reset the count of passes.
  world.GetContactGenerators().clear();
  world.Simulate(0.016f);
  // The solver still reports the 16 passes from the previous step, which shows it was not run.
  EXPECT_EQ(world.GetSolver().GetIterationsUsed(), 16u);
}

TEST(ParticleSimulationTest, IterationLimitFixedOrTwiceTheContacts) {
  struct Case {
    unsigned iterations;
    unsigned expectedPasses;
  };
  // A setting of zero makes the limit twice the number of contacts found: 3 contacts give 6
  // passes.
  for (const Case& c : {Case{16, 16}, Case{0, 6}, Case{4, 4}}) {
    SCOPED_TRACE(c.iterations);
    ParticleSimulation world(1024, c.iterations);
    StuckContacts stuck(3);
    world.GetContactGenerators().push_back(&stuck);
    world.Simulate(0.016f);
    EXPECT_EQ(world.GetSolver().GetIterationsUsed(), c.expectedPasses);
  }
}

TEST(ParticleSimulationTest, EarlyGeneratorMayUseUpEveryRecord) {
  ParticleSimulation world(2, 16);
  StuckContacts greedy(5);
  StuckContacts later(1);
  world.GetContactGenerators().push_back(&greedy);
  world.GetContactGenerators().push_back(&later);

  // The pool has 2 records. Greedy fills both, so later is never asked.
  EXPECT_EQ(world.CollectContacts(), 2u);
  EXPECT_EQ(greedy.calls, 1);
  EXPECT_EQ(later.calls, 0);
}

TEST(ParticleSimulationTest, GeneratorsShareTheRecordsInListOrder) {
  ParticleSimulation world(8, 0);
  StuckContacts first(2);
  StuckContacts second(3);
  world.GetContactGenerators().push_back(&first);
  world.GetContactGenerators().push_back(&second);
  // 2 + 3 = 5 records are used out of 8, and an iteration setting of zero gives 10 passes.
  EXPECT_EQ(world.CollectContacts(), 5u);
  world.Simulate(0.016f);
  EXPECT_EQ(world.GetSolver().GetIterationsUsed(), 10u);
}

TEST(ParticleSimulationTest, WorldWithoutRecordsAsksNoGenerator) {
  ParticleSimulation world(0, 16);
  StuckContacts stuck(1);
  world.GetContactGenerators().push_back(&stuck);
  world.Simulate(0.016f);
  // With no records in the pool, no generator is asked at all.
  EXPECT_EQ(stuck.calls, 0);
}

TEST(ParticleSimulationTest, SphereDroppedOntoAPlanetBouncesSettlesAndSleeps) {
  ParticleSimulation world(1024, 16);
  FakeEnginePhysics physics(world);
  Particle ball;
  ball.SetMass(1.0f);
  ball.SetDamping(0.9f);
  ball.SetRadius(1.0f);
  ball.SetCanSleep(true);
  ball.SetAwake(true);
  ball.SetPosition(0.0f, 20.0f, 0.0f);
  physics.Register(1, &ball);

  ParticleGeoGravity gravity(XMFLOAT3(0.0f, 0.0f, 0.0f), 9.8f);
  world.GetForceRegistry().Add(&ball, &gravity);
  // The expected rest distance of 11 is the 10 given to the ground plus the ball's radius of 1.
  GeoGroundContacts ground(XMFLOAT3(0.0f, 0.0f, 0.0f), 10.0f, 0.2f, &physics);
  world.GetContactGenerators().push_back(&ground);

  bool hitTheGround = false;
  bool bounced = false;
  int steps = 0;
  // The step limit of 2000 ends the loop if the ball never sleeps.
  while (ball.IsAwake() && steps < 2000) {
    physics.VStepPhysics(0.016f);
    ++steps;
    hitTheGround = hitTheGround || ball.GetPosition().y < 11.5f;
    // A bounce counts only after the ball has come within 11.5 of the centre and then moves upward
    // faster than 0.5.
    bounced = bounced || (hitTheGround && ball.GetVelocity().y > 0.5f);
  }

  EXPECT_TRUE(bounced);
  ASSERT_FALSE(ball.IsAwake()) << "still awake after " << steps << " steps";
  const float distance = XMVectorGetX(XMVector3Length(ball.GetPositionXM()));
  EXPECT_NEAR(distance, 11.0f, 0.01f);
  EXPECT_GE(distance, 11.0f - 1e-4f);  // no penetration left
  EXPECT_NEAR(ball.GetPosition().x, 0.0f, 1e-6f);
  EXPECT_NEAR(ball.GetPosition().z, 0.0f, 1e-6f);

  // Asleep on the ground it stays where it is.
  const XMFLOAT3 rest = ball.GetPosition();
  // 100 more steps while asleep must leave the height exactly unchanged.
  for (int i = 0; i < 100; ++i) physics.VStepPhysics(0.016f);
  EXPECT_FALSE(ball.IsAwake());
  EXPECT_EQ(ball.GetPosition().y, rest.y);
}

}  // namespace
