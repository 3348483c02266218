/*
 * Tests Engine through TestEngine with a fake logic, fake renderer and fake views that all append
 * to one shared log vector, so tests can compare the order of updates, renders and message
 * deliveries. The fixture's factories store raw pointers to the objects the engine makes, and
 * those stay null when a factory is never called. The tests cover start-up order and failure,
 * frames and presents, frame timing driven by a hand-set clock, the quit sequence, window-message
 * routing, human-view lookup and modal elements.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/delegate.h"
#include "events/event_factory.h"
#include "events/event_manager.h"
#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_environment_loaded.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_new_actor.h"
#include "events/evt_data_request_new_actor.h"
#include "tests/engine/fake_renderer.h"
#include "tests/engine/fake_view.h"
#include "tests/engine/test_engine.h"

namespace {

// A logic that logs its updates and serves a view list the test fills.
class FakeLogic : public IEngineLogic {
 public:
  // Records whether an event manager already existed when the logic was made, which is how the
  // start-up test shows the event manager comes before the logic.
  explicit FakeLogic(std::vector<std::string>& log) : m_log(log) {
    madeWithEventManager = CurrentEventManager() != nullptr;
  }

  bool VLoadLevel(const char* file) override {
    loadedFiles.push_back(file);
    return true;
  }
  // The count is raised before the quit check, so quitOnUpdate = 3 requests quit during the third
  // update. The default of -1 never matches. The onUpdate hook runs first, so it can move the
  // clock for this update.
  void VUpdate(float totalSeconds, float elapsedSeconds) override {
    m_log.push_back("logic-update");
    ++updates;
    lastTotal = totalSeconds;
    steps.push_back(elapsedSeconds);
    if (onUpdate) onUpdate();
    if (quitOnUpdate == updates) g_engine->RequestQuit();
  }
  // The actor id is ignored; the view is simply appended.
  void VAttachView(std::shared_ptr<IEngineView> view, ActorId actorId) override { views.push_back(view); }
  const EngineViewList& VGetViews() const override { return views; }
  // Returning nullptr means the engine drives this logic but GetEngineLogic hands out nothing.
  BaseEngineLogic* VAsBaseEngineLogic() override { return nullptr; }

  bool madeWithEventManager = false;
  std::vector<std::string> loadedFiles;
  EngineViewList views;
  int updates = 0;
  int quitOnUpdate = -1;
  float lastTotal = -1.0f;
  std::vector<float> steps;
  std::function<void()> onUpdate;

 private:
  // Refers to the fixture's log, which must outlive the logic.
  std::vector<std::string>& m_log;
};

// A view of another class than FakeView, to show the type conversion.
class OtherView : public FakeView {
 public:
  using FakeView::FakeView;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessScreen();
    engine = std::make_unique<TestEngine>();
    // Each factory keeps a raw pointer to what it makes. A null logic after a failed start-up
    // shows the logic was never made.
    engine->makeLogic = [this] {
      auto made = std::make_unique<FakeLogic>(log);
      logic = made.get();
      return made;
    };
    engine->makeRenderer = [this] {
      // rendererStartsUp is read when the renderer is made, so a test must set it before calling
      // Initialize.
      auto made = std::make_unique<FakeRenderer>(rendererStartsUp);
      renderer = made.get();
      return made;
    };
  }
  // Destroys the engine, and with it the logic and renderer the fixture points to, before the rest
  // of the fixture goes.
  void TearDown() override { engine.reset(); }

  // Requires a started engine, because it writes into the logic's view list. Views render in list
  // order, and window messages reach the last added first.
  std::shared_ptr<FakeView> AddView(const std::string& name, int viewType = IEngineView::kHumanViewType) {
    auto view = std::make_shared<FakeView>(name, log, viewType);
    logic->views.push_back(view);
    return view;
  }

  HWND Window() { return engine->GetWindow().GetHwnd(); }

  std::vector<std::string> log;
  bool rendererStartsUp = true;
  std::unique_ptr<TestEngine> engine;
  FakeLogic* logic = nullptr;
  FakeRenderer* renderer = nullptr;
};

TEST_F(EngineTest, ConstructionSetsTheGlobalEngineAndDestructionClearsIt) {
  // The engine sets g_engine to itself while it exists and clears it on destruction.
  EXPECT_EQ(g_engine, engine.get());
  engine.reset();
  EXPECT_EQ(g_engine, nullptr);
}

TEST_F(EngineTest, StartUpOpensTheWindowThenRendererThenEventManagerThenLogic) {
  EngineOptions options;
  options.Width = 640;
  options.Height = 480;
  ASSERT_TRUE(engine->Initialize(TestEngine::Params(options)));

  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_EQ(engine->GetOptions().Width, 640);
  EXPECT_EQ(engine->GetOptions().Height, 480);
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->initializedWithWindow);
  // The renderer's clear colour is the engine's colour, and its restore runs once during start-up.
  EXPECT_EQ(renderer->clearColor, (std::vector<int>{20, 20, 200, 255}));
  EXPECT_EQ(renderer->restores, 1);
  EXPECT_EQ(engine->GetRenderer(), renderer);
  ASSERT_NE(logic, nullptr);
  EXPECT_TRUE(logic->madeWithEventManager);
  EXPECT_NE(CurrentEventManager(), nullptr);
  // Renderer kind 2 matches the option's default.
  EXPECT_EQ(engine->GetRendererKind(), 2);
  // A logic that is no BaseEngineLogic is driven all the same but not handed out.
  EXPECT_EQ(engine->GetEngineLogic(), nullptr);
}

TEST_F(EngineTest, FullScreenStartUpTakesTheScreenSize) {
  EngineOptions options;
  options.FullScreen = true;
  ASSERT_TRUE(engine->Initialize(TestEngine::Params(options)));
  EXPECT_EQ(engine->GetOptions().Width, 1920);
  EXPECT_EQ(engine->GetOptions().Height, 1080);
}

TEST_F(EngineTest, FailingRendererEndsStartUpAndTheEngineTakesTheWindowAway) {
  rendererStartsUp = false;
  EXPECT_FALSE(engine->Initialize(TestEngine::Params()));
  // A failed renderer stops start-up before the event manager and the logic are made, but the
  // window stays open.
  EXPECT_EQ(logic, nullptr);
  EXPECT_EQ(CurrentEventManager(), nullptr);
  const HWND window = Window();
  EXPECT_TRUE(IsWindow(window));

  engine.reset();
  EXPECT_FALSE(IsWindow(window));
  // UnregisterClassW fails because the class was already unregistered when the engine was
  // destroyed.
  EXPECT_FALSE(UnregisterClassW(L"MyTestWindowsClass", GetModuleHandleW(nullptr)));
}

// Without a renderer factory start-up still succeeds: views are updated and rendered, and there is
// no renderer to present through.
TEST_F(EngineTest, WithoutRendererTheGameRunsWithoutPresenting) {
  engine->makeRenderer = nullptr;
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  EXPECT_EQ(engine->GetRenderer(), nullptr);
  AddView("MainMenu");
  EXPECT_TRUE(engine->Update());
  engine->Render();
  EXPECT_EQ(log, (std::vector<std::string>{"logic-update", "render:MainMenu"}));
}

TEST_F(EngineTest, NoLogicFailsStartUp) {
  engine->makeLogic = nullptr;
  EXPECT_FALSE(engine->Initialize(TestEngine::Params()));
  // The event manager exists even though start-up failed, since it is made before the logic.
  EXPECT_NE(CurrentEventManager(), nullptr);
}

TEST_F(EngineTest, StartLevelIsTheMainMenuFile) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  EXPECT_TRUE(engine->VLoadStartLevel());
  EXPECT_EQ(logic->loadedFiles, (std::vector<std::string>{"MainMenu.xml"}));
}

TEST_F(EngineTest, EventTypeRegistrationFillsTheEventFactory) {
  // Runs without Initialize. Each registered type must come back from MakeEvent with its own id,
  // and the factory must also know its name.
  engine->VRegisterEventTypes();
  const EventTypeId registered[] = {EvtData_Environment_Loaded::sk_EventType, EvtData_New_Actor::sk_EventType,
                                    EvtData_Move_Actor::sk_EventType, EvtData_Destroy_Actor::sk_EventType,
                                    EvtData_Request_New_Actor::sk_EventType};
  for (const EventTypeId type : registered) {
    const auto event = IEventManager::MakeEvent(type);
    ASSERT_NE(event, nullptr) << type;
    EXPECT_EQ(event->VGetTypeId(), type);
  }
  EXPECT_EQ(EventFactory.GetName(EvtData_Move_Actor::sk_EventType), EvtData_Move_Actor::sk_EventName);
}

// Listens for the environment-loaded event and logs its delivery.
struct EnvironmentListener {
  explicit EnvironmentListener(std::vector<std::string>& log) : log(log) {}
  void OnEvent(std::shared_ptr<IEventData>) { log.push_back("event"); }
  std::vector<std::string>& log;
};

TEST_F(EngineTest, QueuedEventsAreDeliveredBeforeTheLogicUpdate) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  EnvironmentListener listener(log);
  const auto callback = EventDelegate::Bind<EnvironmentListener, &EnvironmentListener::OnEvent>(&listener);
  CurrentEventManager()->VSubscribe(callback, EvtData_Environment_Loaded::sk_EventType);
  CurrentEventManager()->VEnqueue(std::make_shared<EvtData_Environment_Loaded>());

  // The queued event is delivered inside Update, before the logic's update. The logic's total time
  // equals the timer's.
  engine->Update();
  EXPECT_EQ(log, (std::vector<std::string>{"event", "logic-update"}));
  EXPECT_FLOAT_EQ(logic->lastTotal, engine->GetTimer().GetTotalSeconds());
  // Unsubscribes before the listener leaves scope, since the delegate is bound to its address.
  CurrentEventManager()->VUnsubscribe(callback, EvtData_Environment_Loaded::sk_EventType);
}

TEST_F(EngineTest, FrameRendersEveryViewFrontToBackThenPresentsOnce) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  const auto menu = AddView("MainMenu");
  AddView("Level");
  engine->Update();
  engine->Render();
  EXPECT_EQ(log, (std::vector<std::string>{"logic-update", "render:MainMenu", "render:Level"}));
  // Two views render in list order, and the frame presents once.
  EXPECT_EQ(renderer->presentsWithWindow.size(), 1u);
  EXPECT_DOUBLE_EQ(menu->lastRenderTotal, engine->GetTimer().GetTotalSeconds());
  EXPECT_FLOAT_EQ(menu->lastRenderElapsed, engine->GetTimer().GetDeltaSeconds());
}

TEST_F(EngineTest, FrameWithoutViewsStillPresentsOnce) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  engine->Render();
  engine->Render();
  // Each Render presents once, even when no view drew.
  EXPECT_EQ(renderer->presentsWithWindow.size(), 2u);
}

TEST_F(EngineTest, RequestQuitEndsRunWithinAFewFramesPresentingOnceMoreWithoutTheWindow) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  logic->quitOnUpdate = 3;
  engine->Run();

  EXPECT_TRUE(engine->IsQuitting());
  EXPECT_FALSE(IsWindow(Window()));
  // Quit is asked for on the third update, and the loop must end within three more. The last
  // present comes after the window is gone (false) and the first while it existed.
  EXPECT_LE(logic->updates, 3 + 3);
  ASSERT_FALSE(renderer->presentsWithWindow.empty());
  EXPECT_FALSE(renderer->presentsWithWindow.back());
  EXPECT_TRUE(renderer->presentsWithWindow.front());
}

// A hand-set clock: FrameTimer reads the time through Now, so tests move time by changing g_now.
FrameTimer::Clock::time_point g_now{};
FrameTimer::Clock::time_point Now() { return g_now; }

TEST_F(EngineTest, StartUpTimeIsNotInTheFirstStepAndLaterStepsAreTheTimeBetweenUpdates) {
  using namespace std::chrono_literals;
  g_now = FrameTimer::Clock::time_point{} + 100s;
  // The timer is swapped in before Initialize, so start-up already runs on the hand-set clock.
  engine->GetTimer() = FrameTimer(&Now);
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  // A slow start-up: the window, the renderer and the logic took 2 s.
  g_now += 2s;
  // Each update takes 10 ms, then the quit request ends the loop.
  logic->onUpdate = [] { g_now += 10ms; };
  logic->quitOnUpdate = 3;
  engine->Run();

  ASSERT_GE(logic->steps.size(), 3u);
  // The 2 s of start-up is left out, so the first step is 0. Each later step is the 10 ms that
  // each update adds, 0.01 s.
  EXPECT_FLOAT_EQ(logic->steps[0], 0.0f);
  for (std::size_t i = 1; i < logic->steps.size(); ++i) EXPECT_NEAR(logic->steps[i], 0.01f, 1e-6f) << "update " << i;
}

TEST_F(EngineTest, AHeldTimerLeavesOutTheRestOfTheUpdateAndItsFrame) {
  using namespace std::chrono_literals;
  g_now = FrameTimer::Clock::time_point{} + 100s;
  engine->GetTimer() = FrameTimer(&Now);
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  const std::shared_ptr<FakeView> view = AddView("menu");
  // The second update loads for 3 s and holds the timer; its frame takes 1 s more.
  logic->onUpdate = [this] {
    g_now += 10ms;
    if (logic->updates != 2) return;
    g_now += 3s;
    engine->HoldTimerUntilPresented();
  };
  view->onRender = [this] {
    if (logic->updates == 2) g_now += 1s;
  };
  logic->quitOnUpdate = 4;
  engine->Run();

  ASSERT_GE(logic->steps.size(), 4u);
  // The second update's step is the first update's 10 ms. The third update's step would otherwise
  // be about 4.01 s, but is exactly 0. The fourth is back to 0.01.
  EXPECT_NEAR(logic->steps[1], 0.01f, 1e-6f);
  // Nothing of the held update after its start counts: neither its load nor its frame.
  EXPECT_EQ(logic->steps[2], 0.0f);
  EXPECT_NEAR(logic->steps[3], 0.01f, 1e-6f);
}

TEST_F(EngineTest, AnUpdateWithoutAFrameReleasesAHeldTimer) {
  using namespace std::chrono_literals;
  g_now = FrameTimer::Clock::time_point{} + 100s;
  engine->GetTimer() = FrameTimer(&Now);
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  engine->Update();
  // The hold is released by the next Update even without a Render. That update reports 0 and drops
  // the 2 s, and the one after reports the 20 ms that followed.
  engine->HoldTimerUntilPresented();
  g_now += 2s;
  engine->Update();
  EXPECT_EQ(engine->GetTimer().GetDeltaSeconds(), 0.0f);
  g_now += 20ms;
  engine->Update();
  EXPECT_NEAR(engine->GetTimer().GetDeltaSeconds(), 0.02f, 1e-6f);
}

TEST_F(EngineTest, CloseButtonSetsQuittingAndTheWindowClosesOnTheFollowingUpdate) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  // The close command returns 0 and only sets quitting, so the window survives until the next
  // Update and message pump.
  EXPECT_EQ(SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  EXPECT_TRUE(engine->IsQuitting());
  EXPECT_TRUE(IsWindow(Window()));

  engine->Update();
  // This pump still returns true while the window is being destroyed, and the one after returns
  // false.
  EXPECT_TRUE(engine->PumpMessages());
  EXPECT_FALSE(IsWindow(Window()));
  EXPECT_FALSE(engine->PumpMessages());
}

TEST_F(EngineTest, AltF4GoesThroughDefaultHandlingToTheQuitSequence) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  // Alt+F4 is not swallowed. Default handling turns it into a close command, which starts the quit
  // sequence without destroying the window at once.
  engine->WindowProc(Window(), WM_SYSKEYDOWN, VK_F4, KEYDATA_ALTDOWN);
  EXPECT_TRUE(engine->IsQuitting());
  EXPECT_TRUE(IsWindow(Window()));
}

TEST_F(EngineTest, InputMessagesGoToTheViewsBackToFrontUntilOneTakesThem) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  const auto menu = AddView("MainMenu");
  const auto level = AddView("Level");
  const UINT routed[] = {WM_KEYDOWN,        WM_KEYUP,          WM_CHAR,         WM_MOUSEMOVE,
                         WM_LBUTTONDOWN,    WM_LBUTTONUP,      WM_RBUTTONDOWN,  WM_RBUTTONUP,
                         MM_JOY1MOVE,       MM_JOY2MOVE,       MM_JOY1ZMOVE,    MM_JOY2ZMOVE,
                         MM_JOY1BUTTONDOWN, MM_JOY2BUTTONDOWN, MM_JOY1BUTTONUP, MM_JOY2BUTTONUP};
  for (const UINT message : routed) {
    SCOPED_TRACE(message);
    log.clear();
    // With an answer of 0 the Level view passes the message on to MainMenu, and WindowProc returns
    // 0.
    level->answer = 0;
    EXPECT_EQ(engine->WindowProc(Window(), message, 'A', 0), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"message:Level", "message:MainMenu"}));

    log.clear();
    level->answer = 5;
    // A nonzero answer stops the walk at Level, and WindowProc returns 1 rather than the view's 5.
    EXPECT_EQ(engine->WindowProc(Window(), message, 'A', 0), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"message:Level"}));
  }
}

TEST_F(EngineTest, OtherMessagesGoToDefaultHandlingNotToTheViews) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  const auto view = AddView("MainMenu");
  view->answer = 1;
  const UINT unrouted[] = {WM_MBUTTONDOWN, WM_MOUSEWHEEL, WM_INPUT, WM_SYSKEYDOWN};
  for (const UINT message : unrouted) {
    SCOPED_TRACE(message);
    // For these messages the result equals DefWindowProcW's, and no view is asked even though it
    // would answer 1.
    EXPECT_EQ(engine->WindowProc(Window(), message, 'A', 0), DefWindowProcW(Window(), message, 'A', 0));
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(EngineTest, SystemCommandsAreComparedWhole) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  // Maximising is swallowed.
  EXPECT_EQ(engine->WindowProc(Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0), 0);
  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_FALSE(engine->IsQuitting());
  // A close command with low bits set is no SC_CLOSE to the engine: default
  // handling closes the window at once, without the quit sequence.
  EXPECT_EQ(engine->WindowProc(Window(), WM_SYSCOMMAND, SC_CLOSE | 0x2, 0), 0);
  EXPECT_FALSE(engine->IsQuitting());
  EXPECT_FALSE(IsWindow(Window()));
}

TEST_F(EngineTest, AltEnterAndDisplayChangesAreSwallowed) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  AddView("MainMenu")->answer = 1;
  // Alt+Enter and a display change both return 0 without reaching the view, closing the window or
  // starting the quit.
  EXPECT_EQ(engine->WindowProc(Window(), WM_SYSKEYDOWN, VK_RETURN, KEYDATA_ALTDOWN), 0);
  EXPECT_EQ(engine->WindowProc(Window(), WM_DISPLAYCHANGE, 32, 0xFFFF0320), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_FALSE(engine->IsQuitting());
}

TEST_F(EngineTest, FindHumanViewTakesTheFirstViewOfHumanType) {
  // Before start-up there is no logic and so no view, and the result is nullptr.
  EXPECT_EQ(engine->FindHumanView<FakeView>(), nullptr);
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  EXPECT_EQ(engine->FindHumanView<FakeView>(), nullptr);

  // A view of type 1 is not a human view, so it is skipped by both lookups.
  AddView("Debug", 1);
  const auto menu = AddView("MainMenu");
  const auto level = AddView("Level");
  EXPECT_EQ(engine->FindHumanView<FakeView>(), menu);
  EXPECT_EQ(engine->FindHumanViewByName<FakeView>("Level"), level);
  // The name must match exactly, including its case.
  EXPECT_EQ(engine->FindHumanViewByName<FakeView>("level"), nullptr);
  EXPECT_EQ(engine->FindHumanViewByName<FakeView>("Debug"), nullptr);
  // The walk stops at the first human view even when it is not of the class asked for.
  EXPECT_EQ(engine->FindHumanView<OtherView>(), nullptr);
}

// The modal element's view: records what it is given.
class ModalView : public FakeView {
 public:
  using FakeView::FakeView;
  // PushModalElement hands the element to this method on the view it finds.
  void VAddElement(std::shared_ptr<int> element) { elements.push_back(std::move(element)); }
  std::vector<std::shared_ptr<int>> elements;
};

TEST_F(EngineTest, ModalElementGoesToTheFirstHumanViewOrGetsTheDefaultAnswer) {
  ASSERT_TRUE(engine->Initialize(TestEngine::Params()));
  // With no human view the given default answer, 7, comes back. Once a view is present the element
  // is added to it and 0 is returned.
  EXPECT_EQ((engine->PushModalElement<ModalView, int>(std::make_shared<int>(1), 7)), 7);
  auto view = std::make_shared<ModalView>("MainMenu", log);
  logic->views.push_back(view);
  EXPECT_EQ((engine->PushModalElement<ModalView, int>(std::make_shared<int>(1), 7)), 0);
  EXPECT_EQ(view->elements.size(), 1u);
}

}  // namespace
