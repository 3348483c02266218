/*
 * Builds actors holding a ParticleContactGeneratorComponent and checks which generator its type
 * name creates. It also checks that each build announces a new contact generator, that only a
 * generator actually made is listed in the world, and how level, restitution and the actor's
 * position reach the generators. Announcements gathers those announcements through a listener that
 * the fixture subscribes after the base set-up and removes before the base tear-down.
 */
#include "physics/particle_contact_generator_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "events/evt_data_new_particle_contact_generator.h"
#include "events/evt_data_sphere_particle_contact.h"
#include "physics/geo_ground_contacts.h"
#include "physics/ground_contacts.h"
#include "physics/particle.h"
#include "physics/particle_component.h"
#include "physics/particle_contact_record.h"
#include "physics/particle_sphere_contact.h"
#include "physics/particle_sphere_contact_event_gen.h"
#include "tests/physics/physics_logic_fixture.h"

using namespace DirectX;

namespace {

struct Announcements {
  void On(std::shared_ptr<IEventData> event) {
    // The cast relies on this handler being subscribed to the new-generator event type alone.
    const auto& announced = static_cast<const EvtData_New_Particle_Contact_Generator&>(*event);
    // Stores the actor id and whether a generator came with the event.
    heard.push_back({announced.GetActorId(), announced.GetGenerator() != nullptr});
  }
  struct Heard {
    ActorId id;
    bool withGenerator;
  };
  std::vector<Heard> heard;
};

class ParticleContactGeneratorComponentTest : public PhysicsLogicTest {
 protected:
  void SetUp() override {
    PhysicsLogicTest::SetUp();
    // Ordered after the base SetUp, and in TearDown before the base TearDown, so the subscription
    // lives within the base fixture's lifetime.
    CurrentEventManager()->VSubscribe(Listener(), EvtData_New_Particle_Contact_Generator::sk_EventType);
  }
  void TearDown() override {
    CurrentEventManager()->VUnsubscribe(Listener(), EvtData_New_Particle_Contact_Generator::sk_EventType);
    PhysicsLogicTest::TearDown();
  }
  // Builds a delegate to the same object and method on each call; SetUp and TearDown both use it.
  EventDelegate Listener() { return EventDelegate::Bind<Announcements, &Announcements::On>(&announcements); }

  static std::string Element(const std::string& children) {
    return "<ParticleContactGeneratorComponent>" + children + "</ParticleContactGeneratorComponent>";
  }
  // Wraps a type name in the component element with no other children.
  static std::string Named(const std::string& type) {
    return Element("<ContactGeneratorTypeName>" + type + "</ContactGeneratorTypeName>");
  }

