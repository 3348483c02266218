/*
 * Drives a human view through a fixture that starts an engine with a fake renderer and adds
 * logging screen elements and input handlers, all writing to one event log. The tests fix frame
 * pacing: one draw per timer total, and a retry after the renderer refuses to begin. They also
 * cover the order in which elements are drawn and offered messages, and how keyboard and pointer
 * messages spread over handlers and what each returns. The rest check mouse capture, the camera
 * and scene built from engine options, and how restore and device loss stop at the first failure.
 */
#include "nodes/human_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "nodes/camera_node.h"
#include "nodes/root_node.h"
#include "nodes/screen_element_scene.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"
#include "view_test_support.h"

namespace {

using namespace DirectX;
using namespace view_test;
using scene_test::IndexOf;

// Keeps the entries that begin with prefix, in their order; rfind from position 0 can only match
// at the start.
EventLog Only(const EventLog& log, const std::string& prefix) {
  EventLog kept;
  std::copy_if(log.begin(), log.end(), std::back_inserter(kept),
               [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
  return kept;
}

class HumanViewTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    view = std::make_shared<TestView>(engine->GetRenderer());
  }
  // The view is released first, so it goes before the engine it was built from.
  void TearDown() override {
    view.reset();
    ViewFixture::TearDown();
  }

  // Returns the element so a test can change its answers or visibility after adding it.
  std::shared_ptr<LoggingElement> Element(const std::string& name, int drawOrder) {
    auto element = std::make_shared<LoggingElement>(name, drawOrder, &log);
    view->VAddElement(element);
    return element;
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return view->VHandleMessage(window, message, wParam, lParam);
  }

  // A made-up handle value, passed only as the window argument; the capture test uses the engine's
  // real window instead.
  HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x1234});
  std::shared_ptr<TestView> view;
};

// Two renders inside one frame draw once: the second sees the same timer total as the last draw
// time and draws nothing until NextFrame advances it.
TEST_F(HumanViewTest, DrawsOncePerTimerTotal) {
  Element("menu", 1);
  NextFrame();
  view->VRender(0.0, 0.0f);
  view->VRender(0.0, 0.0f);
  EXPECT_EQ(engine->renderer->preRenders, 1);
  EXPECT_EQ(engine->renderer->postRenders, 1);
  EXPECT_EQ(view->GetLastDrawTime(), engine->GetTimer().GetTotalSeconds());
  EXPECT_EQ(log, (EventLog{"begin frame", "render menu", "end frame"}));

  NextFrame();
  view->VRender(0.0, 0.0f);
  EXPECT_EQ(engine->renderer->preRenders, 2);
}

// Disabled rendering leaves the last draw time at 0, so re-enabling draws on the very next call
// without a new frame.
TEST_F(HumanViewTest, DisabledRenderingDrawsNothingUntilEnabled) {
  Element("menu", 1);
  NextFrame();
  view->VSetRenderEnabled(false);
  view->VRender(0.0, 0.0f);
  EXPECT_EQ(engine->renderer->preRenders, 0);
  EXPECT_EQ(view->GetLastDrawTime(), 0.0f);
  EXPECT_TRUE(log.empty());

  view->VSetRenderEnabled(true);
  view->VRender(0.0, 0.0f);
  EXPECT_EQ(engine->renderer->preRenders, 1);
}

TEST_F(HumanViewTest, AFrameTheRendererCannotBeginIsTriedAgain) {
  Element("menu", 1);
  NextFrame();
  // Begin frame is logged, but no element is rendered and no frame ends. The draw time stays 0, so
  // the same frame is drawn again on the next call.
  engine->renderer->preRenderResult = false;
  view->VRender(0.0, 0.0f);
  EXPECT_EQ(view->GetLastDrawTime(), 0.0f);
  EXPECT_EQ(engine->renderer->postRenders, 0);
  EXPECT_EQ(log, (EventLog{"begin frame"}));

  engine->renderer->preRenderResult = true;
  view->VRender(0.0, 0.0f);
  EXPECT_EQ(engine->renderer->postRenders, 1);
}

