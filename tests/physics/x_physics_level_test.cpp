// A level on a small planet, run as the game runs it: actors built by the
// factory from actor files, the logic in its running state updating once per
// frame, queued events delivered at the start of each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/transform_component.h"
#include "physics/particle.h"
#include "physics/particle_component.h"
#include "physics/x_physics.h"
#include "tests/physics/physics_logic_fixture.h"

using namespace DirectX;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGroundRadius = 10.0f;
constexpr float kBallRadius = 1.0f;

float DistanceFromCentre(const XMFLOAT3& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

using XPhysicsLevelTest = PhysicsLogicTest;

TEST_F(XPhysicsLevelTest, ParticleFallsOntoTheSphereGroundAndItsTransformFollows) {
  const std::string ball = WriteActor("ball.xml", Transform(0, 15, 0) +
                                                      "<ParticleComponent><Radius>1</Radius>"
                                                      "</ParticleComponent>");
  const std::string ground = WriteActor(
      "ground.xml", Transform(0, 0, 0) +
                        "<ParticleContactGeneratorComponent><ContactGeneratorTypeName>GeoGroundContact"
                        "</ContactGeneratorTypeName><GroundLevel>10</GroundLevel><Restitution>0.2</Restitution>"
                        "</ParticleContactGeneratorComponent>");
  const std::string gravity = WriteActor(
      "gravity.xml", Transform(0, 0, 0) +
                         "<ParticleForceGeneratorComponent><ForceGeneratorTypeName>GeoGravity"
                         "</ForceGeneratorTypeName><Gravity>9.8</Gravity></ParticleForceGeneratorComponent>");
  const std::string level =
      Write("World.xml", "<World><Actors><Actor resource=\"" + ball + "\" name=\"ball\"/>" + "<Actor resource=\"" +
                             ground + "\"/><Actor resource=\"" + gravity + "\"/></Actors></World>");
  RecordMoves();
  ASSERT_TRUE(logic->VLoadLevel(level.c_str()));
  const auto ballActor = logic->VGetActorByName("ball").lock();
  ASSERT_TRUE(ballActor);
  const auto transform = ComponentOf<TransformComponent>(ballActor);
  const Particle* particle = ComponentOf<ParticleComponent>(ballActor)->VGetParticle();
  logic->VSetLogicState(LogicState_Running);

  float lowest = 15.0f;
  float total = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    DeliverQueued();
    total += kFrame;
    logic->VUpdate(total, kFrame);
    lowest = std::min(lowest, transform->GetPosition().y);
  }
  DeliverQueued();

  // Fell from 15 and came to rest on the surface, never far inside it.
  const XMFLOAT3 rest = particle->GetPosition();
  EXPECT_NEAR(DistanceFromCentre(rest), kGroundRadius + kBallRadius, 0.05f);
  EXPECT_NEAR(rest.x, 0.0f, 1e-4f);
  EXPECT_GT(rest.y, 0.0f);
  EXPECT_GT(lowest, kGroundRadius);

  // The transform follows the particle, and the scene is told where the ball went.
  const XMFLOAT3 shown = transform->GetPosition();
  EXPECT_EQ(shown.x, rest.x);
  EXPECT_EQ(shown.y, rest.y);
  EXPECT_EQ(shown.z, rest.z);
  const auto last = std::find_if(recorder.moves.rbegin(), recorder.moves.rend(),
                                 [&](const MoveRecorder::Move& m) { return m.id == ballActor->GetId(); });
  ASSERT_NE(last, recorder.moves.rend());
  EXPECT_EQ(last->matrix.m[3][1], shown.y);
  // Only the ball moves: the ground and gravity actors have no particle.
  EXPECT_TRUE(std::all_of(recorder.moves.begin(), recorder.moves.end(),
                          [&](const MoveRecorder::Move& m) { return m.id == ballActor->GetId(); }));
}

TEST_F(XPhysicsLevelTest, PhysicsWaitsForTheRunningState) {
  const std::string ball =
      WriteActor("ball.xml", Transform(0, 15, 0) + "<ParticleComponent><Acceleration y=\"-10\"/></ParticleComponent>");
  const auto actor = logic->VBuildActor(ball, nullptr, nullptr, 0);
  ASSERT_TRUE(actor);
  const auto transform = ComponentOf<TransformComponent>(actor);
  logic->VSetLogicState(LogicState_LoadingGame);

  logic->VUpdate(kFrame, kFrame);
  EXPECT_EQ(transform->GetPosition().y, 15.0f);

  logic->VSetLogicState(LogicState_Running);
  logic->VUpdate(2 * kFrame, kFrame);
  logic->VUpdate(3 * kFrame, kFrame);
  EXPECT_LT(transform->GetPosition().y, 15.0f);
}

}  // namespace
