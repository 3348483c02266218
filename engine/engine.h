#pragma once
// The one application object: opens the window, starts the renderer, the
// global event manager and the game logic with its first view, runs the main
// loop until the window is gone, routes every window message, and is where any
// part of the game asks for the program to end. Everything reaches it through
// g_engine.
//
// The engine knows the game only through its two creation steps, overridden by
// the program: VCreateLogic makes the logic with its first view, and
// VCreateRenderer the renderer (or none, and then nothing is presented).
#include <memory>
#include <string>

#include "engine/app_window.h"
#include "engine/engine_options.h"
#include "engine/frame_timer.h"
#include "engine/i_engine_logic.h"
#include "engine/i_engine_view.h"
#include "engine/i_renderer.h"
#include "engine/window_container.h"
#include "engine/window_params.h"

class BaseEngineLogic;
class EventManager;
class HumanView;
class IScreenElement;

class Engine : public IWindowContainer {
 public:
  Engine();
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The file the logic loads when it enters the main menu; false ends the program.
  virtual bool VLoadStartLevel();
  // The game logic, initialised and holding its first view; empty fails start-up.
  virtual std::unique_ptr<IEngineLogic> VCreateLogic() = 0;
  virtual void VRegisterEventTypes();
  // The renderer, not yet initialised; empty runs the game without presenting.
  virtual std::unique_ptr<IRenderer> VCreateRenderer() = 0;

  // Start-up: timer, window, renderer, clear colour, event manager, logic. A
  // failed step returns false at once; what was made is released with the engine.
  bool Initialize(const WindowParams& params);
  // The main loop: pump, update, render, until the window is gone.
  void Run();
  bool PumpMessages();
  bool Update();
  void Render();

  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSysCommand(WPARAM command, LPARAM lParam);
  LRESULT OnWindowModeRequest();
  LRESULT OnDisplayChange(int colorDepth, int width, int height);
  LRESULT OnClose();

  EngineOptions& GetOptions() { return m_options; }
  BaseEngineLogic* GetEngineLogic() const { return m_baseLogic; }
  IRenderer* GetRenderer() const { return m_renderer.get(); }
  // The Direct3D 11 renderer's code, whatever the options say.
  int GetRendererKind() const { return 2; }
  FrameTimer& GetTimer() { return m_timer; }
  AppWindow& GetWindow() { return m_window; }

  // The first human view of the logic's list as a View (a HumanView unless the
  // caller names another class); empty when there is none, or when the first
  // human view is no View. Instantiated where View is a complete type.
  template <typename View = HumanView>
  std::shared_ptr<View> FindHumanView() const {
    return std::dynamic_pointer_cast<View>(FirstHumanView());
  }
  // The same for the first human view whose name is exactly `name`.
  template <typename View = HumanView>
  std::shared_ptr<View> FindHumanViewByName(std::string name) const {
    return std::dynamic_pointer_cast<View>(FirstHumanViewNamed(name));
  }
  // Adds the element to the first human view; the default answer when there is none.
  template <typename View = HumanView, typename Element = IScreenElement>
  int PushModalElement(std::shared_ptr<Element> element, int defaultAnswer) {
    const std::shared_ptr<View> view = FindHumanView<View>();
    if (!view) return defaultAnswer;
    view->VAddElement(std::move(element));
    ++m_modalCount;
    return 0;
  }

  // The program ends a few frames later: the next update posts WM_CLOSE.
  void RequestQuit() { m_quitting = true; }
  // The same end for a failure the player has already been shown: the program's
  // exit code then says it did not end well.
  void RequestQuitOnFailure() {
    m_exitCode = 1;
    m_quitting = true;
  }
  bool IsQuitting() const { return m_quitting; }
  // The rest of this update and its frame are no game time: the timer stands
  // still from this update's start until the frame has been presented (or,
  // without a frame, until the next update).
  void HoldTimerUntilPresented();
  // 0 unless the program is ending on a failure.
  int GetExitCode() const { return m_exitCode; }

 private:
  std::shared_ptr<IEngineView> FirstHumanView() const;
  std::shared_ptr<IEngineView> FirstHumanViewNamed(const std::string& name) const;
  LRESULT OfferToViews(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void ReleaseHeldTimer();

  bool m_quitting = false;
  bool m_timerHeld = false;
  int m_exitCode = 0;
  int m_modalCount = 0;
  // Released in reverse order: logic, renderer, event manager, timer, window, options.
  // The logic's listeners leave the event manager, and its views' resources the
  // renderer's device, before either goes.
  EngineOptions m_options;
  AppWindow m_window;
  FrameTimer m_timer;
  std::unique_ptr<EventManager> m_eventManager;
  std::unique_ptr<IRenderer> m_renderer;
  std::unique_ptr<IEngineLogic> m_logic;
  BaseEngineLogic* m_baseLogic = nullptr;
};

// The one engine, set by its constructor and cleared by its destructor.
extern Engine* g_engine;