TEST_F(HumanViewTest, ElementsAreDrawnUpwardsAndOfferedMessagesDownwards) {
  Element("A", 1);
  Element("scene", 0);
  Element("B", 1);
  NextFrame();
  view->VRender(0.0, 0.0f);
  // Drawing goes scene, B, A and messages go A, B, scene, the exact reverse, so the element drawn
  // last is asked first. Between the equal draw orders, the later-added B is drawn before A.
  EXPECT_EQ(Only(log, "render"), (EventLog{"render scene", "render B", "render A"}));

  log.clear();
  EXPECT_EQ(Send(WM_CHAR, 'x'), 0);
  EXPECT_EQ(log, (EventLog{"message A", "message B", "message scene"}));
}

TEST_F(HumanViewTest, TheFirstElementThatTakesAMessageEndsTheOffer) {
  Element("scene", 0);
  auto menu = Element("menu", 1);
  auto handler = std::make_shared<LoggingHandler>("keys", &log);
  view->AddKeyboardHandler(handler);
  NextFrame();
  view->VRender(0.0, 0.0f);
  log.clear();

  // Any non-zero element answer ends the offer: the view returns 1, not 7, and neither the scene
  // nor the keyboard handler hears the key.
  menu->messageAnswer = 7;
  EXPECT_EQ(Send(WM_KEYDOWN, VK_ESCAPE), 1);
  EXPECT_EQ(log, (EventLog{"message menu"}));
  // Escape went to the menu, so the program goes on.
  EXPECT_FALSE(engine->IsQuitting());
}

TEST_F(HumanViewTest, AnInvisibleElementIsUpdatedButNeitherDrawnNorAsked) {
  auto hidden = Element("hidden", 1);
  Element("shown", 0);
  hidden->VSetShown(false);
  NextFrame();
  view->VRender(0.0, 0.0f);
  Send(WM_KEYUP, 'A');
  view->VUpdate(0.1f);
  // IndexOf returns the log size when the entry is missing, so these two checks assert absence.
  EXPECT_EQ(IndexOf(log, "render hidden"), static_cast<std::ptrdiff_t>(log.size()));
  EXPECT_EQ(IndexOf(log, "message hidden"), static_cast<std::ptrdiff_t>(log.size()));
  // Updated front to back, in the order of the last sort.
  EXPECT_EQ(Only(log, "update"), (EventLog{"update shown", "update hidden"}));
}

TEST_F(HumanViewTest, TheViewsProcessesStepBeforeItsElements) {
  class StepProcess : public Process {
   public:
    explicit StepProcess(EventLog* log) : m_log(log) {}
    void VUpdate(float deltaSeconds) override { m_log->push_back("process step"); }

   private:
    EventLog* m_log;
  };
  Element("menu", 1);
  view->GetProcessManager()->Attach(std::make_shared<StepProcess>(&log));
  view->VUpdate(0.1f);
  view->VUpdate(0.1f);
  // Each VUpdate steps the attached processes first, then updates the elements.
  EXPECT_EQ(log, (EventLog{"process step", "update menu", "process step", "update menu"}));
}

TEST_F(HumanViewTest, EscapeRequestsTheQuitWithoutHandlersOrVisibleElements) {
  auto hidden = Element("hidden", 1);
  hidden->VSetShown(false);
  // A key other than escape quits nothing. The hidden element is not asked, so escape reaches the
  // quit request and still returns 0.
  EXPECT_EQ(Send(WM_KEYDOWN, 'Q'), 0);
  EXPECT_FALSE(engine->IsQuitting());
  EXPECT_EQ(Send(WM_KEYDOWN, VK_ESCAPE), 0);
  EXPECT_TRUE(engine->IsQuitting());
}

TEST_F(HumanViewTest, KeyAnswersWithAndWithoutHandlers) {
  // Without handlers a key-up counts as taken, a key-down does not.
  EXPECT_EQ(Send(WM_KEYUP, 'A'), 1);
  EXPECT_EQ(Send(WM_KEYDOWN, 'A'), 0);

  auto first = std::make_shared<LoggingHandler>("first", &log);
  auto second = std::make_shared<LoggingHandler>("second", &log);
  view->AddKeyboardHandler(first);
  view->AddKeyboardHandler(second);
  first->answer = true;
  // Every handler hears the key, also after one took it; the low byte of wParam is the key.
  EXPECT_EQ(Send(WM_KEYDOWN, 0x141), 1);
  EXPECT_EQ(log, (EventLog{"first key down 65", "second key down 65"}));
  first->answer = false;
  // Once no handler takes it, a key-down returns 0, while the key-up is still reported as taken.
  EXPECT_EQ(Send(WM_KEYDOWN, 'B'), 0);
  EXPECT_EQ(Send(WM_KEYUP, 'B'), 1);
}

