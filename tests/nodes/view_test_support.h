#pragma once
// What the human-view tests share: a started engine (headless window) whose
// renderer records the frames it is asked for and whose timer runs on a clock
// the test sets, screen elements and handlers that log what reaches them, and
// a concrete human view.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "nodes/human_view.h"
#include "nodes/i_keyboard_handler.h"
#include "nodes/i_pointer_handler.h"
#include "nodes/i_screen_element.h"
#include "scene_test_support.h"

namespace view_test {

using scene_test::EventLog;

// The renderer a view draws through: logs the frame it begins and ends.
class FrameRenderer : public scene_test::FakeRenderer {
 public:
  explicit FrameRenderer(EventLog* log) : FakeRenderer(nullptr), m_log(log) {}

  bool VPreRender() override {
    ++preRenders;
    m_log->push_back("begin frame");
    return preRenderResult;
  }
  bool VPostRender() override {
    ++postRenders;
    m_log->push_back("end frame");
    return true;
  }

  bool preRenderResult = true;
  int preRenders = 0;
  int postRenders = 0;

 private:
  EventLog* m_log;
};

// The engine's timer reads this clock, so a test decides when the total moves.
inline FrameTimer::Clock::time_point g_now{};
inline FrameTimer::Clock::time_point Now() { return g_now; }

class ViewEngine : public Engine {
 public:
  explicit ViewEngine(EventLog* log) : m_log(log) {}

  std::unique_ptr<IEngineLogic> VCreateLogic() override {
    auto made = std::make_unique<scene_test::FakeLogic>();
    logic = made.get();
    return made;
  }
  std::unique_ptr<IRenderer> VCreateRenderer() override {
    auto made = std::make_unique<FrameRenderer>(m_log);
    renderer = made.get();
    return made;
  }

  scene_test::FakeLogic* logic = nullptr;
  FrameRenderer* renderer = nullptr;

 private:
  EventLog* m_log;
};

// A started engine with the test clock and the given options file contents.
class ViewFixture : public ::testing::Test {
 public:
  void SetUp() override { Start(EngineOptions()); }
  void TearDown() override { engine.reset(); }

  void Start(const EngineOptions& options) {
    engine.reset();
    SetWindowBackend(std::make_unique<HeadlessWindowBackend>(1920, 1080));
    WindowParams params(options);
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("View tests").SetClassName("ViewTestWindowClass");
    engine = std::make_unique<ViewEngine>(&log);
    ASSERT_TRUE(engine->Initialize(params));
    engine->GetTimer() = FrameTimer(&Now);
    log.clear();
  }

  // Moves the engine's clock on and advances its timer, as a new frame does.
  void NextFrame(double seconds = 0.01) {
    g_now += std::chrono::duration_cast<FrameTimer::Clock::duration>(std::chrono::duration<double>(seconds));
    engine->GetTimer().Advance();
  }

  EventLog log;
  std::unique_ptr<ViewEngine> engine;
};

// A screen element that logs "<step> <name>" and answers messages as told.
class LoggingElement : public IScreenElement {
 public:
  LoggingElement(std::string name, int drawOrder, EventLog* log)
      : m_name(std::move(name)), m_drawOrder(drawOrder), m_log(log) {}

  HRESULT VRestore() override {
    Log("restore");
    return restoreResult;
  }
  HRESULT VLoseDevice() override {
    Log("lose");
    return loseResult;
  }
  HRESULT VRender(double totalSeconds, float elapsedSeconds) override {
    Log("render");
    return S_OK;
  }
  void VUpdate(float elapsedSeconds) override { Log("update"); }
  int VGetDrawOrder() const override { return m_drawOrder; }
  void VSetDrawOrder(int drawOrder) override { m_drawOrder = drawOrder; }
  bool VIsVisible() const override { return m_visible; }
  void VSetShown(bool shown) override { m_visible = shown; }
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    Log("message");
    return messageAnswer;
  }

  HRESULT restoreResult = S_OK;
  HRESULT loseResult = S_OK;
  LRESULT messageAnswer = 0;

 private:
  void Log(const std::string& step) { m_log->push_back(step + " " + m_name); }

  std::string m_name;
  int m_drawOrder;
  bool m_visible = true;
  EventLog* m_log;
};

// A keyboard and pointer handler that logs what it hears and answers as told.
class LoggingHandler : public IKeyboardHandler, public IPointerHandler {
 public:
  LoggingHandler(std::string name, EventLog* log) : m_name(std::move(name)), m_log(log) {}

  bool VKeyDown(std::uint8_t key) override { return Log("key down " + std::to_string(key)); }
  bool VKeyUp(std::uint8_t key) override { return Log("key up " + std::to_string(key)); }
  bool VPointerMove(int x, int y, int radius) override {
    return Log("move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(radius));
  }
  bool VPointerDown(int x, int y, int radius, const std::string& button) override {
    return Log("down " + button + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(radius));
  }
  bool VPointerUp(int x, int y, int radius, const std::string& button) override {
    return Log("up " + button + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(radius));
  }

  bool answer = false;

 private:
  bool Log(const std::string& what) {
    m_log->push_back(m_name + " " + what);
    return answer;
  }

  std::string m_name;
  EventLog* m_log;
};

// A human view with a name, whose handler lists a test can fill.
class TestView : public HumanView {
 public:
  explicit TestView(IRenderer* renderer) : HumanView(renderer) {}

  const std::string& VGetViewName() override { return m_name; }

  void AddKeyboardHandler(std::shared_ptr<IKeyboardHandler> handler) {
    m_keyboardHandlers.push_back(std::move(handler));
  }
  void AddPointerHandler(std::shared_ptr<IPointerHandler> handler) { m_pointerHandlers.push_back(std::move(handler)); }

 private:
  std::string m_name = "Test";
};

}  // namespace view_test
