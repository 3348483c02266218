/*
 * Checks ParticleComponent end to end: VReadXml turning element children into particle settings,
 * and the notices given for out-of-range values. Through the PhysicsLogicTest fixture it checks
 * how built actors place, register, hold still and remove their particle. A last fixture starts
 * the engine without physics to show that the component is refused and the actor is not built.
 */
#include "physics/particle_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cfloat>
#include <string>

#include "actors/transform_component.h"
#include "physics/particle.h"
#include "tests/physics/physics_logic_fixture.h"

using namespace DirectX;

namespace {

using ParticleComponentTest = PhysicsLogicTest;

// One element body and the particle state expected after reading it.
struct ReadCase {
  const char* children;
  float inverseMass;
  float damping;
  float radius;
  XMFLOAT3 velocity;
  XMFLOAT3 acceleration;
  bool awake;
  bool canSleep;
};

const XMFLOAT3 kZero{0.0f, 0.0f, 0.0f};

TEST_F(ParticleComponentTest, ReadsItsElement) {
  // Defaults are inverse mass 1, damping 0.9 and radius 1, awake and able to sleep. An unreadable
  // attribute such as x="fast" leaves that axis at 0 while the others are read. IsSleep puts the
  // particle to sleep for true in any letter case or for 1, but not for yes. Mass 4 gives inverse
  // mass 0.25.
  const ReadCase cases[] = {
      {"", 1.0f, 0.9f, 1.0f, kZero, kZero, true, true},
      {"<Velocity x=\"2\"/>", 1.0f, 0.9f, 1.0f, {2.0f, 0.0f, 0.0f}, kZero, true, true},
      {"<Velocity x=\"fast\" y=\"3\" z=\"-1.5\"/>", 1.0f, 0.9f, 1.0f, {0.0f, 3.0f, -1.5f}, kZero, true, true},
      {"<Acceleration x=\"1\" y=\"-9.8\" z=\"0.5\"/>", 1.0f, 0.9f, 1.0f, kZero, {1.0f, -9.8f, 0.5f}, true, true},
      {"<Mass>4</Mass><Damping>0.5</Damping><Radius>2.5</Radius>", 0.25f, 0.5f, 2.5f, kZero, kZero, true, true},
      {"<IsSleep>true</IsSleep>", 1.0f, 0.9f, 1.0f, kZero, kZero, false, true},
      {"<IsSleep>tRuE</IsSleep>", 1.0f, 0.9f, 1.0f, kZero, kZero, false, true},
      {"<IsSleep>1</IsSleep>", 1.0f, 0.9f, 1.0f, kZero, kZero, false, true},
      {"<IsSleep>yes</IsSleep>", 1.0f, 0.9f, 1.0f, kZero, kZero, true, true},
      {"<IsSleep>TRUE</IsSleep><CanSleep>false</CanSleep>", 1.0f, 0.9f, 1.0f, kZero, kZero, true, false},
      {"<CanSleep>1</CanSleep>", 1.0f, 0.9f, 1.0f, kZero, kZero, true, true},
      {"<CanSleep>0</CanSleep>", 1.0f, 0.9f, 1.0f, kZero, kZero, true, false},
      // Entries without a number keep what the particle had.
      {"<Mass>heavy</Mass><Damping/><Radius></Radius>", 1.0f, 0.9f, 1.0f, kZero, kZero, true, true},
      // A mass with no reciprocal makes the particle immovable.
      {"<Mass>0</Mass>", 0.0f, 0.9f, 1.0f, kZero, kZero, true, true},
      {"<Mass>-2</Mass>", 0.0f, 0.9f, 1.0f, kZero, kZero, true, true},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.children);
    ParticleComponent component;
    TiXmlDocument document;
    // Each case's children are wrapped in the component's own element.
    document.Parse(("<ParticleComponent>" + std::string(c.children) + "</ParticleComponent>").c_str());
    // Reading succeeds even when values are rejected, as long as a physics facade is running.
    ASSERT_TRUE(component.VReadXml(document.RootElement()));

    const Particle& p = *component.VGetParticle();
    EXPECT_FLOAT_EQ(p.GetInverseMass(), c.inverseMass);
    EXPECT_FLOAT_EQ(p.GetDamping(), c.damping);
    EXPECT_FLOAT_EQ(p.GetRadius(), c.radius);
    EXPECT_FLOAT_EQ(p.GetVelocity().x, c.velocity.x);
    EXPECT_FLOAT_EQ(p.GetVelocity().y, c.velocity.y);
    EXPECT_FLOAT_EQ(p.GetVelocity().z, c.velocity.z);
    EXPECT_FLOAT_EQ(p.GetAcceleration().x, c.acceleration.x);
    EXPECT_FLOAT_EQ(p.GetAcceleration().y, c.acceleration.y);
    EXPECT_FLOAT_EQ(p.GetAcceleration().z, c.acceleration.z);
    EXPECT_EQ(p.IsAwake(), c.awake);
    EXPECT_EQ(p.CanSleep(), c.canSleep);
  }
}