TEST_F(HumanViewTest, PointerMessagesReachEveryHandlerWithTheirPlaceAndButton) {
  auto first = std::make_shared<LoggingHandler>("first", &log);
  auto second = std::make_shared<LoggingHandler>("second", &log);
  view->AddPointerHandler(first);
  view->AddPointerHandler(second);
  // Packs y = 480 into the high word and x = 640 into the low word of lParam, the coordinates both
  // handlers are expected to log.
  const LPARAM place = (LPARAM{480} << 16) | 640;

  struct Case {
    UINT message;
    std::string heard;
  };
  const Case cases[] = {
      {WM_MOUSEMOVE, "move 640 480 1"},
      {WM_LBUTTONDOWN, "down PointerLeft 640 480 1"},
      {WM_LBUTTONUP, "up PointerLeft 640 480 1"},
      {WM_RBUTTONDOWN, "down PointerRight 640 480 1"},
      {WM_RBUTTONUP, "up PointerRight 640 480 1"},
  };
  for (const Case& c : cases) {
    log.clear();
    first->answer = true;
    second->answer = false;
    const LRESULT answer = Send(c.message, 0, place);
    EXPECT_EQ(log, (EventLog{"first " + c.heard, "second " + c.heard})) << c.heard;
    // Any handler's yes counts, except on the right button's release, where the last handler decides.
    EXPECT_EQ(answer, c.message == WM_RBUTTONUP ? 0 : 1) << c.heard;
  }
  first->answer = false;
  second->answer = true;
  // With only the last handler saying yes, the right button's release is taken.
  EXPECT_EQ(Send(WM_RBUTTONUP, 0, place), 1);
}

