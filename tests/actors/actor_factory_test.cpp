/*
 * Tests ActorFactory on actor XML files written to a per-test temporary directory: id handout,
 * rejection of unreadable, malformed or refused files, repeated components, the order of read and
 * post-init hooks, level overrides and an initial transform. The fixture registers the four test
 * component types, keeps every built actor so TearDown can destroy it, and checks hook order
 * through the shared g_componentLog and messages through captured standard error.
 */
#include "actors/actor_factory.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/transform_component.h"
#include "engine/lock_weak.h"
#include "tests/actors/test_components.h"
#include "tests/engine/fresh_content_notices.h"

namespace {

using namespace DirectX;

class ActorFactoryTest : public FreshContentNotices<> {
 protected:
  void SetUp() override {
    // g_componentLog is shared by all tests, so it is cleared here to hold only this test's hooks.
    FreshContentNotices::SetUp();
    g_componentLog.clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep the directory apart per test and per test process, so runs
    // side by side do not share files.
    m_directory = std::filesystem::temp_directory_path() /
                  (std::string("ostrel_actor_factory_") + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_directory);
    // Only the four test types are registered here; TransformComponent is built in these tests
    // without this fixture registering it.
    m_factory.RegisterComponent<TestComponent<0>>();
    m_factory.RegisterComponent<TestComponent<1>>();
    m_factory.RegisterComponent<TestComponent<2>>();
    m_factory.RegisterComponent<TestComponent<3>>();
  }
  void TearDown() override {
    // Failed builds leave empty entries, which are skipped.
    for (auto& actor : m_built)
      if (actor) actor->Destroy();
    std::filesystem::remove_all(m_directory);
  }

