/*
 * Defines the window-manager calls. Most forward to the WindowManager singleton, which is made on
 * first use. AdjustWindowRect, DefWindowProcW, LoadCursorW, GetModuleHandleW and the last-error
 * pair are worked out here instead, and failures record their reason through SetLastError.
 */
#include "platform/win32/win_user.h"

#include <memory>

#include "platform/win32/display_settings.h"
#include "platform/win32/raw_input.h"
#include "platform/win32/window_backend.h"
#include "platform/win32/window_manager.h"

namespace {

// One last-error value per thread, so a failure on one thread never overwrites another's.
thread_local DWORD lastError = ERROR_SUCCESS;

WindowManager& Windows() { return WindowManager::Instance(); }

// Frame sizes of the classic look: a one-pixel border, a three-pixel fixed
// frame, an eight-pixel sizing frame (padding included), a 23-pixel caption
// and a 20-pixel menu bar.
constexpr LONG kBorder = 1;
constexpr LONG kFixedFrame = 3;
constexpr LONG kSizingFrame = 8;
constexpr LONG kCaption = 23;
constexpr LONG kMenuBar = 20;

// Accepts exactly the eleven IDC_ identifiers that win_user.h defines.
bool IsSystemCursor(UINT_PTR id) {
  switch (id) {
    case 32512:
    case 32513:
    case 32514:
    case 32515:
    case 32642:
    case 32643:
    case 32644:
    case 32645:
    case 32646:
    case 32648:
    case 32649: return true;
    default: return false;
  }
}

}  // namespace

void SetWindowBackend(std::unique_ptr<WindowBackend> backend) { Windows().SetBackend(std::move(backend)); }

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) { return Windows().RegisterClass(windowClass); }
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) { return Windows().UnregisterClass(className, instance); }

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return Windows().CreateWindow(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance,
                                param);
}

BOOL DestroyWindow(HWND window) { return Windows().DestroyWindow(window); }
BOOL IsWindow(HWND window) { return Windows().IsWindow(window) ? TRUE : FALSE; }
BOOL ShowWindow(HWND window, int command) { return Windows().ShowWindow(window, command); }
BOOL SetForegroundWindow(HWND window) { return Windows().SetForegroundWindow(window); }
HWND SetFocus(HWND window) { return Windows().SetFocus(window); }
HWND GetFocus() { return Windows().GetFocus(); }
BOOL GetWindowRect(HWND window, RECT* rect) { return Windows().GetWindowRect(window, rect); }
BOOL GetClientRect(HWND window, RECT* rect) { return Windows().GetClientRect(window, rect); }

// The frames are alternatives, tested thickest first. WS_CAPTION contains both WS_BORDER and
// WS_DLGFRAME, so a captioned window without WS_THICKFRAME gets the three-pixel frame. For
// example, {0,0,640,480} with WS_OVERLAPPEDWINDOW and no menu becomes {-8,-31,648,488}.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
  if (rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  LONG frame = 0;
  if ((style & WS_THICKFRAME) != 0) {
    frame = kSizingFrame;
  } else if ((style & WS_DLGFRAME) != 0) {
    frame = kFixedFrame;
  } else if ((style & WS_BORDER) != 0) {
    frame = kBorder;
  }
  // Both caption bits must be set; WS_BORDER or WS_DLGFRAME alone adds no caption.
  const LONG caption = (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
  rect->left -= frame;
  rect->right += frame;
  rect->top -= frame + caption + (menu != FALSE ? kMenuBar : 0);
  rect->bottom += frame;
  return TRUE;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  return Windows().SetWindowLong(window, index, value);
}
LONG_PTR GetWindowLongPtrW(HWND window, int index) { return Windows().GetWindowLong(window, index); }

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
  return Windows().PeekMessage(message, window, filterMin, filterMax, removeMessage);
}
BOOL TranslateMessage(const MSG* message) { return Windows().TranslateMessage(message); }
LRESULT DispatchMessageW(const MSG* message) { return Windows().DispatchMessage(message); }
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Windows().PostMessage(window, message, wParam, lParam);
}
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Windows().SendMessage(window, message, wParam, lParam);
}

// Alt+F4 runs as a chain: WM_SYSKEYDOWN sends WM_SYSCOMMAND/SC_CLOSE, which sends WM_CLOSE, which
// destroys the window. Each step goes through the window's own procedure, so that procedure can
// stop the chain at any step.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // CreateWindow gives up when WM_NCCREATE returns FALSE, so the default must accept.
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are the system's own.
      if ((wParam & 0xFFF0u) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & KEYDATA_ALTDOWN) != 0) {
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    // Everything else is ignored and answered with 0.
    default: return 0;
  }
}

// Only the screen size is known. It is the display mode set through ChangeDisplaySettingsW if
// there is one, otherwise the desktop size, and 0 for every other index.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return Windows().CurrentScreenSize().width;
    case SM_CYSCREEN: return Windows().CurrentScreenSize().height;
    default: return 0;
  }
}

// The mode is only recorded; see WindowManager::ChangeDisplaySettings.
LONG ChangeDisplaySettingsW(DEVMODEW* devMode, DWORD flags) { return Windows().ChangeDisplaySettings(devMode, flags); }

BOOL RegisterRawInputDevices(PCRAWINPUTDEVICE devices, UINT count, UINT size) {
  return Windows().RegisterRawInputDevices(devices, count, size);
}

HWND SetCapture(HWND window) { return Windows().SetCapture(window); }
BOOL ReleaseCapture() { return Windows().ReleaseCapture(); }
HWND GetCapture() { return Windows().GetCapture(); }
BOOL GetCursorPos(POINT* point) { return Windows().GetCursorPos(point); }

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR cursorName) {
  const auto id = reinterpret_cast<UINT_PTR>(cursorName);
  // Only the system's cursors exist: applications here ship no cursor resources.
  if (instance != nullptr || id > 0xFFFFu || !IsSystemCursor(id)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // The handle is 0x10000 plus the id, so IDC_ARROW (32512) gives 0x17F00. It is never null and
  // lies above every id, so it cannot be mistaken for one.
  return reinterpret_cast<HCURSOR>(0x10000u + id);
}

HINSTANCE GetModuleHandleW(LPCWSTR moduleName) {
  if (moduleName != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // The base address programs of this kind traditionally load at.
  return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x00400000u));
}

// Reads only the calling thread's value.
DWORD GetLastError() { return lastError; }
void SetLastError(DWORD errorCode) { lastError = errorCode; }