  Announcements announcements;
};

TEST_F(ParticleContactGeneratorComponentTest, TypeNameChoosesTheGenerator) {
  struct Case {
    const char* name;
    std::string components;
    const std::type_info* made;  // null: nothing made
  };
  // Names match exactly, letter case included. GeoGroundContact also needs a transform, and an
  // element with no name makes nothing.
  const Case cases[] = {
      {"ground plane", Named("GroundContact"), &typeid(GroundContacts)},
      {"ground sphere", Transform(0, 0, 0) + Named("GeoGroundContact"), &typeid(GeoGroundContacts)},
      {"ground sphere without transform", Named("GeoGroundContact"), nullptr},
      {"sphere contacts", Named("ParticleSphereContact"), &typeid(ParticleSphereContact)},
      {"sphere contact events", Named("ParticleSphereContactEventGen"), &typeid(ParticleSphereContactEventGen)},
      {"letter case counts", Named("groundcontact"), nullptr},
      {"no children", Element(""), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, since the listener stays subscribed across the loop.
    announcements.heard.clear();
    auto actor = Build(c.components);
    ASSERT_TRUE(actor);
    const auto generator = ComponentOf<ParticleContactGeneratorComponent>(actor)->GetGenerator();

    ASSERT_EQ(generator != nullptr, c.made != nullptr);
    if (generator) {
      // typeid on the dereferenced pointer gives the dynamic type.
      EXPECT_TRUE(typeid(*generator) == *c.made);
    }
    // Announced in every case; only a generator gets registered.
    ASSERT_EQ(announcements.heard.size(), 1u);
    EXPECT_EQ(announcements.heard[0].id, actor->GetId());
    EXPECT_EQ(announcements.heard[0].withGenerator, generator != nullptr);
    const auto& listed = physics->GetWorld().GetContactGenerators();
    // The world lists a generator that was made once, and a null one not at all.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), generator.get()), generator ? 1 : 0);
    logic->VDestroyActor(actor->GetId());
  }
}

TEST_F(ParticleContactGeneratorComponentTest, ReadsItsElementAndKeepsDefaultsForWhatIsAbsent) {
  // A component read from an empty element keeps type name NoName and ground level 0, and reading
  // alone makes no generator.
  ParticleContactGeneratorComponent defaults;
  TiXmlElement empty("ParticleContactGeneratorComponent");
  EXPECT_TRUE(defaults.VReadXml(&empty));
  EXPECT_EQ(defaults.GetTypeName(), "NoName");
  EXPECT_FLOAT_EQ(defaults.GetGroundLevel(), 0.0f);
  EXPECT_EQ(defaults.VWriteXml(), nullptr);
  EXPECT_FALSE(defaults.GetGenerator());

  ParticleContactGeneratorComponent read;
  TiXmlDocument document;
  document.Parse(Element("<GroundLevel>-1.5</GroundLevel><ContactGeneratorTypeName>GroundContact"
                         "</ContactGeneratorTypeName>")
                     .c_str());
  EXPECT_TRUE(read.VReadXml(document.RootElement()));
  EXPECT_EQ(read.GetTypeName(), "GroundContact");
  EXPECT_FLOAT_EQ(read.GetGroundLevel(), -1.5f);
}

TEST_F(ParticleContactGeneratorComponentTest, GroundPlaneUsesItsLevelAndRestitution) {
  auto low = Build("<ParticleComponent/>");
  auto high = Build(Transform(0, 5, 0) + "<ParticleComponent/>");
  // Moved down to −0.5 after building; the other particle, at height 5, is far above the plane.
  ComponentOf<ParticleComponent>(low)->VGetParticle()->SetPosition(0.0f, -0.5f, 0.0f);
  auto ground =
      Build(Element("<GroundLevel>-1</GroundLevel><Restitution>0.5</Restitution>"
                    "<ContactGeneratorTypeName>GroundContact</ContactGeneratorTypeName>"));
  const auto generator = ComponentOf<ParticleContactGeneratorComponent>(ground)->GetGenerator();

  ParticleContactRecord records[4];
  ASSERT_EQ(generator->VFillContacts(records, 4), 1u);
  EXPECT_EQ(records[0].particle[0], ComponentOf<ParticleComponent>(low)->VGetParticle());
  EXPECT_FLOAT_EQ(records[0].restitution, 0.5f);
  EXPECT_FLOAT_EQ(records[0].penetration, 0.5f);
}

TEST_F(ParticleContactGeneratorComponentTest, GroundSphereSitsAtTheActorsPosition) {
  auto ball = Build(Transform(0, 7.5f, 0) + "<ParticleComponent/>");
  // For the sphere, GroundLevel 2 acts as its radius and the actor's transform as its centre. The
  // ball at distance 2.5 gives 2 + 1 − 2.5 = 0.5 penetration with an upward normal.
  auto planet = Build(Transform(0, 5, 0) + Element("<GroundLevel>2</GroundLevel><Restitution>0.3</Restitution>"
                                                   "<ContactGeneratorTypeName>GeoGroundContact"
                                                   "</ContactGeneratorTypeName>"));
  const auto generator = ComponentOf<ParticleContactGeneratorComponent>(planet)->GetGenerator();

  ParticleContactRecord records[4];
  ASSERT_EQ(generator->VFillContacts(records, 4), 1u);
  EXPECT_FLOAT_EQ(records[0].penetration, 0.5f);
  EXPECT_FLOAT_EQ(records[0].contactNormal.y, 1.0f);
  EXPECT_FLOAT_EQ(records[0].restitution, 0.3f);
}

TEST_F(ParticleContactGeneratorComponentTest, SphereContactsSeeTheFacadesParticles) {
  auto contacts = Build(Named("ParticleSphereContact"));
  // Particles that arrive after the generator are seen too: it holds the facade's list.
  Build(Transform(0, 0, 0) + "<ParticleComponent/>");
  Build(Transform(1, 0, 0) + "<ParticleComponent/>");
  const auto generator = ComponentOf<ParticleContactGeneratorComponent>(contacts)->GetGenerator();

  ParticleContactRecord records[4];
  // Particles 1 apart with radius 1 each overlap, giving one contact; with no Restitution element
  // the record carries 0.2.
  ASSERT_EQ(generator->VFillContacts(records, 4), 1u);
  EXPECT_FLOAT_EQ(records[0].restitution, 0.2f);
}

TEST_F(ParticleContactGeneratorComponentTest, ContactEventsNameTheTouchingActors) {
  struct Contacts {
    void On(std::shared_ptr<IEventData> event) {
      const auto& contact = static_cast<const EvtData_Sphere_Particle_Contact&>(*event);
      pairs.emplace_back(contact.GetActor1Id(), contact.GetActor2Id());
    }
    std::vector<std::pair<ActorId, ActorId>> pairs;
  } contacts;
  const auto listener = EventDelegate::Bind<Contacts, &Contacts::On>(&contacts);
  CurrentEventManager()->VSubscribe(listener, EvtData_Sphere_Particle_Contact::sk_EventType);

  // Built before the particles, which it still sees through the facade's list.
  auto reporter = Build(Named("ParticleSphereContactEventGen"));
  auto first = Build(Transform(0, 0, 0) + "<ParticleComponent/>");
  auto second = Build(Transform(1, 0, 0) + "<ParticleComponent/>");
  // Far from both, so it joins no pair.
  Build(Transform(9, 0, 0) + "<ParticleComponent/>");
  ParticleContactRecord records[4];
  // This generator writes no records; the contact reaches the listener as an event only once
  // DeliverQueued runs.
  EXPECT_EQ(ComponentOf<ParticleContactGeneratorComponent>(reporter)->GetGenerator()->VFillContacts(records, 4), 0u);
  DeliverQueued();

  ASSERT_EQ(contacts.pairs.size(), 1u);
  // The pair names the earlier-built actor first.
  EXPECT_EQ(contacts.pairs[0], std::make_pair(first->GetId(), second->GetId()));
  CurrentEventManager()->VUnsubscribe(listener, EvtData_Sphere_Particle_Contact::sk_EventType);
}

}  // namespace
