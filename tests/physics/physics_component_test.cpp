/*
 * Tests a physics component's XML reading and writing and how its particle leaves the world when
 * its actor goes. The fixture runs a headless engine whose logic owns an XPhysics and whose actor
 * factory knows the physics components; Build writes an actor file into the test's own folder and
 * builds from it. The XML tests parse children wrapped in a PhysicsComponent element and compare
 * what the getters answer. A separate fixture starts the engine without physics and checks that
 * the component is refused there.
 */
#include "physics/physics_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "physics/particle.h"
#include "physics/particle_component.h"
#include "tests/physics/physics_logic_fixture.h"

using namespace DirectX;

namespace {

using PhysicsComponentTest = PhysicsLogicTest;

// A failed read is reported but the component is still returned, so later checks run on whatever
// it holds.
std::unique_ptr<PhysicsComponent> Read(const std::string& children) {
  auto component = std::make_unique<PhysicsComponent>();
  TiXmlDocument document;
  document.Parse(("<PhysicsComponent>" + children + "</PhysicsComponent>").c_str());
  EXPECT_TRUE(component->VReadXml(document.RootElement()));
  return component;
}

void ExpectFloat3(const XMFLOAT3& actual, const XMFLOAT3& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Density comes back as its text, 1.5e3, not as a number; orientation angles are read as degrees
// and kept as radians, yaw in x and roll in z, so 90 becomes about 1.5707964 and -180 about
// -3.1415927.
TEST_F(PhysicsComponentTest, ReadsItsElement) {
  const auto component = Read(
      "<Shape>Sphere</Shape><Density>1.5e3</Density><PhysicsMaterial>Bouncy</PhysicsMaterial>"
      "<RigidBodyTransform><Position x=\"1\" y=\"2\" z=\"3\"/>"
      "<Orientation yaw=\"90\" pitch=\"0\" roll=\"-180\"/></RigidBodyTransform>");

  EXPECT_EQ(component->GetShape(), "Sphere");
  EXPECT_EQ(component->GetDensity(), "1.5e3");
  EXPECT_EQ(component->GetMaterial(), "Bouncy");
  ExpectFloat3(component->GetRigidBodyPosition(), {1.0f, 2.0f, 3.0f});
  EXPECT_EQ(component->GetRigidBodyOrientation().x, 1.5707964f);
  EXPECT_EQ(component->GetRigidBodyOrientation().y, 0.0f);
  EXPECT_FLOAT_EQ(component->GetRigidBodyOrientation().z, -3.1415927f);
  // No "Scale": the default stays.
  ExpectFloat3(component->GetRigidBodyScale(), {1.0f, 1.0f, 1.0f});
}

// A present transform child reads each missing attribute as zero, while an absent child leaves the
// default scale of one on every axis.
TEST_F(PhysicsComponentTest, PresentTransformChildrenReadAbsentAttributesAsZero) {
  struct Case {
    const char* transform;
    XMFLOAT3 scale;
  };
  const Case cases[] = {
      {"<Scale/>", {0.0f, 0.0f, 0.0f}},
      {"<Scale x=\"2\"/>", {2.0f, 0.0f, 0.0f}},
      {"<Scale x=\"2\" y=\"3\" z=\"4\"/>", {2.0f, 3.0f, 4.0f}},
      {"", {1.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transform);
    const auto component = Read("<RigidBodyTransform>" + std::string(c.transform) + "</RigidBodyTransform>");
    ExpectFloat3(component->GetRigidBodyScale(), c.scale);
  }
}

TEST_F(PhysicsComponentTest, WrittenElementReadsBackToTheSameValues) {
  const auto original = Read(
      "<Shape>Box</Shape><Density>7</Density><PhysicsMaterial>Steel</PhysicsMaterial>"
      "<RigidBodyTransform><Position x=\"1.25\" y=\"-2\" z=\"3\"/><Orientation yaw=\"45\" pitch=\"30\" roll=\"0\"/>"
      "<Scale x=\"2\" y=\"2\" z=\"0.5\"/></RigidBodyTransform>");
  // The written element is owned here; the position attribute is written with six decimals, so
  // 1.25 appears as 1.250000.
  std::unique_ptr<TiXmlElement> written(original->VWriteXml());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->ValueStr(), "PhysicsComponent");
  EXPECT_STREQ(written->FirstChildElement("RigidBodyTransform")->FirstChildElement("Position")->Attribute("x"),
               "1.250000");

  PhysicsComponent copy;
  ASSERT_TRUE(copy.VReadXml(written.get()));
  EXPECT_EQ(copy.GetShape(), "Box");
  EXPECT_EQ(copy.GetDensity(), "7");
  EXPECT_EQ(copy.GetMaterial(), "Steel");
  ExpectFloat3(copy.GetRigidBodyPosition(), original->GetRigidBodyPosition());
  ExpectFloat3(copy.GetRigidBodyOrientation(), original->GetRigidBodyOrientation());
  ExpectFloat3(copy.GetRigidBodyScale(), original->GetRigidBodyScale());
}

TEST_F(PhysicsComponentTest, DestroyingTheActorRemovesItsParticleInEitherComponentOrder) {
  // Both orders are tried, since whichever of the two components is destroyed first must take the
  // particle out of the world.
  for (const bool physicsFirst : {true, false}) {
    SCOPED_TRACE(physicsFirst ? "physics component goes first" : "particle component goes first");
    auto other = Build(Transform(5, 0, 0) + "<ParticleComponent/>");
    auto actor = Build(Transform(0, 0, 0) + "<PhysicsComponent/><ParticleComponent/>");
    ASSERT_TRUE(actor);
    std::shared_ptr<ActorComponent> physicsComponent = ComponentOf<PhysicsComponent>(actor);
    std::shared_ptr<ActorComponent> particleComponent = ComponentOf<ParticleComponent>(actor);
    Particle* otherParticle = ComponentOf<ParticleComponent>(other)->VGetParticle();
    // The other actor's particle and this actor's both sit in the world before anything is torn
    // down.
    ASSERT_EQ(physics->GetWorld().GetParticles().size(), 2u);

    // Without the destroy event, as at the end of the program: only the components' destructors act.
    actor->Destroy();
    (physicsFirst ? physicsComponent : particleComponent).reset();
    // The locals hold the last references to the components after Destroy, so each reset runs that
    // component's destructor at a known point.
    EXPECT_EQ(physics->GetWorld().GetParticles(), std::vector<Particle*>{otherParticle});
    (physicsFirst ? particleComponent : physicsComponent).reset();
    // The second destructor must neither remove the other actor's particle nor add anything back.
    EXPECT_EQ(physics->GetWorld().GetParticles(), std::vector<Particle*>{otherParticle});

    // Cleans up both actors so the next loop pass starts again from an empty world and its size
    // check holds.
    logic->VDestroyActor(actor->GetId());
    logic->VDestroyActor(other->GetId());
  }
}

TEST_F(PhysicsComponentTest, DestroyEventFirstThenComponentsChangeNothing) {
  auto actor = Build(Transform(0, 0, 0) + "<PhysicsComponent/><ParticleComponent/>");
  auto other = Build(Transform(5, 0, 0) + "<ParticleComponent/>");
  const ActorId otherId = other->GetId();

  // The actor goes through the logic's destroy path while its components are still alive, held by
  // the actor pointer.
  logic->VDestroyActor(actor->GetId());

  ASSERT_EQ(physics->GetWorld().GetParticles().size(), 1u);
  // The remaining particle is identified by its actor id, so the check does not depend on particle
  // addresses.
  EXPECT_EQ(physics->VGetParticleActorId(physics->GetWorld().GetParticles()[0]), otherId);
}

class PhysicsComponentWithoutPhysicsTest : public PhysicsLogicTest {
 protected:
  // Only StartEngine(false) runs here, so the logic owns no physics.
  void SetUp() override { StartEngine(false); }
};

TEST_F(PhysicsComponentWithoutPhysicsTest, IsRefused) {
  PhysicsComponent component;
  TiXmlElement element("PhysicsComponent");
  // Without physics, reading even an empty element fails, and building an actor that holds the
  // component gives no actor.
  EXPECT_FALSE(component.VReadXml(&element));
  EXPECT_FALSE(Build("<PhysicsComponent/>"));
}

}  // namespace
