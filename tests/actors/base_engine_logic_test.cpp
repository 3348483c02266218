/*
 * Drives BaseEngineLogic through a test engine, with each test in a fresh temporary working
 * directory where actor and level XML files are written before use. TestLogic adds two test
 * components to the actor factory, logs state changes and its level hook, and can install
 * FakePhysics. FakeView, FakePhysics and the test components all write into the same
 * g_componentLog, so one vector shows the order in which processes, physics, views and actors run.
 * EventRecorder subscribes to destroy and new-actor events to check what they carry and when they
 * arrive. The tests cover the update sequence, level loading and its messages, actor lookup,
 * destruction, view ids and teardown.
 */
#include "actors/base_engine_logic.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/i_engine_physics.h"
#include "engine/engine.h"
#include "events/delegate.h"
#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_new_actor.h"
#include "events/evt_data_request_destroy_actor.h"
#include "events/i_event_manager.h"
#include "processes/exec_process.h"
#include "tests/actors/test_components.h"
#include "tests/engine/fake_view.h"
#include "tests/engine/fresh_content_notices.h"
#include "tests/engine/test_engine.h"

namespace {

// Logs its steps into the shared component log.
class FakePhysics : public IEnginePhysics {
 public:
  bool VPrepare() override { return true; }
  // Keeps each dt so tests can compare the step length the logic chose, besides logging the call
  // in order with the other participants.
  void VStepPhysics(float dt) override {
    g_componentLog.push_back("physics-step");
    steps.push_back(dt);
  }
  void VSyncTransforms() override { g_componentLog.push_back("physics-sync"); }
  void VAddParticle(ActorId) override {}
  std::vector<Particle*>* VGetParticles() override { return &particles; }
  void VRemoveParticle(ActorId) override {}
  void VRemoveParticleByPointer(Particle*) override {}
  ActorId VGetParticleActorId(Particle*) override { return 0; }
  void VAddContactGenerator(ActorId) override {}
  void VRemoveContactGenerator(ActorId) override {}
  void VAddForceGenerator(ActorId) override {}
  void VRemoveForceGenerator(ActorId) override {}

  std::vector<float> steps;
  std::vector<Particle*> particles;
};

// Adds only logging and test hooks on top of BaseEngineLogic. VSetLogicState and VMakeActorFactory
// call through to the base, while VOnLevelLoaded returns whatever the test put in levelAnswer.
class TestLogic : public BaseEngineLogic {
 public:
  void VSetLogicState(int state) override {
    g_componentLog.push_back("state:" + std::to_string(state));
    BaseEngineLogic::VSetLogicState(state);
  }
  // Registers the two test component types on the base factory so the actor files written in SetUp
  // can name them.
  std::unique_ptr<ActorFactory> VMakeActorFactory() override {
    auto factory = BaseEngineLogic::VMakeActorFactory();
    factory->RegisterComponent<TestComponent<0>>();
    factory->RegisterComponent<TestComponent<1>>();
    return factory;
  }
  bool VOnLevelLoaded(TiXmlElement* root) override {
    g_componentLog.push_back("logic-level");
    return levelAnswer;
  }
  // Moves a FakePhysics into m_physics and returns a raw pointer for inspection; the logic keeps
  // the owning pointer, so the raw one is usable only while the logic lives.
  FakePhysics* InstallPhysics() {
    auto physics = std::make_unique<FakePhysics>();
    FakePhysics* raw = physics.get();
    m_physics = std::move(physics);
    return raw;
  }

