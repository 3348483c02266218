/*
 * Keeps a player's screen: the constructor builds a scene and camera from the engine options when
 * it gets a renderer, and every other method works over the shared element list. VRender checks
 * the timer and throttle, sorts the list by draw order and draws the visible elements between the
 * renderer's pre-render and post-render. VHandleMessage offers a message to the elements from the
 * top down, and only a message none of them took reaches HandleInput, which passes it to every
 * keyboard or pointer handler. VUpdate runs the view's own processes before the elements, and
 * VAddElement puts new elements at the front, which decides their place among equal draw orders.
 */
#include "nodes/human_view.h"

#include <string>

#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/i_renderer.h"
#include "nodes/camera_node.h"
#include "nodes/frustum.h"
#include "nodes/i_keyboard_handler.h"
#include "nodes/i_pointer_handler.h"
#include "nodes/i_screen_element.h"
#include "nodes/pointee_less.h"
#include "nodes/screen_element_scene.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/win_user.h"
#include "platform/win32/window_messages.h"

using namespace DirectX;

namespace {

// A view that does not render every frame draws at most this often.
constexpr float kFrameThrottleSeconds = 0.016f;
// Input messages carry no size for the pointer.
constexpr int kPointerRadius = 1;

// Named strings for the buttons, held for the whole program because HandleInput passes them by
// reference.
const std::string kPointerLeft = "PointerLeft";
const std::string kPointerRight = "PointerRight";

// The field of view is given in degrees and converted here; the aspect is width over height, so
// 800 by 600 gives about 1.333.
Frustum FrustumFromOptions(const EngineOptions& options) {
  Frustum frustum;
  frustum.Init(XMConvertToRadians(options.Fov), static_cast<float>(options.Width) / static_cast<float>(options.Height),
               options.ScreenNear, options.ScreenFar);
  return frustum;
}

// The camera starts at the world origin with no rotation.
XMFLOAT4X4 Identity() {
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  return identity;
}

}  // namespace

// The view id stays -1 until VAttach gives it one.
HumanView::HumanView(IRenderer* renderer)
    : m_viewId(-1),
      m_actorId(0),
      m_currentTime(0.0f),
      m_lastDraw(0.0f),
      m_renderEveryFrame(true),
      m_renderEnabled(true),
      m_processManager(std::make_unique<ProcessRunner>()) {
  if (renderer == nullptr) return;

  m_scene = std::make_shared<ScreenElementScene>(renderer);
  // Without an engine, the default options size the frustum.
  const EngineOptions options = g_engine != nullptr ? g_engine->GetOptions() : EngineOptions();
  m_camera = std::make_shared<CameraNode>(Identity(), FrustumFromOptions(options));
  // The camera joins the static group without an actor, so no event can take it away.
  m_scene->VAttachChild(0, 0, m_camera);
  m_scene->SetCamera(m_camera);
}

// Releases the elements one at a time from the front of the list.
HumanView::~HumanView() {
  while (!m_screenElements.empty()) m_screenElements.pop_front();
}

HRESULT HumanView::VRestore() {
  HRESULT result = S_OK;
  for (const std::shared_ptr<IScreenElement>& element : m_screenElements) {
    result = element->VRestore();
    if (FAILED(result)) return result;
  }
  return result;
}

// Stops at the first element that fails, so the elements after it are not told of the lost device.
HRESULT HumanView::VLoseDevice() {
  for (const std::shared_ptr<IScreenElement>& element : m_screenElements) {
    const HRESULT result = element->VLoseDevice();
    if (FAILED(result)) return result;
  }
  return S_OK;
}

void HumanView::VRender(double totalSeconds, float elapsedSeconds) {
  // The engine timer, when there is one, takes priority over the passed total, which is otherwise
  // narrowed to float.
  m_currentTime = g_engine != nullptr ? g_engine->GetTimer().GetTotalSeconds() : static_cast<float>(totalSeconds);
  // An unchanged time means the timer has not moved since the last draw, so a second call within
  // one tick draws nothing.
  if (m_currentTime == m_lastDraw || !m_renderEnabled) return;
  // With last draw 1.000, a time of 1.010 is skipped (0.010 is not over 0.016) and 1.020 draws; a
  // gap of exactly 0.016 is skipped too.
  if (!m_renderEveryFrame && !(m_currentTime - m_lastDraw > kFrameThrottleSeconds)) return;

  IRenderer* renderer = g_engine != nullptr ? g_engine->GetRenderer() : nullptr;
  // A frame the renderer cannot begin is skipped and tried again next time.
  if (renderer == nullptr || !renderer->VPreRender()) return;

  // A stable sort: elements of equal draw order keep their list order, newest first.
  m_screenElements.sort(PointeeLess);
  for (const std::shared_ptr<IScreenElement>& element : m_screenElements) {
    if (element->VIsVisible()) element->VRender(totalSeconds, elapsedSeconds);
  }
  // Text is drawn after every element and before the frame ends.
  VDrawText();
  // Set only after a frame really began, so a skipped frame does not delay the next try.
  m_lastDraw = m_currentTime;
  renderer->VPostRender();
}

