/*
 * Tests the component that builds a particle force generator from actor XML and announces it with
 * an EvtData_New_Particle_Force_Generator event. The fixture subscribes an Announcements collector
 * for that event around each test. Element builds the component's XML with an optional Gravity
 * child. The tests check which type names produce a generator, how the actor's transform sets its
 * parameters, and that exactly one announcement is sent even when no generator is made. They also
 * check reading XML directly, and that the generator keeps the actor's position from build time.
 */
#include "physics/particle_force_generator_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/transform_component.h"
#include "events/evt_data_new_particle_force_generator.h"
#include "physics/particle.h"
#include "physics/particle_component.h"
#include "physics/particle_force_generator.h"
#include "tests/physics/physics_logic_fixture.h"

using namespace DirectX;

namespace {

// Collects, for each announcement heard, the actor id and whether it carried a generator.
struct Announcements {
  void On(std::shared_ptr<IEventData> event) {
    // The static_cast relies on this handler being subscribed only to the new-generator event
    // type.
    const auto& announced = static_cast<const EvtData_New_Particle_Force_Generator&>(*event);
    heard.push_back({announced.GetActorId(), announced.GetGenerator() != nullptr});
  }
  struct Heard {
    ActorId id;
    bool withGenerator;
  };
  std::vector<Heard> heard;
};

class ParticleForceGeneratorComponentTest : public PhysicsLogicTest {
 protected:
  void SetUp() override {
    PhysicsLogicTest::SetUp();
    // The subscription follows the base SetUp so that the event manager exists, and the
    // unsubscription in TearDown comes before the base TearDown.
    CurrentEventManager()->VSubscribe(Listener(), EvtData_New_Particle_Force_Generator::sk_EventType);
  }
  void TearDown() override {
    CurrentEventManager()->VUnsubscribe(Listener(), EvtData_New_Particle_Force_Generator::sk_EventType);
    PhysicsLogicTest::TearDown();
  }
  EventDelegate Listener() { return EventDelegate::Bind<Announcements, &Announcements::On>(&announcements); }

  static std::string Element(const std::string& type, const std::string& gravity = "") {
    return "<ParticleForceGeneratorComponent><ForceGeneratorTypeName>" + type + "</ForceGeneratorTypeName>" + gravity +
           "</ParticleForceGeneratorComponent>";
  }

  Announcements announcements;
};

// The force a generator adds to a particle of mass 2 at the given place.
XMFLOAT3 ForceOn(ParticleForceGenerator& generator, const XMFLOAT3& at) {
  // The mass of 2 is why the checks below divide the force by 2 to get the acceleration.
  Particle particle;
  particle.SetMass(2.0f);
  particle.SetPosition(at);
  generator.VApplyForce(&particle, 0.016f);
  return particle.GetForceAccum();
}

TEST_F(ParticleForceGeneratorComponentTest, TypeNameChoosesTheGeneratorAndTheActorGivesItsParameters) {
  struct Case {
    const char* name;
    std::string components;
    XMFLOAT3 at;
    bool made;
    XMFLOAT3 acceleration;
  };
  // For Gravity, the acceleration is the actor's position times the Gravity value, with 9.8 when
  // the value is absent: (0, -2, 0) × 9.8 gives -19.6. For GeoGravity, the actor's position is the
  // centre, and the particle at z = 10 is pulled toward z = 4 with size 5. A lower-case name, a
  // missing transform or missing children all produce no generator.
  const Case cases[] = {
      {"gravity below",
       Transform(0, -1, 0) + Element("Gravity", "<Gravity>9.8</Gravity>"),
       {0, 0, 0},
       true,
       {0.0f, -9.8f, 0.0f}},
      {"gravity twice as far",
       Transform(0, -2, 0) + Element("Gravity", "<Gravity>9.8</Gravity>"),
       {0, 0, 0},
       true,
       {0.0f, -19.6f, 0.0f}},
      {"default size", Transform(1, 0, 0) + Element("Gravity"), {0, 0, 0}, true, {9.8f, 0.0f, 0.0f}},
      {"pull toward the actor",
       Transform(0, 0, 4) + Element("GeoGravity", "<Gravity>5</Gravity>"),
       {0, 0, 10},
       true,
       {0.0f, 0.0f, -5.0f}},
      {"letter case counts", Transform(0, -1, 0) + Element("gravity"), {0, 0, 0}, false, {}},
      {"gravity without transform", Element("Gravity"), {0, 0, 0}, false, {}},
      {"pull without transform", Element("GeoGravity"), {0, 0, 0}, false, {}},
      {"no children", Transform(0, -1, 0) + "<ParticleForceGeneratorComponent/>", {0, 0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    announcements.heard.clear();
    auto actor = Build(c.components);
    ASSERT_TRUE(actor);
    const auto generator = ComponentOf<ParticleForceGeneratorComponent>(actor)->GetGenerator();

    ASSERT_EQ(generator != nullptr, c.made);
    // Exactly one announcement per build is expected, including the cases where the generator is
    // null.
    ASSERT_EQ(announcements.heard.size(), 1u);
    EXPECT_EQ(announcements.heard[0].id, actor->GetId());
    EXPECT_EQ(announcements.heard[0].withGenerator, c.made);
    if (generator) {
      const XMFLOAT3 force = ForceOn(*generator, c.at);
      EXPECT_NEAR(force.x / 2.0f, c.acceleration.x, 1e-5f);
      EXPECT_NEAR(force.y / 2.0f, c.acceleration.y, 1e-5f);
      EXPECT_NEAR(force.z / 2.0f, c.acceleration.z, 1e-5f);
    }
    // Each case's actor is destroyed so the next case starts without it.
    logic->VDestroyActor(actor->GetId());
  }
}

TEST_F(ParticleForceGeneratorComponentTest, ReadsItsElementAndKeepsDefaultsForWhatIsAbsent) {
  ParticleForceGeneratorComponent component;
  TiXmlElement empty("ParticleForceGeneratorComponent");
  // An element with no children is still accepted and keeps the default gravity of 9.8. Writing
  // returns null.
  EXPECT_TRUE(component.VReadXml(&empty));
  EXPECT_FLOAT_EQ(component.GetGravity(), 9.8f);
  EXPECT_EQ(component.VWriteXml(), nullptr);

  TiXmlDocument document;
  document.Parse(Element("GeoGravity", "<Gravity>3.5</Gravity>").c_str());
  EXPECT_TRUE(component.VReadXml(document.RootElement()));
  EXPECT_FLOAT_EQ(component.GetGravity(), 3.5f);
}

TEST_F(ParticleForceGeneratorComponentTest, GeneratorStaysWhereTheActorWasWhenBuilt) {
  auto pulled = Build(Transform(0, 10, 0) + "<ParticleComponent/>");
  auto centre = Build(Transform(0, 0, 0) + Element("GeoGravity", "<Gravity>5</Gravity>"));
  // The centre is moved to y = 20, above the particle at y = 10. The particle still falls
  // downward, so the generator keeps pulling toward the origin where the actor was built.
  ComponentOf<TransformComponent>(centre)->SetPosition(XMFLOAT3(0.0f, 20.0f, 0.0f));

  physics->VStepPhysics(0.016f);

  EXPECT_LT(ComponentOf<ParticleComponent>(pulled)->VGetParticle()->GetVelocity().y, 0.0f);
}

}  // namespace