  bool levelAnswer = true;
};

// Notes each event it hears with what the logic could still find at that moment.
struct EventRecorder {
  void OnDestroy(std::shared_ptr<IEventData> event) {
    const ActorId id = std::static_pointer_cast<EvtData_Destroy_Actor>(event)->GetActorId();
    // Stores whether the logic could still find the actor when the event arrived. A real actor
    // shows true here, meaning the event is sent before the actor leaves the logic's map.
    destroyed.emplace_back(id, !g_engine->GetEngineLogic()->VFindActor(id).expired());
  }
  void OnNewActor(std::shared_ptr<IEventData> event) {
    const auto& created = static_cast<const EvtData_New_Actor&>(*event);
    newActors.emplace_back(created.GetActorId(), created.GetViewId());
  }
  std::vector<std::pair<ActorId, bool>> destroyed;
  std::vector<std::pair<ActorId, std::uint32_t>> newActors;
};

class BaseEngineLogicTest : public FreshContentNotices<> {
 protected:
  void SetUp() override {
    FreshContentNotices::SetUp();
    g_componentLog.clear();
    UseHeadlessScreen();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_previousDirectory = std::filesystem::current_path();
    // Each test gets its own directory, named after the test and the process id. That directory
    // becomes the current one, so the relative names given to Write, VBuildActor and VLoadLevel
    // all resolve there.
    m_directory = std::filesystem::temp_directory_path() /
                  (std::string("ostrel_logic_") + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_directory);
    std::filesystem::current_path(m_directory);

    Write("plain.xml", R"(<Actor type="Prop"><TestComponent0/></Actor>)");
    Write("pair.xml", R"(<Actor type="Prop"><TestComponent0/><TestComponent1/></Actor>)");

    // Init runs inside this factory, so the logic the engine receives is already initialized.
    engine.makeLogic = [] {
      auto made = std::make_unique<TestLogic>();
      made->Init();
      return made;
    };
    ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
    // The static_cast holds because makeLogic above only makes TestLogic objects.
    logic = static_cast<TestLogic*>(engine.GetEngineLogic());
    ASSERT_NE(logic, nullptr);
  }
  void TearDown() override {
    // The previous directory is restored before the temporary one is removed, so the process is
    // not left inside a deleted directory.
    std::filesystem::current_path(m_previousDirectory);
    std::filesystem::remove_all(m_directory);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(m_directory / name, std::ios::binary) << text;
  }

  // Attaches with actor id 0. FakeView logs its calls into the shared log under the given name,
  // which is how level and update order is checked.
  std::shared_ptr<FakeView> Attach(const std::string& name, int viewType = IEngineView::kHumanViewType) {
    auto view = std::make_shared<FakeView>(name, g_componentLog, viewType);
    logic->VAttachView(view, 0);
    return view;
  }

  // An empty <Actor> overrides element is passed even without a name, so calls differ only in the
  // name attribute. A requestedId of 0 leaves the id to the logic.
  std::shared_ptr<Actor> Build(const std::string& file, const char* name = nullptr, ActorId requestedId = 0) {
    TiXmlElement overrides("Actor");
    if (name != nullptr) overrides.SetAttribute("name", name);
    return logic->VBuildActor(file, &overrides, nullptr, requestedId);
  }

  void Listen(EventRecorder& recorder) {
    // Both delegates are bound to the recorder's address, so the recorder must stay alive for as
    // long as events can be dispatched to it.
    CurrentEventManager()->VSubscribe(EventDelegate::Bind<EventRecorder, &EventRecorder::OnDestroy>(&recorder),
                                      EvtData_Destroy_Actor::sk_EventType);
    CurrentEventManager()->VSubscribe(EventDelegate::Bind<EventRecorder, &EventRecorder::OnNewActor>(&recorder),
                                      EvtData_New_Actor::sk_EventType);
  }

