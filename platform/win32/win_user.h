/*
 * Declares the window-manager subset of the Win32 API, with the constants and structures that its
 * callers pass. The numeric values are the ones the functions in win_user.cpp and WindowManager
 * test against, so a style, index or command is only meaningful through those checks.
 * Pointer-sized identifiers (cursors, class atoms) are small integers carried in a name pointer.
 */
#pragma once
// Window classes, windows, the message queue, focus, capture and the cursor:
// the window-manager calls the engine is written with. An HWND names one
// window of this process; on this platform each window is an SDL window.
#include "platform/win32/virtual_keys.h"
#include "platform/win32/win_types.h"
#include "platform/win32/window_messages.h"

// Error codes of this group that the common list lacks.
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
// Set by GetModuleHandleW for a named module.
constexpr DWORD ERROR_INVALID_INDEX = 1413;
// Set by LoadCursorW for anything but a system cursor.
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000u;
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_MINIMIZE = 0x20000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_MAXIMIZE = 0x01000000u;
// Equal to WS_BORDER | WS_DLGFRAME; AdjustWindowRect adds a caption only when both bits are set.
constexpr DWORD WS_CAPTION = 0x00C00000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_DLGFRAME = 0x00400000u;
constexpr DWORD WS_SYSMENU = 0x00080000u;
constexpr DWORD WS_THICKFRAME = 0x00040000u;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000u;
// Comes to 0x00CF0000, which includes WS_THICKFRAME, so such windows get the eight-pixel sizing
// frame.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000u;

// INT_MIN. CreateWindow tests only x and width for it; when it is found there, y and height are
// replaced as well.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Window longs.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// PeekMessage options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Resource identifiers: small integers carried in a name pointer.
#define MAKEINTRESOURCEW(id) (reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(id))))
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
// A class name in this form is matched by atom alone, whatever instance is passed with it.
#define MAKEINTATOM(atom) (reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(atom))))

// RegisterClassExW requires cbSize equal to sizeof(WNDCLASSEXW), a procedure, and a non-empty
// class name that is a real string. It keeps a copy with both name pointers cleared.
struct WNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
};

// What WM_NCCREATE and WM_CREATE carry in lParam: the arguments of CreateWindowExW.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  // x, y, cx and cy are the outer values after CreateWindow has replaced CW_USEDEFAULT and clamped
  // negative sizes to 0. The structure lives on CreateWindow's stack and is valid only while the
  // message is handled.
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Milliseconds since the manager's clock first ran, wrapping modulo 2^32.
  DWORD time;
  POINT pt;
  // The serial of a key-down message, which ties it to the text typed by the same key; 0 for
  // everything else.
  DWORD lPrivate;
};

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL SetForegroundWindow(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND window, int index);

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int GetSystemMetrics(int index);

HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(POINT* point);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR cursorName);
// The undecorated name, forwarded to the wide form.
inline HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR cursorName) { return LoadCursorW(instance, cursorName); }

// The program's own module for a null name; other modules are not known here.
HINSTANCE GetModuleHandleW(LPCWSTR moduleName);

// Each thread has its own value.
DWORD GetLastError();
void SetLastError(DWORD errorCode);