TEST_F(HumanViewTest, ButtonsCaptureTheMouseOnlyWithPointerHandlers) {
  const HWND real = engine->GetWindow().GetHwnd();
  // Capture is cleared first so it reflects only this test; the real window is needed because
  // SetCapture and GetCapture act on actual windows.
  ReleaseCapture();
  EXPECT_EQ(view->VHandleMessage(real, WM_LBUTTONDOWN, 0, 0), 0);
  EXPECT_EQ(GetCapture(), nullptr);

  view->AddPointerHandler(std::make_shared<LoggingHandler>("pointer", &log));
  view->VHandleMessage(real, WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(GetCapture(), real);
  view->VHandleMessage(real, WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  view->VHandleMessage(real, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(GetCapture(), real);
  view->VHandleMessage(real, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HumanViewTest, TheCameraFrustumComesFromTheOptions) {
  Frustum& frustum = view->VGetCamera()->GetFrustum();
  // The defaults turn fov 90 degrees into pi/2 and 800 by 600 into aspect 4/3.
  EXPECT_FLOAT_EQ(frustum.m_Fov, XM_PIDIV2);
  EXPECT_FLOAT_EQ(frustum.m_Aspect, 800.0f / 600.0f);
  EXPECT_FLOAT_EQ(frustum.m_Near, 0.1f);
  EXPECT_FLOAT_EQ(frustum.m_Far, 1000.0f);

  EngineOptions options;
  options.Fov = 60.0f;
  options.Width = 1000;
  options.Height = 500;
  options.ScreenNear = 2.0f;
  options.ScreenFar = 300.0f;
  // The old view is dropped before Start restarts the engine; the new one reads fov 60 as pi/3 and
  // 1000 by 500 as aspect 2.
  view.reset();
  Start(options);
  view = std::make_shared<TestView>(engine->GetRenderer());
  Frustum& other = view->VGetCamera()->GetFrustum();
  EXPECT_FLOAT_EQ(other.m_Fov, XM_PI / 3.0f);
  EXPECT_FLOAT_EQ(other.m_Aspect, 2.0f);
  EXPECT_FLOAT_EQ(other.m_Near, 2.0f);
  EXPECT_FLOAT_EQ(other.m_Far, 300.0f);
}

TEST_F(HumanViewTest, TheCameraSitsInTheStaticGroupOfTheScene) {
  const std::shared_ptr<ScreenElementScene> scene = view->GetScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetCamera(), view->VGetCamera());
  // The camera is the only child of the root's static group.
  const auto& statics = scene->GetRoot()->GetGroup(RenderPass_Static)->GetChildren();
  ASSERT_EQ(statics.size(), 1u);
  EXPECT_EQ(statics.front(), view->VGetCamera());
  // Not an element until a level is loaded.
  EXPECT_TRUE(view->GetElements().empty());

  view->VSetCameraOffset(XMFLOAT4(1, 2, 3, 0));
  EXPECT_EQ(view->VGetCamera()->GetCameraOffset().y, 2.0f);
  view->VSetSceneActive(false);
  EXPECT_FALSE(scene->IsActive());
}

TEST_F(HumanViewTest, EachLevelLoadAddsTheSceneElementAgain) {
  EXPECT_TRUE(view->OnLevelLoaded(nullptr));
  EXPECT_TRUE(view->OnLevelLoaded(nullptr));
  // Each load adds the same scene again, so two entries point at one object, and the single
  // VDropElement below removes both.
  ASSERT_EQ(view->GetElements().size(), 2u);
  for (const auto& element : view->GetElements()) EXPECT_EQ(element, view->GetScene());

  view->VDropElement(view->GetScene());
  EXPECT_TRUE(view->GetElements().empty());
}

TEST_F(HumanViewTest, WithoutARendererThereIsNoSceneAndNoCamera) {
  TestView bare(nullptr);
  EXPECT_EQ(bare.GetScene(), nullptr);
  EXPECT_EQ(bare.VGetCamera(), nullptr);
  bare.VSetSceneActive(false);
  bare.VSetCameraOffset(XMFLOAT4(1, 2, 3, 0));
  // Loading a level cannot add a scene it does not have.
  EXPECT_TRUE(bare.OnLevelLoaded(nullptr));
  EXPECT_TRUE(bare.GetElements().empty());
  // A null element is ignored, and the view id stays -1 until the view is attached.
  bare.VAddElement(nullptr);
  EXPECT_TRUE(bare.GetElements().empty());
  EXPECT_EQ(bare.VGetViewId(), -1);
  EXPECT_EQ(bare.VGetViewType(), 0);
}

TEST_F(HumanViewTest, RestoreAndDeviceLossStopAtTheFirstFailure) {
  EXPECT_EQ(view->VRestore(), S_OK);
  auto back = Element("back", 0);
  auto front = Element("front", 0);
  back->restoreResult = S_FALSE;
  EXPECT_EQ(view->VRestore(), S_FALSE);  // the last element's result
  front->restoreResult = E_FAIL;
  front->loseResult = E_FAIL;
  log.clear();
  EXPECT_EQ(view->VRestore(), E_FAIL);
  EXPECT_EQ(view->VLoseDevice(), E_FAIL);
  // Front is restored and released first, and its failure stops each walk before back is reached.
  EXPECT_EQ(log, (EventLog{"restore front", "lose front"}));
  front->loseResult = S_FALSE;
  // A non-failing S_FALSE from device loss is not passed on, so the result is S_OK.
  EXPECT_EQ(view->VLoseDevice(), S_OK);
}

TEST_F(HumanViewTest, AttachingSetsTheViewId) {
  engine->GetEngineLogic()->VAttachView(view, 0);
  EXPECT_EQ(view->VGetViewId(), 0);
  EXPECT_EQ(engine->FindHumanView(), view);
  EXPECT_EQ(engine->FindHumanViewByName("Test"), view);
  // A modal element goes to the first human view.
  auto modal = std::make_shared<LoggingElement>("modal", 2, &log);
  // PushModalElement returns 0, and the modal element ends up at the front of the view's element
  // list.
  EXPECT_EQ(engine->PushModalElement(modal, -1), 0);
  EXPECT_EQ(view->GetElements().front(), modal);
}

}  // namespace