  std::filesystem::path m_previousDirectory;
  std::filesystem::path m_directory;
  TestEngine engine;
  TestLogic* logic = nullptr;
};

TEST_F(BaseEngineLogicTest, FirstUpdateEntersTheMainMenuAndLoadsItsLevel) {
  Write("MainMenu.xml", R"(<Menu><Actors><Logo resource="plain.xml" name="logo"/></Actors></Menu>)");
  Attach("MainMenu");
  g_componentLog.clear();

  // The first update switches to the main menu, which is the first thing logged, and loads
  // MainMenu.xml in the same call before updating the view and the new actor. The second update
  // only repeats the view and actor updates, so the level is loaded once.
  logic->VUpdate(0.0f, 0.01f);
  EXPECT_EQ(logic->GetState(), LogicState_MainMenu);
  EXPECT_FALSE(engine.IsQuitting());
  EXPECT_FALSE(logic->VGetActorByName("logo").expired());
  EXPECT_EQ(g_componentLog,
            (std::vector<std::string>{"state:2", "read:TestComponent0", "after:TestComponent0", "level:MainMenu",
                                      "logic-level", "update:MainMenu", "update:TestComponent0"}));

  g_componentLog.clear();
  logic->VUpdate(0.0f, 0.01f);
  EXPECT_EQ(g_componentLog, (std::vector<std::string>{"update:MainMenu", "update:TestComponent0"}));
}

TEST_F(BaseEngineLogicTest, MissingMainMenuFileRequestsTheQuitInTheSameUpdate) {
  // No MainMenu.xml was written, so the load fails. The state still becomes the main menu, and the
  // engine is already quitting when VUpdate returns.
  logic->VUpdate(0.0f, 0.01f);
  EXPECT_TRUE(engine.IsQuitting());
  EXPECT_EQ(logic->GetState(), LogicState_MainMenu);
}

TEST_F(BaseEngineLogicTest, UpdateRunsProcessesStatePhysicsViewsThenActors) {
  FakePhysics* physics = logic->InstallPhysics();
  Build("plain.xml");
  Attach("Level");
  logic->VSetLogicState(LogicState_Running);
  logic->StartProcess(std::make_shared<ExecProcess>([] {
    g_componentLog.push_back("process");
    return true;
  }));
  g_componentLog.clear();

  // The 3.0 first argument reaches neither physics nor lifetime: only the 0.01 elapsed time is
  // stepped and added to lifetime. Processes run first, then the physics step and sync, then
  // views, then actors.
  logic->VUpdate(3.0f, 0.01f);
  EXPECT_EQ(g_componentLog, (std::vector<std::string>{"process", "physics-step", "physics-sync", "update:Level",
                                                      "update:TestComponent0"}));
  EXPECT_EQ(physics->steps, (std::vector<float>{0.01f}));
  EXPECT_FLOAT_EQ(logic->GetLifetime(), 0.01f);
}

TEST_F(BaseEngineLogicTest, PhysicsStepIsCappedWithoutSubSteps) {
  FakePhysics* physics = logic->InstallPhysics();
  logic->VSetLogicState(LogicState_Running);
  // Pairs of elapsed time and expected step. An elapsed time of 0.05 becomes one step of 0.016
  // rather than several sub-steps, while 0.01, 0.016 and zero pass unchanged as a single step
  // each.
  const std::pair<float, float> cases[] = {{0.05f, 0.016f}, {0.01f, 0.01f}, {0.016f, 0.016f}, {0.0f, 0.0f}};
  for (const auto& [elapsed, step] : cases) {
    physics->steps.clear();
    logic->VUpdate(0.0f, elapsed);
    EXPECT_EQ(physics->steps, (std::vector<float>{step})) << "elapsed " << elapsed;
  }
}

TEST_F(BaseEngineLogicTest, PhysicsRestsOutsideTheRunningState) {
  FakePhysics* physics = logic->InstallPhysics();
  // Physics steps only in the running state. Main menu and loading leave steps empty, and the
  // update keeps whichever state was set.
  for (const int state : {LogicState_MainMenu, LogicState_LoadingGame}) {
    logic->VSetLogicState(state);
    logic->VUpdate(0.0f, 0.01f);
    EXPECT_EQ(logic->GetState(), state);
  }
  EXPECT_TRUE(physics->steps.empty());
}

TEST_F(BaseEngineLogicTest, LevelBuildsItsActorsInDocumentOrderWithFreshIds) {
  Write("level.xml", R"(<World>
      <Actors>
        <A resource="plain.xml" name="first"/>
        <Broken resource="missing.xml" name="broken"/>
        <NoResource name="nothing"/>
        <B resource="pair.xml" name="second"/>
      </Actors>
    </World>)");
  EventRecorder recorder;
  Listen(recorder);
  const auto menu = Attach("MainMenu");
  Attach("Tool", 1);
  g_componentLog.clear();

  // The entry with a missing file and the entry with no resource build nothing and use up no id,
  // so the two built actors get ids 1 and 2 in document order. Each actor's components are read
  // and post-initialized before the next actor starts. Only the MainMenu view logs the level, not
  // the view attached with type 1, and the logic hook comes last.
  EXPECT_TRUE(logic->VLoadLevel("level.xml"));
  EXPECT_EQ(g_componentLog,
            (std::vector<std::string>{"read:TestComponent0", "after:TestComponent0", "read:TestComponent0",
                                      "read:TestComponent1", "after:TestComponent0", "after:TestComponent1",
                                      "level:MainMenu", "logic-level"}));
  const auto first = logic->VGetActorByName("first").lock();
  const auto second = logic->VGetActorByName("second").lock();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetId(), 1u);
  EXPECT_EQ(second->GetId(), 2u);
  EXPECT_TRUE(logic->VGetActorByName("broken").expired());

