/*
 * Tests Actor on its own, without an engine: Init reading name, type and resource from an XML
 * root, the component map that refuses a second component of one type, lookups by id and by name,
 * PostInit and Update running components in the order they were added, XML output, and Destroy
 * breaking the shared-pointer cycle between an actor and its components. Components are attached
 * the way the factory does, so each one holds its owner. Every test that attaches a component
 * therefore ends with Destroy, or the actor and component would outlive the test. The global
 * g_componentLog records component calls and is emptied before each test.
 */
#include "actors/actor.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/transform_component.h"
#include "engine/lock_weak.h"
#include "tests/actors/test_components.h"

namespace {

using namespace DirectX;

class ActorTest : public ::testing::Test {
 protected:
  // The component log is global and shared by every test, so it is emptied here; otherwise calls
  // from an earlier test would show up in the expected sequences.
  void SetUp() override { g_componentLog.clear(); }

  // Adds a component the way the factory does: into the map, then the owner.
  static void Attach(const std::shared_ptr<Actor>& actor, std::shared_ptr<ActorComponent> component) {
    actor->AddComponent(component);
    component->SetOwner(actor);
  }

  // Builds an actor with id 1 and runs Init on the root element parsed from rootXml, so the name,
  // type and resource getters reflect that element.
  static std::shared_ptr<Actor> InitedActor(const char* rootXml) {
    TiXmlDocument document;
    document.Parse(rootXml);
    auto actor = std::make_shared<Actor>(1);
    actor->Init(document.RootElement());
    return actor;
  }
};

TEST_F(ActorTest, InitNamesTheActorAndReadsTypeAndResource) {
  // An actor that never ran Init has an empty name, while type and resource read "Unknown". After
  // Init, an absent name attribute becomes "NoName" instead.
  Actor fresh(3);
  EXPECT_EQ(fresh.GetId(), 3u);
  EXPECT_EQ(fresh.GetName(), "");
  EXPECT_EQ(fresh.GetType(), "Unknown");
  EXPECT_EQ(fresh.GetResource(), "Unknown");

  auto actor = InitedActor(R"(<Actor type="Pers" resource="actors/pers.xml"/>)");
  EXPECT_EQ(actor->GetName(), "NoName");
  EXPECT_EQ(actor->GetType(), "Pers");
  EXPECT_EQ(actor->GetResource(), "actors/pers.xml");
}

TEST_F(ActorTest, InitKeepsUnknownForAbsentAttributes) {
  auto actor = InitedActor("<Actor/>");
  EXPECT_EQ(actor->GetName(), "NoName");
  EXPECT_EQ(actor->GetType(), "Unknown");
  EXPECT_EQ(actor->GetResource(), "Unknown");
}

TEST_F(ActorTest, DuplicateComponentIsDroppedAndTheFirstStays) {
  auto actor = std::make_shared<Actor>(1);
  auto first = std::make_shared<TestComponent<0>>();
  auto second = std::make_shared<TestComponent<0>>();
  Attach(actor, first);
  // The second instance has the same component type, so the map keeps the first. The second is
  // never given an owner, and only one "after" entry appears at PostInit.
  actor->AddComponent(second);

  EXPECT_EQ(actor->GetComponents().size(), 1u);
  EXPECT_EQ(LockWeak(actor->GetComponentByName<TestComponent<0>>(TestComponent<0>::g_Name)), first);
  actor->PostInit();
  EXPECT_EQ(g_componentLog, std::vector<std::string>{"after:TestComponent0"});
  actor->Destroy();
}

TEST_F(ActorTest, LookupsByIdAndBothNameFormsFindTheSameComponent) {
  auto actor = std::make_shared<Actor>(1);
  auto transform = std::make_shared<TransformComponent>();
  Attach(actor, transform);

  // The id, the plain name string and g_Name must all reach the one TransformComponent entry,
  // while a lookup for a type never added yields an expired pointer.
  EXPECT_EQ(LockWeak(actor->GetComponentById<TransformComponent>(0xf3786796u)), transform);
  EXPECT_EQ(LockWeak(actor->GetComponentByName<TransformComponent>("TransformComponent")), transform);
  EXPECT_EQ(LockWeak(actor->GetComponentByName<TransformComponent>(TransformComponent::g_Name)), transform);
  EXPECT_FALSE(LockWeak(actor->GetComponentByName<TestComponent<0>>(TestComponent<0>::g_Name)));
  actor->Destroy();
}

TEST_F(ActorTest, DestroyBreaksTheOwnershipCycle) {
  auto actor = std::make_shared<Actor>(1);
  auto component = std::make_shared<TestComponent<0>>();
  Attach(actor, component);
  std::weak_ptr<Actor> weakActor = actor;
  std::weak_ptr<ActorComponent> weakComponent = component;
  // After this reset, only the actor's map keeps the component alive. Destroy must empty that map
  // for the component to die. Releasing the actor then frees it too, because the component no
  // longer keeps it alive.
  component.reset();

  actor->Destroy();
  EXPECT_TRUE(weakComponent.expired());
  EXPECT_TRUE(actor->GetComponents().empty());
  EXPECT_FALSE(LockWeak(actor->GetComponentByName<TestComponent<0>>(TestComponent<0>::g_Name)));

  actor.reset();
  EXPECT_TRUE(weakActor.expired());
}

TEST_F(ActorTest, WithoutDestroyActorAndComponentKeepEachOtherAlive) {
  auto actor = std::make_shared<Actor>(1);
  auto component = std::make_shared<TestComponent<0>>();
  Attach(actor, component);
  std::weak_ptr<Actor> weakActor = actor;
  component.reset();
  // With both test pointers gone, the actor can still be locked through the weak pointer, which
  // shows the component keeps its owner alive. Destroy on the revived pointer is what finally lets
  // it go.
  actor.reset();

  auto revived = LockWeak(weakActor);
  ASSERT_TRUE(revived);
  revived->Destroy();
  revived.reset();
  EXPECT_TRUE(weakActor.expired());
}

TEST_F(ActorTest, PostInitAndUpdateFollowTheOrderOfAddition) {
  auto actor = std::make_shared<Actor>(1);
  // Template numbers are added out of order (5, 2, 7, 0, 4, 1), so the log reflects addition order
  // and not any sort by type. All PostInit calls come before any Update call.
  Attach(actor, std::make_shared<TestComponent<5>>());
  Attach(actor, std::make_shared<TestComponent<2>>());
  Attach(actor, std::make_shared<TestComponent<7>>());
  Attach(actor, std::make_shared<TestComponent<0>>());
  Attach(actor, std::make_shared<TestComponent<4>>());
  Attach(actor, std::make_shared<TestComponent<1>>());

  actor->PostInit();
  actor->Update(0.016f);
  const std::vector<std::string> expected = {"after:TestComponent5",  "after:TestComponent2",  "after:TestComponent7",
                                             "after:TestComponent0",  "after:TestComponent4",  "after:TestComponent1",
                                             "update:TestComponent5", "update:TestComponent2", "update:TestComponent7",
                                             "update:TestComponent0", "update:TestComponent4", "update:TestComponent1"};
  EXPECT_EQ(g_componentLog, expected);
  actor->Destroy();
}

TEST_F(ActorTest, ComponentMayDestroyItsOwnActorDuringUpdate) {
  auto actor = std::make_shared<Actor>(1);
  Attach(actor, std::make_shared<TestComponent<0>>());
  Attach(actor, std::make_shared<SelfDestroyingComponent>());
  Attach(actor, std::make_shared<TestComponent<1>>());

  // SelfDestroyingComponent destroys its actor in the middle of the loop. TestComponent1, added
  // after it, never logs an update, and both live counters drop to zero, so Update returns
  // normally after the map it walks has been cleared.
  actor->Update(0.5f);
  EXPECT_EQ(g_componentLog, (std::vector<std::string>{"update:TestComponent0", "update:SelfDestroyingComponent"}));
  EXPECT_TRUE(actor->GetComponents().empty());
  EXPECT_EQ(TestComponent<0>::s_live, 0);
  EXPECT_EQ(TestComponent<1>::s_live, 0);
}

TEST_F(ActorTest, ToXmlStringOfAnActorWhoseComponentsWriteNothing) {
  auto actor = InitedActor(R"(<Actor type="Enemy" resource="actors/enemy.xml"/>)");
  EXPECT_EQ(actor->ToXmlString(), "<Actor name=\"NoName\" type=\"Enemy\" resource=\"actors/enemy.xml\" />\n");

  // A component that writes nothing leaves the actor as a self-closed element, the same text as
  // with no components.
  Attach(actor, std::make_shared<TestComponent<0>>());
  EXPECT_EQ(actor->ToXmlString(), "<Actor name=\"NoName\" type=\"Enemy\" resource=\"actors/enemy.xml\" />\n");
  actor->Destroy();
}

TEST_F(ActorTest, ToXmlStringIndentsEachLevelByFourSpaces) {
  auto actor = InitedActor(R"(<Actor type="Prop" resource="actors/prop.xml"/>)");
  actor->SetName("crate");
  auto transform = std::make_shared<TransformComponent>();
  transform->SetPosition(XMFLOAT3(1.0f, 2.0f, 3.0f));
  Attach(actor, transform);
  auto writer = std::make_shared<TestComponent<0>>();
  TiXmlElement writeFlag("TestComponent0");
  writeFlag.SetAttribute("write", 1);
  // TestComponent0 writes its element only after reading write="1" through VReadXml. The expected
  // text shows components in addition order, floats with six decimals and four spaces per nesting
  // level.
  writer->VReadXml(&writeFlag);
  Attach(actor, writer);

  EXPECT_EQ(actor->ToXmlString(),
            "<Actor name=\"crate\" type=\"Prop\" resource=\"actors/prop.xml\">\n"
            "    <TransformComponent>\n"
            "        <Position x=\"1.000000\" y=\"2.000000\" z=\"3.000000\" />\n"
            "        <YawPitchRoll x=\"0.000000\" y=\"0.000000\" z=\"0.000000\" />\n"
            "    </TransformComponent>\n"
            "    <TestComponent0 />\n"
            "</Actor>\n");
  actor->Destroy();
}

}  // namespace