  std::string WriteFile(const std::string& name, const std::string& text) {
    const auto path = m_directory / name;
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Builds and keeps the actor so that TearDown breaks its cycle.
  std::shared_ptr<Actor> Build(const std::string& file, TiXmlElement* overrides = nullptr,
                               const XMFLOAT4X4* initialTransform = nullptr, ActorId requestedId = 0) {
    // Empty results are stored too, so m_built holds one entry per call.
    auto actor = m_factory.CreateActorFromFile(file, overrides, initialTransform, requestedId);
    m_built.push_back(actor);
    return actor;
  }

  static std::shared_ptr<TransformComponent> TransformOf(const std::shared_ptr<Actor>& actor) {
    return LockWeak(actor->GetComponentByName<TransformComponent>(TransformComponent::g_Name));
  }

  std::filesystem::path m_directory;
  ActorFactory m_factory;
  std::vector<std::shared_ptr<Actor>> m_built;
};

// Type and resource but no component children, for tests that only need a successfully built
// actor.
constexpr const char* kPlainActor = R"(<Actor type="Prop" resource="actors/prop.xml"/>)";

TEST_F(ActorFactoryTest, HandsOutIdsFromOneAndKeepsRequestedIds) {
  const std::string file = WriteFile("prop.xml", kPlainActor);
  EXPECT_EQ(Build(file)->GetId(), 1u);
  EXPECT_EQ(Build(file)->GetId(), 2u);
  // A requested id of 7 is used as given and does not move the counter, so the next automatic id
  // is 3.
  EXPECT_EQ(Build(file, nullptr, nullptr, 7)->GetId(), 7u);
  EXPECT_EQ(Build(file)->GetId(), 3u);
}

TEST_F(ActorFactoryTest, ActorWithoutComponentChildren) {
  const std::string file = WriteFile("prop.xml", R"(<Actor type="Prop" resource="actors/prop.xml">
      text and <!-- a comment --> are ignored
    </Actor>)");
  const auto actor = Build(file);
  ASSERT_TRUE(actor);
  // Text and comment nodes inside the root make no components, and without a name attribute the
  // name is NoName.
  EXPECT_TRUE(actor->GetComponents().empty());
  EXPECT_EQ(actor->GetName(), "NoName");
  EXPECT_EQ(actor->GetType(), "Prop");
  EXPECT_EQ(actor->GetResource(), "actors/prop.xml");
}

TEST_F(ActorFactoryTest, UnreadableOrMalformedFilesGiveNoActorAndUseNoId) {
  const struct {
    const char* name;
    const char* text;  // null: the file is not written
  } cases[] = {
      {"missing.xml", nullptr},
      {"empty.xml", ""},
      {"truncated.xml", R"(<Actor type="Prop"><TestComponent0/><TransformComponent><Position x="1")"},
      {"unclosed.xml", R"(<Actor type="Prop"><TestComponent0/>)"},
      {"mismatched.xml", R"(<Actor type="Prop"><TestComponent0></TestComponent1></Actor>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = c.text ? WriteFile(c.name, c.text) : (m_directory / c.name).string();
    EXPECT_FALSE(Build(file));
    // Cases whose text names TestComponent0 must leave none alive, so nothing made before the
    // failure is kept.
    EXPECT_EQ(TestComponent<0>::s_live, 0);
  }
  // The first good build still gets id 1, so none of the five failures took an id.
  EXPECT_EQ(Build(WriteFile("prop.xml", kPlainActor))->GetId(), 1u);
}

TEST_F(ActorFactoryTest, RefusedComponentUsesAnIdAndReleasesThePartialActor) {
  // The third case feeds a level document as an actor file: its first child is taken as a
  // component, and the message adds that the root is not <Actor>.
  const struct {
    const char* name;
    const char* text;
    const char* said;  // after the file's name
  } cases[] = {
      {"unknown tag", R"(<Actor><TestComponent0/><TransformComponent/><NoSuchComponent/></Actor>)",
       "\" not loaded: no component is called <NoSuchComponent>"},
      {"refused reader", R"(<Actor><TestComponent0/><TransformComponent/><TestComponent1 refuse="1"/></Actor>)",
       "\" not loaded: its <TestComponent1> was refused"},
      {"a level where an actor file belongs", R"(<World><Actors><A resource="x.xml"/></Actors></World>)",
       "\" not loaded: no component is called <Actors> (the file's root is <World>, not <Actor>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset each case so the expired check below looks only at this case's actor.
    TestComponent<0>::s_ownerAtDestruction.reset();
    const std::string file = WriteFile("refused.xml", c.text);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Build(file));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Actor file \"" + file + c.said), std::string::npos) << said;
    EXPECT_EQ(TestComponent<0>::s_live, 0);
    EXPECT_EQ(TestComponent<1>::s_live, 0);
    // The component held its actor until the end; nothing else holds it now.
    EXPECT_TRUE(TestComponent<0>::s_ownerAtDestruction.expired());
  }
  // The three refused files took ids 1 to 3, so the next build gets 4, unlike malformed files,
  // which take none.
  EXPECT_EQ(Build(WriteFile("prop.xml", kPlainActor))->GetId(), 4u);
}

TEST_F(ActorFactoryTest, DuplicateTagKeepsTheFirstComponent) {
  const auto actor = Build(WriteFile("twice.xml", R"(<Actor>
      <TransformComponent><Position x="1"/></TransformComponent>
      <TransformComponent><Position x="2"/></TransformComponent>
    </Actor>)"));
  ASSERT_TRUE(actor);
  EXPECT_EQ(actor->GetComponents().size(), 1u);
  // One component remains, and position 1 shows it is the first tag's.
  EXPECT_EQ(TransformOf(actor)->GetPosition().x, 1.0f);
}

// The first of a component given twice is read; the repeat is said once with
// the file, and for a level's entry with the actor.
TEST_F(ActorFactoryTest, AComponentGivenTwiceIsReadOnceAndSaid) {
  const std::string file = WriteFile("twice.xml", R"(<Actor>
      <TransformComponent><Position x="1"/></TransformComponent>
      <TestComponent0/>
      <TransformComponent><Position x="2"/></TransformComponent>
    </Actor>)");
  TiXmlDocument level;
  level.Parse(R"(<World><Actors><Actor name="crate">
      <TestComponent2/><TransformComponent><Position x="3"/></TransformComponent>
      <TestComponent2/><TransformComponent><Position x="4"/></TransformComponent>
    </Actor></Actors></World>)");
  // SetValue gives the document the name World.xml that its messages show.
  level.SetValue("World.xml");
  TiXmlElement* entry = level.RootElement()->FirstChildElement("Actors")->FirstChildElement("Actor");
  ::testing::internal::CaptureStderr();
  const auto first = Build(file, entry);
  // Across both builds the expected output has three lines, one per repeated tag, not six.
  const auto second = Build(file, entry);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\"" + file +
                "\": <TransformComponent> is given twice; only the first is read\n"
                "\"World.xml\", actor \"crate\": <TestComponent2> is given twice; only the first is read\n"
                "\"World.xml\", actor \"crate\": <TransformComponent> is given twice; only the first is read\n");
  for (const auto& actor : {first, second}) {
    ASSERT_TRUE(actor);
    EXPECT_EQ(actor->GetComponents().size(), 3u);
    // TransformComponent and TestComponent0 from the file plus TestComponent2 from the entry; the
    // entry's first transform, x 3, is read over the file's.
    EXPECT_EQ(TransformOf(actor)->GetPosition().x, 3.0f);
  }
  // Two builds, two reads: the entry's second TestComponent2 is not read in either.
  EXPECT_EQ(std::count(g_componentLog.begin(), g_componentLog.end(), "read:TestComponent2"), 2);
}

// A level entry whose actor file cannot be read is said with the level and the
// actor's name there, so that an empty or wrong name can be found.
TEST_F(ActorFactoryTest, AnActorFileThatCannotBeReadIsSaidWithTheLevelThatNamesIt) {
  TiXmlDocument level;
  level.Parse(R"(<Entry name="crate"/>)");
  level.SetValue("World.xml");
  // The failures: an empty name, a directory path, which is not a regular file, and a file naming
  // an unknown component; each message ends with the level and the actor's name.
  const struct {
    std::string file;
    std::string said;
  } cases[] = {
      {"", "Actor file \"\" not loaded: no such file (named in \"World.xml\" for the actor \"crate\")\n"},
      {m_directory.string() + "/", "Actor file \"" + m_directory.string() +
                                       "/\" not loaded: not a regular file (named in \"World.xml\" for the actor "
                                       "\"crate\")\n"},
      {WriteFile("refused.xml", "<Actor><NoSuchComponent/></Actor>"),
       "Actor file \"" + (m_directory / "refused.xml").string() +
           "\" not loaded: no component is called <NoSuchComponent> (named in \"World.xml\" for the actor "
           "\"crate\")\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ::testing::internal::CaptureStderr();
    // Passing the entry as overrides gives the message its level and actor name.
    EXPECT_FALSE(Build(c.file, level.RootElement()));
    // Compared in full, so each failure prints exactly one line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
  }
}

TEST_F(ActorFactoryTest, PostInitFollowsTheFileThenTheOverrides) {
  TiXmlDocument level;
  level.Parse(R"(<Entry><TestComponent1/></Entry>)");
  const auto actor =
      Build(WriteFile("ordered.xml",
                      R"(<Actor><TestComponent3/><TestComponent0/><TransformComponent/><TestComponent2/></Actor>)"),
            level.RootElement());
  ASSERT_TRUE(actor);
  // All reads come before any post-init: the file's test components in file order
  // (TransformComponent logs nothing), then the entry's TestComponent1, and post-init follows the
  // same order.
  const std::vector<std::string> expected = {"read:TestComponent3",  "read:TestComponent0",  "read:TestComponent2",
                                             "read:TestComponent1",  "after:TestComponent3", "after:TestComponent0",
                                             "after:TestComponent2", "after:TestComponent1"};
  EXPECT_EQ(g_componentLog, expected);
}

TEST_F(ActorFactoryTest, OverridesRenameRereadAddAndSkip) {
  TiXmlDocument level;
  level.Parse(R"(<World><Actors><Actor resource="ignored.xml" name="pers">
      <TransformComponent><Position x="4" y="5" z="6"/></TransformComponent>
      <TestComponent0 refuse="1"/>
      <NoSuchComponent/>
      <TestComponent1 refuse="1"/>
      <TestComponent2/>
    </Actor></Actors></World>)");
  level.SetValue("World.xml");
  ::testing::internal::CaptureStderr();
  const auto actor = Build(
      WriteFile(
          "pers.xml",
          R"(<Actor type="Pers" resource="data/pers.xml"><TransformComponent><Position x="1" y="2" z="3"/><Scale x="2" y="2" z="2"/></TransformComponent><TestComponent0/></Actor>)"),
      level.RootElement()->FirstChildElement("Actors")->FirstChildElement("Actor"));
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(actor);
  // Each skipped child is said, with the actor it was meant for.
  EXPECT_NE(said.find("\"World.xml\", actor \"pers\": no component is called <NoSuchComponent>; it is skipped\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("\"World.xml\", actor \"pers\": the settings of <TestComponent1> were refused; it is skipped\n"),
            std::string::npos)
      << said;
  // The entry's name attribute replaces the NoName the file alone would give.
  EXPECT_EQ(actor->GetName(), "pers");

  const auto transform = TransformOf(actor);
  ASSERT_TRUE(transform);
  // The entry's transform is read over the file's: position 4 from the entry, and scale 1 rather
  // than the file's 2 because the entry gives no scale, so the re-read does not merge with the
  // earlier values.
  EXPECT_EQ(transform->GetPosition().x, 4.0f);
  EXPECT_EQ(transform->GetScale().x, 1.0f);

  // A refused re-read is still followed by the notification; a refused new component is skipped.
  EXPECT_EQ(actor->GetComponents().size(), 3u);
  EXPECT_FALSE(LockWeak(actor->GetComponentByName<TestComponent<1>>(TestComponent<1>::g_Name)));
  auto added = LockWeak(actor->GetComponentByName<TestComponent<2>>(TestComponent<2>::g_Name));
  ASSERT_TRUE(added);
  // A component added by overrides is owned by the built actor, as file components are.
  EXPECT_EQ(added->GetOwner(), actor);
  // TestComponent0 is read from the file and then, refused, from the entry, and is still notified;
  // the refused new TestComponent1 gets no post-init, which runs for the file's TestComponent0 and
  // then the added TestComponent2.
  const std::vector<std::string> expected = {"read:TestComponent0", "read:TestComponent0", "notify:TestComponent0",
                                             "read:TestComponent1", "read:TestComponent2", "after:TestComponent0",
                                             "after:TestComponent2"};
  EXPECT_EQ(g_componentLog, expected);
}

TEST_F(ActorFactoryTest, OverridesOnALiveActorGetNoPostInit) {
  const auto actor = Build(WriteFile("prop.xml", kPlainActor));
  g_componentLog.clear();
  TiXmlDocument change;
  change.Parse(R"(<Entry><TestComponent3/></Entry>)");
  // Overrides applied to an existing actor read the new component but run no post-init, and the
  // name stays as it was because the entry has none.
  m_factory.ApplyActorOverrides(actor, change.RootElement());
  EXPECT_EQ(actor->GetName(), "NoName");
  EXPECT_EQ(g_componentLog, std::vector<std::string>{"read:TestComponent3"});
  EXPECT_TRUE(LockWeak(actor->GetComponentByName<TestComponent<3>>(TestComponent<3>::g_Name)));
}

TEST_F(ActorFactoryTest, InitialTransformReplacesOnlyThePosition) {
  const std::string file = WriteFile("placed.xml", R"(<Actor><TransformComponent>
      <Position x="1" y="2" z="3"/><YawPitchRoll x="30" y="10"/><Scale x="2" y="3" z="4"/>
    </TransformComponent></Actor>)");
  TiXmlDocument level;
  level.Parse(
      R"(<Entry><TransformComponent><Position x="4" y="5" z="6"/><YawPitchRoll x="60"/><Scale x="5" y="5" z="5"/></TransformComponent></Entry>)");

  XMFLOAT4X4 placement;
  // A rotation of 1 radian about Y followed by a translation to (7, 8, 9).
  XMStoreFloat4x4(&placement, XMMatrixMultiply(XMMatrixRotationY(1.0f), XMMatrixTranslation(7, 8, 9)));
  const auto placed = Build(file, level.RootElement(), &placement);
  const auto unplaced = Build(file, level.RootElement());
  ASSERT_TRUE(placed);
  ASSERT_TRUE(unplaced);

  // The unplaced actor's matrix with only the translation row replaced by 7, 8, 9, so the
  // placement's rotation must leave no trace.
  XMFLOAT4X4 expected = *TransformOf(unplaced)->GetTransform();
  expected.m[3][0] = 7, expected.m[3][1] = 8, expected.m[3][2] = 9;
  const XMFLOAT4X4& actual = *TransformOf(placed)->GetTransform();
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) EXPECT_EQ(actual.m[row][column], expected.m[row][column]);
  // The entry's scale of 5 survives the placement.
  EXPECT_EQ(TransformOf(placed)->GetScale().x, 5.0f);

  // The matrix-value form stores the matrix and does the same.
  const auto byValue = m_factory.CreateActorFromFile(file, level.RootElement(), XMLoadFloat4x4(&placement), 0);
  m_built.push_back(byValue);
  ASSERT_TRUE(byValue);
  EXPECT_EQ(TransformOf(byValue)->GetPosition().z, 9.0f);
}

TEST_F(ActorFactoryTest, InitialTransformWithoutATransformComponentIsIgnored) {
  XMFLOAT4X4 placement;
  XMStoreFloat4x4(&placement, XMMatrixTranslation(7, 8, 9));
  const auto actor = Build(WriteFile("plain.xml", R"(<Actor><TestComponent0/></Actor>)"), nullptr, &placement);
  ASSERT_TRUE(actor);
  // The placement is dropped without error, and the actor keeps its one test component.
  EXPECT_EQ(actor->GetComponents().size(), 1u);
}

TEST_F(ActorFactoryTest, BuildComponentMakesRegisteredTypesOnly) {
  TiXmlDocument document;
  document.Parse(R"(<Actor><TransformComponent><Position x="3"/></TransformComponent><MeshComponent/></Actor>)");
  TiXmlElement* transformElement = document.RootElement()->FirstChildElement();

  // One element in, one component out with its settings read but no owner set.
  const auto component = m_factory.VBuildComponent(transformElement);
  ASSERT_TRUE(component);
  EXPECT_EQ(component->VGetComponentName(), "TransformComponent");
  EXPECT_FALSE(component->GetOwner());
  EXPECT_EQ(std::static_pointer_cast<TransformComponent>(component)->GetPosition().x, 3.0f);

  // Not built yet: its subsystem registers it.
  EXPECT_FALSE(m_factory.VBuildComponent(transformElement->NextSiblingElement()));
  // Registering TransformComponent returns false, though the factory builds it above.
  EXPECT_FALSE(m_factory.RegisterComponent<TransformComponent>());
}

}  // namespace