  // The new-actor events wait in the queue, one per built actor, for every view.
  EXPECT_TRUE(recorder.newActors.empty());
  CurrentEventManager()->VDispatchQueued();
  // Both events carry the same view id, 0xFFFFFFFF, which is not the id of either attached view.
  EXPECT_EQ(recorder.newActors, (std::vector<std::pair<ActorId, std::uint32_t>>{{1, 0xFFFFFFFFu}, {2, 0xFFFFFFFFu}}));
}

TEST_F(BaseEngineLogicTest, LevelWithoutActorsStillTellsTheViewsAndAnswersWithTheLogicsHook) {
  Write("empty.xml", R"(<World><Sky/></World>)");
  Attach("MainMenu");
  logic->levelAnswer = false;
  g_componentLog.clear();
  // A root with no <Actors> still reaches the view and the logic hook, and VLoadLevel answers with
  // what VOnLevelLoaded returned, here false.
  EXPECT_FALSE(logic->VLoadLevel("empty.xml"));
  EXPECT_EQ(g_componentLog, (std::vector<std::string>{"level:MainMenu", "logic-level"}));
}

// A level placing more actors than the bound builds the first ones and says how
// many were left out; a level without <Actors> (an actor file in its place) says
// it is empty.
TEST_F(BaseEngineLogicTest, LevelActorsAreBoundedAndAnEmptyLevelIsNamed) {
  // Placing kMaxLevelActors + 3 entries means exactly three are reported as left out and
  // kMaxLevelActors new-actor events are queued.
  const int placed = BaseEngineLogic::kMaxLevelActors + 3;
  std::string level = "<World><Actors>";
  for (int i = 0; i < placed; ++i) level += "<A resource=\"plain.xml\"/>";
  Write("crowded.xml", level + "</Actors></World>");
  Write("actor.xml", R"(<Actor type="Prop"><TestComponent0/></Actor>)");
  EventRecorder recorder;
  Listen(recorder);
  Attach("MainMenu");

  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(logic->VLoadLevel("crowded.xml"));
  // Loading an actor file as a level builds no actors, so the new-actor count below comes from
  // crowded.xml alone.
  logic->VLoadLevel("actor.xml");
  const std::string said = ::testing::internal::GetCapturedStderr();
  CurrentEventManager()->VDispatchQueued();
  EXPECT_EQ(recorder.newActors.size(), std::size_t(BaseEngineLogic::kMaxLevelActors));
  EXPECT_NE(said.find("Level \"crowded.xml\" places " + std::to_string(placed) + " actors; the 3 past the first " +
                      std::to_string(BaseEngineLogic::kMaxLevelActors) + " are left out"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("Level \"actor.xml\" has no <Actors> under its root <Actor>: the level is empty (is it an "
                      "actor file?)"),
            std::string::npos)
      << said;
}

// What a level places that no lookup by name can serve as written is said once,
// with the level and the actor; a level that is fine says nothing.
TEST_F(BaseEngineLogicTest, ALevelOfNoActorsOrOfTwoActorsOfOneNameIsSaid) {
  struct Case {
    const char* file;
    const char* level;
    const char* said;
  };
  // menu.xml has an empty <Actors>, twins.xml uses one name twice, and fine.xml has two unnamed
  // actors, which are not reported as sharing a name.
  const Case cases[] = {
      {"menu.xml", "<Menu><Actors/></Menu>",
       "\"menu.xml\": <Actors> is empty: the level places no actors; it is shown without any\n"},
      {"twins.xml",
       R"(<World><Actors><A resource="plain.xml" name="twin"/><A resource="pair.xml" name="twin"/></Actors></World>)",
       "\"twins.xml\", actor \"twin\": an actor built before it has the same name; lookups by that name find the one "
       "built first\n"},
      {"fine.xml",
       R"(<World><Actors><A resource="plain.xml" name="one"/><A resource="plain.xml"/><A resource="plain.xml"/>)"
       R"(</Actors></World>)",
       ""},
  };
  Attach("MainMenu");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.level);
    ::testing::internal::CaptureStderr();
    logic->VLoadLevel(c.file);
    // Each case must print exactly its message, so a fine level prints nothing at all.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
  }
  // The first "twin" is the one lookups find.
  const auto twin = logic->VGetActorByName("twin").lock();
  ASSERT_TRUE(twin);
  // pair.xml would give two components, so a single component shows that the name lookup returns
  // the plain.xml actor built first.
  EXPECT_EQ(twin->GetComponents().size(), 1u);
}