// A mass, damping or radius outside what it means is said with its value and
// what the particle does with it; each such value of the element is said.
TEST_F(ParticleComponentTest, SettingsOutsideTheirSenseAreSaidEachOne) {
  // Expected notices begin with this quoted path and end with a newline.
  const std::string file = "\"data/actors/a.xml\": ";
  struct Case {
    const char* children;
    float inverseMass;
    float damping;
    float radius;
    std::string said;
  };
  // A nan mass and a negative radius keep their old value of 1, while a negative damping is
  // clamped to 0.
  const Case cases[] = {
      {"<Mass>0</Mass>", 0.0f, 0.9f, 1.0f,
       file + "<Mass> \"0\" is not above 0; it is kept, and the particle does not move\n"},
      {"<Mass>-2</Mass><Damping>-0.5</Damping>", 0.0f, 0.0f, 1.0f,
       file + "<Mass> \"-2\" is not above 0; it is kept, and the particle does not move\n" + file +
           "<Damping> \"-0.5\" is below 0; 0 is used\n"},
      {"<Mass>nan</Mass><Radius>-0.3</Radius>", 1.0f, 0.9f, 1.0f,
       file + "<Mass> \"nan\" is not a finite number; it stays 1\n" + file +
           "<Radius> \"-0.3\" is below 0; it stays 1\n"},
      // A radius of 0 (a point) and a damping of 0 (no velocity kept) are usable.
      {"<Mass>2</Mass><Damping>0</Damping><Radius>0</Radius>", 0.5f, 0.0f, 0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    // Cleared before each case so that the expected text covers only this case's element.
    ForgetContentNotices();
    const std::string xml = "<ParticleComponent>" + std::string(c.children) + "</ParticleComponent>";
    // Reads once to capture the notices, then reads again into a fresh component to check the
    // values.
    EXPECT_EQ(SaidReading<ParticleComponent>(xml), c.said);
    ParticleComponent component;
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_TRUE(component.VReadXml(document.RootElement()));
    const Particle& p = *component.VGetParticle();
    EXPECT_FLOAT_EQ(p.GetInverseMass(), c.inverseMass);
    EXPECT_FLOAT_EQ(p.GetDamping(), c.damping);
    EXPECT_FLOAT_EQ(p.GetRadius(), c.radius);
  }
}

TEST_F(ParticleComponentTest, FreshParticleIsAwakeWithRoomBeforeItSleeps) {
  ParticleComponent component;
  // A fresh component already holds a particle, and it writes no XML back.
  EXPECT_FLOAT_EQ(component.VGetParticle()->GetMotion(), 1.6f);
  EXPECT_EQ(component.VWriteXml(), nullptr);
  EXPECT_EQ(component.VGetComponentName(), "ParticleComponent");
}

TEST_F(ParticleComponentTest, CompleteActorRegistersItsParticleAtTheActorsPosition) {
  // The particle takes the transform's position, and the facade reports the building actor's id
  // for it.
  auto actor = Build(Transform(1, 2, 3) + "<ParticleComponent/>");
  ASSERT_TRUE(actor);
  Particle* particle = ComponentOf<ParticleComponent>(actor)->VGetParticle();

  EXPECT_EQ(particle->GetPosition().x, 1.0f);
  EXPECT_EQ(particle->GetPosition().y, 2.0f);
  EXPECT_EQ(particle->GetPosition().z, 3.0f);
  EXPECT_EQ(physics->VGetParticleActorId(particle), actor->GetId());
}

TEST_F(ParticleComponentTest, ActorWithoutTransformRegistersItsParticleAtTheOrigin) {
  auto actor = Build("<ParticleComponent/>");
  ASSERT_TRUE(actor);
  Particle* particle = ComponentOf<ParticleComponent>(actor)->VGetParticle();

  EXPECT_EQ(physics->VGetParticleActorId(particle), actor->GetId());
  EXPECT_EQ(particle->GetPosition().x, 0.0f);
  EXPECT_EQ(particle->GetPosition().y, 0.0f);
  EXPECT_EQ(particle->GetPosition().z, 0.0f);
}

TEST_F(ParticleComponentTest, MassZeroFromXmlGivesAnImmovableParticleThatNeverTurnsNaN) {
  // CanSleep 0 rules out sleep as the reason it stays put, so only the zero inverse mass holds it
  // against velocity 4 and acceleration −10.
  auto actor = Build(Transform(1, 2, 3) +
                     "<ParticleComponent><Mass>0</Mass><Velocity x=\"4\"/><Acceleration y=\"-10\"/>"
                     "<CanSleep>0</CanSleep></ParticleComponent>");
  ASSERT_TRUE(actor);
  const Particle* particle = ComponentOf<ParticleComponent>(actor)->VGetParticle();
  EXPECT_EQ(particle->GetInverseMass(), 0.0f);
  EXPECT_FALSE(particle->HasMass());
  EXPECT_EQ(particle->GetMass(), FLT_MAX);

  // Ten steps, then the particle position is synced back to the transform.
  for (int step = 0; step < 10; ++step) physics->VStepPhysics(0.016f);
  physics->VSyncTransforms();

  EXPECT_EQ(particle->GetPosition().x, 1.0f);
  EXPECT_EQ(particle->GetPosition().y, 2.0f);
  EXPECT_EQ(particle->GetPosition().z, 3.0f);
  const DirectX::XMFLOAT3 position = ComponentOf<TransformComponent>(actor)->GetPosition();
  EXPECT_EQ(position.x, 1.0f);
  EXPECT_EQ(position.y, 2.0f);
  EXPECT_EQ(position.z, 3.0f);
}

TEST_F(ParticleComponentTest, OverrideReadsOnlyWhatItNames) {
  // The override's Radius applies, while the base element's Mass 4, which the override does not
  // name, still gives inverse mass 0.25.
  auto actor = Build("<ParticleComponent><Mass>4</Mass></ParticleComponent>",
                     "<Actor><ParticleComponent><Radius>3</Radius></ParticleComponent></Actor>");
  ASSERT_TRUE(actor);
  const Particle* particle = ComponentOf<ParticleComponent>(actor)->VGetParticle();
  EXPECT_FLOAT_EQ(particle->GetInverseMass(), 0.25f);
  EXPECT_FLOAT_EQ(particle->GetRadius(), 3.0f);
}

TEST_F(ParticleComponentTest, DestroyedComponentTakesItsParticleOutOfTheFacade) {
  auto actor = Build(Transform(0, 0, 0) + "<ParticleComponent/>");
  // Exactly one particle is in the world before destruction.
  ASSERT_EQ(physics->GetWorld().GetParticles().size(), 1u);
  // Without the destroy event, as at the end of the program.
  actor->Destroy();
  EXPECT_TRUE(physics->GetWorld().GetParticles().empty());
}

class ParticleComponentWithoutPhysicsTest : public PhysicsLogicTest {
 protected:
  // Replaces the base SetUp with StartEngine(false), the set-up this test group runs without
  // physics.
  void SetUp() override { StartEngine(false); }
};

TEST_F(ParticleComponentWithoutPhysicsTest, IsRefusedAndTheActorIsNotBuilt) {
  ParticleComponent component;
  TiXmlElement element("ParticleComponent");
  // The read fails, and so Build returns no actor.
  EXPECT_FALSE(component.VReadXml(&element));
  EXPECT_FALSE(Build(Transform(0, 0, 0) + "<ParticleComponent/>"));
}

}  // namespace
