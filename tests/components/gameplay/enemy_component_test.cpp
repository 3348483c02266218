/*
 * Tests the enemy component, which moves its actor toward the actor its target names on each
 * update. With a particle, it adds a force along the unit direction to the target and integrates
 * the particle over the frame. Without a particle, it moves the transform directly at one unit per
 * second. It acts only while the logic is running, and it looks the target up again on every
 * update.
 */
#include "components/gameplay/enemy_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "tests/components/gameplay_logic_fixture.h"

namespace {

using EnemyComponentTest = GameplayLogicTest;

// A particle of mass 1 that keeps all its velocity and never sleeps, so one
// integration shows the push exactly.
const std::string kPlainParticle =
    "<ParticleComponent><Mass>1</Mass><Damping>1</Damping><CanSleep>0</CanSleep></ParticleComponent>";

// Builds the enemy element with a target name and a force given as text, so a negative force can
// be written directly.
std::string Enemy(const std::string& target, const std::string& force) {
  return "<EnemyComponent><EnemyTarget>" + target + "</EnemyTarget><EnemyForce>" + force +
         "</EnemyForce></EnemyComponent>";
}

TEST(EnemyComponentReadTest, TargetDefaultsToNoTarget) {
  EnemyComponent component;
  TiXmlElement element("EnemyComponent");
  EXPECT_TRUE(component.VReadXml(&element));
  EXPECT_EQ(component.GetEnemyTarget(), "NoTarget");
  EXPECT_EQ(component.VGetComponentName(), "EnemyComponent");
  EXPECT_EQ(component.VWriteXml(), nullptr);
}

TEST_F(EnemyComponentTest, PushesItsParticleTowardTheTargetOnlyWhileTheLevelRuns) {
  struct Case {
    int state;
    const char* force;
    DirectX::XMFLOAT3 velocity;
  };
  // Target at (3, 4, 0) from the origin: direction (0.6, 0.8, 0); dt 0.5, mass 1.
  const Case cases[] = {
      {LogicState_Running, "10", {3.0f, 4.0f, 0.0f}},
      {LogicState_Running, "-10", {-3.0f, -4.0f, 0.0f}},  // a negative force pushes away
      {LogicState_Starting, "10", {0.0f, 0.0f, 0.0f}},
      {LogicState_LoadingGame, "10", {0.0f, 0.0f, 0.0f}},
  };
  // The goal is built once; each case adds a fresh enemy at the origin with zero velocity.
  Build(Transform(3, 4, 0), "goal");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.force);
    auto enemy = Build(Transform(0, 0, 0) + kPlainParticle + Enemy("goal", c.force));
    ASSERT_TRUE(enemy);
    logic->VSetLogicState(c.state);

    // For the running cases, force 10 along (0.6, 0.8, 0) on mass 1 over 0.5 seconds gives
    // velocity 10 × 0.5 × (0.6, 0.8, 0) = (3, 4, 0); force -10 gives the opposite.
    ComponentOf<EnemyComponent>(enemy)->VUpdate(0.5f);

    const Particle* particle = ParticleOf(enemy);
    ExpectNear3(particle->GetVelocity(), c.velocity.x, c.velocity.y, c.velocity.z);
    // The position moved with the velocity from before the step: none.
    ExpectNear3(particle->GetPosition(), 0.0f, 0.0f, 0.0f);
    // The force accumulator is empty after the step, so the push does not carry into the next
    // update.
    ExpectNear3(particle->GetForceAccum(), 0.0f, 0.0f, 0.0f);
  }
}

TEST_F(EnemyComponentTest, EnemyOnItsTargetGetsNoPushButStillIntegrates) {
  Build(Transform(3, 4, 0), "goal");
  auto enemy = Build(Transform(3, 4, 0) + kPlainParticle + Enemy("goal", "10"));
  ParticleOf(enemy)->SetVelocity(1.0f, 0.0f, 0.0f);
  logic->VSetLogicState(LogicState_Running);

  ComponentOf<EnemyComponent>(enemy)->VUpdate(0.5f);

  // At zero distance there is no direction, so no force is added. The particle still integrates,
  // moving 1 × 0.5 along x to 3.5.
  ExpectNear3(ParticleOf(enemy)->GetVelocity(), 1.0f, 0.0f, 0.0f);
  ExpectNear3(ParticleOf(enemy)->GetPosition(), 3.5f, 4.0f, 0.0f);
}

TEST_F(EnemyComponentTest, EnemyWithoutParticleWalksOneUnitPerSecondAndCanOvershoot) {
  Build(Transform(3, 4, 0), "goal");
  auto enemy = Build(Transform(0, 0, 0) + Enemy("goal", "1000"));
  auto component = ComponentOf<EnemyComponent>(enemy);
  logic->VSetLogicState(LogicState_Running);

  component->VUpdate(0.5f);
  // Without a particle the force of 1000 plays no part: 0.5 seconds at one unit per second along
  // (0.6, 0.8, 0) gives (0.3, 0.4, 0).
  ExpectNear3(PositionOf(enemy), 0.3f, 0.4f, 0.0f);
  component->VUpdate(9.5f);
  // 9.5 more seconds makes 10 units in all, reaching (6, 8, 0), twice the target's distance of 5;
  // the step is not cut short at the target.
  ExpectNear3(PositionOf(enemy), 6.0f, 8.0f, 0.0f);
  // Past the target: the next frame turns back.
  component->VUpdate(1.0f);
  // From (6, 8, 0) the direction to (3, 4, 0) is (-0.6, -0.8, 0), so one second brings the enemy
  // to (5.4, 7.2, 0).
  ExpectNear3(PositionOf(enemy), 5.4f, 7.2f, 0.0f);
}

TEST_F(EnemyComponentTest, MissingTargetIsLookedUpAgainEachFrame) {
  // Without an EnemyTarget element the target name is NoTarget, which no actor has yet.
  auto enemy = Build(Transform(0, 0, 0) + "<EnemyComponent/>");
  auto component = ComponentOf<EnemyComponent>(enemy);
  logic->VSetLogicState(LogicState_Running);

  component->VUpdate(1.0f);
  ExpectNear3(PositionOf(enemy), 0.0f, 0.0f, 0.0f);

  Build(Transform(0, 0, -5), "NoTarget");
  component->VUpdate(1.0f);
  // Once an actor named NoTarget exists at (0, 0, -5), the next update finds it and moves the
  // enemy one unit toward it.
  ExpectNear3(PositionOf(enemy), 0.0f, 0.0f, -1.0f);
}

TEST_F(EnemyComponentTest, EnemyOrTargetWithoutTransformIsLeftAlone) {
  Build("<DropComponent/>", "placeless");
  Build(Transform(3, 4, 0), "goal");
  auto chasingPlaceless = Build(Transform(0, 0, 0) + kPlainParticle + Enemy("placeless", "10"));
  auto placelessEnemy = Build(kPlainParticle + Enemy("goal", "10"));
  logic->VSetLogicState(LogicState_Running);

  ComponentOf<EnemyComponent>(chasingPlaceless)->VUpdate(0.5f);
  ComponentOf<EnemyComponent>(placelessEnemy)->VUpdate(0.5f);

  // Neither enemy can measure a direction: one chases an actor without a transform, and the other
  // has no transform itself. Both particles keep zero velocity.
  ExpectNear3(ParticleOf(chasingPlaceless)->GetVelocity(), 0.0f, 0.0f, 0.0f);
  ExpectNear3(ParticleOf(placelessEnemy)->GetVelocity(), 0.0f, 0.0f, 0.0f);
}

}  // namespace