void HumanView::VAttach(int viewId, ActorId actorId) {
  m_viewId = viewId;
  m_actorId = actorId;
}

LRESULT HumanView::VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The element drawn on top gets the first say.
  for (auto element = m_screenElements.rbegin(); element != m_screenElements.rend(); ++element) {
    // A hidden element is never asked, and the first non-zero answer ends the search.
    if ((*element)->VIsVisible() && (*element)->VHandleMessage(window, message, wParam, lParam) != 0) return 1;
  }
  return HandleInput(window, message, wParam, lParam);
}

LRESULT HumanView::HandleInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  // Client coordinates packed into lParam, read as unsigned 16-bit halves.
  const int x = LOWORD(static_cast<UINT_PTR>(lParam));
  const int y = HIWORD(static_cast<UINT_PTR>(lParam));
  // Only the low byte of wParam, the virtual key code, reaches the keyboard handlers.
  const auto key = static_cast<std::uint8_t>(wParam & 0xFF);

  // Every handler hears the message, also after one of them has taken it.
  switch (message) {
    case WM_KEYDOWN:
      // Escape asks the engine to quit and still goes on to the handlers.
      if (wParam == VK_ESCAPE && g_engine != nullptr) g_engine->RequestQuit();
      // The handler is called before the or, so a true from an earlier handler does not stop the
      // later ones from hearing the key.
      for (const auto& handler : m_keyboardHandlers) handled = handler->VKeyDown(key) || handled;
      break;
    case WM_KEYUP:
      for (const auto& handler : m_keyboardHandlers) handler->VKeyUp(key);
      // A key release counts as handled whatever the handlers answer.
      handled = true;
      break;
    case WM_MOUSEMOVE:
      for (const auto& handler : m_pointerHandlers) handled = handler->VPointerMove(x, y, kPointerRadius) || handled;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      // With no pointer handlers, the mouse is not captured and the message goes unhandled.
      if (m_pointerHandlers.empty()) break;
      const std::string& button = message == WM_LBUTTONDOWN ? kPointerLeft : kPointerRight;
      // Capture keeps the button release coming to this window even if the pointer leaves it.
      SetCapture(window);
      for (const auto& handler : m_pointerHandlers) {
        handled = handler->VPointerDown(x, y, kPointerRadius, button) || handled;
      }
      break;
    }
    case WM_LBUTTONUP:
      if (m_pointerHandlers.empty()) break;
      ReleaseCapture();
      for (const auto& handler : m_pointerHandlers) {
        handled = handler->VPointerUp(x, y, kPointerRadius, kPointerLeft) || handled;
      }
      break;
    case WM_RBUTTONUP:
      if (m_pointerHandlers.empty()) break;
      ReleaseCapture();
      // The last handler's answer stands.
      for (const auto& handler : m_pointerHandlers) handled = handler->VPointerUp(x, y, kPointerRadius, kPointerRight);
      break;
    default: break;
  }
  return handled ? 1 : 0;
}

// Processes advance before any element updates.
void HumanView::VUpdate(float elapsedSeconds) {
  m_processManager->UpdateAll(elapsedSeconds);
  for (const std::shared_ptr<IScreenElement>& element : m_screenElements) element->VUpdate(elapsedSeconds);
}

// Pushed at the front, so after the stable sort in VRender the newest of several equal draw orders
// is drawn first.
void HumanView::VAddElement(std::shared_ptr<IScreenElement> element) {
  // An empty element would break every later draw and message.
  if (element) m_screenElements.push_front(std::move(element));
}

// Entries are matched by pointer; an element not in the list changes nothing.
void HumanView::VDropElement(std::shared_ptr<IScreenElement> element) { m_screenElements.remove(element); }

void HumanView::VSetSceneActive(bool active) {
  if (m_scene) m_scene->SetActive(active);
}

void HumanView::VSetCameraOffset(const XMFLOAT4& offset) {
  if (m_camera) m_camera->SetCameraOffset(offset);
}

// The XML root is not read.
bool HumanView::VOnLevelLoaded(TiXmlElement* root) {
  // A view without a renderer has no scene to add.
  if (m_scene) VAddElement(m_scene);
  return true;
}