TEST_F(BaseEngineLogicTest, MissingOrMalformedLevelFileBuildsNothingAndTellsNobody) {
  Write("not-xml.xml", "just some words");
  Attach("MainMenu");
  g_componentLog.clear();
  // A missing file and text that is not XML both return false without reaching any view, component
  // or logic hook, so the log stays empty.
  EXPECT_FALSE(logic->VLoadLevel("absent.xml"));
  EXPECT_FALSE(logic->VLoadLevel("not-xml.xml"));
  EXPECT_FALSE(logic->VLoadLevelForView("absent.xml", std::make_shared<FakeView>("Level", g_componentLog)));
  EXPECT_TRUE(g_componentLog.empty());
}

TEST_F(BaseEngineLogicTest, LevelForViewTellsOnlyThatView) {
  Write("level.xml", R"(<World><Actors><A resource="plain.xml" name="first"/></Actors></World>)");
  Attach("MainMenu");
  const auto level = std::make_shared<FakeView>("Level", g_componentLog);
  g_componentLog.clear();
  // The view passed in is never attached, yet it alone logs the level call; the attached MainMenu
  // view logs nothing.
  EXPECT_TRUE(logic->VLoadLevelForView("level.xml", level));
  EXPECT_EQ(g_componentLog,
            (std::vector<std::string>{"read:TestComponent0", "after:TestComponent0", "level:Level", "logic-level"}));
  EXPECT_FALSE(logic->VGetActorByName("first").expired());
}

