/*
 * Runs RunProgram end to end on a headless TestEngine and checks its exit code and the message
 * boxes it raises. A hook records the boxes instead of showing them. A normal quit gives 0. A
 * failed start-up, any exception from logic creation or from the loop, or a quit requested on
 * failure gives 1. Each test picks its path by replacing the engine's renderer or logic factory,
 * and a throwing QuittingLogic reaches the loop's error path.
 */
#include "game/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/com_exception.h"
#include "platform/win32/message_box.h"
#include "tests/engine/fake_renderer.h"
#include "tests/engine/fake_view.h"
#include "tests/engine/test_engine.h"

namespace {

// HRESULT carried by every COMException thrown in these tests; the checks read only the message
// text, never this code.
constexpr HRESULT kDeviceRemoved = static_cast<HRESULT>(0x887A0005u);

// Ends the program on its first update, or throws there when told to.
class QuittingLogic : public IEngineLogic {
 public:
  // With throwsInLoop false the first VUpdate requests a quit; with true it throws instead, so the
  // failure comes from inside the running loop rather than from start-up.
  explicit QuittingLogic(bool throwsInLoop) : m_throwsInLoop(throwsInLoop) {}
  bool VLoadLevel(const char*) override { return true; }
  void VUpdate(float, float) override {
    // Thrown after start-up has succeeded, so this reaches RunProgram's handling of failures
    // raised during the loop, not during logic creation.
    if (m_throwsInLoop) throw COMException(kDeviceRemoved, "Failed to present", "engine/fake", "Fake::VUpdate", 12);
    g_engine->RequestQuit();
  }
  void VAttachView(std::shared_ptr<IEngineView> view, ActorId) override { m_views.push_back(view); }
  const EngineViewList& VGetViews() const override { return m_views; }
  BaseEngineLogic* VAsBaseEngineLogic() override { return nullptr; }

 private:
  bool m_throwsInLoop;
  EngineViewList m_views;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessScreen();
    // Each box is recorded and answered with IDOK, so no dialog waits for a user and the tests can
    // count the boxes and read them.
    SetMessageBoxHook([this](const MessageBoxRecord& box) {
      boxes.push_back(box);
      return IDOK;
    });
  }
  // Cleared because the hook captures this fixture, which is gone after the test.
  void TearDown() override { SetMessageBoxHook(nullptr); }

  // The current module's handle is passed as the program's instance.
  int Run(TestEngine& engine) { return RunProgram(engine, GetModuleHandleW(nullptr)); }

  std::vector<MessageBoxRecord> boxes;
};

TEST_F(ProgramTest, OrdinaryRunOpensTheWindowAndEndsWithZero) {
  TestEngine engine;
  engine.makeLogic = [] { return std::make_unique<QuittingLogic>(false); };
  EXPECT_EQ(Run(engine), 0);
  EXPECT_TRUE(engine.IsQuitting());
  EXPECT_EQ(engine.GetWindow().GetHwnd(), nullptr);  // the loop ran until the window was gone
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ProgramTest, FailedStartUpEndsWithOneWithoutTheLoop) {
  TestEngine engine;
  bool logicMade = false;
  // The tests expect a renderer built with false to make start-up fail before the logic factory is
  // ever called.
  engine.makeRenderer = [] { return std::make_unique<FakeRenderer>(false); };
  engine.makeLogic = [&logicMade] {
    logicMade = true;
    return std::make_unique<QuittingLogic>(false);
  };
  EXPECT_EQ(Run(engine), 1);
  EXPECT_FALSE(logicMade);
  // The window still exists because RunProgram returned before the loop that runs until the window
  // is gone.
  EXPECT_TRUE(IsWindow(engine.GetWindow().GetHwnd()));
}

TEST_F(ProgramTest, GraphicsFailureInStartUpIsShownAndEndsWithOne) {
  TestEngine engine;
  engine.makeLogic = []() -> std::unique_ptr<IEngineLogic> {
    throw COMException(kDeviceRemoved, "Failed to create vertex buffer", "nodes/sky",
                       "D3D11SkyPipeline::D3D11SkyPipeline", 40);
  };
  EXPECT_EQ(Run(engine), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"Error");
  // rfind with position 0 matches only at the start, so this checks that the text begins with the
  // message line.
  EXPECT_EQ(boxes[0].text.rfind(L"Msg: Failed to create vertex buffer\n", 0), 0u);
  EXPECT_NE(boxes[0].text.find(L"\nFunction: D3D11SkyPipeline::D3D11SkyPipeline\nLine: 40"), std::wstring::npos);
}

TEST_F(ProgramTest, GraphicsFailureInTheLoopIsShownAndEndsWithOne) {
  TestEngine engine;
  engine.makeLogic = [] { return std::make_unique<QuittingLogic>(true); };
  EXPECT_EQ(Run(engine), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind(L"Msg: Failed to present\n", 0), 0u);
}

TEST_F(ProgramTest, AnyOtherExceptionIsShownWithItsTextAndEndsWithOne) {
  TestEngine engine;
  // A plain standard exception, not a COMException, thrown while the logic is made.
  engine.makeLogic = []() -> std::unique_ptr<IEngineLogic> { throw std::runtime_error("data/x.bin: truncated"); };
  EXPECT_EQ(Run(engine), 1);
  ASSERT_EQ(boxes.size(), 1u);
  // The whole text is compared: "Error: " followed by the exception's what() text, with no
  // function or line fields.
  EXPECT_EQ(boxes[0].text, L"Error: data/x.bin: truncated");
}

TEST_F(ProgramTest, AQuitOnFailureEndsTheLoopWithOne) {
  TestEngine engine;
  engine.makeLogic = [] { return std::make_unique<QuittingLogic>(false); };
  // The logic still quits normally on its first update. The earlier request for a quit on failure
  // turns the exit code into 1, and the loop still runs until the window is gone.
  engine.RequestQuitOnFailure();
  EXPECT_EQ(Run(engine), 1);
  EXPECT_EQ(engine.GetWindow().GetHwnd(), nullptr);
}

}  // namespace
