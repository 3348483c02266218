#include "engine/engine.h"

#include "engine/report_error.h"
#include "events/event_factory.h"
#include "events/event_manager.h"
#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_environment_loaded.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_new_actor.h"
#include "events/evt_data_request_new_actor.h"
#include "platform/imgui/imgui_impl_win32.h"
#include "platform/win32/win_user.h"

Engine* g_engine = nullptr;

Engine::Engine() { g_engine = this; }

Engine::~Engine() {
  // The logic's destructor (and its views') still reach the engine, the renderer
  // and the event manager, so it goes first and g_engine stays set until the end.
  m_baseLogic = nullptr;
  m_logic.reset();
  m_renderer.reset();
  m_eventManager.reset();
  if (g_engine == this) g_engine = nullptr;
}

bool Engine::VLoadStartLevel() { return m_logic && m_logic->VLoadLevel("MainMenu.xml"); }

void Engine::VRegisterEventTypes() {
  EventFactory.Register<EvtData_Environment_Loaded>(EvtData_Environment_Loaded::sk_EventType,
                                                    EvtData_Environment_Loaded::sk_EventName);
  EventFactory.Register<EvtData_New_Actor>(EvtData_New_Actor::sk_EventType, EvtData_New_Actor::sk_EventName);
  EventFactory.Register<EvtData_Move_Actor>(EvtData_Move_Actor::sk_EventType, EvtData_Move_Actor::sk_EventName);
  EventFactory.Register<EvtData_Destroy_Actor>(EvtData_Destroy_Actor::sk_EventType,
                                               EvtData_Destroy_Actor::sk_EventName);
  EventFactory.Register<EvtData_Request_New_Actor>(EvtData_Request_New_Actor::sk_EventType,
                                                   EvtData_Request_New_Actor::sk_EventName);
}

bool Engine::Initialize(const WindowParams& params) {
  m_timer.Resume();
  m_options = params.options;

  if (!m_window.Create(this, params)) return false;
  // Full screen gives the screen's size, not the configured one.
  m_options.Width = m_window.GetWidth();
  m_options.Height = m_window.GetHeight();

  // No renderer configured is not a failure: the game then runs without
  // presenting. A renderer that cannot start is.
  m_renderer = VCreateRenderer();
  if (m_renderer) {
    if (!m_renderer->Initialize(m_window)) return false;
    m_renderer->VSetClearColor(std::uint8_t{20}, std::uint8_t{20}, std::uint8_t{200}, std::uint8_t{255});
    m_renderer->VRestore();
  }

  m_eventManager = std::make_unique<EventManager>("TevrikApp Event Mgr", true);
  if (!m_eventManager) return false;

  m_logic = VCreateLogic();
  if (!m_logic) {
    ReportError(std::string("Failed to create the game logic."));
    return false;
  }
  m_baseLogic = m_logic->VAsBaseEngineLogic();
  return true;
}

void Engine::Run() {
  // Start-up (window, renderer, logic) can take seconds on a slow machine; were it
  // in the first update's step, that one step would finish the menu's intro.
  m_timer.Restart();
  while (PumpMessages() && Update()) Render();
}

bool Engine::PumpMessages() { return m_window.PumpMessages(); }

bool Engine::Update() {
  ReleaseHeldTimer();
  m_timer.Advance();
  // Repeated on every update while quitting; once the window is gone the post fails quietly.
  if (m_quitting && m_window.GetHwnd() != nullptr) PostMessageW(m_window.GetHwnd(), WM_CLOSE, 0, 0);
  if (m_logic) {
    if (IEventManager* events = CurrentEventManager()) events->VDispatchQueued();
    m_logic->VUpdate(m_timer.GetTotalSeconds(), m_timer.GetDeltaSeconds());
  }
  return true;
}

void Engine::Render() {
  if (m_logic) {
    const double total = m_timer.GetTotalSeconds();
    const float delta = m_timer.GetDeltaSeconds();
    for (const std::shared_ptr<IEngineView>& view : m_logic->VGetViews()) view->VRender(total, delta);
  }
  // Once per frame, also when no view drew.
  if (m_renderer) m_renderer->VPresent();
  ReleaseHeldTimer();
}

void Engine::HoldTimerUntilPresented() {
  // A timer paused already stays as its pauser left it.
  if (!m_timerHeld) m_timerHeld = m_timer.PauseAtLastAdvance();
}

void Engine::ReleaseHeldTimer() {
  if (!m_timerHeld) return;
  m_timerHeld = false;
  m_timer.Resume();
}

LRESULT Engine::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ImGui_ImplWin32_WndProcHandler(window, message, wParam, lParam) != 0) return 1;

  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case MM_JOY1MOVE:
    case MM_JOY2MOVE:
    case MM_JOY1ZMOVE:
    case MM_JOY2ZMOVE:
    case MM_JOY1BUTTONDOWN:
    case MM_JOY2BUTTONDOWN:
    case MM_JOY1BUTTONUP:
    case MM_JOY2BUTTONUP: return OfferToViews(window, message, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam);
    case WM_SYSKEYDOWN:
      if (wParam == VK_RETURN) return OnWindowModeRequest();
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_DISPLAYCHANGE: return OnDisplayChange(static_cast<int>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT Engine::OfferToViews(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_logic) return 0;
  // The view attached last lies on top and gets the first say.
  const EngineViewList& views = m_logic->VGetViews();
  for (auto view = views.rbegin(); view != views.rend(); ++view) {
    if ((*view)->VHandleMessage(window, message, wParam, lParam) != 0) return 1;
  }
  return 0;
}

LRESULT Engine::OnSysCommand(WPARAM command, LPARAM lParam) {
  switch (command) {
    case SC_MAXIMIZE: return 0;
    case SC_CLOSE:
      // The window closes through the quit sequence, after the loop has had its say.
      m_quitting = true;
      return 0;
    default: return DefWindowProcW(m_window.GetHwnd(), WM_SYSCOMMAND, command, lParam);
  }
}

LRESULT Engine::OnWindowModeRequest() { return 0; }

LRESULT Engine::OnDisplayChange(int colorDepth, int width, int height) { return 0; }

LRESULT Engine::OnClose() {
  DestroyWindow(m_window.GetHwnd());
  return 0;
}

std::shared_ptr<IEngineView> Engine::FirstHumanView() const {
  if (!m_logic) return {};
  for (const std::shared_ptr<IEngineView>& view : m_logic->VGetViews()) {
    if (view->VGetViewType() == IEngineView::kHumanViewType) return view;
  }
  return {};
}

std::shared_ptr<IEngineView> Engine::FirstHumanViewNamed(const std::string& name) const {
  if (!m_logic) return {};
  for (const std::shared_ptr<IEngineView>& view : m_logic->VGetViews()) {
    if (view->VGetViewType() == IEngineView::kHumanViewType && view->VGetViewName() == name) return view;
  }
  return {};
}
