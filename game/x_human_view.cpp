#include "game/x_human_view.h"

#include "engine/engine.h"
#include "engine/i_renderer.h"
#include "events/evt_data_update_tick.h"
#include "events/i_event_manager.h"
#include "game/actor_menu_ui.h"
#include "nodes/screen_element_scene.h"

const std::string XHumanView::g_Name = "Level";

XHumanView::XHumanView(IRenderer* renderer)
    : HumanView(renderer), m_debugUI(g_engine != nullptr && g_engine->GetOptions().DebugUI) {
  if (!m_debugUI) return;
  m_actorMenu = std::make_shared<ActorMenuUI>(GetProcessManager());
  VAddElement(m_actorMenu);
}

XHumanView::~XHumanView() = default;

void XHumanView::VRender(double totalSeconds, float elapsedSeconds) {
  if (IsRenderEnabled() && g_engine != nullptr && g_engine->GetRenderer() != nullptr) {
    g_engine->GetRenderer()->VSetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  }
  HumanView::VRender(totalSeconds, elapsedSeconds);
}

void XHumanView::VAttach(int viewId, ActorId actorId) { HumanView::VAttach(viewId, actorId); }

LRESULT XHumanView::VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return HumanView::VHandleMessage(window, message, wParam, lParam) != 0 ? 1 : 0;
}

void XHumanView::VUpdate(float elapsedSeconds) {
  HumanView::VUpdate(elapsedSeconds);
  IEventManager* events = CurrentEventManager();
  if (events == nullptr || g_engine == nullptr) return;
  events->VDispatchNow(std::make_shared<EvtData_Update_Tick>(elapsedSeconds, g_engine->GetTimer().GetTotalSeconds()));
}

bool XHumanView::VOnLevelLoaded(TiXmlElement* root) {
  if (!HumanView::VOnLevelLoaded(root)) return false;
  m_keyboardHandlers.clear();
  m_pointerHandlers.clear();
  if (m_scene) m_scene->VRestore();
  return true;
}