TEST_F(BaseEngineLogicTest, ActorsAreFoundByIdAndByNameButNoNameIsNoName) {
  const auto unnamed = Build("plain.xml");
  const auto named = Build("plain.xml", "hero");
  EXPECT_EQ(logic->VFindActor(unnamed->GetId()).lock(), unnamed);
  // Actors built without a name are not listed under "NoName". Ids 0 and 99 belong to no actor, so
  // both lookups come back expired.
  EXPECT_TRUE(logic->VGetActorByName("NoName").expired());
  EXPECT_EQ(logic->VGetActorByName("hero").lock(), named);
  EXPECT_TRUE(logic->VFindActor(0).expired());
  EXPECT_TRUE(logic->VFindActor(99).expired());
}

TEST_F(BaseEngineLogicTest, DuplicateNameKeepsTheFirstActorAndLosingTheSecondLeavesIt) {
  const auto first = Build("plain.xml", "twin");
  const auto second = Build("plain.xml", "twin");
  EXPECT_EQ(logic->VGetActorByName("twin").lock(), first);

  // The name index keeps the first actor built under a name. Destroying the second leaves that
  // entry, and destroying the first removes it.
  logic->VDestroyActor(second->GetId());
  EXPECT_EQ(logic->VGetActorByName("twin").lock(), first);
  logic->VDestroyActor(first->GetId());
  EXPECT_TRUE(logic->VGetActorByName("twin").expired());
}

TEST_F(BaseEngineLogicTest, RenamedActorKeepsItsOldNameUntilDestroyedAndThenNoNameHoldsIt) {
  const auto actor = Build("plain.xml", "loading");
  const auto other = Build("plain.xml", "logo");
  TiXmlElement rename("Actor");
  rename.SetAttribute("name", "logo");
  // Overrides change the actor's own name but not the name index: it is still found under
  // "loading", and "logo" keeps pointing at the other actor.
  logic->VApplyActorOverrides(actor->GetId(), &rename);
  EXPECT_EQ(actor->GetName(), "logo");
  EXPECT_EQ(logic->VGetActorByName("loading").lock(), actor);
  EXPECT_EQ(logic->VGetActorByName("logo").lock(), other);

  std::weak_ptr<Actor> watch = actor;
  logic->VDestroyActor(actor->GetId());
  EXPECT_TRUE(logic->VGetActorByName("loading").expired());
  EXPECT_EQ(logic->VGetActorByName("logo").lock(), other);
  // Destroy removes only the "loading" entry, and a use count of 1 shows the logic keeps no
  // reference to the actor afterwards.
  EXPECT_EQ(watch.use_count(), 1);  // only this test's own reference is left
}

TEST_F(BaseEngineLogicTest, DestroyEventArrivesWhileTheActorCanStillBeFound) {
  EventRecorder recorder;
  Listen(recorder);
  const auto actor = Build("plain.xml");
  const ActorId id = actor->GetId();
  logic->VDestroyActor(id);
  // Id 77 was never built, yet a destroy event is still sent for it, carrying false. The real
  // actor's event carries true, and afterwards its components are gone even though the test still
  // holds the actor.
  logic->VDestroyActor(77);
  EXPECT_EQ(recorder.destroyed, (std::vector<std::pair<ActorId, bool>>{{id, true}, {77, false}}));
  EXPECT_TRUE(logic->VFindActor(id).expired());
  EXPECT_TRUE(actor->GetComponents().empty());
}

TEST_F(BaseEngineLogicTest, DestroyRequestEventDestroysTheActor) {
  const auto actor = Build("plain.xml");
  // VDispatchNow delivers the request at once, so the logic's subscribed handler has already
  // destroyed the actor when the lookup runs.
  CurrentEventManager()->VDispatchNow(std::make_shared<EvtData_Request_Destroy_Actor>(actor->GetId()));
  EXPECT_TRUE(logic->VFindActor(actor->GetId()).expired());
}

