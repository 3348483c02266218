// Real windows on an X display (run under Xvfb).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/display_settings.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/win_user.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Looks through every window on the display for a viewable one with this title.
bool ViewableWindowTitled(Display* display, Window parent, const std::string& title) {
  // XQueryTree fills root, parent and children; the root and parent are not used.
  Window root = 0;
  Window ignored = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &ignored, &children, &count) == 0) return false;
  bool found = false;
  // The search is depth first and stops at the first match; the recursion below covers windows
  // nested under other parents.
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(display, children[i], &attributes);
      // IsViewable requires the window and all its ancestors to be mapped, so a window that was
      // created but is not shown does not count.
      found = title == name && attributes.map_state == IsViewable;
      XFree(name);
    }
    if (!found) found = ViewableWindowTitled(display, children[i], title);
  }
  // XQueryTree allocates the child list, which is freed here whether or not a match was found.
  if (children != nullptr) XFree(children);
  return found;
}

bool DisplayShowsWindowTitled(const std::string& title) {
  // Opens a new connection to the display the environment names, so the check asks the X server
  // directly.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const bool found = ViewableWindowTitled(display, DefaultRootWindow(display), title);
  XCloseDisplay(display);
  return found;
}

// Global because a window procedure is a plain function with no fixture to reach.
std::vector<MSG> received;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Passing each message on to DefWindowProcW keeps default handling, such as closing on SC_CLOSE.
  received.push_back(MSG{window, message, wParam, lParam, 0, {}, 0});
  return DefWindowProcW(window, message, wParam, lParam);
}

class SdlWindowDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &RecordingProc;
    windowClass.lpszClassName = L"DisplayTestClass";
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
    // The outer size is 326 by 269; the test expects a 320 by 240 client area, so the frame and
    // caption take 6 and 29 pixels here.
    window = CreateWindowExW(0, L"DisplayTestClass", L"Ostrel display test \u00e9",
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100, 326, 269, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    // Pumping first handles the messages from creating, showing and focusing the window, and
    // clearing afterwards leaves each test only its own.
    Pump();
    received.clear();
  }
  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
    UnregisterClassW(L"DisplayTestClass", nullptr);
  }

  void Pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // TranslateMessage lets key events produce character messages as in a real loop.
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  std::vector<MSG> Received(UINT kind) const {
    std::vector<MSG> matching;
    for (const MSG& message : received) {
      if (message.message == kind) matching.push_back(message);
    }
    return matching;
  }

  // The SDL id of the window behind the handle, used to address pushed events.
  Uint32 SdlId() const { return SDL_GetWindowID(SdlWindowFromHwnd(window)); }

  HWND window = nullptr;
};

TEST_F(SdlWindowDisplayTest, WindowAppearsWithItsTitleAndClientSize) {
  // The wide title reaches X as UTF-8, so it is searched for as UTF-8 bytes.
  EXPECT_TRUE(DisplayShowsWindowTitled("Ostrel display test \xc3\xa9"));
  SDL_Window* native = SdlWindowFromHwnd(window);
  ASSERT_NE(native, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(native) & SDL_WINDOW_OPENGL, 0u);
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 240);
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);

  DestroyWindow(window);
  // After DestroyWindow the handle has no SDL window and the title is gone from the display.
  EXPECT_EQ(SdlWindowFromHwnd(window), nullptr);
  EXPECT_FALSE(DisplayShowsWindowTitled("Ostrel display test \xc3\xa9"));
}

TEST_F(SdlWindowDisplayTest, InjectedKeyPressReachesTheProcedure) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SdlId();
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_d;
  event.key.keysym.scancode = SDL_SCANCODE_D;
  // SDL_PushEvent returns 1 when the event is queued.
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  // A copy of the D event, turned into an Escape key-down.
  SDL_Event escape = event;
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&escape), 1);
  Pump();

  const auto downs = Received(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].hwnd, window);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>('D'));
  EXPECT_EQ(downs[1].wParam, static_cast<WPARAM>(VK_ESCAPE));
  const auto ups = Received(WM_KEYUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].wParam, static_cast<WPARAM>('D'));
}

TEST_F(SdlWindowDisplayTest, InjectedMouseClickReachesTheProcedure) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = SdlId();
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.clicks = 1;
  event.button.x = 40;
  event.button.y = 30;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_RIGHT;
  event.button.state = SDL_PRESSED;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  Pump();

  const auto downs = Received(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 40);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 30);
  const auto ups = Received(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  // Button flags show the state after the event, so the up message no longer has MK_LBUTTON.
  EXPECT_EQ(ups[0].wParam & MK_LBUTTON, 0u);
  const auto rights = Received(WM_RBUTTONDOWN);
  ASSERT_EQ(rights.size(), 1u);
  EXPECT_EQ(rights[0].wParam & MK_RBUTTON, MK_RBUTTON);
}

TEST_F(SdlWindowDisplayTest, CloseRequestBecomesTheCloseCommandAndClosesByDefault) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SdlId();
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  Pump();
  const auto commands = Received(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, SC_CLOSE);
  // RecordingProc passes SC_CLOSE on to the default procedure, which closes the window.
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace

namespace {

TEST(SdlFullScreenDisplayTest, WindowCoveringTheScreenAfterAModeChangeIsFullScreen) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &DefWindowProcW;
  windowClass.lpszClassName = L"FullScreenTestClass";
  ASSERT_NE(RegisterClassExW(&windowClass), 0);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmBitsPerPel = 32;
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  // Asks for the current screen size at 32 bits per pixel as a full-screen change.
  ASSERT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);

  const HWND window = CreateWindowExW(WS_EX_APPWINDOW, L"FullScreenTestClass", L"Full", WS_OVERLAPPEDWINDOW, 0, 0,
                                      width, height, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  SDL_Window* native = SdlWindowFromHwnd(window);
  ASSERT_NE(native, nullptr);
  // A window that covers the whole screen after the mode change is given SDL's desktop full-screen
  // flag.
  EXPECT_EQ(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, height);

  DestroyWindow(window);
  // A null mode undoes the earlier change before the class is unregistered.
  ChangeDisplaySettingsW(nullptr, 0);
  UnregisterClassW(L"FullScreenTestClass", nullptr);
}

}  // namespace
