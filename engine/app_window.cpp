/*
 * Creates and runs the program's top-level window. Create registers the raw mouse once per process
 * and the window class, then creates the window, passing the container as its creation parameter.
 * SetupWindowProc catches WM_NCCREATE, stores that container in the window's user data and
 * installs ForwardWindowProc, which hands every later message to it. PumpMessages drains the queue
 * each frame and reports when the window has been destroyed.
 */
#include "engine/app_window.h"

#include <cstdlib>
#include <string>

#include "engine/report_error.h"
#include "foundation/string_helpers.h"
#include "platform/win32/display_settings.h"
#include "platform/win32/raw_input.h"
#include "platform/win32/win_user.h"

namespace {

// The raw mouse is registered once per process, by the first window.
bool rawMouseRegistered = false;

// Without a sizing border or maximize box the window cannot be resized, so its client area stays
// at the requested width and height.
constexpr DWORD kWindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

HRESULT LastErrorCode() { return static_cast<HRESULT>(GetLastError()); }

}  // namespace

// A null handle means the window was never created, or PumpMessages has already found it gone and
// unregistered the class.
AppWindow::~AppWindow() {
  if (m_hwnd == nullptr) return;
  if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
  UnregisterClassW(m_params.wideClassName.c_str(), m_params.instance);
}

void AppWindow::RegisterWndClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &AppWindow::SetupWindowProc;
  windowClass.hInstance = m_params.instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = m_params.wideClassName.c_str();
  RegisterClassExW(&windowClass);
}

bool AppWindow::Create(IWindowContainer* container, const WindowParams& params) {
  m_params = params;

  // Failing to register the raw mouse ends the whole process rather than returning false.
  if (!rawMouseRegistered) {
    const RAWINPUTDEVICE mouse{HID_USAGE_PAGE_GENERIC, HID_USAGE_GENERIC_MOUSE, 0, nullptr};
    if (RegisterRawInputDevices(&mouse, 1, sizeof(mouse)) == FALSE) {
      ReportError(LastErrorCode(), std::string("Failed to register raw input device."));
      std::exit(-1);
    }
    rawMouseRegistered = true;
  }

  RegisterWndClass();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);

  if (params.windowed) {
    // Centring example: a 1280 x 720 window on a 1920 x 1080 screen starts at (320, 180).
    const int x = (screenWidth - m_params.width) / 2;
    const int y = (screenHeight - m_params.height) / 2;
    RECT frame{0, 0, m_params.width, m_params.height};
    // This widens the rectangle by the caption and borders, so the client area is the requested
    // size and the outer size is passed to CreateWindowExW.
    AdjustWindowRect(&frame, kWindowedStyle, FALSE);
    m_hwnd = CreateWindowExW(0, ToWide(m_params.className).c_str(), ToWide(m_params.title).c_str(), kWindowedStyle, x,
                             y, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, m_params.instance,
                             container);
  } else {
    // Full screen ignores the requested size and uses the screen's, so the getters and the failure
    // report show the size actually used.
    m_params.width = screenWidth;
    m_params.height = screenHeight;
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(screenWidth);
    mode.dmPelsHeight = static_cast<DWORD>(screenHeight);
    mode.dmBitsPerPel = 32;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN);
    m_hwnd = CreateWindowExW(WS_EX_APPWINDOW, ToWide(m_params.className).c_str(), ToWide(m_params.title).c_str(),
                             WS_OVERLAPPEDWINDOW, 0, 0, screenWidth, screenHeight, nullptr, nullptr, m_params.instance,
                             container);
  }

  if (m_hwnd == nullptr) {
    // The size is what a player most often gets wrong in the options file.
    ReportError(LastErrorCode(), L"CreateWindowEx Failed for window: " + m_params.wideTitle + L" (" +
                                     std::to_wstring(m_params.width) + L" x " + std::to_wstring(m_params.height) +
                                     L"); the size is Width and Height in \"EngineOptions.xml\"");
    return false;
  }
  ShowWindow(m_hwnd, SW_SHOW);
  SetForegroundWindow(m_hwnd);
  SetFocus(m_hwnd);
  return true;
}

bool AppWindow::PumpMessages() {
  MSG message{};
  // Passing the handle pulls only this window's messages, and the loop empties the queue without
  // blocking the frame.
  while (PeekMessageW(&message, m_hwnd, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The message stays WM_NULL only when nothing was pulled; IsWindow then tells whether the window
  // was destroyed, for example by WM_CLOSE. The handle is cleared so the destructor does nothing.
  if (message.message == WM_NULL && !IsWindow(m_hwnd)) {
    m_hwnd = nullptr;
    UnregisterClassW(ToWide(m_params.className).c_str(), m_params.instance);
    return false;
  }
  return true;
}

LRESULT CALLBACK AppWindow::SetupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages before WM_NCCREATE go to the default procedure because no container is known yet.
  if (message != WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);

  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  auto* container = create != nullptr ? static_cast<IWindowContainer*>(create->lpCreateParams) : nullptr;
  if (container == nullptr) {
    ReportError(std::string("Error: pointer to window container is null during WM_NCCREATE."));
    std::exit(-1);
  }
  // The container is stored before the forwarding procedure is installed, so every forwarded
  // message can find it.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(container));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AppWindow::ForwardWindowProc));
  return container->WindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK AppWindow::ForwardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_CLOSE destroys the window without reaching the container; the next PumpMessages then
  // returns false.
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  auto* container = reinterpret_cast<IWindowContainer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (container == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return container->WindowProc(window, message, wParam, lParam);
}