TEST_F(BaseEngineLogicTest, ComponentIndexKeepsItsEntryAfterTheLastActorGoes) {
  const ComponentTypeId pairOnly = ActorComponent::ComponentIdFromName(TestComponent<1>::g_Name);
  // TestComponent1 appears only in pair.xml, so before any build the index has no entry for it.
  EXPECT_FALSE(logic->VHasActorsWithComponent(pairOnly));
  EXPECT_TRUE(logic->VGetActorsWithComponent(pairOnly).empty());

  const auto actor = Build("pair.xml");
  EXPECT_TRUE(logic->VHasActorsWithComponent(pairOnly));
  EXPECT_EQ(logic->VGetActorsWithComponent(pairOnly), BaseEngineLogic::ActorIdSet{actor->GetId()});

  logic->VDestroyActor(actor->GetId());
  // Destroying the last such actor empties the set but leaves the entry, so
  // VHasActorsWithComponent keeps answering true.
  EXPECT_TRUE(logic->VHasActorsWithComponent(pairOnly));
  EXPECT_TRUE(logic->VGetActorsWithComponent(pairOnly).empty());
}

TEST_F(BaseEngineLogicTest, TakenRequestedIdIsRefusedBeforeTheActorIsBuilt) {
  const auto first = Build("plain.xml", "first", 5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetId(), 5u);
  g_componentLog.clear();
  EXPECT_EQ(Build("plain.xml", "second", 5), nullptr);
  EXPECT_TRUE(g_componentLog.empty());
  EXPECT_EQ(logic->VFindActor(5).lock(), first);
  EXPECT_TRUE(logic->VGetActorByName("second").expired());
}

TEST_F(BaseEngineLogicTest, ViewIdsAreListPositionsAtAttachTime) {
  const auto a = Attach("A");
  const auto b = Attach("B");
  const auto c = Attach("C");
  EXPECT_EQ(std::vector<int>({a->viewId, b->viewId, c->viewId}), std::vector<int>({0, 1, 2}));

  logic->VDetachView(a);
  g_componentLog.clear();
  const auto d = std::make_shared<FakeView>("D", g_componentLog);
  logic->VAttachView(d, 42);
  // A view's id is the list size when it attaches. With A detached the list holds B and C, so D
  // gets 2, the same id C already has.
  EXPECT_EQ(d->viewId, 2);
  // The actor id passed to VAttachView reaches the view, which logs attach and then restore.
  EXPECT_EQ(d->actorId, 42u);
  EXPECT_EQ(g_componentLog, (std::vector<std::string>{"attach:D", "restore:D"}));
  EXPECT_EQ(logic->VGetViews(), (EngineViewList{b, c, d}));
}

TEST_F(BaseEngineLogicTest, TeardownDestroysActorsSilentlyAndLeavesNoListener) {
  EventRecorder recorder;
  Listen(recorder);
  BaseEngineLogic* address = nullptr;
  std::weak_ptr<FakeView> view;
  {
    // This logic is built on the stack and its scope closes at the brace: its actor's component
    // dies, the view it held is released and no destroy event is sent.
    TestLogic other;
    other.Init();
    address = &other;
    TiXmlElement overrides("Actor");
    ASSERT_TRUE(other.VBuildActor("plain.xml", &overrides, nullptr, 0));
    auto attached = std::make_shared<FakeView>("Level", g_componentLog);
    view = attached;
    other.VAttachView(attached, 0);
    EXPECT_EQ(TestComponent<0>::s_live, 1);
  }
  EXPECT_EQ(TestComponent<0>::s_live, 0);
  EXPECT_TRUE(view.expired());
  EXPECT_TRUE(recorder.destroyed.empty());
  // The address serves only to build a delegate equal to the one the logic subscribed. The
  // unsubscribe then returns false because teardown already removed that subscription.
  const auto listener = EventDelegate::Bind<BaseEngineLogic, &BaseEngineLogic::OnRequestDestroyActor>(address);
  EXPECT_FALSE(CurrentEventManager()->VUnsubscribe(listener, EvtData_Request_Destroy_Actor::sk_EventType));
}

}  // namespace
